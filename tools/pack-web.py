#!/usr/bin/env python3
"""Writes the browser build's static site from the linked game and assets/.

    tools/pack-web.py --game DIR --out SITE [--label TEXT] [--cache DIR]

DIR holds quorvelchef.js and quorvelchef.wasm. The site gets:
- the assets made smaller for the browser (web_copy): every picture as the
  smallest of its PNG, a lossless WebP of the same pixels (checked pixel
  for pixel) and, for a large opaque picture, a lossy WebP where the change
  cannot be seen (LOSSY_MEAN, LOSSY_PATCH); SDL2_image reads each by its
  content, whatever the name. Every sound is re-encoded at 64 kbit/s (the
  loudness stays within a unit of the desktop's file). --cache DIR keeps
  the copies between runs, and the run prints which pictures went lossy;
- the assets in packs: "title" (what the title, the dish list and the
  popups need), "kitchen" (what every cooking view shares, the panel and
  the next dish's loading screen), one per dish (what only that dish's views
  use) and "stand-ins" (the desktop's ad boards, for ?stand-ins=1), each a
  plain concatenation of files whose offsets the page is told;
- every file of the build under a name that holds a hash of its bytes, so a
  browser never mixes files of two builds: the game's .js and .wasm, the
  packs, page.js, page.css and the loading page's pictures;
- index.html with the build's file table written in, the service worker
  (sw.js, which lists the build's files), the web app manifest and its
  icons, and next to every file that compresses a .br and a .gz copy for
  servers that send precompressed files (web/serve.py does).
--label TEXT goes into every hashed file, so two builds of the same sources
differ (the update test uses it).

Which pack a picture, sound or particle file goes to is read from the
game's sources: a name written in a dish's folder (game/recipes/NAME/) goes
to that dish's pack; one written in the title's and the dish list's code
(game/screens/ and the shared code it includes: the quit popup, the
grown-ups' gate) to "title"; one written in the other shared code
(game/shared/: the cooking views, their panel and the next dish's loading
screen) to "kitchen" (but NAME_<dish>.png to that dish, and the stickers
the dish list shows to "title"), anywhere else to "title"; a name
used by two dishes goes to "kitchen". A name the sources build at run time
goes by its manifest: a dish's area to that dish, the rest to "kitchen".
Particle textures follow their particle file.

Sections: the dish table and the packs' rules; what the title reaches and
which pack holds each file (title_sources, user_of, pack_of_files); the
browser's copies (web_copy, web_copies); hashed names (hashed,
wasm_with_label); main.
"""

import argparse
import brotli
import concurrent.futures
import gzip
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "assetgen"))

import check_assets  # noqa: E402
import manifest  # noqa: E402

# The dishes' asset groups (their folders under game/recipes/), from the
# game's dish table.
with open(os.path.join(ROOT, "game", "shared", "Dishes.h"), encoding="utf-8") as _table:
    DISHES = re.findall(r'^\s*\{\d+, \d+, "\w+", "(\w+)"', _table.read(), re.M)
# Screens that only a cooking view opens: the panel, and the loading screen
# of the next-dish popup.
COOKING_SCREENS = {"setting_penal", "LoadingScreen"}
# Pictures the dish list shows though the eating views' code names them:
# each finished dish's sticker (EatingShow::stickerPicture; the rest of
# EatingShow is the eating views', so the title's reach stops there).
TITLE_ALSO = re.compile(r"^sticker_\w+\.png$")
NOT_REACHED = {"EatingShow"}
# One dish's own pictures in the shared views' tables (Set_<dish>.png,
# Counter_<dish>.png, eatName_<dish>.png): that dish's pack.
DISH_OWN = re.compile(r"_(%s)\.png$" % "|".join(DISHES))
# The desktop host's ad stand-in boards: only a page that asks for them
# (?stand-ins=1) fetches their pack.
STAND_INS = re.compile(r"^Desktop\w*StandIn\.png$")
# Files that the browser's game never opens: the desktop's window and
# installed icons, which the site uses as its own icons instead.
NOT_PACKED = re.compile(r"^app_icon(_\w+)?\.png$")
COMPRESSED = (".html", ".js", ".css", ".wasm", ".pack", ".json", ".webmanifest", ".svg")
THEME = "#f5872b"  # the icon's orange
BACKGROUND = "#fdf0d5"


