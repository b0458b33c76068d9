"""Shapes both dish sets share: bowls, plates, pans, a kadhai of oil, jars,
tools, a chopping board, a stove, round buttons with icons, and lettering.

Every function returns SVG markup (not a document) for a box whose top-left
corner is (x, y) and size w x h, in pixels with y down, and takes the outline
width sw explicitly so a prop keeps the outline of the picture it is in.
Tools lie horizontally with their working end on the left unless a function
says otherwise; rotate them with group(markup, transform).

Sections: basic helpers; bowls; plates, pans; jar; tools; buttons and icons;
lettering."""

import hashlib
import math
import random

from art.style import OUTLINE, PALETTE

FONT_FAMILY = "DejaVu Sans"
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


# ------------------------------------------------------------ basic helpers


def _attrs(attrs):
    return " ".join(f'{k.rstrip("_").replace("_", "-")}="{_num(v)}"' for k, v in attrs.items())


def _num(v):
    if isinstance(v, float):
        t = f"{v:.2f}".rstrip("0").rstrip(".")
        return t if t != "-0" else "0"
    return v


def el(tag, fill, sw, **attrs):
    """One element outlined in the set's outline colour."""
    return (
        f'<{tag} {_attrs(attrs)} fill="{fill}" stroke="{OUTLINE}" '
        f'stroke-width="{_num(float(sw))}" stroke-linejoin="round" stroke-linecap="round"/>'
    )


def plain(tag, fill, **attrs):
    """One element without outline (highlights, shadows, inner details)."""
    return f'<{tag} {_attrs(attrs)} fill="{fill}"/>'


def line(points, colour, width, **attrs):
    """An open polyline stroke (grain, stitches, steam)."""
    pts = " ".join(f"{_num(float(px))},{_num(float(py))}" for px, py in points)
    return (
        f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="{_num(float(width))}" '
        f'stroke-linecap="round" stroke-linejoin="round" {_attrs(attrs)}/>'
    )


def group(markup, transform="", **attrs):
    extra = f' transform="{transform}"' if transform else ""
    more = (" " + _attrs(attrs)) if attrs else ""
    return f"<g{extra}{more}>{markup}</g>"


def inset(markup, w, h, m, about=None):
    """Markup drawn for a w x h box, shrunk so that it keeps m pixels clear of
    the box's border: about its centre, or about the point `about` (which
    then stays where it is, e.g. a spoon's bowl that a view aims)."""
    k = min((w - 2 * m) / w, (h - 2 * m) / h)
    ax, ay = about if about else (w / 2, h / 2)
    return group(markup, f"translate({ax * (1 - k):.3f} {ay * (1 - k):.3f}) scale({k:.4f})")


