"""Vada pav pictures and the shared kitchen props (bowl, jug, board, stove,
kadhai, oil, lighter, frying spoon, plates, sauce bowls) the dish uses first.

Pictures whose parts must line up on screen (the bowl and what lies in it,
the kadhai and its oil, the three layers of the vada pav) are drawn in design
points through scenery.Place, from the positions the views give them.

Sections: render; mixing bowl; batter ingredients; filling view; frying view;
eating view."""

import math

from art import common as c
from art import food
from art.scenery import Place
from art.style import OUTLINE, PALETTE, svg_doc

STEEL = PALETTE["steel"]
IRON = "#3d3f4a"


def render(name, width, height, params, stage=None, stages=None):
    p = c.kv(params)
    stem = name[:-4]
    if stage is not None:
        stem = stem[: stem.rindex(str(stage))].rstrip("_")
        return RANGE_DRAW[stem](width, height, stage, p)
    fn = DRAW.get(stem)
    if fn is None:
        raise KeyError(f"no drawing for {name}")
    return fn(width, height, p)


# ------------------------------------------------------------ mixing bowl
# Common_Bowl_* is 340 x 260 at (506, 280); the bowl fills its lower 208 rows.
BOWL_AT = (506, 280, 340, 260)
BOWL_BOX = (2, 52, 336, 206)
BOWL_RIM = 0.46
BOWL_SW = 5


def _bowl_inside_world():
    """(cx, cy, rx, ry) of the bowl's inside in design points."""
    pl = Place(*BOWL_AT)
    cx, cy, rx, ry = c.bowl_inside(*BOWL_BOX, BOWL_SW, BOWL_RIM)
    return cx + pl.left, pl.top - cy, rx, ry


def Common_Bowl_Back(w, h, p):
    return svg_doc(w, h, c.bowl_back(*BOWL_BOX, BOWL_SW, STEEL, rim=BOWL_RIM))


def Common_Bowl_Front(w, h, p):
    return svg_doc(w, h, c.bowl_front(*BOWL_BOX, BOWL_SW, STEEL, rim=BOWL_RIM))


def _in_bowl(w, h, at, body_fn, clip=True):
    """A picture centred on design point `at` holding contents of the bowl;
    body_fn(pl, inside) draws them, `inside` being the bowl's inside ellipse
    in this picture's pixels. Clipped to that ellipse unless clip is False."""
    pl = Place(at[0], at[1], w, h)
    icx, icy, irx, iry = _bowl_inside_world()
    inside = (pl.x(icx), pl.y(icy), irx, iry)
    body = body_fn(pl, inside)
    if clip:
        body = (f'<clipPath id="in"><ellipse cx="{inside[0]:.2f}" cy="{inside[1]:.2f}" rx="{irx - 1:.2f}" '
                f'ry="{iry - 1:.2f}"/></clipPath>' + c.group(body, clip_path="url(#in)"))
    return svg_doc(w, h, body)


def _heap(w, h, at, colour, grains, key):
    def draw(pl, inside):
        return food.powder_heap(w / 2, h / 2, w - 8, h - 6, 4, colour, key, grains)
    return _in_bowl(w, h, at, draw, clip=False)


def VadaPavView_Flour_InBowl(w, h, p):
    def draw(pl, inside):
        cx, cy = w / 2, h * 0.55
        out = food.powder_heap(cx, cy, w - 10, h * 0.8, 4, "#f8eccb", "flour", ["#efdcaa", "#fff8e6"])
        out += c.gloss(cx - w * 0.12, cy - h * 0.2, w * 0.1, h * 0.05, 0.6, -10)
        return out
    return _in_bowl(w, h, (525, 293), draw, clip=False)


def VadaPavView_Soda_InBowl(w, h, p):
    return _heap(w, h, (512, 278), "#ffffff", ["#e3eef5", "#ffffff"], "soda")


def VadaPavView_TurmericPowder_InBowl(w, h, p):
    return _heap(w, h, (535, 337), PALETTE["turmeric"], ["#e09a00", "#ffd34d"], "turm")


def VadaPavView_chilliPowder_InBowl(w, h, p):
    return _heap(w, h, (592, 293), "#d8342b", ["#a8201a", "#f0584a"], "chil")


def VadaPavView_Salt_Bowl(w, h, p):
    return _heap(w, h, (451, 307), "#f4f8fb", ["#c9d6e3", "#ffffff", "#dde8f0"], "salt")


def Common_Water(w, h, p):
    def draw(pl, inside):
        cx, cy, rx, ry = inside
        # clear water: the flour and salt under it show through
        out = c.el("ellipse", "#7cc8f2", 3, cx=cx, cy=cy + 2, rx=rx * 0.96, ry=ry * 0.9, fill_opacity="0.5")
        out += c.plain("ellipse", "#a9dcf7", cx=cx - rx * 0.1, cy=cy - ry * 0.1, rx=rx * 0.7, ry=ry * 0.55,
                       opacity="0.45")
        for k in (0.45, 0.75):
            out += c.plain("ellipse", "none", cx=cx + rx * 0.1, cy=cy + 4, rx=rx * k * 0.6, ry=ry * k * 0.5,
                           stroke="#ffffff", stroke_width=2.5, opacity="0.7")
        out += c.gloss(cx - rx * 0.45, cy - ry * 0.35, rx * 0.18, ry * 0.1, 0.8, -5)
        return out
    return _in_bowl(w, h, (506, 303), draw)


def VadaPavView_batter_6(w, h, p):
    def draw(pl, inside):
        cx, cy, rx, ry = inside
        rx = min(rx, cx - 4, w - cx - 4)  # its outline whole at the picture's sides
        out = c.el("ellipse", "#f0b840", 3, cx=cx, cy=cy + 3, rx=rx, ry=ry)
        out += c.plain("ellipse", "#f7cd5e", cx=cx - rx * 0.05, cy=cy - ry * 0.05, rx=rx * 0.78, ry=ry * 0.62)
        # a stirred swirl
        pts = [(cx + rx * 0.55 * (1 - t) * math.cos(t * 9), cy + ry * 0.5 * (1 - t) * math.sin(t * 9))
               for t in [i / 40 for i in range(36)]]
        out += c.line(pts, "#d99a22", 3.5, opacity="0.8")
        out += c.gloss(cx - rx * 0.5, cy - ry * 0.4, rx * 0.16, ry * 0.1, 0.7, -5)
        return out
    return _in_bowl(w, h, (524, 281), draw)


# ------------------------------------------------------- batter ingredients


def _label_text(text, cx, cy, max_w, size, colour="#ffffff", outline=None):
    size = c.fit_font_size(text, max_w, size)
    return c.title_text(text, cx, cy, size, fill=colour, outline=outline or OUTLINE, outline_width=size * 0.2)


