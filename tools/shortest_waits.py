#!/usr/bin/python3
"""Writes the shortest-wait version of a play script: every `wait` cut, one
after the other, to the fewest frames with which the script still passes
and its --trace holds the same events in the same order (times aside): the
same play at a child's fastest pace.

    tools/shortest_waits.py --game build/game/quorvelchef SCRIPT [-o OUT]

Each cut is found by bisection between 0 frames and the wait's own, so a
whole dish takes a few hundred headless runs (a few tenths of a second
each)."""

import argparse
import math
import os
import subprocess
import sys
import tempfile


def frames_of(seconds):
    return int(math.ceil(float(seconds) * 60.0 - 1e-6))


def wait_line(frames, comment=""):
    return f"wait {frames / 60.0:.9f}" + (f"  {comment}" if comment else "")


def play(game, lines, workdir):
    """(passed, the trace's events without their times)."""
    path = os.path.join(workdir, "try.play")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.run([game, "--headless", "--script", path, "--trace"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    events = [line.split(" ", 1)[1] for line in p.stdout.splitlines() if " " in line]
    return p.returncode == 0, events


def shortest(game, lines, log=None):
    with tempfile.TemporaryDirectory() as workdir:
        passed, want = play(game, lines, workdir)
        if not passed:
            raise SystemExit("the script itself does not pass")
        lines = list(lines)
        for i, line in enumerate(lines):
            words = line.split("#", 1)[0].split()
            if len(words) != 2 or words[0] != "wait":
                continue
            comment = "#" + line.split("#", 1)[1] if "#" in line else ""
            lo, hi = 0, frames_of(words[1])  # hi passes
            while lo < hi:
                mid = (lo + hi) // 2
                trial = lines[:i] + [wait_line(mid, comment)] + lines[i + 1:]
                ok, got = play(game, trial, workdir)
                if ok and got == want:
                    hi = mid
                else:
                    lo = mid + 1
            lines[i] = wait_line(hi, comment)
            if log:
                log(f"line {i + 1}: {words[1]} s -> {hi} frames")
        return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("script")
    ap.add_argument("-o", "--out")
    ap.add_argument("-v", "--verbose", action="store_true")
    a = ap.parse_args()
    with open(a.script) as f:
        lines = f.read().splitlines()
    out = shortest(a.game, lines, (lambda m: print(m, file=sys.stderr)) if a.verbose else None)
    text = "\n".join(out) + "\n"
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
