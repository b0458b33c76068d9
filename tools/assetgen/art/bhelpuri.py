"""Bhel puri pictures: the boiled potato, chickpeas, the skimmer spoon,
puffed rice, the mixed bhel in the pan and the finished bhel puri. The
chopping vegetables and the topping bowls come from the samosa and pani puri
sets."""

from art import common, dish_shapes as ds, style
from art.common import el, gloss, line, plain, shade
from art.dish_shapes import C

P = style.PALETTE


def potatoes(w, h, sw, stage, o):
    """Two boiled potatoes, one peeled and pale, one still in its skin."""
    out = common.shadow(w / 2, h * 0.85, w * 0.42, h * 0.1)
    out += ds.potato_whole(w * 0.36, h * 0.52, w * 0.3, h * 0.34, sw, key="bp1")
    out += ds.potato_whole(w * 0.66, h * 0.58, w * 0.28, h * 0.32, sw, key="bp2", peeled=True)
    return out


def chickpeas(w, h, sw, stage, o):
    """Boiled chickpeas heaped in a small bowl (the top of its contents)."""
    out = el("ellipse", shade(C["chickpea"], -0.2), sw * 0.8, cx=w / 2, cy=h / 2, rx=w / 2 - sw, ry=h / 2 - sw)
    # the pieces' centres a piece's radius inside the picture, so none is cut
    s = h * 0.3
    out += ds.pieces("chickpea", s * 0.6 + sw, s * 0.6 + sw, w - s * 1.2 - sw * 2, h - s * 1.2 - sw * 2, 22, s, "chana",
                     sw * 0.6, margin=0.05)
    return out


def skimmer(w, h, sw, stage, o):
    """A slotted skimmer spoon lying diagonally, its round bowl at the lower
    left (where the view carries the food scooped from the pan)."""
    bx, by = float(o["bx"]) * w, float(o["by"]) * h
    br = float(o["br"]) * min(w, h)
    # The handle ends well inside the picture (its round end whole), and 40
    # points inside the screen's right edge where the boiling view rests it.
    return ds.diag_spoon(w, h, sw, (bx, by), br, (w - 66, 50), slotted=True, handle_colour=P["wood_dark"])


def puffed_rice(w, h, sw, stage, o):
    """A heap of white puffed rice (in the big bowl, then in the pan)."""
    cx, cy, rx, ry = ds.inside(ds.KADHAI, (245, 254), (248, 253), w, h, 0.9)
    out = ds.heap(cx, cy - ry * 0.05, rx * 0.8, ry * 0.62, "#f3e6c4", sw, "rice")
    out += ds.pieces("puffed_rice", cx - rx * 0.78, cy - ry * 0.62, rx * 1.56, ry * 1.05, 70, min(rx, ry) * 0.17,
                     "rice2", sw * 0.5, margin=0.08)
    return out


def mixed_bhel(w, h, sw, stage, o):
    """The bhel stirred together in the pan: puffed rice coated in chutney,
    with potato, onion, tomato, chilli, coriander and sev."""
    cx, cy, rx, ry = ds.inside(ds.KADHAI, (245, 254), (248, 253), w, h, 0.9)
    out = ds.heap(cx, cy - ry * 0.05, rx * 0.82, ry * 0.62, "#e6c48a", sw, "bhelmix")
    out += ds.mixed_pieces(["puffed_rice", "puffed_rice", "onion", "puffed_rice", "tomato", "potato", "puffed_rice",
                            "coriander", "chickpea", "sev"], cx - rx * 0.78, cy - ry * 0.62, rx * 1.56, ry * 1.05, 80,
                           min(rx, ry) * 0.17, "bhelmix2", sw * 0.5, margin=0.08)
    return out