def shade(colour, f):
    """The colour made darker (f < 0, towards black) or lighter (f > 0, towards white)."""
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 0:
        r, g, b = (round(v + (255 - v) * f) for v in (r, g, b))
    else:
        r, g, b = (round(v * (1 + f)) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def rng(key):
    """A repeatable random generator for one picture (same key, same numbers)."""
    seed = int.from_bytes(hashlib.sha256(str(key).encode()).digest()[:8], "big")
    return random.Random(seed)


def kv(params):
    """Manifest params as a dict: 'key=value' gives a string, a bare word True."""
    out = {}
    for p in params:
        if "=" in p:
            k, v = p.split("=", 1)
            out[k] = v
        else:
            out[p] = True
    return out


def smooth_path(points, closed=True):
    """A smooth curve through the points (Catmull-Rom turned into cubic Béziers)."""
    n = len(points)
    if n < 3:
        raise ValueError("smooth_path needs three points or more")
    d = [f"M{points[0][0]:.2f},{points[0][1]:.2f}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.2f},{c1[1]:.2f} {c2[0]:.2f},{c2[1]:.2f} {p2[0]:.2f},{p2[1]:.2f}")
    if closed:
        d.append("Z")
    return " ".join(d)


def blob(cx, cy, rx, ry, sw, fill, key, bumps=9, jitter=0.12):
    """An irregular soft lump (dough, mash, a potato): repeatable for one key."""
    r = rng(key)
    pts = []
    for i in range(bumps):
        a = 2 * math.pi * i / bumps + r.uniform(-0.15, 0.15)
        k = 1 + r.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return el("path", fill, sw, d=smooth_path(pts))


def crumbs(x, y, w, h, colours, count, size, key, sw=0, shape="circle"):
    """Repeatable scatter of small pieces inside an ellipse inscribed in the box.

    shape: 'circle', 'square' (diced) or 'grain' (thin rice-like ovals)."""
    r = rng(key)
    out = []
    cx, cy = x + w / 2, y + h / 2
    for i in range(count):
        while True:
            u, v = r.uniform(-1, 1), r.uniform(-1, 1)
            if u * u + v * v <= 1:
                break
        px, py = cx + u * w / 2, cy + v * h / 2
        s = size * r.uniform(0.7, 1.2)
        col = colours[i % len(colours)]
        stroke = f' stroke="{OUTLINE}" stroke-width="{_num(float(sw))}"' if sw else ""
        if shape == "square":
            a = r.uniform(0, 90)
            out.append(
                f'<rect x="{px - s / 2:.2f}" y="{py - s / 2:.2f}" width="{s:.2f}" height="{s:.2f}" '
                f'rx="{s * 0.2:.2f}" fill="{col}"{stroke} transform="rotate({a:.1f} {px:.2f} {py:.2f})"/>'
            )
        elif shape == "grain":
            a = r.uniform(0, 180)
            out.append(
                f'<ellipse cx="{px:.2f}" cy="{py:.2f}" rx="{s:.2f}" ry="{s * 0.35:.2f}" fill="{col}"{stroke} '
                f'transform="rotate({a:.1f} {px:.2f} {py:.2f})"/>'
            )
        else:
            out.append(f'<circle cx="{px:.2f}" cy="{py:.2f}" r="{s / 2:.2f}" fill="{col}"{stroke}/>')
    return "".join(out)


def shadow(cx, cy, rx, ry):
    """A soft flat shadow under a prop."""
    return plain("ellipse", "#000000", cx=cx, cy=cy, rx=rx, ry=ry, opacity="0.18")


def gloss(cx, cy, rx, ry, opacity=0.55, angle=-20):
    """A white highlight streak."""
    return plain(
        "ellipse", "#ffffff", cx=cx, cy=cy, rx=rx, ry=ry, opacity=str(opacity),
        transform=f"rotate({angle} {_num(float(cx))} {_num(float(cy))})",
    )


# ------------------------------------------------------------------- bowls


def _bowl_geometry(x, y, w, h, sw, rim=0.36):
    cx = x + w / 2
    rx = w / 2 - sw / 2
    ry = h * rim / 2
    cy = y + sw / 2 + ry
    lip = max(sw * 1.4, w * 0.035)
    irx, iry = rx - lip, ry - lip * ry / rx
    bottom = y + h - sw / 2
    return cx, cy, rx, ry, irx, iry, bottom


def bowl_inside(x, y, w, h, sw=4, rim=0.36):
    """(cx, cy, rx, ry) of the ellipse inside the rim, where contents sit."""
    cx, cy, _, _, irx, iry, _ = _bowl_geometry(x, y, w, h, sw, rim)
    return cx, cy, irx, iry


def bowl_back(x, y, w, h, sw, colour=None, inside=None, rim=0.36):
    """The rim and the inside of a bowl: draw it first, then the contents."""
    colour = colour or PALETTE["steel"]
    inside = inside or shade(colour, -0.25)
    cx, cy, rx, ry, irx, iry, _ = _bowl_geometry(x, y, w, h, sw, rim)
    return (
        el("ellipse", colour, sw, cx=cx, cy=cy, rx=rx, ry=ry)
        + el("ellipse", inside, sw * 0.6, cx=cx, cy=cy, rx=irx, ry=iry)
        + plain("ellipse", shade(inside, -0.15), cx=cx, cy=cy + iry * 0.25, rx=irx * 0.8, ry=iry * 0.6,
                opacity="0.5")
    )


def bowl_front(x, y, w, h, sw, colour=None, rim=0.36, stripe=None):
    """The lower outside and the front lip of a bowl, drawn over the contents."""
    colour = colour or PALETTE["steel"]
    cx, cy, rx, ry, irx, iry, bottom = _bowl_geometry(x, y, w, h, sw, rim)
    foot_w = rx * 0.45
    body = (
        f"M{cx - rx:.2f},{cy:.2f} "
        f"C{cx - rx:.2f},{cy + (bottom - cy) * 0.75:.2f} {cx - foot_w * 1.4:.2f},{bottom:.2f} "
        f"{cx - foot_w:.2f},{bottom:.2f} "
        f"L{cx + foot_w:.2f},{bottom:.2f} "
        f"C{cx + foot_w * 1.4:.2f},{bottom:.2f} {cx + rx:.2f},{cy + (bottom - cy) * 0.75:.2f} "
        f"{cx + rx:.2f},{cy:.2f} "
        f"A{rx:.2f},{ry:.2f} 0 0 1 {cx - rx:.2f},{cy:.2f} Z"
    )
    lip = (
        f"M{cx - rx:.2f},{cy:.2f} A{rx:.2f},{ry:.2f} 0 0 0 {cx + rx:.2f},{cy:.2f} "
        f"L{cx + irx:.2f},{cy:.2f} A{irx:.2f},{iry:.2f} 0 0 1 {cx - irx:.2f},{cy:.2f} Z"
    )
    out = el("path", colour, sw, d=body)
    if stripe:
        sy = cy + (bottom - cy) * 0.42
        out += line([(cx - rx * 0.93, sy), (cx + rx * 0.93, sy)], stripe, max(sw * 1.6, h * 0.05))
    out += plain("path", shade(colour, -0.18), d=(
        f"M{cx + rx * 0.55:.2f},{cy + ry * 0.9:.2f} "
        f"C{cx + rx * 0.8:.2f},{cy + ry * 0.7:.2f} {cx + rx * 0.97:.2f},{cy + (bottom - cy) * 0.3:.2f} "
        f"{cx + rx * 0.96:.2f},{cy + 2:.2f} "
        f"C{cx + rx * 0.95:.2f},{cy + (bottom - cy) * 0.7:.2f} {cx + foot_w * 1.5:.2f},{bottom - sw:.2f} "
        f"{cx + foot_w * 0.6:.2f},{bottom - sw:.2f} Z"), opacity="0.6")
    out += gloss(cx - rx * 0.55, cy + (bottom - cy) * 0.42, rx * 0.09, (bottom - cy) * 0.26, 0.6, 20)
    # the lip: filled, and outlined along its inner edge only, so no seam
    # shows where it meets the rim at the sides
    out += plain("path", shade(colour, 0.25), d=lip)
    out += plain("path", "none", d=f"M{cx + irx:.2f},{cy:.2f} A{irx:.2f},{iry:.2f} 0 0 1 {cx - irx:.2f},{cy:.2f}",
                 stroke=OUTLINE, stroke_width=_num(float(sw * 0.6)), stroke_linecap="round")
    return out


def bowl_fill(x, y, w, h, sw, fill, mound=0.0, rim=0.36, level=0.0):
    """Contents in a bowl of the same box: a surface inside the rim, raised
    into a mound by `mound` (fraction of the box height), lowered by `level`
    (0 full, 1 nearly empty). Draw between bowl_back and bowl_front."""
    cx, cy, irx, iry = bowl_inside(x, y, w, h, sw, rim)
    k = 1 - 0.35 * level
    sy = cy + iry * 0.5 * level
    out = el("ellipse", fill, sw * 0.6, cx=cx, cy=sy, rx=irx * 0.97 * k, ry=iry * 0.92 * k)
    if mound > 0:
        mh = h * mound
        mw = irx * 0.8 * k
        d = (f"M{cx - mw:.2f},{sy:.2f} C{cx - mw * 0.7:.2f},{sy - mh:.2f} {cx + mw * 0.7:.2f},{sy - mh:.2f} "
             f"{cx + mw:.2f},{sy:.2f} A{mw:.2f},{iry * 0.5:.2f} 0 0 1 {cx - mw:.2f},{sy:.2f} Z")
        out += el("path", fill, sw * 0.6, d=d)
        out += gloss(cx - mw * 0.35, sy - mh * 0.55, mw * 0.18, mh * 0.12, 0.45, -25)
    return out


def bowl(x, y, w, h, sw, colour=None, contents="", inside=None, rim=0.36, stripe=None):
    """A whole bowl with contents markup drawn between its back and front."""
    return (bowl_back(x, y, w, h, sw, colour, inside, rim) + contents
            + bowl_front(x, y, w, h, sw, colour, rim, stripe))


# ----------------------------------------------------------- plates, pans


def plate(x, y, w, h, sw, colour="#ffffff", rim_colour=None):
    """A round plate seen from a little above (an ellipse with a raised rim)."""
    rim_colour = rim_colour or PALETTE["blue"]
    cx, cy = x + w / 2, y + h / 2
    rx, ry = w / 2 - sw / 2, h / 2 - sw / 2
    under = ry * 0.1
    return (
        el("ellipse", shade(colour, -0.15), sw, cx=cx, cy=cy + under / 2, rx=rx, ry=ry - under / 2)
        + el("ellipse", colour, sw, cx=cx, cy=cy - under / 2, rx=rx, ry=ry - under / 2)
        + plain("ellipse", "none", cx=cx, cy=cy - under / 2, rx=rx * 0.9, ry=(ry - under / 2) * 0.88,
                stroke=rim_colour, stroke_width=max(sw, w * 0.012))
        + el("ellipse", shade(colour, -0.05), sw * 0.5, cx=cx, cy=cy - under / 2, rx=rx * 0.7,
             ry=(ry - under / 2) * 0.66)
    )


def pan(x, y, w, h, sw, colour="#3d3f4a", handle="right", inside=None):
    """A flat frying pan (tawa) seen from a little above, with a long handle."""
    inside = inside or shade(colour, 0.12)
    pw = w * 0.68
    px = x if handle == "right" else x + w - pw
    cx, cy = px + pw / 2, y + h / 2
    rx, ry = pw / 2 - sw / 2, h / 2 - sw / 2
    side = ry * 0.14
    if handle == "right":
        hx0, hx1 = cx + rx * 0.92, x + w - sw / 2
    else:
        hx0, hx1 = cx - rx * 0.92, x + sw / 2
    hy = cy - side
    hh = max(h * 0.1, sw * 3)
    hl, hr = min(hx0, hx1), max(hx0, hx1)
    grip0 = hl + (hr - hl) * (0.35 if handle == "right" else 0.0)
    grip1 = hl + (hr - hl) * (1.0 if handle == "right" else 0.65)
    return (
        el("rect", PALETTE["steel_dark"], sw, x=hl, y=hy - hh * 0.35, width=hr - hl, height=hh * 0.7,
           rx=hh * 0.3)
        + el("rect", PALETTE["wood_dark"], sw, x=grip0, y=hy - hh / 2, width=grip1 - grip0, height=hh,
             rx=hh / 2)
        + el("ellipse", shade(colour, -0.2), sw, cx=cx, cy=cy + side / 2, rx=rx, ry=ry - side / 2)
        + el("ellipse", colour, sw, cx=cx, cy=cy - side / 2, rx=rx, ry=ry - side / 2)
        + el("ellipse", inside, sw * 0.6, cx=cx, cy=cy - side / 2, rx=rx * 0.88, ry=(ry - side / 2) * 0.84)
        + gloss(cx - rx * 0.45, cy - ry * 0.3, rx * 0.18, ry * 0.08, 0.25, -15)
    )


def pan_inside(x, y, w, h, sw, handle="right"):
    """(cx, cy, rx, ry) of the cooking surface of pan() in the same box."""
    pw = w * 0.68
    px = x if handle == "right" else x + w - pw
    rx, ry = pw / 2 - sw / 2, h / 2 - sw / 2
    side = ry * 0.14
    return px + pw / 2, y + h / 2 - side / 2, rx * 0.88, (ry - side / 2) * 0.84


def oil_surface(cx, cy, rx, ry, sw, colour=None, bubbles=0, key="oil"):
    """Glossy frying oil filling an ellipse, with optional bubbles."""
    colour = colour or PALETTE["oil"]
    out = el("ellipse", colour, sw * 0.6, cx=cx, cy=cy, rx=rx, ry=ry)
    out += plain("ellipse", shade(colour, -0.12), cx=cx, cy=cy + ry * 0.25, rx=rx * 0.8, ry=ry * 0.55,
                 opacity="0.6")
    # a shimmer: a bright band under the far rim, slow ripples, glints
    out += plain("path", "none", d=(f"M{cx - rx * 0.78:.2f},{cy - ry * 0.42:.2f} Q{cx:.2f},{cy - ry * 0.95:.2f} "
                                    f"{cx + rx * 0.78:.2f},{cy - ry * 0.42:.2f}"),
                 stroke=shade(colour, 0.55), stroke_width=f"{max(2.0, ry * 0.1):.2f}", stroke_linecap="round",
                 opacity="0.75")
    for k, op in ((0.62, "0.55"), (0.36, "0.45")):
        out += plain("ellipse", "none", cx=cx + rx * 0.12, cy=cy + ry * 0.1, rx=rx * k, ry=ry * k * 0.8,
                     stroke=shade(colour, 0.35), stroke_width=f"{max(1.2, sw * 0.45):.2f}", opacity=op)
    out += gloss(cx - rx * 0.4, cy - ry * 0.35, rx * 0.25, ry * 0.12, 0.7, -8)
    out += gloss(cx + rx * 0.35, cy + ry * 0.2, rx * 0.12, ry * 0.07, 0.5, -8)
    for gx, gy in ((-0.15, -0.5), (0.5, -0.2), (-0.55, 0.25)):
        out += plain("circle", "#ffffff", cx=cx + rx * gx, cy=cy + ry * gy, r=max(1.5, rx * 0.02), opacity="0.9")
    r = rng(key)
    for _ in range(bubbles):
        a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0, 0.8))
        bx, by = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        br = max(2.0, rx * r.uniform(0.025, 0.05))
        out += plain("circle", "none", cx=bx, cy=by, r=br, stroke="#fff6c8", stroke_width=max(1.2, sw * 0.4))
    return out


