"""Dabeli pictures: the tamarind chutney and its stream, the masala pack, the
mashed potato and the cooked dabeli masala in the pan and on its plate, the
toppings (pomegranate, masala peanuts, sev, coriander), the pav bun in its
pieces, the frying spoons, the table cloth and the dabeli as it fries."""

from art import common, dish_shapes as ds, food, style
from art.common import el, gloss, group, line, plain, shade
from art.dish_shapes import C

P = style.PALETTE

MASALA = C["masala_red"]


def fry_spoon(w, h, sw, stage, o):
    """A slotted frying spoon held tilted, its round bowl 150 left of and 50
    below the centre (where the view hangs the scooped filling)."""
    bowl = (w / 2 - 150, h / 2 + 50)
    br = 0.2 * h
    # shrunk about its bowl, which the view aims, so the bowl and the handle's
    # end are whole inside the picture
    spoon = ds.diag_spoon(w, h, sw, bowl, br, (w - sw * 2, h * 0.15), slotted=True, handle_colour=P["wood_dark"])
    return common.inset(spoon, w, h, 12, about=bowl)


def small_chutney(w, h, sw, stage, o):
    """Sweet tamarind chutney, the top of a small bowl's contents; the picture
    hangs at the bowl's centre, so the surface is drawn 20 higher."""
    cx, cy = w / 2, h / 2 - 20
    # an outline inside the picture's border
    return ds.liquid(cx, cy, 54 - sw, min(21.0, cy - sw), C["tamarind"], sw)


def masala_pack(w, h, sw, stage, o):
    """A pack of dabeli masala: red, with a chilli on its label."""
    emblem = ds.chilli(w * 0.3, h * 0.5, w * 0.72, h * 0.62, h * 0.08, sw, colour=P["red"], bend=0.2)
    return ds.pack(0, 0, w, h, sw, P["orange"], P["yellow"], emblem)


def chutney_stream(w, h, sw, stage, o):
    """A thin stream of chutney falling straight down (shown stretched 2x)."""
    return ds.stream(w / 2, 0, w / 2, h - sw, w * 0.6, C["tamarind"], sw, wobble=0.1)


def _pan(w, h):
    """The kadhai's oil surface for pictures hung at the pan's centre."""
    cx, cy, rx, ry = ds.inside(ds.KADHAI, (0, 0), (0, 0), w, h, 1.0)
    return cx, cy, rx * 0.92, ry * 0.8


def potato_in_pan(w, h, sw, stage, o):
    """Mashed potato: a soft pale mound (in the pan, and as the lump that
    falls into it)."""
    cx, cy, rx, ry = _pan(w, h)
    out = ds.blob(cx, cy, rx * 0.62, ry * 0.6, sw, P["potato_peeled"], "dvpot", bumps=11, jitter=0.08)
    out += common.crumbs(cx - rx * 0.45, cy - ry * 0.4, rx * 0.9, ry * 0.8, [shade(P["potato_peeled"], -0.12)], 18,
                         max(2.0, rx * 0.05), "dvpot2")
    out += gloss(cx - rx * 0.25, cy - ry * 0.3, rx * 0.12, ry * 0.08, 0.5, -10)
    return out


