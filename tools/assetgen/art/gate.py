"""The grown-ups' gate (a board with a written sum, a key pad, a tick and a
close button, over a dark veil) and the program's icon."""

from art import common as c
from art import food
from art.style import OUTLINE, PALETTE, outline_width, svg_doc

TITLE_FILL = "#ffd54a"
KEY_FILL = "#fff6dc"


def render(name, width, height, params, stage=None, stages=None):
    p = c.kv(params)
    stem = name[:-4]
    if stage is not None:
        stem = stem.rstrip("0123456789").rstrip("_")
        return RANGE_DRAW[stem](width, height, stage, p)
    if stem == "app_icon_maskable":
        return app_icon_maskable(width, height, p)
    if stem.startswith("app_icon_"):
        # The installed icon's other sizes: the same drawing, scaled when
        # rasterised, so every size shows the same picture.
        return app_icon(256, 256, p)
    fn = DRAW.get(stem)
    if fn is None:
        raise KeyError(f"no drawing for {name}")
    return fn(width, height, p)


def veil(w, h, p):
    return svg_doc(w, h, c.plain("rect", "#2b1a0d", x=0, y=0, width=w, height=h, opacity="0.62"))


def board(w, h, p):
    sw = 5
    body = c.el("rect", PALETTE["wood_dark"], sw, x=sw, y=sw, width=w - 2 * sw, height=h - 2 * sw, rx=30)
    body += c.el("rect", PALETTE["wood"], sw * 0.8, x=14, y=14, width=w - 28, height=h - 28, rx=24)
    body += c.el("rect", "#fff6dc", sw, x=28, y=28, width=w - 56, height=h - 56, rx=18)
    # a thin rule under the instruction, above the sum
    body += c.plain("rect", "#f0dcb0", x=70, y=128, width=w - 140, height=4, rx=2)
    for (x, y) in ((20, 20), (w - 20, 20), (20, h - 20), (w - 20, h - 20)):
        body += c.el("circle", PALETTE["yellow"], 3, cx=x, cy=y, r=7)
    return svg_doc(w, h, body)


def title(w, h, p):
    text = "For grown-ups"
    size = c.fit_font_size(text, w - 20, h * 0.72, h * 0.1)  # the descenders' outline inside the picture
    return svg_doc(w, h, c.title_text(text, w / 2, h / 2, size, fill=TITLE_FILL, outline_width=size * 0.2))


def ask(w, h, p):
    text = "Tap the answer, then the tick"
    size = c.fit_font_size(text, w - 10, h * 0.72)
    return svg_doc(w, h, c.title_text(text, w / 2, h / 2, size, fill=OUTLINE, outline="#fff6dc",
                                      outline_width=size * 0.08))


def _glyph(w, h, text, fill):
    # as tall as the cell allows while the glyph and its outline fit its width
    size = c.fit_font_size(text, w - 4, h * 0.92, h * 0.92 * 0.07)
    return svg_doc(w, h, c.title_text(text, w / 2, h / 2, size, fill=fill, outline_width=size * 0.14))


def digit(w, h, stage, p):
    return _glyph(w, h, str(stage), PALETTE["blue"])


def plus(w, h, p):
    return _glyph(w, h, "+", PALETTE["orange"])


def equals(w, h, p):
    return _glyph(w, h, "=", PALETTE["orange"])


def box(w, h, p):
    sw = outline_width(w, h)
    body = c.el("rect", "#ffffff", sw, x=sw / 2 + 2, y=sw / 2 + 2, width=w - sw - 4, height=h - sw - 4, rx=14)
    body += c.plain("rect", "#e8eef3", x=12, y=h - 22, width=w - 24, height=6, rx=3)
    return svg_doc(w, h, body)


def key(w, h, stage, p):
    sw = outline_width(w, h)
    depth = h * 0.1
    body = c.el("rect", c.shade(KEY_FILL, -0.3), sw, x=sw / 2, y=sw / 2 + depth, width=w - sw,
                height=h - sw - depth, rx=16)
    body += c.el("rect", KEY_FILL, sw, x=sw / 2, y=sw / 2, width=w - sw, height=h - sw - depth, rx=16)
    body += c.gloss(w * 0.3, h * 0.2, w * 0.16, h * 0.06, 0.6, 0)
    size = (h - depth) * 0.7
    body += c.title_text(str(stage), w / 2, (h - depth) / 2, size, fill=PALETTE["blue"],
                         outline_width=size * 0.14)
    return svg_doc(w, h, body)


def ok(w, h, p):
    body = c.icon_label_button(w, h, c.icon_yes, w * 0.27, "OK", w * 0.66, h * 0.4, h * 0.09)
    return svg_doc(w, h, body)


def close(w, h, p):
    sw = outline_width(w, h)
    r = min(w, h) / 2 - sw / 2
    body = c.button_base(w / 2, h / 2, r, sw, PALETTE["red"])
    body += c.icon_no(w / 2, h / 2 - r * 0.05, r * 1.0, sw * 0.8)
    return svg_doc(w, h, body)


def _icon_dish(w, h, sw):
    body = c.plate(w * 0.12, h * 0.6, w * 0.76, h * 0.26, sw, rim_colour=PALETTE["red"])
    body += food.samosa(w * 0.5, h * 0.58, w * 0.56, h * 0.44, sw)
    body += food.steam(w * 0.5, h * 0.3, h * 0.18, sw * 0.8, n=3, spread=w * 0.42, opacity=0.9)
    return body


def app_icon(w, h, p):
    """A samosa on a plate with steam, on an orange rounded tile."""
    sw = outline_width(w, h)
    body = c.el("rect", PALETTE["orange"], sw, x=sw / 2 + 4, y=sw / 2 + 4, width=w - sw - 8, height=h - sw - 8,
                rx=w * 0.2)
    body += c.el("rect", c.shade(PALETTE["orange"], 0.18), 0, x=w * 0.1, y=h * 0.08, width=w * 0.8,
                 height=h * 0.4, rx=w * 0.14)
    body += _icon_dish(w, h, sw)
    return svg_doc(w, h, body)


def app_icon_maskable(w, h, p):
    """The icon for home screens that cut their own shape: orange to every
    edge, the dish inside the middle circle (80 % wide) that every shape keeps."""
    sw = outline_width(256, 256)
    body = c.plain("rect", PALETTE["orange"], x=0, y=0, width=256, height=256)
    body += c.plain("circle", c.shade(PALETTE["orange"], 0.18), cx=128, cy=128, r=96)
    inner = f'<g transform="translate(128 136) scale(0.7) translate(-128 -128)">{_icon_dish(256, 256, sw)}</g>'
    return svg_doc(256, 256, body + inner)  # rasterised at w x h


DRAW = {
    "gate_veil": veil, "gate_board": board, "gate_title": title, "gate_ask": ask, "gate_plus": plus,
    "gate_equals": equals, "gate_box": box, "gate_ok": ok, "gate_close": close, "app_icon": app_icon,
}
RANGE_DRAW = {"gate_digit": digit, "gate_key": key}