def _sack(w, h, sw, colour="#fbf6e9", band="#f5872b", text="FLOUR", x=0, y=0):
    d = (f"M{x + w * 0.12:.2f},{y + h * 0.16:.2f} L{x + w * 0.88:.2f},{y + h * 0.16:.2f} "
         f"L{x + w * 0.96:.2f},{y + h * 0.9:.2f} Q{x + w / 2:.2f},{y + h * 1.0:.2f} {x + w * 0.04:.2f},{y + h * 0.9:.2f} Z")
    out = c.el("path", colour, sw, d=d)
    # folded top with a crimp
    out += c.el("path", c.shade(colour, -0.08), sw, d=(
        f"M{x + w * 0.12:.2f},{y + h * 0.18:.2f} L{x + w * 0.18:.2f},{y + h * 0.04:.2f} "
        f"L{x + w * 0.82:.2f},{y + h * 0.04:.2f} L{x + w * 0.88:.2f},{y + h * 0.18:.2f} Z"))
    for i in range(1, 8):
        zx = x + w * (0.18 + 0.64 * i / 8)
        out += c.line([(zx, y + h * 0.05), (zx, y + h * 0.15)], c.shade(colour, -0.25), max(1.2, sw * 0.4))
    out += c.el("rect", band, sw * 0.8, x=x + w * 0.1, y=y + h * 0.36, width=w * 0.8, height=h * 0.36, rx=8)
    # wheat ear
    ex, ey = x + w * 0.5, y + h * 0.47
    out += c.line([(ex, ey + h * 0.08), (ex, ey - h * 0.07)], "#8d5a1f", max(1.5, sw * 0.5))
    for k in range(3):
        for s in (-1, 1):
            out += c.el("ellipse", "#ffd54a", sw * 0.35, cx=ex + s * w * 0.045, cy=ey - h * 0.05 + k * h * 0.035,
                        rx=w * 0.04, ry=h * 0.018, transform=f"rotate({s * 35} {ex + s * w * 0.045:.2f} "
                        f"{ey - h * 0.05 + k * h * 0.035:.2f})")
    out += _label_text(text, x + w / 2, y + h * 0.64, w * 0.7, h * 0.1)
    out += c.gloss(x + w * 0.2, y + h * 0.6, w * 0.04, h * 0.16, 0.5, 5)
    return out


def VadaPavView_FlourPack_Icon(w, h, p):
    return svg_doc(w, h, _sack(w - 8, h - 8, 4, x=4, y=4))


def VadaPavView_FlourPack_USe(w, h, p):
    # Shown at (601, 406): the pack tipped over at the upper right, flour
    # falling from its mouth into the bowl below (to about y 300).
    pl = Place(601, 406, w, h)
    mouth = pl.p(560, 420)
    bottom = pl.p(535, 296)
    stream = (f"M{mouth[0] - 16:.2f},{mouth[1]:.2f} C{mouth[0] - 20:.2f},{mouth[1] + 40:.2f} "
              f"{bottom[0] - 12:.2f},{bottom[1] - 50:.2f} {bottom[0] - 26:.2f},{bottom[1]:.2f} "
              f"L{bottom[0] + 22:.2f},{bottom[1]:.2f} C{bottom[0] + 10:.2f},{bottom[1] - 50:.2f} "
              f"{mouth[0] + 12:.2f},{mouth[1] + 40:.2f} {mouth[0] + 16:.2f},{mouth[1]:.2f} Z")
    body = c.el("path", "#f8eccb", 3, d=stream)
    body += c.crumbs(bottom[0] - 40, bottom[1] - 20, 80, 26, ["#f8eccb", "#ffffff"], 14, 7, "puff", 1.5)
    sack = _sack(120, 150, 4, x=-60, y=-75)
    sx, sy = pl.p(632, 458)
    # a little smaller about its mouth, so its corner stays inside the picture
    body += c.group(sack, f"translate({sx - 6:.2f} {sy + 10:.2f}) rotate(-140) scale(0.92)")
    return svg_doc(w, h, body)


def Common_salt(w, h, p):
    sw = 4
    body = c.el("rect", "#ffffff", sw, x=sw, y=h * 0.2, width=w - 2 * sw, height=h * 0.78, rx=w * 0.2)
    body += c.el("rect", PALETTE["blue"], sw * 0.8, x=sw + 2, y=h * 0.45, width=w - 2 * sw - 4, height=h * 0.3,
                 rx=6)
    body += _label_text("SALT", w / 2, h * 0.6, w * 0.7, h * 0.15)
    body += c.el("path", PALETTE["blue"], sw, d=(f"M{w * 0.14:.2f},{h * 0.22:.2f} L{w * 0.22:.2f},{sw:.2f} "
                                                 f"L{w * 0.78:.2f},{sw:.2f} L{w * 0.86:.2f},{h * 0.22:.2f} Z"))
    for i in range(3):
        for j in range(2):
            body += c.plain("circle", OUTLINE, cx=w * (0.36 + 0.14 * i), cy=h * (0.06 + 0.06 * j), r=2.6)
    body += c.gloss(w * 0.24, h * 0.34, w * 0.05, h * 0.07, 0.7, 0)
    body += c.crumbs(w * 0.2, h * 0.8, w * 0.6, h * 0.12, ["#dfe8ef"], 8, 4, "saltj")
    return svg_doc(w, h, body)


def VadaPavView_BakingSoda(w, h, p):
    sw = 4
    # the box starts 4 in from the left, so its spout stays inside the picture
    x0, y0, bw, bh = sw + 4, h * 0.16, w - 2 * sw - 4, h * 0.82
    body = c.el("rect", PALETTE["orange"], sw, x=x0, y=y0, width=bw, height=bh, rx=8)
    body += c.el("path", c.shade(PALETTE["orange"], 0.2), sw, d=(
        f"M{x0:.2f},{y0:.2f} L{x0 + bw * 0.1:.2f},{sw:.2f} L{x0 + bw:.2f},{sw:.2f} L{x0 + bw:.2f},{y0:.2f} Z"))
    # pour spout at the upper left corner
    body += c.el("path", "#ffffff", sw * 0.8, d=(
        f"M{x0:.2f},{y0 + bh * 0.05:.2f} L{x0 - 2:.2f},{y0 - h * 0.1:.2f} L{x0 + bw * 0.3:.2f},{y0:.2f} Z"))
    body += c.el("rect", "#ffffff", sw * 0.7, x=x0 + bw * 0.1, y=y0 + bh * 0.25, width=bw * 0.8, height=bh * 0.5,
                 rx=10)
    for (u, v, r) in ((0.3, 0.45, 0.07), (0.45, 0.36, 0.05), (0.72, 0.42, 0.06), (0.6, 0.55, 0.04)):
        body += c.plain("circle", "none", cx=x0 + bw * u, cy=y0 + bh * v, r=bw * r, stroke=PALETTE["blue"],
                        stroke_width=2.5)
    body += _label_text("SODA", w / 2, y0 + bh * 0.62, bw * 0.7, bh * 0.16, colour=PALETTE["orange"])
    return svg_doc(w, h, body)


def _spice_jar(w, h, content, lid, grains, icon, key):
    sw = 4
    body = c.jar(2, 2, w - 4, h - 4, sw, content, lid=lid, label="#ffffff", level=0.82, key=key, grains=grains)
    return svg_doc(w, h, body + icon)


def VadaPavView_RedChilliPowder(w, h, p):
    icon = food.chilli(w / 2, h * 0.615, w * 0.5, 2.5, angle=-15, colour=PALETTE["chilli"])
    return _spice_jar(w, h, "#d8342b", PALETTE["red"], ["#a8201a", "#f0584a"], _label_patch(w, h) + icon, "chj")


def VadaPavView_TurmericPowder(w, h, p):
    icon = _turmeric_root(w / 2, h * 0.615, w * 0.22, 2.5)
    return _spice_jar(w, h, PALETTE["turmeric"], PALETTE["green"], ["#e09a00", "#ffd34d"], _label_patch(w, h) + icon,
                      "tuj")


def _label_patch(w, h):
    # covers the jar's default label dot so the icon stands alone
    return c.plain("rect", "#ffffff", x=w * 0.18, y=h * 0.52, width=w * 0.64, height=h * 0.2)


