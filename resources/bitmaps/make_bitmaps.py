#!/usr/bin/env python3
"""Writes the console's bitmap pictures (png/<id>.png) from bitmaps.tsv.

The bitmaps are the pictures of the flat bitmap buttons (the channel features
popup's rows and top bar, the keypads' title buttons). Each is drawn like the
page-object pictures (resources/pictures/make_pictures.py: the same 48-unit
grid, glyphs, stroke and state palette), scaled to the bitmap's size and made
opaque: what the tile leaves uncovered is magenta (0xFF00FF), the colour the
buttons treat as transparent.

The drawing is done by the tool tavro_render_bitmaps (Qt SVG), built with
    cmake --build build --target tavro_render_bitmaps

    resources/bitmaps/make_bitmaps.py [--check] [--renderer PATH]

--check writes nothing and fails when a committed PNG differs from the table.
"""

import os
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
TABLE = HERE / "bitmaps.tsv"
OUT = HERE / "png"
RENDERER = ROOT / "build" / "resources" / "tavro_render_bitmaps"

sys.path.insert(0, str(HERE.parent / "pictures"))
import make_pictures as pictures  # noqa: E402  (the shared grid, palette and glyphs)

# The three sizes of the features popup's row pictures (small, medium, large).
ROW_SIZES = [(17, 23), (26, 28), (36, 36)]


# Glyphs only the bitmaps need, in the same style (drawn inside 8..40 of the grid).
def g_keypad(ink, p):
    return "".join(pictures.circle(ink, x, y, 3.2, fill=True) for y in (13, 24, 35) for x in (13, 24, 35))


def g_pin(ink, p):
    return pictures.path(ink, "M24 41 L15 27 A11 11 0 1 1 33 27 Z") + pictures.circle(ink, 24, 19, 4, fill=True)


def g_pushpin(ink, p):
    return "".join([pictures.path(ink, "M18 8 L30 8 L28 20 L34 27 L14 27 L20 20 Z", fill=True),
                    pictures.line(ink, (24, 27), (24, 41))])


def g_window(ink, p):
    return pictures.rect(ink, 8, 10, 32, 28, rx=3, fill=False) + pictures.line(ink, (8, 18), (40, 18))


for _name, _fn in list(globals().items()):
    if _name.startswith("g_"):
        pictures.GLYPHS[_name[2:]] = _fn


def rows():
    """(id, width, height, svg text) for every bitmap of the table."""
    seen = {}
    for number, raw in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not raw.strip() or raw.startswith("#"):
            continue
        cols = raw.split("\t")
        if len(cols) not in (5, 6):
            raise ValueError(f"{TABLE.name}:{number}: expected 5 or 6 columns")
        ids, size, glyph, state, label = cols[:5]
        badge = cols[5] if len(cols) == 6 else ""
        if state not in pictures.PALETTE or (badge and badge not in pictures.PALETTE):
            raise ValueError(f"{TABLE.name}:{number}: unknown state")
        id_list = [int(i) for i in ids.split("/")]
        if size == "row":
            if len(id_list) != 3:
                raise ValueError(f"{TABLE.name}:{number}: a row picture has three ids")
            sizes = ROW_SIZES
        else:
            w, _, h = size.partition("x")
            sizes = [(int(w), int(h))] * len(id_list)
        svg = pictures.picture(glyph, state, "" if label == "-" else label, badge)
        for bitmap_id, (w, h) in zip(id_list, sizes):
            if bitmap_id in seen:
                raise ValueError(f"{TABLE.name}:{number}: id {bitmap_id} also on line {seen[bitmap_id]}")
            seen[bitmap_id] = number
            yield bitmap_id, w, h, svg


def render(wanted, folder, renderer):
    manifest = []
    for bitmap_id, w, h, svg in wanted:
        svg_file = folder / f"{bitmap_id}.svg"
        svg_file.write_text(svg, encoding="utf-8")
        manifest.append(f"{w} {h} {svg_file} {folder / f'{bitmap_id}.png'}")
    env = dict(os.environ, XDG_RUNTIME_DIR=str(folder))
    subprocess.run([str(renderer)], input="\n".join(manifest) + "\n", text=True, check=True, env=env)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    renderer = pathlib.Path(args[args.index("--renderer") + 1]) if "--renderer" in args else RENDERER
    if not renderer.exists():
        print(f"{renderer} is missing: cmake --build build --target tavro_render_bitmaps", file=sys.stderr)
        return 2
    wanted = list(rows())
    with tempfile.TemporaryDirectory() as tmp:
        folder = pathlib.Path(tmp)
        render(wanted, folder, renderer)
        made = {f"{bitmap_id}.png": (folder / f"{bitmap_id}.png").read_bytes() for bitmap_id, _, _, _ in wanted}
    return pictures.sync_outputs(OUT, made, ".png", check, "bitmaps")


if __name__ == "__main__":
    sys.exit(main())
