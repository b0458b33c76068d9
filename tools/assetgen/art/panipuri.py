"""Pani puri pictures: the ring cutter and cut puris, raw and frying puris,
the gas lighter, the potato masala in the pan, the small bowls of toppings
(shared with bhel puri), the pani spoon, the pani in its bowls and the filled
puris."""

import math

from art import common, dish_shapes as ds, food, style
from art.common import el, gloss, line, plain, rng, shade
from art.dish_shapes import C

P = style.PALETTE
O = style.OUTLINE


def cutter(w, h, sw, stage, o):
    """A round fluted puri cutter seen a little from above: a bright steel
    ring with a wavy cutting edge, a red grip arching over it."""
    cx, cy = w / 2, h / 2 + h * 0.08
    r = min(w, h) / 2 - sw * 2
    rx, ry = r, r * 0.72
    out = common.shadow(cx + r * 0.06, cy + ry * 0.55, rx * 0.95, ry * 0.4)
    # the fluted edge: a scalloped ring, the inside open
    pts = []
    n = 28
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1.0 if i % 2 == 0 else 0.92
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    ring = common.smooth_path(pts)
    hole = (f"M{cx - rx * 0.62:.2f},{cy:.2f} A{rx * 0.62:.2f},{ry * 0.62:.2f} 0 1 0 {cx + rx * 0.62:.2f},{cy:.2f} "
            f"A{rx * 0.62:.2f},{ry * 0.62:.2f} 0 1 0 {cx - rx * 0.62:.2f},{cy:.2f} Z")
    out += el("path", "#b3c1cf", sw, d=ring + " " + hole, fill_rule="evenodd")
    out += plain("path", "none", d=(f"M{cx - rx * 0.8:.2f},{cy - ry * 0.3:.2f} A{rx * 0.85:.2f},{ry * 0.85:.2f} 0 0 1 "
                                    f"{cx + rx * 0.3:.2f},{cy - ry * 0.82:.2f}"),
                 stroke="#ffffff", stroke_width=f"{max(1.5, sw * 0.6):.2f}", opacity="0.8", stroke_linecap="round")
    # the grip arching over the ring
    gy = cy - ry * 0.95
    arch = (f"M{cx - rx * 0.62:.2f},{cy - ry * 0.35:.2f} C{cx - rx * 0.6:.2f},{gy - r * 0.2:.2f} "
            f"{cx + rx * 0.6:.2f},{gy - r * 0.2:.2f} {cx + rx * 0.62:.2f},{cy - ry * 0.35:.2f}")
    out += plain("path", "none", d=arch, stroke=O, stroke_width=f"{r * 0.26 + sw * 2:.2f}", stroke_linecap="round")
    out += plain("path", "none", d=arch, stroke=P["red"], stroke_width=f"{r * 0.26:.2f}", stroke_linecap="round")
    out += plain("path", "none", d=arch, stroke="#ff8a80", stroke_width=f"{r * 0.07:.2f}", stroke_linecap="round",
                 opacity="0.8", transform=f"translate(0 {-r * 0.05:.2f})")
    return out


def cut_puri(w, h, sw, stage, o):
    """One small disc cut out of the dough sheet and lifted a little: warm raw
    dough with the sheet's soft edge, a thin shadow where the cutter pressed
    in, a dusting of flour and a shine (a disc of dough, not a ring)."""
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - sw
    dough = C["dough"]
    # the groove the cutter left, dark enough to see on the pale sheet, and
    # the disc a warmer, richer dough than the sheet round it
    out = plain("circle", "#8a5a26", cx=cx, cy=cy + sw * 0.6, r=r, opacity="0.5")
    out += plain("circle", "#f5d58e", cx=cx, cy=cy - sw * 0.3, r=r * 0.88, stroke="#a8793a",
                 stroke_width=f"{max(1.8, sw * 0.7):.2f}")
    out += plain("circle", shade(dough, -0.06), cx=cx + r * 0.08, cy=cy + r * 0.1, r=r * 0.7, opacity="0.6")
    g = rng("cutpuri")
    for _ in range(6):
        a, k = g.uniform(0, 2 * math.pi), g.uniform(0.1, 0.7)
        out += plain("circle", "#ffffff", cx=cx + r * k * math.cos(a), cy=cy + r * k * math.sin(a),
                     r=g.uniform(1.0, 2.0), opacity="0.85")
    out += gloss(cx - r * 0.35, cy - r * 0.4, r * 0.22, r * 0.1, 0.55, -30)
    return out