def _turmeric_root(cx, cy, s, sw):
    out = c.el("ellipse", "#e08a1e", sw, cx=cx, cy=cy, rx=s, ry=s * 0.45)
    out += c.el("ellipse", "#e08a1e", sw, cx=cx + s * 0.7, cy=cy - s * 0.35, rx=s * 0.45, ry=s * 0.25,
                transform=f"rotate(-40 {cx + s * 0.7:.2f} {cy - s * 0.35:.2f})")
    out += c.el("ellipse", "#e08a1e", sw, cx=cx - s * 0.6, cy=cy + s * 0.3, rx=s * 0.4, ry=s * 0.22,
                transform=f"rotate(30 {cx - s * 0.6:.2f} {cy + s * 0.3:.2f})")
    out += c.line([(cx - s * 0.4, cy), (cx + s * 0.3, cy - s * 0.05)], "#b8650f", sw * 0.6)
    return out


def _jug(sw, x, y, w, h, water=True):
    """A glass water jug with a handle on the right and a spout at the upper left."""
    bx, by, bw, bh = x + w * 0.08, y + h * 0.12, w * 0.7, h * 0.86
    body = ""
    # handle
    hd = (f"M{bx + bw - 2:.2f},{by + bh * 0.15:.2f} C{x + w:.2f},{by + bh * 0.1:.2f} {x + w:.2f},{by + bh * 0.7:.2f} "
          f"{bx + bw - 4:.2f},{by + bh * 0.72:.2f}")
    body += c.plain("path", "none", d=hd, stroke=OUTLINE, stroke_width=sw * 4)
    body += c.plain("path", "none", d=hd, stroke=PALETTE["blue"], stroke_width=sw * 2)
    outline = (f"M{bx:.2f},{by:.2f} L{x:.2f},{y + h * 0.02:.2f} L{bx + bw * 0.25:.2f},{by:.2f} "
               f"L{bx + bw:.2f},{by:.2f} L{bx + bw * 0.94:.2f},{by + bh:.2f} L{bx + bw * 0.06:.2f},{by + bh:.2f} Z")
    body += c.el("path", "#e6f6fd", sw, d=outline)
    if water:
        wy = by + bh * 0.3
        body += c.el("path", "#7cc8f2", sw * 0.5, d=(f"M{bx + bw * 0.02 + 2:.2f},{wy:.2f} L{bx + bw - 2:.2f},{wy:.2f} "
                                                    f"L{bx + bw * 0.94 - 2:.2f},{by + bh - 2:.2f} L{bx + bw * 0.06 + 2:.2f},"
                                                    f"{by + bh - 2:.2f} Z"))
        body += c.plain("ellipse", "#a9dcf7", cx=bx + bw / 2, cy=wy, rx=bw * 0.46, ry=bh * 0.03)
    body += c.el("path", "none", sw, d=outline)
    body += c.plain("rect", "#ffffff", x=bx + bw * 0.15, y=by + bh * 0.1, width=bw * 0.08, height=bh * 0.7, rx=4,
                    opacity="0.75")
    body += c.el("rect", PALETTE["blue"], sw * 0.7, x=bx + bw * 0.2, y=by - 2, width=bw * 0.82, height=h * 0.05, rx=3)
    return body


def Common_Jug_icon(w, h, p):
    return svg_doc(w, h, _jug(4, 4, 4, w - 8, h - 8))


def Common_Jug_Use(w, h, p):
    # Shown at (669, 436): the jug tipped to the left, spout at about (590, 430).
    pl = Place(669, 436, w, h)
    jug = _jug(4, -60, -70, 120, 140)
    sx, sy = pl.p(682, 452)
    return svg_doc(w, h, c.group(jug, f"translate({sx:.2f} {sy:.2f}) rotate(-58)"))


def _waterfall(w, h, frame):
    sw = 3
    cx = w / 2
    d = (f"M{cx - 10:.2f},0 C{cx - 12:.2f},{h * 0.4:.2f} {cx - 16:.2f},{h * 0.7:.2f} {cx - 18:.2f},{h - 12:.2f} "
         f"L{cx + 18:.2f},{h - 12:.2f} C{cx + 16:.2f},{h * 0.7:.2f} {cx + 12:.2f},{h * 0.4:.2f} {cx + 10:.2f},0 Z")
    body = c.el("path", "#8fd3f4", sw, d=d)
    off = 0 if frame == 1 else h * 0.12
    for k in range(4):
        y0 = (k * h * 0.25 + off) % (h - 30) + 6
        body += c.line([(cx - 4, y0), (cx - 5, y0 + h * 0.12)], "#ffffff", 3, opacity="0.85")
    body += c.line([(cx + 5, h * 0.1 + off * 0.5), (cx + 7, h * 0.5 + off * 0.5)], "#d4effb", 2.5)
    for i, dx in enumerate((-19, -8, 5, 17)):
        ry = 6 + ((i + frame) % 2) * 4
        body += c.el("circle", "#bde6fa", 2, cx=cx + dx, cy=h - 10 - ry * 0.6, r=ry * 0.62)
    return svg_doc(w, h, body)


def Common_WaterFall(w, h, stage, p):
    return _waterfall(w, h, stage)


def _whisk(sw, cx, top, length, width):
    """A balloon whisk standing upright: handle on top, wire loops below."""
    hl = length * 0.38
    out = c.el("rect", PALETTE["red"], sw, x=cx - width * 0.14, y=top, width=width * 0.28, height=hl, rx=width * 0.14)
    out += c.el("rect", STEEL, sw * 0.8, x=cx - width * 0.16, y=top + hl - 4, width=width * 0.32, height=length * 0.06,
                rx=3)
    neck = top + hl + length * 0.05
    for k in (0.15, 0.5, 0.85, 1.0):
        rx = width / 2 * k
        d = (f"M{cx - width * 0.06:.2f},{neck:.2f} C{cx - rx:.2f},{neck + length * 0.2:.2f} {cx - rx:.2f},"
             f"{top + length:.2f} {cx:.2f},{top + length:.2f} C{cx + rx:.2f},{top + length:.2f} "
             f"{cx + rx:.2f},{neck + length * 0.2:.2f} {cx + width * 0.06:.2f},{neck:.2f}")
        out += c.plain("path", "none", d=d, stroke=OUTLINE, stroke_width=sw * 1.9)
        out += c.plain("path", "none", d=d, stroke=STEEL, stroke_width=sw * 0.8)
    return out


def VadaPavView_Whisk(w, h, p):
    body = _whisk(3.5, w / 2, 10, h - 22, w * 0.62)
    return svg_doc(w, h, c.group(body, f"rotate(18 {w / 2} {h / 2})"))


# ------------------------------------------------------------ filling view


def Common_Board(w, h, p):
    return svg_doc(w, h, c.board(4, 4, w - 8, h - 8, 5))  # its outline whole


def _potato_shape(cx, cy, rx, ry):
    # lumpy and a little fatter at one end, like a potato (not a lemon)
    r = c.rng("potato")
    pts = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        k = 1 + r.uniform(-0.08, 0.08)
        fat = 1.1 if math.cos(a) > 0.3 else 0.94
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * fat * math.sin(a) * (1.08 if math.sin(a) > 0 else 1)))
    return c.smooth_path(pts)


