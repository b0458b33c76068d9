"""Backdrop pieces shared by the full-screen pictures: tiled walls, windows,
counters, shelves, bunting, awnings, a hob with a pot. Markup for boxes in
pixels (y down), like common.py."""

import math

from art import common as c
from art.style import OUTLINE, PALETTE


class Place:
    """Maps design points (origin bottom-left, y up) into the pixels of one
    picture of w x h shown centred on (cx, cy), so pieces drawn in several
    pictures line up on screen."""

    def __init__(self, cx, cy, w, h):
        self.left = cx - w / 2
        self.top = cy + h / 2

    def x(self, x):
        return x - self.left

    def y(self, y):
        return self.top - y

    def p(self, x, y):
        return self.x(x), self.y(y)


def gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def tiled_wall(x, y, w, h, colour, line_colour, tile=64, diamond=False, key="wall"):
    """A wall of square tiles (or diamonds), grout lines in line_colour."""
    out = c.plain("rect", colour, x=x, y=y, width=w, height=h)
    lw = 2.0
    if diamond:
        n = int((w + h) / tile) + 2
        for i in range(-n, n + 1):
            x0 = x + i * tile
            out += c.line([(x0, y), (x0 + h, y + h)], line_colour, lw)
            out += c.line([(x0, y + h), (x0 + h, y)], line_colour, lw)
    else:
        for i in range(int(w / tile) + 2):
            out += c.line([(x + i * tile, y), (x + i * tile, y + h)], line_colour, lw)
        for j in range(int(h / tile) + 2):
            out += c.line([(x, y + j * tile), (x + w, y + j * tile)], line_colour, lw)
    r = c.rng(key)
    for _ in range(int(w * h / (tile * tile * 7))):
        tx = x + tile * r.randrange(0, int(w / tile) + 1)
        ty = y + tile * r.randrange(0, int(h / tile) + 1)
        out += c.plain("rect", "#ffffff", x=tx + 4, y=ty + 4, width=tile - 8, height=tile - 8, opacity="0.18",
                       rx=6)
    return out


def window(x, y, w, h, sw, frame=None, sky_top="#7fd0f5", sky_bottom="#d8f3ff", gid="sky", curtains=True,
           arch=False):
    """A kitchen window with sky, a sun and clouds, a wooden frame and curtains."""
    frame = frame or PALETTE["wood"]
    defs = gradient(gid, sky_top, sky_bottom)
    if arch:
        d = (f"M{x:.2f},{y + h:.2f} L{x:.2f},{y + w / 2:.2f} A{w / 2:.2f},{w / 2:.2f} 0 0 1 {x + w:.2f},"
             f"{y + w / 2:.2f} L{x + w:.2f},{y + h:.2f} Z")
    else:
        d = f"M{x:.2f},{y:.2f} h{w:.2f} v{h:.2f} h-{w:.2f} Z"
    out = f'<path d="{d}" fill="url(#{gid})"/>'
    cid = gid + "clip"
    out += f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'
    inner = c.plain("circle", "#ffe066", cx=x + w * 0.75, cy=y + h * 0.28, r=min(w, h) * 0.1)
    for (u, v, s) in ((0.25, 0.3, 1.0), (0.6, 0.55, 0.8)):
        cx0, cy0, r0 = x + w * u, y + h * v, min(w, h) * 0.07 * s
        inner += (c.plain("circle", "#ffffff", cx=cx0, cy=cy0, r=r0)
                  + c.plain("circle", "#ffffff", cx=cx0 + r0 * 1.1, cy=cy0 + r0 * 0.2, r=r0 * 0.8)
                  + c.plain("circle", "#ffffff", cx=cx0 - r0 * 1.1, cy=cy0 + r0 * 0.3, r=r0 * 0.7))
    inner += c.plain("path", "#8bc34a", d=(f"M{x:.2f},{y + h:.2f} Q{x + w * 0.3:.2f},{y + h * 0.72:.2f} "
                                          f"{x + w * 0.6:.2f},{y + h * 0.84:.2f} T{x + w:.2f},{y + h * 0.8:.2f} "
                                          f"L{x + w:.2f},{y + h:.2f} Z"))
    out += c.group(inner, clip_path=f"url(#{cid})")
    bar = max(sw * 2.2, w * 0.04)
    out += c.plain("path", "none", d=d, stroke=OUTLINE, stroke_width=bar + sw * 2)
    out += c.plain("path", "none", d=d, stroke=frame, stroke_width=bar)
    for seg in ([(x + w / 2, y + (w / 2 * 0.0 if arch else 0)), (x + w / 2, y + h)], [(x, y + h * 0.55), (x + w, y + h * 0.55)]):
        out += c.line(seg, OUTLINE, bar * 0.6 + sw * 2)
        out += c.line(seg, frame, bar * 0.6)
    out += c.el("rect", c.shade(frame, -0.1), sw, x=x - w * 0.06, y=y + h - sw, width=w * 1.12, height=bar * 1.2,
                rx=bar * 0.3)
    if curtains:
        for s in (-1, 1):
            ex = x if s < 0 else x + w
            cd = (f"M{ex - s * w * 0.02:.2f},{y - h * 0.04:.2f} L{ex + s * w * 0.12:.2f},{y - h * 0.04:.2f} "
                  f"C{ex + s * w * 0.1:.2f},{y + h * 0.4:.2f} {ex + s * w * 0.16:.2f},{y + h * 0.7:.2f} "
                  f"{ex + s * w * 0.1:.2f},{y + h * 1.02:.2f} L{ex - s * w * 0.08:.2f},{y + h * 1.02:.2f} "
                  f"C{ex - s * w * 0.02:.2f},{y + h * 0.7:.2f} {ex - s * w * 0.14:.2f},{y + h * 0.45:.2f} "
                  f"{ex - s * w * 0.02:.2f},{y - h * 0.04:.2f} Z")
            out += c.el("path", PALETTE["red"], sw, d=cd)
            for k in (0.3, 0.6):
                out += c.line([(ex + s * w * (0.12 - 0.1 * k), y + h * 0.05), (ex + s * w * (0.1 - 0.12 * k), y + h * 0.95)],
                              c.shade(PALETTE["red"], -0.2), sw * 0.8)
        out += c.el("rect", PALETTE["wood_dark"], sw, x=x - w * 0.16, y=y - h * 0.07, width=w * 1.32,
                    height=max(sw * 2.5, h * 0.04), rx=sw)
    return defs, out