def raw_puri(w, h, sw, stage, o):
    """A raw puri: a thin flat disc of dough, seen from a little above."""
    # 7 points in from each side: the puris on the plate by the screen's
    # right edge keep 40 points clear of it.
    return ds.puri_flat(w / 2, h / 2, w / 2 - sw - 7, h / 2 - sw - 5, sw)


def puffed_puri(cx, cy, rx, ry, sw, colour, key, rise=1.0):
    """A puri puffed in the oil: a thin, crisp golden shell blown into a round
    ball, lighter where the shell is thinnest, covered in tiny blisters,
    with the faint seam where the disc's edge went round it and a bright
    shine. `rise` 0..1 is how far it has blown up (0 a flat disc)."""
    f = ds._f
    brx = rx * 0.9
    bry = ry * (0.6 + 0.4 * rise)
    bcy = cy + ry - bry
    out = common.shadow(cx, cy + ry * 0.9, brx * 0.85, ry * 0.13)
    ball = f"M{f(cx - brx)},{f(bcy)} A{f(brx)},{f(bry)} 0 1 0 {f(cx + brx)},{f(bcy)} A{f(brx)},{f(bry)} 0 1 0 " \
           f"{f(cx - brx)},{f(bcy)} Z"
    out += el("path", colour, sw, d=ball)
    # round shading: darker low and to the right, a pale thin top
    body = plain("ellipse", shade(colour, -0.22), cx=cx + brx * 0.35, cy=bcy + bry * 0.55, rx=brx * 1.0,
                 ry=bry * 0.75, opacity="0.7")
    body += plain("ellipse", shade(colour, 0.35), cx=cx - brx * 0.18, cy=bcy - bry * 0.3, rx=brx * 0.62,
                  ry=bry * 0.5, opacity="0.9")
    body += plain("ellipse", shade(colour, 0.6), cx=cx - brx * 0.25, cy=bcy - bry * 0.38, rx=brx * 0.3,
                  ry=bry * 0.22, opacity="0.7")
    # the seam where the edge of the disc went round the ball
    body += plain("path", "none", d=(f"M{f(cx - brx * 1.05)},{f(bcy + bry * 0.2)} Q{f(cx)},{f(bcy + bry * 0.75)} "
                                     f"{f(cx + brx * 1.05)},{f(bcy + bry * 0.2)}"),
                  stroke=shade(colour, -0.3), stroke_width=f"{max(1.0, sw * 0.45):.2f}", opacity="0.6")
    r = rng(key)
    for _ in range(16):
        a = r.uniform(0, 2 * math.pi)
        k = math.sqrt(r.uniform(0.02, 0.8))
        bx, by = cx + brx * k * math.cos(a), bcy + bry * k * math.sin(a)
        br = rx * r.uniform(0.03, 0.055)
        body += plain("circle", shade(colour, -0.35), cx=bx + br * 0.3, cy=by + br * 0.35, r=br, opacity="0.6")
        body += plain("circle", shade(colour, 0.5), cx=bx, cy=by, r=br * 0.75, opacity="0.85")
    out += f'<clipPath id="clip-{key}"><path d="{ball}"/></clipPath><g clip-path="url(#clip-{key})">{body}</g>'
    out += gloss(cx - brx * 0.42, bcy - bry * 0.45, brx * 0.2, bry * 0.12, 0.9, -30)
    out += plain("circle", "#ffffff", cx=cx - brx * 0.08, cy=bcy - bry * 0.68, r=max(1.2, rx * 0.05), opacity="0.9")
    return out


