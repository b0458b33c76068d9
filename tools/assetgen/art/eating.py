"""Pictures of the eating views' show: the cut faces under the crust that have
no picture of their own elsewhere, the dipped pani puri, the crumbs of every
dish, the sparkle and the light of the presented dish, its name, the tasting
chef's faces and the dish stickers.

Sections: render; pani puri; bhel puri; the bite; the show; the chef; the
drawing table (DRAW)."""

import math

from art import common as c
from art import dish_shapes as ds
from art import food
from art.dish_shapes import C
from art.style import OUTLINE, PALETTE, outline_width, svg_doc

P = PALETTE
O = OUTLINE

NAMES = {"dabeli": "Dabeli", "vadapav": "Vada Pav", "samosa": "Samosa", "panipuri": "Pani Puri",
         "bhelpuri": "Bhel Puri"}
# One colour per dish, as on its banner.
DISH_COLOURS = {"dabeli": P["orange"], "vadapav": P["red"], "samosa": P["green"], "panipuri": P["blue"],
                "bhelpuri": P["purple"]}
ICONS = {"dabeli": 1, "vadapav": 2, "samosa": 3, "panipuri": 4, "bhelpuri": 5}
# What falls off a bite of each dish.
CRUMBS = {
    "vadapav": ["#eaa654", "#f2c14e", "#7cc142"],  # bun, potato filling, chilli
    "samosa": ["#e39a34", "#f5c43c", "#7cc142"],
    "panipuri": ["#e7a445", "#f3c867", "#d38a2c"],
    "bhelpuri": ["#f6eed8", "#f2b632", "#e53935"],
    "dabeli": ["#d9934a", "#c2452d", "#f2b632"],
}

PURI_GOLD = "#eda83f"
PANI = "#5cbf3f"
PANI_LIGHT = "#a6e57a"


def render(name, width, height, params, stage=None, stages=None):
    p = c.kv(params)
    kind = params[0] if params else ""
    fn = DRAW.get(kind)
    if fn is None:
        raise ValueError(f"{name}: art/eating.py has no drawing kind '{kind}'")
    return fn(width, height, stage, p)


# ------------------------------------------------------------- pani puri


def _dipped_body(w, h, sw):
    """The dipped puri: a round golden shell, glossy from the pani, its top
    broken open on a pool of green pani. It fills its picture, plump from the
    dip, yet a bite over it still takes all of it."""
    cx, cy = w / 2, h / 2 + 1
    rx, ry = w * 0.44, h * 0.43
    out = (f'<radialGradient id="dp-g" cx="0.38" cy="0.32" r="0.75">'
           f'<stop offset="0" stop-color="{c.shade(PURI_GOLD, 0.35)}"/>'
           f'<stop offset="0.6" stop-color="{PURI_GOLD}"/>'
           f'<stop offset="1" stop-color="{c.shade(PURI_GOLD, -0.2)}"/></radialGradient>')
    out += c.el("ellipse", "url(#dp-g)", sw, cx=cx, cy=cy, rx=rx, ry=ry)
    # the hole at the top, with its broken rim and the pani in it
    hx, hy, hrx, hry = cx, cy - ry * 0.38, rx * 0.55, ry * 0.3
    out += c.el("ellipse", c.shade(PURI_GOLD, -0.35), sw * 0.7, cx=hx, cy=hy, rx=hrx, ry=hry)
    out += c.plain("ellipse", PANI, cx=hx, cy=hy + hry * 0.15, rx=hrx * 0.86, ry=hry * 0.72)
    out += c.plain("ellipse", PANI_LIGHT, cx=hx - hrx * 0.3, cy=hy, rx=hrx * 0.3, ry=hry * 0.22, opacity="0.9")
    # the wet shine
    out += c.plain("ellipse", "#ffffff", cx=cx - rx * 0.45, cy=cy + ry * 0.05, rx=rx * 0.12, ry=ry * 0.26,
                   opacity="0.55", transform=f"rotate(20 {cx - rx * 0.45:.2f} {cy + ry * 0.05:.2f})")
    out += c.plain("circle", "#ffffff", cx=cx - rx * 0.3, cy=cy + ry * 0.42, r=sw * 0.5, opacity="0.6")
    out += c.plain("ellipse", "#ffffff", cx=cx + rx * 0.5, cy=cy + ry * 0.2, rx=rx * 0.06, ry=ry * 0.12,
                   opacity="0.35")
    return out


def dipped_puri(w, h, stage, p):
    return svg_doc(w, h, _dipped_body(w, h, 3.0))


def dipped_puri_inside(w, h, stage, p):
    """Under the dipped shell: its pale inside wall, pani and potato."""
    r = c.rng("ppinside")
    face = c.plain("rect", "#f7dc9c", x=0, y=0, width=w, height=h)
    face += c.plain("ellipse", PANI, cx=w * 0.5, cy=h * 0.56, rx=w * 0.3, ry=h * 0.2, opacity="0.9")
    face += c.plain("ellipse", PANI_LIGHT, cx=w * 0.42, cy=h * 0.52, rx=w * 0.1, ry=h * 0.05, opacity="0.9")
    for _ in range(5):
        px, py = r.uniform(w * 0.25, w * 0.75), r.uniform(h * 0.3, h * 0.55)
        face += c.el("ellipse", "#f5cf6a", 1.2, cx=px, cy=py, rx=r.uniform(4, 6), ry=r.uniform(3, 5))
    for _ in range(3):
        face += c.el("circle", "#d9a35b", 1.0, cx=r.uniform(w * 0.3, w * 0.7), cy=r.uniform(h * 0.35, h * 0.6),
                     r=2.6)
    return svg_doc(w, h, food.inside(w, h, _dipped_body(w, h, 3.0), face, "pp", inset=2.0))