def pan_masala(w, h, sw, stage, o):
    """The dabeli masala in the pan: 3 the chutney and masala mix tipped onto
    the potato, mix the cooked red masala filling the pan, 4 what is left after
    the scoop, 5 the pan scraped nearly clean."""
    cx, cy, rx, ry = _pan(w, h)
    look = o.get("look") or str(stage)
    if look == "3":
        out = ds.blob(cx, cy, rx * 0.7, ry * 0.62, sw, P["potato_peeled"], "m3", bumps=11, jitter=0.08)
        out += ds.blob(cx + rx * 0.1, cy - ry * 0.05, rx * 0.42, ry * 0.36, sw, C["tamarind"], "m3b", bumps=9,
                       jitter=0.12)
        out += common.crumbs(cx - rx * 0.3, cy - ry * 0.3, rx * 0.7, ry * 0.55, [P["red"], C["masala_red"]], 20,
                             max(2.0, rx * 0.04), "m3c")
        return out
    if look == "mix":
        out = ds.surface(cx, cy, rx, ry, MASALA, sw, "mix")
        out += common.crumbs(cx - rx * 0.8, cy - ry * 0.7, rx * 1.6, ry * 1.4, [shade(MASALA, -0.25),
                                                                              shade(MASALA, 0.2)], 60,
                             max(2.0, rx * 0.04), "mixc")
        return out
    if look == "4":
        out = ds.blob(cx - rx * 0.35, cy + ry * 0.2, rx * 0.35, ry * 0.3, sw, MASALA, "m4a", bumps=9, jitter=0.15)
        out += ds.blob(cx + rx * 0.4, cy + ry * 0.1, rx * 0.22, ry * 0.2, sw, MASALA, "m4b", bumps=8, jitter=0.15)
        out += common.crumbs(cx - rx * 0.7, cy - ry * 0.5, rx * 1.4, ry * 1.1, [MASALA], 14, max(2.0, rx * 0.05),
                             "m4c", sw=sw * 0.4)
        return out
    if look == "5":
        return common.crumbs(cx - rx * 0.6, cy - ry * 0.4, rx * 1.2, ry * 0.9, [MASALA], 8, max(2.0, rx * 0.05),
                             "m5c", sw=sw * 0.4)
    raise ValueError(f"pan_masala has no look {look}")


def bowl_masala(w, h, sw, stage, o):
    """Chutney and masala stirred together in the mixing bowl: a red-brown
    surface speckled with spice. Hung at the bowl's centre: drawn 28 higher,
    on the rim's inside, and clipped to it."""
    cx, cy = w / 2, h / 2 - ds.MIXING_BOWL[1]
    rx, ry = ds.MIXING_BOWL[2], ds.MIXING_BOWL[3]
    body = ds.liquid(cx, cy, rx * 0.96, ry * 0.92, shade(C["tamarind"], 0.15), sw)
    body += common.crumbs(cx - rx * 0.7, cy - ry * 0.6, rx * 1.4, ry * 1.2, [P["red"], P["orange"], P["yellow"]], 40,
                          max(2.0, rx * 0.025), "bm")
    return ds.clip_to_inside(body, cx, cy, rx, ry, "bowlmasala")


def plate_with(w, h, sw, stage, o):
    """The filling's plate: empty (Masala_plate) or with the dabeli masala
    heaped on it (potatoMasala). Toppings are hung 47 below the picture's top,
    so the heap's top lies there."""
    out = ds.common_plate(0, h * 0.2, w, h * 0.8)
    if o.get("filled"):
        cx, top = w / 2, 47
        out += ds.heap(cx, top + h * 0.12, w * 0.36, h * 0.3, MASALA, sw, "plmas", [shade(MASALA, -0.25),
                                                                                     shade(MASALA, 0.2)], 40,
                       max(2.0, w * 0.012))
    return out


def potato_plate(w, h, sw, stage, o):
    """Mashed potato heaped on a plate."""
    out = ds.common_plate(0, 0, w, h)
    out += ds.blob(w / 2, h * 0.42, w * 0.3, h * 0.25, sw, P["potato_peeled"], "ppl", bumps=11, jitter=0.08)
    out += common.crumbs(w * 0.3, h * 0.28, w * 0.4, h * 0.25, [shade(P["potato_peeled"], -0.12)], 12,
                         max(2.0, w * 0.02), "ppl2")
    out += gloss(w * 0.42, h * 0.32, w * 0.06, h * 0.04, 0.5, -10)
    return out


