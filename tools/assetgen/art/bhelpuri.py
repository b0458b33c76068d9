"""Bhel puri pictures: the boiled potato, chickpeas, the skimmer spoon,
puffed rice, the mixed bhel in the pan and the finished bhel puri. The
chopping vegetables and the topping bowls come from the samosa and pani puri
sets."""

from art import common, dish_shapes as ds, style
from art.common import el, gloss, plain, shade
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
    out += ds.pieces("chickpea", sw * 2, sw, w - sw * 4, h - sw * 2, 22, h * 0.34, "chana", sw * 0.6, margin=0.1)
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
    """The finished bhel puri heaped on the plate: the mix topped with sev,
    coriander and pomegranate, with flat crisp puris stuck in."""
    cx, cy = w / 2, h * 0.55
    out = ""
    # Papdi (flat crisp puris) stuck into the top of the heap.
    for dx, dy, a in ((-0.3, -0.28, -35), (0.28, -0.3, 30), (0.0, -0.4, 0)):
        pcx, pcy = cx + w * dx, cy + h * dy
        disc = el("ellipse", C["puri_gold"], sw, cx=pcx, cy=pcy, rx=w * 0.1, ry=h * 0.15)
        for ddx, ddy in ((-0.3, -0.2), (0.25, 0.1), (-0.05, 0.35)):
            disc += plain("circle", shade(C["puri_gold"], -0.3), cx=pcx + w * 0.1 * ddx, cy=pcy + h * 0.15 * ddy,
                          r=max(1.5, w * 0.01))
        out += ds.rotate(disc, a, pcx, pcy)
    out += ds.heap(cx, cy, w * 0.42, h * 0.4, "#e6c48a", sw, "bhelheap")
    out += ds.mixed_pieces(["puffed_rice", "puffed_rice", "onion", "puffed_rice", "tomato", "potato", "puffed_rice",
                            "chickpea"], cx - w * 0.36, cy - h * 0.34, w * 0.72, h * 0.58, 80, min(w, h) * 0.07,
                           "bhelheap2", sw * 0.5, margin=0.06)
    out += ds.pieces("sev", cx - w * 0.3, cy - h * 0.38, w * 0.6, h * 0.3, 30, min(w, h) * 0.12, "bhelsev", sw * 0.5)
    out += ds.mixed_pieces(["coriander", "pomegranate"], cx - w * 0.26, cy - h * 0.36, w * 0.52, h * 0.3, 16,
                           min(w, h) * 0.06, "bheltop", sw * 0.5)
    out += gloss(cx - w * 0.18, cy - h * 0.22, w * 0.06, h * 0.03, 0.4, -15)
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