def _kadhai_geometry(x, y, w, h, sw):
    ear = w * 0.09
    bx, bw = x + ear, w - 2 * ear
    return bx, bw, _bowl_geometry(bx, y, bw, h, sw, rim=0.34)


def kadhai_inside(x, y, w, h, sw=4):
    """(cx, cy, rx, ry) of the oil surface of a kadhai in the same box."""
    _, _, (cx, cy, _, _, irx, iry, _) = _kadhai_geometry(x, y, w, h, sw)
    return cx, cy + iry * 0.1, irx * 0.96, iry * 0.85


def kadhai_back(x, y, w, h, sw, oil=True, bubbles=6, colour="#3d3f4a", key="kadhai"):
    """A kadhai's handles, rim and inside with its oil: draw what fries after it."""
    bx, bw, (cx, cy, rx, ry, irx, iry, _) = _kadhai_geometry(x, y, w, h, sw)
    ear_r = w * 0.06
    out = ""
    for side in (-1, 1):
        ex = cx + side * (rx + ear_r * 0.6)
        out += plain("circle", "none", cx=ex, cy=cy + ry * 0.4, r=ear_r, stroke=OUTLINE,
                     stroke_width=ear_r * 0.55 + sw)
        out += plain("circle", "none", cx=ex, cy=cy + ry * 0.4, r=ear_r, stroke=shade(colour, 0.1),
                     stroke_width=ear_r * 0.55)
    out += el("ellipse", colour, sw, cx=cx, cy=cy, rx=rx, ry=ry)
    out += el("ellipse", shade(colour, -0.3), sw * 0.6, cx=cx, cy=cy, rx=irx, ry=iry)
    if oil:
        ox, oy, orx, ory = kadhai_inside(x, y, w, h, sw)
        out += oil_surface(ox, oy, orx, ory, sw, bubbles=bubbles, key=key)
    return out


def kadhai_front(x, y, w, h, sw, colour="#3d3f4a"):
    """The outside of a kadhai, drawn over what fries in it."""
    bx, bw, _ = _kadhai_geometry(x, y, w, h, sw)
    return bowl_front(bx, y, bw, h, sw, colour, rim=0.34)


def kadhai(x, y, w, h, sw, oil=True, contents="", bubbles=6, colour="#3d3f4a", key="kadhai"):
    """A deep Indian wok with two ring handles, full of golden oil by default."""
    return (kadhai_back(x, y, w, h, sw, oil, bubbles, colour, key) + contents
            + kadhai_front(x, y, w, h, sw, colour))


# --------------------------------------------------------------------- jar