# ------------------------------------------------------------- bhel puri


def _bhel_mound(w, h):
    """The heap's outline: a round mound, bumpy with puffed rice along its
    top, its foot a shallow curve where it sits on the plate."""
    cx, base = w / 2, h * 0.86
    rx, top = w * 0.45, h * 0.14
    pts = []
    for i in range(41):
        t = math.pi * i / 40  # along the dome, left to right
        x = cx - rx * math.cos(t)
        y = base - (base - top) * math.sin(t) ** 1.6 - h * 0.05 * math.sin(t * 3) ** 2
        pts.append((x, y))
    d = f"M{pts[0][0]:.2f},{pts[0][1]:.2f} "
    d += " ".join(f"L{x:.2f},{y:.2f}" for x, y in pts[1:])
    d += f" Q{cx:.2f},{base + h * 0.12:.2f} {pts[0][0]:.2f},{pts[0][1]:.2f} Z"
    bumps = ""
    for i in range(1, 40, 3):
        t = math.pi * i / 40
        x, y = pts[i]
        bumps += f'<circle cx="{x:.2f}" cy="{y + h * 0.02:.2f}" r="{h * 0.05:.2f}"/>'
    return d, bumps


def bhel_heap(w, h, stage, p):
    """The finished bhel puri heaped on the plate: a round mound of puffed
    rice, onion, tomato, potato and chickpeas, drizzled with tamarind and
    green chutney under a crown of sev and pomegranate, crisp papdi stuck
    into its sides."""
    sw = ds.sw_for(w, h)
    d, bumps = _bhel_mound(w, h)
    cx = w / 2
    out = c.plain("ellipse", "#00000022", cx=cx, cy=h * 0.92, rx=w * 0.44, ry=h * 0.06)
    body = f'<path d="{d}"/>{bumps}'
    out += f'<g fill="{O}" stroke="{O}" stroke-width="{sw * 2:.1f}" stroke-linejoin="round">{body}</g>'
    out += f'<g fill="#efd49c">{body}</g>'
    clip = f'<clipPath id="bhelheap"><path d="{d}"/>{bumps}</clipPath>'
    fill = c.plain("ellipse", "#d9a25c", cx=cx, cy=h * 0.95, rx=w * 0.5, ry=h * 0.16, opacity="0.55")
    fill += ds.mixed_pieces(["puffed_rice", "puffed_rice", "onion", "puffed_rice", "tomato", "potato",
                             "puffed_rice", "chickpea", "puffed_rice", "coriander"], w * 0.06, h * 0.12, w * 0.88,
                            h * 0.78, 170, min(w, h) * 0.065, "bhelheap", sw * 0.5, margin=0.04)
    for k in range(4):  # tamarind chutney drizzled over it
        yy = h * (0.3 + 0.13 * k)
        span = w * (0.2 + 0.05 * k)
        fill += c.line([(cx - span + i * span / 4, yy + (5 if i % 2 else -4)) for i in range(9)], "#7a3b1a",
                       sw * 0.9, opacity="0.9")
    r = c.rng("bhelgreen")
    for _ in range(7):
        fill += c.plain("circle", "#3f9b3a", cx=r.uniform(w * 0.2, w * 0.8), cy=r.uniform(h * 0.3, h * 0.75),
                        r=sw * 1.1, opacity="0.9")
    out += f'<defs>{clip}</defs><g clip-path="url(#bhelheap)">{fill}</g>'
    # the crown of sev and pomegranate
    out += ds.pieces("sev", cx - w * 0.26, h * 0.12, w * 0.52, h * 0.28, 30, min(w, h) * 0.13, "bhelheapsev",
                     sw * 0.5)
    out += ds.mixed_pieces(["pomegranate", "coriander", "pomegranate"], cx - w * 0.24, h * 0.1, w * 0.48, h * 0.3,
                           16, min(w, h) * 0.06, "bhelheaptop", sw * 0.5)
    # papdi stuck into its sides, their round crisp edges out
    for px, py, a in ((0.2, 0.6, -38), (0.8, 0.58, 36)):
        pcx, pcy = w * px, h * py
        disc = c.el("ellipse", "#eeb04a", sw, cx=pcx, cy=pcy, rx=w * 0.085, ry=h * 0.07)
        disc += c.plain("ellipse", c.shade("#eeb04a", 0.3), cx=pcx - w * 0.02, cy=pcy - h * 0.015, rx=w * 0.04,
                        ry=h * 0.025, opacity="0.7")
        for ddx, ddy in ((-0.4, -0.1), (0.3, 0.2), (0.0, 0.45)):
            disc += c.plain("circle", c.shade("#eeb04a", -0.3), cx=pcx + w * 0.085 * ddx, cy=pcy + h * 0.07 * ddy,
                            r=max(1.5, w * 0.007))
        out += ds.rotate(disc, a, pcx, pcy)
    out += c.gloss(cx - w * 0.2, h * 0.4, w * 0.04, h * 0.03, 0.35, -25)
    return svg_doc(w, h, out)


