"""A place per dish: the stall every view of a dish stands in, drawn over
the shared kitchen wall (Set_<dish>.png, the band between the awning's hem
and the table), the work surface laid on the table under the props
(Counter_<dish>.png) and the strands of string lights that sway above them
(Set_lights_<n>.png). Pixels, y down, like the other modules; the set's band
is screen pixel rows 58..320, the counter's rows 338..768."""

import math

from art import common as c
from art import scenery
from art.style import OUTLINE, PALETTE, svg_doc

SW = 4


def _sky(w, h, top, bottom, gid):
    return scenery.gradient(gid, top, bottom), c.plain("rect", f"url(#{gid})", x=0, y=0, width=w, height=h)


def _hem_shadow(w):
    # the awning's shadow along the top and the table's along the foot
    return (c.plain("rect", "#000000", x=0, y=0, width=w, height=12, opacity="0.12")
            + c.plain("rect", "#000000", x=0, y=240, width=w, height=22, opacity="0.1"))


def _post(x, h, colour):
    """A painted wooden post of the stall, full height."""
    out = c.el("rect", colour, SW, x=x - 14, y=-6, width=28, height=h + 12, rx=6)
    out += c.plain("rect", c.shade(colour, 0.3), x=x - 8, y=0, width=6, height=h, opacity="0.7")
    return out