def jar(x, y, w, h, sw, content, lid=None, label=None, level=0.78, key="jar", grains=None):
    """A glass jar with a screw lid, filled to `level` with a colour; an optional
    label band and a scatter of grains (list of colours) to show a powder."""
    lid = lid or PALETTE["red"]
    lid_h = h * 0.16
    neck = w * 0.08
    bx, by, bw, bh = x + sw / 2, y + lid_h * 0.85, w - sw, h - lid_h * 0.85 - sw / 2
    r = bw * 0.16
    glass = "#e8f6fc"
    fill_top = by + bh * (1 - level)
    out = el("rect", glass, sw, x=bx, y=by, width=bw, height=bh, rx=r)
    clip_id = f"jarclip{abs(int(hashlib.md5(key.encode()).hexdigest()[:6], 16))}"
    out += (f'<clipPath id="{clip_id}"><rect x="{bx:.2f}" y="{by:.2f}" width="{bw:.2f}" '
            f'height="{bh:.2f}" rx="{r:.2f}"/></clipPath>')
    inner = plain("rect", content, x=bx, y=fill_top, width=bw, height=by + bh - fill_top)
    inner += plain("ellipse", shade(content, 0.2), cx=bx + bw / 2, cy=fill_top, rx=bw / 2, ry=bh * 0.03)
    if grains:
        inner += crumbs(bx, fill_top, bw, by + bh - fill_top, grains, int(bw * bh / 180) + 6,
                        max(2.0, bw * 0.05), key)
    out += group(inner, clip_path=f"url(#{clip_id})")
    if label:
        ly, lh = by + bh * 0.42, bh * 0.32
        out += el("rect", label, sw * 0.7, x=bx + sw * 0.2, y=ly, width=bw - sw * 0.4, height=lh, rx=lh * 0.15)
        # a little heap of what the jar holds, with a few grains: says spice
        # at a glance, even when the label and the powder are both pale
        hx, hy, hr = bx + bw / 2, ly + lh * 0.8, lh * 0.5
        out += plain("path", content, d=(f"M{hx - hr * 1.2:.2f},{hy:.2f} Q{hx:.2f},{hy - hr * 1.5:.2f} "
                                         f"{hx + hr * 1.2:.2f},{hy:.2f} Z"), stroke=OUTLINE,
                     stroke_width=sw * 0.5, stroke_linejoin="round")
        for gx in (-0.7, 0.1, 0.8):
            out += plain("circle", shade(content, -0.35) if content != "#ffffff" else "#9fb0bf",
                         cx=hx + hr * gx, cy=hy - hr * (1.25 if gx == 0.1 else 0.55), r=max(1.2, hr * 0.12))
    out += el("rect", "none", sw, x=bx, y=by, width=bw, height=bh, rx=r)
    out += plain("rect", "#ffffff", x=bx + bw * 0.12, y=by + bh * 0.12, width=bw * 0.09, height=bh * 0.6,
                 rx=bw * 0.045, opacity="0.7")
    out += el("rect", shade(lid, -0.15), sw, x=x + neck, y=y + lid_h * 0.6, width=w - 2 * neck,
              height=lid_h * 0.45, rx=lid_h * 0.1)
    out += el("rect", lid, sw, x=x + neck * 0.6, y=y + sw / 2, width=w - 1.2 * neck, height=lid_h * 0.75,
              rx=lid_h * 0.25)
    for i in range(1, 6):
        lx = x + neck * 0.6 + (w - 1.2 * neck) * i / 6
        out += line([(lx, y + lid_h * 0.18), (lx, y + lid_h * 0.6)], shade(lid, -0.3), max(1.0, sw * 0.45))
    return out


# ------------------------------------------------------------------- tools


def spoon(x, y, w, h, sw, colour=None, bowl_fill=None):
    """A big spoon lying horizontally, its bowl on the left."""
    colour = colour or PALETTE["steel"]
    cy = y + h / 2
    brx, bry = min(w * 0.2, h * 0.7), h / 2 - sw / 2
    bcx = x + sw / 2 + brx
    hh = max(h * 0.22, sw * 2.5)
    out = el("path", colour, sw, d=(
        f"M{bcx + brx * 0.7:.2f},{cy - hh * 0.35:.2f} L{x + w - sw / 2 - hh:.2f},{cy - hh / 2:.2f} "
        f"A{hh / 2:.2f},{hh / 2:.2f} 0 0 1 {x + w - sw / 2 - hh:.2f},{cy + hh / 2:.2f} "
        f"L{bcx + brx * 0.7:.2f},{cy + hh * 0.35:.2f} Z"))
    out += el("ellipse", colour, sw, cx=bcx, cy=cy, rx=brx, ry=bry)
    out += el("ellipse", bowl_fill or shade(colour, -0.15), sw * 0.6, cx=bcx - brx * 0.05, cy=cy,
              rx=brx * 0.78, ry=bry * 0.72)
    out += gloss(bcx - brx * 0.3, cy - bry * 0.3, brx * 0.25, bry * 0.12, 0.6, -20)
    return out


def ladle(x, y, w, h, sw, colour=None, bowl_fill=None):
    """A ladle: a deep round cup on the left, a long handle with a hook end."""
    colour = colour or PALETTE["steel"]
    r = min(h / 2 - sw / 2, w * 0.22)
    ccx, ccy = x + sw / 2 + r, y + h - sw / 2 - r
    hh = max(h * 0.09, sw * 2.2)
    hy = y + h * 0.28
    out = el("path", colour, sw, d=(
        f"M{ccx + r * 0.4:.2f},{ccy - r * 0.5:.2f} L{x + w - sw / 2 - hh:.2f},{hy - hh / 2:.2f} "
        f"A{hh / 2:.2f},{hh / 2:.2f} 0 0 1 {x + w - sw / 2 - hh:.2f},{hy + hh / 2:.2f} "
        f"L{ccx + r * 0.7:.2f},{ccy - r * 0.2:.2f} Z"))
    out += el("path", colour, sw, d=(f"M{ccx - r:.2f},{ccy - r * 0.2:.2f} A{r:.2f},{r:.2f} 0 0 0 "
                                     f"{ccx + r:.2f},{ccy - r * 0.2:.2f} Z"))
    out += el("ellipse", bowl_fill or shade(colour, -0.25), sw * 0.7, cx=ccx, cy=ccy - r * 0.2, rx=r,
              ry=r * 0.3)
    return out


def knife(x, y, w, h, sw, blade=None, handle=None):
    """A chunky chef's knife lying horizontally: a broad blade on the left
    (straight spine on top, the edge curving up to the point), a steel
    bolster and a riveted wooden handle on the right."""
    blade = blade or "#dfe6ec"
    handle = handle or PALETTE["wood_dark"]
    top, bot = y + sw / 2, y + h - sw / 2
    bh = bot - top
    split = x + w * 0.6
    tip = (x + sw / 2, top + bh * 0.12)
    out = el("path", blade, sw, d=(
        f"M{tip[0]:.2f},{tip[1]:.2f} L{split:.2f},{top:.2f} L{split:.2f},{bot:.2f} "
        f"L{x + w * 0.3:.2f},{bot:.2f} C{x + w * 0.12:.2f},{bot:.2f} {x + w * 0.03:.2f},{top + bh * 0.5:.2f} "
        f"{tip[0]:.2f},{tip[1]:.2f} Z"))
    # the bevel along the edge catches the light; the spine side is shaded
    out += plain("path", "#ffffff", opacity="0.75", d=(
        f"M{x + w * 0.3:.2f},{bot - bh * 0.1:.2f} L{split - sw:.2f},{bot - bh * 0.1:.2f} "
        f"L{split - sw:.2f},{bot - bh * 0.24:.2f} L{x + w * 0.3:.2f},{bot - bh * 0.24:.2f} "
        f"C{x + w * 0.17:.2f},{bot - bh * 0.24:.2f} {x + w * 0.1:.2f},{top + bh * 0.5:.2f} "
        f"{x + w * 0.08:.2f},{top + bh * 0.4:.2f} C{x + w * 0.12:.2f},{top + bh * 0.62:.2f} "
        f"{x + w * 0.18:.2f},{bot - bh * 0.1:.2f} {x + w * 0.3:.2f},{bot - bh * 0.1:.2f} Z"))
    out += plain("path", PALETTE["steel_dark"], opacity="0.45", d=(
        f"M{tip[0] + w * 0.06:.2f},{tip[1] + bh * 0.04:.2f} L{split - sw:.2f},{top + sw * 0.6:.2f} "
        f"L{split - sw:.2f},{top + bh * 0.2:.2f} Z"))
    # bolster
    bw = w * 0.05
    out += el("rect", PALETTE["steel"], sw, x=split - sw / 2, y=top + bh * 0.08, width=bw, height=bh * 0.84,
              rx=bw * 0.35)
    hx = split + bw - sw / 2
    hh = bh * 0.56
    hy = top + bh * 0.22
    out += el("path", handle, sw, d=(
        f"M{hx:.2f},{hy:.2f} L{x + w - sw / 2 - hh * 0.5:.2f},{hy - bh * 0.03:.2f} "
        f"C{x + w - sw / 2:.2f},{hy - bh * 0.03:.2f} {x + w - sw / 2:.2f},{hy + hh + bh * 0.05:.2f} "
        f"{x + w - sw / 2 - hh * 0.5:.2f},{hy + hh + bh * 0.05:.2f} L{hx:.2f},{hy + hh:.2f} Z"))
    out += gloss(hx + (x + w - hx) * 0.45, hy + hh * 0.25, (x + w - hx) * 0.3, hh * 0.1, 0.45, -2)
    for i in (0.22, 0.5, 0.78):
        out += el("circle", PALETTE["steel"], sw * 0.4, cx=hx + (x + w - hx) * i, cy=hy + hh / 2 + bh * 0.01,
                  r=max(2.0, hh * 0.12))
    return out


