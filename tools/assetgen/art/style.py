"""Shared look of every picture: one outline colour, outline width scaled to
the picture, a bright flat palette, and small SVG helpers.

Every drawing function returns a complete SVG document of exactly the pixel
size it was asked for; the generator rasterises it with rsvg-convert."""

OUTLINE = "#4a2c17"  # dark brown, the one outline colour of the whole set

PALETTE = {
    "flour": "#fbf6e9",
    "wood": "#c98b4f",
    "wood_dark": "#9a6233",
    "steel": "#c9d3dc",
    "steel_dark": "#8e9ba8",
    "oil": "#f2c230",
    "potato": "#e8c27a",
    "potato_peeled": "#f6e3a1",
    "green": "#4caf50",
    "chilli": "#e53935",
    "turmeric": "#f9b812",
    "sky": "#8fd3f4",
    "cream": "#fff3d6",
    "red": "#e8453c",
    "orange": "#f5872b",
    "yellow": "#ffd54a",
    "blue": "#3d8fe0",
    "purple": "#8e5bd6",
    "white": "#ffffff",
    "shadow": "#00000033",
}


def stroke_width(w, h):
    """Outline width in pixels for a picture of w x h: thicker on big props."""
    return max(2.0, min(w, h) / 40.0)


def svg_doc(w, h, body, defs=""):
    """A whole SVG document of w x h pixels around the given body markup."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">'
        f"<defs>{defs}</defs>{body}</svg>"
    )


def shape(tag, fill, w, h, **attrs):
    """One outlined element; attribute names use _ for - (stroke_linejoin)."""
    parts = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return (
        f'<{tag} {parts} fill="{fill}" stroke="{OUTLINE}" '
        f'stroke-width="{stroke_width(w, h):.1f}" stroke-linejoin="round"/>'
    )


def outline_width(w, h):
    """Outline width for a prop of w x h kept between 3 and 6 pixels, so tiny
    icons keep a visible outline and full-screen pictures do not get a heavy one."""
    return max(3.0, min(6.0, min(w, h) / 40.0))