def VadapavView_Potato(w, h, stage, p):
    sw = 4
    cx, cy, rx, ry = w / 2, h / 2 + 4, w * 0.42, h * 0.36
    skin, flesh = "#b5803f", "#f3d88c"
    d = _potato_shape(cx, cy, rx, ry)
    body = c.shadow(cx, cy + ry * 0.92, rx * 0.78, 5)  # tight under it: lifted, it reads as its underside
    if stage <= 5:
        body += f'<path d="{d}" fill="{skin}"/>'
        peeled = (stage - 1) / 4
        body += f'<clipPath id="pk"><path d="{d}"/></clipPath>'
        inner = ""
        r = c.rng("eyes")
        for _ in range(6):
            ex, ey = cx + r.uniform(-0.7, 0.7) * rx, cy + r.uniform(-0.6, 0.6) * ry
            inner += c.plain("ellipse", c.shade(skin, -0.3), cx=ex, cy=ey, rx=4, ry=2.5)
        if peeled > 0:
            # peeled strips run across the potato from the left
            px = cx - rx * 1.1 + 2.2 * rx * peeled
            strip = (f"M{cx - rx * 1.2:.2f},{cy - ry * 1.3:.2f} L{px + rx * 0.15:.2f},{cy - ry * 1.3:.2f} "
                     f"C{px - rx * 0.1:.2f},{cy - ry * 0.3:.2f} {px + rx * 0.2:.2f},{cy + ry * 0.4:.2f} "
                     f"{px:.2f},{cy + ry * 1.3:.2f} L{cx - rx * 1.2:.2f},{cy + ry * 1.3:.2f} Z")
            inner += c.plain("path", flesh, d=strip)
            if stage < 5:
                inner += c.plain("path", "none", d=strip, stroke=c.shade(skin, -0.2), stroke_width=3)
            for k in range(stage - 1):
                lx = cx - rx + 2 * rx * (k + 0.5) / 4
                if lx < px - 6:
                    inner += c.line([(lx, cy - ry * 0.8), (lx + 6, cy + ry * 0.8)], "#efd68a", 3)
        if peeled > 0:
            # the peeled flesh is moist and round: shade low down, starchy
            # flecks, the peeler's facets catching the light
            # round: a crescent of warm shade along its right and lower edge
            # (not a band across it, which reads as a liquid's surface), a
            # lit crown and a bright glint at the upper left
            inner += c.plain("ellipse", "#d9a84e", cx=cx + rx * 0.3, cy=cy + ry * 0.35, rx=rx * 0.95,
                             ry=ry * 0.9, opacity=f"{0.75 * peeled:.2f}")
            inner += c.plain("ellipse", flesh, cx=cx - rx * 0.1, cy=cy - ry * 0.1, rx=rx * 0.86, ry=ry * 0.78)
            inner += c.plain("ellipse", "#fbeab0", cx=cx - rx * 0.3, cy=cy - ry * 0.32, rx=rx * 0.42, ry=ry * 0.32,
                             opacity=f"{0.9 * peeled:.2f}")
            rr = c.rng(f"flesh{stage}")
            for _ in range(int(12 * peeled)):
                fx, fy = cx + rr.uniform(-0.8, 0.8) * rx, cy + rr.uniform(-0.6, 0.6) * ry
                if fx < px:
                    inner += c.plain("circle", "#fff6d0", cx=fx, cy=fy, r=rr.uniform(1.2, 2.2), opacity="0.9")
            for k in range(3):
                fx = cx - rx * 0.5 + k * rx * 0.45
                if fx < px:
                    inner += c.plain("ellipse", "#fffbe6", cx=fx, cy=cy - ry * 0.2, rx=rx * 0.1, ry=ry * 0.35,
                                     opacity="0.35")
            # the eyes stay as little dimples in the peeled flesh
            for ex, ey in ((-0.45, -0.25), (0.15, 0.3), (0.55, -0.35), (-0.1, -0.45)):
                fx, fy = cx + ex * rx, cy + ey * ry
                if fx < px - 4:
                    inner += c.plain("ellipse", "#fff4cc", cx=fx - 1, cy=fy - 1.5, rx=6, ry=3.5, opacity="0.9")
                    inner += c.plain("ellipse", "#a8783a", cx=fx, cy=fy, rx=3.5, ry=2.2)
        inner += c.gloss(cx - rx * 0.4, cy - ry * 0.45, rx * 0.2, ry * 0.12, 0.5, -15)
        body += c.group(inner, clip_path="url(#pk)")
        body += f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{sw}"/>'
        return svg_doc(w, h, body)
    # 6..10: cut into chunks, then mashed smoother and smoother
    k = stage - 6
    r = c.rng(f"mash{stage}")
    if k <= 1:
        pieces = 4 if k == 0 else 8
        for i in range(pieces):
            a = 2 * math.pi * (i + 0.3) / pieces
            dist = 0.45 if pieces == 4 else 0.55
            px, py = cx + rx * dist * math.cos(a), cy + ry * dist * math.sin(a) * 0.9
            s = (0.42 if pieces == 4 else 0.3) * rx
            body += c.blob(px, py, s, s * 0.75, sw * 0.8, flesh, f"chunk{stage}{i}", 7, 0.2)
        if k == 1:
            body += c.blob(cx, cy + ry * 0.15, rx * 0.35, ry * 0.3, sw * 0.7, flesh, "mid", 8, 0.25)
    else:
        mrx = rx * (0.85 + 0.05 * k)
        mry = ry * (0.8 - 0.03 * k)
        body += c.blob(cx, cy + 4, mrx, mry, sw, flesh, f"mash{stage}", 12, 0.16 - 0.04 * (k - 2))
        lumps = {2: 10, 3: 5, 4: 0}[k]
        for i in range(lumps):
            px, py = cx + r.uniform(-0.6, 0.6) * mrx, cy + r.uniform(-0.4, 0.5) * mry
            body += c.plain("ellipse", c.shade(flesh, -0.12), cx=px + 1.5, cy=py + 2.5, rx=rx * 0.12, ry=ry * 0.09)
            body += c.plain("ellipse", c.shade(flesh, 0.18), cx=px, cy=py, rx=rx * 0.11, ry=ry * 0.08)
        for i in range(8 - 2 * (k - 2)):
            px, py = cx + r.uniform(-0.6, 0.6) * mrx, cy + r.uniform(-0.4, 0.4) * mry
            body += c.line([(px, py), (px + 10, py + 3)], c.shade(flesh, -0.12), 2.5)
        # soft mash: warm shade low down, the masher's swirls, starchy flecks
        body += c.plain("ellipse", c.shade(flesh, -0.14), cx=cx + mrx * 0.08, cy=cy + mry * 0.45, rx=mrx * 0.78,
                        ry=mry * 0.38, opacity="0.55")
        for i in range(5):
            sx, sy = cx + r.uniform(-0.5, 0.4) * mrx, cy + r.uniform(-0.35, 0.3) * mry
            body += c.plain("path", "none", d=f"M{sx:.1f},{sy:.1f} q{mrx * 0.15:.1f},{-mry * 0.25:.1f} "
                            f"{mrx * 0.3:.1f},0", stroke=c.shade(flesh, -0.2), stroke_width=2.5,
                            stroke_linecap="round", opacity="0.8")
        for i in range(14):
            px, py = cx + r.uniform(-0.7, 0.7) * mrx, cy + r.uniform(-0.5, 0.5) * mry
            body += c.plain("circle", ("#fff6d0", c.shade(flesh, -0.25))[i % 2], cx=px, cy=py, r=r.uniform(1.2, 2.4))
        body += c.gloss(cx - mrx * 0.35, cy - mry * 0.35, mrx * 0.2, mry * 0.1, 0.5, -10)
    return svg_doc(w, h, body)


