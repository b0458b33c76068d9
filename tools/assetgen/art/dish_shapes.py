"""Shapes the four dish sets (samosa, pani puri, bhel puri, dabeli) share:
vegetables whole and chopped, piles and surfaces of food, samosas, puris,
buns, diagonal spoons and ladles, knives and rolling pins in the poses the
cooking views use, trays and packs, and where contents sit in the shared
bowls and the kadhai.

Same conventions as common.py: every function returns SVG markup for pixels
with y down and takes the outline width sw explicitly. The dish modules pick a
drawing function by the first manifest param of each line (see dispatch()).

Sections: the palette (C) and helpers; where contents sit; vegetables;
scattered pieces; samosa and puri; buns; tools; dispatch."""

import math

from art import common, style
from art.common import blob, el, gloss, group, line, plain, rng, shade, smooth_path

P = style.PALETTE
O = style.OUTLINE

# Food colours beyond the shared palette (all bright, flat, outlined in O).
C = {
    "onion": "#a8427e",
    "onion_light": "#c96aa0",
    "onion_flesh": "#f8e6f0",
    "onion_ring": "#dfa2c4",
    "tomato": P["red"],
    "tomato_flesh": "#f47a62",
    "tomato_calyx": "#3f9b3a",
    "chilli": "#3f9b3a",
    "chilli_light": "#69c45a",
    "leaf": P["green"],
    "leaf_dark": "#2f8a36",
    "garlic": "#f7f0de",
    "pea": "#7cc142",
    "potato_cube": "#f6d77a",
    "dough": "#f7e3b4",
    "dough_edge": "#e8c98a",
    "samosa_raw": "#f5e2b2",
    "samosa_gold": "#e39a34",
    "samosa_brown": "#c7701f",
    "puri_raw": "#f4dfad",
    "puri_gold": "#eeb04a",
    "pani": "#7fcf72",
    "pani_dark": "#56a84d",
    "sweet_pani": "#a6522c",
    "chutney_green": "#4f9d3a",
    "tamarind": "#8e3a1c",
    "masala_yellow": "#f0b53c",
    "masala_red": "#cf5a2c",
    "pomegranate": "#d81b3c",
    "peanut": "#cf9452",
    "sev": "#f4b526",
    "chickpea": "#ddb064",
    "puffed_rice": "#fdf6e2",
    "bun": "#e9a95c",
    "bun_top": "#d9853a",
    "bun_crumb": "#fbe6b8",
    "butter": "#ffe27a",
    "coriander_powder": "#a98c4a",
    "garam_masala": "#7a4a28",
    "turmeric": P["turmeric"],
    "red_chilli": "#d83a26",
    "salt": "#ffffff",
    "paper": "#fffdf6",
}


def sw_for(w, h):
    """The outline width of a picture of w x h (the shared rule of style.py)."""
    return style.stroke_width(w, h)


def doc(w, h, body, defs=""):
    return style.svg_doc(w, h, body, defs)


def _f(v):
    return f"{v:.2f}"


def poly(points):
    return "M" + " L".join(f"{_f(x)},{_f(y)}" for x, y in points) + " Z"


def rotate(markup, angle, cx, cy):
    return group(markup, f"rotate({angle:.2f} {cx:.2f} {cy:.2f})")


# --------------------------------------------------- where contents sit

# The shared containers' insides, relative to the container's centre, in
# design points (y up): the mixing bowl's rim, a sauce bowl's contents spot,
# the kadhai's oil surface.
MIXING_BOWL = (0.0, 28.0, 154.0, 44.0)
SAUCE_BOWL = (0.0, 20.0, 60.0, 23.0)
KADHAI = (0.0, 21.0, 150.0, 88.0)


class Spot:
    """Maps design points (y up) into the pixels of a picture of w x h shown
    centred on (cx, cy) at `scale`, so contents line up with their container."""

    def __init__(self, cx, cy, w, h, scale=1.0):
        self.cx, self.cy, self.w, self.h, self.s = cx, cy, w, h, scale

    def p(self, x, y):
        return (self.w / 2 + (x - self.cx) / self.s, self.h / 2 - (y - self.cy) / self.s)

    def d(self, v):
        return v / self.s


def inside(container, at, picture_at, w, h, scale=1.0):
    """(cx, cy, rx, ry) in a picture's pixels of the inside of `container`
    (one of the tuples above) standing at design point `at`, for a picture
    of w x h shown at `picture_at` with `scale`."""
    dx, dy, rx, ry = container
    sp = Spot(picture_at[0], picture_at[1], w, h, scale)
    px, py = sp.p(at[0] + dx, at[1] + dy)
    return px, py, sp.d(rx), sp.d(ry)


def clip_to_inside(markup, cx, cy, rx, ry, key):
    """Clips markup to what shows inside a bowl: the inside ellipse's lower
    half and everything above its middle (a heap may rise over the rim, but
    nothing hangs below the bowl's lip)."""
    cid = "in" + "".join(ch for ch in key if ch.isalnum())
    d = (f"M{cx - rx:.2f},{cy:.2f} A{rx:.2f},{ry:.2f} 0 0 0 {cx + rx:.2f},{cy:.2f} "
         f"L{cx + rx:.2f},-10000 L{cx - rx:.2f},-10000 Z")
    return f'<clipPath id="{cid}"><path d="{d}"/></clipPath>' + group(markup, clip_path=f"url(#{cid})")


# ------------------------------------------------------------ vegetables


