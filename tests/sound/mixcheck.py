#!/usr/bin/python3
"""A whole-dish script's sounds mixed offline, as played and at its fastest
pace (every wait cut to the least that keeps the trace's events): fails when
either mix passes -1 dBFS or a sound is more than 3 LU off its target.

    mixcheck.py --game G --mixdown M --root SOURCE SCRIPT OUTDIR"""

import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--mixdown", required=True)
    ap.add_argument("--root", required=True)
    ap.add_argument("script")
    ap.add_argument("out")
    a = ap.parse_args()
    sys.path.insert(0, os.path.join(a.root, "tools"))
    import shortest_waits

    os.makedirs(a.out, exist_ok=True)
    name = os.path.splitext(os.path.basename(a.script))[0]
    with open(a.script) as f:
        lines = f.read().splitlines()
    quick = os.path.join(a.out, name + "-quick.play")
    with open(quick, "w") as f:
        f.write("\n".join(shortest_waits.shortest(a.game, lines)) + "\n")

    failed = False
    for label, script in (("as played", a.script), ("fastest pace", quick)):
        trace = os.path.join(a.out, f"{name}-{label.replace(' ', '-')}.trace")
        with open(trace, "w") as f:
            p = subprocess.run([a.game, "--headless", "--script", script, "--trace"], stdout=f)
        if p.returncode != 0:
            print(f"{name} ({label}): the script fails")
            failed = True
            continue
        p = subprocess.run([a.mixdown, "--check", "--assets", os.path.join(a.root, "assets"), "--manifest",
                            os.path.join(a.root, "tools/assetgen/manifest/sounds.txt"), trace],
                           stdout=subprocess.PIPE, text=True)
        print(f"== {name} ({label})\n{p.stdout}")
        failed |= p.returncode != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