def frying_puri(w, h, sw, stage, o):
    """A puri in the oil: 1 blowing up, pale gold, bubbles rising round it;
    2 fully puffed and golden (the one that is lifted out onto the plate)."""
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - sw - 4, h / 2 - sw - 4
    if stage == 1:
        out = puffed_puri(cx, cy, rx, ry, sw, shade(C["puri_gold"], 0.3), "puff1", rise=0.35)
        r = common.rng("puribub")
        for i in range(6):
            a = math.pi * (0.1 + 0.8 * i / 5)
            bx, by = cx - rx * 1.0 * math.cos(a), cy + ry * 0.55 + ry * 0.3 * math.sin(a)
            br = r.uniform(1.8, 3.0)
            out += el("circle", "#fff6c8", max(1.0, sw * 0.4), cx=bx, cy=by, r=br, opacity="0.9")
        return out
    return puffed_puri(cx, cy, rx, ry, sw, "#f0b846", "puff2")


def lighter_off(w, h, sw, stage, o):
    """The long gas lighter, not lit: the lit one without its flame."""
    return common.gas_lighter(w / 2, h / 2, 4, lit=False)


# ------------------------------------------------------------- masala


def pan_contents(w, h, o):
    """(cx, cy, rx, ry) of the kadhai's oil surface in this picture: the
    kadhai stands at pan=x,y and the picture at at=x,y with scale."""
    pan = tuple(float(v) for v in o.get("pan", "0,0").split(","))
    at = tuple(float(v) for v in o.get("at", "0,0").split(","))
    scale = float(o.get("scale", 1.0))
    return ds.inside(ds.KADHAI, pan, at, w, h, scale)


def potato_in_pan(w, h, sw, stage, o):
    """Mashed potato tipped into the kadhai: a lumpy heap lying on the oil."""
    cx, cy, rx, ry = pan_contents(w, h, o)
    out = common.shadow(cx, cy + ry * 0.2, rx * 0.66, ry * 0.5)
    out += food.mash_mound(cx, cy - ry * 0.05, rx * 0.6, ry * 0.52, sw, "#f5d98c", "mashpan")
    return out


def masala(w, h, sw, stage, o):
    """The mixed pani puri masala filling the kadhai: a heap of spiced mashed
    potato tossed through with chickpeas, onion, tomato and coriander."""
    cx, cy, rx, ry = pan_contents(w, h, o)
    # kept inside the picture with room for its outline: the kadhai's rim
    # covers its edge
    rx, ry = min(rx * 0.86, w / 2 - sw * 2), min(ry * 0.8, cy - sw * 2, h - cy - sw * 2)
    out = food.mash_mound(cx, cy, rx, ry, sw, "#eab558", "masala", lumps=1.4)
    out += ds.mixed_pieces(["chickpea", "onion", "tomato", "coriander", "chickpea"], cx - rx * 0.85, cy - ry * 0.8,
                           rx * 1.7, ry * 1.6, 40, min(rx, ry) * 0.25, "masalap", sw * 0.6)
    out += gloss(cx - rx * 0.3, cy - ry * 0.42, rx * 0.12, ry * 0.07, 0.6, -12)
    return out


def potato_pieces(w, h, sw, stage, o):
    """Boiled, peeled potato cut in chunks, lying on a plate."""
    out = ds.pieces("potato", w * 0.06, h * 0.1, w * 0.88, h * 0.8, 16, min(w, h) * 0.3, "potcut", sw * 0.7)
    return common.inset(out, w, h, sw * 2.5)  # the chunks at the top whole


# The small bowls of toppings, also piled in the pan: 1 chickpeas,
# 2 coriander, 3 onion, 4 tomato (pani puri and bhel puri), 5 green chilli,
# 6 sev (bhel puri only).
TOPPINGS = {1: ("chickpea", C["chickpea"]), 2: ("coriander", C["leaf_dark"]), 3: ("onion", C["onion_flesh"]),
            4: ("tomato", C["tomato"]), 5: ("chilli", C["chilli"]), 6: ("sev", C["sev"])}