def title_sources():
    """The game's sources the title and the dish list reach ("game/DIR/Stem",
    no extension): game/screens/ and what it includes, header to source, but
    not the routes to other scenes (the router, the dishes' folders), the
    cooking views' stations or the screens only cooking views open."""
    game = os.path.join(ROOT, "game")
    todo = [f"game/screens/{os.path.splitext(n)[0]}" for n in sorted(os.listdir(os.path.join(game, "screens")))]
    reached = set()
    while todo:
        stem = todo.pop()
        if stem in reached:
            continue
        reached.add(stem)
        for ext in (".h", ".cpp"):
            path = os.path.join(ROOT, stem + ext)
            if not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for inc in re.findall(r'^#include "([\w/]+)\.h"', f.read(), re.M):
                    if (inc.startswith(("recipes/", "shared/stations/", "engine/", "backends/")) or
                            inc == "app/SceneRouter" or os.path.basename(inc) in COOKING_SCREENS | NOT_REACHED):
                        continue
                    if os.path.isfile(os.path.join(game, inc + ".h")):
                        todo.append("game/" + inc)
    return reached


def user_of(source, reached):
    """Which pack the names a source writes belong to (by the source's path,
    game/DIR/...)."""
    source = source.replace(os.sep, "/")
    parts = source.split("/")
    base = os.path.splitext(parts[-1])[0]
    if len(parts) > 2 and parts[1] == "recipes":
        return parts[2]
    if os.path.splitext(source)[0] in reached:
        return "title"
    if (len(parts) > 1 and parts[1] == "shared") or base in COOKING_SCREENS:
        return "kitchen"
    return "title"


def pack_of_files(assets):
    """File name -> pack name, for every file in assets/ the game may open."""
    entries = manifest.load_all()
    area = {n: e.area for e in entries for n, _, _ in e.files()}
    # Only what the generator makes: nothing else in assets/ is the game's.
    names = sorted(n for n in os.listdir(assets) if n in area and not NOT_PACKED.match(n))
    ranges = manifest.ranges_by_pattern(entries)
    users = {}
    reached = title_sources()
    for literal, where in check_assets.code_literals(os.path.join(ROOT, "game")):
        user = user_of(where.split(":")[0], reached)
        if "%d" in literal and literal in ranges:
            first, last = ranges[literal]
            expanded = [literal.replace("%d", str(i)) for i in range(first, last + 1)]
        else:
            expanded = [literal]
        for n in expanded:
            users.setdefault(n, set()).add(user)
    # A numbered picture built from its prefix at run time
    # (numberedPicture("gate_key_", d)): used where the prefix is written.
    numbered = re.compile(r"^(\w*?)\d+\.png$")
    for base, _, files in os.walk(os.path.join(ROOT, "game")):
        for f in sorted(files):
            if not f.endswith(check_assets.SOURCE_EXT):
                continue
            path = os.path.join(base, f)
            source = os.path.relpath(path, ROOT).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as src:
                prefixes = set(re.findall(r'"(\w{3,})"', src.read()))
            for n in names:
                m = numbered.match(n)
                if n not in users and m and m.group(1) in prefixes:
                    users.setdefault(n + "?", set()).add(user_of(source, reached))
    for n in names:
        if n + "?" in users and n not in users:
            users[n] = users.pop(n + "?")
    packs = {}
    for n in names:
        u = users.get(n, set())
        if STAND_INS.match(n):
            packs[n] = "stand-ins"
        elif "title" in u or TITLE_ALSO.match(n):
            packs[n] = "title"
        elif u == {"kitchen"} and DISH_OWN.search(n):
            packs[n] = DISH_OWN.search(n).group(1)
        elif "kitchen" in u or len(u) > 1:
            packs[n] = "kitchen"
        elif u:
            packs[n] = u.pop()
        else:
            packs[n] = area.get(n) if area.get(n) in DISHES else "kitchen"
    # A particle's texture goes with the particle.
    for n in names:
        if n.endswith(".plist"):
            with open(os.path.join(assets, n), encoding="utf-8", errors="replace") as f:
                m = re.search(r"<key>textureFileName</key>\s*<string>([^<]+)</string>", f.read())
            if m and m.group(1) in packs and _rank(packs[n]) < _rank(packs[m.group(1)]):
                packs[m.group(1)] = packs[n]
    return packs


