"""Samosa pictures: flour pack and dough, the rolling board and wrapper stages,
knives and rolling pins, the chopping vegetables (shared with bhel puri), the
filling bowls, spice tray and spoons, the samosa cones, frying stages and the
finished plate.

Sections: dough; wrapper board; tools; chopping vegetables; filling cooking;
filling cones; frying; eating; the drawing table (DRAW) and render."""

import math

from art import food
from art import common, dish_shapes as ds, style
from art.common import el, gloss, group, line, plain, rng, shade
from art.dish_shapes import C

P = style.PALETTE
O_LINE = style.OUTLINE


# ------------------------------------------------------------------ dough


def _flour_emblem(cx, top, w, h, sw):
    """A wheat ear over the word FLOUR, for the pack's label (top: label top)."""
    size = common.fit_font_size("FLOUR", w * 0.7, h * 0.1, outline=sw)
    return (ds.wheat(cx, top + h * 0.15, h * 0.2, sw)
            + common.title_text("FLOUR", cx, top + h * 0.32, size, outline_width=max(2.0, size * 0.14)))


def flour_pack(w, h, sw, stage, o):
    """A paper pack of flour with a red label: a wheat ear and FLOUR."""
    return ds.pack(0, 0, w, h, sw, "#fbf4e4", P["red"], _flour_emblem(w / 2, h * 0.36, w, h, sw))


def flour_pack_pour(w, h, sw, stage, o):
    """The flour pack tipped over, its open top at the left, pouring a stream
    of flour straight down to the picture's lower-left corner."""
    pw, ph, angle = w * 0.42, h * 0.48, -100.0
    ox, oy = w * 0.19, h * 0.36  # where the open top ends up
    # Vector from the pack's centre to the middle of its top, turned by angle.
    t = math.radians(angle)
    vx, vy = ph / 2 * math.sin(t), -ph / 2 * math.cos(t)
    pcx, pcy = ox - vx, oy - vy
    body = ds.pack(pcx - pw / 2, pcy - ph / 2, pw, ph, sw, "#fbf4e4", P["red"],
                   _flour_emblem(pcx, pcy - ph / 2 + ph * 0.36, pw, ph, sw))
    tipped = group(body, f"rotate({angle} {pcx:.2f} {pcy:.2f})")
    flour = ds.stream(ox, oy, ox - w * 0.02, h - sw * 4, w * 0.13, C["paper"], sw, wobble=0.08)
    flour += ds.heap(ox - w * 0.02, h - h * 0.07, w * 0.14, h * 0.06, C["paper"], sw, "flourland")
    for i, (px, py, pr) in enumerate(((0.06, 0.86, 0.05), (0.3, 0.84, 0.045), (0.12, 0.78, 0.035),
                                      (0.26, 0.76, 0.03))):
        flour += plain("circle", "#ffffff", cx=w * px, cy=h * py, r=w * pr, opacity="0.75")
    return flour + tipped


def _bowl_contents(w, h, o, markup_fn, key):
    """Contents of the mixing bowl at (506, 280), for a picture shown at the
    design point at=x,y given in the manifest: drawn by markup_fn(cx, cy, rx,
    ry) around the rim's inside in this picture's pixels and clipped to it."""
    at = tuple(float(v) for v in o["at"].split(","))
    cx, cy, rx, ry = ds.inside(ds.MIXING_BOWL, (506, 280), at, w, h)
    return ds.clip_to_inside(markup_fn(cx, cy, rx, ry), cx, cy, rx * 0.98, ry * 0.98, key)


def flour_in_bowl(w, h, sw, stage, o):
    """A soft white mound of flour lying in the mixing bowl."""
    def draw(cx, cy, rx, ry):
        return ds.heap(w / 2, h * 0.58, w * 0.46, h * 0.5, C["paper"], sw, "flour", ["#efe6d0", "#ffffff"], 26,
                       max(2.0, w * 0.015))
    return _bowl_contents(w, h, o, draw, "flourbowl")


def salt_heap(w, h, sw, stage, o):
    """A small heap of white salt crystals (in the bowl, or on the bhel)."""
    def draw(cx=None, cy=None, rx=None, ry=None):
        return ds.heap(w / 2, h * 0.58, w / 2 - sw, h * 0.42, "#ffffff", sw, "salt", ["#bfe0f5", "#e0f0fb"], 14,
                       max(2.0, w * 0.04))
    if "at" in o:
        return _bowl_contents(w, h, o, draw, "saltbowl")
    return draw()


def dough_in_bowl(w, h, sw, stage, o):
    """The finished dough: one smooth, soft, slightly glossy ball in the bowl."""
    def draw(cx, cy, rx, ry):
        bx, by = w / 2, h * 0.55
        out = ds.blob(bx, by, w * 0.34, h * 0.44, sw, C["dough"], "doughball", bumps=10, jitter=0.07)
        out += plain("ellipse", C["dough_edge"], cx=bx, cy=by + h * 0.26, rx=w * 0.28, ry=h * 0.12, opacity="0.6")
        # kneaded lumps and folds, a dusting of flour
        r = rng("doughlumps")
        for _ in range(5):
            lx, ly = bx + r.uniform(-0.22, 0.2) * w, by + r.uniform(-0.22, 0.14) * h
            out += plain("ellipse", shade(C["dough"], 0.35), cx=lx, cy=ly, rx=w * r.uniform(0.04, 0.07),
                         ry=h * r.uniform(0.06, 0.1), opacity="0.8")
            out += line([(lx - w * 0.04, ly + h * 0.1), (lx + w * 0.03, ly + h * 0.12)], C["dough_edge"],
                        max(1.5, sw * 0.5), opacity="0.8")
        for _ in range(14):
            out += plain("circle", "#ffffff", cx=bx + r.uniform(-0.26, 0.26) * w, cy=by + r.uniform(-0.3, 0.2) * h,
                         r=max(1.0, w * 0.006), opacity="0.9")
        out += gloss(bx - w * 0.12, by - h * 0.2, w * 0.07, h * 0.08, 0.6, -15)
        return out
    return _bowl_contents(w, h, o, draw, "doughbowl")


# ------------------------------------------------------- wrapper board


def rolling_board(w, h, sw, stage, o):
    """A round wooden rolling board (chakla) on three short feet, seen from
    above: as large as its picture, so the rolled sheet always lies on it."""
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - sw, h / 2 - sw - h * 0.03
    out = el("ellipse", P["wood_dark"], sw, cx=cx, cy=cy + h * 0.03, rx=rx, ry=ry)
    out += el("ellipse", P["wood"], sw, cx=cx, cy=cy, rx=rx, ry=ry)
    for k in (0.82, 0.6, 0.36):
        out += plain("ellipse", "none", cx=cx + rx * 0.03, cy=cy - ry * 0.02, rx=rx * k, ry=ry * k,
                     stroke=shade(P["wood"], -0.15), stroke_width=max(1.5, sw * 0.6))
    out += gloss(cx - rx * 0.5, cy - ry * 0.55, rx * 0.18, ry * 0.06, 0.4, -25)
    return out