def masher(x, y, w, h, sw, colour=None, handle=None):
    """A potato masher standing upright: a wooden handle on top, a wavy steel
    wire head at the bottom (the end that touches the food)."""
    colour = colour or PALETTE["steel_dark"]
    handle = handle or PALETTE["wood"]
    cx = x + w / 2
    head_h = h * 0.28
    head_top = y + h - sw / 2 - head_h
    hw = max(w * 0.22, sw * 3)
    out = ""
    for s in (-1, 1):
        out += line([(cx + s * hw * 0.3, y + h * 0.42), (cx + s * (w / 2 - sw * 2.5), head_top + head_h * 0.5)],
                    OUTLINE, sw * 2.6)
        out += line([(cx + s * hw * 0.3, y + h * 0.42), (cx + s * (w / 2 - sw * 2.5), head_top + head_h * 0.5)],
                    colour, sw * 1.4)
    # The mashing plate seen a little from above: a steel oval pierced with
    # holes, its rim catching the light.
    x0, x1 = x + sw * 1.5, x + w - sw * 1.5
    prx, pry = (x1 - x0) / 2, head_h * 0.34
    pcy = head_top + head_h * 0.55
    out += el("ellipse", shade(colour, -0.25), sw, cx=cx, cy=pcy + sw * 0.8, rx=prx, ry=pry)
    out += el("ellipse", PALETTE["steel"], sw, cx=cx, cy=pcy, rx=prx, ry=pry)
    for row, k in ((-0.35, 0.55), (0.3, 0.7)):
        n = 3 if row < 0 else 4
        for i in range(n):
            hx = cx + prx * k * (2 * i / (n - 1) - 1)
            out += plain("ellipse", shade(colour, -0.35), cx=hx, cy=pcy + pry * row, rx=prx * 0.1, ry=pry * 0.16)
    out += plain("ellipse", "none", cx=cx, cy=pcy - pry * 0.1, rx=prx * 0.8, ry=pry * 0.65, stroke="#ffffff",
                 stroke_width=max(1.2, sw * 0.4), opacity="0.6")
    out += el("rect", handle, sw, x=cx - hw / 2, y=y + sw / 2, width=hw, height=h * 0.44, rx=hw / 2)
    out += gloss(cx - hw * 0.18, y + h * 0.2, hw * 0.1, h * 0.12, 0.5, 0)
    return out


def rolling_pin(x, y, w, h, sw, colour=None, handles=None):
    """A wooden rolling pin lying horizontally, with thinner red handles at
    both ends; a darker wood than the boards it rolls on, so it stands out."""
    colour = colour or "#b8753c"
    handles = handles or PALETTE["red"]
    cy = y + h / 2
    hw = w * 0.14
    hh = h * 0.42
    out = ""
    for hx in (x + sw / 2, x + w - sw / 2 - hw):
        out += el("rect", handles, sw, x=hx, y=cy - hh / 2, width=hw, height=hh, rx=hh / 2)
        out += plain("rect", "#ffffff", x=hx + hw * 0.2, y=cy - hh * 0.3, width=hw * 0.5, height=hh * 0.16,
                     rx=hh * 0.08, opacity="0.5")
    out += el("rect", colour, sw, x=x + hw * 0.85, y=y + sw / 2, width=w - 1.7 * hw, height=h - sw,
              rx=(h - sw) / 2)
    out += line([(x + hw * 1.3, y + h * 0.3), (x + w - hw * 1.3, y + h * 0.3)], "#ffffff", h * 0.1,
                opacity="0.45")
    return out


def board(x, y, w, h, sw, colour=None):
    """A wooden chopping board seen from above, with a handle tab on the right."""
    colour = colour or PALETTE["wood"]
    tab = w * 0.12
    bw = w - tab
    th = h * 0.34
    out = el("rect", colour, sw, x=x + bw - tab, y=y + h / 2 - th / 2, width=tab * 2 - sw / 2, height=th,
             rx=th * 0.45)
    out += el("circle", shade(colour, -0.45), sw * 0.6, cx=x + bw + tab * 0.45, cy=y + h / 2, r=th * 0.2)
    out += el("rect", colour, sw, x=x + sw / 2, y=y + sw / 2, width=bw, height=h - sw, rx=min(w, h) * 0.1)
    grain = shade(colour, -0.18)
    r = rng(f"board{w}x{h}")
    for i in range(5):
        gy = y + h * (0.18 + 0.16 * i) + r.uniform(-h * 0.03, h * 0.03)
        gx0 = x + bw * r.uniform(0.06, 0.25)
        gx1 = x + bw * r.uniform(0.6, 0.92)
        out += line([(gx0, gy), ((gx0 + gx1) / 2, gy + h * 0.02), (gx1, gy)], grain, max(1.5, sw * 0.5))
    return out