def topping_in_bowl(w, h, sw, stage, o):
    """The top of one small bowl's topping: pieces heaped into a mound above
    the rim, higher in the middle, with a shadowed foot; piled in the pan
    the same picture reads as a little heap, not a flat patch."""
    kind, base = TOPPINGS[stage]
    cx, cy = w / 2, h / 2
    size = {"chickpea": 0.2, "coriander": 0.2, "onion": 0.22, "tomato": 0.17, "chilli": 0.16, "sev": 0.3}[kind]
    s = h * size * 1.4 if kind == "sev" else h * size * 1.6
    # inside the box with room for the pieces' outlines, so none is cut
    rx, ry = w / 2 - sw - s * 0.35, h / 2 - sw - s * 0.35
    out = el("ellipse", shade(base, -0.18), sw * 0.8, cx=cx, cy=cy + ry * 0.15, rx=rx, ry=ry * 0.85)
    out += plain("ellipse", shade(base, -0.05), cx=cx, cy=cy - ry * 0.05, rx=rx * 0.8, ry=ry * 0.6)
    # a lower ring of pieces, then a smaller, higher ring over it
    out += ds.pieces(kind, cx - rx * 0.95, cy - ry * 0.7, rx * 1.9, ry * 1.6, 20, s, f"top{stage}", sw * 0.6,
                     margin=0.12)
    out += ds.pieces(kind, cx - rx * 0.55, cy - ry * 0.85, rx * 1.1, ry * 1.1, 9, s * 1.05, f"top{stage}b", sw * 0.6,
                     margin=0.1)
    out += gloss(cx - rx * 0.35, cy - ry * 0.45, rx * 0.12, ry * 0.12, 0.45, -10)
    return common.inset(out, w, h, sw * 0.5)


# --------------------------------------------------------------- pani


def pani_spoon(w, h, sw, stage, o):
    """A small steel ladle for pani lying diagonally, its cup 80 left of and
    100 below the centre; full of green pani (1) or sweet pani (2)."""
    bowl = (w / 2 - 80, h / 2 + 100)
    br = min(w, h) * 0.105
    load = None
    what = o.get("load")
    if what:
        colour = C["pani"] if stage == 1 else C["sweet_pani"]
        load = ds.liquid(bowl[0], bowl[1], br * 0.95, br * 0.62, colour, sw * 0.6, ripples=False)
    # a short handle: a small ladle beside the bowls it dips into
    return ds.diag_spoon(w, h, sw, bowl, br, (w * 0.68, h * 0.36), load=load, deep=True)


def pani(w, h, sw, stage, o):
    """Pani in its bowl: 1 green pani and 2 sweet tamarind pani in the small
    bowls (drawn small in the middle), 3 green pani filling the big bowl."""
    cx, cy = w / 2, h / 2
    if stage == 3:
        out = ds.liquid(cx, cy, w / 2 - sw, h / 2 - sw, C["pani"], sw)
        out += ds.pieces("coriander", w * 0.2, h * 0.2, w * 0.6, h * 0.55, 8, h * 0.16, "pani3", sw * 0.5)
        return out
    colour = C["pani"] if stage == 1 else C["sweet_pani"]
    srx, sry = 54, 21
    out = ds.liquid(cx, cy, srx, sry, colour, sw)
    if stage == 1:
        out += ds.pieces("coriander", cx - srx * 0.7, cy - sry * 0.6, srx * 1.4, sry * 1.1, 4, sry * 0.5, "pani1",
                         sw * 0.5)
    return out


# Puri pictures share one box. Toppings are placed 10 to the right of the
# puri (or 9 higher) and shown at other scales than the puri's 0.9, so each
# is drawn where the puri's hole then lies.


def hole_dy(h, sw):
    """Pixels from the puri picture's centre up to its hole (puri_fried)."""
    return (h / 2 - sw) * 0.35


def puri_whole(w, h, sw, stage, o):
    """A fried puri with its top cracked open, ready to be filled; wet=1
    after it was dipped in the pani (darker, glistening)."""
    cx, cy = w / 2, h / 2
    wet = o.get("wet")
    colour = shade(C["puri_gold"], -0.12) if wet else C["puri_gold"]
    out = ds.puri_fried(cx, cy, w / 2 - sw, h / 2 - sw, sw, colour=colour, hole=True, key="puri")
    if wet:
        # filled to the brim with pani, the shell glistening
        hy = cy - hole_dy(h, sw)
        out += plain("ellipse", C["pani"], cx=cx, cy=hy, rx=w * 0.2, ry=h * 0.11, opacity="0.92")
        out += plain("path", "none", d=(f"M{cx - w * 0.12:.2f},{hy - h * 0.02:.2f} Q{cx:.2f},{hy - h * 0.07:.2f} "
                                        f"{cx + w * 0.11:.2f},{hy - h * 0.03:.2f}"),
                     stroke="#ffffff", stroke_width=f"{max(1.0, sw * 0.4):.2f}", opacity="0.8", stroke_linecap="round")
        out += gloss(cx + w * 0.22, cy + h * 0.08, w * 0.04, h * 0.08, 0.6, 20)
    return out