def counter(x, y, w, h, sw, top_h, top="#f4e1c1", front="#c98b4f", doors=4, key="counter"):
    """A kitchen counter: a light top surface seen from above (top_h deep) and
    a wooden cabinet front with doors and handles."""
    out = c.el("rect", front, sw, x=x - sw, y=y + top_h, width=w + 2 * sw, height=h - top_h + sw)
    dw = w / doors
    for i in range(doors):
        dx = x + i * dw + dw * 0.08
        out += c.el("rect", c.shade(front, 0.1), sw * 0.8, x=dx, y=y + top_h + (h - top_h) * 0.12,
                    width=dw * 0.84, height=(h - top_h) * 0.8, rx=8)
        out += c.el("rect", c.shade(front, -0.08), sw * 0.5, x=dx + dw * 0.08, y=y + top_h + (h - top_h) * 0.2,
                    width=dw * 0.68, height=(h - top_h) * 0.64, rx=6)
        hx = dx + (dw * 0.74 if i % 2 == 0 else dw * 0.1)
        out += c.el("rect", PALETTE["steel"], sw * 0.6, x=hx, y=y + top_h + (h - top_h) * 0.4, width=dw * 0.06,
                    height=(h - top_h) * 0.2, rx=dw * 0.03)
    out += c.el("rect", top, sw, x=x - sw, y=y, width=w + 2 * sw, height=top_h)
    out += c.plain("rect", c.shade(top, -0.12), x=x, y=y + top_h - top_h * 0.18, width=w, height=top_h * 0.18 - sw / 2)
    r = c.rng(key)
    for _ in range(int(w / 60)):
        px, py = x + r.uniform(0, w), y + r.uniform(top_h * 0.15, top_h * 0.7)
        out += c.line([(px, py), (px + r.uniform(20, 60), py + r.uniform(-3, 3))], c.shade(top, -0.08), 2)
    return out


