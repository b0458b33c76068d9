#!/usr/bin/env python3
"""Writes the moves of a whole dish as one play script, from game tests that
each play one stretch of the dish: runs each test with QCHEF_RECORD=1, takes
its inputs and scene changes, and joins the stretches with the waits that
make every view start where its test started it.

    tools/chain2play.py GAME_TESTS HEADER_FILE FIRST_VIEW_AGE TEST [TEST ...] > dish.play

HEADER_FILE holds the script's first lines (from the title to the first
view); FIRST_VIEW_AGE is that view's age in frames when the header ends.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rec2play  # noqa: E402

MARGIN = 12  # frames waited past a hand-over before checking the scene
FADES = {"PaniPuriView_6": 420, "BhelPuriView_4": 420}  # 7 s fades into these views


def record(game_tests, test):
    out = subprocess.run([game_tests, "--gtest_filter=" + test], env=dict(os.environ, QCHEF_RECORD="1"),
                         capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit("%s failed:\n%s" % (test, out.stdout[-2000:]))
    rec = [l for l in out.stderr.splitlines() if l.startswith("REC ")]
    scenes = [(int(l.split()[1]), l.split()[2]) for l in out.stderr.splitlines() if l.startswith("SCENE ")]
    # A test that ends inside the hand-over's fade: when that fade will end.
    for l in out.stderr.splitlines():
        if l.startswith("FADING "):
            _, frame, progress, name = l.split()
            fade = FADES.get(name, 30)
            scenes.append((int(frame) + round((1 - float(progress)) * fade), name))
    return rec, scenes


def main():
    game_tests, header, age = sys.argv[1], sys.argv[2], int(sys.argv[3])
    lines = open(header).read().rstrip("\n").split("\n")
    for test in sys.argv[4:]:
        rec, scenes = record(game_tests, test)
        path = "/tmp/chain-%d.rec" % os.getpid()
        with open(path, "w") as f:
            f.write("\n".join(rec) + "\n")
        lines.append("# " + test.split(".")[-1])
        lines += rec2play.convert(path, age)
        os.remove(path)
        last_end = max(int(l.split()[1]) for l in rec) + 1
        later = [(f, name) for f, name in scenes if f >= last_end]
        if not later:
            continue  # the stretch ends the dish
        frame, name = later[-1]
        lines.append("wait %.7f" % ((frame - last_end + MARGIN) / 60.0))
        lines.append("expect scene " + name)
        age = FADES.get(name, 30) + MARGIN
    print("\n".join(lines))


if __name__ == "__main__":
    main()