def flame(cx, bottom, w, h, sw=0):
    """A gas flame: blue base, orange and yellow tongue, standing on `bottom`."""
    d = (f"M{cx:.2f},{bottom - h:.2f} C{cx + w * 0.15:.2f},{bottom - h * 0.6:.2f} {cx + w / 2:.2f},"
         f"{bottom - h * 0.45:.2f} {cx + w * 0.38:.2f},{bottom - h * 0.12:.2f} "
         f"C{cx + w * 0.3:.2f},{bottom:.2f} {cx - w * 0.3:.2f},{bottom:.2f} {cx - w * 0.38:.2f},"
         f"{bottom - h * 0.12:.2f} C{cx - w / 2:.2f},{bottom - h * 0.45:.2f} {cx - w * 0.15:.2f},"
         f"{bottom - h * 0.6:.2f} {cx:.2f},{bottom - h:.2f} Z")
    inner = (f"M{cx:.2f},{bottom - h * 0.6:.2f} C{cx + w * 0.22:.2f},{bottom - h * 0.3:.2f} "
             f"{cx + w * 0.2:.2f},{bottom - h * 0.05:.2f} {cx:.2f},{bottom - h * 0.05:.2f} "
             f"C{cx - w * 0.2:.2f},{bottom - h * 0.05:.2f} {cx - w * 0.22:.2f},{bottom - h * 0.3:.2f} "
             f"{cx:.2f},{bottom - h * 0.6:.2f} Z")
    out = (el("path", PALETTE["orange"], sw, d=d) if sw else plain("path", PALETTE["orange"], d=d))
    out += plain("path", PALETTE["yellow"], d=inner)
    out += plain("ellipse", "#4fa3ff", cx=cx, cy=bottom - h * 0.06, rx=w * 0.3, ry=h * 0.06, opacity="0.9")
    return out


def burner(cx, cy, rx, ry, sw, lit=False):
    """One gas burner ring seen from above, with a ring of small flames when lit."""
    out = el("ellipse", "#2b2c33", sw, cx=cx, cy=cy, rx=rx, ry=ry)
    out += el("ellipse", "#575a66", sw * 0.6, cx=cx, cy=cy, rx=rx * 0.62, ry=ry * 0.62)
    out += el("ellipse", "#2b2c33", sw * 0.5, cx=cx, cy=cy, rx=rx * 0.3, ry=ry * 0.3)
    if lit:
        n = 9
        for i in range(n):
            a = math.pi * (0.05 + 0.9 * i / (n - 1))
            fx, fy = cx - rx * 0.66 * math.cos(a), cy - ry * 0.62 * math.sin(a) * 0.2 + ry * 0.1
            out += flame(fx, fy, rx * 0.26, ry * 1.0)
        for i in range(n):
            a = math.pi * (0.05 + 0.9 * i / (n - 1))
            fx, fy = cx - rx * 0.66 * math.cos(a), cy + ry * 0.55 * math.sin(a)
            out += flame(fx, fy, rx * 0.26, ry * 1.0)
    return out


def stove(x, y, w, h, sw, burners=2, lit=(False, False), colour="#c9d3dc"):
    """A gas stove top seen from the front and a little above: a steel top with
    `burners` rings (lit per burner) and a row of knobs on the front edge."""
    front_h = h * 0.28
    top_h = h - front_h
    out = el("rect", shade(colour, -0.2), sw, x=x + sw / 2, y=y + top_h - sw, width=w - sw,
             height=front_h, rx=front_h * 0.2)
    out += el("path", colour, sw, d=(f"M{x + w * 0.06:.2f},{y + sw / 2:.2f} L{x + w * 0.94:.2f},{y + sw / 2:.2f} "
                                     f"L{x + w - sw / 2:.2f},{y + top_h:.2f} L{x + sw / 2:.2f},{y + top_h:.2f} Z"))
    for i in range(burners):
        bcx = x + w * (i + 0.5) / burners
        out += burner(bcx, y + top_h * 0.52, w / burners * 0.34, top_h * 0.3, sw,
                      lit[i] if i < len(lit) else False)
    for i in range(burners):
        kcx = x + w * (i + 0.5) / burners
        kr = front_h * 0.3
        out += el("circle", "#2b2c33", sw * 0.7, cx=kcx, cy=y + top_h + front_h * 0.4, r=kr)
        out += line([(kcx, y + top_h + front_h * 0.4 - kr * 0.8), (kcx, y + top_h + front_h * 0.4)],
                    "#ffffff", max(1.5, sw * 0.6))
    return out


# ------------------------------------------------------- buttons and icons


def button_base(cx, cy, r, sw, colour=None):
    """A round, glossy, raised button centred on (cx, cy) of radius r."""
    colour = colour or PALETTE["orange"]
    depth = r * 0.1
    return (
        el("circle", shade(colour, -0.35), sw, cx=cx, cy=cy + depth / 2, r=r - depth / 2)
        + el("circle", colour, sw, cx=cx, cy=cy - depth / 2, r=r - depth / 2)
        + el("circle", shade(colour, 0.12), 0, cx=cx, cy=cy - depth / 2, r=(r - depth / 2) * 0.82)
        + gloss(cx - r * 0.3, cy - r * 0.45, r * 0.32, r * 0.15, 0.55, -30)
    )


def rounded_button(x, y, w, h, sw, colour=None):
    """A wide pill-shaped raised button filling the box (play, yes, no)."""
    colour = colour or PALETTE["green"]
    depth = h * 0.1
    rr = (h - sw - depth) / 2
    return (
        el("rect", shade(colour, -0.35), sw, x=x + sw / 2, y=y + sw / 2 + depth, width=w - sw,
           height=h - sw - depth, rx=rr)
        + el("rect", colour, sw, x=x + sw / 2, y=y + sw / 2, width=w - sw, height=h - sw - depth, rx=rr)
        + gloss(x + w * 0.3, y + h * 0.22, w * 0.2, h * 0.07, 0.5, 0)
    )


def _icon_stroke(shape_d, sw, fill="#ffffff"):
    return (plain("path", "none", d=shape_d, stroke=OUTLINE, stroke_width=sw * 2.2, stroke_linejoin="round",
                  stroke_linecap="round")
            + plain("path", fill, d=shape_d, stroke=fill, stroke_width=sw * 0.01))


def icon_home(cx, cy, s, sw, colour="#ffffff"):
    """A house: roof, walls, a door."""
    h = s / 2
    d = (f"M{cx:.2f},{cy - h:.2f} L{cx + h:.2f},{cy - h * 0.05:.2f} L{cx + h * 0.7:.2f},{cy - h * 0.05:.2f} "
         f"L{cx + h * 0.7:.2f},{cy + h * 0.85:.2f} L{cx - h * 0.7:.2f},{cy + h * 0.85:.2f} "
         f"L{cx - h * 0.7:.2f},{cy - h * 0.05:.2f} L{cx - h:.2f},{cy - h * 0.05:.2f} Z")
    door = plain("rect", OUTLINE, x=cx - h * 0.2, y=cy + h * 0.3, width=h * 0.4, height=h * 0.55,
                 rx=h * 0.08)
    return _icon_stroke(d, sw, colour) + door


def icon_list(cx, cy, s, sw, colour="#ffffff"):
    """Three lines with bullets: the list of dishes."""
    h = s / 2
    out = ""
    for i in (-1, 0, 1):
        yy = cy + i * h * 0.62
        out += plain("circle", colour, cx=cx - h * 0.72, cy=yy, r=h * 0.16, stroke=OUTLINE,
                     stroke_width=sw * 0.9)
        out += line([(cx - h * 0.32, yy), (cx + h * 0.85, yy)], OUTLINE, h * 0.3 + sw * 1.6)
        out += line([(cx - h * 0.32, yy), (cx + h * 0.85, yy)], colour, h * 0.3)
    return out


def icon_more(cx, cy, s, sw, colours=None):
    """Four coloured tiles: more games."""
    colours = colours or [PALETTE["red"], PALETTE["yellow"], PALETTE["green"], PALETTE["blue"]]
    h = s / 2
    t = h * 0.86
    out = ""
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        out += el("rect", colours[i], sw * 0.9, x=cx + (dx - 1) * t / 2 + dx * h * 0.06,
                  y=cy + (dy - 1) * t / 2 + dy * h * 0.06, width=t, height=t, rx=t * 0.25)
    return out