def bhel_puri(w, h, sw, stage, o):
    """The finished bhel puri heaped on the plate: a round mound of puffed rice
    and chopped vegetables under a crown of sev, drizzled with tamarind and
    green chutney, crisp flat puris tucked in at its sides."""
    cx, cy = w / 2, h * 0.58
    rx, ry = w * 0.4, h * 0.4
    out = ""
    # Papdi (flat crisp puris) tucked into the sides of the heap.
    for dx, dy, a in ((-0.36, -0.02, -28), (0.36, -0.04, 26), (0.2, -0.3, 12)):
        pcx, pcy = cx + w * dx, cy + h * dy
        disc = el("ellipse", C["puri_gold"], sw, cx=pcx, cy=pcy, rx=w * 0.095, ry=h * 0.13)
        disc += plain("ellipse", shade(C["puri_gold"], 0.25), cx=pcx - w * 0.02, cy=pcy - h * 0.03, rx=w * 0.05,
                      ry=h * 0.06, opacity="0.6")
        for ddx, ddy in ((-0.3, -0.2), (0.25, 0.1), (-0.05, 0.35)):
            disc += plain("circle", shade(C["puri_gold"], -0.3), cx=pcx + w * 0.095 * ddx,
                          cy=pcy + h * 0.13 * ddy, r=max(1.5, w * 0.009))
        out += ds.rotate(disc, a, pcx, pcy)
    # The mound: a round dome, the darker chutney-soaked mix at its foot.
    dome = (f"M{cx - rx:.2f},{cy + ry * 0.5:.2f} C{cx - rx * 1.02:.2f},{cy - ry * 0.35:.2f} "
            f"{cx - rx * 0.55:.2f},{cy - ry * 1.02:.2f} {cx:.2f},{cy - ry:.2f} C{cx + rx * 0.55:.2f},"
            f"{cy - ry * 1.02:.2f} {cx + rx * 1.02:.2f},{cy - ry * 0.35:.2f} {cx + rx:.2f},{cy + ry * 0.5:.2f} "
            f"C{cx + rx * 0.6:.2f},{cy + ry * 0.85:.2f} {cx - rx * 0.6:.2f},{cy + ry * 0.85:.2f} "
            f"{cx - rx:.2f},{cy + ry * 0.5:.2f} Z")
    out += el("path", "#ecd3a0", sw, d=dome)
    out += plain("path", "#c98e4a", opacity="0.85", d=(
        f"M{cx - rx * 0.97:.2f},{cy + ry * 0.3:.2f} Q{cx:.2f},{cy + ry * 0.55:.2f} {cx + rx * 0.97:.2f},"
        f"{cy + ry * 0.3:.2f} L{cx + rx * 0.98:.2f},{cy + ry * 0.5:.2f} C{cx + rx * 0.6:.2f},{cy + ry * 0.82:.2f} "
        f"{cx - rx * 0.6:.2f},{cy + ry * 0.82:.2f} {cx - rx * 0.98:.2f},{cy + ry * 0.5:.2f} Z"))
    out += ds.mixed_pieces(["puffed_rice", "puffed_rice", "onion", "puffed_rice", "tomato", "potato", "puffed_rice",
                            "chickpea", "puffed_rice"], cx - rx * 0.85, cy - ry * 0.8, rx * 1.7, ry * 1.45, 150,
                           min(w, h) * 0.065, "bhelheap2", sw * 0.5, margin=0.08)
    # Tamarind chutney drizzled over it, a few green chutney drops.
    for k in range(3):
        yy = cy - ry * (0.45 - 0.3 * k)
        span = rx * (0.55 + 0.15 * k)
        out += line([(cx - span + i * span / 4, yy + (6 if i % 2 else -4)) for i in range(9)], "#7a3b1a",
                    sw * 0.9, opacity="0.85")
    for gx, gy in ((-0.3, -0.1), (0.25, 0.05), (0.05, -0.45), (-0.05, 0.2)):
        out += plain("circle", "#4caf50", cx=cx + rx * gx, cy=cy + ry * gy, r=sw * 1.1, opacity="0.9")
    # A crown of sev, pomegranate and coriander on top.
    out += ds.pieces("sev", cx - rx * 0.6, cy - ry * 1.05, rx * 1.2, ry * 0.7, 34, min(w, h) * 0.12, "bhelsev",
                     sw * 0.5)
    out += ds.mixed_pieces(["coriander", "pomegranate", "pomegranate"], cx - rx * 0.6, cy - ry * 0.95, rx * 1.2,
                           ry * 0.8, 18, min(w, h) * 0.06, "bheltop", sw * 0.5)
    out += gloss(cx - rx * 0.45, cy - ry * 0.5, w * 0.05, h * 0.03, 0.4, -25)
    return out


DRAW = {
    "potatoes": potatoes,
    "chickpeas": chickpeas,
    "skimmer": skimmer,
    "puffed_rice": puffed_rice,
    "mixed_bhel": mixed_bhel,
    "bhel_puri": bhel_puri,
}


def render(name, width, height, params, stage=None, stages=None):
    return ds.dispatch(DRAW, "bhelpuri", name, width, height, params, stage)