def bhel_inside(w, h, stage, p):
    """Under the top of the heap: the mix soaked dark in tamarind chutney, so
    a bite reads as a scoop taken out of it."""
    sw = ds.sw_for(w, h)
    mix = c.plain("rect", "#c98f4e", x=0, y=0, width=w, height=h)
    r = c.rng("bhelinside")
    for _ in range(26):  # tamarind and date chutney soaking through
        px, py = r.uniform(0, w), r.uniform(0, h)
        mix += c.plain("ellipse", "#8a4520", cx=px, cy=py, rx=r.uniform(6, 16), ry=r.uniform(2, 5), opacity="0.5",
                       transform=f"rotate({r.uniform(-30, 30):.0f} {px:.1f} {py:.1f})")
    mix += ds.mixed_pieces(["onion", "tomato", "potato", "chickpea", "puffed_rice", "coriander", "tomato", "potato",
                            "puffed_rice", "sev"], 0, 0, w, h, 140, min(w, h) * 0.065, "bhelinside2", sw * 0.5,
                           margin=0.0)
    d, bumps = _bhel_mound(w, h)
    crust = f'<g fill="#000"><path d="{d}"/>{bumps}</g>'
    return svg_doc(w, h, food.inside(w, h, crust, mix, "bhel", inset=sw))


# ------------------------------------------------------------- samosa


def _plump_samosa(x, y, w, h, sw, key, turn=1):
    """A fried samosa seen from the front: a plump pyramid whose sides bulge,
    a lit face and a shaded one parted by its folded seam, a crimped foot
    and blistered golden pastry."""
    gold, deep = "#e9a03a", "#c97720"
    top = (x + w * 0.5, y + sw)
    left, right = (x + sw, y + h * 0.9), (x + w - sw, y + h * 0.9)
    d = (f"M{top[0]:.2f},{top[1]:.2f} "
         f"C{top[0] + w * 0.2:.2f},{top[1] + h * 0.12:.2f} {right[0] + w * 0.06:.2f},{right[1] - h * 0.42:.2f} "
         f"{right[0]:.2f},{right[1]:.2f} "
         f"C{right[0] - w * 0.2:.2f},{right[1] + h * 0.11:.2f} {left[0] + w * 0.2:.2f},{left[1] + h * 0.11:.2f} "
         f"{left[0]:.2f},{left[1]:.2f} "
         f"C{left[0] - w * 0.06:.2f},{left[1] - h * 0.42:.2f} {top[0] - w * 0.2:.2f},{top[1] + h * 0.12:.2f} "
         f"{top[0]:.2f},{top[1]:.2f} Z")
    grad = f"samg-{key}"
    out = (f'<defs><radialGradient id="{grad}" cx="{0.35 if turn > 0 else 0.65}" cy="0.35" r="0.8">'
           f'<stop offset="0" stop-color="{c.shade(gold, 0.3)}"/><stop offset="0.55" stop-color="{gold}"/>'
           f'<stop offset="1" stop-color="{deep}"/></radialGradient></defs>')
    out += c.plain("ellipse", "#00000026", cx=x + w / 2, cy=y + h * 0.93, rx=w * 0.46, ry=h * 0.05)
    out += c.el("path", f"url(#{grad})", sw, d=d)
    # the shaded face, on the side away from the light
    seam_x = x + w * (0.6 if turn > 0 else 0.4)
    far = right if turn > 0 else left
    out += c.plain("path", deep, opacity="0.6", d=(
        f"M{top[0]:.2f},{top[1] + sw:.2f} C{top[0] + turn * w * 0.18:.2f},{top[1] + h * 0.14:.2f} "
        f"{far[0] + turn * w * 0.04:.2f},{far[1] - h * 0.4:.2f} {far[0] - turn * sw:.2f},{far[1] - sw:.2f} "
        f"C{far[0] - turn * w * 0.15:.2f},{far[1] + h * 0.06:.2f} {seam_x + turn * w * 0.05:.2f},"
        f"{y + h * 0.95:.2f} {seam_x:.2f},{y + h * 0.94:.2f} Z"))
    # the folded seam: a ridge from the tip to the foot, lit along one side
    ridge = [(top[0], top[1] + sw * 2), (seam_x - turn * w * 0.03, y + h * 0.5), (seam_x, y + h * 0.93)]
    out += c.line(ridge, c.shade(deep, -0.25), max(1.6, sw * 0.85))
    out += c.line([(px - turn * sw * 1.2, py) for px, py in ridge], c.shade(gold, 0.4), max(1.2, sw * 0.6),
                  opacity="0.8")
    # the crimped foot
    n = 9
    for i in range(n):
        t = (i + 0.5) / n
        px = left[0] + (right[0] - left[0]) * t
        py = left[1] + h * 0.07 * math.sin(math.pi * t)
        out += c.line([(px, py - sw * 2.4), (px + w * 0.015, py - sw * 0.4)], c.shade(deep, -0.2),
                      max(1.2, sw * 0.6))
    # blisters: small raised bubbles of fried pastry
    r = c.rng(key)
    for _ in range(12):
        bx, by = x + w * r.uniform(0.22, 0.78), y + h * r.uniform(0.35, 0.8)
        br = max(1.6, w * r.uniform(0.015, 0.028))
        out += c.plain("circle", c.shade(gold, 0.35), cx=bx, cy=by, r=br, opacity="0.85")
        out += c.plain("circle", c.shade(deep, -0.1), cx=bx + br * 0.35, cy=by + br * 0.35, r=br * 0.45,
                       opacity="0.7")
    out += c.gloss(x + w * (0.34 if turn > 0 else 0.62), y + h * 0.4, w * 0.05, h * 0.15, 0.5, 25 * turn)
    return out