# Sheet outline: a soft superellipse, wide enough to hold the seven cut puris.
def _sheet(cx, cy, a, b, n=2.4, steps=48, key="sheet", jitter=0.012):
    r = rng(key)
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        c, s = math.cos(t), math.sin(t)
        k = 1 + r.uniform(-jitter, jitter)
        pts.append((cx + a * k * math.copysign(abs(c) ** (2 / n), c), cy + b * k * math.copysign(abs(s) ** (2 / n), s)))
    return pts


def _dough_sheet(cx, cy, a, b, sw, key, fill=None):
    """A soft rolled sheet: a thin, warm edge rather than a hard outline, a
    paler rim where it is thinnest, the pin's faint strokes and a dusting of
    flour."""
    fill = fill or C["dough"]
    pts = _sheet(cx, cy, a, b, key=key)
    edge = shade(fill, -0.38)
    out = plain("path", shade(fill, -0.16), d=common.smooth_path([(x, y + sw) for x, y in pts]))
    out += plain("path", fill, d=common.smooth_path(pts), stroke=edge, stroke_width=max(1.5, sw * 0.6))
    inner = [(cx + (x - cx) * 0.9, cy + (y - cy) * 0.9) for x, y in pts]
    out += plain("path", shade(fill, -0.05), d=common.smooth_path(inner), opacity="0.7")
    r = rng(key + "dust")
    for i in range(6):
        yy = cy + b * (-0.6 + 0.24 * i)
        out += plain("path", "none", d=f"M{cx - a * 0.55:.1f},{yy:.1f} q{a * 0.55:.1f},{b * 0.06:.1f} {a * 1.1:.1f},0",
                     stroke=shade(fill, -0.1), stroke_width=max(1.2, sw * 0.5), opacity="0.6")
    for _ in range(int(a * b / 500)):
        out += plain("circle", "#ffffff", cx=cx + r.uniform(-0.8, 0.8) * a, cy=cy + r.uniform(-0.75, 0.75) * b,
                     r=r.uniform(1.0, 2.4), opacity=f"{r.uniform(0.5, 0.9):.2f}")
    out += gloss(cx - a * 0.4, cy - b * 0.45, a * 0.14, b * 0.05, 0.45, -10)
    return out


def roll_dough(w, h, sw, stage, o):
    """Rolling the dough: 1 a ball, then flatter and wider, 5 a thin sheet that
    fills the picture."""
    cx, cy = w / 2, h / 2
    if stage == 1:
        out = common.shadow(cx, cy + h * 0.2, w * 0.2, h * 0.05)
        return out + dough_ball(cx, cy, w * 0.2, h * 0.2, sw)
    k = (stage - 1) / 4.0
    a = w * (0.22 + 0.27 * k)
    b = h * (0.18 + 0.3 * k)
    return _dough_sheet(cx, cy, a - sw, b - sw, sw, f"sheet{stage}")


def dough_ball(cx, cy, rx, ry, sw):
    out = ds.blob(cx, cy, rx, ry, sw, C["dough"], "rollball", bumps=9, jitter=0.05)
    out += plain("ellipse", C["dough_edge"], cx=cx + rx * 0.1, cy=cy + ry * 0.45, rx=rx * 0.7, ry=ry * 0.3,
                 opacity="0.6")
    out += gloss(cx - rx * 0.35, cy - ry * 0.4, rx * 0.2, ry * 0.12, 0.6, -20)
    return out


def _half(cx, cy, a, b, side, sw, fill=None, oil=False):
    """One half of the round sheet, cut along its middle (side -1 left, 1 right)."""
    fill = fill or C["dough"]
    # the outside of the sheet on this side, leaving the ends of the cut to
    # meet it in rounded corners
    pts = [p for p in _sheet(cx, cy, a, b * 0.96, key="sheet5") if (p[0] - cx) * side > a * 0.12]
    pts.sort(key=lambda p: math.atan2(p[1] - cy, (p[0] - cx) * side))
    edge = [(cx, cy - b * 0.9)] + pts + [(cx, cy + b * 0.9)]
    # the same soft, warm edge as the whole sheet, not a hard outline
    d = common.smooth_path(edge, closed=False) + " Z"  # smooth round the outside, straight along the cut
    out = plain("path", shade(fill, -0.16), d=d, transform=f"translate(0 {sw:.2f})")
    out += plain("path", fill, d=d, stroke=shade(fill, -0.38), stroke_width=max(1.5, sw * 0.6))
    inner = [(cx + (x - cx) * 0.88 + side * a * 0.04, cy + (y - cy) * 0.9) for x, y in edge]
    out += plain("path", shade(fill, -0.05), d=common.smooth_path(inner, closed=False) + " Z", opacity="0.7")
    r = rng(f"half{side}")
    for _ in range(int(a * b / 900)):
        out += plain("circle", "#ffffff", cx=cx + side * r.uniform(0.1, 0.8) * a, cy=cy + r.uniform(-0.75, 0.75) * b,
                     r=r.uniform(1.0, 2.4), opacity=f"{r.uniform(0.5, 0.9):.2f}")
    if oil:
        out += plain("path", P["oil"], d=d, opacity="0.35")
        for i in range(3):
            yy = cy - b * 0.5 + i * b * 0.45
            out += line([(cx + side * a * 0.15, yy), (cx + side * a * 0.55, yy - b * 0.06),
                         (cx + side * a * 0.8, yy)], "#fff3b0", max(2.0, sw * 1.2), opacity="0.9")
    return out


def cut_dough(w, h, sw, stage, o):
    """Wrapper stages after rolling, all on the same spot of the board:
    cut (a knife line down the middle), apart (the two halves pulled apart),
    oiled (one half shining with oil), fold1 (a corner folded over), fold2
    (folded into an open cone)."""
    cx, cy = w / 2, h / 2
    a, b = w * 0.49 - sw, h * 0.48 - sw
    look = o.get("look")
    if look == "fold":
        look = f"fold{stage}"
    if look == "cut":
        out = _dough_sheet(cx, cy, a, b, sw, "sheet5")
        out += line([(cx, cy - b * 0.97), (cx + w * 0.005, cy + b * 0.97)], shade(C["dough_edge"], -0.35),
                    max(2.5, sw * 1.1))
        return out
    # the halves pulled apart keep within the sheet's width, and their
    # shadow (an outline lower) within the picture
    a, b = a - w * 0.04, b - sw
    if look == "apart":
        return _half(cx - w * 0.04, cy, a, b, -1, sw) + _half(cx + w * 0.04, cy, a, b, 1, sw)
    if look == "oiled":
        return _half(cx - w * 0.04, cy, a, b, -1, sw) + _half(cx + w * 0.04, cy, a, b, 1, sw, oil=True)
    if look == "fold1":
        out = _half(cx - w * 0.04, cy, a, b, -1, sw)
        # The right half: its lower corner folded up over itself.
        out += _half(cx + w * 0.04, cy, a, b, 1, sw, oil=True)
        fx = cx + w * 0.04
        out += el("path", shade(C["dough"], -0.04), sw, d=(
            f"M{fx:.2f},{cy + b * 0.95:.2f} C{fx + a * 0.5:.2f},{cy + b * 0.7:.2f} {fx + a * 0.85:.2f},"
            f"{cy + b * 0.25:.2f} {fx + a * 0.92:.2f},{cy:.2f} L{fx + a * 0.2:.2f},{cy - b * 0.25:.2f} Z"))
        out += line([(fx + a * 0.2, cy - b * 0.25), (fx + a * 0.92, cy)], C["dough_edge"], max(2.0, sw))
        return out
    if look == "fold2":
        out = _half(cx - w * 0.04, cy, a, b, -1, sw)
        out += cone(cx + w * 0.25, cy + h * 0.02, w * 0.36, h * 0.62, sw, C["dough"])
        return out
    raise ValueError(f"cut_dough has no look {look}")