def scoop(w, h, sw, stage, o):
    """A scoop of cooked dabeli masala riding on the frying spoon."""
    return ds.heap(w / 2, h * 0.55, w / 2 - sw, h * 0.42, MASALA, sw, "scoop", [shade(MASALA, -0.25)], 10,
                   max(2.0, w * 0.03))


# The four toppings: 1 pomegranate seeds, 2 masala peanuts, 3 sev, 4 coriander.
TOPPINGS = {1: ("pomegranate", shade(C["pomegranate"], -0.3), 0.32),
            2: ("peanut", shade(C["peanut"], -0.25), 0.34),
            3: ("sev", shade(C["sev"], -0.2), 0.45),
            4: ("coriander", C["leaf_dark"], 0.4)}


def topping_bowl(w, h, sw, stage, o):
    """One topping, the top of a small bowl's contents (also the bit that
    falls onto the filling)."""
    kind, base, size = TOPPINGS[stage]
    # a heap rising above the bowl's rim: a low dome on the rim's ellipse,
    # pieces over it, more towards the top, a shade on its right
    cx, rim_y = w / 2, h * 0.66
    out = el("path", base, sw * 0.8, d=(f"M{sw:.2f},{rim_y:.2f} C{w * 0.12:.2f},{h * 0.1:.2f} {w * 0.88:.2f},"
                                        f"{h * 0.1:.2f} {w - sw:.2f},{rim_y:.2f} A{w / 2 - sw:.2f},{h * 0.3:.2f} "
                                        f"0 0 1 {sw:.2f},{rim_y:.2f} Z"))
    out += plain("path", shade(base, -0.2), opacity="0.55", d=(
        f"M{cx + w * 0.12:.2f},{h * 0.26:.2f} C{w * 0.8:.2f},{h * 0.3:.2f} {w - sw * 2:.2f},{rim_y - h * 0.1:.2f} "
        f"{w - sw * 2:.2f},{rim_y:.2f} C{w * 0.8:.2f},{h * 0.86:.2f} {cx + w * 0.1:.2f},{h * 0.86:.2f} Z"))
    out += ds.pieces(kind, sw * 2, h * 0.26, w - sw * 4, h * 0.64, 22, h * size, f"dtop{stage}", sw * 0.6,
                     margin=0.12)
    out += ds.pieces(kind, w * 0.22, h * 0.1, w * 0.56, h * 0.36, 10, h * size, f"dtopheap{stage}", sw * 0.6,
                     margin=0.1)
    # the top pieces kept whole inside the picture
    return common.inset(out, w, h, sw * (4 if kind == "sev" else 2))


def topping_scatter(w, h, sw, stage, o):
    """One topping strewn over the filling on its plate (transparent around)."""
    kind, _, size = TOPPINGS[stage]
    count = {1: 18, 2: 12, 3: 16, 4: 16}[stage]
    return ds.pieces(kind, sw, sw, w - 2 * sw, h - 2 * sw, count, h * size * 0.55, f"dscat{stage}", sw * 0.6,
                     margin=0.1)


# The bun pieces share one box: the cut runs at CUT (fraction of the height),
# the lower half below it, the domed top above it.
CUT = 0.74


def pav(w, h, sw, stage, o):
    """The pav bun in pieces: 1 the bottom half, 2 the top half (together the
    whole bun), 3 the top half after the cut, lifted and tipped back so the
    bun stands open."""
    cut = h * CUT
    if stage == 1:
        return (common.shadow(w / 2, h - sw, w * 0.44, h * 0.04)
                + ds.bun_bottom(w * 0.04, cut - h * 0.06, w * 0.92, h - cut + h * 0.06 - sw, sw))
    top = ds.bun_top(w * 0.03, h * 0.1, w * 0.94, cut - h * 0.1, sw)
    if stage == 2:
        return top
    crumb = el("ellipse", C["bun_crumb"], sw, cx=w * 0.5, cy=h * 0.64, rx=w * 0.44, ry=h * 0.07)
    # tipped back about its hinge, its dome still inside the picture
    opened = group(top, f"rotate(-8 {w * 0.06:.2f} {cut:.2f})")
    return crumb + opened


