#!/usr/bin/python3
"""Generates every file of assets/ from the manifests and drawing modules.

    /usr/bin/python3 tools/assetgen/generate.py              everything
    ... --only shell --only vadapav                          some areas
    ... --files 'LoadingAnim*'                               some file names
    ... --out /tmp/look                                      somewhere else
    ... --verify                                             compare, write nothing
    ... --contact-sheet                                      also the overview picture

Pictures: art/<area>.py render() returns SVG, rasterised by rsvg-convert and
shrunk by pngshrink.py (no metadata; a palette where it cannot be seen,
else lossless with optipng). Sounds: art/<area>.py
sound() makes a WAV with sox, encoded by lame. Particles: art/<area>.py
particle() returns the settings, written here as an XML property list.
A file is only rewritten when its bytes change. Any failure is reported and
makes the run exit non-zero; nothing is skipped."""

import argparse
import concurrent.futures
import fnmatch
import importlib
import math
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
sys.dont_write_bytecode = True  # no __pycache__ folders in the source tree
sys.path.insert(0, HERE)

import manifest  # noqa: E402
import pngshrink  # noqa: E402

try:
    from PIL import Image
except ImportError:  # another python3 came first on PATH
    sys.exit("generate.py needs PIL: run it with /usr/bin/python3 (Debian's python3-pil)")


class AssetError(Exception):
    pass


def _module(area):
    return importlib.import_module(f"art.{area}")


def _function(area, kind):
    name = {".png": "render", ".mp3": "sound", ".plist": "particle"}[kind]
    mod = _module(area)
    fn = getattr(mod, name, None)
    if fn is None:
        raise AssetError(f"art/{area}.py has no {name}() for {kind} files")
    return fn


# ---------------------------------------------------------------- pictures


def make_png(area, name, width, height, params, stage, stages, workdir, svg_dir=None):
    svg = _function(area, ".png")(name, width, height, list(params), stage, stages)
    if not isinstance(svg, str) or "<svg" not in svg[:200]:
        raise AssetError("render() did not return an SVG document")
    src = os.path.join(workdir, "in.svg")
    out = os.path.join(workdir, "out.png")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg)
    if svg_dir:
        with open(os.path.join(svg_dir, name[:-4] + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", out, src])
    with Image.open(out) as img:
        img.load()
        if img.size != (width, height):
            raise AssetError(f"rasterised to {img.size[0]}x{img.size[1]}, not {width}x{height}")
        img = img.convert("RGBA")
    try:
        data, _ = pngshrink.shrink(img, workdir)
    except pngshrink.ShrinkError as ex:
        raise AssetError(str(ex)) from None
    return data


# ------------------------------------------------------------------ sounds


def make_mp3(area, name, params, stage, stages, workdir):
    wav = _function(area, ".mp3")(name, list(params), workdir, stage, stages)
    if not wav or not os.path.exists(wav):
        raise AssetError("sound() made no WAV file")
    out = os.path.join(workdir, "out.mp3")
    # Constant bit rate mono, no tags of any kind, no replay-gain analysis.
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", "--resample", "44.1",
         wav, out])
    with open(out, "rb") as f:
        return f.read()


# --------------------------------------------------------------- particles