def cone(cx, cy, w, h, sw, fill, inside=None):
    """A samosa wrapper folded into an open cone: point down, open mouth on top."""
    inside = inside or shade(fill, -0.22)
    top = cy - h / 2
    mouth_ry = h * 0.12
    out = el("ellipse", inside, sw, cx=cx, cy=top + mouth_ry, rx=w / 2 - sw, ry=mouth_ry)
    out += el("path", fill, sw, d=(
        f"M{cx - w / 2 + sw:.2f},{top + mouth_ry:.2f} A{w / 2 - sw:.2f},{mouth_ry:.2f} 0 0 0 "
        f"{cx + w / 2 - sw:.2f},{top + mouth_ry:.2f} L{cx + w * 0.04:.2f},{cy + h / 2 - sw:.2f} "
        f"Q{cx:.2f},{cy + h / 2:.2f} {cx - w * 0.04:.2f},{cy + h / 2 - sw:.2f} Z"))
    out += line([(cx + w * 0.08, top + mouth_ry * 1.9), (cx + w * 0.02, cy + h / 2 - sw * 2)], C["dough_edge"],
                max(2.0, sw * 0.9))
    out += gloss(cx - w * 0.18, cy - h * 0.05, w * 0.05, h * 0.18, 0.45, 12)
    return out


def oil_bowl(w, h, sw, stage, o):
    """A small steel bowl of golden oil."""
    cx, cy, rx, ry = common.bowl_inside(0, 0, w, h, sw, rim=0.5)
    contents = common.oil_surface(cx, cy + ry * 0.05, rx * 0.95, ry * 0.85, sw, bubbles=0)
    return common.inset(common.bowl(0, 0, w, h, sw, contents=contents, rim=0.5), w, h, sw)


def oil_brush(w, h, sw, stage, o):
    """A pastry brush held upright, its bristles dipped in oil."""
    return ds.brush(0, 0, w, h, sw)


# ----------------------------------------------------------------- tools


def knife(w, h, sw, stage, o):
    """Knife poses: icon (lying, blade left), use (held upright for chopping,
    blade down), rot (turned flat, blade right, to sweep the pieces aside)."""
    pose = o.get("pose", "icon")
    if pose == "icon":
        # inset by its outline, so the blade's tip and the handle's end are whole
        return common.shadow(w / 2, h * 0.8, w * 0.4, h * 0.1) + common.knife(sw, sw, w - 2 * sw, h - 2 * sw, sw)
    if pose == "use":
        # The knife fills the top of a taller picture: the views move the
        # picture's centre down a cut line that starts under the food, so the
        # blade, which hangs below that centre, passes through it.
        kh = float(o.get("knife", h))
        return ds.knife_vertical(sw, 0, w - 2 * sw, kh, sw)
    if pose == "rot":
        # inset by its outline, so the tip and the handle's end are whole
        return group(common.knife(sw, sw, w - 2 * sw, h * 0.9 - 2 * sw, sw), f"translate({w} {h * 0.1:.2f}) scale(-1 1)")
    raise ValueError(f"knife has no pose {pose}")


def rolling_pin(w, h, sw, stage, o):
    """A wooden rolling pin: lying along the picture's longer side."""
    # inset by its outline, so its handles' ends are whole
    if h > w:
        return ds.rolling_pin_vertical(sw, sw, w - 2 * sw, h - 2 * sw, sw)
    return common.rolling_pin(sw, sw, w - 2 * sw, h - 2 * sw, sw)


# ---------------------------------------------------- chopping vegetables

# The four vegetables of the chopping views (shared with bhel puri): 1 onion
# (cut twice: halves, then chopped), 2 tomato, 3 green chillies, 4 coriander.


def onion_bit(px, py, s, a, sw):
    """A piece of chopped onion: a curved slice of one of its rings, white
    and pale pink with the purple skin layer along its outer curve."""
    r_out, r_in = s * 0.62, s * 0.24
    t0, t1 = math.radians(-55), math.radians(55)

    def arc(rad, t):
        return px + rad * math.sin(t), py + s * 0.25 - rad * math.cos(t)

    (x0, y0), (x1, y1) = arc(r_out, t0), arc(r_out, t1)
    (x2, y2), (x3, y3) = arc(r_in, t1), arc(r_in, t0)
    d = (f"M{x0:.2f},{y0:.2f} A{r_out:.2f},{r_out:.2f} 0 0 1 {x1:.2f},{y1:.2f} L{x2:.2f},{y2:.2f} "
         f"A{r_in:.2f},{r_in:.2f} 0 0 0 {x3:.2f},{y3:.2f} Z")
    body = el("path", C["onion_flesh"], sw, d=d)
    rm = (r_out + r_in) / 2
    (mx0, my0), (mx1, my1) = arc(rm, t0 * 0.8), arc(rm, t1 * 0.8)
    body += plain("path", "none", d=f"M{mx0:.2f},{my0:.2f} A{rm:.2f},{rm:.2f} 0 0 1 {mx1:.2f},{my1:.2f}",
                  stroke=C["onion_ring"], stroke_width=f"{max(1.0, s * 0.07):.2f}")
    ro = r_out - max(1.0, s * 0.07)
    (ox0, oy0), (ox1, oy1) = arc(ro, t0 * 0.95), arc(ro, t1 * 0.95)
    body += plain("path", "none", d=f"M{ox0:.2f},{oy0:.2f} A{ro:.2f},{ro:.2f} 0 0 1 {ox1:.2f},{oy1:.2f}",
                  stroke=C["onion"], stroke_width=f"{max(1.5, s * 0.09):.2f}", stroke_linecap="round")
    return ds.rotate(body, a, px, py)


def onion_bits(x, y, w, h, count, size, key, sw, pile=False, margin=0.05):
    """A scatter of chopped onion in the ellipse of the box."""
    return "".join(onion_bit(px, py, size * k, a, sw)
                   for px, py, a, k in ds._points_in_ellipse(x, y, w, h, count, key, margin, pile))