def EatingView_Peeler(w, h, p):
    # A Y-peeler upright, blade on top (the game lays it down with the blade
    # to the left): a green handle, a steel fork, the slotted blade across
    # the fork's arms.
    sw = 3.5
    cx = w / 2
    fork_top, fork_base = h * 0.1, h * 0.44
    body = c.el("path", STEEL, sw, d=(
        f"M{cx - 6:.2f},{fork_base + 6:.2f} C{cx - 8:.2f},{h * 0.3:.2f} {sw + 1:.2f},{h * 0.26:.2f} "
        f"{sw + 1:.2f},{fork_top:.2f} L{sw + 9:.2f},{fork_top:.2f} C{sw + 9:.2f},{h * 0.22:.2f} "
        f"{cx - 2:.2f},{h * 0.28:.2f} {cx:.2f},{h * 0.33:.2f} C{cx + 2:.2f},{h * 0.28:.2f} "
        f"{w - sw - 9:.2f},{h * 0.22:.2f} {w - sw - 9:.2f},{fork_top:.2f} L{w - sw - 1:.2f},{fork_top:.2f} "
        f"C{w - sw - 1:.2f},{h * 0.26:.2f} {cx + 8:.2f},{h * 0.3:.2f} {cx + 6:.2f},{fork_base + 6:.2f} Z"))
    # the blade across the top, with its slot and a bright edge
    body += c.el("rect", "#e9eef2", sw * 0.8, x=sw + 3, y=sw, width=w - 2 * sw - 6, height=h * 0.09, rx=3)
    body += c.plain("rect", "#6b7682", x=sw + 9, y=sw + h * 0.035, width=w - 2 * sw - 18, height=h * 0.02, rx=1)
    body += c.el("rect", PALETTE["green"], sw, x=cx - w * 0.3, y=fork_base, width=w * 0.6, height=h - fork_base - sw,
                 rx=w * 0.28)
    body += c.plain("rect", c.shade(PALETTE["green"], -0.25), x=cx + w * 0.08, y=fork_base + 8, width=w * 0.14,
                    height=h - fork_base - 24, rx=w * 0.07, opacity="0.7")
    body += c.el("circle", "#ffffff", sw * 0.6, cx=cx, cy=h * 0.9, r=w * 0.09)
    body += c.gloss(cx - w * 0.12, h * 0.64, w * 0.06, h * 0.14, 0.5, 0)
    return svg_doc(w, h, body)


def VadaPavView_plate(w, h, p):
    # The plate stands at (844, 239) or (894, 239), by the next-dish button
    # (x 928..1012, y 88..172) and the screen's right edge: it is drawn a
    # little smaller and raised, its foot above the button, nearly centred
    # so what lands on it lands in its middle.
    pw, ph = 250, 150
    x0, y0 = w / 2 - 14 - pw / 2, 20
    body = c.shadow(x0 + pw / 2, y0 + ph * 0.56, pw * 0.48, ph * 0.44)
    body += c.plate(x0, y0, pw, ph, 5, colour="#ffffff", rim_colour=PALETTE["orange"])
    return svg_doc(w, h, body)


def VadaPavView_Vada(w, h, p):
    # 7 points in from each side: the vadas on the plate by the screen's
    # right edge keep 40 points clear of it.
    return svg_doc(w, h, food.potato_ball(w / 2, h / 2, w / 2 - 11, h / 2 - 9, 3.5, key="vada"))


def VadaPavView_FriedVada(w, h, stage, p):
    fried = {2: 1, 3: 3, 4: 4, 5: 5}[stage]
    return svg_doc(w, h, food.vada(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 3.5, fried, key=f"fv{stage}", crisp=True))


def VadaPavView_PotatoMasher(w, h, p):
    # standing on its plate, a shadow under it
    body = c.shadow(w / 2, h - 10, w * 0.42, 6) + c.masher(2, 2, w - 4, h - 8, 4)
    return svg_doc(w, h, body)


def VadaPavView_Asafetida(w, h, p):
    sw = 4
    body = c.jar(2, 2, w - 4, h - 4, sw, "#f1e3a4", lid=PALETTE["purple"], label=PALETTE["yellow"], level=0.8,
                 key="hing", grains=["#e6d080", "#fff3c4"])
    body += c.plain("rect", PALETTE["yellow"], x=w * 0.18, y=h * 0.52, width=w * 0.64, height=h * 0.2)
    body += _label_text("HING", w / 2, h * 0.62, w * 0.56, h * 0.13, colour="#ffffff")
    return svg_doc(w, h, body)


def VadaPavView_GarlicBowl(w, h, p):
    sw = 3.5
    box = (4, 4, w - 8, h - 8)
    inside = c.bowl_inside(*box, sw, 0.5)
    cx, cy, rx, ry = inside
    cont = c.el("ellipse", "#f3ead2", sw * 0.5, cx=cx, cy=cy + 2, rx=rx * 0.95, ry=ry * 0.85)
    r = c.rng("garlic")
    for i in range(7):
        gx, gy = cx + r.uniform(-0.6, 0.6) * rx, cy + r.uniform(-0.5, 0.3) * ry - 4
        cont += c.el("path", "#fbf6e9", sw * 0.5, d=(f"M{gx - 7:.2f},{gy + 4:.2f} Q{gx:.2f},{gy - 12:.2f} {gx + 7:.2f},"
                                                     f"{gy + 4:.2f} Q{gx:.2f},{gy + 8:.2f} {gx - 7:.2f},{gy + 4:.2f} Z"))
    body = c.bowl(*box, sw, colour=PALETTE["red"], contents=cont, rim=0.5)
    return svg_doc(w, h, body)


def Common_plate(w, h, p):
    body = c.plate(3, 3, w - 6, h - 8, 4, colour="#ffffff", rim_colour=PALETTE["green"])
    return svg_doc(w, h, body)


def VadaPavView_Lemon(w, h, p):
    return svg_doc(w, h, food.lemon_half(w / 2, h * 0.45, w / 2 - 6, h * 0.36, 3.5, 0))


def VadaPavView_Lemon_n(w, h, stage, p):
    return svg_doc(w, h, food.lemon_half(w / 2, h * 0.42, w / 2 - 12, h * 0.34, 3.5, stage - 1))


def VadaPavView_coriender(w, h, p):
    return svg_doc(w, h, food.coriander(2, 2, w - 4, h - 4, 3, "cori"))


def _small_heap(w, h, colour, grains, key):
    return svg_doc(w, h, food.powder_heap(w / 2, h / 2, w - 6, h - 4, 3, colour, key, grains))


def VadaPavView_2_RedChilliPowder(w, h, p):
    return _small_heap(w, h, "#d8342b", ["#a8201a", "#f0584a"], "c2")


def VadaPavView_2_TurmericPowder(w, h, p):
    return _small_heap(w, h, PALETTE["turmeric"], ["#e09a00", "#ffd34d"], "t2")


def VadaPavView_2_Hing(w, h, p):
    return _small_heap(w, h, "#efe0a0", ["#d9c77a", "#fff6cf"], "h2")


def VadaPavView_Garlic(w, h, p):
    body = ""
    r = c.rng("garlic2")
    for i in range(9):
        gx, gy = w * r.uniform(0.15, 0.85), h * r.uniform(0.35, 0.75)
        body += c.el("rect", "#fbf3dc", 2, x=gx - 5, y=gy - 4, width=10, height=8, rx=3,
                     transform=f"rotate({r.uniform(0, 90):.0f} {gx:.1f} {gy:.1f})")
    return svg_doc(w, h, body)