def onion(cx, cy, r, sw, key="onion"):
    """A whole red onion: round bulb, pointed top with a dry stalk, root tuft."""
    pts = [(cx, cy - 1.25 * r), (cx + 0.3 * r, cy - 0.9 * r), (cx + 0.95 * r, cy - 0.2 * r),
           (cx + 0.85 * r, cy + 0.6 * r), (cx, cy + 0.95 * r), (cx - 0.85 * r, cy + 0.6 * r),
           (cx - 0.95 * r, cy - 0.2 * r), (cx - 0.3 * r, cy - 0.9 * r)]
    out = ""
    for i in range(-2, 3):
        rx = cx + i * r * 0.07
        out += line([(rx, cy + 0.9 * r), (rx + i * r * 0.12, cy + 1.15 * r)], O, max(1.5, sw * 0.8))
    out += el("path", C["onion"], sw, d=smooth_path(pts))
    for k in (-0.55, -0.2, 0.2, 0.55):
        out += plain("path", "none", d=(f"M{_f(cx + k * r * 0.3)},{_f(cy - 1.05 * r)} "
                                        f"Q{_f(cx + k * r * 1.9)},{_f(cy)} {_f(cx + k * r * 0.5)},"
                                        f"{_f(cy + 0.9 * r)}"),
                     stroke=C["onion_light"], stroke_width=max(1.5, sw * 0.7))
    out += el("path", P["wood_dark"], sw * 0.7, d=poly([(cx - 0.08 * r, cy - 1.2 * r),
                                                        (cx + 0.05 * r, cy - 1.55 * r),
                                                        (cx + 0.12 * r, cy - 1.2 * r)]))
    out += gloss(cx - 0.45 * r, cy - 0.25 * r, r * 0.14, r * 0.32, 0.5, 20)
    return out


def onion_half(cx, cy, r, sw, flip=False):
    """Half an onion lying cut face up: purple skin rim and pale rings."""
    s = -1 if flip else 1
    out = el("path", C["onion"], sw, d=(
        f"M{_f(cx - r)},{_f(cy)} C{_f(cx - r)},{_f(cy + 0.75 * r)} {_f(cx + r)},{_f(cy + 0.75 * r)} "
        f"{_f(cx + r)},{_f(cy)} Z"))
    out += el("ellipse", C["onion_flesh"], sw, cx=cx, cy=cy, rx=r, ry=r * 0.45)
    for k in (0.78, 0.56, 0.34):
        out += plain("ellipse", "none", cx=cx + s * r * (1 - k) * 0.15, cy=cy, rx=r * k, ry=r * 0.45 * k,
                     stroke=C["onion_ring"], stroke_width=max(1.5, sw * 0.8))
    out += el("ellipse", C["onion_ring"], 0, cx=cx + s * r * 0.14, cy=cy, rx=r * 0.12, ry=r * 0.06)
    return out


def tomato(cx, cy, r, sw):
    """A whole tomato: red, slightly flattened, green star-shaped calyx on top."""
    out = el("path", C["tomato"], sw, d=smooth_path([
        (cx, cy - 0.82 * r), (cx + 0.7 * r, cy - 0.75 * r), (cx + r, cy), (cx + 0.7 * r, cy + 0.8 * r),
        (cx, cy + 0.9 * r), (cx - 0.7 * r, cy + 0.8 * r), (cx - r, cy), (cx - 0.7 * r, cy - 0.75 * r)]))
    out += plain("path", shade(C["tomato"], -0.15), opacity="0.6", d=(
        f"M{_f(cx + 0.35 * r)},{_f(cy + 0.78 * r)} C{_f(cx + 0.85 * r)},{_f(cy + 0.5 * r)} "
        f"{_f(cx + 0.95 * r)},{_f(cy)} {_f(cx + 0.8 * r)},{_f(cy - 0.45 * r)} "
        f"C{_f(cx + 0.85 * r)},{_f(cy + 0.2 * r)} {_f(cx + 0.6 * r)},{_f(cy + 0.7 * r)} Z"))
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r * (0.42 if i % 2 == 0 else 0.14)
        star.append((cx + rr * math.cos(a) * 1.2, cy - 0.72 * r + rr * math.sin(a) * 0.55))
    out += el("path", C["tomato_calyx"], sw * 0.8, d=poly(star))
    out += el("rect", C["tomato_calyx"], sw * 0.7, x=cx - r * 0.05, y=cy - 1.02 * r, width=r * 0.1,
              height=r * 0.28, rx=r * 0.04)
    out += gloss(cx - 0.45 * r, cy - 0.3 * r, r * 0.16, r * 0.26, 0.55, 30)
    return out


def chilli(x0, y0, x1, y1, width, sw, colour=None, bend=0.25):
    """One long green chilli from its stem end (x0, y0) to its tip (x1, y1)."""
    colour = colour or C["chilli"]
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / n, dx / n
    pts_top, pts_bot = [], []
    steps = 8
    for i in range(steps + 1):
        t = i / steps
        bx = x0 + dx * t + nx * n * bend * math.sin(math.pi * t)
        by = y0 + dy * t + ny * n * bend * math.sin(math.pi * t)
        wt = width / 2 * (1 - t ** 2.2) + width * 0.04
        pts_top.append((bx + nx * wt, by + ny * wt))
        pts_bot.append((bx - nx * wt, by - ny * wt))
    body = pts_top + pts_bot[::-1]
    out = el("path", colour, sw, d=smooth_path(body))
    mid = pts_top[2:6]
    out += line([(px - nx * width * 0.18, py - ny * width * 0.18) for px, py in mid], "#ffffff",
                max(1.5, width * 0.12), opacity="0.45")
    sx, sy = x0 - dx / n * width * 0.55, y0 - dy / n * width * 0.55
    out += line([(x0, y0), (sx, sy), (sx - nx * width * 0.3, sy - ny * width * 0.3)], O, width * 0.28 + sw)
    out += line([(x0, y0), (sx, sy), (sx - nx * width * 0.3, sy - ny * width * 0.3)], C["leaf_dark"],
                width * 0.28)
    out += el("ellipse", C["leaf_dark"], sw * 0.7, cx=x0, cy=y0, rx=width * 0.42, ry=width * 0.42)
    return out