def tomato(cx, cy, rx, ry, sw):
    """A ripe tomato: wider than tall, gently lobed, a dip at the top where a
    flat star of green sepals lies round a short stem, and a shine."""
    f = ds._f
    top = cy - ry
    d = (f"M{f(cx)},{f(top + ry * 0.16)} C{f(cx + rx * 0.25)},{f(top - ry * 0.04)} {f(cx + rx * 0.95)},"
         f"{f(top + ry * 0.02)} {f(cx + rx)},{f(cy + ry * 0.05)} C{f(cx + rx * 1.02)},{f(cy + ry * 0.75)} "
         f"{f(cx + rx * 0.5)},{f(cy + ry)} {f(cx)},{f(cy + ry)} C{f(cx - rx * 0.5)},{f(cy + ry)} "
         f"{f(cx - rx * 1.02)},{f(cy + ry * 0.75)} {f(cx - rx)},{f(cy + ry * 0.05)} C{f(cx - rx * 0.95)},"
         f"{f(top + ry * 0.02)} {f(cx - rx * 0.25)},{f(top - ry * 0.04)} {f(cx)},{f(top + ry * 0.16)} Z")
    out = el("path", C["tomato"], sw, d=d)
    out += plain("path", shade(C["tomato"], -0.15), opacity="0.7", d=(
        f"M{f(cx + rx * 0.35)},{f(top + ry * 0.2)} C{f(cx + rx * 0.9)},{f(top + ry * 0.3)} {f(cx + rx * 0.95)},"
        f"{f(cy + ry * 0.7)} {f(cx + rx * 0.3)},{f(cy + ry * 0.92)} C{f(cx + rx * 0.7)},{f(cy + ry * 0.5)} "
        f"{f(cx + rx * 0.7)},{f(cy - ry * 0.2)} {f(cx + rx * 0.35)},{f(top + ry * 0.2)} Z"))
    # the lobes' soft creases
    for k in (-0.35, 0.35):
        out += plain("path", "none", d=(f"M{f(cx + rx * k * 0.5)},{f(top + ry * 0.25)} Q{f(cx + rx * k)},"
                                        f"{f(cy)} {f(cx + rx * k * 0.8)},{f(cy + ry * 0.7)}"),
                     stroke=shade(C["tomato"], -0.2), stroke_width=f"{max(1.2, sw * 0.5):.2f}", opacity="0.6")
    sx, sy = cx, top + ry * 0.16
    for i in range(5):
        a = math.radians(-90 + 72 * i + 20)
        tip = (sx + rx * 0.34 * math.cos(a), sy + ry * 0.2 * math.sin(a))
        side = (math.cos(a + math.pi / 2) * rx * 0.06, math.sin(a + math.pi / 2) * ry * 0.05)
        out += el("path", C["tomato_calyx"], sw * 0.7, d=(
            f"M{f(sx + side[0])},{f(sy + side[1])} Q{f((sx + tip[0]) / 2 + side[0])},{f((sy + tip[1]) / 2 + side[1])} "
            f"{f(tip[0])},{f(tip[1])} Q{f((sx + tip[0]) / 2 - side[0])},{f((sy + tip[1]) / 2 - side[1])} "
            f"{f(sx - side[0])},{f(sy - side[1])} Z"))
    out += line([(sx, sy), (sx + rx * 0.04, sy - ry * 0.22)], O_LINE, max(4.0, rx * 0.09) + sw * 1.6)
    out += line([(sx, sy), (sx + rx * 0.04, sy - ry * 0.22)], C["tomato_calyx"], max(4.0, rx * 0.09))
    out += gloss(cx - rx * 0.5, cy - ry * 0.3, rx * 0.14, ry * 0.2, 0.6, 20)
    out += gloss(cx - rx * 0.62, cy + ry * 0.12, rx * 0.04, ry * 0.06, 0.5, 20)
    return out


def vegetable(w, h, sw, stage, o):
    """Vegetable n at a cutting stage (1 whole, 2 halved, 4 chopped). The
    manifest's %d is the vegetable when veg= is not given."""
    n = int(o["veg"]) if "veg" in o else stage
    stage = int(o["stage"])
    cx = w / 2
    if stage == 4:
        kind = {1: "onion", 2: "tomato", 3: "chilli", 4: "coriander"}[n]
        count = {1: 34, 2: 30, 3: 38, 4: 46}[n]
        size = {1: w * 0.12, 2: w * 0.085, 3: w * 0.075, 4: w * 0.08}[n]
        if kind == "onion":
            return (plain("ellipse", "#000000", cx=cx, cy=h * 0.8, rx=w * 0.34, ry=h * 0.05, opacity="0.1")
                    + onion_bits(w * 0.1, h * 0.22, w * 0.8, h * 0.62, count + 8, size * 1.15, "chop1", sw * 0.7,
                                 pile=True))
        return (plain("ellipse", "#000000", cx=cx, cy=h * 0.8, rx=w * 0.34, ry=h * 0.05, opacity="0.1")
                + ds.pieces(kind, w * 0.08, h * 0.2, w * 0.84, h * 0.66, count, size, f"chop{n}", sw * 0.7,
                            pile=True))
    if n == 1:
        if stage == 2:
            return (common.shadow(cx, h * 0.8, w * 0.44, h * 0.08)
                    + ds.onion_half(w * 0.28, h * 0.56, w * 0.22, sw)
                    + ds.onion_half(w * 0.72, h * 0.6, w * 0.22, sw, flip=True))
        return common.shadow(cx, h * 0.88, w * 0.26, h * 0.06) + ds.onion(cx, h * 0.54, h * 0.32, sw)
    if n == 2:
        return common.shadow(cx, h * 0.86, w * 0.34, h * 0.07) + tomato(cx, h * 0.53, h * 0.44, h * 0.34, sw)
    if n == 3:
        out = common.shadow(cx, h * 0.78, w * 0.42, h * 0.08)
        for i, (y0, bend) in enumerate(((0.32, 0.12), (0.5, 0.16), (0.68, 0.1))):
            out += ds.chilli(w * 0.14, h * y0, w * 0.9, h * (y0 + 0.06), h * 0.15, sw, bend=bend)
        return out
    if n == 4:
        return common.shadow(cx, h * 0.9, w * 0.3, h * 0.05) + ds.coriander_bunch(cx, h * 0.48, w * 0.9, h * 0.85,
                                                                                   sw)
    raise ValueError(f"no vegetable {n}")


# ------------------------------------------------------- filling cooking

# The seven bowls of the filling: 1 green chilli, 2 coriander, 3 garlic,
# 4 onion, 5 potato, 6 tomato on plates (they empty into the plain plate);
# 7 peas in a bowl (it empties into the empty bowl).
FILLING_KINDS = {1: "chilli", 2: "coriander", 3: "garlic", 4: "onion", 5: "potato", 6: "tomato", 7: "pea"}


def filling_plate(w, h, sw, stage, o):
    """A plate (1 to 6) or a bowl (7) of one chopped filling vegetable."""
    kind = FILLING_KINDS[stage]
    if stage == 7:
        cx, cy, rx, ry = common.bowl_inside(0, 0, w, h, sw, rim=0.5)
        fill = ds.surface(cx, cy, rx * 0.98, ry * 0.95, shade(C["pea"], -0.2), sw, "peas")
        fill += ds.pieces("pea", cx - rx * 0.9, cy - ry * 0.95, rx * 1.8, ry * 1.8, 34, min(w, h) * 0.09, "peas2",
                          sw * 0.6)
        # the peas stay inside the rim, so none shows on the bowl's outside
        # when it is tipped
        fill = ds.clip_to_inside(fill, cx, cy, rx, ry, "peasin")
        return common.inset(common.bowl(0, 0, w, h, sw, contents=fill, rim=0.5), w, h, sw)
    out = ds.common_plate(0, 0, w, h)
    size = {"chilli": w * 0.085, "coriander": w * 0.1, "garlic": w * 0.085, "onion": w * 0.12,
            "potato": w * 0.1, "tomato": w * 0.095}[kind]
    if stage == 6:
        # This plate waits under the next-dish button's corner (its lower
        # right): the pieces lie in its upper left, clear of the button.
        out += ds.pieces(kind, w * 0.1, h * 0.06, w * 0.6, h * 0.52, 24, size, f"plate{stage}", sw * 0.7)
        return out
    out += ds.pieces(kind, w * 0.16, h * 0.1, w * 0.68, h * 0.62, 26, size, f"plate{stage}", sw * 0.7)
    return out


