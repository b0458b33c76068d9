#!/usr/bin/python3
"""Writes docs/assets-contact-sheet.png: every picture the manifests name, as a
thumbnail on a checkerboard (so transparency shows), labelled, grouped by
area. For looking at the whole set at once; the game never reads it."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # no __pycache__ folders in the source tree
sys.path.insert(0, HERE)

import manifest  # noqa: E402
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

CELL = 150
THUMB = 128
COLUMNS = 12
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
HEAD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def checker(w, h, step=8):
    img = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, step * 2):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=(206, 206, 206, 255))
    return img


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "assets-contact-sheet.png"))
    ap.add_argument("--only", action="append", metavar="AREA")
    args = ap.parse_args(argv)

    entries = manifest.load_all(only=args.only)
    groups = {}
    for e in entries:
        if e.kind != ".png":
            continue
        for name, _, _ in e.files():
            groups.setdefault(e.area, []).append(name)

    small = ImageFont.truetype(LABEL_FONT, 10)
    head = ImageFont.truetype(HEAD_FONT, 22)
    head_h = 34
    rows = sum(head_h + CELL * ((len(v) + COLUMNS - 1) // COLUMNS) for v in groups.values())
    sheet = Image.new("RGBA", (COLUMNS * CELL, max(rows, 1)), (255, 255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    tile = checker(THUMB, THUMB)
    y = 0
    missing = 0
    for area in sorted(groups):
        draw.text((8, y + 6), f"{area} ({len(groups[area])})", font=head, fill=(74, 44, 23, 255))
        y += head_h
        for i, name in enumerate(groups[area]):
            cx, cy = (i % COLUMNS) * CELL, y + (i // COLUMNS) * CELL
            sheet.paste(tile, (cx + (CELL - THUMB) // 2, cy + 2))
            path = os.path.join(args.assets, name)
            try:
                with Image.open(path) as img:
                    img = img.convert("RGBA")
                    w, h = img.size
                    img.thumbnail((THUMB, THUMB), Image.LANCZOS)
                    px = cx + (CELL - img.size[0]) // 2
                    py = cy + 2 + (THUMB - img.size[1]) // 2
                    sheet.alpha_composite(img, (px, py))
                    label2 = f"{w}x{h}"
            except OSError:
                missing += 1
                draw.line([cx + 11, cy + 2, cx + 11 + THUMB, cy + 2 + THUMB], fill=(220, 0, 0, 255), width=3)
                label2 = "MISSING"
            label = name if len(name) <= 24 else name[:11] + "…" + name[-12:]
            draw.text((cx + 4, cy + THUMB + 3), label, font=small, fill=(0, 0, 0, 255))
            draw.text((cx + CELL - 4 - draw.textlength(label2, font=small), cy + THUMB + 3 - 11), label2,
                      font=small, fill=(90, 90, 90, 255))
        y += CELL * ((len(groups[area]) + COLUMNS - 1) // COLUMNS)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    # An overview, not an asset: 256 colours keep the file small.
    sheet.convert("RGB").quantize(256, dither=Image.Dither.NONE).save(args.out, optimize=True)
    count = sum(len(v) for v in groups.values())
    print(f"{args.out}: {count} pictures, {missing} missing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