def VadaPavView_PotatoMix(w, h, p):
    sw = 4
    cx, cy = w / 2, h / 2 + 6
    body = c.shadow(cx, h - 10, w * 0.42, 8)
    body += c.blob(cx, cy, w * 0.44, h * 0.36, sw, "#f2c14e", "mix", 12, 0.1)
    r = c.rng("mixlumps")
    for _ in range(9):  # lumps of mashed potato catching the light, shade under each
        lx, ly = cx + r.uniform(-0.32, 0.3) * w, cy + r.uniform(-0.22, 0.2) * h
        lr = r.uniform(6, 11)
        body += c.plain("ellipse", "#d9a53a", cx=lx + 2, cy=ly + 3, rx=lr, ry=lr * 0.7, opacity="0.7")
        body += c.plain("ellipse", "#f8d878", cx=lx, cy=ly, rx=lr, ry=lr * 0.7)
    body += c.crumbs(cx - w * 0.36, cy - h * 0.28, w * 0.72, h * 0.56, ["#d8342b", "#2e7d32", "#43a047", "#e09a00"],
                     30, 5, "mixbits")
    body += c.gloss(cx - w * 0.2, cy - h * 0.2, w * 0.1, h * 0.06, 0.5, -10)
    return svg_doc(w, h, body)


def Common_Spoon(w, h, p):
    # Along the diagonal, bowl at the lower left, 108 from the centre.
    L, t = 284, 56  # its bowl and its handle's end whole inside the picture
    spoon = c.spoon(-L / 2, -t / 2, L, t, 4.5)
    return svg_doc(w, h, c.group(spoon, f"translate({w / 2} {h / 2}) rotate(-45)"))


def VadaPavView_Hand(w, h, p):
    # An open hand, palm up, fingers curled up on the right and the thumb on
    # the left, so the portion drawn at its centre sits in the cup.
    sw = 4
    skin = "#ffd7b0"
    cx, cy = w / 2, h / 2
    body = c.el("rect", PALETTE["blue"], sw, x=cx - 30, y=h - 30, width=60, height=26, rx=7)
    for i, (dx, top) in enumerate(((20, -2), (34, 4), (46, 12))):
        body += c.el("rect", skin, sw * 0.9, x=cx + dx, y=cy + top, width=18, height=44, rx=9)
    body += c.el("path", skin, sw, d=(f"M{cx - 52:.2f},{cy + 4:.2f} C{cx - 50:.2f},{cy + 40:.2f} "
                                      f"{cx + 50:.2f},{cy + 44:.2f} {cx + 56:.2f},{cy + 6:.2f} "
                                      f"C{cx + 40:.2f},{cy + 20:.2f} {cx - 36:.2f},{cy + 20:.2f} {cx - 52:.2f},{cy + 4:.2f} Z"))
    body += c.el("ellipse", skin, sw, cx=cx - 50, cy=cy - 4, rx=11, ry=24, transform=f"rotate(-25 {cx - 50} {cy - 4})")
    body += c.plain("path", "#e8a97e", d=f"M{cx - 30},{cy + 22} q30,10 60,0", stroke="#e8a97e", stroke_width=3,
                    fill_opacity="0")
    return svg_doc(w, h, body)


# ------------------------------------------------------------- frying view
# Stove 412 x 246 at (161, 265); kadhai 380 x 280 at (211, 331) with its rim
# centred at (211, 352); oil 300 x 180 at (207, 350).
STOVE_AT = (161, 265, 412, 246)
PAN_AT = (211, 331, 380, 280)
PAN_RIM = (211, 352, 170, 100)  # centre and radii in design points
PAN_SW = 5


def Common_Stove(w, h, p):
    # The frying views show the stove from design x -45: its left 92 pixels
    # stay empty, so what shows is a whole stove clear of the screen's edge.
    pl = Place(*STOVE_AT)
    sw = 5
    left = 92  # the stove starts 47 points into the screen
    top_y = pl.y(372)
    front_y = pl.y(200)
    steel, steel_light, steel_dark = "#d7dee5", "#eef2f6", "#9aa5b1"
    body = c.el("path", steel, sw, d=(f"M{left + 20:.2f},{top_y:.2f} L{w - 24:.2f},{top_y:.2f} "
                                      f"L{w - sw:.2f},{front_y:.2f} L{left:.2f},{front_y:.2f} Z"))
    # light from the upper left: a bright back edge, a shaded right side
    body += c.plain("path", steel_light, d=(f"M{left + 24:.2f},{top_y + sw:.2f} L{w - 30:.2f},{top_y + sw:.2f} "
                                            f"L{w - 34:.2f},{top_y + 14:.2f} L{left + 20:.2f},{top_y + 14:.2f} Z"))
    body += c.plain("path", "#b9c3cd", d=(f"M{w - 60:.2f},{top_y + sw:.2f} L{w - 26:.2f},{top_y + sw:.2f} "
                                          f"L{w - sw * 1.5:.2f},{front_y - 2:.2f} L{w - 48:.2f},{front_y - 2:.2f} Z"),
                    opacity="0.7")
    body += c.el("rect", "#aeb8c2", sw, x=left - 2, y=front_y, width=w - left - sw / 2 + 2,
                 height=h - front_y - sw / 2, rx=10)
    body += c.plain("rect", steel_light, x=left + 6, y=front_y + sw, width=w - left - 20, height=5, rx=2.5,
                    opacity="0.8")
    body += c.plain("rect", steel_dark, x=left + 4, y=h - 16, width=w - left - 14, height=8, rx=4, opacity="0.6")
    bx, by = pl.p(209, 296)
    body += c.el("ellipse", "#2b2c33", sw, cx=bx, cy=by, rx=120, ry=56)
    body += c.el("ellipse", "#575a66", sw * 0.6, cx=bx, cy=by, rx=70, ry=32)
    body += c.plain("ellipse", "#7b7f8c", cx=bx - 30, cy=by - 14, rx=30, ry=7, opacity="0.7")
    for kx in (left + 55, (left + w) / 2 + 10, w - 60):
        kcy = front_y + (h - front_y) * 0.48
        body += c.el("circle", "#2b2c33", sw * 0.8, cx=kx, cy=kcy, r=16)
        body += c.plain("circle", "#4c4f5a", cx=kx - 4, cy=kcy - 4, r=7)
        body += c.line([(kx, kcy - 13), (kx, kcy)], "#ffffff", 3.5)
    # shrunk a little about the burner, which the pan and flame sit on, so
    # the front's outline is whole at the bottom and right
    return svg_doc(w, h, c.inset(body, w, h, 4, about=(bx, by)))


def Common_Fire(w, h, stage, p):
    # Tongues of flame on the burner ring under the kadhai: the kadhai hides
    # the middle, the tongues show at its sides and just below it.
    pl = Place(209, 293, w, h)
    cx, cy = pl.p(211, 238)
    r = c.rng(f"fire{stage}")
    body = ""
    n = 15
    for i in range(n):
        a = math.pi * (0.0 + 1.0 * i / (n - 1))
        # the tongues stay within the stove's top, under the kadhai
        fx = cx - (w * 0.31) * math.cos(a)
        fy = cy + 36 * math.sin(a)
        fh = (62 - 15 * math.sin(a)) * r.uniform(0.8, 1.1) * (1.0 if (i + stage) % 2 else 0.8)
        body += c.flame(fx, min(fy, h - 3), w * 0.075, fh, sw=2.5)
    return svg_doc(w, h, body)


def _pan_geometry(w, h):
    pl = Place(*PAN_AT)
    cx, cy = pl.p(PAN_RIM[0], PAN_RIM[1])
    # A little narrower than the rim's place, so the whole kadhai keeps clear
    # of the screen's left edge where the frying views show it.
    rx, ry = PAN_RIM[2] - 6, PAN_RIM[3] - 3
    lip = 12
    return pl, cx, cy, rx, ry, rx - lip, ry - lip * ry / rx