def pav_filling(w, h, sw, stage, o):
    """The dabeli masala stuffed into the cut bun, with peanuts, pomegranate
    and sev showing at the edge (between the bun halves)."""
    cut = h * CUT + 3  # this picture hangs 3 lower than the bun bottom
    out = el("path", MASALA, sw, d=(
        f"M{w * 0.06:.2f},{cut - h * 0.02:.2f} C{w * 0.2:.2f},{cut - h * 0.16:.2f} {w * 0.8:.2f},"
        f"{cut - h * 0.16:.2f} {w * 0.94:.2f},{cut - h * 0.02:.2f} C{w * 0.8:.2f},{cut + h * 0.05:.2f} "
        f"{w * 0.2:.2f},{cut + h * 0.05:.2f} {w * 0.06:.2f},{cut - h * 0.02:.2f} Z"))
    out += ds.mixed_pieces(["peanut", "pomegranate", "sev", "pomegranate", "peanut", "sev"], w * 0.1, cut - h * 0.15,
                           w * 0.8, h * 0.13, 22, h * 0.06, "pavfill", sw * 0.5)
    return out


def loaded_spoon(w, h, sw, stage, o):
    """The shared steel spoon (240 x 240, laid along the diagonal with its bowl
    108 from the centre at the lower left) carrying a scoop of the filling."""
    d = 108 / 2 ** 0.5
    bowl = (w / 2 - d, h / 2 + d)
    load = ds.heap(bowl[0], bowl[1] - 4, 40, 28, MASALA, 3.5, "lsp", [C["pomegranate"], C["sev"]], 8, 5)
    return common.inset(ds.steel_spoon(bowl, -45, 320, 72, 4.5, load), w, h, 7, about=bowl)


def table_cloth(w, h, sw, stage, o):
    """A red and white checked table cloth laid over the table."""
    out = el("rect", "#ffffff", sw, x=sw / 2, y=sw / 2, width=w - sw, height=h - sw, rx=min(w, h) * 0.04)
    n_x, n_y = 13, 7
    cw, ch = (w - sw) / n_x, (h - sw) / n_y
    band = "#e8453c"
    for i in range(n_x):
        if i % 2 == 0:
            out += plain("rect", band, x=sw / 2 + i * cw, y=sw, width=cw, height=h - 2 * sw, opacity="0.45")
    for j in range(n_y):
        if j % 2 == 0:
            out += plain("rect", band, x=sw, y=sw / 2 + j * ch, width=w - 2 * sw, height=ch, opacity="0.45")
    out += el("rect", "none", sw, x=sw / 2, y=sw / 2, width=w - sw, height=h - sw, rx=min(w, h) * 0.04)
    return out