def table_top(x, y, w, h, sw, colour=None, key="table"):
    """A wooden table top seen from above: planks running across, grain lines."""
    colour = colour or "#d59a5b"
    out = c.plain("rect", colour, x=x, y=y, width=w, height=h)
    planks = 5
    ph = h / planks
    r = c.rng(key)
    for i in range(planks):
        py = y + i * ph
        out += c.plain("rect", c.shade(colour, (i % 2) * 0.05 - 0.02), x=x, y=py, width=w, height=ph)
        out += c.line([(x, py), (x + w, py)], c.shade(colour, -0.3), 3)
        for _ in range(6):
            gx = x + r.uniform(0, w)
            gy = py + r.uniform(ph * 0.2, ph * 0.8)
            L = r.uniform(80, 220)
            out += c.line([(gx, gy), (gx + L * 0.5, gy + r.uniform(-4, 4)), (gx + L, gy)], c.shade(colour, -0.14), 2.5)
        for _ in range(2):
            kx, ky = x + r.uniform(0, w), py + r.uniform(ph * 0.3, ph * 0.7)
            out += c.plain("ellipse", "none", cx=kx, cy=ky, rx=14, ry=6, stroke=c.shade(colour, -0.18), stroke_width=2)
    out += c.plain("rect", "#ffffff", x=x, y=y + 2, width=w, height=6, opacity="0.35")
    out += c.line([(x, y), (x + w, y)], OUTLINE, sw)
    return out


def bunting(x, y, w, h, sw, colours=None, flags=13):
    """A string of triangular flags hanging across the box."""
    colours = colours or [PALETTE["red"], PALETTE["yellow"], PALETTE["green"], PALETTE["blue"], PALETTE["orange"],
                          PALETTE["purple"]]
    sag = h * 0.25
    out = ""
    pts = []
    for i in range(flags + 1):
        t = i / flags
        pts.append((x + w * t, y + h * 0.12 + sag * 4 * t * (1 - t)))
    out += c.line(pts, OUTLINE, sw)
    for i in range(flags):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        fx0, fx1 = x0 + (x1 - x0) * 0.08, x1 - (x1 - x0) * 0.08
        fy0, fy1 = y0 + (y1 - y0) * 0.08, y1 - (y1 - y0) * 0.08
        out += c.el("path", colours[i % len(colours)], sw * 0.8,
                    d=f"M{fx0:.2f},{fy0:.2f} L{fx1:.2f},{fy1:.2f} L{mx:.2f},{my + h * 0.55:.2f} Z")
    return out


def shelf(x, y, w, h, sw, jars=3, key="shelf"):
    """A wall shelf on two brackets with spice jars standing on it."""
    board_y = y + h * 0.78
    out = ""
    for bx in (x + w * 0.15, x + w * 0.85):
        out += c.el("path", PALETTE["wood_dark"], sw, d=(f"M{bx - 6:.2f},{board_y:.2f} h12 v{h * 0.18:.2f} "
                                                         f"l-12,-{h * 0.12:.2f} Z"))
    colours = [("#f9b812", PALETTE["red"]), ("#e53935", PALETTE["yellow"]), ("#8bc34a", PALETTE["blue"]),
               ("#ffffff", PALETTE["green"]), ("#a0522d", PALETTE["orange"])]
    jw = w / (jars + 0.6)
    for i in range(jars):
        jx = x + w * 0.1 + i * (w * 0.8 / jars) + (w * 0.8 / jars - jw * 0.8) / 2
        jh = h * (0.62 - 0.08 * (i % 2))
        fill, lid = colours[(i + len(key)) % len(colours)]
        out += c.jar(jx, board_y - jh, jw * 0.8, jh, sw * 0.8, fill, lid=lid, label="#ffffff", key=f"{key}{i}")
    out += c.el("rect", PALETTE["wood"], sw, x=x, y=board_y, width=w, height=h * 0.1, rx=4)
    return out


def awning(x, y, w, h, sw, colours=(PALETTE["red"], "#ffffff"), stripes=12):
    """A striped shop awning with a scalloped lower edge."""
    sw_ = w / stripes
    out = ""
    for i in range(stripes):
        sx = x + i * sw_
        d = (f"M{sx:.2f},{y:.2f} h{sw_:.2f} v{h * 0.7:.2f} "
             f"a{sw_ / 2:.2f},{h * 0.3:.2f} 0 0 1 -{sw_:.2f},0 Z")
        out += c.el("path", colours[i % 2], sw, d=d)
    out += c.el("rect", c.shade(colours[0], -0.25), sw, x=x - sw, y=y - sw, width=w + 2 * sw, height=h * 0.12)
    return out