def Common_Pan_Back(w, h, p):
    pl, cx, cy, rx, ry, irx, iry = _pan_geometry(w, h)
    sw = PAN_SW
    body = c.el("ellipse", IRON, sw, cx=cx, cy=cy, rx=rx, ry=ry)
    body += c.el("ellipse", "#2a2b31", sw * 0.6, cx=cx, cy=cy, rx=irx, ry=iry)
    body += c.plain("ellipse", "#34353d", cx=cx, cy=cy + iry * 0.2, rx=irx * 0.75, ry=iry * 0.6)
    body += c.gloss(cx - irx * 0.4, cy - iry * 0.6, irx * 0.25, iry * 0.06, 0.2, -8)
    return svg_doc(w, h, body)


def Common_Pan_Front(w, h, p):
    pl, cx, cy, rx, ry, irx, iry = _pan_geometry(w, h)
    sw = PAN_SW
    bottom = pl.y(222)
    # The body narrows quickly below the rim, like a wok, so the flames
    # under it show at its sides.
    body = (f"M{cx - rx:.2f},{cy:.2f} C{cx - rx:.2f},{cy + (bottom - cy) * 0.62:.2f} "
            f"{cx - rx * 0.55:.2f},{bottom:.2f} {cx:.2f},{bottom:.2f} "
            f"C{cx + rx * 0.55:.2f},{bottom:.2f} {cx + rx:.2f},{cy + (bottom - cy) * 0.62:.2f} {cx + rx:.2f},{cy:.2f} "
            f"A{rx:.2f},{ry:.2f} 0 0 1 {cx - rx:.2f},{cy:.2f} Z")
    out = c.el("path", IRON, sw, d=body)
    out += c.gloss(cx - rx * 0.6, cy + ry * 0.75, rx * 0.08, (bottom - cy) * 0.22, 0.35, 35)
    lip = (f"M{cx - rx:.2f},{cy:.2f} A{rx:.2f},{ry:.2f} 0 0 0 {cx + rx:.2f},{cy:.2f} "
           f"L{cx + irx:.2f},{cy:.2f} A{irx:.2f},{iry:.2f} 0 0 1 {cx - irx:.2f},{cy:.2f} Z")
    out += c.el("path", "#575a66", sw * 0.6, d=lip)
    # Two loop handles on the belly, inside the rim's width.
    for sd in (-1, 1):
        hx, hy = cx + sd * rx * 0.8, cy + (bottom - cy) * 0.42
        out += c.plain("ellipse", "none", cx=hx, cy=hy, rx=11, ry=15, stroke=OUTLINE, stroke_width=13)
        out += c.plain("ellipse", "none", cx=hx, cy=hy, rx=11, ry=15, stroke="#6a6d7a", stroke_width=6)
    return svg_doc(w, h, out)


def Common_OilInPan(w, h, p):
    sw = 3
    body = c.oil_surface(w / 2, h / 2, w / 2 - sw, h / 2 - sw, sw * 1.5, bubbles=9, key="oilpan")
    return svg_doc(w, h, body)


def Common_Oil_icon(w, h, p):
    sw = 4
    body = c.el("path", "#fbe7a0", sw, d=(f"M{w * 0.36:.2f},{h * 0.1:.2f} L{w * 0.64:.2f},{h * 0.1:.2f} "
                                          f"L{w * 0.64:.2f},{h * 0.22:.2f} C{w * 0.95:.2f},{h * 0.3:.2f} "
                                          f"{w * 0.95:.2f},{h * 0.32:.2f} {w * 0.95:.2f},{h * 0.4:.2f} "
                                          f"L{w * 0.95:.2f},{h * 0.94:.2f} Q{w / 2:.2f},{h - sw / 2:.2f} {w * 0.05:.2f},"
                                          f"{h * 0.94:.2f} L{w * 0.05:.2f},{h * 0.4:.2f} C{w * 0.05:.2f},{h * 0.32:.2f} "
                                          f"{w * 0.05:.2f},{h * 0.3:.2f} {w * 0.36:.2f},{h * 0.22:.2f} Z"))
    body += c.plain("rect", PALETTE["oil"], x=w * 0.05 + sw / 2, y=h * 0.42, width=w * 0.9 - sw, height=h * 0.5,
                    rx=8)
    body += c.el("rect", PALETTE["green"], sw * 0.8, x=w * 0.05, y=h * 0.5, width=w * 0.9, height=h * 0.26)
    body += c.el("path", PALETTE["oil"], 2.5, d=(f"M{w / 2:.2f},{h * 0.53:.2f} C{w * 0.62:.2f},{h * 0.62:.2f} "
                                                 f"{w * 0.6:.2f},{h * 0.72:.2f} {w / 2:.2f},{h * 0.72:.2f} "
                                                 f"C{w * 0.4:.2f},{h * 0.72:.2f} {w * 0.38:.2f},{h * 0.62:.2f} "
                                                 f"{w / 2:.2f},{h * 0.53:.2f} Z"))
    body += c.el("rect", PALETTE["red"], sw, x=w * 0.32, y=sw, width=w * 0.36, height=h * 0.1 - sw / 2, rx=4)
    body += c.plain("rect", "#ffffff", x=w * 0.16, y=h * 0.38, width=w * 0.08, height=h * 0.5, rx=4, opacity="0.6")
    return svg_doc(w, h, body)


def Common_OilFall(w, h, stage, p):
    # Leans from the bottle's mouth (upper right) down to the oil (lower left).
    sw = 3
    x0, x1 = w * 0.72, w * 0.38
    d = (f"M{x0 - 7:.2f},0 C{x0 - 8:.2f},{h * 0.4:.2f} {x1 - 8:.2f},{h * 0.6:.2f} {x1 - 10:.2f},{h - 6:.2f} "
         f"L{x1 + 10:.2f},{h - 6:.2f} C{x1 + 8:.2f},{h * 0.6:.2f} {x0 + 8:.2f},{h * 0.4:.2f} {x0 + 7:.2f},0 Z")
    body = c.el("path", PALETTE["oil"], sw, d=d)
    off = 0 if stage == 1 else h * 0.15
    for k in range(3):
        t = ((k * 0.3 + off / h) % 0.9) + 0.05
        px = x0 + (x1 - x0) * t
        body += c.line([(px - 2, h * t), (px - 3, h * t + h * 0.1)], "#fff6c8", 3, opacity="0.9")
    body += c.el("ellipse", "#f7d35a", 2, cx=x1, cy=h - 8, rx=16 + 4 * (stage - 1), ry=5)
    return svg_doc(w, h, body)


def Common_Lighter_On(w, h, p):
    # Held at its centre; the flame's tip is 200 left of and 60 above it.
    return svg_doc(w, h, c.gas_lighter(w / 2, h / 2, 4, lit=True))


def dummy(w, h, p):
    return svg_doc(w, h, "")


def Common_Fry_Spoon_Icon(w, h, p):
    # Slotted skimmer: the round bowl's centre is 110 left of the picture's
    # centre, the whole bowl inside the picture; the handle ends 56 short of
    # the right side, so at its home it keeps clear of the next-dish button.
    sw = 4
    bcx, cy = w / 2 - 110, h / 2
    r = bcx - sw - 2
    end = w - 64
    body = c.el("rect", STEEL, sw, x=bcx + r - 6, y=cy - 6, width=end - 60 - (bcx + r - 6), height=12, rx=6)
    body += c.el("rect", PALETTE["wood_dark"], sw, x=end - 74, y=cy - 10, width=74, height=20, rx=10)
    body += c.el("circle", "#dfe6ec", sw, cx=bcx, cy=cy, r=r)
    for ring, n in ((0.0, 1), (0.38, 6), (0.72, 11)):
        for i in range(n):
            a = 2 * math.pi * i / n
            body += c.plain("circle", "#6b7682", cx=bcx + r * ring * math.cos(a), cy=cy + r * ring * math.sin(a),
                            r=max(2.0, r * 0.08))
    return svg_doc(w, h, body)