def _rank(pack):
    """Packs that arrive earlier rank lower."""
    return {"title": 0, "kitchen": 1, "stand-ins": 3}.get(pack, 2)


# The browser's copies: how they are made, in the cache's keys (a change
# here makes them again).
WEB_LOSSLESS = "webp lossless, method 6, exact"
# A large opaque picture (the kitchens' walls and counters: soft light over
# fine lines) may go lossy where no one could tell at 100 %: the mean change
# under LOSSY_MEAN levels of 255 and no 8 x 8 patch's mean colour moved by
# more than LOSSY_PATCH (sharp YUV keeps the lines' colours).
WEB_LOSSY = ["cwebp", "-quiet", "-q", "90", "-m", "6", "-sharp_yuv"]
LOSSY_MIN_PIXELS = 256 * 256
LOSSY_MEAN = 1.6
LOSSY_PATCH = 6
WEB_SOUND = ["-m", "m", "-b", "64", "--resample", "44.1"]


def _patch_worst(a, b, k=8):
    from PIL import Image, ImageChops
    size = (max(1, a.width // k), max(1, a.height // k))
    d = ImageChops.difference(a.resize(size, Image.BOX), b.resize(size, Image.BOX))
    return max(hi for _, hi in d.getextrema())


def _lossy_webp(rgb, name):
    from PIL import Image, ImageChops, ImageStat
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "in.png"), os.path.join(tmp, "out.webp")
        rgb.save(src)
        subprocess.run(WEB_LOSSY + [src, "-o", out], check=True)
        with open(out, "rb") as f:
            data = f.read()
    with Image.open(io.BytesIO(data)) as back:
        seen = back.convert("RGB")
    mean = sum(ImageStat.Stat(ImageChops.difference(rgb, seen)).mean) / 3
    return data, mean, _patch_worst(rgb, seen)


def web_copy(name, data):
    """The bytes the browser build ships for one asset file (and for a
    picture, which kind and how far its pixels moved)."""
    if name.endswith(".png"):
        from PIL import Image
        with Image.open(io.BytesIO(data)) as img:
            rgba = img.convert("RGBA")
        out = io.BytesIO()
        # exact: the colour of transparent pixels stays, as the renderer's
        # filtering blends it in at the edges.
        rgba.save(out, format="WEBP", lossless=True, quality=100, method=6, exact=True)
        webp = out.getvalue()
        with Image.open(io.BytesIO(webp)) as back:
            if back.convert("RGBA").tobytes() != rgba.tobytes():
                raise RuntimeError(f"{name}: the WebP copy does not give back the same pixels")
        best = (webp, "webp-lossless", 0.0, 0) if len(webp) < len(data) else (data, "png", 0.0, 0)
        if rgba.width * rgba.height >= LOSSY_MIN_PIXELS and rgba.getchannel("A").getextrema() == (255, 255):
            lossy, mean, patch = _lossy_webp(rgba.convert("RGB"), name)
            if len(lossy) < len(best[0]) and mean <= LOSSY_MEAN and patch <= LOSSY_PATCH:
                best = (lossy, "webp-lossy", mean, patch)
        return best
    if name.endswith(".mp3"):
        with tempfile.TemporaryDirectory() as tmp:
            src, wav, mp3 = (os.path.join(tmp, f) for f in ("in.mp3", "in.wav", "out.mp3"))
            with open(src, "wb") as f:
                f.write(data)
            for cmd in (["lame", "--quiet", "--decode", src, wav],
                        ["lame", "--quiet", "--noreplaygain"] + WEB_SOUND + [wav, mp3]):
                subprocess.run(cmd, check=True)
            with open(mp3, "rb") as f:
                smaller = f.read()
        return (smaller, "mp3-64k", 0.0, 0) if len(smaller) < len(data) else (data, "mp3", 0.0, 0)
    return data, "as is", 0.0, 0


def web_copies(assets, names, cache):
    """File name -> (the bytes to ship, kind, mean change, patch change),
    made in parallel (at most 8 at a time: a shared machine) and kept in
    cache (a folder, or None)."""
    how = json.dumps([WEB_LOSSLESS, WEB_LOSSY, LOSSY_MIN_PIXELS, LOSSY_MEAN, LOSSY_PATCH, WEB_SOUND])

    def key(name, data):
        return hashlib.sha256(how.encode("utf-8") + name[-4:].encode("utf-8") + b"\0" + data).hexdigest()

    out, todo = {}, {}
    for n in names:
        with open(os.path.join(assets, n), "rb") as f:
            data = f.read()
        kept = os.path.join(cache, key(n, data)) if cache else None
        if not n.endswith((".png", ".mp3")):
            out[n] = (data, "as is", 0.0, 0)
        elif kept and os.path.isfile(kept) and os.path.isfile(kept + ".json"):
            with open(kept, "rb") as f, open(kept + ".json", encoding="utf-8") as g:
                out[n] = (f.read(), *json.load(g))
        else:
            todo[n] = (data, kept)
    if todo:
        with concurrent.futures.ProcessPoolExecutor(min(8, os.cpu_count() or 1)) as pool:
            made = dict(zip(todo, pool.map(web_copy, todo, [d for d, _ in todo.values()])))
        for n, copy in made.items():
            out[n] = copy
            kept = todo[n][1]
            if kept:
                os.makedirs(cache, exist_ok=True)
                with open(kept + ".json.tmp", "w", encoding="utf-8") as f:
                    json.dump(list(copy[1:]), f)
                with open(kept + ".tmp", "wb") as f:
                    f.write(copy[0])
                os.replace(kept + ".json.tmp", kept + ".json")
                os.replace(kept + ".tmp", kept)
    return out


def hashed(name, data):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}.{ext}"