def dabeli(w, h, sw, stage, o):
    """The filled dabeli: 1 as assembled, 2 in the pan with butter melting on
    it, 3 turned over and crisper, 4 fried golden brown and glazed."""
    colour = {1: C["bun"], 2: C["bun"], 3: shade(C["bun_top"], -0.05), 4: shade(C["bun_top"], -0.15)}[stage]
    cut = h * 0.62
    out = common.shadow(w / 2, h - sw * 2, w * 0.44, h * 0.05)
    out += ds.bun_bottom(w * 0.05, cut - h * 0.04, w * 0.9, h - cut + h * 0.04 - sw * 1.5, sw, colour=colour)
    out += el("path", MASALA, sw, d=(
        f"M{w * 0.05:.2f},{cut:.2f} C{w * 0.2:.2f},{cut - h * 0.12:.2f} {w * 0.8:.2f},{cut - h * 0.12:.2f} "
        f"{w * 0.95:.2f},{cut:.2f} C{w * 0.8:.2f},{cut + h * 0.08:.2f} {w * 0.2:.2f},{cut + h * 0.08:.2f} "
        f"{w * 0.05:.2f},{cut:.2f} Z"))
    out += ds.mixed_pieces(["pomegranate", "sev", "peanut", "pomegranate", "sev"], w * 0.08, cut - h * 0.08,
                           w * 0.84, h * 0.14, 24, h * 0.07, "dbfill", sw * 0.5)
    out += ds.bun_top(w * 0.04, h * 0.06, w * 0.92, cut - h * 0.06, sw, colour=colour)
    if stage >= 3:
        for i in range(3):
            x0 = w * (0.25 + 0.2 * i)
            out += line([(x0, h * 0.18), (x0 + w * 0.08, h * 0.42)], shade(colour, -0.35), max(2.0, sw * 1.1))
    if stage == 2:
        out += ds.blob(w * 0.5, h * 0.14, w * 0.1, h * 0.06, sw * 0.8, C["butter"], "butter", bumps=7, jitter=0.15)
        out += plain("path", C["butter"], opacity="0.7", d=(
            f"M{w * 0.42:.2f},{h * 0.16:.2f} Q{w * 0.36:.2f},{h * 0.3:.2f} {w * 0.4:.2f},{h * 0.4:.2f} "
            f"Q{w * 0.45:.2f},{h * 0.28:.2f} {w * 0.48:.2f},{h * 0.18:.2f} Z"))
    if stage == 4:
        out += gloss(w * 0.35, h * 0.2, w * 0.16, h * 0.05, 0.7, -10)
        out += ds.pieces("sev", w * 0.1, cut - h * 0.04, w * 0.8, h * 0.1, 10, h * 0.09, "dbsev", sw * 0.5)
    return out


def dabeli_inside(w, h, sw, stage, o):
    """Under the fried dabeli's crust: bun crumb, and the red masala with
    pomegranate in the middle."""
    cut = h * 0.62
    filling = food.crumb_texture(0, 0, w, h, "dbin")
    filling += plain("rect", MASALA, x=0, y=cut - h * 0.13, width=w, height=h * 0.2)
    filling += ds.pieces("pomegranate", w * 0.05, cut - h * 0.12, w * 0.9, h * 0.17, 14, h * 0.07, "dbinp", sw * 0.5)
    return food.inside(w, h, dabeli(w, h, sw, 4, o), filling, "db", inset=sw)


def spatula_probe(w, h, sw, stage, o):
    """Never seen (it is shown fully transparent): the spatula's slotted blade,
    whose box is tested against the dabeli."""
    out = el("path", P["steel"], sw, d=(f"M{w * 0.1:.2f},{h * 0.15:.2f} L{w * 0.9:.2f},{h * 0.15:.2f} "
                                        f"L{w * 0.8:.2f},{h * 0.85:.2f} L{w * 0.2:.2f},{h * 0.85:.2f} Z"))
    for i in range(3):
        x = w * (0.35 + 0.15 * i)
        out += line([(x, h * 0.3), (x, h * 0.7)], P["steel_dark"], max(2.0, sw))
    return out


DRAW = {
    "fry_spoon": fry_spoon,
    "small_chutney": small_chutney,
    "masala_pack": masala_pack,
    "chutney_stream": chutney_stream,
    "potato_in_pan": potato_in_pan,
    "pan_masala": pan_masala,
    "bowl_masala": bowl_masala,
    "plate_with": plate_with,
    "potato_plate": potato_plate,
    "scoop": scoop,
    "topping_bowl": topping_bowl,
    "topping_scatter": topping_scatter,
    "pav": pav,
    "pav_filling": pav_filling,
    "loaded_spoon": loaded_spoon,
    "table_cloth": table_cloth,
    "dabeli": dabeli,
    "dabeli_inside": dabeli_inside,
    "spatula_probe": spatula_probe,
}


def render(name, width, height, params, stage=None, stages=None):
    return ds.dispatch(DRAW, "dabeli", name, width, height, params, stage)