def empty_bowl(w, h, sw, stage, o):
    """The peas bowl after pouring: empty, a few peas left."""
    cx, cy, rx, ry = common.bowl_inside(0, 0, w, h, sw, rim=0.5)
    left = ds.pieces("pea", cx - rx * 0.3, cy + ry * 0.1, rx * 0.6, ry * 0.6, 3, min(w, h) * 0.08, "peasleft",
                     sw * 0.6)
    return common.inset(common.bowl(0, 0, w, h, sw, contents=left, rim=0.5), w, h, sw)


def veggies_in_pan(w, h, sw, stage, o):
    """A little scatter of one filling vegetable lying in the pan's oil."""
    kind = FILLING_KINDS[stage]
    # big enough to read in the pan at 0.7, heaped rather than strewn thin
    size = {"chilli": w * 0.15, "coriander": w * 0.17, "garlic": w * 0.14, "onion": w * 0.2,
            "potato": w * 0.17, "tomato": w * 0.16, "pea": w * 0.15}[kind]
    count = {"chilli": 12, "coriander": 12, "garlic": 12, "onion": 9, "potato": 10, "tomato": 10, "pea": 15}[kind]
    # the pieces' centres kept a piece and its outline clear of the border
    m = size * 0.75 + sw
    return ds.pieces(kind, m, m, w - 2 * m, h - 2 * m, count, size, f"inpan{stage}", sw * 0.7)


# The four spices, in the order they go in: 1 turmeric, 2 coriander powder,
# 3 red chilli powder, 4 garam masala.
SPICES = {1: C["turmeric"], 2: C["coriander_powder"], 3: C["red_chilli"], 4: C["garam_masala"]}


def spice_in_pan(w, h, sw, stage, o):
    """A small heap of one ground spice on the filling."""
    col = SPICES[stage]
    return ds.heap(w / 2, h * 0.56, w / 2 - sw, h * 0.4, col, sw, f"spice{stage}", [shade(col, -0.2),
                                                                                   shade(col, 0.25)], 16,
                   max(2.0, w * 0.03))


def spice_bowl(w, h, sw, stage, o):
    """A small steel bowl heaped with one ground spice."""
    col = SPICES[stage]
    cx, cy, rx, ry = common.bowl_inside(0, 0, w, h, sw, rim=0.55)
    # heaped over the rim, its top an outline clear of the picture's border
    fill = ds.heap(cx, cy - ry * 0.1, rx * 0.92, min(ry * 1.3, cy - ry * 0.1 - sw * 2), col, sw * 0.8, f"sb{stage}",
                   [shade(col, -0.2), shade(col, 0.25)], 14, max(2.0, w * 0.03))
    return common.inset(common.bowl(0, 0, w, h, sw, contents=fill, rim=0.55), w, h, sw)


# Spice tray: a wooden box with four round wells; the slots lie under the
# four spice bowls (their homes relative to the tray's centre).
TRAY_SLOTS = ((-58, -55), (49, -55), (-56, 23), (59, 25))


def spice_tray(w, h, sw, stage, o):
    """The spice tray, in three layers that lie on the same spot: base (floor
    and wells), dividers (the cross between the wells), front (the rim); each
    drawn a little inside its box so the rim's outline is whole."""
    return common.inset(_spice_tray(w, h, sw, o.get("part")), w, h, sw)


def _spice_tray(w, h, sw, part):
    wood, dark = P["wood"], P["wood_dark"]
    rim = min(w, h) * 0.08
    if part == "base":
        out = el("rect", dark, sw, x=sw / 2, y=sw / 2 + h * 0.05, width=w - sw, height=h - sw - h * 0.05, rx=h * 0.1)
        out += el("rect", wood, sw, x=sw / 2, y=sw / 2, width=w - sw, height=h - sw - h * 0.06, rx=h * 0.1)
        out += el("rect", shade(wood, -0.12), sw * 0.7, x=rim, y=rim, width=w - 2 * rim, height=h - 2 * rim - h * 0.06,
                  rx=h * 0.06)
        for dx, dy in TRAY_SLOTS:
            out += el("ellipse", shade(wood, -0.3), sw * 0.7, cx=w / 2 + dx, cy=h / 2 + dy + h * 0.08, rx=w * 0.18,
                      ry=h * 0.14)
        return out
    if part == "dividers":
        out = ""
        yl = h * 0.47
        out += el("rect", shade(wood, 0.1), sw * 0.8, x=rim, y=yl - h * 0.03, width=w - 2 * rim, height=h * 0.06,
                  rx=h * 0.02)
        out += el("rect", shade(wood, 0.1), sw * 0.8, x=w / 2 - w * 0.02, y=rim, width=w * 0.04,
                  height=h - 2 * rim - h * 0.06, rx=w * 0.01)
        return out
    if part == "front":
        out = el("path", wood, sw, d=(
            f"M{sw / 2:.2f},{h * 0.72:.2f} L{w - sw / 2:.2f},{h * 0.72:.2f} L{w - sw / 2:.2f},{h * 0.84:.2f} "
            f"Q{w - sw / 2:.2f},{h - sw / 2 - h * 0.06:.2f} {w - h * 0.1:.2f},{h - sw / 2 - h * 0.06:.2f} "
            f"L{h * 0.1:.2f},{h - sw / 2 - h * 0.06:.2f} Q{sw / 2:.2f},{h - sw / 2 - h * 0.06:.2f} {sw / 2:.2f},"
            f"{h * 0.84:.2f} Z"))
        out += line([(w * 0.1, h * 0.8), (w * 0.9, h * 0.8)], shade(wood, -0.18), max(1.5, sw * 0.6))
        return out
    raise ValueError(f"spice_tray has no part {part}")


# Spoons are the shared steel spoon laid diagonally with their bowl at the
# lower left: the views move the spoon's centre to points up and right of
# where its bowl must be (bx, by: the bowl's centre as a fraction of the
# picture; length, thickness: the spoon's size in pixels).
def spoon(w, h, sw, stage, o):
    """A steel spoon lying diagonally, empty or carrying one spice (stage 1 to
    4) or the samosa filling (load=filling)."""
    bowl = (float(o.get("bx", 0.16)) * w, float(o.get("by", 0.86)) * h)
    length = float(o.get("length", 0.9 * (w ** 2 + h ** 2) ** 0.5))
    thickness = float(o.get("thickness", 0.22 * min(w, h)))
    ssw = float(o.get("sw", sw))
    angle = math.degrees(math.atan2(h * 0.5 - bowl[1], w * 0.5 - bowl[0]))
    br = min(length * 0.2, thickness * 0.7) * 0.8
    what = o.get("load")
    load = ""
    if what == "spice":
        col = SPICES[stage]
        load = ds.heap(bowl[0], bowl[1] - br * 0.05, br * 0.85, br * 0.6, col, max(1.5, ssw * 0.7), f"sp{stage}",
                       [shade(col, -0.2)], 6, max(1.5, br * 0.12))
    elif what == "filling":
        load = ds.heap(bowl[0], bowl[1] - br * 0.05, br * 0.9, br * 0.65, C["masala_yellow"], max(1.5, ssw * 0.7),
                       "spfill")
        load += ds.mixed_pieces(["pea", "potato"], bowl[0] - br * 0.55, bowl[1] - br * 0.45, br * 1.1, br * 0.6, 6,
                                br * 0.26, "spfill2", ssw * 0.5)
    # shrunk about its bowl, which the views aim, so the bowl's rim is whole
    return common.inset(ds.steel_spoon(bowl, angle, length, thickness, ssw, load), w, h, ssw * 1.6, about=bowl)


