#!/usr/bin/python3
"""Builds review sheets of what a player sees, from the project's play scripts.

Each script is copied with `shot` lines added (the game's timing is kept:
a wait is only split into parts of whole frames, a drag into the down, moves
and up it is made of) and run headless; the frames are laid out as labelled
thumbnails:

- every view at its start (the first frame of a new scene),
- the first drag of each view: its pick-up (0.05 s in), half way, and the
  drop (0.03 s after the finger lifts),
- 0.1 s and 0.3 s after every success burst (found by a first run with
  `--trace`), and at the end of waits of 1.5 s or more (the step at rest),
- after every touch followed by a short wait or none (each bite of the
  eating views; a shot takes no game time),
- and, after the script's last line, the end at 0.4 s and 1.4 s.

    /usr/bin/python3 tools/review_sheet.py [--game build/game/quorvelchef] [--only vadapav] [--out docs]

Writes docs/views-review-<dish>.png for each whole-dish script and
docs/views-review-shell.png for the title, carousel, popup and loading
scripts.

    /usr/bin/python3 tools/review_sheet.py --eating DIR [--only vadapav]

writes the eating views' frames at full size into DIR instead, with an
INDEX.txt naming each one's view and moment: the served dish (0.2, 0.65
and 1.55 s in), 0.05 and 0.5 s after bites 1 and 2, a middle one and the
one before the last, the last at 0.05 and 0.5 s, and the end at 2.3 s. The
script's bites are played at a child's pace, 0.6 s apart; everything before
them is played as written."""

import argparse
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPTS = os.path.join(ROOT, "tests", "scripts")
DISHES = ["vadapav", "samosa", "panipuri", "bhelpuri", "dabeli"]
SHELL = ["title-and-quit", "dish-carousel", "next-dish-popup", "loading-back-key"]
THUMB = (256, 192)
COLUMNS = 8
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def frames(seconds):
    """Whole frames of a wait, as the runner counts them."""
    return max(0, math.ceil(float(seconds) * 60.0 - 1e-6))


def wait_line(n):
    # repr of n/60 gives back exactly n frames in the runner.
    return f"wait {n / 60!r}" if n > 0 else None


class Shots:
    def __init__(self, folder, tag):
        self.folder, self.tag, self.labels = folder, tag, []

    def line(self, label):
        path = os.path.join(self.folder, f"{self.tag}-{len(self.labels):03d}.png")
        self.labels.append((path, label))
        return f"shot {path}"


def drag_lines(words, shots, label):
    """A drag as its down, per-frame moves and up, with a shot half way."""
    x1, y1, x2, y2 = (float(v) for v in words[1:5])
    s = float(words[5]) if len(words) > 5 else 0.5
    moves = max(1, frames(s))
    out = [f"down {x1!r} {y1!r}"]
    for k in range(1, moves + 1):
        t = k / moves
        out.append(f"move {x1 + (x2 - x1) * t!r} {y1 + (y2 - y1) * t!r}")
        if k == 3 and moves >= 6:
            out.append(shots.line(label.replace("mid-drag", "pick-up")))
        if k == (moves + 1) // 2:
            out.append(shots.line(label))
    out.append(f"up {x2!r} {y2!r}")
    return out