def leaf(cx, cy, s, angle, colour, sw):
    """A coriander leaf: three rounded lobes."""
    out = ""
    for a in (-40, 0, 40):
        t = math.radians(angle + a)
        lx, ly = cx + s * 0.45 * math.cos(t), cy + s * 0.45 * math.sin(t)
        out += el("circle", colour, sw, cx=lx, cy=ly, r=s * 0.36)
    out += el("circle", colour, 0, cx=cx, cy=cy, r=s * 0.3)
    return out


def coriander_bunch(cx, cy, w, h, sw, key="coriander"):
    """A bunch of coriander: thin stems gathered by a band at the bottom, a
    round crown of many small three-lobed leaves on top."""
    r = rng(key)
    base = (cx, cy + h * 0.45)
    crown_cy, crown_rx, crown_ry = cy - h * 0.12, w * 0.42, h * 0.3
    tops = []
    n = 9
    for i in range(n):
        t = (i + 0.5) / n
        tops.append((cx + crown_rx * 0.8 * (2 * t - 1), crown_cy + crown_ry * 0.35 * abs(2 * t - 1)))
    out = ""
    stem = "#7bbf4a"
    for tx, ty in tops:
        mid = ((base[0] + tx) / 2, (base[1] + ty) / 2 + h * 0.02)
        out += line([base, mid, (tx, ty)], O, max(2.5, w * 0.018) + sw)
        out += line([base, mid, (tx, ty)], stem, max(2.5, w * 0.018))
    leaves = []
    for _ in range(44):
        while True:
            u, v = r.uniform(-1, 1), r.uniform(-1, 1)
            if u * u + v * v <= 1:
                break
        leaves.append((cx + u * crown_rx, crown_cy + v * crown_ry, r.uniform(0, 360), r.random()))
    leaves.sort(key=lambda p: p[1])
    # fresh greens: mostly bright leaves, a few darker ones for depth and a
    # few light ones catching the sun
    for lx, ly, a, k in leaves:
        colour = C["leaf_dark"] if k > 0.88 else ("#7cc856" if k < 0.25 else C["leaf"])
        out += leaf(lx, ly, w * (0.1 + 0.04 * k), a, colour, sw * 0.6)
    out += el("rect", P["red"], sw * 0.7, x=cx - w * 0.06, y=cy + h * 0.28, width=w * 0.12, height=h * 0.07,
              rx=h * 0.02)
    return out


def potato_whole(cx, cy, rx, ry, sw, key="potato", peeled=False):
    """A boiled potato: an irregular oval with a few eyes (no eyes when peeled)."""
    fill = P["potato_peeled"] if peeled else P["potato"]
    out = blob(cx, cy, rx, ry, sw, fill, key, bumps=9, jitter=0.07)
    r = rng(key + "eyes")
    if not peeled:
        for _ in range(3):
            ex, ey = cx + r.uniform(-0.5, 0.5) * rx, cy + r.uniform(-0.4, 0.4) * ry
            out += plain("ellipse", shade(fill, -0.35), cx=ex, cy=ey, rx=rx * 0.06, ry=ry * 0.04)
    out += gloss(cx - rx * 0.4, cy - ry * 0.35, rx * 0.2, ry * 0.12, 0.5, -20)
    return out


# ------------------------------------------------------- scattered pieces


def _points_in_ellipse(x, y, w, h, count, key, margin=0.0, pile=False):
    """Repeatable points in the ellipse of the box; a pile crowds them towards
    the middle, like a heap of chopped food."""
    r = rng(key)
    pts = []
    cx, cy = x + w / 2, y + h / 2
    for _ in range(count):
        if pile:
            a, k = r.uniform(0, 2 * math.pi), (1 - margin) * r.random() ** 0.75
            u, v = k * math.cos(a), k * math.sin(a)
        else:
            while True:
                u, v = r.uniform(-1, 1), r.uniform(-1, 1)
                if u * u + v * v <= (1 - margin) ** 2:
                    break
        pts.append((cx + u * w / 2, cy + v * h / 2, r.uniform(0, 360), r.uniform(0.8, 1.2)))
    # Far pieces first, near ones (lower on the picture) over them.
    pts.sort(key=lambda p: p[1])
    return pts


