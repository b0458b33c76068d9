#!/usr/bin/python3
"""Shows what a particle description looks like: simulates it in gravity mode
at 60 frames a second (the usual reading of the format: derived emission
rate, linear colour and size over each life) and draws the particles at a few
moments side by side, over an optional picture.

    /usr/bin/python3 tools/assetgen/particle_preview.py Salt.plist \
        --at 412 482 --mirror --times 0.2 0.5 0.9 -o /tmp/salt.png

For looking only; it is not the game's simulation."""

import argparse
import math
import os
import random
import sys
import xml.etree.ElementTree as ET

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")


def load(path):
    root = ET.parse(path).getroot()
    items = list(root[0])
    s = {}
    for k, v in zip(items[0::2], items[1::2]):
        if v.tag in ("real", "integer"):
            s[k.text] = float(v.text)
        elif v.tag in ("true", "false"):
            s[k.text] = v.tag == "true"
        else:
            s[k.text] = v.text or ""
    return s


def simulate(s, seconds, duration, rng):
    r = lambda: rng.uniform(-1, 1)  # noqa: E731
    dt = 1 / 60
    rate = s["maxParticles"] / s["particleLifespan"]
    parts, acc, elapsed, t = [], 0.0, 0.0, 0.0
    emitting = True
    while t < seconds - 1e-9:
        if emitting:
            if len(parts) < s["maxParticles"]:
                acc += dt
            n = min(int(s["maxParticles"]) - len(parts), int(acc * rate))
            for _ in range(n):
                th = math.radians(s["angle"] + s["angleVariance"] * r())
                sp = s["speed"] + s["speedVariance"] * r()
                size0 = max(0, s["startParticleSize"] + s["startParticleSizeVariance"] * r())
                size1 = size0 if s["finishParticleSize"] == -1 else max(
                    0, s["finishParticleSize"] + s["finishParticleSizeVariance"] * r())
                col0 = [min(1, max(0, s[f"startColor{c}"] + s[f"startColorVariance{c}"] * r()))
                        for c in ("Red", "Green", "Blue", "Alpha")]
                col1 = [min(1, max(0, s[f"finishColor{c}"] + s[f"finishColorVariance{c}"] * r()))
                        for c in ("Red", "Green", "Blue", "Alpha")]
                parts.append(dict(
                    age=0.0, life=max(0, s["particleLifespan"] + s["particleLifespanVariance"] * r()),
                    x=s["sourcePositionVariancex"] * r(), y=s["sourcePositionVariancey"] * r(),
                    vx=sp * math.cos(th), vy=sp * math.sin(th), s0=size0, s1=size1, c0=col0, c1=col1,
                    spin0=s["rotationStart"] + s["rotationStartVariance"] * r(),
                    spin1=s["rotationEnd"] + s["rotationEndVariance"] * r(),
                    ar=s["radialAcceleration"] + s["radialAccelVariance"] * r()))
            acc -= n / rate
            elapsed += dt
            if duration >= 0 and elapsed > duration:
                emitting = False
        alive = []
        for p in parts:
            p["age"] += dt
            if p["age"] >= p["life"]:
                continue
            d = math.hypot(p["x"], p["y"]) or 1.0
            ax = s["gravityx"] + p["ar"] * p["x"] / d
            ay = s["gravityy"] + p["ar"] * p["y"] / d
            p["vx"] += ax * dt
            p["vy"] += ay * dt
            p["x"] += p["vx"] * dt
            p["y"] += p["vy"] * dt
            alive.append(p)
        parts = alive
        t += dt
    return parts


def draw(canvas, parts, tex, at, sx):
    for p in parts:
        k = p["age"] / p["life"] if p["life"] else 1
        size = max(1, round(p["s0"] + (p["s1"] - p["s0"]) * k))
        col = [a + (b - a) * k for a, b in zip(p["c0"], p["c1"])]
        img = tex.resize((size, size))
        rch, gch, bch, ach = img.split()
        rch = rch.point(lambda v, m=col[0]: int(v * m))
        gch = gch.point(lambda v, m=col[1]: int(v * m))
        bch = bch.point(lambda v, m=col[2]: int(v * m))
        ach = ach.point(lambda v, m=col[3]: int(v * m))
        img = Image.merge("RGBA", (rch, gch, bch, ach))
        spin = p["spin0"] + (p["spin1"] - p["spin0"]) * k
        img = img.rotate(-spin, expand=True)
        x = at[0] + sx * p["x"]
        y = canvas.size[1] - (at[1] + p["y"])
        layer = Image.new("RGBA", canvas.size)
        layer.paste(img, (round(x - img.size[0] / 2), round(y - img.size[1] / 2)))
        canvas.alpha_composite(layer)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("plist")
    ap.add_argument("--at", nargs=2, type=float, default=(512, 384))
    ap.add_argument("--mirror", action="store_true", help="x scale -1, as most views use the streams")
    ap.add_argument("--times", nargs="+", type=float, default=(0.2, 0.5, 1.0))
    ap.add_argument("--duration", type=float, help="emission time set by the game (default: the file's)")
    ap.add_argument("--background", help="a 1024 x 768 picture to draw over")
    ap.add_argument("-o", "--out", required=True)
    args = ap.parse_args(argv)
    s = load(os.path.join(ASSETS, args.plist))
    tex = Image.open(os.path.join(ASSETS, s["textureFileName"])).convert("RGBA")
    duration = args.duration if args.duration is not None else s["duration"]
    frames = []
    for t in args.times:
        bg = (Image.open(args.background).convert("RGBA") if args.background
              else Image.new("RGBA", (1024, 768), (70, 90, 110, 255)))
        draw(bg, simulate(s, t, duration, random.Random(1)), tex, args.at, -1 if args.mirror else 1)
        frames.append(bg)
    sheet = Image.new("RGB", (1024 * len(frames), 768))
    for i, f in enumerate(frames):
        sheet.paste(f.convert("RGB"), (1024 * i, 0))
    sheet.save(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