def _samosas(w, h, sw):
    out = _plump_samosa(w * 0.03, h * 0.1, w * 0.46, h * 0.64, sw, "eat1", 1)
    out += _plump_samosa(w * 0.51, h * 0.06, w * 0.46, h * 0.62, sw, "eat2", -1)
    out += _plump_samosa(w * 0.27, h * 0.33, w * 0.46, h * 0.64, sw, "eat3", 1)
    return out


def samosa_served(w, h, stage, p):
    """The finished dish: three plump golden samosas on the plate."""
    return svg_doc(w, h, _samosas(w, h, ds.sw_for(w, h)))


def samosa_served_inside(w, h, stage, p):
    """Under the samosas' crust: spiced potato and peas."""
    sw = ds.sw_for(w, h)
    return svg_doc(w, h, food.inside(w, h, _samosas(w, h, sw), food.potato_texture(0, 0, w, h, "saminside"),
                                     "sam", inset=sw))


# ------------------------------------------------------------- the bite


def bite_stamp(w, h, stage, p):
    """Opaque where a bite removes: the round sweep of a mouth whose edge is a
    few big rounded tooth scallops, a little wider than tall. Hard-edged, so the cut
    the eating show outlines is crisp; a clear margin all round, so the
    outline it draws along the cut stays inside the stamp's box."""
    cx, cy = w / 2, h / 2
    rx, ry = w * 0.36, h * 0.33
    teeth = 9
    body = c.plain("ellipse", "#000000", cx=cx, cy=cy, rx=rx, ry=ry)
    for i in range(teeth):
        a = 2 * math.pi * (i + 0.5) / teeth
        tr = w * (0.095 if math.sin(a) < 0 else 0.085)  # upper teeth a little bigger
        body += c.plain("circle", "#000000", cx=cx + rx * 0.93 * math.cos(a), cy=cy + ry * 0.93 * math.sin(a),
                        r=tr)
    return svg_doc(w, h, body)


# ------------------------------------------------------------- the show


def crumb(w, h, stage, p):
    """A crumb of the dish: a small lumpy piece in one of its colours."""
    colour = CRUMBS[p["dish"]][stage - 1]
    r = c.rng(f"crumb-{p['dish']}-{stage}")
    cx, cy = w / 2, h / 2
    pts = []
    for i in range(7):
        a = 2 * math.pi * i / 7 + r.uniform(-0.2, 0.2)
        k = r.uniform(0.55, 0.9) * (w / 2 - 2)
        pts.append((cx + k * math.cos(a), cy + k * math.sin(a) * 0.85))
    body = c.el("polygon", colour, 1.6, points=" ".join(f"{x:.1f},{y:.1f}" for x, y in pts))
    body += c.plain("circle", c.shade(colour, 0.45), cx=cx - w * 0.12, cy=cy - h * 0.12, r=w * 0.09, opacity="0.8")
    return svg_doc(w, h, body)


def sparkle(w, h, stage, p):
    cx, cy = w / 2, h / 2
    R, r = w * 0.46, w * 0.11

    def star(k):
        pts = []
        for i in range(8):
            a = -math.pi / 2 + math.pi * i / 4
            d = R * k if i % 2 == 0 else r * k
            pts.append(f"{cx + d * math.cos(a):.2f},{cy + d * math.sin(a):.2f}")
        return " ".join(pts)

    body = c.plain("circle", "#fff3b0", cx=cx, cy=cy, r=w * 0.2, opacity="0.5")
    body += c.plain("polygon", P["yellow"], points=star(1.0), stroke=O, stroke_width=2, stroke_linejoin="round")
    body += c.plain("polygon", "#ffffff", points=star(0.5))
    return svg_doc(w, h, body)