def icon_next(cx, cy, s, sw, colour="#ffffff"):
    """A fat arrow pointing right."""
    h = s / 2
    d = (f"M{cx - h * 0.85:.2f},{cy - h * 0.3:.2f} L{cx + h * 0.05:.2f},{cy - h * 0.3:.2f} "
         f"L{cx + h * 0.05:.2f},{cy - h * 0.8:.2f} L{cx + h * 0.9:.2f},{cy:.2f} "
         f"L{cx + h * 0.05:.2f},{cy + h * 0.8:.2f} L{cx + h * 0.05:.2f},{cy + h * 0.3:.2f} "
         f"L{cx - h * 0.85:.2f},{cy + h * 0.3:.2f} Z")
    return _icon_stroke(d, sw, colour)


def icon_yes(cx, cy, s, sw, colour="#ffffff"):
    """A tick."""
    h = s / 2
    pts = [(cx - h * 0.75, cy + h * 0.02), (cx - h * 0.2, cy + h * 0.58), (cx + h * 0.8, cy - h * 0.55)]
    return line(pts, OUTLINE, h * 0.42 + sw * 2) + line(pts, colour, h * 0.42)


def icon_no(cx, cy, s, sw, colour="#ffffff"):
    """A cross."""
    h = s / 2 * 0.72
    out = ""
    for a, b in (((cx - h, cy - h), (cx + h, cy + h)), ((cx + h, cy - h), (cx - h, cy + h))):
        out += line([a, b], OUTLINE, h * 0.55 + sw * 2)
    for a, b in (((cx - h, cy - h), (cx + h, cy + h)), ((cx + h, cy - h), (cx - h, cy + h))):
        out += line([a, b], colour, h * 0.55)
    return out


def icon_play(cx, cy, s, sw, colour="#ffffff"):
    """A play triangle."""
    h = s / 2
    d = (f"M{cx - h * 0.55:.2f},{cy - h * 0.8:.2f} L{cx + h * 0.85:.2f},{cy:.2f} "
         f"L{cx - h * 0.55:.2f},{cy + h * 0.8:.2f} Z")
    return _icon_stroke(d, sw, colour)


def icon_video(cx, cy, s, sw, colour="#ffffff"):
    """A film camera: body with a lens cone, a small play mark on the body."""
    h = s / 2
    body = el("rect", colour, sw, x=cx - h * 0.95, y=cy - h * 0.5, width=h * 1.3, height=h * 1.0, rx=h * 0.2)
    cone = el("path", colour, sw, d=(f"M{cx + h * 0.35:.2f},{cy - h * 0.15:.2f} L{cx + h * 0.95:.2f},"
                                     f"{cy - h * 0.5:.2f} L{cx + h * 0.95:.2f},{cy + h * 0.5:.2f} "
                                     f"L{cx + h * 0.35:.2f},{cy + h * 0.15:.2f} Z"))
    tri = plain("path", PALETTE["red"], d=(f"M{cx - h * 0.5:.2f},{cy - h * 0.28:.2f} L{cx - h * 0.02:.2f},{cy:.2f} "
                                          f"L{cx - h * 0.5:.2f},{cy + h * 0.28:.2f} Z"))
    return body + cone + tri


def icon_gear(cx, cy, s, sw, colour="#ffffff"):
    """A cog wheel: settings."""
    h = s / 2
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = h * (0.95 if (i % 4) in (1, 2) else 0.72)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{px:.2f},{py:.2f}" for px, py in pts) + " Z"
    return _icon_stroke(d, sw, colour) + el("circle", OUTLINE, 0, cx=cx, cy=cy, r=h * 0.28)


def icon_lock(cx, cy, s, sw, colour=None):
    """A padlock: a locked dish."""
    colour = colour or PALETTE["yellow"]
    h = s / 2
    shackle = (f"M{cx - h * 0.45:.2f},{cy:.2f} L{cx - h * 0.45:.2f},{cy - h * 0.4:.2f} "
               f"A{h * 0.45:.2f},{h * 0.45:.2f} 0 0 1 {cx + h * 0.45:.2f},{cy - h * 0.4:.2f} "
               f"L{cx + h * 0.45:.2f},{cy:.2f}")
    out = plain("path", "none", d=shackle, stroke=OUTLINE, stroke_width=h * 0.24 + sw * 2)
    out += plain("path", "none", d=shackle, stroke=PALETTE["steel"], stroke_width=h * 0.24)
    out += el("rect", colour, sw, x=cx - h * 0.75, y=cy - h * 0.1, width=h * 1.5, height=h * 1.0, rx=h * 0.2)
    out += el("circle", OUTLINE, 0, cx=cx, cy=cy + h * 0.3, r=h * 0.14)
    out += plain("rect", OUTLINE, x=cx - h * 0.06, y=cy + h * 0.3, width=h * 0.12, height=h * 0.32)
    return out


# ---------------------------------------------------------------- lettering


_font_cache = {}


def text_width(text, size):
    """Width in pixels of text in DejaVu Sans Bold at the given size."""
    from PIL import ImageFont

    key = round(size * 4)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_FILE, key)
    return _font_cache[key].getlength(text) / 4.0


def fit_font_size(text, max_width, max_size, outline=0.0):
    """The largest font size up to max_size at which text (with its outline) fits."""
    size = float(max_size)
    while size > 6 and text_width(text, size) + outline * 2 > max_width:
        size *= 0.96
    return size


def title_text(text, cx, cy, size, fill="#ffffff", outline=None, outline_width=None, shadow_colour=None,
               letter_spacing=0):
    """Outlined bold lettering centred on (cx, cy): a thick outline under the fill,
    with an optional drop shadow below. The capitals are centred vertically."""
    outline = outline or OUTLINE
    ow = outline_width if outline_width is not None else max(3.0, size * 0.16)
    base = cy + size * 0.36
    common_attrs = (f'x="{_num(float(cx))}" y="{_num(float(base))}" font-family="{FONT_FAMILY}" '
                    f'font-weight="bold" font-size="{_num(float(size))}" text-anchor="middle"')
    if letter_spacing:
        common_attrs += f' letter-spacing="{_num(float(letter_spacing))}"'
    t = _escape(text)
    out = ""
    if shadow_colour:
        out += (f'<text {common_attrs} fill="{shadow_colour}" stroke="{shadow_colour}" '
                f'stroke-width="{_num(float(ow))}" stroke-linejoin="round" '
                f'transform="translate(0 {_num(float(size * 0.08))})">{t}</text>')
    out += (f'<text {common_attrs} fill="{outline}" stroke="{outline}" stroke-width="{_num(float(ow))}" '
            f'stroke-linejoin="round">{t}</text>')
    out += f'<text {common_attrs} fill="{fill}">{t}</text>'
    return out


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def banner(x, y, w, h, sw, colour=None):
    """A ribbon banner behind a title, with folded ends."""
    colour = colour or PALETTE["red"]
    end = w * 0.1
    fold = h * 0.25
    out = ""
    for s in (-1, 1):
        ex = x + (0 if s < 0 else w)
        inner = ex - s * end * 1.6
        d = (f"M{inner:.2f},{y + fold:.2f} L{ex:.2f},{y + fold:.2f} L{ex - s * end * 0.6:.2f},"
             f"{y + fold + (h - fold) / 2:.2f} L{ex:.2f},{y + h:.2f} L{inner:.2f},{y + h:.2f} Z")
        out += el("path", shade(colour, -0.25), sw, d=d)
    out += el("rect", colour, sw, x=x + end, y=y, width=w - 2 * end, height=h - fold, rx=h * 0.08)
    return out