def filling_mix(w, h, sw, stage, o):
    """The samosa filling in the pan: 2 still being stirred (pieces and spices
    showing), 1 the finished golden potato-and-pea filling."""
    cx, cy = w / 2, h / 2
    if stage == 2:
        out = ds.surface(cx, cy, w / 2 - sw, h / 2 - sw, shade(C["masala_yellow"], 0.1), sw, "mix2")
        out += ds.mixed_pieces(["potato", "onion", "pea", "tomato", "chilli", "coriander", "garlic"], w * 0.1, h * 0.12,
                               w * 0.8, h * 0.72, 46, min(w, h) * 0.1, "mix2p", sw * 0.6)
        out += common.crumbs(w * 0.15, h * 0.2, w * 0.7, h * 0.6, [C["red_chilli"], C["turmeric"]], 30,
                             max(2.0, w * 0.012), "mix2s")
        return out
    out = ds.surface(cx, cy, w / 2 - sw, h / 2 - sw, C["masala_yellow"], sw, "mix1")
    out += ds.mixed_pieces(["potato", "pea", "potato", "pea", "coriander"], w * 0.1, h * 0.14, w * 0.8, h * 0.7, 40,
                           min(w, h) * 0.09, "mix1p", sw * 0.6)
    return out


# -------------------------------------------------------- filling cones


def _cone_geometry(w, h, sw):
    """Where an open cone lies in its box: its mouth's centre, half widths,
    and its point. 0.8 of the box wide, so cones 90 apart at 0.4 keep a gap;
    short and full-bodied, with room above the mouth for the wrapper's flap."""
    cx = w / 2
    mouth_rx = w * 0.4 - sw
    return cx, h * 0.36, mouth_rx, h * 0.1, h * 0.93


def _pastry_marks(outline, key, colour, cx, top, bot, half_w, count):
    """Flaky blisters and carom seeds clipped to a piece of pastry."""
    f = ds._f
    r = rng(key)
    body = ""
    for _ in range(count):
        t = r.uniform(0.05, 0.9)
        y = top + (bot - top) * t
        half = half_w * (1 - t) * 0.85
        bx = cx + r.uniform(-half, half)
        br = half_w * r.uniform(0.035, 0.06)
        body += plain("circle", _mix(colour, "#7a3c10", 0.22), cx=bx + br * 0.25, cy=y + br * 0.3, r=br)
        body += plain("circle", _mix(colour, "#fff8e4", 0.5), cx=bx - br * 0.2, cy=y - br * 0.25, r=br * 0.7)
    for _ in range(9):
        t = r.uniform(0.05, 0.85)
        y = top + (bot - top) * t
        half = half_w * (1 - t) * 0.8
        sx = cx + r.uniform(-half, half)
        body += plain("ellipse", _mix(colour, "#3a2410", 0.6), cx=sx, cy=y, rx=half_w * 0.025, ry=half_w * 0.014,
                      transform=f"rotate({r.uniform(-60, 60):.0f} {f(sx)} {f(y)})")
    return f'<clipPath id="clip-{key}"><path d="{outline}"/></clipPath><g clip-path="url(#clip-{key})">{body}</g>'


def open_cone(w, h, sw, stage, o):
    """An open samosa cone standing in the tray, in two layers on the same spot:
    back (the inside of its mouth and the flap behind it) and front (the
    pastry pocket, drawn over the filling): full sides, a rounded point, a
    rolled lip, a crimped seam, blisters and seeds."""
    f = ds._f
    part = o.get("part")
    cx, mouth_y, mouth_rx, mouth_ry, bot = _cone_geometry(w, h, sw)
    fill = C["samosa_raw"]
    warm = _mix(fill, "#a0521c", 0.25)
    if part == "back":
        out = common.shadow(cx, bot - h * 0.01, w * 0.16, h * 0.025)
        # the wrapper's flap standing up behind the mouth, to be folded over
        # the filling: a pointed triangle of pastry, as a folded wrapper has
        flap = (f"M{f(cx - mouth_rx * 0.7)},{f(mouth_y)} L{f(cx + mouth_rx * 0.55)},{f(mouth_y - h * 0.3)} "
                f"Q{f(cx + mouth_rx * 0.68)},{f(mouth_y - h * 0.31)} {f(cx + mouth_rx * 0.72)},{f(mouth_y - h * 0.26)} "
                f"L{f(cx + mouth_rx * 0.98)},{f(mouth_y)} Z")
        out += el("path", _mix(fill, "#a0521c", 0.06), sw, d=flap)
        out += _pastry_marks(flap, "coneflap", fill, cx + mouth_rx * 0.4, mouth_y - h * 0.28, mouth_y, mouth_rx * 0.6, 4)
        edge = _mix(fill, "#5a2a08", 0.45)
        for i in range(6):
            t = (i + 0.6) / 6.5
            px = cx - mouth_rx * 0.7 + (mouth_rx * 1.25) * t
            py = mouth_y - h * 0.3 * t
            out += line([(px, py), (px + mouth_rx * 0.07, py + h * 0.02)], edge, max(1.2, sw * 0.5))
        out += el("ellipse", _mix(fill, "#6a3a14", 0.35), sw, cx=cx, cy=mouth_y, rx=mouth_rx, ry=mouth_ry)
        out += plain("ellipse", _mix(fill, "#6a3a14", 0.5), cx=cx + mouth_rx * 0.1, cy=mouth_y + mouth_ry * 0.2,
                     rx=mouth_rx * 0.7, ry=mouth_ry * 0.55)
        return out
    if part == "front":
        outline = (f"M{f(cx - mouth_rx)},{f(mouth_y)} A{f(mouth_rx)},{f(mouth_ry)} 0 0 0 {f(cx + mouth_rx)},"
                   f"{f(mouth_y)} C{f(cx + mouth_rx * 1.02)},{f(mouth_y + h * 0.3)} {f(cx + w * 0.14)},"
                   f"{f(bot - h * 0.16)} {f(cx + w * 0.04)},{f(bot - h * 0.02)} Q{f(cx)},{f(bot + h * 0.01)} "
                   f"{f(cx - w * 0.04)},{f(bot - h * 0.02)} C{f(cx - w * 0.14)},{f(bot - h * 0.16)} "
                   f"{f(cx - mouth_rx * 1.02)},{f(mouth_y + h * 0.3)} {f(cx - mouth_rx)},{f(mouth_y)} Z")
        out = el("path", fill, sw, d=outline)
        body = plain("path", warm, d=(
            f"M{f(cx + mouth_rx * 0.3)},{f(mouth_y + mouth_ry)} Q{f(cx + w * 0.1)},{f(mouth_y + h * 0.4)} "
            f"{f(cx + w * 0.02)},{f(bot)} L{f(cx + w)},{f(bot)} L{f(cx + w)},{f(mouth_y)} Z"))
        body += plain("ellipse", _mix(fill, "#ffffff", 0.35), cx=cx - mouth_rx * 0.4, cy=mouth_y + h * 0.25,
                      rx=mouth_rx * 0.28, ry=h * 0.16, opacity="0.8")
        out += f'<clipPath id="clip-conebody"><path d="{outline}"/></clipPath>'
        out += f'<g clip-path="url(#clip-conebody)">{body}</g>'
        out += _pastry_marks(outline, "conefront", fill, cx, mouth_y + mouth_ry, bot, mouth_rx, 10)
        # the seam where the wrapper was folded over itself, crimped
        edge = _mix(fill, "#5a2a08", 0.45)
        pts = [(cx + mouth_rx * 0.3 + (w * 0.02 - mouth_rx * 0.3) * t * t, mouth_y + mouth_ry + (bot - h * 0.03 -
                mouth_y - mouth_ry) * t) for t in (i / 10 for i in range(11))]
        ridge = w * 0.04
        out += line(pts, edge, ridge + sw * 0.9)
        out += line(pts, _mix(fill, "#ffffff", 0.15), ridge)
        for (x0, y0), (x1, y1) in zip(pts[:-1], pts[1:]):
            mx, my = (x0 + x1) / 2, (y0 + y1) / 2
            out += line([(mx - ridge * 0.55, my - ridge * 0.35), (mx + ridge * 0.55, my + ridge * 0.25)], edge,
                        max(1.2, sw * 0.5))
        # the rolled lip of the mouth
        out += plain("path", "none", d=(f"M{f(cx - mouth_rx + sw)},{f(mouth_y + sw * 0.5)} A{f(mouth_rx - sw)},"
                                        f"{f(mouth_ry - sw * 0.5)} 0 0 0 {f(cx + mouth_rx - sw)},"
                                        f"{f(mouth_y + sw * 0.5)}"),
                     stroke=_mix(fill, "#ffffff", 0.55), stroke_width=f"{sw * 1.3:.2f}", stroke_linecap="round")
        out += gloss(cx - mouth_rx * 0.45, mouth_y + h * 0.22, mouth_rx * 0.08, h * 0.1, 0.55, 15)
        return out
    raise ValueError(f"open_cone has no part {part}")


