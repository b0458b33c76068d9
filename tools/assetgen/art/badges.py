"""Decorations the screens lay over their fixed pictures, taking no touch:
the covered dish on the dish list's frames beyond the dishes, and the star
on the settings menu's more-apps item, the tray its items slide out on."""

import math

from art import common as c
from art.style import OUTLINE, PALETTE, svg_doc


def render(name, width, height, params, stage=None, stages=None):
    stem = name[:-4]
    draw = {"lvl_soon": lvl_soon, "menu_more_star": menu_more_star, "menu_tray": menu_tray}.get(stem)
    if draw is None:
        raise KeyError(f"no drawing for {name}")
    return draw(width, height)


def lvl_soon(w, h):
    """A dish still to come: a shining silver cloche on its plate, a
    question mark on the dome, over the frame's whole picture area so no
    dish shows through."""
    sw = 5
    body = c.plain("rect", "#fff3d6", x=sw, y=sw, width=w - 2 * sw, height=h - 2 * sw, rx=18)
    body += c.plain("ellipse", "#ffe7ad", cx=w / 2, cy=h / 2 + 8, rx=w * 0.4, ry=h * 0.36)
    cx, base = w / 2, h * 0.74
    # the plate
    body += c.plain("ellipse", "#00000026", cx=cx + 4, cy=base + 16, rx=w * 0.36, ry=h * 0.07)
    body += c.el("ellipse", "#ffffff", sw, cx=cx, cy=base + 6, rx=w * 0.36, ry=h * 0.075)
    body += c.plain("ellipse", PALETTE["steel"], cx=cx, cy=base + 6, rx=w * 0.26, ry=h * 0.04)
    # the dome
    r = w * 0.27
    dome = (f"M{cx - r - 8:.2f},{base:.2f} A{r + 8:.2f},{r:.2f} 0 0 1 {cx + r + 8:.2f},{base:.2f} Z")
    body += c.el("path", "#dfe6ec", sw, d=dome)
    body += c.plain("path", "#f7fafc", d=(f"M{cx - r * 0.75:.2f},{base - r * 0.3:.2f} "
                                          f"A{r * 0.8:.2f},{r * 0.75:.2f} 0 0 1 {cx - r * 0.1:.2f},"
                                          f"{base - r * 0.92:.2f}"), stroke="#ffffff", stroke_width=9,
                    stroke_linecap="round", fill_opacity="0")
    body += c.el("rect", PALETTE["steel_dark"], sw, x=cx - r - 14, y=base - 4, width=2 * r + 28, height=12, rx=6)
    body += c.el("ellipse", PALETTE["steel_dark"], sw, cx=cx, cy=base - r - 6, rx=14, ry=9)
    # the question
    body += c.title_text("?", cx + 6, base - r * 0.42, r * 0.78, fill=PALETTE["orange"], outline=OUTLINE,
                         outline_width=7)
    # two glints
    for gx, gy, k in ((cx + r * 0.95, base - r * 0.95, 16), (cx - r * 1.1, base - r * 0.25, 10)):
        d = (f"M{gx},{gy - k} Q{gx + k * 0.18},{gy - k * 0.18} {gx + k},{gy} "
             f"Q{gx + k * 0.18},{gy + k * 0.18} {gx},{gy + k} Q{gx - k * 0.18},{gy + k * 0.18} {gx - k},{gy} "
             f"Q{gx - k * 0.18},{gy - k * 0.18} {gx},{gy - k} Z")
        body += c.plain("path", "#ffffff", d=d, stroke="#f2a516", stroke_width=2, stroke_linejoin="round")
    return svg_doc(w, h, body)


def menu_more_star(w, h):
    """The star on the menu's more-apps item: a gold star with a plus, so the
    item reads as "more to play" beside the corner button."""
    sw = 3
    cx, cy = w / 2, h / 2 + 1
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        k = (w / 2 - sw - 1) if i % 2 == 0 else (w / 2 - sw - 1) * 0.5
        pts.append(f"{cx + k * math.cos(a):.2f},{cy + k * math.sin(a):.2f}")
    body = c.plain("polygon", PALETTE["yellow"], points=" ".join(pts), stroke=OUTLINE, stroke_width=sw,
                   stroke_linejoin="round")
    arm = w * 0.15
    body += c.line([(cx - arm, cy + 1), (cx + arm, cy + 1)], "#ffffff", w * 0.1)
    body += c.line([(cx, cy + 1 - arm), (cx, cy + 1 + arm)], "#ffffff", w * 0.1)
    return svg_doc(w, h, body)


def menu_tray(w, h):
    """The board the settings menu's items slide out on from the menu button:
    a rounded wooden shelf with a darker rim, a cream inlay and brass studs
    at its ends, so the opened row reads as one menu and not as loose
    buttons."""
    sw = 4
    r = (h - 2 * sw) / 2
    body = c.plain("rect", "#00000038", x=sw + 2, y=sw + 6, width=w - 2 * sw - 2, height=h - 2 * sw - 4, rx=r)
    body += c.el("rect", PALETTE["wood_dark"], sw, x=sw, y=sw, width=w - 2 * sw, height=h - 2 * sw - 4, rx=r)
    body += c.plain("rect", PALETTE["wood"], x=sw + 6, y=sw + 5, width=w - 2 * sw - 12, height=h - 2 * sw - 16,
                    rx=r - 6)
    body += c.plain("rect", "#fff3d6", x=sw + 13, y=sw + 12, width=w - 2 * sw - 26, height=h - 2 * sw - 30,
                    rx=r - 13, opacity="0.9")
    body += c.plain("rect", "#ffffff", x=sw + r, y=sw + 15, width=w - 2 * sw - 2 * r, height=4, rx=2,
                    opacity="0.7")
    return svg_doc(w, h, body)
