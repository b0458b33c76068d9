"""Pictures of the screens (title, dish selection, loading, popup, settings
panel), of the frame every cooking view shares (background, table, dish
titles, more-apps button) and of the hints.

Sections: render; title screen; dish selection screen; loading screen; popup;
settings panel; cooking view pictures; hints."""

import math

from art import common as c
from art import food, scenery
from art.scenery import Place
from art.style import OUTLINE, PALETTE, outline_width, svg_doc

DISHES = ["Dabeli", "Vada Pav", "Samosa", "Pani Puri", "Bhel Puri"]
TITLE_FILL = "#ffd54a"


def render(name, width, height, params, stage=None, stages=None):
    p = c.kv(params)
    stem = name[:-4]
    if stage is not None:
        stem = stem.rstrip("0123456789").rstrip("_")
        fn = RANGE_DRAW[stem]
        return fn(width, height, stage, stages, p)
    fn = DRAW.get(stem)
    if fn is None:
        raise KeyError(f"no drawing for {name}")
    return fn(width, height, p)


# ------------------------------------------------------------- title screen


def bg1(w, h, p):
    defs = scenery.gradient("g", "#ffe9c2", "#f5b971")
    return svg_doc(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/>', defs)


def bg2(w, h, p):
    # Wall above the counter, design y 245..768 (this picture's top is y 768).
    sw = 4
    pl = Place(512, 506.5, w, h)
    body = scenery.tiled_wall(0, 0, w, h, "#ffe3a8", "#f4c77a", 64, diamond=True, key="bg2")
    body += c.plain("rect", "#f7c26b", x=0, y=h - 70, width=w, height=70)
    body += c.line([(0, h - 70), (w, h - 70)], c.shade("#f7c26b", -0.2), 4)
    defs, win = scenery.window(pl.x(330), pl.y(700), 360, 330, sw, gid="bg2sky", arch=True)
    body += win
    body += scenery.hanging_tools(pl.x(730), pl.y(640), 220, 170, sw)
    body += scenery.plant(pl.x(370), pl.y(372) + 2, 60, 3, key="bg2plant")
    # sunlight through the window warms the wall behind the title; the
    # corners fall into shade (the counter picture carries on the vignette)
    defs += (f'<radialGradient id="bg2sun" gradientUnits="userSpaceOnUse" cx="{pl.x(510):.0f}" '
             f'cy="{pl.y(600):.0f}" r="420"><stop offset="0" stop-color="#fff4c8" stop-opacity="0.55"/>'
             f'<stop offset="1" stop-color="#fff4c8" stop-opacity="0"/></radialGradient>'
             f'<radialGradient id="bg2vig" gradientUnits="userSpaceOnUse" cx="512" cy="400" r="700">'
             f'<stop offset="0.6" stop-color="#8a4010" stop-opacity="0"/>'
             f'<stop offset="1" stop-color="#8a4010" stop-opacity="0.32"/></radialGradient>')
    body += f'<rect width="{w}" height="{h}" fill="url(#bg2sun)"/>'
    body += f'<rect width="{w}" height="{h}" fill="url(#bg2vig)"/>'
    return svg_doc(w, h, body, defs)


def bg3(w, h, p):
    body = c.plain("rect", PALETTE["wood_dark"], x=0, y=0, width=w, height=16)
    body += c.line([(0, 16), (w, 16)], OUTLINE, 4)
    body += scenery.bunting(-10, 8, w + 20, h - 8, 3)
    return svg_doc(w, h, body)


def _counter_picture(w, h, front, top, key):
    # The counter's top surface covers design y 180..314, its front y 0..180.
    return scenery.counter(0, 3, w, h, 5, 134, top=top, front=front, doors=5, key=key)


def bg4(w, h, p):
    # The counter, screen rows 454..768: the wall's vignette carries on here.
    defs = (f'<radialGradient id="bg4vig" gradientUnits="userSpaceOnUse" cx="512" cy="{400 - (768 - h)}" r="700">'
            f'<stop offset="0.6" stop-color="#5a2a08" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="#5a2a08" stop-opacity="0.38"/></radialGradient>')
    body = _counter_picture(w, h, "#c98b4f", "#f6e6c8", "bg4")
    body += f'<rect x="0" y="3" width="{w}" height="{h - 3}" fill="url(#bg4vig)"/>'
    return svg_doc(w, h, body, defs)


def bg5(w, h, p):
    body = scenery.shelf(8, 8, w - 16, h - 16, 4, jars=3, key="bg5")
    return svg_doc(w, h, body)


def stove(w, h, p):
    # Hob on the counter at design y 195..265 under the pot of pane1/pane3.
    pl = Place(840, 257, w, h)
    sw = 4
    body = scenery.hob(8, pl.y(268), w - 16, pl.y(195) - pl.y(268), sw, lit=True)
    return svg_doc(w, h, body)


def _pot_geometry(w, h):
    pl = Place(841.5, 242, w, h)
    return pl, w / 2, pl.y(318), pl.y(262) - pl.y(318)


def pane1(w, h, p):
    pl, cx, rim_y, depth = _pot_geometry(w, h)
    # 0.8 of the picture wide and its rim seen a little flatter, so the rim
    # and the handles stay inside the picture; the steam ends short of its top
    body = scenery.pot_back(cx, rim_y, w * 0.8, 4, colour=PALETTE["red"], key="pane", tilt=0.095)
    body += food.steam(cx, rim_y - 8, rim_y - 18, 3, n=3, spread=w * 0.35, opacity=0.6)
    return svg_doc(w, h, body)


def pane3(w, h, p):
    """The front of the title's pot: the game's red pot, smiling at the player."""
    pl, cx, rim_y, depth = _pot_geometry(w, h)
    body = scenery.pot_front(cx, rim_y, w * 0.8, depth, 4, colour=PALETTE["red"], tilt=0.095)
    r = w * 0.4
    fy = rim_y + depth * 0.55
    for ex in (cx - r * 0.3, cx + r * 0.3):
        body += c.plain("ellipse", OUTLINE, cx=ex, cy=fy, rx=r * 0.07, ry=r * 0.1)
        body += c.plain("circle", "#ffffff", cx=ex - r * 0.022, cy=fy - r * 0.035, r=r * 0.028)
    body += c.plain("path", OUTLINE, d=(f"M{cx - r * 0.16:.2f},{fy + r * 0.14:.2f} Q{cx:.2f},{fy + r * 0.34:.2f} "
                                        f"{cx + r * 0.16:.2f},{fy + r * 0.14:.2f} Z"))
    for chx in (cx - r * 0.5, cx + r * 0.5):
        body += c.plain("ellipse", "#ff8a80", cx=chx, cy=fy + r * 0.14, rx=r * 0.1, ry=r * 0.055, opacity="0.9")
    return svg_doc(w, h, body)


def dish(w, h, p):
    sw = 4
    body = c.shadow(w / 2, h - 20, w * 0.46, 16)
    body += c.plate(6, h * 0.42, w - 12, h * 0.55, sw, rim_colour=PALETTE["red"])
    cy = h * 0.62
    body += food.samosa(w * 0.24, cy - 12, 86, 78, sw)
    body += food.dabeli(w * 0.72, cy - 16, 110, 80, sw)
    for i, (dx, dy) in enumerate(((0.45, 0.02), (0.53, 0.1), (0.4, 0.14))):
        body += food.puri(w * dx, cy + h * dy - 14, 20, sw * 0.8, hole=True, filling="#5fae3c")
    body += food.chilli(w * 0.5, cy + 30, 60, sw * 0.7, angle=-10)
    return svg_doc(w, h, body)


def play(w, h, p):
    body = c.icon_label_button(w, h, c.icon_play, h * 0.5, "PLAY", w * 0.6, h * 0.42, h * 0.1)
    return svg_doc(w, h, body)


def title1(w, h, p):
    size = c.fit_font_size("Quorvelchef", w - 40, h * 0.7, h * 0.08)
    body = c.display_text("Quorvelchef", w / 2, h * 0.42, size, key="title", outline_width=size * 0.2,
                          tilt=4.0, bounce=0.045)
    return svg_doc(w, h, body)


def title2(w, h, p):
    text = "Street Food Kitchen"
    size = c.fit_font_size(text, w - 20, h * 0.66, h * 0.1)
    # the title's lettering, smaller and calmer: letters set one by one
    body = c.display_text(text, w / 2, h * 0.56, size, key="title2", top="#ffffff", bottom="#ffe7c2",
                          outline="#c0392b", outline_width=size * 0.22, tilt=2.5, bounce=0.03)
    return svg_doc(w, h, body)


def lable(w, h, p):
    sw = 4
    body = c.el("rect", PALETTE["wood"], sw, x=sw, y=sw, width=w - 2 * sw, height=h - 2 * sw, rx=12)
    body += c.el("rect", "#2f5d3a", sw * 0.8, x=14, y=14, width=w - 28, height=h - 28, rx=8)
    # chalk lettering in the game's hand: letters tipped and bobbing
    body += c.display_text("Cook &", w / 2, h * 0.36, 26, key="chalk1", top="#ffffff", bottom="#e8f0e0",
                           outline="#2f5d3a", outline_width=1.5, shadow_colour="#00000000", tilt=4, bounce=0.05)
    body += c.display_text("Eat!", w / 2, h * 0.66, 28, key="chalk2", top=PALETTE["yellow"], bottom="#ffc94a",
                           outline="#2f5d3a", outline_width=1.5, shadow_colour="#00000000", tilt=4, bounce=0.05)
    return svg_doc(w, h, body)


def _round_button(w, h, colour, icon, **kw):
    sw = outline_width(w, h)
    r = min(w, h) / 2 - sw / 2
    cx, cy = w / 2, h / 2
    body = c.button_base(cx, cy, r, sw, colour)
    body += icon(cx, cy - r * 0.05, r * 1.0, sw * 0.8, **kw)
    return svg_doc(w, h, body)


def videoBtn(w, h, p):
    return _round_button(w, h, PALETTE["red"], c.icon_video)


def more_apps(w, h, p):
    return _round_button(w, h, "#ffffff", c.icon_more)


# ----------------------------------------------------- dish selection screen


def bg11(w, h, p):
    body = scenery.tiled_wall(0, 0, w, h, "#bfe8f0", "#9fd3df", 64, key="bg11")
    body += c.plain("rect", "#8ccad8", x=0, y=h - 330, width=w, height=330, opacity="0.5")
    for i in range(7):
        x = 70 + i * 150
        body += c.plain("circle", "#ffffff", cx=x, cy=110 + (i % 2) * 40, r=6, opacity="0.6")
    return svg_doc(w, h, body)


def bg12(w, h, p):
    sw = 5
    body = c.el("rect", PALETTE["wood_dark"], sw, x=sw, y=sw, width=w - 2 * sw, height=h - 2 * sw, rx=26)
    body += c.el("rect", PALETTE["wood"], sw * 0.8, x=16, y=16, width=w - 32, height=h - 32, rx=20)
    body += c.el("rect", "#fff6dc", sw, x=30, y=30, width=w - 60, height=h - 60, rx=14)
    body += c.plain("ellipse", "#ffe7ad", cx=w / 2, cy=h / 2 + 10, rx=w * 0.36, ry=h * 0.32)
    for (x, y) in ((22, 22), (w - 22, 22), (22, h - 22), (w - 22, h - 22)):
        body += c.el("circle", PALETTE["yellow"], sw * 0.6, cx=x, cy=y, r=7)
    return svg_doc(w, h, body)


def WatchVideo(w, h, p):
    # The locked page's cover, shown at (1.1, 0.9) centred on (500, 624): it
    # reaches down over the whole centre frame (x 324..684, y 383..683), so
    # it dims the dish and hangs a big padlock and the video sign on it. It is
    # drawn in screen points (y down) and mapped into the stretched picture.
    sw = 5
    # screen point (X, Y) -> picture pixel: X 500 at w/2, Y 144 at h/2
    body = f'<g transform="translate({w / 2} {h / 2}) scale({1 / 1.1:.6f} {1 / 0.9:.6f}) translate(-500 -144)">'
    fx0, fy0, fx1, fy1 = 350, 111, 659, 359  # the frame's picture area
    body += c.plain("rect", "#3a2414", x=fx0, y=fy0, width=fx1 - fx0, height=fy1 - fy0, rx=16, opacity="0.55")
    # diagonal stripes, like tape over the frame
    stripes = "".join(c.line([(fx0 + k, fy1), (fx0 + k + 120, fy0)], "#ffffff", 10, opacity="0.08")
                      for k in range(-120, fx1 - fx0 + 40, 46))
    body += f'<clipPath id="lockclip"><rect x="{fx0}" y="{fy0}" width="{fx1 - fx0}" height="{fy1 - fy0}" rx="16"/>' \
            f'</clipPath>' + c.group(stripes, clip_path="url(#lockclip)")
    cx, cy = 504, 222
    body += c.plain("ellipse", "#00000055", cx=cx + 4, cy=cy + 70, rx=74, ry=12)
    body += c.icon_lock(cx, cy, 150, sw)
    body += c.plain("rect", "#fff3b0", x=cx - 48, y=cy - 2, width=22, height=52, rx=8, opacity="0.6")
    # the video sign: a red round button with the camera, on the padlock's corner
    vx, vy = cx + 78, cy + 52
    body += c.button_base(vx, vy, 40, sw, PALETTE["red"])
    body += c.icon_video(vx, vy - 3, 44, sw * 0.7)
    body += "</g>"
    return svg_doc(w, h, body)


def lvl_title(w, h, stage, stages, p):
    sw = outline_width(w, h)
    text = DISHES[stage - 1]
    body = c.banner(4, 6, w - 8, h - 11, sw, DISH_COLOURS[text])  # its tails' outline inside the picture
    size = c.fit_font_size(text, w * 0.66, (h - 8) * 0.56, 4)
    body += c.display_text(text, w / 2, (h - 8 - (h - 8) * 0.25) / 2 + 6, size, key="lvl", top="#ffffff",
                           bottom="#fff1c1", outline_width=size * 0.18)
    return svg_doc(w, h, body)


def bg13(w, h, p):
    sw = 4
    body = scenery.awning(0, 0, w, 84, sw)
    for x in (0, w - 34):
        body += c.el("rect", PALETTE["wood_dark"], sw, x=x + 2, y=60, width=30, height=h - 60, rx=6)
        body += c.plain("rect", c.shade(PALETTE["wood_dark"], 0.2), x=x + 8, y=70, width=6, height=h - 80)
    return svg_doc(w, h, body)


def bg15(w, h, p):
    return svg_doc(w, h, _counter_picture(w, h, "#7fa7c9", "#f1f4f6", "bg15"))


def bg14(w, h, p):
    sw = 4
    body = c.shadow(w / 2, h - 12, w * 0.45, 12)
    body += c.blob(w * 0.3, h * 0.42, 34, 28, sw, PALETTE["potato"], "bg14a")
    body += c.blob(w * 0.55, h * 0.36, 38, 30, sw, "#b0417a", "bg14b")
    body += c.el("circle", PALETTE["red"], sw, cx=w * 0.75, cy=h * 0.42, r=28)
    body += c.line([(w * 0.75, h * 0.3), (w * 0.78, h * 0.26)], "#2e7d32", sw * 1.5)
    body += food.chilli(w * 0.42, h * 0.3, 70, sw * 0.8, angle=-20)
    # wicker basket
    d = (f"M{w * 0.06:.2f},{h * 0.45:.2f} L{w * 0.94:.2f},{h * 0.45:.2f} L{w * 0.82:.2f},{h * 0.92:.2f} "
         f"L{w * 0.18:.2f},{h * 0.92:.2f} Z")
    body += c.el("path", "#d9a55b", sw, d=d)
    for i in range(1, 4):
        y = h * (0.45 + 0.47 * i / 4)
        body += c.line([(w * (0.06 + 0.12 * i / 4), y), (w * (0.94 - 0.12 * i / 4), y)], "#a8743a", sw * 0.8)
    for i in range(1, 8):
        x0 = w * (0.06 + 0.88 * i / 8)
        x1 = w * (0.18 + 0.64 * i / 8)
        body += c.line([(x0, h * 0.45), (x1, h * 0.92)], "#a8743a", sw * 0.6)
    body += c.el("rect", "#c48a45", sw, x=w * 0.03, y=h * 0.41, width=w * 0.94, height=h * 0.08, rx=6)
    return svg_doc(w, h, body)


def stove1(w, h, p):
    sw = 4
    pl = Place(856.5, 255, w, h)
    body = scenery.hob(6, pl.y(262), w - 12, pl.y(190) - pl.y(262), sw, lit=True, colour="#e4e9ee")
    rim = pl.y(330)
    body += scenery.pot_back(w / 2, rim, w * 0.64, sw, colour="#e8453c", food="#f2c230", key="stove1")
    body += scenery.pot_front(w / 2, rim, w * 0.64, pl.y(262) - rim, sw, colour="#e8453c")
    body += food.steam(w / 2, rim - 14, rim - 20, 3, n=3, spread=w * 0.3, opacity=0.7)
    return svg_doc(w, h, body)


def food_icon(w, h, stage, stages, p):
    sw = 4
    body = c.shadow(w / 2, h - 16, w * 0.42, 12)
    if stage == 1:  # dabeli
        body += c.plate(w * 0.1, h * 0.6, w * 0.8, h * 0.34, sw, rim_colour=PALETTE["green"])
        body += food.dabeli(w / 2, h * 0.48, w * 0.6, h * 0.56, sw, key="icon1")
    elif stage == 2:  # vada pav: a big knobbly golden vada bulging out of the pav, a fried chilli
        body += c.plate(w * 0.1, h * 0.6, w * 0.8, h * 0.34, sw, rim_colour=PALETTE["red"])
        body += food.bun_bottom(w * 0.47, h * 0.64, w * 0.5, h * 0.28, sw)
        body += c.el("path", "#4caf50", sw * 0.7, d=(f"M{w * 0.24:.2f},{h * 0.56:.2f} q{w * 0.23:.2f},"
                                                     f"-{h * 0.08:.2f} {w * 0.46:.2f},0 q-{w * 0.23:.2f},"
                                                     f"{h * 0.07:.2f} -{w * 0.46:.2f},0 Z"))
        body += food.vada(w * 0.47, h * 0.5, w * 0.3, h * 0.17, sw, stage=5, key="icon2")
        body += c.group(food.bun_top(w * 0.47, h * 0.3, w * 0.48, h * 0.3, sw),
                        f"rotate(-8 {w * 0.47:.1f} {h * 0.3:.1f})")
        chilli = food.chilli(w * 0.8, h * 0.7, w * 0.32, sw * 0.8, angle=-35, colour="#4d8f2a")
        body += chilli
        for (u, v) in ((0.74, 0.75), (0.8, 0.69), (0.86, 0.62)):  # blisters of the fried chilli
            body += c.plain("circle", "#2f5e1a", cx=w * u, cy=h * v, r=2.2)
    elif stage == 3:  # samosas with chutney
        body += c.plate(w * 0.08, h * 0.56, w * 0.84, h * 0.38, sw, rim_colour=PALETTE["blue"])
        body += food.samosa(w * 0.33, h * 0.5, w * 0.36, h * 0.5, sw)
        body += food.samosa(w * 0.64, h * 0.46, w * 0.38, h * 0.56, sw)
        body += food.chutney(w * 0.5, h * 0.78, w * 0.1, h * 0.05, sw, "#4caf50", "icon3")
    elif stage == 4:  # pani puri: a bowl of green pani and puris
        body += c.plate(w * 0.04, h * 0.56, w * 0.92, h * 0.38, sw, rim_colour=PALETTE["orange"])
        bx, by, bw, bh = w * 0.52, h * 0.22, w * 0.42, h * 0.5
        body += c.bowl(bx, by, bw, bh, sw, colour="#e4e9ee",
                       contents=c.bowl_fill(bx, by, bw, bh, sw, "#66bb6a"))
        for (u, v) in ((0.2, 0.58), (0.36, 0.66), (0.22, 0.78), (0.44, 0.8), (0.6, 0.82)):
            body += food.puri(w * u, h * v - 6, w * 0.085, sw * 0.8, hole=(u < 0.4), filling="#5fae3c")
    else:  # bhel puri in a bowl
        bx, by, bw, bh = w * 0.16, h * 0.34, w * 0.68, h * 0.58
        body += c.bowl_back(bx, by, bw, bh, sw, colour=PALETTE["yellow"])
        body += food.bhel_heap(w / 2, h * 0.34, w * 0.56, h * 0.36, sw, key="icon5")
        body += c.bowl_front(bx, by, bw, bh, sw, colour=PALETTE["yellow"], stripe=PALETTE["red"])
        body += food.chilli(w * 0.7, h * 0.22, w * 0.22, sw * 0.7, angle=20)
    return svg_doc(w, h, body)


def top_lable(w, h, p):
    sw = outline_width(w, h)
    body = c.banner(4, 4, w - 8, h - 9, sw, PALETTE["orange"])  # its tails' outline inside the picture
    size = c.fit_font_size("Choose a Dish", w * 0.7, h * 0.5, 4)
    body += c.title_text("Choose a Dish", w / 2, (h - 6) * 0.38 + 4, size, outline_width=size * 0.18)
    return svg_doc(w, h, body)


def _arrow(w, h, left):
    sw = outline_width(w, h)
    cx, cy = w / 2, h / 2
    pts = [(0.92, 0.5), (0.35, 0.06), (0.35, 0.3), (0.08, 0.3), (0.08, 0.7), (0.35, 0.7), (0.35, 0.94)]
    # inside a white sticker border, which keeps it clear on the cards' art,
    # and raised a little so its shadow, 5 lower, stays inside the picture
    pts = [(0.5 + (u - 0.5) * 0.86, 0.06 + v * 0.82) for u, v in pts]
    if left:
        pts = [(1 - u, v) for u, v in pts]
    d = "M" + " L".join(f"{u * w:.2f},{v * h:.2f}" for u, v in pts) + " Z"
    body = c.plain("path", "#ffffff", d=d, stroke="#ffffff", stroke_width=f"{sw * 2.6:.2f}", stroke_linejoin="round",
                   transform="translate(0 2)")
    body += c.el("path", c.shade(PALETTE["orange"], -0.3), sw, d=d, transform="translate(0 5)")
    body += c.el("path", PALETTE["orange"], sw, d=d)
    body += c.gloss(cx, cy - h * 0.14, w * 0.22, h * 0.05, 0.5, 0)
    return svg_doc(w, h, body)


def arrow(w, h, p):
    return _arrow(w, h, True)


def rightarrow(w, h, p):
    return _arrow(w, h, False)


# ------------------------------------------------------------ loading screen


def loading_background(w, h, p):
    # The pot cooks at the top (y 655..765), the caption and the bar below it
    # (y 550..655); under them the five dishes wait on a wooden shelf, and a
    # stove glows on the counter. Light falls from the top centre.
    sw = 4
    body = scenery.tiled_wall(0, 0, w, h, "#ffe8c7", "#f6d2a0", 64, key="load")
    body += ('<radialGradient id="ldpool" gradientUnits="userSpaceOnUse" cx="512" cy="120" r="520">'
             '<stop offset="0" stop-color="#fff6d8" stop-opacity="0.9"/>'
             '<stop offset="1" stop-color="#fff6d8" stop-opacity="0"/></radialGradient>')
    body += f'<rect width="{w}" height="{h}" fill="url(#ldpool)"/>'
    # a festive wall: flags along the top, pans and ladles hanging either side
    # two strings of flags, leaving the middle to the stirring pot
    body += scenery.bunting(-10, -4, 430, 56, 3, flags=6)
    body += scenery.bunting(w - 420, -4, 430, 56, 3, flags=6)
    body += scenery.hanging_tools(40, 70, 200, 150, sw)
    body += scenery.hanging_tools(w - 240, 70, 200, 150, sw)
    # the shelf with the dishes
    shelf_y = 372
    for bx in (150, w - 150):
        body += c.el("path", PALETTE["wood_dark"], sw, d=f"M{bx - 8},{shelf_y} h16 v40 l-16,-26 Z")
    for i in range(5):
        icon = food_icon(250, 190, i + 1, 5, {})
        inner = icon[icon.index("<defs>"):icon.rindex("</svg>")]
        x = 115 + i * 162
        body += c.group(inner, f"translate({x} {shelf_y - 112}) scale(0.6)")
    body += c.el("rect", PALETTE["wood"], sw, x=60, y=shelf_y, width=w - 120, height=20, rx=6)
    body += c.plain("rect", "#f0c48a", x=66, y=shelf_y + 3, width=w - 132, height=4, rx=2, opacity="0.8")
    body += c.plain("rect", "#000000", x=70, y=shelf_y + 22, width=w - 140, height=10, rx=5, opacity="0.1")
    body += c.group(_counter_picture(w, 300, "#c98b4f", "#f6e6c8", "load"), f"translate(0 {h - 300})")
    # on the counter: a steaming kadhai on a stove, chutney bowls, a samosa plate
    body += scenery.hob(390, h - 250, 244, 70, sw, lit=True)
    body += scenery.pot_back(512, h - 268, 230, sw, colour="#3a3a42", food="#f2c230", key="loadkadhai")
    body += scenery.pot_front(512, h - 268, 230, 56, sw, colour="#3a3a42")
    body += food.steam(512, h - 290, 60, 3, n=3, spread=120, opacity=0.85)
    body += c.plate(90, h - 290, 240, 90, sw, rim_colour=PALETTE["green"])
    body += food.samosa(170, h - 260, 70, 64, sw)
    body += food.samosa(245, h - 256, 64, 58, sw)
    for (bx, colour) in ((720, "#4caf50"), (840, "#9c3d1c")):
        body += c.bowl(bx, h - 290, 110, 66, sw, colour="#e4e9ee",
                       contents=c.bowl_fill(bx, h - 290, 110, 66, sw, colour))
    return svg_doc(w, h, body)


def loading_anim(w, h, stage, stages, p):
    """One turn of a spoon stirring a bubbling pot, 23 steps."""
    sw = 3
    t = (stage - 1) / stages
    cx, rim_y = w / 2, h * 0.45
    pw = w * 0.8
    body = ""
    # steam puffs rising and fading over the cycle
    for k in range(3):
        u = (t + k / 3) % 1.0
        sy = rim_y - 6 - u * h * 0.38
        sx = cx + (k - 1) * w * 0.22 + math.sin(u * 6.28) * 5
        body += c.plain("circle", "#ffffff", cx=sx, cy=sy, r=5 + u * 7, opacity=f"{0.85 * (1 - u):.2f}",
                        stroke=OUTLINE, stroke_width="1.5", stroke_opacity=f"{0.6 * (1 - u):.2f}")
    body += scenery.pot_back(cx, rim_y, pw, sw, colour=PALETTE["red"], food="#f5a623", key="loadpot")
    # spoon handle going round the pot's inside
    a = 2 * math.pi * t
    sx, sy = cx + pw * 0.28 * math.cos(a), rim_y + pw * 0.07 * math.sin(a)
    # the handle's end stays inside the picture at every turn
    body += c.line([(sx, sy), (sx + w * 0.12, sy - h * 0.32)], OUTLINE, 8)
    body += c.line([(sx, sy), (sx + w * 0.12, sy - h * 0.32)], PALETTE["wood"], 5)
    body += scenery.pot_front(cx, rim_y, pw, h * 0.36, sw, colour=PALETTE["red"])
    # the game's smiling pot
    fy = rim_y + h * 0.2
    for ex in (cx - pw * 0.13, cx + pw * 0.13):
        body += c.plain("ellipse", OUTLINE, cx=ex, cy=fy, rx=pw * 0.03, ry=pw * 0.042)
        body += c.plain("circle", "#ffffff", cx=ex - pw * 0.01, cy=fy - pw * 0.015, r=pw * 0.012)
    body += c.plain("path", OUTLINE, d=(f"M{cx - pw * 0.07:.2f},{fy + pw * 0.05:.2f} Q{cx:.2f},{fy + pw * 0.14:.2f} "
                                        f"{cx + pw * 0.07:.2f},{fy + pw * 0.05:.2f} Z"))
    for chx in (cx - pw * 0.22, cx + pw * 0.22):
        body += c.plain("ellipse", "#ff8a80", cx=chx, cy=fy + pw * 0.05, rx=pw * 0.045, ry=pw * 0.025, opacity="0.9")
    return svg_doc(w, h, body)


def Loading_loading(w, h, p):
    # the game's warm display lettering, as big as the picture allows
    size = c.fit_font_size("Loading", w - 12, h * 0.8, 3.5)
    body = c.display_text("Loading", w / 2, h / 2 - 1, size, key="loading", top="#fff59d", bottom="#ffb300",
                          outline_width=5, tilt=3, bounce=0.04)
    return svg_doc(w, h, body)


def Loading_dot_animation(w, h, p):
    return svg_doc(w, h, c.el("circle", "#ffffff", 2, cx=w / 2, cy=h / 2, r=w / 2 - 1.2))


def progress_back(w, h, p):
    sw = 3
    body = c.el("rect", PALETTE["wood_dark"], sw, x=sw / 2, y=sw / 2, width=w - sw, height=h - sw,
                rx=(h - sw) / 2)
    body += c.el("rect", "#4a2c17", 0, x=12, y=4, width=w - 24, height=h - 8, rx=(h - 8) / 2)
    return svg_doc(w, h, body)


def progress_front(w, h, p):
    # The bar is drawn in the middle 28 of the 38 rows, so it sits centred in the back.
    sw = 2.5
    bh = 28
    y = (h - bh) / 2
    defs = scenery.gradient("pg", "#fff176", "#ff9800")
    clip = (f'<clipPath id="pc"><rect x="1" y="{y:.2f}" width="{w - 2}" height="{bh}" rx="{bh / 2}"/></clipPath>')
    stripes = "".join(
        f'<path d="M{x:.2f},{y + bh:.2f} l{bh * 0.6:.2f},-{bh} h12 l-{bh * 0.6:.2f},{bh} Z" fill="#ffffff" '
        f'opacity="0.3"/>' for x in range(-20, w + 20, 30))
    body = f'<rect x="1" y="{y:.2f}" width="{w - 2}" height="{bh}" rx="{bh / 2}" fill="url(#pg)"/>'
    body += clip + c.group(stripes + c.plain("rect", "#ffffff", x=0, y=y + 4, width=w, height=5, opacity="0.45"),
                           clip_path="url(#pc)")
    body += (f'<rect x="1" y="{y:.2f}" width="{w - 2}" height="{bh}" rx="{bh / 2}" fill="none" stroke="{OUTLINE}" '
             f'stroke-width="{sw}"/>')
    return svg_doc(w, h, body, defs)


# --------------------------------------------------------------------- popup


def _smiling_pot(cx, cy, r, sw):
    """A friendly cooking pot with a face, steam curling out of it."""
    out = food.steam(cx, cy - r * 0.9, r * 0.5, 3, n=3, spread=r * 0.9, opacity=0.9).replace("#ffffff", "#f0c98a")
    out += c.el("rect", c.shade(PALETTE["red"], -0.2), sw, x=cx - r * 1.25, y=cy - r * 0.35, width=r * 0.4,
                height=r * 0.22, rx=r * 0.1)
    out += c.el("rect", c.shade(PALETTE["red"], -0.2), sw, x=cx + r * 0.85, y=cy - r * 0.35, width=r * 0.4,
                height=r * 0.22, rx=r * 0.1)
    out += c.el("path", PALETTE["red"], sw, d=(f"M{cx - r:.2f},{cy - r * 0.5:.2f} L{cx + r:.2f},{cy - r * 0.5:.2f} "
                                               f"L{cx + r * 0.9:.2f},{cy + r * 0.55:.2f} Q{cx:.2f},{cy + r * 0.85:.2f} "
                                               f"{cx - r * 0.9:.2f},{cy + r * 0.55:.2f} Z"))
    out += c.plain("path", c.shade(PALETTE["red"], -0.18), d=(
        f"M{cx + r * 0.45:.2f},{cy - r * 0.45:.2f} L{cx + r * 0.95:.2f},{cy - r * 0.45:.2f} "
        f"L{cx + r * 0.86:.2f},{cy + r * 0.52:.2f} Q{cx + r * 0.6:.2f},{cy + r * 0.66:.2f} "
        f"{cx + r * 0.4:.2f},{cy + r * 0.7:.2f} Z"), opacity="0.8")
    out += c.el("ellipse", "#f5d36b", sw, cx=cx, cy=cy - r * 0.5, rx=r, ry=r * 0.22)
    # a bubbling curry: bubbles and bits of vegetable on its top
    for bx, by, br in ((-0.5, -0.52, 0.07), (0.1, -0.58, 0.06), (0.55, -0.47, 0.05), (-0.1, -0.44, 0.045)):
        out += c.el("circle", "#fbe59a", sw * 0.5, cx=cx + r * bx, cy=cy + r * by, r=r * br)
    for (bx, by), col in zip(((-0.25, -0.55), (0.35, -0.56), (0.3, -0.42), (-0.62, -0.45)),
                             ("#4caf50", PALETTE["red"], "#4caf50", PALETTE["orange"])):
        out += c.el("rect", col, sw * 0.4, x=cx + r * bx - r * 0.05, y=cy + r * by - r * 0.035, width=r * 0.1,
                    height=r * 0.07, rx=r * 0.02)
    out += c.el("ellipse", c.shade(PALETTE["red"], 0.1), sw, cx=cx, cy=cy - r * 0.5, rx=r * 1.06, ry=r * 0.26,
                fill_opacity="0")
    out += c.gloss(cx - r * 0.55, cy - r * 0.1, r * 0.1, r * 0.25, 0.6, 10)
    for ex in (cx - r * 0.3, cx + r * 0.3):
        out += c.plain("ellipse", OUTLINE, cx=ex, cy=cy + r * 0.02, rx=r * 0.08, ry=r * 0.11)
        out += c.plain("circle", "#ffffff", cx=ex - r * 0.025, cy=cy - r * 0.03, r=r * 0.03)
    out += c.plain("path", OUTLINE, d=(f"M{cx - r * 0.18:.2f},{cy + r * 0.2:.2f} Q{cx:.2f},{cy + r * 0.38:.2f} "
                                       f"{cx + r * 0.18:.2f},{cy + r * 0.2:.2f} Z"))
    for chx in (cx - r * 0.52, cx + r * 0.52):
        out += c.plain("ellipse", "#ff8a80", cx=chx, cy=cy + r * 0.18, rx=r * 0.11, ry=r * 0.06, opacity="0.9")
    return out


def _sparkle(cx, cy, r):
    """A four-pointed yellow sparkle with a white middle."""
    d = (f"M{cx:.2f},{cy - r:.2f} Q{cx + r * 0.18:.2f},{cy - r * 0.18:.2f} {cx + r:.2f},{cy:.2f} "
         f"Q{cx + r * 0.18:.2f},{cy + r * 0.18:.2f} {cx:.2f},{cy + r:.2f} Q{cx - r * 0.18:.2f},{cy + r * 0.18:.2f} "
         f"{cx - r:.2f},{cy:.2f} Q{cx - r * 0.18:.2f},{cy - r * 0.18:.2f} {cx:.2f},{cy - r:.2f} Z")
    return c.el("path", PALETTE["yellow"], 2.5, d=d) + c.plain("circle", "#ffffff", cx=cx, cy=cy, r=r * 0.18)


def _panel_doodles(x, y, w, h):
    """Pale drawings of a chilli, a leaf, a whisk and a star scattered over a
    cream panel, a shade darker than it, in its corners."""
    ink = "#f1e2bd"
    out = ""
    spots = ((x + 44, y + 30, -20), (x + w - 50, y + 40, 25), (x + 40, y + h - 60, 15), (x + w - 46, y + h - 70, -30))
    for i, (px, py, a) in enumerate(spots):
        if i % 2 == 0:  # a chilli
            shape = (f"M{px - 20:.2f},{py:.2f} Q{px:.2f},{py + 16:.2f} {px + 20:.2f},{py - 4:.2f} "
                     f"Q{px:.2f},{py + 6:.2f} {px - 20:.2f},{py:.2f} Z")
            out += c.plain("path", ink, d=shape, transform=f"rotate({a} {px:.2f} {py:.2f})")
            out += c.line([(px + 19, py - 4), (px + 26, py - 12)], ink, 4)
        else:  # a leaf
            shape = (f"M{px - 18:.2f},{py:.2f} Q{px:.2f},{py - 16:.2f} {px + 18:.2f},{py:.2f} "
                     f"Q{px:.2f},{py + 16:.2f} {px - 18:.2f},{py:.2f} Z")
            out += c.plain("path", ink, d=shape, transform=f"rotate({a} {px:.2f} {py:.2f})")
    for px, py in ((x + 120, y + 20), (x + w - 130, y + h - 30), (x + 90, y + h / 2), (x + w - 96, y + h / 2 - 10)):
        out += c.plain("circle", ink, cx=px, cy=py, r=5)
    return out


def exit_board(w, h, p):
    # Shown at 1.5x over the whole screen (screen y = 768 - 1.5 * picture y):
    # a veil dims the scene behind; the card, picture rows 60..446 (screen
    # y 99..678), holds the title on its ribbon (screen y 548..632), the
    # friendly pot, and the two buttons (screen y 156..248) standing on a
    # ledge inside its frame.
    sw = 5
    body = c.plain("rect", "#2a160a", x=0, y=0, width=w, height=h, opacity="0.5")
    cw, ch = 640, 386
    ox, oy = (w - cw) / 2, 60
    card = c.plain("rect", "#00000055", x=sw + 4, y=sw + 10, width=cw - 2 * sw, height=ch - 2 * sw, rx=30)
    card += c.el("rect", PALETTE["wood_dark"], sw, x=sw, y=sw, width=cw - 2 * sw, height=ch - 2 * sw, rx=30)
    card += c.el("rect", PALETTE["wood"], sw * 0.8, x=14, y=14, width=cw - 28, height=ch - 28, rx=24)
    card += c.el("rect", "#fff6dc", sw, x=28, y=28, width=cw - 56, height=ch - 56, rx=18)
    card += c.plain("rect", "#ffffff", x=40, y=36, width=cw - 80, height=10, rx=5, opacity="0.6")
    # the title's ribbon (the title shows at card rows 31..87)
    card += c.el("path", c.shade(PALETTE["red"], -0.25), 3.5, d="M92,44 L56,62 L92,80 Z")
    card += c.el("path", c.shade(PALETTE["red"], -0.25), 3.5, d=f"M{cw - 92},44 L{cw - 56},62 L{cw - 92},80 Z")
    card += c.el("rect", PALETTE["red"], 3.5, x=86, y=32, width=cw - 172, height=58, rx=14)
    card += c.plain("rect", "#ffffff", x=98, y=38, width=cw - 196, height=8, rx=4, opacity="0.35")
    # faint kitchen doodles on the cream, so the card does not look bare
    card += _panel_doodles(28, 96, cw - 56, 236)
    # the friendly pot between the title and the buttons, on a little mat,
    # a wooden spoon standing in it and sparkles round it
    card += c.plain("ellipse", "#00000022", cx=cw / 2, cy=236, rx=130, ry=16)
    card += c.line([(cw / 2 + 30, 150), (cw / 2 + 66, 96)], OUTLINE, 12)
    card += c.line([(cw / 2 + 30, 150), (cw / 2 + 66, 96)], PALETTE["wood"], 7)
    card += _smiling_pot(cw / 2, 182, 74, 3.5)
    for sx, sy, sr in ((cw / 2 - 120, 130, 11), (cw / 2 + 118, 150, 9), (cw / 2 - 96, 212, 7), (cw / 2 + 104, 212, 7)):
        card += _sparkle(sx, sy, sr)
    # the ledge the two buttons stand on (they show at card rows 287..348)
    card += c.el("rect", PALETTE["wood"], 3.5, x=36, y=338, width=cw - 72, height=20, rx=8)
    card += c.plain("rect", "#f0c48a", x=44, y=341, width=cw - 88, height=4, rx=2, opacity="0.8")
    card += c.plain("rect", "#000000", x=44, y=358, width=cw - 88, height=6, rx=3, opacity="0.15")
    for (x, y) in ((20, 20), (cw - 20, 20), (20, ch - 20), (cw - 20, ch - 20)):
        card += c.el("circle", PALETTE["yellow"], 3, cx=x, cy=y, r=7)
    body += c.group(card, f"translate({ox:.2f} {oy:.2f})")
    return svg_doc(w, h, body)


def exit_title(w, h, p):
    text = "Next Dish?" if p.get("next") else "Quit Game?"
    size = c.fit_font_size(text, w - 20, h * 0.8, h * 0.1)
    return svg_doc(w, h, c.title_text(text, w / 2, h / 2, size, fill=TITLE_FILL, outline_width=size * 0.2))


def _yes_no(w, h, yes):
    sw = outline_width(w, h)
    colour = PALETTE["green"] if yes else PALETTE["red"]
    body = c.rounded_button(0, 0, w, h, sw, colour)
    cy = (h - h * 0.1) / 2
    icon = c.icon_yes if yes else c.icon_no
    body += icon(h * 0.45, cy, h * 0.46, sw)
    body += c.title_text("YES" if yes else "NO", w * 0.62, cy, h * 0.4, outline_width=h * 0.09)
    return svg_doc(w, h, body)


def exit_yes(w, h, p):
    return _yes_no(w, h, True)


def exit_no(w, h, p):
    return _yes_no(w, h, False)


# ------------------------------------------------------------ settings panel


def setting(w, h, stage, stages, p):
    if stage == 1:
        return _round_button(w, h, PALETTE["orange"], c.icon_gear)
    if stage == 2:
        return _round_button(w, h, PALETTE["blue"], c.icon_home)
    if stage == 3:
        return _round_button(w, h, PALETTE["purple"], c.icon_list)
    return more_apps(w, h, p)


def NextBtn(w, h, p):
    return _round_button(w, h, PALETTE["green"], c.icon_next)


# ---------------------------------------------------- cooking view pictures


# The cooking views' wall shows above the table (pixel rows 0..318); the
# dish banner hangs at the top centre (rows 14..104) and the corner buttons
# sit at the top corners. Light falls from above onto the work area: the wall
# is brightest behind it and darker towards the corners and down where it
# meets the table.
TABLE_TOP = 768 - 450  # pixel row of the table's back edge


def _light_defs(key):
    """The warm light pool and the vignette, in screen pixels (shared by the
    wall and the table so they line up)."""
    return (f'<radialGradient id="{key}pool" gradientUnits="userSpaceOnUse" cx="512" cy="470" r="560" '
            f'gradientTransform="translate(0 470) scale(1 0.62) translate(0 -470)">'
            f'<stop offset="0" stop-color="#ffe08a" stop-opacity="0.3"/>'
            f'<stop offset="0.55" stop-color="#ffd36b" stop-opacity="0.1"/>'
            f'<stop offset="1" stop-color="#ffd36b" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="{key}vig" gradientUnits="userSpaceOnUse" cx="512" cy="400" r="700">'
            f'<stop offset="0.6" stop-color="#8a4010" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="#8a4010" stop-opacity="0.32"/></radialGradient>')


def _string_lights(w, y, sw, key):
    """A string of warm bulbs sagging across the wall."""
    pts = []
    n = 14
    for i in range(n + 1):
        t = i / n
        pts.append((w * t, y + 26 * 4 * ((t * 3) % 1) * (1 - (t * 3) % 1)))
    out = c.line(pts, OUTLINE, 2.5)
    for i, (bx, by) in enumerate(pts[1:-1]):
        colour = ("#ffd54a", "#ff9e40", "#fff1a8")[i % 3]
        out += c.plain("circle", colour, cx=bx, cy=by + 12, r=16, opacity="0.25")
        out += c.el("ellipse", colour, 2.5, cx=bx, cy=by + 11, rx=6, ry=8)
        out += c.el("rect", "#6d6d6d", 2, x=bx - 4, y=by, width=8, height=5, rx=1.5)
        out += c.plain("circle", "#ffffff", cx=bx - 2, cy=by + 8, r=2, opacity="0.9")
    return out


def _stall_awning(w, sw, colour, stripes=16):
    """The stall's awning edge along the top: stripes and a scalloped hem."""
    sw_ = w / stripes
    out = c.plain("rect", c.shade(colour, -0.3), x=0, y=0, width=w, height=8)
    for i in range(stripes):
        fill = colour if i % 2 == 0 else "#fff6e0"
        x0 = i * sw_
        out += c.el("path", fill, sw, d=(f"M{x0:.2f},0 L{x0 + sw_:.2f},0 L{x0 + sw_:.2f},34 "
                                         f"A{sw_ / 2:.2f},{sw_ / 2.6:.2f} 0 0 1 {x0:.2f},34 Z"))
    out += c.plain("rect", "#ffffff", x=0, y=4, width=w, height=5, opacity="0.35")
    out += c.plain("rect", "#000000", x=0, y=34 + sw_ / 2.6, width=w, height=10, opacity="0.08")
    return out


def _kitchen_wall(w, h, tile_colour, line_colour, key, window_x):
    sw = 4
    defs = _light_defs(key)
    body = scenery.tiled_wall(0, 0, w, h, tile_colour, line_colour, 56, key=key)
    body += c.plain("rect", c.shade(tile_colour, -0.06), x=0, y=0, width=w, height=120)
    body += c.line([(0, 120), (w, 120)], c.shade(line_colour, -0.15), 4)
    # a darker tiled band low on the wall, then the shadow the table throws up
    body += c.plain("rect", c.shade(tile_colour, -0.1), x=0, y=TABLE_TOP - 44, width=w, height=44)
    body += c.line([(0, TABLE_TOP - 44), (w, TABLE_TOP - 44)], c.shade(line_colour, -0.2), 3)
    body += (f'<linearGradient id="{key}low" x1="0" y1="0" x2="0" y2="1">'
             f'<stop offset="0" stop-color="#5a3418" stop-opacity="0"/>'
             f'<stop offset="1" stop-color="#5a3418" stop-opacity="0.3"/></linearGradient>')
    body += f'<rect x="0" y="{TABLE_TOP - 70}" width="{w}" height="70" fill="url(#{key}low)"/>'
    wdefs, win = scenery.window(window_x, 132, 230, 150, sw, gid=key + "sky")
    defs += wdefs
    body += win
    body += scenery.shelf(window_x + 330 if window_x < 500 else 90, 136, 230, 110, sw, jars=3, key=key + "shelf")
    body += _string_lights(w, 96, sw, key)
    body += _stall_awning(w, sw, "#26a69a")  # teal: no dish banner shares it
    body += f'<rect width="{w}" height="{h}" fill="url(#{key}pool)"/>'
    body += f'<rect width="{w}" height="{h}" fill="url(#{key}vig)"/>'
    return defs, body


def Common_Bg(w, h, p):
    defs, body = _kitchen_wall(w, h, "#fde9c4", "#f3cf93", "cbg", 700)
    return svg_doc(w, h, body, defs)


def SamosaView_2_Bg(w, h, p):
    defs, body = _kitchen_wall(w, h, "#d9f0e3", "#b3dcc4", "s2bg", 120)
    return svg_doc(w, h, body, defs)


def Common_Table(w, h, p):
    # Table top from the bottom of the screen up to design y 450 (pixel row 318).
    top = TABLE_TOP
    defs = _light_defs("ctable")
    body = scenery.table_top(0, top, w, h - top, 5, key="ctable")
    # the dressed back edge: a rounded wooden lip catching the light
    body += c.el("rect", "#b9773c", 5, x=-6, y=top - 6, width=w + 12, height=18, rx=8)
    body += c.plain("rect", "#f0c48a", x=0, y=top - 2, width=w, height=4, opacity="0.8")
    body += c.plain("rect", "#000000", x=0, y=top + 12, width=w, height=12, opacity="0.12")
    body += f'<rect x="0" y="{top - 6}" width="{w}" height="{h - top + 6}" fill="url(#ctablepool)"/>'
    body += f'<rect x="0" y="{top - 6}" width="{w}" height="{h - top + 6}" fill="url(#ctablevig)"/>'
    return svg_doc(w, h, body, defs)


# One colour per dish, the same on its carousel name and on every one of its
# views' banners.
DISH_COLOURS = {"Dabeli": PALETTE["orange"], "Vada Pav": PALETTE["red"], "Samosa": PALETTE["green"],
                "Pani Puri": PALETTE["blue"], "Bhel Puri": PALETTE["purple"]}


def dish_title(w, h, p):
    text = p["text"].replace("_", " ")
    sw = outline_width(w, h)
    colour = DISH_COLOURS[text]
    rh = h - 18
    m = 12  # the pill keeps 12 clear at each end: the open menu's last button stops at x 372
    body = c.el("rect", "#00000040", 0, x=m + 4, y=14, width=w - 2 * m - 4, height=rh, rx=rh / 2)
    body += c.el("rect", colour, sw, x=m, y=6, width=w - 2 * m - 2, height=rh, rx=rh / 2)
    body += c.plain("rect", c.shade(colour, -0.18), x=m + sw, y=6 + rh * 0.55, width=w - 2 * m - 2 - 2 * sw,
                    height=rh * 0.45 - sw, rx=(rh * 0.45 - sw) / 2)
    body += c.gloss(w * 0.32, 6 + rh * 0.24, w * 0.15, rh * 0.08, 0.45, 0)
    body += c.el("rect", "none", sw * 0.5, x=m + 8, y=13, width=w - 2 * m - 18, height=h - 32, rx=(h - 32) / 2,
                 stroke_dasharray="8 6")
    size = c.fit_font_size(text, w - 2 * m - 50, rh * 0.6, 4)
    body += c.display_text(text, w / 2 - 1, 6 + rh / 2, size, key="banner", outline_width=size * 0.2)
    return svg_doc(w, h, body)


# --------------------------------------------------------------------- hints


def HandHint(w, h, p):
    # A pointing hand drawn upright with the fingertip at the centre, then
    # turned 25 degrees so the hand lies below and right of the point shown.
    cx, cy = w / 2, h / 2
    sw = 4
    skin = "#ffd7b0"
    hand = c.el("rect", PALETTE["blue"], sw, x=cx - 14, y=cy + 112, width=86, height=24, rx=7)
    hand += c.el("rect", skin, sw, x=cx - 16, y=cy + 58, width=88, height=62, rx=26)
    for i, (dx, top) in enumerate(((12, 44), (32, 50), (52, 58))):
        hand += c.el("rect", skin, sw * 0.85, x=cx + dx, y=cy + top, width=21, height=44, rx=10.5)
    hand += c.el("rect", skin, sw, x=cx - 13, y=cy + 1, width=26, height=84, rx=13)
    hand += c.el("ellipse", "#ffece0", sw * 0.45, cx=cx, cy=cy + 10, rx=7, ry=5.5)
    hand += c.plain("rect", "#ffffff", x=cx - 7, y=cy + 20, width=6, height=30, rx=3, opacity="0.6")
    hand += c.el("ellipse", skin, sw, cx=cx - 22, cy=cy + 86, rx=12, ry=27,
                 transform=f"rotate(-35 {cx - 22} {cy + 86})")
    body = c.group(hand, f"rotate(-25 {cx} {cy}) translate({cx} {cy}) scale(0.74) translate({-cx} {-cy})")
    return svg_doc(w, h, body)


def RoundHint(w, h, p):
    cx, cy = w / 2, h / 2
    r = w / 2 - 18
    ring = max(14.0, w * 0.08)
    body = c.plain("circle", "none", cx=cx, cy=cy, r=r, stroke=OUTLINE, stroke_width=ring + 12)
    body += c.plain("circle", "none", cx=cx, cy=cy, r=r, stroke=PALETTE["yellow"], stroke_width=ring)
    body += c.plain("circle", "none", cx=cx, cy=cy, r=r - ring * 0.15, stroke="#ffffff", stroke_width=ring * 0.25,
                    stroke_dasharray=f"{r * 0.4:.1f} {r * 0.3:.1f}", opacity="0.8")
    return svg_doc(w, h, body)


def rewardStar(w, h, p):
    # The end-of-dish reward: a big smiling star sticker with a white
    # die-cut border and a soft drop shadow; centred a little low, so its top
    # point's border stays inside the picture.
    cx, cy = w / 2, h / 2 + 4
    sw = outline_width(w, h)

    def star(r_out, r_in, dy=0.0):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            k = r_out if i % 2 == 0 else r_in
            pts.append((cx + k * math.cos(a), cy + dy + k * math.sin(a)))
        return " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)

    R = w * 0.46
    body = c.plain("polygon", "#00000040", points=star(R, R * 0.5, 8), stroke="#00000040",
                   stroke_width=w * 0.07, stroke_linejoin="round")
    body += c.plain("polygon", "#ffffff", points=star(R, R * 0.5), stroke=OUTLINE, stroke_width=w * 0.08,
                    stroke_linejoin="round")
    body += c.plain("polygon", "#ffffff", points=star(R, R * 0.5), stroke="#ffffff", stroke_width=w * 0.05,
                    stroke_linejoin="round")
    body += c.el("polygon", PALETTE["yellow"], sw, points=star(R * 0.9, R * 0.45))
    # shade on the lower right arms, a shine on the upper left one
    body += f'<clipPath id="starclip"><polygon points="{star(R * 0.9, R * 0.45)}"/></clipPath>'
    body += c.group(c.plain("path", "#f7b32b", d=f"M{cx},{cy} L{cx + R},{cy - R * 0.3} L{cx + R},{cy + R} "
                            f"L{cx},{cy + R} Z", opacity="0.6"), clip_path="url(#starclip)")
    body += c.plain("ellipse", "#fff8d0", cx=cx - R * 0.3, cy=cy - R * 0.2, rx=R * 0.06, ry=R * 0.14,
                    transform=f"rotate(35 {cx - R * 0.3} {cy - R * 0.2})")
    # the face
    ey = cy - R * 0.06
    for ex in (cx - R * 0.17, cx + R * 0.17):
        body += c.plain("ellipse", OUTLINE, cx=ex, cy=ey, rx=R * 0.055, ry=R * 0.085)
        body += c.plain("circle", "#ffffff", cx=ex - R * 0.015, cy=ey - R * 0.035, r=R * 0.022)
    body += c.plain("path", "#e8453c", d=f"M{cx - R * 0.2},{cy + R * 0.1} Q{cx},{cy + R * 0.42} "
                    f"{cx + R * 0.2},{cy + R * 0.1} Z", stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round")
    for chx in (cx - R * 0.33, cx + R * 0.33):
        body += c.plain("ellipse", "#ff8a80", cx=chx, cy=cy + R * 0.1, rx=R * 0.07, ry=R * 0.045, opacity="0.8")
    return svg_doc(w, h, body)


def desktop_stand_in(w, h, p):
    sw = 6
    video = bool(p.get("video"))
    colour = PALETTE["purple"] if video else PALETTE["blue"]
    body = c.el("rect", "#00000055", 0, x=10, y=16, width=w - 14, height=h - 20, rx=36)
    body += c.el("rect", colour, sw, x=sw, y=sw, width=w - 2 * sw - 4, height=h - 2 * sw - 6, rx=32)
    body += c.el("rect", "#fff6dc", sw * 0.8, x=34, y=110, width=w - 72, height=h - 200, rx=20)
    # Desktop only: it says plainly that it stands in for the host's ad.
    title = "Video stand-in" if video else "Ad stand-in"
    body += c.title_text(title, w / 2, 62, 54, fill=TITLE_FILL, outline_width=11)
    cx, cy = w / 2, 110 + (h - 200) / 2
    body += c.button_base(cx, cy, 62, 5, PALETTE["red"] if video else PALETTE["green"])
    body += (c.icon_video if video else c.icon_play)(cx, cy - 3, 64, 4)
    note = "Tap to close: dish unlocked" if video else "A phone shows an ad here"
    body += c.title_text(note, w / 2, h - 50, 30, fill="#ffffff", outline_width=7)
    return svg_doc(w, h, body)


DRAW = {
    "DesktopAdStandIn": desktop_stand_in, "DesktopVideoStandIn": desktop_stand_in,
    "bg1": bg1, "bg2": bg2, "bg3": bg3, "bg4": bg4, "bg5": bg5, "stove": stove, "pane1": pane1, "pane3": pane3,
    "dish": dish, "play": play, "title1": title1, "title2": title2, "lable": lable, "videoBtn": videoBtn,
    "more-apps": more_apps,
    "bg11": bg11, "bg12": bg12, "WatchVideo": WatchVideo, "bg13": bg13, "bg15": bg15, "bg14": bg14,
    "stove1": stove1, "top_lable": top_lable, "arrow": arrow, "rightarrow": rightarrow,
    "loading_LandScape_background": loading_background, "Loading_loading": Loading_loading,
    "Loading_dot_animation": Loading_dot_animation, "LoadingScreen_ProgressBack": progress_back,
    "LoadingScreen_ProgressFront": progress_front,
    "exit_LandsacpeBg": exit_board, "exit_title_1": exit_title, "exit_title_2": exit_title,
    "exit_yes": exit_yes, "exit_no": exit_no, "NextBtn": NextBtn,
    "Common_Bg": Common_Bg, "SamosaView_2_Bg": SamosaView_2_Bg, "Common_Table": Common_Table,
    "vadapav": dish_title, "samosa": dish_title, "samosaTitle": dish_title, "panipuri": dish_title,
    "bhel": dish_title, "dabeli": dish_title,
    "HandHint": HandHint, "RoundHint": RoundHint, "rewardStar": rewardStar,
}

RANGE_DRAW = {
    "lvl_title": lvl_title, "FoodIcon": food_icon, "LoadingAnim": loading_anim, "Setting": setting,
}