def cone_filling(w, h, sw, stage, o):
    """A mound of filling that sits in a cone's mouth (same box as the cone):
    golden potato masala with peas, potato cubes and coriander."""
    cx, mouth_y, mouth_rx, mouth_ry, _ = _cone_geometry(w, h, sw)
    # pressed into the mouth, barely above its lip (not scooped on top)
    out = ds.heap(cx, mouth_y + mouth_ry * 0.2, mouth_rx * 0.96, mouth_ry * 1.5, C["masala_yellow"], sw, "conefill")
    out += ds.mixed_pieces(["pea", "potato", "pea", "coriander"], cx - mouth_rx * 0.75, mouth_y - mouth_ry * 1.1,
                           mouth_rx * 1.5, mouth_ry * 1.6, 8, w * 0.075, "conefill2", sw * 0.6)
    return out


# ------------------------------------------------------------- frying


def _samosa_outline(cx, top, bot, w):
    """A plump samosa's silhouette from the front: a soft apex, full sides,
    rounded feet and a base that sags a little."""
    f = ds._f
    h = bot - top
    return (f"M{f(cx - w * 0.07)},{f(top + h * 0.07)} Q{f(cx)},{f(top - h * 0.04)} {f(cx + w * 0.07)},{f(top + h * 0.07)} "
            f"C{f(cx + w * 0.22)},{f(top + h * 0.3)} {f(cx + w * 0.47)},{f(bot - h * 0.32)} {f(cx + w * 0.485)},"
            f"{f(bot - h * 0.08)} Q{f(cx + w * 0.49)},{f(bot + h * 0.01)} {f(cx + w * 0.38)},{f(bot)} "
            f"C{f(cx + w * 0.15)},{f(bot + h * 0.05)} {f(cx - w * 0.15)},{f(bot + h * 0.05)} {f(cx - w * 0.38)},"
            f"{f(bot)} Q{f(cx - w * 0.49)},{f(bot + h * 0.01)} {f(cx - w * 0.485)},{f(bot - h * 0.08)} "
            f"C{f(cx - w * 0.47)},{f(bot - h * 0.32)} {f(cx - w * 0.22)},{f(top + h * 0.3)} {f(cx - w * 0.07)},"
            f"{f(top + h * 0.07)} Z")