class Site:
    def __init__(self, out):
        self.out = out
        self.files = []  # the hashed files, for the service worker

    def write(self, name, data, listed=True):
        with open(os.path.join(self.out, name), "wb") as f:
            f.write(data)
        if name.endswith(COMPRESSED) and len(data) > 256:
            with open(os.path.join(self.out, name + ".br"), "wb") as f:
                f.write(brotli.compress(data, quality=11))
            with open(os.path.join(self.out, name + ".gz"), "wb") as f:
                f.write(gzip.compress(data, compresslevel=9, mtime=0))
        if listed:
            self.files.append(name)
        return name

    def hashed(self, name, data):
        return self.write(hashed(name, data), data)


def wasm_with_label(wasm, label):
    """The module with a custom section holding the label (ignored when run)."""
    def leb(n):
        out = bytearray()
        while True:
            b = n & 0x7F
            n >>= 7
            out.append(b | (0x80 if n else 0))
            if not n:
                return bytes(out)
    name = b"qchef-label"
    payload = leb(len(name)) + name + label.encode("utf-8")
    return wasm + b"\x00" + leb(len(payload)) + payload


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", required=True, help="folder with quorvelchef.js and .wasm")
    ap.add_argument("--out", required=True, help="the site's folder (emptied first)")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--label", default="", help="text written into every hashed file")
    ap.add_argument("--cache", help="a folder that keeps the browser's copies of the assets between runs")
    args = ap.parse_args(argv)

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(args.out)
    site = Site(args.out)
    web = os.path.join(ROOT, "web")
    label = args.label

    def read(path):
        with open(path, "rb") as f:
            return f.read()

    def text_with_label(data, comment):
        return data + (comment % label).encode("utf-8") if label else data

    build = {"label": label, "packs": {}, "dishes": {}}
    packs = pack_of_files(args.assets)
    shipped = web_copies(args.assets, sorted(packs), args.cache)
    order = ["title", "kitchen"] + DISHES + ["stand-ins"]
    for pack in order:
        files, blob, offset = {}, bytearray(), 0
        for n in sorted(k for k, v in packs.items() if v == pack):
            data = shipped[n][0]
            files[n] = [offset, len(data)]
            blob += data
            offset += len(data)
        if label:
            data = label.encode("utf-8")
            files["build-label.txt"] = [offset, len(data)]
            blob += data
        build["packs"][pack] = {"file": site.hashed(pack + ".pack", bytes(blob)), "bytes": len(blob),
                                "files": files}
    build["order"] = order[:-1]  # what a page fetches by itself
    for dish in DISHES:
        build["dishes"][dish] = ["title", "kitchen", dish]

    build["js"] = site.hashed("quorvelchef.js",
                              text_with_label(read(os.path.join(args.game, "quorvelchef.js")), "\n// build %s\n"))
    wasm = read(os.path.join(args.game, "quorvelchef.wasm"))
    wasm = wasm_with_label(wasm, label) if label else wasm
    build["wasm"] = site.hashed("quorvelchef.wasm", wasm)
    build["wasmBytes"] = len(wasm)
    build["titlePictures"] = [site.hashed(n, read(os.path.join(args.assets, n))) for n in ("title1.png", "title2.png")]
    page_js = site.hashed("page.js", text_with_label(read(os.path.join(web, "page.js")), "\n// build %s\n"))
    page_css = site.hashed("page.css", text_with_label(read(os.path.join(web, "page.css")), "\n/* build %s */\n"))

    # The installed app's icons and the tab's.
    icons = {"icon-192.png": "app_icon_192.png", "icon-512.png": "app_icon_512.png",
             "icon-maskable-512.png": "app_icon_maskable.png", "favicon.png": "app_icon_32.png"}
    plain = hashlib.sha256()  # the files of fixed names, for the build's id
    for site_name, asset in icons.items():
        data = read(os.path.join(args.assets, asset))
        plain.update(data)
        site.write(site_name, data, listed=False)
    app = {
        "name": "Quorvelchef: Street Food Kitchen",
        "short_name": "Quorvelchef",
        "description": "Cook five Indian street foods step by step.",
        "start_url": "./index.html",
        "scope": "./",
        "id": "./index.html",
        "display": "fullscreen",
        "orientation": "landscape",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }
    data = (json.dumps(app, indent=2) + "\n").encode("utf-8")
    plain.update(data)
    site.write("manifest.webmanifest", data, listed=False)

    # The build's own id: a hash over every hashed file's name and the other
    # files' bytes (the page's own are in its hashed names).
    build_id = hashlib.sha256("\n".join(sorted(site.files) + [plain.hexdigest()]).encode("utf-8")).hexdigest()[:12]
    build["id"] = build_id
    page = read(os.path.join(web, "index.html")).decode("utf-8")
    page = (page.replace('href="page.css"', f'href="{page_css}"')
                .replace('src="page.js"', f'src="{page_js}"')
                .replace("<!-- qchef-build -->",
                         "<script>window.qchefBuild = " + json.dumps(build, separators=(",", ":")) + ";</script>")
                .replace('src="title1.png"', f'src="{build["titlePictures"][0]}"')
                .replace('src="title2.png"', f'src="{build["titlePictures"][1]}"'))
    if "window.qchefBuild" not in page:
        sys.exit("pack-web.py: web/index.html has no <!-- qchef-build --> line")
    site.write("index.html", page.encode("utf-8"), listed=False)
    worker = read(os.path.join(web, "sw.js")).decode("utf-8")
    cached = ["./", "index.html", "manifest.webmanifest"] + sorted(icons) + sorted(site.files)
    worker = worker.replace("const BUILD = '';", f"const BUILD = '{build_id}';").replace(
        "const FILES = [];", "const FILES = " + json.dumps(cached, indent=0) + ";")
    if build_id not in worker:
        sys.exit("pack-web.py: web/sw.js has no BUILD line to fill in")
    site.write("sw.js", worker.encode("utf-8"), listed=False)

    kinds = {}
    for n, (_, kind, _, _) in shipped.items():
        kinds[kind] = kinds.get(kind, 0) + 1
    print("assets for the browser: " + ", ".join(f"{k} {v}" for k, v in sorted(kinds.items())) + "; lossy: " +
          ", ".join(f"{n} (mean {c[2]:.2f}, patch {c[3]})" for n, c in sorted(shipped.items()) if c[1] == "webp-lossy"))
    sizes = {p: build["packs"][p]["bytes"] for p in order}
    print(f"site {args.out}: build {build_id}; packs " + ", ".join(f"{p} {b / 1e3:.0f} KB" for p, b in sizes.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