def shine(w, h, stage, p):
    """A soft glint: a tall ellipse of light, fading to nothing at every edge."""
    defs = ('<radialGradient id="sh" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.8"/>'
            '<stop offset="0.55" stop-color="#ffffff" stop-opacity="0.35"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#sh)"/>'
    return svg_doc(w, h, body, defs)


def dish_name(w, h, stage, p):
    """The dish's name in the game's lettering, on a soft cream glow so it
    reads over any backdrop."""
    text = NAMES[p["dish"]] + "!"
    size = c.fit_font_size(text, w - 40, h * 0.58, h * 0.1)
    defs = ('<filter id="glow" x="-20%" y="-40%" width="140%" height="180%">'
            '<feGaussianBlur stdDeviation="9"/></filter>')
    body = c.group(c.plain("rect", "#fff6dc", x=26, y=h * 0.22, width=w - 52, height=h * 0.56, rx=h * 0.28,
                           opacity="0.9"), filter="url(#glow)")
    body += c.display_text(text, w / 2, h / 2, size, key=f"name-{p['dish']}", outline_width=size * 0.2)
    return svg_doc(w, h, body, defs)


def sticker(w, h, stage, p):
    """The dish's sticker: its icon on a disc of the dish's colour, with a
    white die-cut edge, a shine and two little stars."""
    from art import shell
    dish = p["dish"]
    colour = DISH_COLOURS[dish]
    cx, cy, R = w / 2, h / 2 - 3, w / 2 - 8
    defs = (f'<radialGradient id="st-{dish}" cx="0.4" cy="0.35" r="0.7">'
            f'<stop offset="0" stop-color="{c.shade(colour, 0.55)}"/>'
            f'<stop offset="1" stop-color="{colour}"/></radialGradient>')
    body = c.plain("circle", "#00000040", cx=cx + 2, cy=cy + 6, r=R)
    body += c.el("circle", "#ffffff", 4, cx=cx, cy=cy, r=R)
    body += c.el("circle", f"url(#st-{dish})", 3, cx=cx, cy=cy, r=R * 0.84)
    icon = shell.food_icon(250, 190, ICONS[dish], 5, {})
    inner = icon[icon.index(">") + 1:icon.rindex("</svg>")]
    k = (R * 1.5) / 250
    body += c.group(inner, f"translate({cx - 125 * k:.2f} {cy - 95 * k + 4:.2f}) scale({k:.4f})")
    body += c.gloss(cx - R * 0.45, cy - R * 0.55, R * 0.22, R * 0.08, 0.55, -35)
    for sx, sy, s in ((cx + R * 0.68, cy - R * 0.62, 9), (cx - R * 0.75, cy + R * 0.5, 6)):
        pts = []
        for i in range(8):
            a = -math.pi / 2 + math.pi * i / 4
            d = s if i % 2 == 0 else s * 0.35
            pts.append(f"{sx + d * math.cos(a):.2f},{sy + d * math.sin(a):.2f}")
        body += c.plain("polygon", P["yellow"], points=" ".join(pts), stroke=O, stroke_width=1.5,
                        stroke_linejoin="round")
    return svg_doc(w, h, body, defs)


# ------------------------------------------------------------- the chef

POT = P["red"]
HAT = "#ffffff"
SKIN = "#ffe0bd"


def _arm(x0, y0, x1, y1, sw):
    """An arm of the pot chef: a red sleeve ending in a round hand."""
    out = c.line([(x0, y0), (x1, y1)], O, 12 + 2 * sw)
    out += c.line([(x0, y0), (x1, y1)], c.shade(POT, -0.12), 12)
    out += c.el("circle", SKIN, sw, cx=x1, cy=y1, r=8)
    return out


def chef(w, h, stage, p):
    """The pot chef who tastes every bite: a round red pot with a face, a tall
    chef's hat and two little arms. face: rest, blink, mmm_1..3, cheer."""
    face = p["face"]
    sw = 3.0
    cx = w / 2
    body_top, body_bot = h * 0.47, h * 0.93
    r = w * 0.3
    cy = (body_top + body_bot) / 2
    out = c.plain("ellipse", "#00000033", cx=cx, cy=h - 6, rx=r * 1.05, ry=5)
    # feet
    for fx in (cx - r * 0.45, cx + r * 0.45):
        out += c.el("ellipse", c.shade(POT, -0.45), sw, cx=fx, cy=body_bot + 1, rx=r * 0.24, ry=r * 0.12)
    # arms behind or beside the body
    arms = {
        "rest": ((-1, 0.15, -1.3, 0.55), (1, 0.15, 1.3, 0.55)),
        "blink": ((-1, 0.15, -1.3, 0.55), (1, 0.15, 1.3, 0.55)),
        "mmm_1": ((-1, 0.15, -1.3, 0.55), (1, 0.15, 0.7, 0.42)),     # a hand by the mouth
        "mmm_2": ((-1, 0.15, -0.45, 0.6), (1, 0.15, 0.45, 0.62)),     # hands on the tummy
        "mmm_3": ((-1, 0.15, -1.3, 0.55), (1, 0.05, 1.35, -0.55)),    # thumbs up
        "cheer": ((-1, 0.0, -1.45, -0.95), (1, 0.0, 1.45, -0.95)),    # both arms up
        "open": ((-1, 0.15, -1.3, 0.55), (1, 0.15, 0.72, 0.45)),      # a hand by the mouth
        "chew_1": ((-1, 0.15, -0.45, 0.6), (1, 0.15, 0.45, 0.62)),
        "chew_2": ((-1, 0.15, -0.45, 0.62), (1, 0.15, 0.45, 0.6)),
        "spicy": ((-1, 0.15, -1.3, 0.55), (1, 0.0, 1.3, -0.75)),      # fanning its mouth
        "crunchy": ((-1, 0.15, -0.45, 0.6), (1, 0.05, 1.35, -0.55)),  # a thumbs up
        "splash": ((-1, 0.0, -1.4, -0.55), (1, 0.0, 1.4, -0.55)),     # hands up in delight
        "tangy": ((-1, 0.15, -0.72, 0.45), (1, 0.15, 1.3, 0.55)),     # a hand by its chin
    }[face]
    hands = ""
    for sx, sy, ex, ey in arms:
        a = _arm(cx + sx * r * 0.9, cy + sy * r, cx + ex * r, cy + ey * r, sw)
        if ex * sx < 0 or abs(ex) < 0.7:
            hands += a  # in front of the body
        else:
            out += a
    # the pot
    top = body_top + r * 0.12
    hh = body_bot - top
    pot = (f"M{cx - r * 0.98:.2f},{top:.2f} C{cx - r * 1.2:.2f},{top + hh * 0.45:.2f} {cx - r * 0.95:.2f},"
           f"{body_bot:.2f} {cx:.2f},{body_bot:.2f} C{cx + r * 0.95:.2f},{body_bot:.2f} {cx + r * 1.2:.2f},"
           f"{top + hh * 0.45:.2f} {cx + r * 0.98:.2f},{top:.2f} Z")
    out += c.el("path", POT, sw, d=pot)
    out += c.plain("path", c.shade(POT, -0.18), opacity="0.75", d=(
        f"M{cx + r * 0.55:.2f},{top + sw:.2f} C{cx + r * 1.02:.2f},{top + hh * 0.35:.2f} {cx + r * 0.85:.2f},"
        f"{body_bot - hh * 0.1:.2f} {cx + r * 0.2:.2f},{body_bot - sw:.2f} C{cx + r * 0.7:.2f},"
        f"{body_bot - hh * 0.3:.2f} {cx + r * 0.8:.2f},{top + hh * 0.3:.2f} {cx + r * 0.55:.2f},{top + sw:.2f} Z"))
    # a band round the pot's belly
    out += c.plain("path", "none", stroke=c.shade(POT, 0.35), stroke_width=sw * 1.4, opacity="0.7", d=(
        f"M{cx - r * 1.02:.2f},{top + hh * 0.22:.2f} Q{cx:.2f},{top + hh * 0.32:.2f} {cx + r * 1.02:.2f},"
        f"{top + hh * 0.22:.2f}"))
    out += c.gloss(cx - r * 0.62, cy - r * 0.05, r * 0.09, r * 0.3, 0.55, 8)
    # the rim, and the hat sitting in it
    out += c.el("ellipse", c.shade(POT, 0.15), sw, cx=cx, cy=body_top + r * 0.12, rx=r * 1.08, ry=r * 0.16)
    hb, ht = body_top + r * 0.05, h * 0.04
    out += c.el("rect", HAT, sw, x=cx - r * 0.62, y=hb - r * 0.55, width=r * 1.24, height=r * 0.55, rx=r * 0.08)
    for dx, dy, rr in ((-0.45, -0.95, 0.42), (0.45, -0.95, 0.42), (0, -1.2, 0.5)):
        out += c.el("circle", HAT, sw, cx=cx + dx * r, cy=hb - r * 0.1 + dy * r, r=rr * r)
    out += c.plain("rect", HAT, x=cx - r * 0.6 + sw / 2, y=hb - r * 0.95, width=r * 1.2 - sw, height=r * 0.5)
    out += c.plain("path", "#e3e8ee", d=(f"M{cx + r * 0.2:.2f},{hb - r * 0.5:.2f} L{cx + r * 0.58:.2f},"
                                         f"{hb - r * 0.5:.2f} L{cx + r * 0.58:.2f},{hb - r * 0.05:.2f} "
                                         f"L{cx + r * 0.2:.2f},{hb - r * 0.05:.2f} Z"), opacity="0.9")
    out += c.line([(cx - r * 0.6, hb - r * 0.5), (cx + r * 0.6, hb - r * 0.5)], "#d7dde4", sw * 0.8)
    assert ht < hb
    # the face
    ey, ex = cy - r * 0.12, r * 0.34
    mouth_y = cy + r * 0.2

    def eye_open(x):
        return (c.plain("ellipse", O, cx=x, cy=ey, rx=r * 0.1, ry=r * 0.14)
                + c.plain("circle", "#ffffff", cx=x - r * 0.03, cy=ey - r * 0.05, r=r * 0.045))

    def eye_arc(x, up=True):
        d = -1 if up else 1
        return (f'<path d="M{x - r * 0.12:.2f},{ey + r * 0.03:.2f} Q{x:.2f},{ey + d * r * 0.14:.2f} '
                f'{x + r * 0.12:.2f},{ey + r * 0.03:.2f}" fill="none" stroke="{O}" stroke-width="{sw * 1.3:.1f}" '
                f'stroke-linecap="round"/>')

    def eye_squeeze(x, sx):
        # a tight-shut eye: a sideways V
        return (f'<path d="M{x - sx * r * 0.12:.2f},{ey - r * 0.1:.2f} L{x + sx * r * 0.08:.2f},{ey:.2f} '
                f'L{x - sx * r * 0.12:.2f},{ey + r * 0.1:.2f}" fill="none" stroke="{O}" '
                f'stroke-width="{sw * 1.3:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')

    if face == "rest":
        eyes = eye_open(cx - ex) + eye_open(cx + ex)
    elif face == "open":  # eager, sparkling eyes
        eyes = eye_open(cx - ex) + eye_open(cx + ex)
        for x in (cx - ex, cx + ex):
            eyes += c.plain("circle", "#ffffff", cx=x + r * 0.04, cy=ey + r * 0.05, r=r * 0.025)
    elif face == "splash":
        eyes = eye_open(cx - ex) + eye_open(cx + ex)
        for x in (cx - ex, cx + ex):
            eyes += c.plain("circle", "#ffffff", cx=x + r * 0.04, cy=ey + r * 0.05, r=r * 0.025)
    elif face == "spicy":
        eyes = eye_squeeze(cx - ex, 1) + eye_squeeze(cx + ex, -1)
    elif face == "tangy":
        eyes = eye_squeeze(cx - ex, 1) + eye_open(cx + ex)
    elif face == "blink":
        eyes = eye_arc(cx - ex, up=False) + eye_arc(cx + ex, up=False)
    elif face == "mmm_3":
        eyes = eye_arc(cx - ex) + eye_open(cx + ex)
    else:
        eyes = eye_arc(cx - ex) + eye_arc(cx + ex)
    out += eyes
    for chx in (cx - r * 0.6, cx + r * 0.6):
        blush = 0.16 if face in ("mmm_2", "cheer", "chew_1", "chew_2") else 0.12
        colour = "#ff5252" if face == "spicy" else "#ff8a80"
        if face == "spicy":
            blush = 0.2
        out += c.plain("ellipse", colour, cx=chx, cy=mouth_y - r * 0.02, rx=r * blush, ry=r * blush * 0.6,
                       opacity="0.9")
    if face == "open":  # a big happy mouth opening for the bite
        out += c.el("path", "#8e1b1b", sw, d=(
            f"M{cx - r * 0.3:.2f},{mouth_y - r * 0.08:.2f} Q{cx:.2f},{mouth_y - r * 0.02:.2f} "
            f"{cx + r * 0.3:.2f},{mouth_y - r * 0.08:.2f} Q{cx + r * 0.26:.2f},{mouth_y + r * 0.42:.2f} "
            f"{cx:.2f},{mouth_y + r * 0.44:.2f} Q{cx - r * 0.26:.2f},{mouth_y + r * 0.42:.2f} "
            f"{cx - r * 0.3:.2f},{mouth_y - r * 0.08:.2f} Z"))
        out += c.plain("ellipse", "#ff7a8a", cx=cx, cy=mouth_y + r * 0.3, rx=r * 0.15, ry=r * 0.08)
    elif face in ("chew_1", "chew_2"):  # munching: cheeks puffed with food, a full round mouth
        up = 1 if face == "chew_1" else -1
        for k, chx in enumerate((cx - r * 0.44, cx + r * 0.44)):
            rr = r * (0.2 if (k == 0) == (up > 0) else 0.16)
            out += c.el("circle", c.shade(POT, 0.14), sw * 0.6, cx=chx, cy=mouth_y + r * 0.02, r=rr)
            out += c.plain("ellipse", "#ff8a80", cx=chx, cy=mouth_y + r * 0.05, rx=rr * 0.6, ry=rr * 0.35,
                           opacity="0.9")
        out += c.el("ellipse", "#8e1b1b", sw, cx=cx, cy=mouth_y + r * 0.08, rx=r * (0.1 if up > 0 else 0.13),
                    ry=r * (0.1 if up > 0 else 0.07))
    elif face == "spicy":  # hot! an open panting mouth, steam off its hat
        out += c.el("path", "#8e1b1b", sw, d=(
            f"M{cx - r * 0.24:.2f},{mouth_y - r * 0.02:.2f} Q{cx:.2f},{mouth_y + r * 0.42:.2f} "
            f"{cx + r * 0.24:.2f},{mouth_y - r * 0.02:.2f} Z"))
        out += c.el("ellipse", "#ff7a8a", sw * 0.7, cx=cx + r * 0.04, cy=mouth_y + r * 0.22, rx=r * 0.11,
                    ry=r * 0.09)
        for px, py, pr in ((-0.95, -0.95, 0.16), (0.95, -1.15, 0.14), (-1.15, -1.35, 0.1)):
            out += c.el("circle", "#ffffff", sw * 0.6, cx=cx + px * r, cy=body_top + py * r, r=pr * r)
    elif face == "crunchy":  # a toothy grin, crunch marks by its cheeks
        out += c.el("path", "#8e1b1b", sw, d=(
            f"M{cx - r * 0.3:.2f},{mouth_y - r * 0.06:.2f} Q{cx:.2f},{mouth_y + r * 0.42:.2f} "
            f"{cx + r * 0.3:.2f},{mouth_y - r * 0.06:.2f} Z"))
        out += c.plain("rect", "#ffffff", x=cx - r * 0.22, y=mouth_y - r * 0.04, width=r * 0.44, height=r * 0.1)
        for sx in (-1, 1):
            for k in range(3):
                a = math.radians(-30 + 30 * k)
                x0, y0 = cx + sx * r * 0.95, mouth_y - r * 0.1
                out += c.line([(x0 + sx * r * 0.08 * math.cos(a), y0 + r * 0.08 * math.sin(a)),
                               (x0 + sx * r * 0.22 * math.cos(a), y0 + r * 0.22 * math.sin(a))], O, sw * 0.9)
    elif face == "splash":  # a delighted "oh!", drops of pani flying
        out += c.el("ellipse", "#8e1b1b", sw, cx=cx, cy=mouth_y + r * 0.06, rx=r * 0.12, ry=r * 0.14)
        for dx, dy, dr in ((-0.55, 0.1, 0.07), (0.6, 0.05, 0.08), (-0.35, 0.35, 0.06), (0.4, 0.4, 0.06)):
            x, y = cx + dx * r, mouth_y + dy * r
            out += c.el("path", PANI, sw * 0.5, d=(
                f"M{x:.2f},{y - dr * r * 1.6:.2f} Q{x + dr * r:.2f},{y:.2f} {x:.2f},{y + dr * r:.2f} "
                f"Q{x - dr * r:.2f},{y:.2f} {x:.2f},{y - dr * r * 1.6:.2f} Z"))
    elif face == "tangy":  # a puckered "ooh" at the tang
        out += c.el("circle", "#c62828", sw, cx=cx + r * 0.05, cy=mouth_y + r * 0.06, r=r * 0.08)
        out += (f'<path d="M{cx + r * 0.35:.2f},{ey - r * 0.55:.2f} q{r * 0.12:.2f},{-r * 0.1:.2f} '
                f'{r * 0.04:.2f},{-r * 0.2:.2f} q{-r * 0.08:.2f},{-r * 0.1:.2f} {r * 0.06:.2f},{-r * 0.2:.2f}" '
                f'fill="none" stroke="{O}" stroke-width="{sw:.1f}" stroke-linecap="round"/>')
    elif face in ("rest", "blink"):
        out += c.plain("path", "#c62828", stroke=O, stroke_width=sw, stroke_linejoin="round", d=(
            f"M{cx - r * 0.2:.2f},{mouth_y - r * 0.03:.2f} Q{cx:.2f},{mouth_y + r * 0.28:.2f} "
            f"{cx + r * 0.2:.2f},{mouth_y - r * 0.03:.2f} Z"))
    elif face == "mmm_1":  # licking its lips
        out += (f'<path d="M{cx - r * 0.22:.2f},{mouth_y:.2f} Q{cx:.2f},{mouth_y + r * 0.18:.2f} '
                f'{cx + r * 0.22:.2f},{mouth_y:.2f}" fill="none" stroke="{O}" stroke-width="{sw * 1.2:.1f}" '
                f'stroke-linecap="round"/>')
        out += c.el("ellipse", "#ff7a8a", sw * 0.8, cx=cx + r * 0.12, cy=mouth_y + r * 0.14, rx=r * 0.09,
                    ry=r * 0.1)
    elif face == "mmm_2":  # chewing happily: puffed cheeks, a closed smile
        out += (f'<path d="M{cx - r * 0.2:.2f},{mouth_y:.2f} Q{cx:.2f},{mouth_y + r * 0.2:.2f} '
                f'{cx + r * 0.2:.2f},{mouth_y:.2f}" fill="none" stroke="{O}" stroke-width="{sw * 1.3:.1f}" '
                f'stroke-linecap="round"/>')
        for chx in (cx - r * 0.42, cx + r * 0.42):
            out += c.el("circle", c.shade(POT, 0.12), sw * 0.6, cx=chx, cy=mouth_y - r * 0.02, r=r * 0.14)
            out += c.plain("ellipse", "#ff8a80", cx=chx, cy=mouth_y, rx=r * 0.1, ry=r * 0.06, opacity="0.9")
    else:  # mmm_3 and cheer: a big open smile
        out += c.plain("path", "#c62828", stroke=O, stroke_width=sw, stroke_linejoin="round", d=(
            f"M{cx - r * 0.27:.2f},{mouth_y - r * 0.06:.2f} Q{cx:.2f},{mouth_y + r * 0.45:.2f} "
            f"{cx + r * 0.27:.2f},{mouth_y - r * 0.06:.2f} Z"))
        out += c.plain("ellipse", "#ff7a8a", cx=cx, cy=mouth_y + r * 0.17, rx=r * 0.12, ry=r * 0.07)
    out += hands
    if face == "mmm_3":
        out += c.el("rect", SKIN, sw * 0.8, x=cx + r * 1.3, y=cy - r * 0.85, width=6, height=12, rx=3)
    if face == "cheer":
        for sx, sy, s in ((cx - r * 1.55, cy - r * 1.35, 7), (cx + r * 1.5, cy - r * 1.45, 8)):
            pts = []
            for i in range(8):
                a = -math.pi / 2 + math.pi * i / 4
                d = s if i % 2 == 0 else s * 0.35
                pts.append(f"{sx + d * math.cos(a):.2f},{sy + d * math.sin(a):.2f}")
            out += c.plain("polygon", P["yellow"], points=" ".join(pts), stroke=O, stroke_width=1.5)
    return svg_doc(w, h, out)


DRAW = {
    "bite_stamp": bite_stamp,
    "samosa_served": samosa_served,
    "samosa_served_inside": samosa_served_inside,
    "dipped_puri": dipped_puri,
    "dipped_puri_inside": dipped_puri_inside,
    "bhel_inside": bhel_inside,
    "bhel_heap": bhel_heap,
    "crumb": crumb,
    "sparkle": sparkle,
    "shine": shine,
    "dish_name": dish_name,
    "sticker": sticker,
    "chef": chef,
}