def kitchen_samosa(cx, top, bot, w, sw, colour, key, crisp=0.0):
    """A filled samosa standing on its base: a lit left face and a warm
    shaded right face meeting at a pinched, crimped seam, flaky blisters,
    seeds in the pastry and a highlight; `crisp` (0..1) deepens the blisters
    and the shine of a fried one."""
    f = ds._f
    h = bot - top
    outline = _samosa_outline(cx, top, bot, w)
    clip = f"clip-{key}"
    warm = _mix(colour, "#a0521c", 0.28)
    out = common.shadow(cx, bot + h * 0.015, w * 0.46, h * 0.06)
    out += el("path", colour, sw, d=outline)
    body = ""
    # the right face, in shade, bounded by the seam from the apex to the base
    seam = [(cx + w * 0.01, top + h * 0.06), (cx + w * 0.08, top + h * 0.52), (cx + w * 0.15, bot + h * 0.03)]
    body += plain("path", warm, d=(
        f"M{f(seam[0][0])},{f(seam[0][1])} Q{f(seam[1][0])},{f(seam[1][1])} {f(seam[2][0])},{f(seam[2][1])} "
        f"L{f(cx + w * 0.6)},{f(bot + h * 0.1)} L{f(cx + w * 0.6)},{f(top)} Z"))
    # a glow in the middle of the lit face and a darker foot
    body += plain("ellipse", _mix(colour, "#ffffff", 0.25), cx=cx - w * 0.16, cy=top + h * 0.6, rx=w * 0.17,
                  ry=h * 0.26, opacity="0.75")
    body += plain("ellipse", warm, cx=cx, cy=bot + h * 0.02, rx=w * 0.6, ry=h * 0.09, opacity="0.5")
    r = rng(key)
    # blisters: little raised bubbles, a dark lower rim under a light cap
    n = int(6 + 10 * crisp)
    for _ in range(n):
        t = r.uniform(0.3, 0.9)
        half = w * 0.42 * t
        bx = cx + r.uniform(-half, half * 0.9)
        by = top + h * t
        br = w * r.uniform(0.016, 0.03)
        body += plain("circle", _mix(colour, "#7a3c10", 0.25 + 0.2 * crisp), cx=bx + br * 0.25, cy=by + br * 0.3,
                      r=br)
        body += plain("circle", _mix(colour, "#fff4d0", 0.4 + 0.2 * crisp), cx=bx - br * 0.2, cy=by - br * 0.25,
                      r=br * 0.7)
    # carom seeds pressed into the pastry
    for _ in range(8):
        t = r.uniform(0.35, 0.88)
        half = w * 0.38 * t
        sx, sy = cx + r.uniform(-half, half), top + h * t
        body += plain("ellipse", _mix(colour, "#3a2410", 0.6), cx=sx, cy=sy, rx=max(1.0, w * 0.012),
                      ry=max(0.7, w * 0.0065), transform=f"rotate({r.uniform(-60, 60):.0f} {f(sx)} {f(sy)})")
    out += f'<clipPath id="{clip}"><path d="{outline}"/></clipPath><g clip-path="url(#{clip})">{body}</g>'
    # the seam: a raised, rope-crimped ridge from the apex to the base
    edge = _mix(colour, "#5a2a08", 0.45)
    pts = []
    for i in range(13):
        t = 0.04 + 0.94 * i / 12
        pts.append(((1 - t) ** 2 * seam[0][0] + 2 * (1 - t) * t * seam[1][0] + t * t * seam[2][0],
                    (1 - t) ** 2 * seam[0][1] + 2 * (1 - t) * t * seam[1][1] + t * t * seam[2][1]))
    ridge = max(3.0, w * 0.045)
    out += line(pts, edge, ridge + sw * 0.9)
    out += line(pts, _mix(colour, "#ffffff", 0.1), ridge)
    out += line([(x - ridge * 0.2, y) for x, y in pts[:-1]], _mix(colour, "#ffffff", 0.45), ridge * 0.3,
                opacity="0.8")
    for (x0, y0), (x1, y1) in zip(pts[1:-1], pts[2:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        out += line([(mx - ridge * 0.55, my - ridge * 0.35), (mx + ridge * 0.55, my + ridge * 0.25)], edge,
                    max(1.0, sw * 0.4))
    # crimps along the base, where the wrapper was pressed shut
    for i in range(9):
        t = (i + 0.5) / 9
        px = cx - w * 0.36 + w * 0.72 * t
        py = bot - h * 0.01 + math.sin(t * math.pi) * h * 0.035
        out += line([(px - w * 0.01, py - h * 0.06), (px + w * 0.006, py - h * 0.012)], edge, max(1.0, sw * 0.45))
    out += gloss(cx - w * 0.22, top + h * 0.5, w * 0.04, h * 0.16, 0.45 + 0.25 * crisp, 30)
    out += gloss(cx - w * 0.07, top + h * 0.16, w * 0.022, h * 0.05, 0.45 + 0.3 * crisp, 40)
    return out


def fry_samosa(w, h, sw, stage, o):
    """A filled samosa frying: 1 raw pale pastry, 2 to 5 turning golden in
    the oil with bubbles rising round its foot, 6 deep golden and crisp
    (the one that is lifted out and drained)."""
    stages = 6
    t = (stage - 1) / (stages - 1)
    base = _mix(C["samosa_raw"], C["samosa_gold"], min(1.0, t * 1.25))
    if t > 0.8:
        base = _mix(C["samosa_gold"], C["samosa_brown"], (t - 0.8) * 2.5)
    # a margin all round: the picture's border never cuts the pastry
    cx, top, bot, sw_ = w / 2, h * 0.07, h * 0.86, sw
    out = kitchen_samosa(cx, top, bot, w * 0.8, sw_, base, f"fry{stage}", crisp=t)
    if 1 < stage < stages:
        r = rng(f"frybub{stage}")
        for i in range(7):
            bx = w * (0.14 + 0.72 * i / 6) + r.uniform(-3, 3)
            by = h * r.uniform(0.84, 0.9)
            br = r.uniform(2.2, 4.2)
            out += el("circle", "#fff6c8", max(1.0, sw * 0.4), cx=bx, cy=by, r=br, opacity="0.9")
            out += plain("circle", "#ffffff", cx=bx - br * 0.3, cy=by - br * 0.3, r=br * 0.35)
    return out


def _mix(a, b, t):
    a, b = a.lstrip("#"), b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def paper(w, h, sw, stage, o):
    """A sheet of kitchen paper to drain fried food on, with soft creases."""
    pts = []
    r = rng("paper")
    n = 22
    for i in range(n):
        t = i / n
        if t < 0.25:
            x, y = w * (t / 0.25), 0
        elif t < 0.5:
            x, y = w, h * ((t - 0.25) / 0.25)
        elif t < 0.75:
            x, y = w * (1 - (t - 0.5) / 0.25), h
        else:
            x, y = 0, h * (1 - (t - 0.75) / 0.25)
        pts.append((min(w - sw, max(sw, x + r.uniform(-3, 3))), min(h - sw, max(sw, y + r.uniform(-3, 3)))))
    out = el("path", C["paper"], sw, d=ds.poly(pts))
    for i in range(4):
        y0 = h * (0.2 + 0.2 * i)
        out += line([(w * 0.1, y0), (w * 0.5, y0 + h * 0.03), (w * 0.9, y0 - h * 0.02)], "#ebe3cf", max(1.5, sw * 0.6))
    return out


def tray(w, h, sw, stage, o):
    """A steel serving tray with a raised rim, 8 points above the picture's
    foot so it stays clear of the next-dish button below it."""
    return ds.steel_tray(sw / 2, sw / 2, w - sw, h - 8 - sw / 2, sw)


# -------------------------------------------------------------- eating


def samosa_plate(w, h, sw, stage, o):
    """The finished dish: three golden samosas."""
    out = ds.samosa(w * 0.04, h * 0.12, w * 0.44, h * 0.62, sw, base=C["samosa_gold"], blisters=8, key="eat1")
    out += ds.samosa(w * 0.5, h * 0.08, w * 0.44, h * 0.6, sw, base=shade(C["samosa_gold"], -0.05), blisters=8,
                     key="eat2")
    out += ds.samosa(w * 0.28, h * 0.34, w * 0.44, h * 0.62, sw, base=C["samosa_gold"], blisters=9, key="eat3")
    return out


def samosa_plate_inside(w, h, sw, stage, o):
    """Under the samosas' crust: potato and peas."""
    return food.inside(w, h, samosa_plate(w, h, sw, stage, o), food.potato_texture(0, 0, w, h, "saminside"),
                       "sam", inset=sw)


DRAW = {
    "flour_pack": flour_pack,
    "flour_pack_pour": flour_pack_pour,
    "flour_in_bowl": flour_in_bowl,
    "salt_heap": salt_heap,
    "dough_in_bowl": dough_in_bowl,
    "rolling_board": rolling_board,
    "roll_dough": roll_dough,
    "cut_dough": cut_dough,
    "oil_bowl": oil_bowl,
    "oil_brush": oil_brush,
    "knife": knife,
    "rolling_pin": rolling_pin,
    "vegetable": vegetable,
    "filling_plate": filling_plate,
    "empty_bowl": empty_bowl,
    "veggies_in_pan": veggies_in_pan,
    "spice_in_pan": spice_in_pan,
    "spice_bowl": spice_bowl,
    "spice_tray": spice_tray,
    "spoon": spoon,
    "filling_mix": filling_mix,
    "open_cone": open_cone,
    "cone_filling": cone_filling,
    "fry_samosa": fry_samosa,
    "paper": paper,
    "tray": tray,
    "samosa_plate": samosa_plate,
    "samosa_plate_inside": samosa_plate_inside,
}


def render(name, width, height, params, stage=None, stages=None):
    return ds.dispatch(DRAW, "samosa", name, width, height, params, stage)