def hob(x, y, w, h, sw, lit=True, colour="#d7dee5"):
    """A two-knob table-top gas hob seen from the front: a steel top plate,
    a pan support in the middle, flames under where the pot stands."""
    out = c.el("rect", c.shade(colour, -0.18), sw, x=x, y=y + h * 0.35, width=w, height=h * 0.65, rx=h * 0.12)
    out += c.el("path", colour, sw, d=(f"M{x + w * 0.04:.2f},{y + h * 0.05:.2f} L{x + w * 0.96:.2f},{y + h * 0.05:.2f} "
                                      f"L{x + w:.2f},{y + h * 0.4:.2f} L{x:.2f},{y + h * 0.4:.2f} Z"))
    for kx in (x + w * 0.14, x + w * 0.86):
        out += c.el("circle", "#2b2c33", sw * 0.8, cx=kx, cy=y + h * 0.68, r=h * 0.17)
        out += c.line([(kx, y + h * 0.55), (kx, y + h * 0.68)], "#ffffff", sw)
    out += c.el("rect", "#2b2c33", sw * 0.6, x=x + w * 0.3, y=y + h * 0.58, width=w * 0.4, height=h * 0.2, rx=4)
    if lit:
        n = 7
        for i in range(n):
            fx = x + w * (0.3 + 0.4 * i / (n - 1))
            out += c.flame(fx, y + h * 0.12, w * 0.07, h * 0.5)
    out += c.el("rect", "#3b3d45", sw * 0.7, x=x + w * 0.22, y=y, width=w * 0.56, height=h * 0.08, rx=3)
    return out


def pot_back(cx, rim_y, w, sw, colour="#c9d3dc", food="#e07b39", key="pot", tilt=0.12):
    """Back of a cooking pot: rim and inside, with bubbling food (curry);
    `tilt` is the rim's depth as a fraction of its width."""
    rx, ry = w / 2, w * tilt
    out = c.el("ellipse", colour, sw, cx=cx, cy=rim_y, rx=rx, ry=ry)
    out += c.el("ellipse", c.shade(food, -0.05), sw * 0.6, cx=cx, cy=rim_y + ry * 0.1, rx=rx * 0.88, ry=ry * 0.72)
    r = c.rng(key)
    for _ in range(9):
        a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0, 0.7))
        bx, by = cx + rx * 0.8 * k * math.cos(a), rim_y + ry * 0.6 * k * math.sin(a)
        out += c.el("circle", c.shade(food, 0.25), sw * 0.4, cx=bx, cy=by - 2, r=max(3.0, w * r.uniform(0.02, 0.04)))
    for _ in range(5):
        a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0, 0.6))
        out += c.el("rect", r.choice(["#4caf50", "#ffd54a", "#e53935"]), sw * 0.3,
                    x=cx + rx * 0.7 * k * math.cos(a), y=rim_y + ry * 0.5 * k * math.sin(a), width=w * 0.04,
                    height=w * 0.03, rx=2)
    return out


def pot_front(cx, rim_y, w, depth, sw, colour="#c9d3dc", tilt=0.12):
    """Front of a cooking pot: the body below the rim, two handles."""
    rx, ry = w / 2, w * tilt
    out = ""
    for s in (-1, 1):
        hx = cx + s * rx
        out += c.el("path", "#3b3d45", sw, d=(f"M{hx:.2f},{rim_y + depth * 0.18:.2f} "
                                              f"l{s * w * 0.09:.2f},-{depth * 0.05:.2f} "
                                              f"l0,{depth * 0.22:.2f} l-{s * w * 0.09:.2f},0 Z"))
    body = (f"M{cx - rx:.2f},{rim_y:.2f} L{cx - rx * 0.92:.2f},{rim_y + depth:.2f} "
            f"Q{cx:.2f},{rim_y + depth + ry * 1.3:.2f} {cx + rx * 0.92:.2f},{rim_y + depth:.2f} "
            f"L{cx + rx:.2f},{rim_y:.2f} A{rx:.2f},{ry:.2f} 0 0 1 {cx - rx:.2f},{rim_y:.2f} Z")
    out += c.el("path", colour, sw, d=body)
    out += c.plain("path", c.shade(colour, -0.18), d=(
        f"M{cx + rx * 0.55:.2f},{rim_y + ry:.2f} L{cx + rx * 0.96:.2f},{rim_y + 2:.2f} "
        f"L{cx + rx * 0.9:.2f},{rim_y + depth:.2f} Q{cx + rx * 0.6:.2f},{rim_y + depth + ry:.2f} "
        f"{cx + rx * 0.5:.2f},{rim_y + depth + ry * 0.9:.2f} Z"), opacity="0.6")
    out += c.gloss(cx - rx * 0.6, rim_y + depth * 0.45, rx * 0.07, depth * 0.3, 0.6, 5)
    out += c.el("path", c.shade(colour, 0.25), sw * 0.6, d=(
        f"M{cx - rx:.2f},{rim_y:.2f} A{rx:.2f},{ry:.2f} 0 0 0 {cx + rx:.2f},{rim_y:.2f} "
        f"L{cx + rx * 0.93:.2f},{rim_y:.2f} A{rx * 0.93:.2f},{ry * 0.8:.2f} 0 0 1 {cx - rx * 0.93:.2f},{rim_y:.2f} Z"))
    return out


