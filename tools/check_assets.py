#!/usr/bin/python3
"""Checks that every asset the game needs is in assets/ and is a valid file.

Needed files: every file a manifest (tools/assetgen/manifest/*.txt) names,
and every file name literal ("....png", "....plist", "....mp3") in the game's
C++ sources under game/, a '%d' in a literal expanded over the range the
manifest gives for the same pattern ("Name_" + n + ".png" in code counts as
"Name_%d.png"). Valid: a PNG decodes (and has the
manifest's size), a particle description parses as an XML property list of
one dict and its texture is in assets/ or embedded, an mp3 starts with a
valid MPEG audio frame followed by a second one.

A picture may touch its own border (a pixel more than half opaque in its
outer row or column) only on the sides tools/assetgen/borders.txt gives it
(full-screen pieces, button faces, streams): any other is a prop cut by its
own edge, and a problem.

Prints one line per problem and exits 1 if there is any; 0 otherwise.
With --edges it also lists every picture that touches its border, on which
sides, and whether borders.txt allows it.

    /usr/bin/python3 tools/check_assets.py [--root DIR] [--quiet] [--edges]"""

import argparse
import base64
import fnmatch
import gzip
import io
import os
import re
import sys
import zlib
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ folders in the source tree
sys.path.insert(0, os.path.join(HERE, "assetgen"))

import manifest  # noqa: E402

try:
    from PIL import Image
except ImportError:
    sys.exit("check_assets.py needs PIL: run it with /usr/bin/python3 (Debian's python3-pil)")

SIZE_LIMIT = 20_000_000
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*?\.(?:png|plist|mp3))"')
# A name built in code, "Prefix_" + <number> + ".png": checked as "Prefix_%d.png".
BUILT = re.compile(r'"([^"\\\n]*)"\)?\s*\+\s*[^";]+?\+\s*"(\.(?:png|plist|mp3))"')
SOURCE_EXT = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".hh", ".inl")

