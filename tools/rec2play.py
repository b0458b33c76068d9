#!/usr/bin/env python3
"""Turns the input a game test recorded (QCHEF_RECORD=1, lines
"REC frame phase x y") into play-script lines: taps, straight drags, and
down/move/up where a gesture is neither, with the waits between them.

    QCHEF_RECORD=1 build/tests/game_tests --gtest_filter=... 2>&1 | grep ^REC > rec.txt
    tools/rec2play.py rec.txt [FRAMES_ALREADY_WAITED]
"""
import sys

NAMES = ["down", "move", "up"]


def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def convert(path, lead=None):
    events = []
    for line in open(path):
        _, frame, phase, x, y = line.split()
        events.append((int(frame), int(phase), float(x), float(y)))
    out, i, cursor = [], 0, lead
    while i < len(events):
        f, phase, x, y = events[i]
        if cursor is not None and f > cursor:
            out.append("wait %.7f" % ((f - cursor) / 60.0))
        if phase == 0:
            j = i + 1
            while j < len(events) and events[j][1] == 1 and events[j][0] == events[j - 1][0] + 1:
                j += 1
            if j < len(events) and events[j][1] == 2 and events[j][0] == events[j - 1][0] + 1:
                n = j - i - 1
                ex, ey = events[j][2], events[j][3]
                straight = all(abs(events[i + k][2] - (x + (ex - x) * k / n)) < 0.01 and
                               abs(events[i + k][3] - (y + (ey - y) * k / n)) < 0.01 for k in range(1, n + 1))
                if n == 0 and (ex, ey) == (x, y):
                    out.append("tap %s %s" % (fmt(x), fmt(y)))
                elif n > 0 and straight:
                    out.append("drag %s %s %s %s %.7f" % (fmt(x), fmt(y), fmt(ex), fmt(ey), n / 60.0))
                else:
                    for k in range(i, j + 1):
                        e = events[k]
                        out.append("%s %s %s" % (NAMES[e[1]], fmt(e[2]), fmt(e[3])))
                cursor, i = events[j][0] + 1, j + 1
                continue
        out.append("%s %s %s" % (NAMES[phase], fmt(x), fmt(y)))
        cursor, i = f + 1, i + 1
    return out


if __name__ == "__main__":
    for line in convert(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else None):
        print(line)