def piece(kind, px, py, s, a, sw):
    """One small piece of food of the given kind, about s pixels across."""
    if kind == "onion":
        # A chopped onion petal: pale flesh with the purple skin layer on one edge.
        body = (el("rect", C["onion_flesh"], sw, x=px - s / 2, y=py - s * 0.32, width=s, height=s * 0.64,
                   rx=s * 0.18)
                + line([(px - s * 0.4, py - s * 0.22), (px, py - s * 0.3), (px + s * 0.4, py - s * 0.22)],
                       C["onion"], max(1.5, s * 0.16))
                + line([(px - s * 0.3, py + s * 0.05), (px + s * 0.3, py + s * 0.05)], C["onion_ring"],
                       max(1.0, s * 0.07)))
        return rotate(body, a, px, py)
    if kind == "tomato":
        return rotate(el("rect", C["tomato"], sw, x=px - s / 2, y=py - s / 2, width=s, height=s, rx=s * 0.22)
                      + plain("rect", C["tomato_flesh"], x=px - s * 0.3, y=py - s * 0.3, width=s * 0.6,
                              height=s * 0.6, rx=s * 0.15)
                      + plain("circle", P["yellow"], cx=px, cy=py, r=s * 0.1), a, px, py)
    if kind == "chilli":
        return (el("circle", C["chilli"], sw, cx=px, cy=py, r=s / 2)
                + el("circle", C["chilli_light"], sw * 0.5, cx=px, cy=py, r=s * 0.3)
                + plain("circle", "#fff6c0", cx=px + s * 0.08, cy=py - s * 0.05, r=s * 0.08))
    if kind == "coriander":
        return leaf(px, py, s * 0.7, a, C["leaf"] if int(a) % 3 else C["leaf_dark"], sw * 0.6)
    if kind == "garlic":
        return rotate(el("rect", C["garlic"], sw, x=px - s / 2, y=py - s * 0.4, width=s, height=s * 0.8,
                         rx=s * 0.3), a, px, py)
    if kind == "potato":
        return rotate(el("rect", C["potato_cube"], sw, x=px - s / 2, y=py - s / 2, width=s, height=s,
                         rx=s * 0.18)
                      + plain("rect", shade(C["potato_cube"], 0.35), x=px - s * 0.35, y=py - s * 0.35,
                              width=s * 0.45, height=s * 0.3, rx=s * 0.1), a % 40 - 20, px, py)
    if kind == "pea":
        return (el("circle", C["pea"], sw, cx=px, cy=py, r=s / 2)
                + plain("circle", "#ffffff", cx=px - s * 0.15, cy=py - s * 0.15, r=s * 0.12, opacity="0.6"))
    if kind == "chickpea":
        return (el("circle", C["chickpea"], sw, cx=px, cy=py, r=s / 2)
                + plain("path", "none", d=(f"M{_f(px - s * 0.1)},{_f(py - s * 0.45)} "
                                           f"Q{_f(px + s * 0.05)},{_f(py - s * 0.1)} {_f(px + s * 0.3)},"
                                           f"{_f(py - s * 0.2)}"),
                        stroke=shade(C["chickpea"], -0.35), stroke_width=max(1.2, s * 0.08))
                + plain("circle", "#ffffff", cx=px - s * 0.18, cy=py + s * 0.05, r=s * 0.1, opacity="0.5"))
    if kind == "pomegranate":
        return (el("ellipse", C["pomegranate"], sw * 0.8, cx=px, cy=py, rx=s * 0.4, ry=s * 0.5,
                   transform=f"rotate({a:.0f} {_f(px)} {_f(py)})")
                + plain("circle", "#ffffff", cx=px - s * 0.12, cy=py - s * 0.15, r=s * 0.11, opacity="0.7"))
    if kind == "peanut":
        return rotate(el("ellipse", C["peanut"], sw * 0.8, cx=px, cy=py, rx=s * 0.5, ry=s * 0.32)
                      + plain("ellipse", shade(C["peanut"], 0.3), cx=px - s * 0.15, cy=py - s * 0.08,
                              rx=s * 0.18, ry=s * 0.08), a, px, py)
    if kind == "sev":
        t = math.radians(a)
        pts = []
        for i in range(5):
            k = (i - 2) / 2
            pts.append((px + s * 0.6 * k * math.cos(t) - s * 0.12 * (i % 2) * math.sin(t),
                        py + s * 0.6 * k * math.sin(t) + s * 0.12 * (i % 2) * math.cos(t)))
        return line(pts, O, s * 0.16 + sw * 1.4) + line(pts, C["sev"], s * 0.16)
    if kind == "puffed_rice":
        return rotate(el("ellipse", C["puffed_rice"], sw * 0.7, cx=px, cy=py, rx=s * 0.5, ry=s * 0.27)
                      + plain("ellipse", "#e9d8a8", cx=px + s * 0.15, cy=py + s * 0.06, rx=s * 0.2,
                              ry=s * 0.08), a, px, py)
    if kind == "papdi":
        return rotate(el("circle", C["puri_gold"], sw * 0.8, cx=px, cy=py, r=s / 2)
                      + plain("circle", shade(C["puri_gold"], -0.2), cx=px + s * 0.12, cy=py - s * 0.08,
                              r=s * 0.06)
                      + plain("circle", shade(C["puri_gold"], -0.2), cx=px - s * 0.15, cy=py + s * 0.1,
                              r=s * 0.06), a, px, py)
    raise ValueError(f"no piece kind {kind}")


def pieces(kind, x, y, w, h, count, size, key, sw, margin=0.05, pile=False):
    """A repeatable scatter of pieces of one kind inside the ellipse of the box."""
    out = ""
    for px, py, a, k in _points_in_ellipse(x, y, w, h, count, key, margin, pile):
        out += piece(kind, px, py, size * k, a, sw)
    return out


def mixed_pieces(kinds, x, y, w, h, count, size, key, sw, margin=0.05):
    """A scatter that takes its kinds in turn (a mix of chopped things)."""
    out = ""
    for i, (px, py, a, k) in enumerate(_points_in_ellipse(x, y, w, h, count, key, margin)):
        out += piece(kinds[i % len(kinds)], px, py, size * k, a, sw)
    return out