def _plist_value(key, v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    if isinstance(v, float):
        if not math.isfinite(v):
            raise AssetError(f"particle key {key} is {v}")
        text = f"{v:.6f}".rstrip("0").rstrip(".")
        return f"<real>{text if text not in ('', '-0') else '0'}</real>"
    if isinstance(v, str):
        return f"<string>{escape(v)}</string>"
    raise AssetError(f"particle key {key} has a value of type {type(v).__name__}")


def plist_text(settings):
    """An XML property list of one dict, keys in alphabetical order."""
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key in sorted(settings):
        lines.append(f"\t<key>{escape(key)}</key>")
        lines.append(f"\t{_plist_value(key, settings[key])}")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def make_plist(area, name, params, stage, stages, known_files):
    settings = _function(area, ".plist")(name, list(params), stage, stages)
    if not isinstance(settings, dict):
        raise AssetError("particle() did not return a dict of settings")
    texture = settings.get("textureFileName", "")
    if not settings.get("textureImageData") and texture not in known_files:
        raise AssetError(f"texture '{texture}' is neither embedded nor named in a manifest")
    return plist_text(settings).encode("utf-8")


# ------------------------------------------------------------------ driver


def run(cmd, cwd=None):
    p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        msg = (p.stderr or p.stdout).decode("utf-8", "replace").strip().splitlines()
        raise AssetError(f"{cmd[0]} failed: {msg[-1] if msg else p.returncode}")
    return p


def jobs_for(entries, patterns):
    jobs = []
    for e in entries:
        for name, stage, stages in e.files():
            if patterns and not any(fnmatch.fnmatchcase(name, p) for p in patterns):
                continue
            jobs.append((e, name, stage, stages))
    return jobs


def build_one(job, known_files, svg_dir):
    e, name, stage, stages = job
    with tempfile.TemporaryDirectory(prefix="assetgen-") as workdir:
        if e.kind == ".png":
            return make_png(e.area, name, e.width, e.height, e.params, stage, stages,
                            workdir, svg_dir)
        if e.kind == ".mp3":
            return make_mp3(e.area, name, e.params, stage, stages, workdir)
        return make_plist(e.area, name, e.params, stage, stages, known_files)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--only", action="append", metavar="AREA",
                    help="generate only this manifest area (repeatable)")
    ap.add_argument("--files", action="append", metavar="GLOB",
                    help="generate only file names matching this pattern (repeatable)")
    ap.add_argument("--out", default=ASSETS, help="output folder (default: assets/)")
    ap.add_argument("--svg", metavar="DIR", help="also keep each picture's SVG source here")
    ap.add_argument("--verify", action="store_true",
                    help="write nothing; fail if any generated file differs from --out")
    ap.add_argument("--contact-sheet", action="store_true",
                    help="afterwards write docs/assets-contact-sheet.png")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args(argv)

    try:
        all_entries = manifest.load_all()
        entries = manifest.load_all(only=args.only) if args.only else all_entries
    except manifest.ManifestError as e:
        print(e, file=sys.stderr)
        return 1
    known_files = {n for e in all_entries for n, _, _ in e.files()}
    jobs = jobs_for(entries, args.files)
    # A module that does not import fails its whole area once, not per file.
    failures, broken = [], set()
    for area in sorted({e.area for e, _, _, _ in jobs}):
        try:
            _module(area)
        except Exception as ex:
            broken.add(area)
            failures.append(f"art/{area}.py: {type(ex).__name__}: {ex}")
    skipped = sum(1 for e, _, _, _ in jobs if e.area in broken)
    jobs = [j for j in jobs if j[0].area not in broken]
    if not jobs and not failures:
        print("nothing matches", file=sys.stderr)
        return 1
    missing = pngshrink.missing_tools() if any(e.kind == ".png" for e, _, _, _ in jobs) else []
    if missing:
        print(f"generate.py needs {' and '.join(missing)} for pictures (tools/deps.sh assets installs them)",
              file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    if args.svg:
        os.makedirs(args.svg, exist_ok=True)

    written, same, differ = 0, 0, []
    with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
        futures = {pool.submit(build_one, j, known_files, args.svg): j for j in jobs}
        results = {}
        for fut in concurrent.futures.as_completed(futures):
            e, name, _, _ = futures[fut]
            try:
                results[name] = fut.result()
            except Exception as ex:  # every failure is named, none stops the others
                failures.append(f"{e.where}: {name}: {type(ex).__name__}: {ex}")
    for name in sorted(results):
        data = results[name]
        path = os.path.join(args.out, name)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old == data:
            same += 1
        elif args.verify:
            differ.append(name)
        else:
            with open(path + ".tmp", "wb") as f:
                f.write(data)
            os.replace(path + ".tmp", path)
            written += 1
    for line in sorted(failures):
        print("FAILED", line, file=sys.stderr)
    for name in differ:
        print("DIFFERS", name, file=sys.stderr)
    print(f"{len(jobs) + skipped} files: {written} written, {same} unchanged, "
          f"{len(differ)} different, {len(failures)} failed"
          + (f", {skipped} not made (their module failed)" if skipped else ""))
    if args.contact_sheet and not args.verify:
        import contact_sheet
        contact_sheet.main([])
    return 1 if failures or differ else 0


if __name__ == "__main__":
    sys.exit(main())
