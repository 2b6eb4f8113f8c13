#!/usr/bin/env python3
"""Writes the menu command pictures (one SVG per row of menu_icons.tsv).

They share the page-object pictures' 48-unit grid, stroke and palette: a
rounded tile in the state's colour and one glyph in its ink. Run it after
changing the table; the SVGs are committed, so the build needs no Python.

    resources/menu_icons/make_menu_icons.py [--check]
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parent / "pictures"))
import make_pictures as mp  # noqa: E402

TABLE = HERE / "menu_icons.tsv"
OUT = HERE / "svg"


def g_save(ink, p):
    # A disk: body, shutter and label.
    return "".join([mp.path(ink, "M9 9 L33 9 L39 15 L39 39 L9 39 Z"),
                    mp.rect(ink, 16, 9, 14, 9, rx=1), mp.rect(ink, 15, 27, 18, 12, rx=1)])


def g_folder(ink, p):
    return mp.path(ink, "M7 14 L7 38 L41 38 L41 18 L23 18 L19 13 L8 13 Z") + mp.line(ink, (7, 23), (41, 23))


def g_tabs(ink, p):
    return "".join([mp.path(ink, "M7 40 L7 14 L19 14 L21 9 L13 9"), mp.rect(ink, 7, 17, 34, 23, rx=2, fill=False),
                    mp.path(ink, "M21 17 L23 10 L33 10 L35 17")])


def g_grid(ink, p):
    out = []
    for x in (8, 27):
        for y in (8, 27):
            out.append(mp.rect(ink, x, y, 13, 13, rx=2, fill=(x == y)))
            if x != y:
                out[-1] = mp.rect(ink, x, y, 13, 13, rx=2, fill=False, width=3)
    return "".join(out)


def g_about(ink, p):
    return mp.circle(ink, 24, 12, 3.5, fill=True) + mp.line(ink, (24, 21), (24, 38), width=6)


GLYPHS = dict(mp.GLYPHS)
GLYPHS.update({"save": g_save, "folder": g_folder, "tabs": g_tabs, "grid": g_grid, "about": g_about})


def picture(glyph, state):
    fill, edge, ink = mp.PALETTE[state]
    body = GLYPHS[glyph](ink, "")
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            'width="48" height="48" viewBox="0 0 48 48">\n'
            f'<rect x="2" y="2" width="44" height="44" rx="7" fill="{fill}" stroke="{edge}" stroke-width="2"/>\n'
            + body + "\n</svg>\n")


def rows():
    for number, raw in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.startswith("#"):
            continue
        cols = raw.split("\t")
        if len(cols) != 3 or cols[1] not in GLYPHS or cols[2] not in mp.PALETTE:
            raise ValueError(f"{TABLE.name}:{number}: expected command, known glyph, known state")
        yield cols[0], picture(cols[1], cols[2])


def main():
    check = "--check" in sys.argv[1:]
    wanted = {f"{command}.svg": svg.encode("utf-8") for command, svg in rows()}
    return mp.sync_outputs(OUT, wanted, ".svg", check, "menu pictures")


if __name__ == "__main__":
    sys.exit(main())