def gas_lighter(cx, cy, sw, lit=False, colour=None):
    """A long trigger gas lighter held at (cx, cy): a steel barrel up to the
    nozzle 200 left of and 60 above the centre, a chunky housing with a
    safety slider, a trigger and a ridged pistol grip; lit, a flame at the
    nozzle. Light from the upper left."""
    colour = colour or PALETTE["red"]
    tip = (cx - 200, cy - 60)
    bx0, by0 = cx - 10, cy - 3
    bx1, by1 = tip[0] + 40, tip[1] + 19
    out = line([(bx0, by0), (bx1, by1)], OUTLINE, 16)
    out += line([(bx0, by0), (bx1, by1)], PALETTE["steel"], 9)
    out += line([(bx0, by0 + 3), (bx1, by1 + 3)], PALETTE["steel_dark"], 3, opacity="0.8")
    out += line([(bx0, by0 - 3), (bx1 + 8, by1 - 3)], "#ffffff", 3, opacity="0.7")
    # the nozzle: a darker collar at the barrel's end
    out += el("circle", "#6d7884", sw * 0.7, cx=bx1 + 2, cy=by1, r=8)
    if lit:
        out += group(flame(0, 0, 26, 46, sw=2.5), f"translate({tip[0] + 38:.2f} {tip[1] + 20:.2f}) rotate(-63)")
    # the hand part, kept slim beside the long barrel: drawn at 0.72 about
    # the barrel's end so it reads as a lighter, not a tool of its own
    hand = ""
    # trigger under the housing, in front of the grip
    hand += el("path", "#ffd54a", sw * 0.8, d=(f"M{cx + 34:.2f},{cy + 14:.2f} C{cx + 30:.2f},{cy + 36:.2f} "
                                              f"{cx + 44:.2f},{cy + 46:.2f} {cx + 62:.2f},{cy + 44:.2f} "
                                              f"L{cx + 66:.2f},{cy + 16:.2f} Z"))
    # housing and grip in one piece
    body = (f"M{cx - 24:.2f},{cy - 18:.2f} L{cx + 120:.2f},{cy - 14:.2f} C{cx + 170:.2f},{cy - 12:.2f} "
            f"{cx + 196:.2f},{cy + 6:.2f} {cx + 196:.2f},{cy + 26:.2f} C{cx + 196:.2f},{cy + 50:.2f} "
            f"{cx + 176:.2f},{cy + 64:.2f} {cx + 150:.2f},{cy + 62:.2f} C{cx + 120:.2f},{cy + 60:.2f} "
            f"{cx + 96:.2f},{cy + 40:.2f} {cx + 76:.2f},{cy + 18:.2f} L{cx - 20:.2f},{cy + 14:.2f} "
            f"C{cx - 30:.2f},{cy + 10:.2f} {cx - 32:.2f},{cy - 12:.2f} {cx - 24:.2f},{cy - 18:.2f} Z")
    hand += el("path", colour, sw, d=body)
    # shade along the underside, a highlight along the top
    hand += plain("path", shade(colour, -0.22), opacity="0.8", d=(
        f"M{cx + 100:.2f},{cy + 30:.2f} C{cx + 120:.2f},{cy + 50:.2f} {cx + 140:.2f},{cy + 58:.2f} "
        f"{cx + 156:.2f},{cy + 57:.2f} C{cx + 178:.2f},{cy + 56:.2f} {cx + 190:.2f},{cy + 40:.2f} "
        f"{cx + 190:.2f},{cy + 26:.2f} C{cx + 176:.2f},{cy + 44:.2f} {cx + 140:.2f},{cy + 44:.2f} Z"))
    hand += gloss(cx + 50, cy - 8, 60, 4.5, 0.6, 1)
    # finger ridges on the grip
    for k in range(3):
        gx = cx + 130 + k * 16
        hand += line([(gx, cy + 14), (gx - 6, cy + 40)], shade(colour, -0.35), sw * 0.8)
    # the safety slider on top
    hand += el("rect", "#ffd54a", sw * 0.7, x=cx + 4, y=cy - 26, width=30, height=10, rx=5)
    out += group(hand, f"translate({cx - 10:.2f} {cy:.2f}) scale(0.72) translate({-(cx - 10):.2f} {-cy:.2f})")
    return out


def display_text(text, cx, cy, size, key, top="#fff59d", bottom="#ffb300", outline=None, outline_width=None,
                 shadow_colour="#00000050", tilt=5.0, bounce=0.05):
    """The game's display lettering: bold letters set one by one, each tipped
    a little left or right and bobbing up or down, filled with a warm
    gradient under a thick outline and a drop shadow. Centred on (cx, cy)."""
    outline = outline or OUTLINE
    ow = outline_width if outline_width is not None else max(3.0, size * 0.18)
    total = text_width(text, size)
    x0 = cx - total / 2
    base = cy + size * 0.36
    gid = f"disp-{key}"
    out = (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{_num(base - size * 0.75)}" '
           f'x2="0" y2="{_num(base)}"><stop offset="0" stop-color="{top}"/>'
           f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    letters = []
    k = 0
    for i, ch in enumerate(text):
        if ch == " ":
            continue
        lx = x0 + text_width(text[:i], size) + text_width(ch, size) / 2
        sign = 1 if k % 2 == 0 else -1
        k += 1
        letters.append((ch, lx, base - sign * size * bounce, sign * tilt))
    attrs = f'font-family="{FONT_FAMILY}" font-weight="bold" font-size="{_num(float(size))}" text-anchor="middle"'

    def layer(fill, extra, dy=0.0):
        s = ""
        for ch, lx, ly, a in letters:
            s += (f'<text x="{_num(lx)}" y="{_num(ly + dy)}" {attrs} fill="{fill}" {extra} '
                  f'transform="rotate({_num(a)} {_num(lx)} {_num(ly - size * 0.36)})">{_escape(ch)}</text>')
        return s

    if shadow_colour:
        out += layer(shadow_colour, f'stroke="{shadow_colour}" stroke-width="{_num(ow)}" stroke-linejoin="round"',
                     size * 0.09)
    out += layer(outline, f'stroke="{outline}" stroke-width="{_num(ow)}" stroke-linejoin="round"')
    out += layer(f"url(#{gid})", "")
    return out


def icon_label_button(w, h, icon, icon_x, label, label_x, label_size, label_outline):
    """A green button w x h: a white icon at icon_x and a lettered label at
    label_x, both on the button's face (its lower tenth is the rim)."""
    from art.style import outline_width  # a parameter name in this module

    sw = outline_width(w, h)
    body = rounded_button(0, 0, w, h, sw, PALETTE["green"])
    cy = (h - h * 0.1) / 2
    body += icon(icon_x, cy, h * 0.44, sw)
    body += title_text(label, label_x, cy, label_size, outline_width=label_outline)
    return body