def heap(cx, cy, rx, ry, fill, sw, key, grains=None, grain_count=0, grain_size=3.0):
    """A soft mound of powder or mash, flat at the bottom, with optional grains."""
    d = (f"M{_f(cx - rx)},{_f(cy + ry * 0.55)} "
         f"C{_f(cx - rx * 0.9)},{_f(cy - ry * 0.2)} {_f(cx - rx * 0.45)},{_f(cy - ry)} {_f(cx)},{_f(cy - ry)} "
         f"C{_f(cx + rx * 0.45)},{_f(cy - ry)} {_f(cx + rx * 0.9)},{_f(cy - ry * 0.2)} "
         f"{_f(cx + rx)},{_f(cy + ry * 0.55)} "
         f"C{_f(cx + rx * 0.6)},{_f(cy + ry * 0.95)} {_f(cx - rx * 0.6)},{_f(cy + ry * 0.95)} "
         f"{_f(cx - rx)},{_f(cy + ry * 0.55)} Z")
    out = el("path", fill, sw, d=d)
    if grains:
        out += common.crumbs(cx - rx * 0.7, cy - ry * 0.6, rx * 1.4, ry * 1.2, grains, grain_count, grain_size,
                             key)
    out += gloss(cx - rx * 0.35, cy - ry * 0.45, rx * 0.2, ry * 0.12, 0.45, -15)
    return out


def surface(cx, cy, rx, ry, fill, sw, key, kinds=None, count=0, size=6.0, gloss_on=True):
    """The top of something that fills a container: an ellipse, optionally
    strewn with pieces (chopped vegetables, chickpeas, leaves)."""
    out = el("ellipse", fill, sw * 0.8, cx=cx, cy=cy, rx=rx, ry=ry)
    out += plain("ellipse", shade(fill, -0.12), cx=cx, cy=cy + ry * 0.3, rx=rx * 0.85, ry=ry * 0.5,
                 opacity="0.5")
    if kinds:
        out += mixed_pieces(kinds, cx - rx * 0.92, cy - ry * 0.88, rx * 1.84, ry * 1.76, count, size, key, sw * 0.6)
    if gloss_on:
        out += gloss(cx - rx * 0.45, cy - ry * 0.4, rx * 0.2, ry * 0.13, 0.45, -10)
    return out


def liquid(cx, cy, rx, ry, colour, sw, ripples=True):
    """A glossy liquid surface (pani, chutney, oil) filling an ellipse."""
    out = el("ellipse", colour, sw * 0.8, cx=cx, cy=cy, rx=rx, ry=ry)
    out += plain("ellipse", shade(colour, -0.15), cx=cx, cy=cy + ry * 0.28, rx=rx * 0.8, ry=ry * 0.55,
                 opacity="0.55")
    if ripples:
        out += plain("ellipse", "none", cx=cx + rx * 0.15, cy=cy + ry * 0.05, rx=rx * 0.4, ry=ry * 0.32,
                     stroke=shade(colour, 0.35), stroke_width=max(1.2, sw * 0.5), opacity="0.8")
    out += gloss(cx - rx * 0.45, cy - ry * 0.4, rx * 0.22, ry * 0.14, 0.65, -10)
    return out


# ------------------------------------------------------- samosa and puri


def samosa(x, y, w, h, sw, base=None, edge=None, blisters=0, key="samosa"):
    """A samosa seen from the front: a fat rounded triangle with a lit and a
    shaded face, a folded seam down its front and a crimped edge."""
    base = base or C["samosa_gold"]
    edge = edge or shade(base, -0.2)
    top = (x + w * 0.5, y + sw)
    left = (x + sw, y + h - sw)
    right = (x + w - sw, y + h - sw)
    d = (f"M{_f(top[0])},{_f(top[1])} "
         f"C{_f(top[0] + w * 0.1)},{_f(top[1] + h * 0.05)} {_f(right[0] + w * 0.02)},{_f(right[1] - h * 0.25)} "
         f"{_f(right[0])},{_f(right[1])} "
         f"C{_f(right[0] - w * 0.3)},{_f(right[1] + h * 0.03)} {_f(left[0] + w * 0.3)},{_f(left[1] + h * 0.03)} "
         f"{_f(left[0])},{_f(left[1])} "
         f"C{_f(left[0] - w * 0.02)},{_f(left[1] - h * 0.25)} {_f(top[0] - w * 0.1)},{_f(top[1] + h * 0.05)} "
         f"{_f(top[0])},{_f(top[1])} Z")
    out = common.shadow(x + w / 2, y + h - sw, w * 0.42, h * 0.06)
    out += el("path", base, sw, d=d)
    seam_x = x + w * 0.58
    out += plain("path", shade(base, -0.14), d=(
        f"M{_f(top[0])},{_f(top[1] + sw)} C{_f(top[0] + w * 0.08)},{_f(top[1] + h * 0.1)} "
        f"{_f(right[0] - w * 0.02)},{_f(right[1] - h * 0.3)} {_f(right[0] - sw)},{_f(right[1] - sw)} "
        f"C{_f(right[0] - w * 0.15)},{_f(right[1])} {_f(seam_x + w * 0.05)},{_f(right[1] - sw)} "
        f"{_f(seam_x)},{_f(y + h * 0.96)} Z"), opacity="0.9")
    out += line([(top[0] + sw * 0.5, top[1] + sw * 2), (seam_x - w * 0.02, y + h * 0.55), (seam_x, y + h * 0.95)],
                edge, max(1.5, sw * 0.8))
    r = rng(key)
    for _ in range(blisters):
        bx = x + w * r.uniform(0.25, 0.75)
        by = y + h * r.uniform(0.45, 0.85)
        out += plain("circle", shade(base, -0.25), cx=bx, cy=by, r=max(1.2, w * r.uniform(0.012, 0.025)))
    # Crimped bottom edge.
    n = 7
    for i in range(n):
        t = (i + 0.5) / n
        px = left[0] + (right[0] - left[0]) * t
        out += line([(px, y + h - sw * 2.2), (px + w * 0.02, y + h - sw * 0.6)], edge, max(1.2, sw * 0.6))
    out += gloss(x + w * 0.36, y + h * 0.42, w * 0.05, h * 0.16, 0.45, 25)
    return out


