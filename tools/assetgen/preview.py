#!/usr/bin/python3
"""Composes pictures from assets/ into one 1024 x 768 screen, the way the game
places them, to check a layout by eye: sizes, overlaps, what lines up with what.

Scene file, one sprite a line in drawing order ('#' comments):

    <file> <x> <y> [sx [sy [rotation [opacity]]]]

x, y are the design point of the sprite's centre (origin bottom-left, y up),
rotation in degrees clockwise, opacity 0..255. `box <x> <y> <w> <h>` outlines a
rectangle given by its bottom-left corner (a drop area); `dot <x> <y>` marks a
point.

    /usr/bin/python3 tools/assetgen/preview.py scene.txt -o /tmp/scene.png"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")
W, H = 1024, 768


def place(canvas, img, x, y, sx=1.0, sy=1.0, rot=0.0, opacity=255):
    w, h = img.size
    nw, nh = max(1, round(w * abs(sx))), max(1, round(h * abs(sy)))
    if (nw, nh) != (w, h):
        img = img.resize((nw, nh), Image.LANCZOS)
    if sx < 0:
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
    if sy < 0:
        img = img.transpose(Image.FLIP_TOP_BOTTOM)
    if rot:
        img = img.rotate(-rot, resample=Image.BICUBIC, expand=True)
    if opacity < 255:
        a = img.getchannel("A").point(lambda v: v * opacity // 255)
        img.putalpha(a)
    px = round(x - img.size[0] / 2)
    py = round(H - y - img.size[1] / 2)
    layer = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
    layer.paste(img, (px, py))
    canvas.alpha_composite(layer)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("scene")
    ap.add_argument("-o", "--out", required=True)
    ap.add_argument("--assets", default=ASSETS)
    args = ap.parse_args(argv)
    canvas = Image.new("RGBA", (W, H), (40, 40, 40, 255))
    marks = []
    with open(args.scene, encoding="utf-8") as f:
        for n, text in enumerate(f, 1):
            t = text.split("#", 1)[0].split()
            if not t:
                continue
            if t[0] in ("box", "dot"):
                marks.append((t[0], [float(v) for v in t[1:]]))
                continue
            x, y = float(t[1]), float(t[2])
            sx = float(t[3]) if len(t) > 3 else 1.0
            sy = float(t[4]) if len(t) > 4 else sx
            rot = float(t[5]) if len(t) > 5 else 0.0
            op = int(t[6]) if len(t) > 6 else 255
            try:
                with Image.open(os.path.join(args.assets, t[0])) as img:
                    place(canvas, img.convert("RGBA"), x, y, sx, sy, rot, op)
            except OSError as e:
                print(f"{args.scene}:{n}: {e}", file=sys.stderr)
    d = ImageDraw.Draw(canvas)
    for kind, v in marks:
        if kind == "box":
            x, y, w, h = v
            d.rectangle([x, H - y - h, x + w, H - y], outline=(255, 0, 255, 255), width=2)
        else:
            x, y = v[:2]
            d.ellipse([x - 4, H - y - 4, x + 4, H - y + 4], fill=(255, 0, 255, 255))
    canvas.convert("RGB").save(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