def _window_lights(x, y, w, h, key):
    r = c.rng(key)
    out = ""
    for j in range(int(h // 26)):
        for i in range(int(w // 22)):
            if r.random() < 0.55:
                out += c.plain("rect", r.choice(("#ffe38a", "#ffd05a", "#fff3c4")), x=x + 6 + i * 22,
                               y=y + 8 + j * 26, width=10, height=13, rx=2)
    return out


def vadapav(w, h):
    """A Mumbai street cart at dusk: the city's towers and a sea of lit
    windows behind, the cart's red posts and its sign of hanging pav."""
    defs, body = _sky(w, h, "#ff9f6b", "#ffe1b0", "vpsky")
    body += c.plain("circle", "#fff2c2", cx=820, cy=70, r=34, opacity="0.9")
    r = c.rng("vptowers")
    x = -10
    while x < w:
        bw = r.randint(70, 130)
        top = r.randint(40, 120)
        colour = r.choice(("#8b5a8c", "#a06a94", "#7a4f7f", "#9a5f7d"))
        body += c.el("rect", colour, SW, x=x, y=top, width=bw, height=h - top + 10, rx=4)
        body += _window_lights(x + 4, top + 6, bw - 12, h - top - 70, f"vpw{x}")
        x += bw - 4
    # the sea link's cables far behind, a thin line of lamps
    body += c.line([(0, 200), (w, 188)], "#5b3a63", 5)
    for i in range(24):
        body += c.plain("circle", "#ffe38a", cx=20 + i * 43, cy=200 - i * 0.5, r=3.5)
    # the cart: its back board low, a red frame with a yellow sign
    body += c.el("rect", "#d8342c", SW, x=-10, y=206, width=w + 20, height=64)
    for i in range(18):
        body += c.plain("path", "#ffd54a", d=f"M{i * 60 + 10},238 l20,-18 l20,18 l-20,18 Z")
    body += _post(34, h, "#d8342c") + _post(w - 34, h, "#d8342c")
    body += c.el("rect", "#ffd54a", SW, x=60, y=10, width=w - 120, height=26, rx=8)
    body += _hem_shadow(w)
    return defs, body


def _matka(cx, bottom, rw, sw, key):
    """A round clay pot with a short neck and a white painted band."""
    rh = rw * 0.9
    cy = bottom - rh
    out = c.shadow(cx, bottom + 2, rw * 0.8, 7)
    out += c.el("ellipse", "#c8643a", sw, cx=cx, cy=cy, rx=rw, ry=rh)
    out += c.plain("ellipse", "#e08a5c", cx=cx - rw * 0.38, cy=cy - rh * 0.35, rx=rw * 0.25, ry=rh * 0.18,
                   opacity="0.8")
    out += c.plain("path", "none", d=f"M{cx - rw * 0.92},{cy - rh * 0.1} Q{cx},{cy + rh * 0.2} "
                   f"{cx + rw * 0.92},{cy - rh * 0.1}", stroke="#fff3d6", stroke_width=5)
    r = c.rng(key)
    for i in range(7):
        t = -0.75 + i * 0.25
        out += c.plain("circle", "#fff3d6", cx=cx + rw * t, cy=cy + rh * (0.18 + 0.05 * (1 - abs(t))) + 10,
                       r=3 + r.random())
    out += c.el("rect", "#b3562f", sw, x=cx - rw * 0.38, y=cy - rh - 14, width=rw * 0.76, height=20, rx=6)
    out += c.el("ellipse", "#8a3f22", sw * 0.8, cx=cx, cy=cy - rh - 14, rx=rw * 0.42, ry=7)
    return out


def panipuri(w, h):
    """A golgappa stall: a lime-washed wall with a painted border, a shelf of
    clay pots of pani and a glass box heaped with golden puris."""
    defs = ""
    body = c.plain("rect", "#fbe7a1", x=0, y=0, width=w, height=h)
    r = c.rng("ppwash")
    for _ in range(40):
        body += c.plain("ellipse", "#fff4c8", cx=r.uniform(0, w), cy=r.uniform(0, h), rx=r.uniform(20, 60),
                        ry=r.uniform(8, 20), opacity="0.5")
    body += c.plain("rect", "#2e9e6a", x=0, y=22, width=w, height=12)
    for i in range(26):
        body += c.plain("path", "#e8453c", d=f"M{i * 40 + 8},34 l12,12 l12,-12 Z")
    # the shelf and the pots
    body += c.el("rect", "#9a6233", SW, x=150, y=196, width=w - 300, height=16, rx=4)
    body += c.plain("rect", "#000000", x=156, y=212, width=w - 312, height=8, opacity="0.12")
    for i, cx in enumerate((232, 340, 448, 576, 684, 792)):
        body += _matka(cx, 196, 46 if i % 2 == 0 else 40, SW, f"matka{i}")
    # the glass box of puris at each end
    for gx in (24, w - 134):
        body += c.el("rect", "#e9f6fb", SW, x=gx, y=92, width=110, height=118, rx=8, opacity="0.9")
        for j in range(4):
            for i in range(3):
                body += c.el("ellipse", "#e6a83c", 2.5, cx=gx + 22 + i * 33, cy=196 - j * 26, rx=15, ry=11)
                body += c.plain("ellipse", "#ffd98a", cx=gx + 18 + i * 33, cy=192 - j * 26, rx=6, ry=3)
        body += c.plain("rect", "#ffffff", x=gx + 10, y=100, width=10, height=100, opacity="0.6", rx=4)
    body += _hem_shadow(w)
    return defs, body


def _palm(x, bottom, sw):
    out = c.plain("path", "none", d=f"M{x},{bottom} Q{x + 30},{bottom - 90} {x + 10},{bottom - 190}",
                  stroke=OUTLINE, stroke_width=22, stroke_linecap="round")
    out += c.plain("path", "none", d=f"M{x},{bottom} Q{x + 30},{bottom - 90} {x + 10},{bottom - 190}",
                   stroke="#b07a45", stroke_width=14, stroke_linecap="round")
    tx, ty = x + 10, bottom - 190
    for a in (-160, -120, -70, -30, 10, 40):
        ra = math.radians(a)
        ex, ey = tx + 95 * math.cos(ra), ty + 60 * math.sin(ra) + 40
        mx, my = tx + 50 * math.cos(ra), ty + 40 * math.sin(ra) - 10
        out += c.el("path", "#3f9a3a", sw * 0.8, d=f"M{tx},{ty} Q{mx},{my - 18} {ex},{ey} Q{mx},{my + 10} {tx},{ty} Z")
    for dx in (-8, 8):
        out += c.el("circle", "#8a5a2b", sw * 0.6, cx=tx + dx, cy=ty + 8, r=9)
    return out


def bhelpuri(w, h):
    """A beach-side stall: sea and sky, the sun, a sailing boat, the sand, a
    palm at one side and a striped umbrella at the other."""
    defs, body = _sky(w, h, "#7fd0f5", "#dff5ff", "bpsky")
    body += c.plain("circle", "#fff6b0", cx=210, cy=74, r=30)
    for gx, gy in ((420, 60), (460, 78), (640, 50)):
        body += c.plain("path", "none", d=f"M{gx - 12},{gy} q6,-8 12,0 q6,-8 12,0", stroke=OUTLINE,
                        stroke_width=3)
    body += c.plain("rect", "#2f8fd6", x=0, y=128, width=w, height=74)
    body += c.plain("rect", "#5fb3ec", x=0, y=128, width=w, height=14)
    r = c.rng("waves")
    for _ in range(28):
        wx, wy = r.uniform(0, w), r.uniform(146, 196)
        body += c.plain("path", "none", d=f"M{wx},{wy} q10,-6 20,0 q10,6 20,0", stroke="#ffffff",
                        stroke_width=3, opacity="0.8")
    body += c.el("path", "#ffffff", 3, d="M560,128 L600,128 L590,140 L568,140 Z")
    body += c.el("path", "#e8453c", 3, d="M582,126 L582,92 L604,122 Z")
    body += c.plain("path", "#f4dca6", d=f"M0,196 Q{w / 2},180 {w},198 L{w},{h} L0,{h} Z")
    for _ in range(60):
        body += c.plain("circle", "#e2c184", cx=r.uniform(0, w), cy=r.uniform(205, h), r=r.uniform(1.5, 3))
    body += _palm(96, 238, SW)
    # the umbrella
    ux, uy = 880, 92
    body += c.line([(ux, uy), (ux + 10, 240)], OUTLINE, 8)
    body += c.line([(ux, uy), (ux + 10, 240)], "#f4f4f4", 4)
    for i in range(6):
        a0, a1 = math.pi + i * math.pi / 6, math.pi + (i + 1) * math.pi / 6
        colour = ("#e8453c", "#ffffff")[i % 2]
        body += c.el("path", colour, 3, d=(f"M{ux},{uy} L{ux + 120 * math.cos(a0):.1f},{uy + 52 * math.sin(a0) + 40:.1f} "
                                           f"L{ux + 120 * math.cos(a1):.1f},{uy + 52 * math.sin(a1) + 40:.1f} Z"))
    body += _post(22, h, "#3d8fe0") + _post(w - 22, h, "#3d8fe0")
    body += _hem_shadow(w)
    return defs, body


def _sweet_tray(x, y, w, kind, key):
    out = c.el("rect", "#c9d3dc", 3, x=x, y=y, width=w, height=14, rx=5)
    r = c.rng(key)
    n = int(w // 30)
    for i in range(n):
        cx = x + 16 + i * (w - 32) / max(1, n - 1)
        if kind == "laddoo":
            for j, dy in enumerate((0, -16)):
                if j == 1 and i % 2:
                    continue
                out += c.el("circle", "#f59a2a", 2.5, cx=cx + (8 if j else 0), cy=y - 10 + dy, r=12)
                out += c.plain("circle", "#ffd08a", cx=cx - 4 + (8 if j else 0), cy=y - 14 + dy, r=3.5)
        elif kind == "barfi":
            out += c.el("path", ("#9ed36a", "#fff3e0", "#f6b3c8")[i % 3], 2.5,
                        d=f"M{cx},{y - 24} l13,11 l-13,11 l-13,-11 Z")
            out += c.plain("path", "#d9d9d9", d=f"M{cx - 4},{y - 20} l4,-3 l4,3 Z", opacity="0.8")
        else:  # jalebi: an orange spiral
            d = f"M{cx},{y - 12} "
            for k in range(1, 16):
                a = k * 0.9
                rr = 2 + k * 0.75
                d += f"L{cx + rr * math.cos(a):.1f},{y - 12 + rr * math.sin(a) * 0.8:.1f} "
            out += c.plain("path", "none", d=d, stroke="#b85a12", stroke_width=6, stroke_linecap="round")
            out += c.plain("path", "none", d=d, stroke="#ff9f2a", stroke_width=3.5, stroke_linecap="round")
        _ = r
    return out


def samosa(w, h):
    """A sweet-shop counter: a rose wall hung with marigold garlands, and a
    glass case of laddoos, barfi and jalebi on steel trays."""
    defs = ""
    body = c.plain("rect", "#f7d3cc", x=0, y=0, width=w, height=h)
    for i in range(0, w, 64):
        body += c.plain("rect", "#f2c3bb", x=i, y=0, width=32, height=h, opacity="0.5")
    # garlands sagging across the top
    for g in range(4):
        x0 = g * w / 4
        for k in range(17):
            t = k / 16
            gx = x0 + t * w / 4
            gy = 22 + 34 * 4 * t * (1 - t)
            body += c.el("circle", ("#f59a2a", "#ffc928")[k % 2], 2, cx=gx, cy=gy, r=8)
    # the case
    body += c.el("rect", "#c9d3dc", SW, x=110, y=86, width=w - 220, height=166, rx=10)
    body += c.el("rect", "#eef8fb", SW * 0.6, x=124, y=98, width=w - 248, height=142, rx=6)
    body += _sweet_tray(140, 160, 230, "laddoo", "t1") + _sweet_tray(400, 160, 230, "barfi", "t2")
    body += _sweet_tray(660, 160, 220, "jalebi", "t3")
    body += _sweet_tray(140, 228, 230, "jalebi", "t4") + _sweet_tray(400, 228, 230, "laddoo", "t5")
    body += _sweet_tray(660, 228, 220, "barfi", "t6")
    for gx in (200, 520, 820):  # glass gleams
        body += c.plain("path", "#ffffff", d=f"M{gx},100 l40,0 l-60,138 l-40,0 Z", opacity="0.35")
    # a brass kettle on each side of the case
    for kx in (54, w - 54):
        body += c.el("ellipse", "#d9a63a", SW, cx=kx, cy=200, rx=36, ry=40)
        body += c.plain("ellipse", "#f6d27a", cx=kx - 12, cy=186, rx=10, ry=14, opacity="0.8")
        body += c.el("rect", "#b8862a", SW * 0.8, x=kx - 14, y=146, width=28, height=18, rx=5)
    body += _hem_shadow(w)
    return defs, body


def _wheel(cx, cy, r, sw):
    out = c.el("circle", "#9a6233", sw, cx=cx, cy=cy, r=r)
    out += c.el("circle", "#fbe7a1", sw * 0.8, cx=cx, cy=cy, r=r - 14)
    for i in range(10):
        a = i * math.pi / 5
        out += c.line([(cx, cy), (cx + (r - 14) * math.cos(a), cy + (r - 14) * math.sin(a))], "#9a6233", 7)
    out += c.el("circle", "#e8453c", sw, cx=cx, cy=cy, r=14)
    return out


def dabeli(w, h):
    """A handcart in the lane: a painted teal wall, the cart's striped canopy
    and its big wooden wheels, lanterns, and a tray of buns on its shelf."""
    defs = ""
    body = c.plain("rect", "#7cc7b8", x=0, y=0, width=w, height=h)
    r = c.rng("dbwall")
    for _ in range(30):
        body += c.plain("rect", "#8fd3c5", x=r.uniform(0, w), y=r.uniform(30, h), width=r.uniform(40, 110),
                        height=r.uniform(10, 24), opacity="0.6", rx=6)
    # the canopy's valance
    for i in range(16):
        colour = ("#f5872b", "#ffd54a")[i % 2]
        body += c.el("path", colour, 3, d=f"M{i * 64},14 l64,0 l0,26 q-32,22 -64,0 Z")
    # lanterns hanging from it
    for lx in (170, 512, 854):
        body += c.line([(lx, 40), (lx, 70)], OUTLINE, 3)
        body += c.plain("circle", "#ffe38a", cx=lx, cy=96, r=36, opacity="0.35")
        body += c.el("ellipse", "#e8453c", 3, cx=lx, cy=96, rx=20, ry=26)
        body += c.plain("ellipse", "#ffd08a", cx=lx, cy=96, rx=8, ry=18)
    # the cart's shelf with buns, the cart's side and wheels
    body += c.el("rect", "#c98b4f", SW, x=240, y=186, width=w - 480, height=16, rx=4)
    for i in range(9):
        bx = 280 + i * 58
        body += c.el("ellipse", "#e0a050", 3, cx=bx, cy=172, rx=24, ry=15)
        body += c.plain("ellipse", "#ffd08a", cx=bx - 7, cy=166, rx=9, ry=4)
    body += c.el("rect", "#e8453c", SW, x=-10, y=212, width=w + 20, height=60)
    for i in range(22):
        body += c.plain("circle", "#ffd54a", cx=24 + i * 47, cy=238, r=7)
    body += _wheel(86, 200, 78, SW) + _wheel(w - 86, 200, 78, SW)
    body += _hem_shadow(w)
    return defs, body


SETS = {"vadapav": vadapav, "panipuri": panipuri, "bhelpuri": bhelpuri, "samosa": samosa, "dabeli": dabeli}


# ---------------------------------------------------------------- counters


def _gingham(w, h, colour, cell, key, strength=0.24):
    out = c.plain("rect", "#f6efe2", x=0, y=0, width=w, height=h)
    for i in range(0, w, cell * 2):
        out += c.plain("rect", colour, x=i, y=0, width=cell, height=h, opacity=f"{strength:.2f}")
    for j in range(0, h, cell * 2):
        out += c.plain("rect", colour, x=0, y=j, width=w, height=cell, opacity=f"{strength:.2f}")
    r = c.rng(key)
    for _ in range(18):  # soft folds
        fx = r.uniform(0, w)
        out += c.plain("rect", "#000000", x=fx, y=0, width=r.uniform(20, 50), height=h, opacity="0.04")
    return out


def counter(dish, w, h):
    """The work surface laid on the table: 14 px of the table's lip show
    above it, its top edge hemmed, a soft shadow at the foot of the wall."""
    defs = ""
    if dish == "vadapav":  # the cart's top: painted planks under a steel trim
        body = c.plain("rect", "#f1cf8f", x=0, y=0, width=w, height=h)
        for j in range(0, h, 86):
            body += c.plain("rect", "#e9c07a", x=0, y=j + 43, width=w, height=43)
            body += c.line([(0, j + 86), (w, j + 86)], "#d7a95e", 3)
        body += c.el("rect", "#aeb8c2", SW, x=-6, y=0, width=w + 12, height=20)
        for i in range(24):
            body += c.plain("circle", "#8e9ba8", cx=22 + i * 43.5, cy=10, r=3.5)
    elif dish == "panipuri":
        # a soft pink check, quiet enough that white packs and jars stand out
        body = _gingham(w, h, "#e8453c", 36, "pp", strength=0.13)
        body += c.el("rect", "#e8453c", SW, x=-6, y=0, width=w + 12, height=16)
    elif dish == "bhelpuri":  # a sunny tiled counter: cream tiles, sea-blue flowers
        body = c.plain("rect", "#fdf1d8", x=0, y=0, width=w, height=h)
        for i in range(0, w + 64, 64):
            body += c.line([(i, 0), (i, h)], "#ecd7ae", 2)
        for j in range(0, h + 64, 64):
            body += c.line([(0, j), (w, j)], "#ecd7ae", 2)
        for j in range(0, h, 128):
            for i in range(0, w, 128):
                x, y = i + 32 + (64 if (j // 128) % 2 else 0), j + 32
                for k in range(4):
                    a = k * math.pi / 2
                    body += c.plain("circle", "#3db6c8", cx=x + 9 * math.cos(a), cy=y + 9 * math.sin(a), r=6,
                                    opacity="0.45")
                body += c.plain("circle", "#f5b83d", cx=x, cy=y, r=4.5, opacity="0.7")
        body += c.el("rect", "#3d8fe0", SW, x=-6, y=0, width=w + 12, height=16)
    elif dish == "samosa":  # a block-printed cotton cloth
        body = c.plain("rect", "#fff3dc", x=0, y=0, width=w, height=h)
        r = c.rng("print")
        for j in range(60, h, 80):
            for i in range(0, w + 80, 80):
                x = i + (40 if (j // 80) % 2 else 0)
                body += c.plain("circle", "#e8a0a0", cx=x, cy=j, r=9, opacity="0.32")
                for k in range(6):
                    a = k * math.pi / 3
                    body += c.plain("circle", "#d8b048", cx=x + 18 * math.cos(a), cy=j + 18 * math.sin(a), r=4,
                                    opacity="0.32")
        body += c.plain("rect", "#a8322c", x=0, y=0, width=w, height=34)
        for i in range(0, w, 34):
            body += c.plain("path", "#f2c14e", d=f"M{i},34 l17,-17 l17,17 Z")
        _ = r
    else:  # dabeli: the handcart's boards, painted green, worn pale
        body = c.plain("rect", "#bfe0b0", x=0, y=0, width=w, height=h)
        for j in range(0, h, 72):
            body += c.plain("rect", "#b2d6a2", x=0, y=j + 36, width=w, height=36)
            body += c.line([(0, j + 72), (w, j + 72)], "#93bd84", 3)
        r = c.rng("dbgrain")
        for _ in range(40):
            gx, gy = r.uniform(0, w), r.uniform(20, h)
            body += c.line([(gx, gy), (gx + r.uniform(30, 80), gy + r.uniform(-2, 2))], "#a6cd96", 2)
        body += c.el("rect", "#3d8a40", SW, x=-6, y=0, width=w + 12, height=16)
    body += c.plain("rect", "#000000", x=0, y=16, width=w, height=10, opacity="0.1")
    # the kitchen's warm light pool and vignette, as on the table (its
    # centre at screen row 470 is row 132 here)
    defs += (f'<radialGradient id="{dish}pool" gradientUnits="userSpaceOnUse" cx="512" cy="132" r="560" '
             f'gradientTransform="translate(0 132) scale(1 0.62) translate(0 -132)">'
             f'<stop offset="0" stop-color="#ffe08a" stop-opacity="0.3"/>'
             f'<stop offset="0.55" stop-color="#ffd36b" stop-opacity="0.1"/>'
             f'<stop offset="1" stop-color="#ffd36b" stop-opacity="0"/></radialGradient>'
             f'<radialGradient id="{dish}vig" gradientUnits="userSpaceOnUse" cx="512" cy="62" r="700">'
             f'<stop offset="0.6" stop-color="#8a4010" stop-opacity="0"/>'
             f'<stop offset="1" stop-color="#8a4010" stop-opacity="0.32"/></radialGradient>')
    body += f'<rect width="{w}" height="{h}" fill="url(#{dish}pool)"/><rect width="{w}" height="{h}" fill="url(#{dish}vig)"/>'
    return defs, body


def lights(stage, w, h):
    """One strand of warm bulbs sagging between two nails."""
    pts = []
    n = 8
    for i in range(n + 1):
        t = i / n
        pts.append((10 + (w - 20) * t, 8 + 30 * 4 * t * (1 - t)))
    out = c.line(pts, OUTLINE, 2.5)
    for i, (bx, by) in enumerate(pts[1:-1]):
        colour = ("#ffd54a", "#ff9e40", "#fff1a8", "#ff7a7a")[(i + stage) % 4]
        out += c.plain("circle", colour, cx=bx, cy=by + 14, r=15, opacity="0.3")
        out += c.el("ellipse", colour, 2.5, cx=bx, cy=by + 13, rx=6.5, ry=8.5)
        out += c.el("rect", "#6d6d6d", 2, x=bx - 4, y=by + 1, width=8, height=5, rx=1.5)
        out += c.plain("circle", "#ffffff", cx=bx - 2, cy=by + 10, r=2, opacity="0.9")
    for x, y in (pts[0], pts[-1]):
        out += c.el("circle", "#9a6233", 2, cx=x, cy=y, r=4)
    return out


def lift_shadow(w, h):
    """A soft round shadow, darkest in the middle, clear at its rim."""
    defs = ('<radialGradient id="ls"><stop offset="0" stop-color="#3a2410" stop-opacity="0.38"/>'
            '<stop offset="0.6" stop-color="#3a2410" stop-opacity="0.2"/>'
            '<stop offset="1" stop-color="#3a2410" stop-opacity="0"/></radialGradient>')
    return defs, f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 1}" ry="{h / 2 - 1}" fill="url(#ls)"/>'


def render(name, width, height, params, stage=None, stages=None):
    stem = name[:-4]
    if stem == "lift_shadow":
        defs, body = lift_shadow(width, height)
        return svg_doc(width, height, body, defs)
    if stem.startswith("Set_lights_"):
        return svg_doc(width, height, lights(stage, width, height))
    if stem.startswith("Set_"):
        defs, body = SETS[stem[4:]](width, height)
        return svg_doc(width, height, body, defs)
    if stem.startswith("Counter_"):
        defs, body = counter(stem[8:], width, height)
        return svg_doc(width, height, body, defs)
    raise KeyError(f"no drawing for {name}")