def puri_fried(cx, cy, rx, ry, sw, colour=None, hole=False, key="puri"):
    """A puffed golden puri: a round hollow ball with dark spots; with `hole`
    its top is cracked open for the filling."""
    colour = colour or C["puri_gold"]
    out = el("ellipse", colour, sw, cx=cx, cy=cy, rx=rx, ry=ry)
    out += plain("ellipse", shade(colour, -0.15), cx=cx + rx * 0.1, cy=cy + ry * 0.3, rx=rx * 0.85,
                 ry=ry * 0.6, opacity="0.55")
    r = rng(key)
    for _ in range(6):
        a = r.uniform(0, 2 * math.pi)
        k = r.uniform(0.2, 0.8)
        out += plain("circle", shade(colour, -0.3), cx=cx + rx * k * math.cos(a), cy=cy + ry * k * math.sin(a),
                     r=max(1.2, rx * 0.05), opacity="0.7")
    if hole:
        hx, hy, hrx, hry = cx, cy - ry * 0.35, rx * 0.48, ry * 0.28
        pts = []
        for i in range(14):
            a = 2 * math.pi * i / 14
            k = 1 + (0.12 if i % 2 else -0.08)
            pts.append((hx + hrx * k * math.cos(a), hy + hry * k * math.sin(a)))
        out += el("path", "#7a4a1c", sw * 0.8, d=poly(pts))
        out += plain("ellipse", "#5a3410", cx=hx, cy=hy + hry * 0.2, rx=hrx * 0.7, ry=hry * 0.55)
    else:
        out += gloss(cx - rx * 0.4, cy - ry * 0.4, rx * 0.22, ry * 0.14, 0.6, -20)
    return out


def puri_flat(cx, cy, rx, ry, sw, colour=None):
    """A raw flat puri disc of dough, seen from a little above."""
    colour = colour or C["puri_raw"]
    out = el("ellipse", shade(colour, -0.12), sw, cx=cx, cy=cy + ry * 0.1, rx=rx, ry=ry * 0.9)
    out += el("ellipse", colour, sw, cx=cx, cy=cy - ry * 0.05, rx=rx, ry=ry * 0.85)
    out += plain("ellipse", shade(colour, 0.3), cx=cx - rx * 0.3, cy=cy - ry * 0.3, rx=rx * 0.25, ry=ry * 0.15,
                 opacity="0.7")
    return out


# ------------------------------------------------------------- buns


def bun_bottom(x, y, w, h, sw, colour=None):
    """The lower half of a pav bun seen from the side: soft cut face on top."""
    colour = colour or C["bun"]
    out = el("path", colour, sw, d=(
        f"M{_f(x + sw)},{_f(y + h * 0.25)} C{_f(x + sw)},{_f(y + h * 0.85)} {_f(x + w * 0.2)},{_f(y + h - sw)} "
        f"{_f(x + w / 2)},{_f(y + h - sw)} C{_f(x + w * 0.8)},{_f(y + h - sw)} {_f(x + w - sw)},{_f(y + h * 0.85)} "
        f"{_f(x + w - sw)},{_f(y + h * 0.25)} Z"))
    out += el("ellipse", C["bun_crumb"], sw * 0.8, cx=x + w / 2, cy=y + h * 0.25, rx=w / 2 - sw, ry=h * 0.22)
    out += common.crumbs(x + w * 0.15, y + h * 0.12, w * 0.7, h * 0.25, [shade(C["bun_crumb"], -0.1)], 14,
                         max(2.0, w * 0.02), f"crumb{w}{h}")
    return out


def bun_top(x, y, w, h, sw, colour=None):
    """The domed top half of a pav bun: glossy golden brown."""
    colour = colour or C["bun_top"]
    out = el("path", colour, sw, d=(
        f"M{_f(x + sw)},{_f(y + h * 0.85)} C{_f(x + sw)},{_f(y + h * 0.1)} {_f(x + w * 0.25)},{_f(y + sw)} "
        f"{_f(x + w / 2)},{_f(y + sw)} C{_f(x + w * 0.75)},{_f(y + sw)} {_f(x + w - sw)},{_f(y + h * 0.1)} "
        f"{_f(x + w - sw)},{_f(y + h * 0.85)} C{_f(x + w * 0.7)},{_f(y + h - sw)} {_f(x + w * 0.3)},"
        f"{_f(y + h - sw)} {_f(x + sw)},{_f(y + h * 0.85)} Z"))
    out += plain("path", shade(colour, 0.25), opacity="0.8", d=(
        f"M{_f(x + w * 0.12)},{_f(y + h * 0.75)} C{_f(x + w * 0.25)},{_f(y + h * 0.92)} {_f(x + w * 0.75)},"
        f"{_f(y + h * 0.92)} {_f(x + w * 0.88)},{_f(y + h * 0.75)} C{_f(x + w * 0.7)},{_f(y + h * 0.84)} "
        f"{_f(x + w * 0.3)},{_f(y + h * 0.84)} Z"))
    out += gloss(x + w * 0.32, y + h * 0.3, w * 0.14, h * 0.1, 0.55, -15)
    return out