def build_script(src, shots):
    with open(src) as f:
        lines = f.read().splitlines()
    cmds = [ln.split("#", 1)[0].strip() for ln in lines]
    cmds = [c for c in cmds if c]
    out = []
    # Walk the commands in order, writing each with its shots.
    scene, view_dragged = "start", False
    touches = ("tap", "drag", "up", "key")
    for i, text in enumerate(cmds):
        words = text.split()
        op = words[0]
        prev = cmds[i - 1].split()[0] if i else ""
        if op == "wait" and prev in touches:
            continue  # written with the touch before it
        if op == "expect" and words[1] == "scene":
            out.append(text)
            if words[2] != scene:
                scene, view_dragged = words[2], False
                out.append(shots.line(f"{scene}: start"))
            continue
        if op == "wait":
            n = frames(words[1])
            if n >= 120:  # long waits on their own (the loading screen): a look half way
                out += [wait_line(n // 2), shots.line(f"{scene}: waiting"), wait_line(n - n // 2)]
            else:
                out.append(text)
            continue
        dropped = False
        if op == "drag" and not view_dragged and float(words[5] if len(words) > 5 else 0.5) >= 0.1:
            view_dragged = dropped = True
            out += drag_lines(words, shots, f"{scene}: mid-drag")
        else:
            out.append(text)
        if op not in touches:
            continue
        nxt = cmds[i + 1].split() if i + 1 < len(cmds) else []
        n = frames(nxt[1]) if nxt and nxt[0] == "wait" else 0
        what = f"{scene}: {op} {len(shots.labels)}"
        if n == 0:
            if op == "tap":  # a bite of an eating view: the frame after it
                out.append(shots.line(what))
            continue
        if n >= 27:
            if dropped:
                out += [wait_line(2), shots.line(f"{scene}: drop"), wait_line(n - 2)]
            else:
                out.append(wait_line(n))
            if n >= 90:
                out.append(shots.line(what + " at rest"))
        else:
            out += [wait_line(n), shots.line(what)]
    if cmds and cmds[-1] == "quit":
        out.pop()
    out += [wait_line(24), shots.line(f"{scene}: end +0.4 s"), wait_line(60), shots.line(f"{scene}: end +1.4 s")]
    return [ln for ln in out if ln]


def burst_frames(game, src, folder):
    """The frames at which the success sound plays, from a traced run."""
    res = subprocess.run([game, "--headless", "--trace", "--script", src] + options_of(src), cwd=folder,
                         capture_output=True, text=True)
    out = []
    for ln in res.stdout.splitlines():
        words = ln.split()
        if len(words) == 3 and words[1] == "sound" and words[2] == "success_playful_13.mp3":
            out.append(round(float(words[0]) * 60))
    return out


def with_burst_shots(lines, bursts, shots):
    """Splits the waits so a shot falls 0.1 s and 0.3 s after each burst."""
    wanted = sorted({(b + d, lbl) for b in bursts for d, lbl in ((6, "+0.1 s"), (18, "+0.3 s"))})
    out, frame, scene, k = [], 0, "start", 0
    for ln in lines:
        words = ln.split()
        if words[0] == "expect" and words[1] == "scene":
            scene = words[2]
        if words[0] in ("down", "move", "up", "key", "tap", "drag"):
            span = 2 if words[0] == "tap" else (frames(words[5]) + 2 if words[0] == "drag" else 1)
            if words[0] == "key":
                span = 1
        elif words[0] == "wait":
            span = frames(words[1])
        else:
            span = 0
        if words[0] != "wait":
            out.append(ln)
            frame += span
            while k < len(wanted) and wanted[k][0] <= frame:
                k += 1  # inside a touch: taken at the next wait
            continue
        end = frame + span
        while k < len(wanted) and wanted[k][0] <= end:
            at, lbl = wanted[k]
            if at > frame:
                out.append(wait_line(at - frame))
                frame = at
            out.append(shots.line(f"{scene}: success {lbl}"))
            k += 1
        if end > frame:
            out.append(wait_line(end - frame))
        frame = end
    return out


def options_of(src):
    with open(src) as f:
        for ln in f:
            if ln.startswith("# options: "):
                return ln[len("# options: "):].split()
    return []


def run(game, script_names, folder, tag):
    shots = Shots(folder, tag)
    for name in script_names:
        src = os.path.join(SCRIPTS, name + ".play")
        before = len(shots.labels)
        lines = with_burst_shots(build_script(src, shots), burst_frames(game, src, folder), shots)
        path = os.path.join(folder, name + ".play")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        # The game ends with "yes" on the quit popup: the shots after it are not taken.
        res = subprocess.run([game, "--headless", "--script", path] + options_of(src), cwd=folder,
                             capture_output=True, text=True)
        if res.returncode != 0:
            print(f"{name}: exit {res.returncode}\n{res.stdout[-2000:]}{res.stderr[-2000:]}", file=sys.stderr)
        # In the order the script takes them.
        order = {ln[5:]: i for i, ln in enumerate(lines) if ln.startswith("shot ")}
        mine = sorted(shots.labels[before:], key=lambda pl: order.get(pl[0], 1 << 30))
        shots.labels[before:] = [(p, f"{name.split('-')[0]} · {label}" if tag == "shell" else label)
                                 for p, label in mine]
    with open(os.path.join(folder, tag + "-labels.txt"), "w") as f:
        f.writelines(f"{os.path.basename(p)}\t{lbl}\n" for p, lbl in shots.labels)
    return [(p, lbl) for p, lbl in shots.labels if os.path.exists(p)]


def sheet(items, out_path, title):
    font = ImageFont.truetype(FONT, 12)
    big = ImageFont.truetype(FONT, 18)
    tw, th = THUMB
    cell_h = th + 18
    rows = max(1, math.ceil(len(items) / COLUMNS))
    img = Image.new("RGB", (COLUMNS * (tw + 4) + 4, 30 + rows * (cell_h + 4)), (40, 36, 34))
    d = ImageDraw.Draw(img)
    d.text((6, 5), f"{title}: {len(items)} frames", fill=(255, 240, 210), font=big)
    for k, (path, label) in enumerate(items):
        x = 4 + (k % COLUMNS) * (tw + 4)
        y = 30 + (k // COLUMNS) * (cell_h + 4)
        with Image.open(path) as im:
            img.paste(im.convert("RGB").resize(THUMB, Image.LANCZOS), (x, y))
        d.text((x + 2, y + th + 2), label[:42], fill=(255, 255, 255), font=font)
    img.quantize(colors=256, method=Image.MEDIANCUT, dither=Image.NONE).save(out_path, optimize=True)
    print(f"{out_path}: {len(items)} frames, {os.path.getsize(out_path) // 1024} KB")


# The eating views: the class, a short name and the bites that finish the dish.
EATING = {
    "vadapav": ("VadaPav_View_4", "vada pav eating view", 17),
    "samosa": ("SamosaView_7", "samosa eating view", 14),
    "panipuri": ("PaniPuriView_6", "pani puri eating view", 14),
    "bhelpuri": ("BhelPuriView_4", "bhel puri eating view", 11),
    "dabeli": ("DabeliView", "dabeli view, eating phase", 4),
}
BITE_PACE = 36  # frames between bites


def eating_script(src, folder, dish, every=False):
    """The whole-dish script with its last bites slowed to a child's pace and
    shots at the moments of the eating views' review."""
    cls, what, bites = EATING[dish]
    with open(src) as f:
        cmds = [ln.split("#", 1)[0].strip() for ln in f.read().splitlines()]
    cmds = [c for c in cmds if c]
    # The bites: the first taps after the script's last drag.
    start = max(i for i, c in enumerate(cmds) if c.split()[0] in ("drag", "down", "move", "up"))
    taps = [i for i, c in enumerate(cmds) if c.split()[0] == "tap" and i > start][:bites]
    first, last = taps[0], taps[-1]
    shots, out = [], []

    def shot(tag, moment):
        path = os.path.join(folder, f"{dish}-{tag}.png")
        shots.append((os.path.basename(path), f"{cls} ({what}), {moment}"))
        return f"shot {path}"

    out += cmds[:first]
    for n, tag, moment in ((12, "00-served", "0.2 s after the dish is served"), (27, "01-presented", "0.65 s after"),
                           (54, "02-ready", "1.55 s after, before the first bite")):
        out += [wait_line(n), shot(tag, moment)]
    out.append(wait_line(3))
    middle = (bites + 1) // 2
    keep = set(range(1, bites + 1)) if every else {1, 2, middle, bites - 1, bites}
    for k, i in enumerate(taps, 1):
        out.append(cmds[i])
        # The expectations between this bite and the next stay after it.
        nxt = taps[k] if k < len(taps) else i + 1
        extra = [c for c in cmds[i + 1:nxt] if c.split()[0] == "expect"]
        tag = f"b{k:02d}"
        if k in keep:
            label = f"after bite {k}" if k not in (1, bites) else ("after the first bite" if k == 1 else "after the last bite")
            if k == bites - 1:
                label += " (one before the last)"
            if k in (1, bites):
                out += [wait_line(3), shot(tag + "a", "0.05 s " + label), wait_line(27), shot(tag, "0.5 s " + label)]
            else:
                out += [wait_line(30), shot(tag, "0.5 s " + label)]
            out += extra
            out.append(wait_line(BITE_PACE - 30) if k < bites else None)
        else:
            out += extra
            out.append(wait_line(BITE_PACE))
    out += [wait_line(108), shot("end2", "2.3 s after the last bite")]
    out += cmds[last + 1:]
    return [ln for ln in out if ln], shots


def eating_frames(game, dishes, folder, every=False):
    os.makedirs(folder, exist_ok=True)
    index = ["Frames 1024x768, drawn headless from the whole-dish play scripts."]
    for dish in dishes:
        src = os.path.join(SCRIPTS, dish + "-whole-dish.play")
        lines, shots = eating_script(src, folder, dish, every)
        path = os.path.join(folder, dish + ".play")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        res = subprocess.run([game, "--headless", "--script", path] + options_of(src), cwd=folder,
                             capture_output=True, text=True)
        if res.returncode != 0:
            print(f"{dish}: exit {res.returncode}\n{res.stdout[-2000:]}{res.stderr[-2000:]}", file=sys.stderr)
        os.remove(path)
        index += [f"{name}: {label}" for name, label in shots]
    with open(os.path.join(folder, "INDEX.txt"), "w") as f:
        f.write("\n".join(index) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "game", "quorvelchef"))
    ap.add_argument("--only", action="append", help="a dish or 'shell' (repeatable)")
    ap.add_argument("--out", default=os.path.join(ROOT, "docs"))
    ap.add_argument("--keep", help="keep the frames and scripts in this folder")
    ap.add_argument("--eating", help="write the eating views' frames at full size into this folder")
    ap.add_argument("--every-bite", action="store_true", help="with --eating: a frame after every bite")
    args = ap.parse_args()
    if args.eating:
        eating_frames(os.path.abspath(args.game), args.only or DISHES, os.path.abspath(args.eating), args.every_bite)
        return
    wanted = args.only or DISHES + ["shell"]
    for what in wanted:
        folder = args.keep or tempfile.mkdtemp(prefix="review-")
        os.makedirs(folder, exist_ok=True)
        names = SHELL if what == "shell" else [what + "-whole-dish"]
        items = run(os.path.abspath(args.game), names, folder, what)
        sheet(items, os.path.join(args.out, f"views-review-{what}.png"), what)


if __name__ == "__main__":
    main()