# MPEG audio: bit rates (kbit/s) by [version is MPEG-1][layer index], sample rates by version.
_BITRATES = {
    (True, 1): [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448],
    (True, 2): [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384],
    (True, 3): [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    (False, 1): [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256],
    (False, 2): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
    (False, 3): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}
_RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def mpeg_frame_length(b, i):
    """Length in bytes of the MPEG audio frame whose header starts at b[i], or None."""
    if i + 4 > len(b) or b[i] != 0xFF or (b[i + 1] & 0xE0) != 0xE0:
        return None
    version = (b[i + 1] >> 3) & 3  # 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5, 1 reserved
    layer = 4 - ((b[i + 1] >> 1) & 3)  # 1..3, 4 reserved
    br_index = b[i + 2] >> 4
    sr_index = (b[i + 2] >> 2) & 3
    padding = (b[i + 2] >> 1) & 1
    if version == 1 or layer == 4 or br_index in (0, 15) or sr_index == 3:
        return None
    mpeg1 = version == 3
    bitrate = _BITRATES[(mpeg1, layer)][br_index] * 1000
    rate = _RATES[version][sr_index]
    if layer == 1:
        return (12 * bitrate // rate + padding) * 4
    if layer == 3 and not mpeg1:
        return 72 * bitrate // rate + padding
    return 144 * bitrate // rate + padding


def check_mp3(data):
    i = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        size = 0
        for byte in data[6:10]:
            size = (size << 7) | (byte & 0x7F)
        i = 10 + size
    n = mpeg_frame_length(data, i)
    if n is None:
        return "no valid MPEG audio frame header at the start"
    if mpeg_frame_length(data, i + n) is None:
        return "the first MPEG audio frame is not followed by a second one"
    return None


def check_png(path, size):
    try:
        with Image.open(path) as img:
            if img.format != "PNG":
                return f"is {img.format}, not PNG"
            img.load()
            if size and img.size != size:
                return f"is {img.size[0]}x{img.size[1]}, the manifest says {size[0]}x{size[1]}"
    except Exception as e:  # any decoder failure is a problem to report
        return f"does not decode as PNG: {e}"
    return None


def _embedded_image(text):
    raw = base64.b64decode("".join(text.split()) + "=" * (-len("".join(text.split())) % 4))
    if raw[:2] == b"\x1f\x8b":
        raw = gzip.decompress(raw)
    elif len(raw) > 1 and raw[0] == 0x78 and ((raw[0] << 8) | raw[1]) % 31 == 0:
        raw = zlib.decompress(raw)
    with Image.open(io.BytesIO(raw)) as img:
        img.load()


def check_plist(path, assets):
    try:
        with open(path, "rb") as f:
            data = f.read()
        if data.startswith(b"bplist00"):
            return "is a binary property list"
        root = ET.fromstring(data)
    except (OSError, ET.ParseError) as e:
        return f"does not parse as XML: {e}"
    if root.tag != "plist":
        return f"root element is <{root.tag}>, not <plist>"
    dicts = list(root)
    if len(dicts) != 1 or dicts[0].tag != "dict":
        return "<plist> does not hold exactly one <dict>"
    items = list(dicts[0])
    settings = {}
    for k, v in zip(items[0::2], items[1::2]):
        if k.tag != "key":
            return f"expected <key>, found <{k.tag}>"
        settings[k.text or ""] = v
    if len(items) % 2:
        return "a <key> has no value"
    for key in ("maxParticles", "particleLifespan", "duration", "emitterType", "startColorAlpha",
                "finishColorAlpha", "startParticleSize", "blendFuncSource", "blendFuncDestination"):
        v = settings.get(key)
        if v is None or v.tag not in ("real", "integer"):
            return f"core key {key} is missing or not a number"
        try:
            float(v.text)
        except (TypeError, ValueError):
            return f"core key {key} is not a number: {v.text!r}"
    name = settings.get("textureFileName")
    name = os.path.basename(name.text or "") if name is not None else ""
    if name and os.path.isfile(os.path.join(assets, name)):
        return check_png(os.path.join(assets, name), None) and f"texture {name} is broken"
    embedded = settings.get("textureImageData")
    if embedded is not None and (embedded.text or "").strip():
        try:
            _embedded_image(embedded.text)
        except Exception as e:
            return f"embedded texture does not decode: {e}"
        return None
    return f"texture '{name}' is not in assets/ and nothing is embedded"


def code_literals(game_dir):
    """(literal, 'file:line') for every asset file name literal in the game's sources."""
    found = []
    for base, dirs, files in os.walk(game_dir):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith(SOURCE_EXT):
                continue
            path = os.path.join(base, f)
            with open(path, encoding="utf-8", errors="replace") as src:
                for n, text in enumerate(src, 1):
                    where = f"{os.path.relpath(path, os.path.dirname(game_dir))}:{n}"
                    for m in BUILT.finditer(text):
                        found.append((m.group(1) + "%d" + m.group(2), where))
                    for m in LITERAL.finditer(text):
                        if m.group(1) in (".png", ".plist", ".mp3"):
                            continue  # only the extension of a name built around it
                        found.append((m.group(1), where))
    return found


def touched_sides(path):
    """The sides of a picture its drawing touches: top, bottom, left, right."""
    with Image.open(path) as img:
        alpha = img.convert("RGBA").getchannel("A")
    w, h = alpha.size
    px = alpha.load()
    sides = []
    for side, points in (("top", ((x, 0) for x in range(w))), ("bottom", ((x, h - 1) for x in range(w))),
                         ("left", ((0, y) for y in range(h))), ("right", ((w - 1, y) for y in range(h)))):
        if any(px[p] > 128 for p in points):
            sides.append(side)
    return sides


SIDES = ("top", "bottom", "left", "right")


def load_borders(path):
    """[(pattern, sides, 'file:line')] from a borders list; problems for bad lines."""
    marks, problems = [], []
    if not os.path.isfile(path):
        return marks, problems
    with open(path, encoding="utf-8") as f:
        for n, text in enumerate(f, 1):
            words = text.split("#", 1)[0].split()
            if not words:
                continue
            where = f"{os.path.basename(path)}:{n}"
            sides = set(SIDES) if words[1:] == ["all"] else set(words[1:])
            if len(words) < 2 or not sides <= set(SIDES):
                problems.append(f"{where}: expected a picture name and its sides (all, or {' '.join(SIDES)})")
                continue
            marks.append((words[0], sides, where))
    return marks, problems


def allowed_sides(name, marks):
    """The sides borders.txt lets a picture touch (the union of its matching lines)."""
    sides = set()
    for pattern, s, _ in marks:
        if fnmatch.fnmatchcase(name, pattern):
            sides |= s
    return sides


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--root", default=os.path.dirname(HERE), help="project root")
    ap.add_argument("--quiet", action="store_true", help="print problems only")
    ap.add_argument("--edges", action="store_true", help="say which pictures touch their own border")
    args = ap.parse_args(argv)
    assets = os.path.join(args.root, "assets")
    mdir = os.path.join(args.root, "tools", "assetgen", "manifest")
    problems = []

    try:
        entries = manifest.load_all(mdir)
    except manifest.ManifestError as e:
        problems.extend(str(e).splitlines())
        entries = []
    needed = {}  # file name -> (where it is named, expected size)
    for e in entries:
        size = (e.width, e.height) if e.kind == ".png" else None
        for name, _, _ in e.files():
            needed[name] = (e.where, size)
    ranges = manifest.ranges_by_pattern(entries)
    for literal, where in code_literals(os.path.join(args.root, "game")):
        if "%" in literal:
            if literal not in ranges:
                problems.append(f"{where}: '{literal}' has no range in any manifest")
                continue
            first, last = ranges[literal]
            names = [literal.replace("%d", str(i)) for i in range(first, last + 1)]
        elif "\\" in literal or "/" in literal:
            problems.append(f"{where}: '{literal}' is not a plain file name (assets/ is flat)")
            continue
        else:
            names = [literal]
        for name in names:
            needed.setdefault(name, (where, None))

    for name in sorted(needed):
        where, size = needed[name]
        path = os.path.join(assets, name)
        if not os.path.isfile(path):
            problems.append(f"{where}: {name} is missing from assets/")
            continue
        if name.endswith(".png"):
            err = check_png(path, size)
        elif name.endswith(".plist"):
            err = check_plist(path, assets)
        else:
            with open(path, "rb") as f:
                err = check_mp3(f.read())
        if err:
            problems.append(f"{where}: {name} {err}")

    total = sum(os.path.getsize(os.path.join(assets, f)) for f in os.listdir(assets)) if os.path.isdir(assets) else 0
    if total > SIZE_LIMIT:
        problems.append(f"assets/ holds {total / 1e6:.1f} MB, more than {SIZE_LIMIT / 1e6:.0f} MB")

    marks, bad = load_borders(os.path.join(args.root, "tools", "assetgen", "borders.txt"))
    problems.extend(bad)
    pictures = sorted(n for n in needed if n.endswith(".png") and os.path.isfile(os.path.join(assets, n)))
    for pattern, _, where in marks:
        if not any(fnmatch.fnmatchcase(n, pattern) for n in pictures):
            problems.append(f"{where}: '{pattern}' names no picture")
    for name in pictures:
        sides = touched_sides(os.path.join(assets, name))
        if not sides:
            continue
        allowed = allowed_sides(name, marks)
        cut = [s for s in sides if s not in allowed]
        if cut:
            problems.append(f"{needed[name][0]}: {name} touches its own border at the {', '.join(cut)} "
                            "(draw it with a margin, or list it in tools/assetgen/borders.txt if it is meant to)")
        if args.edges:
            print(f"{name}: touches its border at the {', '.join(sides)}"
                  f"{'' if cut else ' (allowed by borders.txt)'}")

    for p in problems:
        print(p)
    sys.stdout.flush()
    if not args.quiet:
        print(f"{len(needed)} files checked, {len(problems)} problems, assets/ {total / 1e6:.2f} MB",
              file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