# ------------------------------------------------------------- tools


def diag_spoon(w, h, sw, bowl, bowl_r, handle_end, colour=None, load=None,
               handle_colour=None, slotted=False, deep=False):
    """A spoon lying diagonally: its bowl at `bowl` (centre, pixels), its handle
    running to `handle_end`. `load` is markup drawn in the bowl (food on it)."""
    colour = colour or P["steel"]
    bx, by = bowl
    hx, hy = handle_end
    ang = math.degrees(math.atan2(hy - by, hx - bx))
    hw = max(sw * 2.5, bowl_r * 0.34)
    out = line([(bx, by), (hx, hy)], O, hw + sw * 2)
    out += line([(bx, by), (hx, hy)], colour, hw)
    if handle_colour:
        gx = bx + (hx - bx) * 0.55
        gy = by + (hy - by) * 0.55
        out += line([(gx, gy), (hx, hy)], O, hw * 1.5 + sw * 2)
        out += line([(gx, gy), (hx, hy)], handle_colour, hw * 1.5)
    out += line([(bx + (hx - bx) * 0.3, by + (hy - by) * 0.3 - hw * 0.2),
                 (bx + (hx - bx) * 0.5, by + (hy - by) * 0.5 - hw * 0.2)], "#ffffff", hw * 0.3, opacity="0.6")
    # The bowl is an oval along the handle's axis, its far end pointing away
    # from the handle.
    cup = el("ellipse", colour, sw, cx=bx, cy=by, rx=bowl_r * 1.25, ry=bowl_r * (0.95 if deep else 0.85))
    cup += el("ellipse", shade(colour, -0.2), sw * 0.6, cx=bx - bowl_r * 0.05, cy=by, rx=bowl_r * 1.0,
              ry=bowl_r * (0.72 if deep else 0.64))
    if slotted:
        for i in range(-1, 2):
            for j in range(-1, 2):
                if abs(i) + abs(j) < 2:
                    cup += plain("circle", O, cx=bx + i * bowl_r * 0.32, cy=by + j * bowl_r * 0.24,
                                 r=bowl_r * 0.07)
    out += rotate(cup, ang, bx, by)
    if load:
        out += load
    else:
        out += gloss(bx - bowl_r * 0.3, by - bowl_r * 0.25, bowl_r * 0.22, bowl_r * 0.1, 0.6, ang)
    return out


def steel_spoon(bowl, angle, length, thickness, sw, load=""):
    """The shared steel spoon (common.spoon) laid at `angle` degrees, with the
    centre of its bowl at `bowl` (pixels); `load` is markup drawn over the
    bowl, unturned (food on the spoon)."""
    brx = min(length * 0.2, thickness * 0.7)
    d = length / 2 - sw / 2 - brx  # from the spoon's centre back to its bowl
    t = math.radians(angle)
    cx, cy = bowl[0] + d * math.cos(t), bowl[1] + d * math.sin(t)
    body = common.spoon(-length / 2, -thickness / 2, length, thickness, sw)
    return group(body, f"translate({_f(cx)} {_f(cy)}) rotate({angle:.2f})") + load


def common_plate(x, y, w, h, sw=4):
    """A plate drawn like the shared Common_plate (white, green rim)."""
    return common.plate(x + 3, y + 3, w - 6, h - 8, sw, colour="#ffffff", rim_colour=P["green"])


def knife_vertical(x, y, w, h, sw):
    """A knife held for chopping: handle at the top, blade pointing down."""
    # common.knife lies horizontally with its blade on the left; a quarter turn
    # anticlockwise brings the blade to the bottom.
    return group(common.knife(0, 0, h, w, sw), f"translate({_f(x)} {_f(y + h)}) rotate(-90)")


def rolling_pin_vertical(x, y, w, h, sw):
    """A rolling pin standing along the picture's height."""
    return group(common.rolling_pin(0, 0, h, w, sw), f"translate({_f(x + w)} {_f(y)}) rotate(90)")


def brush(x, y, w, h, sw, bristle=None, handle=None, oily=True):
    """A pastry brush held upright: wooden handle on top, yellow bristles below."""
    bristle = bristle or P["yellow"]
    handle = handle or P["wood"]
    cx = x + w / 2
    hw = w * 0.34
    out = el("rect", handle, sw, x=cx - hw / 2, y=y + sw, width=hw, height=h * 0.6, rx=hw / 2)
    out += el("circle", shade(handle, -0.35), sw * 0.6, cx=cx, cy=y + h * 0.08, r=hw * 0.18)
    out += el("rect", P["steel"], sw, x=cx - w * 0.3, y=y + h * 0.55, width=w * 0.6, height=h * 0.1, rx=h * 0.02)
    bt = y + h * 0.64
    d = (f"M{_f(cx - w * 0.3)},{_f(bt)} L{_f(cx + w * 0.3)},{_f(bt)} L{_f(cx + w * 0.42)},{_f(y + h - sw)} "
         f"L{_f(cx - w * 0.42)},{_f(y + h - sw)} Z")
    out += el("path", bristle, sw, d=d)
    for i in range(1, 6):
        t = i / 6
        out += line([(cx - w * 0.3 + w * 0.6 * t, bt + h * 0.02), (cx - w * 0.42 + w * 0.84 * t, y + h - sw * 2)],
                    shade(bristle, -0.25), max(1.2, sw * 0.5))
    if oily:
        out += plain("path", P["oil"], opacity="0.8", d=(
            f"M{_f(cx - w * 0.38)},{_f(y + h * 0.86)} L{_f(cx + w * 0.38)},{_f(y + h * 0.86)} "
            f"L{_f(cx + w * 0.41)},{_f(y + h - sw * 1.5)} L{_f(cx - w * 0.41)},{_f(y + h - sw * 1.5)} Z"))
    return out