# ------------------------------------------------------------- eating view


def bhel_plate(w, h, p):
    body = c.shadow(w / 2, h * 0.56, w * 0.49, h * 0.44)
    body += c.plate(4, 4, w - 8, h - 12, 5, colour="#f4f7fa", rim_colour=PALETTE["red"])
    return svg_doc(w, h, body)


# The vada pav as it lies on the plate, in design points; each layer picture
# is shown at 0.9 around its own centre.
VP_SCALE = 0.9


def _layer(w, h, centre, draw):
    cx, cy = centre
    # design point (x, y) -> pixel of a picture shown at 0.9 around centre
    def px(x, y):
        return w / 2 + (x - cx) / VP_SCALE, h / 2 - (y - cy) / VP_SCALE
    return svg_doc(w, h, draw(px))


def vada_cut_down(w, h, p):
    def draw(px):
        x, y = px(513, 255)
        return food.bun_bottom(x, y, 300, 100, 5)
    return _layer(w, h, (513, 301), draw)


def vada_1(w, h, p):
    def draw(px):
        x, y = px(513, 300)
        out = c.el("path", "#3f9a3a", 4, d=(f"M{x - 150:.2f},{y + 16:.2f} q75,-30 150,-8 q75,-22 150,8 "
                                            f"q-75,34 -150,10 q-75,24 -150,-10 Z"))
        out += food.vada(x, y + 4, 124, 52, 5, stage=4, key="vp")
        out += food.chilli(x + 90, y + 30, 110, 4, angle=-12)
        return out
    return _layer(w, h, (513, 314), draw)


def vada_cut_up(w, h, p):
    def draw(px):
        x, y = px(520, 372)
        return c.group(food.bun_top(x, y, 296, 118, 5), f"rotate(-7 {x:.1f} {y:.1f})")
    return _layer(w, h, (514, 319), draw)


def _bottom_crust(px):
    x, y = px(513, 255)
    return food.bun_bottom(x, y, 300, 100, 5)


def _vada_crust(px):
    x, y = px(513, 300)
    return food.vada(x, y + 4, 124, 52, 5, stage=4, key="vp")


def _top_crust(px):
    x, y = px(520, 372)
    return c.group(food.bun_top(x, y, 296, 118, 5), f"rotate(-7 {x:.1f} {y:.1f})")


def vada_cut_down_inside(w, h, p):
    return _layer(w, h, (513, 301), lambda px: food.inside(w, h, _bottom_crust(px),
                                                            food.crumb_texture(0, 0, w, h, "vpin1"), "vp1"))


def vada_1_inside(w, h, p):
    return _layer(w, h, (513, 314), lambda px: food.inside(w, h, _vada_crust(px),
                                                            food.potato_texture(0, 0, w, h, "vpin2", peas=0.5),
                                                            "vp2"))


def vada_cut_up_inside(w, h, p):
    return _layer(w, h, (514, 319), lambda px: food.inside(w, h, _top_crust(px),
                                                            food.crumb_texture(0, 0, w, h, "vpin3"), "vp3"))


# Sauce bowl 140 x 136: the bowl fills rows 20..108; the inside is centred
# about 22 above the picture's centre, where the contents go (20 above).
SAUCE_BOX = (2, 20, 136, 88)
SAUCE_RIM = 0.58


def Common_SauceBowl_Back(w, h, p):
    return svg_doc(w, h, c.bowl_back(*SAUCE_BOX, 4, STEEL, rim=SAUCE_RIM))


def Common_SauceBowl_Front(w, h, p):
    return svg_doc(w, h, c.bowl_front(*SAUCE_BOX, 4, STEEL, rim=SAUCE_RIM))


def chatani(w, h, p):
    colour = "#4caf50" if p.get("green") else "#9c3d1c"
    return svg_doc(w, h, food.chutney(w / 2, h / 2, w / 2 - 4, h / 2 - 4, 4, colour, key="ch" + colour))


DRAW = {
    "Common_Bowl_Back": Common_Bowl_Back, "Common_Bowl_Front": Common_Bowl_Front,
    "VadaPavView_Flour_InBowl": VadaPavView_Flour_InBowl, "VadaPavView_Soda_InBowl": VadaPavView_Soda_InBowl,
    "VadaPavView_TurmericPowder_InBowl": VadaPavView_TurmericPowder_InBowl,
    "VadaPavView_chilliPowder_InBowl": VadaPavView_chilliPowder_InBowl,
    "VadaPavView_Salt_Bowl": VadaPavView_Salt_Bowl, "Common_Water": Common_Water,
    "VadaPavView_batter_6": VadaPavView_batter_6, "VadaPavView_FlourPack_Icon": VadaPavView_FlourPack_Icon,
    "VadaPavView_FlourPack_USe": VadaPavView_FlourPack_USe, "Common_salt": Common_salt,
    "VadaPavView_BakingSoda": VadaPavView_BakingSoda, "VadaPavView_RedChilliPowder": VadaPavView_RedChilliPowder,
    "VadaPavView_TurmericPowder": VadaPavView_TurmericPowder, "Common_Jug_icon": Common_Jug_icon,
    "Common_Jug_Use": Common_Jug_Use, "VadaPavView_Whisk": VadaPavView_Whisk,
    "Common_Board": Common_Board, "EatingView_Peeler": EatingView_Peeler, "VadaPavView_plate": VadaPavView_plate,
    "VadaPavView_Vada": VadaPavView_Vada, "VadaPavView_PotatoMasher": VadaPavView_PotatoMasher,
    "VadaPavView_Asafetida": VadaPavView_Asafetida, "VadaPavView_GarlicBowl": VadaPavView_GarlicBowl,
    "Common_plate": Common_plate, "VadaPavView_Lemon": VadaPavView_Lemon, "VadaPavView_coriender": VadaPavView_coriender,
    "VadaPavView_2_RedChilliPowder": VadaPavView_2_RedChilliPowder,
    "VadaPavView_2_TurmericPowder": VadaPavView_2_TurmericPowder, "VadaPavView_2_Hing": VadaPavView_2_Hing,
    "VadaPavView_Garlic": VadaPavView_Garlic, "VadaPavView_PotatoMix": VadaPavView_PotatoMix,
    "Common_Spoon": Common_Spoon, "VadaPavView_Hand": VadaPavView_Hand,
    "Common_Stove": Common_Stove, "Common_Pan_Back": Common_Pan_Back, "Common_Pan_Front": Common_Pan_Front,
    "Common_OilInPan": Common_OilInPan, "Common_Oil_icon": Common_Oil_icon, "Common_Lighter_On": Common_Lighter_On,
    "dummy": dummy, "Common_Fry_Spoon_Icon": Common_Fry_Spoon_Icon,
    "bhel-plate": bhel_plate, "vada-cut-down": vada_cut_down, "vada-1": vada_1, "vada-cut-up": vada_cut_up,
    "vada-cut-down-inside": vada_cut_down_inside, "vada-1-inside": vada_1_inside,
    "vada-cut-up-inside": vada_cut_up_inside,
    "Common_SauceBowl_Back": Common_SauceBowl_Back, "Common_SauceBowl_Front": Common_SauceBowl_Front,
    "chatani_1": chatani, "chatani_2": chatani,
}

RANGE_DRAW = {
    "Common_WaterFall": Common_WaterFall, "VadapavView_Potato": VadapavView_Potato,
    "VadaPavView_Lemon": VadaPavView_Lemon_n, "VadaPavView_FriedVada": VadaPavView_FriedVada,
    "Common_Fire": Common_Fire, "Common_OilFall": Common_OilFall,
}
