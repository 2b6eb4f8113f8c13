#!/usr/bin/env python3
"""Writes the console's page-object pictures (one SVG per row of pictures.tsv).

Every picture is drawn on the same 48-unit grid: a rounded tile in the colour
of its state, a glyph drawn with one stroke width in the state's ink colour,
an optional short label and an optional state badge in the top-right corner.
Run it after changing the table; the SVGs it writes are committed, so the
build needs no Python.

    resources/pictures/make_pictures.py [--check]

--check writes nothing and fails when a committed SVG differs from the table.
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE / "pictures.tsv"
OUT = HERE / "svg"

# state: (tile fill, tile edge, ink)
PALETTE = {
    "idle": ("#E8ECF0", "#7D8A97", "#26323E"),
    "active": ("#2E9D4A", "#1B6B31", "#FFFFFF"),
    "busy": ("#F29D12", "#A86A00", "#1C1C1C"),
    "alarm": ("#D7261E", "#8F1410", "#FFFFFF"),
    "blink": ("#FFD60A", "#B39500", "#1C1C1C"),
    "disabled": ("#D5D9DD", "#A7AEB5", "#8D959D"),
    "info": ("#2867B2", "#1A4478", "#FFFFFF"),
}
STROKE = 4  # glyph stroke on the 48-unit grid: 2 px at 24 px
FONT = "DejaVu Sans, Arial, Helvetica, sans-serif"


def line(ink, *pts, width=STROKE):
    d = "M" + " L".join(f"{x} {y}" for x, y in pts)
    return path(ink, d, width=width)


def path(ink, d, fill=False, width=STROKE):
    if fill:
        return f'<path d="{d}" fill="{ink}"/>'
    return (f'<path d="{d}" fill="none" stroke="{ink}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def circle(ink, cx, cy, r, fill=False, width=STROKE):
    if fill:
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{ink}"/>'
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{ink}" stroke-width="{width}"/>'


def rect(ink, x, y, w, h, rx=0, fill=True, width=STROKE):
    if fill:
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{ink}"/>'
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="none" '
            f'stroke="{ink}" stroke-width="{width}"/>')


def text(ink, x, y, size, s, weight="bold"):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" '
            f'font-weight="{weight}" text-anchor="middle" fill="{ink}">{s}</text>')


# Glyphs: functions (ink, parameter) -> SVG drawn inside 8..40 of the grid.
def g_none(ink, p):
    return ""


def g_mic(ink, p):
    return "".join([rect(ink, 18, 7, 12, 20, rx=6),
                    path(ink, "M12 21 A12 12 0 0 0 36 21"),
                    line(ink, (24, 33), (24, 39)), line(ink, (17, 40), (31, 40))])


def g_waves(ink, p):
    return "".join([circle(ink, 24, 24, 4, fill=True),
                    path(ink, "M16 16 A11 11 0 0 0 16 32"), path(ink, "M32 16 A11 11 0 0 1 32 32"),
                    path(ink, "M10 10 A19 19 0 0 0 10 38"), path(ink, "M38 10 A19 19 0 0 1 38 38")])


def speaker_body(ink):
    return path(ink, "M8 19 L15 19 L24 11 L24 37 L15 29 L8 29 Z", fill=True)


def g_speaker(ink, p):
    return speaker_body(ink) + path(ink, "M30 18 A8 8 0 0 1 30 30") + path(ink, "M34 12 A15 15 0 0 1 34 36")


def g_speaker_x(ink, p):
    return speaker_body(ink) + line(ink, (30, 18), (40, 30)) + line(ink, (40, 18), (30, 30))


def g_arrow_up(ink, p):
    return path(ink, "M24 9 L40 33 L8 33 Z", fill=True)


def g_arrow_down(ink, p):
    return path(ink, "M24 39 L40 15 L8 15 Z", fill=True)


def g_repeat(ink, p):
    return "".join([path(ink, "M12 22 A12 12 0 0 1 34 16"), path(ink, "M36 8 L36 18 L26 18", fill=False),
                    path(ink, "M36 26 A12 12 0 0 1 14 32"), path(ink, "M12 40 L12 30 L22 30")])


def g_tower(ink, p):
    return "".join([line(ink, (24, 14), (16, 41)), line(ink, (24, 14), (32, 41)), line(ink, (19, 31), (29, 31)),
                    circle(ink, 24, 12, 3, fill=True),
                    path(ink, "M15 6 A12 12 0 0 0 15 18"), path(ink, "M33 6 A12 12 0 0 1 33 18")])


def g_ban(ink, p):
    return circle(ink, 24, 24, 14) + line(ink, (14, 34), (34, 14))


def g_cross(ink, p):
    return line(ink, (12, 12), (36, 36), width=6) + line(ink, (36, 12), (12, 36), width=6)


def g_lock(ink, p):
    return rect(ink, 12, 22, 24, 18, rx=3) + path(ink, "M17 22 L17 16 A7 7 0 0 1 31 16 L31 22")


def g_unlock(ink, p):
    return rect(ink, 12, 22, 24, 18, rx=3) + path(ink, "M17 22 L17 14 A7 7 0 0 1 31 14 L31 16")


def g_dot(ink, p):
    return circle(ink, 24, 24, 9, fill=True)


def g_bars(ink, p):
    # A 5-step level meter; the level 0-15 lights round(level / 3) bars.
    level = int(p or 0)
    lit = (level + 1) // 3 if level else 0
    out = []
    for n in range(5):
        h = 8 + n * 7
        x = 7 + n * 7.5
        out.append(rect(ink, x, 40 - h, 5, h, rx=1, fill=n < lit))
        if n >= lit:
            out[-1] = rect(ink, x + 0.75, 40 - h + 0.75, 3.5, h - 1.5, rx=1, fill=False, width=1.5)
    return "".join(out)


def g_scan(ink, p):
    return circle(ink, 24, 24, 14) + line(ink, (24, 24), (34, 14)) + circle(ink, 24, 24, 3, fill=True)


def g_power(ink, p):
    return path(ink, "M16 14 A13 13 0 1 0 32 14") + line(ink, (24, 8), (24, 24))


def g_note(ink, p):
    return "".join([circle(ink, 17, 34, 6, fill=True), line(ink, (22, 34), (22, 9)),
                    path(ink, "M22 9 L34 13 L34 19 L22 15")])


def g_handset(ink, p):
    return path(ink, "M13 8 L19 8 L22 17 L18 20 Q21 27 28 30 L31 26 L40 29 L40 35 Q40 40 35 40 "
                     "Q10 38 8 13 Q8 8 13 8 Z", fill=True)


def g_key(ink, p):
    return circle(ink, 15, 24, 7) + line(ink, (22, 24), (40, 24)) + line(ink, (34, 24), (34, 31)) + \
        line(ink, (40, 24), (40, 31))


def g_people(ink, p):
    return "".join([circle(ink, 17, 17, 5, fill=True), path(ink, "M7 37 A10 10 0 0 1 27 37 Z", fill=True),
                    circle(ink, 32, 15, 5, fill=True), path(ink, "M29 23 A10 10 0 0 1 42 35 L30 35", fill=True)])


def g_person(ink, p):
    return circle(ink, 24, 16, 7, fill=True) + path(ink, "M11 40 A13 13 0 0 1 37 40 Z", fill=True)


def g_bell(ink, p):
    return path(ink, "M24 8 Q34 8 34 20 L34 29 L38 34 L10 34 L14 29 L14 20 Q14 8 24 8 Z", fill=True) + \
        circle(ink, 24, 38, 3.5, fill=True)


def g_ring(ink, p):
    return "".join([path(ink, "M24 11 Q32 11 32 21 L32 28 L35 32 L13 32 L16 28 L16 21 Q16 11 24 11 Z", fill=True),
                    circle(ink, 24, 36, 3, fill=True),
                    path(ink, "M9 14 A16 16 0 0 0 9 30"), path(ink, "M39 14 A16 16 0 0 1 39 30")])


def g_link(ink, p):
    return rect(ink, 6, 17, 20, 14, rx=7, fill=False) + rect(ink, 22, 17, 20, 14, rx=7, fill=False)


def g_tone(ink, p):
    return path(ink, "M6 24 Q11 10 16 24 T26 24 T36 24 T46 24")


def g_pause(ink, p):
    return rect(ink, 13, 10, 8, 28, rx=2) + rect(ink, 27, 10, 8, 28, rx=2)


def g_bolt(ink, p):
    return path(ink, "M27 6 L12 27 L22 27 L19 42 L36 19 L26 19 Z", fill=True)


def g_eye(ink, p):
    return path(ink, "M6 24 Q24 6 42 24 Q24 42 6 24 Z") + circle(ink, 24, 24, 5, fill=True)


def g_megaphone(ink, p):
    return path(ink, "M8 19 L16 19 L36 9 L36 39 L16 29 L8 29 Z", fill=True) + line(ink, (18, 31), (21, 40))


def g_shield(ink, p):
    return path(ink, "M24 6 L38 11 L38 22 Q38 35 24 42 Q10 35 10 22 L10 11 Z", fill=True)


def g_multi(ink, p):
    return rect(ink, 8, 8, 20, 20, rx=3, fill=False) + rect(ink, 20, 20, 20, 20, rx=3, fill=False) + \
        path(ink, "M25 30 L29 34 L36 26", width=3)


def g_headset(ink, p):
    return "".join([path(ink, "M10 28 L10 24 A14 14 0 0 1 38 24 L38 28"),
                    rect(ink, 7, 25, 8, 13, rx=3), rect(ink, 33, 25, 8, 13, rx=3),
                    path(ink, "M37 38 Q36 43 28 43", width=3)])


def g_list(ink, p):
    out = []
    for y in (13, 24, 35):
        out.append(circle(ink, 11, y, 3, fill=True))
        out.append(line(ink, (19, y), (39, y)))
    return "".join(out)


def g_pager(ink, p):
    return rect(ink, 8, 12, 32, 24, rx=4, fill=False) + line(ink, (14, 21), (34, 21), width=3) + \
        line(ink, (14, 28), (26, 28), width=3)


def g_in_arrow(ink, p):
    return line(ink, (6, 24), (26, 24)) + path(ink, "M20 16 L28 24 L20 32") + line(ink, (34, 10), (34, 38)) + \
        line(ink, (34, 10), (42, 10)) + line(ink, (34, 38), (42, 38))


def g_out_arrow(ink, p):
    return rect(ink, 6, 12, 14, 24, rx=2, fill=False) + line(ink, (20, 24), (40, 24)) + path(ink, "M33 17 L40 24 L33 31")


def g_check(ink, p):
    return path(ink, "M10 25 L20 35 L38 13", width=6)


def g_toggle(ink, p):
    on = p == "1"
    knob = 31 if on else 17
    return rect(ink, 7, 15, 34, 18, rx=9, fill=False) + circle(ink, knob, 24, 6, fill=True)


def g_digit(ink, p):
    return ""  # the label is the digit; the parameter carries the letters


GLYPHS = {name[2:]: fn for name, fn in globals().items() if name.startswith("g_")}


def label_size(label, with_glyph):
    n = len(label)
    if with_glyph:
        return 14 if n <= 2 else 12 if n == 3 else 10
    return 26 if n <= 1 else 22 if n == 2 else 16 if n == 3 else 12


def picture(glyph_spec, state, label, badge):
    fill, edge, ink = PALETTE[state]
    slash = glyph_spec.endswith("+slash")
    if slash:
        glyph_spec = glyph_spec[: -len("+slash")]
    name, _, param = glyph_spec.partition(":")
    if name not in GLYPHS:
        raise ValueError(f"unknown glyph {name}")
    body = GLYPHS[name](ink, param)
    parts = [f'<rect x="2" y="2" width="44" height="44" rx="7" fill="{fill}" stroke="{edge}" stroke-width="2"/>']
    if name == "digit":
        if param:
            parts.append(text(ink, 24, 29, 22, label))
            parts.append(text(ink, 24, 42, 9, param))
        else:
            parts.append(text(ink, 24, 33, 26, label))
    elif label and body:
        parts.append(f'<g transform="translate(24 17) scale(0.6) translate(-24 -24)">{body}</g>')
        parts.append(text(ink, 24, 43, label_size(label, True), label))
    elif label:
        size = label_size(label, False)
        parts.append(text(ink, 24, 24 + size * 0.36, size, label))
    else:
        parts.append(body)
    if slash:
        parts.append(line(PALETTE["alarm"][0], (10, 38), (38, 10), width=4))
    if badge:
        bfill, bedge, _ = PALETTE[badge]
        parts.append(f'<circle cx="39" cy="9" r="6" fill="{bfill}" stroke="{bedge}" stroke-width="1.5"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            'width="48" height="48" viewBox="0 0 48 48">\n' + "\n".join(parts) + "\n</svg>\n")


def rows():
    for number, raw in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.startswith("#"):
            continue
        cols = raw.split("\t")
        if len(cols) not in (4, 5):
            raise ValueError(f"{TABLE.name}:{number}: expected 4 or 5 columns")
        stem, glyph, state, label = cols[:4]
        badge = cols[4] if len(cols) == 5 else ""
        if state not in PALETTE or (badge and badge not in PALETTE):
            raise ValueError(f"{TABLE.name}:{number}: unknown state")
        yield stem, picture(glyph, state, "" if label == "-" else label, badge)


def sync_outputs(folder, wanted, suffix, check, noun):
    """Makes folder hold exactly the files of wanted ({file name: bytes}) among
    its *suffix files; with check, writes nothing and reports what differs.
    Returns the exit status."""
    stale = []
    folder.mkdir(exist_ok=True)
    for name, data in wanted.items():
        target = folder / name
        if target.exists() and target.read_bytes() == data:
            continue
        stale.append(name)
        if not check:
            target.write_bytes(data)
    for extra in sorted(p.name for p in folder.glob(f"*{suffix}") if p.name not in wanted):
        stale.append(extra)
        if not check:
            (folder / extra).unlink()
    if check and stale:
        print("out of date: " + ", ".join(sorted(stale)), file=sys.stderr)
        return 1
    print(f"{len(wanted)} {noun}, {len(stale)} written or removed" if not check else "up to date")
    return 0


def main():
    check = "--check" in sys.argv[1:]
    wanted = {f"{stem}.svg": svg.encode("utf-8") for stem, svg in rows()}
    return sync_outputs(OUT, wanted, ".svg", check, "pictures")


if __name__ == "__main__":
    sys.exit(main())