def steel_tray(x, y, w, h, sw, colour=None, rim=None):
    """A rectangular steel serving tray with a raised rim, seen from above."""
    colour = colour or P["steel"]
    rim = rim or max(sw * 3, min(w, h) * 0.07)
    out = el("rect", shade(colour, -0.2), sw, x=x + sw / 2, y=y + sw / 2 + h * 0.04, width=w - sw,
             height=h - sw - h * 0.04, rx=min(w, h) * 0.14)
    out += el("rect", colour, sw, x=x + sw / 2, y=y + sw / 2, width=w - sw, height=h - sw - h * 0.05,
              rx=min(w, h) * 0.14)
    out += el("rect", shade(colour, 0.3), sw * 0.6, x=x + rim, y=y + rim, width=w - 2 * rim,
              height=h - 2 * rim - h * 0.05, rx=min(w, h) * 0.09)
    out += gloss(x + w * 0.25, y + rim * 1.6, w * 0.16, h * 0.03, 0.55, 0)
    return out


def pack(x, y, w, h, sw, colour, label, emblem):
    """A paper food pack standing upright: folded top, a coloured label band
    and an emblem (markup centred in the label)."""
    top_h = h * 0.14
    body = (f"M{_f(x + w * 0.06)},{_f(y + top_h)} L{_f(x + w * 0.94)},{_f(y + top_h)} "
            f"L{_f(x + w - sw)},{_f(y + h - sw)} L{_f(x + sw)},{_f(y + h - sw)} Z")
    out = el("path", colour, sw, d=body)
    out += el("path", shade(colour, -0.1), sw, d=(
        f"M{_f(x + w * 0.06)},{_f(y + top_h)} L{_f(x + w * 0.12)},{_f(y + sw)} L{_f(x + w * 0.88)},{_f(y + sw)} "
        f"L{_f(x + w * 0.94)},{_f(y + top_h)} Z"))
    for i in range(1, 8):
        fx = x + w * 0.12 + w * 0.76 * i / 8
        out += line([(fx, y + sw * 1.5), (fx, y + top_h - sw)], shade(colour, -0.3), max(1.0, sw * 0.4))
    out += el("rect", label, sw * 0.8, x=x + w * 0.08, y=y + h * 0.36, width=w * 0.84, height=h * 0.4, rx=h * 0.05)
    out += emblem
    out += plain("rect", "#ffffff", x=x + w * 0.14, y=y + h * 0.2, width=w * 0.08, height=h * 0.7, opacity="0.35",
                 rx=w * 0.04)
    return out


def wheat(cx, cy, s, sw, colour=None):
    """A wheat ear: a stalk with grains on both sides (the flour emblem)."""
    colour = colour or P["turmeric"]
    out = line([(cx, cy + s * 0.5), (cx, cy - s * 0.5)], O, s * 0.07 + sw)
    out += line([(cx, cy + s * 0.5), (cx, cy - s * 0.5)], colour, s * 0.07)
    for i in range(4):
        gy = cy - s * 0.35 + i * s * 0.18
        for side in (-1, 1):
            out += el("ellipse", colour, sw * 0.6, cx=cx + side * s * 0.1, cy=gy, rx=s * 0.09, ry=s * 0.05,
                      transform=f"rotate({side * -35} {_f(cx + side * s * 0.1)} {_f(gy)})")
    out += el("ellipse", colour, sw * 0.6, cx=cx, cy=cy - s * 0.5, rx=s * 0.05, ry=s * 0.09)
    return out


def stream(x0, y0, x1, y1, width, colour, sw, wobble=0.15):
    """A falling stream (flour, chutney): a ribbon from (x0, y0) down to (x1, y1)
    that narrows as it falls, with a round splash at the end."""
    n = 8
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        px = x0 + (x1 - x0) * t + math.sin(t * math.pi * 2) * width * wobble
        py = y0 + (y1 - y0) * t
        wt = width * (1 - 0.45 * t) / 2
        left.append((px - wt, py))
        right.append((px + wt, py))
    out = el("path", colour, sw, d=smooth_path(left + right[::-1]))
    out += line([(x0 - width * 0.15, y0 + (y1 - y0) * 0.1), (x0 + (x1 - x0) * 0.5 - width * 0.12,
                                                            y0 + (y1 - y0) * 0.5)], "#ffffff", width * 0.12,
                opacity="0.55")
    return out


# ------------------------------------------------------------ dispatch


def dispatch(table, area, name, width, height, params, stage=None):
    """render() of a dish module: the manifest line's first param names the
    drawing function in `table`; it gets (w, h, sw, stage, options) and returns
    the picture's body. Unknown kinds fail loudly with the file name."""
    if not params:
        raise ValueError(f"{name}: manifest/{area}.txt gives no drawing kind")
    kind = params[0]
    fn = table.get(kind)
    if fn is None:
        raise ValueError(f"{name}: art/{area}.py has no drawing kind '{kind}'")
    opts = common.kv(params[1:])
    return doc(width, height, fn(width, height, sw_for(width, height), stage, opts))