def plant(cx, bottom, h, sw, key="plant"):
    """A potted plant (basil) for a windowsill or a counter corner."""
    pot_h = h * 0.35
    out = ""
    r = c.rng(key)
    for i in range(9):
        a = math.radians(-160 + i * 17 + r.uniform(-6, 6))
        L = h * r.uniform(0.45, 0.65)
        lx, ly = cx + math.cos(a) * L * 0.6, bottom - pot_h - math.sin(-a) * L
        out += c.line([(cx, bottom - pot_h), (lx, ly)], "#2e7d32", sw)
        out += c.el("ellipse", r.choice(["#43a047", "#66bb6a", "#388e3c"]), sw * 0.6, cx=lx, cy=ly, rx=h * 0.09,
                    ry=h * 0.05, transform=f"rotate({math.degrees(a):.0f} {lx:.2f} {ly:.2f})")
    out += c.el("path", "#d0704a", sw, d=(f"M{cx - h * 0.22:.2f},{bottom - pot_h:.2f} h{h * 0.44:.2f} "
                                         f"l-{h * 0.05:.2f},{pot_h:.2f} h-{h * 0.34:.2f} Z"))
    out += c.el("rect", c.shade("#d0704a", -0.15), sw, x=cx - h * 0.25, y=bottom - pot_h - h * 0.02,
                width=h * 0.5, height=h * 0.09, rx=3)
    return out


def hanging_tools(x, y, w, h, sw):
    """A rail with a ladle, a spatula and a pan hanging from hooks."""
    out = c.el("rect", PALETTE["steel_dark"], sw, x=x, y=y, width=w, height=max(sw * 2, h * 0.05), rx=sw)
    # ladle
    lx = x + w * 0.18
    out += c.line([(lx, y), (lx, y + h * 0.7)], OUTLINE, sw * 3.2) + c.line([(lx, y), (lx, y + h * 0.7)],
                                                                           PALETTE["steel"], sw * 1.6)
    out += c.el("path", PALETTE["steel"], sw, d=(f"M{lx - w * 0.09:.2f},{y + h * 0.68:.2f} a{w * 0.09:.2f},"
                                                f"{w * 0.09:.2f} 0 0 0 {w * 0.18:.2f},0 Z"))
    # spatula
    sx = x + w * 0.42
    out += c.line([(sx, y), (sx, y + h * 0.55)], OUTLINE, sw * 3.2) + c.line([(sx, y), (sx, y + h * 0.55)],
                                                                            PALETTE["wood_dark"], sw * 1.6)
    out += c.el("rect", PALETTE["steel"], sw, x=sx - w * 0.06, y=y + h * 0.55, width=w * 0.12, height=h * 0.28,
                rx=4)
    # frying pan
    px = x + w * 0.74
    out += c.line([(px, y), (px, y + h * 0.35)], OUTLINE, sw * 3.4) + c.line([(px, y), (px, y + h * 0.35)],
                                                                            "#3b3d45", sw * 1.8)
    out += c.el("circle", "#3b3d45", sw, cx=px, cy=y + h * 0.35 + w * 0.15, r=w * 0.15)
    out += c.el("circle", "#575a66", sw * 0.5, cx=px, cy=y + h * 0.35 + w * 0.15, r=w * 0.11)
    for hx in (lx, sx, px):
        out += c.el("circle", PALETTE["steel_dark"], sw * 0.5, cx=hx, cy=y + h * 0.02, r=sw * 1.3)
    return out