def _hole_at(w, h, sw, o):
    """Where the puri's hole lies in an overlay placed dx, dy (design) from the
    puri and shown at `scale` while the puri is shown at 0.9."""
    dx = float(o.get("dx", 0))
    dy = float(o.get("dy", 0))
    scale = float(o.get("scale", 0.9))
    hole_x = 0.0
    hole_y = hole_dy(h, sw) * 0.9  # design points above the puri's centre
    return w / 2 + (hole_x - dx) / scale, h / 2 - (hole_y - dy) / scale, 0.9 / scale


def masala_in_puri(w, h, sw, stage, o):
    """The potato masala pushed into the puri's hole, heaped above its rim."""
    hx, hy, k = _hole_at(w, h, sw, o)
    out = ds.heap(hx, hy - h * 0.05 * k, w * 0.22 * k, h * 0.16 * k, shade(P["potato"], -0.05), sw * 0.8, "pmas")
    out += ds.mixed_pieces(["chickpea", "onion", "coriander"], hx - w * 0.14 * k, hy - h * 0.16 * k, w * 0.28 * k,
                           h * 0.12 * k, 4, w * 0.07 * k, "pmas2", sw * 0.5)
    return out


def pani_in_puri(w, h, sw, stage, o):
    """Pani poured into the puri's hole: 1 a green pool at the front left of
    the masala, 2 a smaller sweet pool at its front right; 3 is the whole
    puri after its dip in the big bowl."""
    if stage == 3:
        return puri_whole(w, h, sw, stage, {"wet": True})
    # The first pani lies 10 right of the puri at 0.9, the second 9 above it
    # at 0.6.
    place = {"dx": 10, "scale": 0.9} if stage == 1 else {"dy": 9, "scale": 0.6}
    hx, hy, k = _hole_at(w, h, sw, place)
    if stage == 1:
        px, py, prx, pry = hx - w * 0.06 * k, hy + h * 0.035 * k, w * 0.19 * k, h * 0.09 * k
        colour = C["pani"]
    else:
        px, py, prx, pry = hx + w * 0.08 * k, hy + h * 0.04 * k, w * 0.14 * k, h * 0.07 * k
        colour = C["sweet_pani"]
    # a pool lying in the hole, not a bead on it: no outline, a darker rim
    # where it meets the shell and a thin glint across its surface
    out = plain("ellipse", colour, cx=px, cy=py, rx=prx, ry=pry, opacity="0.92")
    out += plain("ellipse", "none", cx=px, cy=py, rx=prx, ry=pry, stroke=shade(colour, -0.3),
                 stroke_width=f"{max(1.0, sw * 0.4):.2f}", opacity="0.8")
    out += plain("path", "none", d=(f"M{px - prx * 0.6:.2f},{py - pry * 0.2:.2f} Q{px:.2f},{py - pry * 0.55:.2f} "
                                    f"{px + prx * 0.55:.2f},{py - pry * 0.25:.2f}"),
                 stroke="#ffffff", stroke_width=f"{max(1.0, sw * 0.4):.2f}", opacity="0.8", stroke_linecap="round")
    return out


DRAW = {
    "cutter": cutter,
    "cut_puri": cut_puri,
    "raw_puri": raw_puri,
    "frying_puri": frying_puri,
    "lighter_off": lighter_off,
    "potato_in_pan": potato_in_pan,
    "masala": masala,
    "potato_pieces": potato_pieces,
    "topping_in_bowl": topping_in_bowl,
    "pani_spoon": pani_spoon,
    "pani": pani,
    "puri_whole": puri_whole,
    "masala_in_puri": masala_in_puri,
    "pani_in_puri": pani_in_puri,
}


def render(name, width, height, params, stage=None, stages=None):
    return ds.dispatch(DRAW, "panipuri", name, width, height, params, stage)
