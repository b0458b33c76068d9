"""Food shapes: pav buns, vadas, samosas, puris, bhel, dabeli, chillies,
chutney. Same conventions as common.py: SVG markup for a centre or box in
pixels (y down), outline width sw given by the caller.

Sections: the food shapes (buns to powder heaps); under the crust (bites)."""

import math

from art import common as c
from art.style import PALETTE

BUN = "#e9a552"
BUN_LIGHT = "#f7d79a"
FRIED = ["#f4dc8a", "#f0c95c", "#eab443", "#e39f33", "#d88b2a"]  # pale batter .. deep golden


def bun_top(cx, cy, w, h, sw, colour=BUN):
    """Upper half of a pav bun: a soft dome, pale cut face underneath."""
    d = (f"M{cx - w / 2:.2f},{cy + h * 0.3:.2f} "
         f"C{cx - w / 2:.2f},{cy - h * 0.55:.2f} {cx + w / 2:.2f},{cy - h * 0.55:.2f} "
         f"{cx + w / 2:.2f},{cy + h * 0.3:.2f} "
         f"C{cx + w * 0.3:.2f},{cy + h * 0.52:.2f} {cx - w * 0.3:.2f},{cy + h * 0.52:.2f} "
         f"{cx - w / 2:.2f},{cy + h * 0.3:.2f} Z")
    out = c.el("path", colour, sw, d=d)
    out += c.plain("path", BUN_LIGHT, d=(
        f"M{cx - w * 0.46:.2f},{cy + h * 0.3:.2f} C{cx - w * 0.3:.2f},{cy + h * 0.44:.2f} "
        f"{cx + w * 0.3:.2f},{cy + h * 0.44:.2f} {cx + w * 0.46:.2f},{cy + h * 0.3:.2f} "
        f"C{cx + w * 0.3:.2f},{cy + h * 0.5:.2f} {cx - w * 0.3:.2f},{cy + h * 0.5:.2f} Z"))
    out += c.gloss(cx - w * 0.18, cy - h * 0.12, w * 0.14, h * 0.07, 0.5, -12)
    # the line down the middle of a pav (two rolls baked together)
    out += c.line([(cx + w * 0.02, cy - h * 0.2), (cx, cy + h * 0.25)], c.shade(colour, -0.25), sw * 0.6)
    return out


def bun_bottom(cx, cy, w, h, sw, colour=BUN):
    """Lower half of a pav bun: cut face up, rounded underneath."""
    d = (f"M{cx - w / 2:.2f},{cy - h * 0.2:.2f} "
         f"C{cx - w / 2:.2f},{cy + h * 0.55:.2f} {cx + w / 2:.2f},{cy + h * 0.55:.2f} "
         f"{cx + w / 2:.2f},{cy - h * 0.2:.2f} Z")
    out = c.el("path", colour, sw, d=d)
    out += c.el("ellipse", BUN_LIGHT, sw * 0.7, cx=cx, cy=cy - h * 0.2, rx=w / 2, ry=h * 0.16)
    return out


def bumpy_ball(cx, cy, rx, ry, sw, fill, key, bumps=14, jitter=0.05, crumbs=0):
    """A round fried snack with a knobbly crust."""
    r = c.rng(key)
    pts = []
    for i in range(bumps * 2):
        a = math.pi * i / bumps
        k = (1.0 if i % 2 == 0 else 0.93) + r.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    out = c.el("path", fill, sw, d=c.smooth_path(pts))
    out += c.plain("ellipse", c.shade(fill, -0.15), cx=cx + rx * 0.15, cy=cy + ry * 0.25, rx=rx * 0.7,
                   ry=ry * 0.55, opacity="0.55")
    for _ in range(crumbs):
        a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0.05, 0.7))
        out += c.plain("circle", c.shade(fill, r.choice([-0.2, 0.25])), cx=cx + rx * k * math.cos(a),
                       cy=cy + ry * k * math.sin(a), r=max(1.2, rx * r.uniform(0.04, 0.08)))
    out += c.gloss(cx - rx * 0.35, cy - ry * 0.4, rx * 0.25, ry * 0.12, 0.55, -25)
    return out


def vada(cx, cy, rx, ry, sw, stage=0, key="vada", crisp=False):
    """A vada: stage 0 the raw potato ball, 1..5 batter-coated and frying brown;
    `crisp` adds the fried batter's texture (lacy golden flakes, dark
    crevices, a shine) for the frying view, where it is seen large."""
    if stage == 0:
        out = c.el("ellipse", PALETTE["potato"], sw, cx=cx, cy=cy, rx=rx, ry=ry)
        out += c.crumbs(cx - rx * 0.7, cy - ry * 0.6, rx * 1.4, ry * 1.2, ["#3f9a3a", "#e0a23a", "#c0392b"],
                        9, max(2.0, rx * 0.12), key)
        out += c.gloss(cx - rx * 0.35, cy - ry * 0.4, rx * 0.25, ry * 0.12, 0.5, -25)
        return out
    fill = FRIED[min(stage, 5) - 1]
    out = bumpy_ball(cx, cy, rx, ry, sw, fill, key, crumbs=0 if crisp else 10 + stage * 2)
    if crisp:
        r = c.rng(key + "crisp")
        out += c.plain("ellipse", c.shade(fill, 0.3), cx=cx - rx * 0.2, cy=cy - ry * 0.25, rx=rx * 0.5, ry=ry * 0.38,
                       opacity="0.6")
        for _ in range(14):
            a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0.05, 0.75))
            px, py = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
            fr = rx * r.uniform(0.06, 0.1)
            out += c.plain("ellipse", c.shade(fill, -0.25), cx=px + fr * 0.2, cy=py + fr * 0.3, rx=fr, ry=fr * 0.6,
                           opacity="0.7")
            out += c.plain("ellipse", c.shade(fill, 0.35), cx=px, cy=py, rx=fr * 0.7, ry=fr * 0.4, opacity="0.9")
        out += c.gloss(cx - rx * 0.38, cy - ry * 0.42, rx * 0.16, ry * 0.08, 0.75, -25)
    return out


def samosa(cx, cy, w, h, sw, colour="#e8a646", angle=0.0):
    """A samosa standing on its base: a plump triangle with a folded seam."""
    d = (f"M{cx:.2f},{cy - h / 2:.2f} "
         f"C{cx + w * 0.12:.2f},{cy - h * 0.3:.2f} {cx + w * 0.5:.2f},{cy + h * 0.3:.2f} "
         f"{cx + w * 0.48:.2f},{cy + h * 0.42:.2f} "
         f"C{cx + w * 0.3:.2f},{cy + h * 0.52:.2f} {cx - w * 0.3:.2f},{cy + h * 0.52:.2f} "
         f"{cx - w * 0.48:.2f},{cy + h * 0.42:.2f} "
         f"C{cx - w * 0.5:.2f},{cy + h * 0.3:.2f} {cx - w * 0.12:.2f},{cy - h * 0.3:.2f} {cx:.2f},{cy - h / 2:.2f} Z")
    out = c.el("path", colour, sw, d=d)
    out += c.plain("path", c.shade(colour, -0.18), d=(
        f"M{cx:.2f},{cy - h / 2 + sw:.2f} C{cx + w * 0.1:.2f},{cy - h * 0.2:.2f} {cx + w * 0.42:.2f},"
        f"{cy + h * 0.3:.2f} {cx + w * 0.45:.2f},{cy + h * 0.4:.2f} C{cx + w * 0.2:.2f},{cy + h * 0.45:.2f} "
        f"{cx + w * 0.08:.2f},{cy + h * 0.2:.2f} {cx:.2f},{cy - h / 2 + sw:.2f} Z"), opacity="0.7")
    out += c.line([(cx, cy - h / 2 + sw), (cx - w * 0.02, cy + h * 0.46)], c.shade(colour, -0.35), sw * 0.7)
    r = c.rng(f"samosa{w}{h}")
    for _ in range(8):
        u, v = r.uniform(-0.3, 0.3), r.uniform(-0.1, 0.35)
        out += c.plain("circle", c.shade(colour, -0.3), cx=cx + w * u, cy=cy + h * v, r=max(1.0, w * 0.012))
    out += c.gloss(cx - w * 0.16, cy - h * 0.02, w * 0.05, h * 0.16, 0.45, 28)
    if angle:
        out = c.group(out, f"rotate({angle} {cx:.2f} {cy:.2f})")
    return out


def puri(cx, cy, r, sw, colour="#e9b45a", hole=False, filling=None):
    """A puffed pani puri shell; with a hole on top (and filling showing in it)."""
    out = c.el("circle", colour, sw, cx=cx, cy=cy, r=r)
    out += c.plain("ellipse", c.shade(colour, -0.15), cx=cx + r * 0.15, cy=cy + r * 0.3, rx=r * 0.7, ry=r * 0.5,
                   opacity="0.6")
    rr = c.rng(f"puri{cx:.0f}{cy:.0f}")
    for _ in range(5):
        a, k = rr.uniform(0, 2 * math.pi), rr.uniform(0.2, 0.75)
        out += c.plain("circle", c.shade(colour, -0.25), cx=cx + r * k * math.cos(a), cy=cy + r * k * math.sin(a),
                       r=max(1.0, r * 0.05), opacity="0.8")
    if hole:
        out += c.el("ellipse", filling or "#8a5a2b", sw * 0.7, cx=cx, cy=cy - r * 0.35, rx=r * 0.45, ry=r * 0.22)
    out += c.gloss(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.12, 0.6, -25)
    return out


def chilli(cx, cy, length, sw, angle=0.0, colour=None):
    """A green chilli lying along `angle` degrees, stalk at the right end."""
    colour = colour or "#3d9a34"
    L, t = length, length * 0.16
    d = (f"M{cx - L / 2:.2f},{cy:.2f} C{cx - L * 0.2:.2f},{cy - t * 0.2:.2f} {cx + L * 0.2:.2f},"
         f"{cy - t:.2f} {cx + L * 0.42:.2f},{cy - t * 0.6:.2f} L{cx + L * 0.42:.2f},{cy + t * 0.6:.2f} "
         f"C{cx + L * 0.2:.2f},{cy + t * 0.7:.2f} {cx - L * 0.2:.2f},{cy + t * 0.3:.2f} {cx - L / 2:.2f},{cy:.2f} Z")
    out = c.el("path", colour, sw, d=d)
    out += c.line([(cx + L * 0.42, cy), (cx + L * 0.5, cy - t * 0.5)], "#6b8e23", sw * 1.4)
    out += c.line([(cx - L * 0.25, cy - t * 0.1), (cx + L * 0.3, cy - t * 0.45)], "#ffffff", sw * 0.6,
                  opacity="0.5")
    return c.group(out, f"rotate({angle} {cx:.2f} {cy:.2f})") if angle else out


def sev(x, y, w, h, sw, key, count=30, colour="#f2b526"):
    """Thin crispy sev noodles scattered over a box."""
    r = c.rng(key)
    out = ""
    for _ in range(count):
        px, py = x + r.uniform(0, w), y + r.uniform(0, h)
        a = r.uniform(0, math.pi)
        L = r.uniform(0.08, 0.16) * max(w, h)
        out += c.line([(px, py), (px + L * math.cos(a), py + L * math.sin(a) * 0.5)], colour, max(1.5, sw * 0.6))
    return out


def bhel_heap(cx, cy, w, h, sw, key="bhel"):
    """A heap of bhel: puffed rice with sev, onion, tomato and coriander."""
    d = (f"M{cx - w / 2:.2f},{cy + h * 0.35:.2f} C{cx - w * 0.45:.2f},{cy - h * 0.2:.2f} "
         f"{cx - w * 0.2:.2f},{cy - h / 2:.2f} {cx:.2f},{cy - h / 2:.2f} "
         f"C{cx + w * 0.2:.2f},{cy - h / 2:.2f} {cx + w * 0.45:.2f},{cy - h * 0.2:.2f} "
         f"{cx + w / 2:.2f},{cy + h * 0.35:.2f} C{cx + w * 0.3:.2f},{cy + h / 2:.2f} "
         f"{cx - w * 0.3:.2f},{cy + h / 2:.2f} {cx - w / 2:.2f},{cy + h * 0.35:.2f} Z")
    out = c.el("path", "#f3e1b0", sw, d=d)
    clip = f"bhelclip{abs(hash_key(key))}"
    inner = c.crumbs(cx - w / 2, cy - h / 2, w, h, ["#fff4d6", "#f6e3b0", "#fdf0c8"], int(w * h / 90),
                     max(3.0, w * 0.035), key + "r", sw * 0.25, "grain")
    inner += sev(cx - w * 0.45, cy - h * 0.4, w * 0.9, h * 0.8, sw, key + "s", int(w / 8))
    inner += c.crumbs(cx - w * 0.4, cy - h * 0.35, w * 0.8, h * 0.7, ["#b0417a", "#e53935", "#43a047"],
                      int(w / 9), max(3.0, w * 0.04), key + "v", 0, "square")
    out += f'<clipPath id="{clip}"><path d="{d}"/></clipPath>' + c.group(inner, clip_path=f"url(#{clip})")
    return out


def hash_key(key):
    """A stable small number for SVG ids (Python's hash() changes per run)."""
    return int.from_bytes(key.encode()[:6].ljust(6, b"_"), "big") % 1000003


def dabeli(cx, cy, w, h, sw, key="dabeli"):
    """A dabeli: a butter-toasted pav split and stuffed with a thick heap of
    red spiced potato, pomegranate seeds, peanuts and a fringe of sev
    spilling out at the cut: red and gold where a vada pav is golden green."""
    toast = "#c97b3a"
    out = bun_bottom(cx, cy + h * 0.24, w, h * 0.46, sw, colour=toast)
    fill_d = (f"M{cx - w * 0.54:.2f},{cy + h * 0.12:.2f} C{cx - w * 0.4:.2f},{cy - h * 0.2:.2f} "
              f"{cx + w * 0.4:.2f},{cy - h * 0.2:.2f} {cx + w * 0.54:.2f},{cy + h * 0.12:.2f} "
              f"C{cx + w * 0.3:.2f},{cy + h * 0.3:.2f} {cx - w * 0.3:.2f},{cy + h * 0.3:.2f} Z")
    out += c.el("path", "#c0392b", sw, d=fill_d)
    out += c.plain("path", "#e0553a", opacity="0.8", d=(
        f"M{cx - w * 0.4:.2f},{cy:.2f} C{cx - w * 0.25:.2f},{cy - h * 0.12:.2f} {cx + w * 0.25:.2f},"
        f"{cy - h * 0.12:.2f} {cx + w * 0.4:.2f},{cy:.2f} C{cx + w * 0.2:.2f},{cy - h * 0.04:.2f} "
        f"{cx - w * 0.2:.2f},{cy - h * 0.04:.2f} Z"))
    r = c.rng(key)
    for _ in range(14):
        px, py = cx + r.uniform(-0.44, 0.44) * w, cy + r.uniform(-0.06, 0.18) * h
        out += c.el("circle", "#d81b60", sw * 0.3, cx=px, cy=py, r=max(2.5, w * 0.03))
        out += c.plain("circle", "#ff8fb1", cx=px - w * 0.008, cy=py - w * 0.008, r=max(0.8, w * 0.009))
    for _ in range(6):
        px, py = cx + r.uniform(-0.38, 0.38) * w, cy + r.uniform(0.02, 0.16) * h
        out += c.el("ellipse", "#e0b070", sw * 0.3, cx=px, cy=py, rx=max(2.5, w * 0.034), ry=max(2.0, w * 0.024))
    # sev: a fringe all along the cut and a few strands spilling down
    out += sev(cx - w * 0.56, cy + h * 0.1, w * 1.12, h * 0.16, sw, key + "s", 40)
    out += bun_top(cx, cy - h * 0.24, w * 0.96, h * 0.5, sw, colour=toast)
    out += c.plain("ellipse", "#ffe9a0", cx=cx + w * 0.12, cy=cy - h * 0.36, rx=w * 0.1, ry=h * 0.035,
                   opacity="0.8")  # a melting dab of butter on top
    return out


def chutney(cx, cy, rx, ry, sw, colour, key="chutney"):
    """The glossy surface of a chutney in a bowl."""
    out = c.el("ellipse", colour, sw * 0.6, cx=cx, cy=cy, rx=rx, ry=ry)
    out += c.plain("ellipse", c.shade(colour, -0.2), cx=cx + rx * 0.1, cy=cy + ry * 0.2, rx=rx * 0.7, ry=ry * 0.55,
                   opacity="0.5")
    r = c.rng(key)
    for _ in range(6):
        a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0, 0.6))
        out += c.plain("circle", c.shade(colour, r.choice([-0.35, 0.3])), cx=cx + rx * k * math.cos(a),
                       cy=cy + ry * k * math.sin(a), r=max(1.5, rx * 0.05))
    out += c.gloss(cx - rx * 0.35, cy - ry * 0.3, rx * 0.25, ry * 0.15, 0.6, -8)
    return out


def steam(cx, bottom, h, sw, n=3, spread=None, opacity=0.7):
    """Wavy white steam lines rising from (cx, bottom)."""
    spread = spread or h * 0.5
    out = ""
    for i in range(n):
        x0 = cx + (i - (n - 1) / 2) * spread / max(1, n - 1) if n > 1 else cx
        pts = [(x0 + math.sin(t * 2.4 + i) * h * 0.08, bottom - h * t) for t in [k / 8 for k in range(9)]]
        out += c.line(pts, "#ffffff", max(2.5, sw * 1.2), opacity=str(opacity))
    return out


def lemon_half(cx, cy, rx, ry, sw, squeeze=0):
    """Half a lemon, cut face up; squeeze 0..2 flattens it and drips juice."""
    k = [1.0, 0.82, 0.62][squeeze]
    out = c.el("ellipse", "#f4d03f", sw, cx=cx, cy=cy + ry * (1 - k) * 0.5, rx=rx * (1 + (1 - k) * 0.3),
               ry=ry * k)
    out += c.el("ellipse", "#fbeea0", sw * 0.6, cx=cx, cy=cy + ry * (1 - k) * 0.5 - ry * 0.12 * k,
                rx=rx * 0.8 * (1 + (1 - k) * 0.3), ry=ry * 0.55 * k)
    fy = cy + ry * (1 - k) * 0.5 - ry * 0.12 * k
    for i in range(8):
        a = 2 * math.pi * i / 8
        out += c.line([(cx, fy), (cx + rx * 0.7 * (1 + (1 - k) * 0.3) * math.cos(a), fy + ry * 0.48 * k * math.sin(a))],
                      "#f4d03f", max(1.2, sw * 0.45))
    for i in range(squeeze * 2):
        dx = (i - squeeze + 0.5) * rx * 0.4
        out += c.el("path", "#fff59d", sw * 0.4, d=(
            f"M{cx + dx:.2f},{cy + ry * 0.9:.2f} c{rx * 0.08:.2f},{ry * 0.2:.2f} {rx * 0.08:.2f},{ry * 0.35:.2f} "
            f"0,{ry * 0.35:.2f} c-{rx * 0.08:.2f},0 -{rx * 0.08:.2f},-{ry * 0.15:.2f} 0,-{ry * 0.35:.2f} Z"))
    return out


def coriander(x, y, w, h, sw, key="coriander"):
    """A small heap of chopped coriander leaves."""
    r = c.rng(key)
    out = ""
    for _ in range(int(w * h / 60) + 8):
        u, v = r.uniform(-1, 1), r.uniform(-1, 1)
        if u * u + v * v > 1:
            continue
        px, py = x + w / 2 + u * w * 0.45, y + h / 2 + v * h * 0.4
        s = max(3.0, min(w, h) * r.uniform(0.09, 0.15))
        col = r.choice(["#2e7d32", "#43a047", "#66bb6a"])
        out += c.el("path", col, sw * 0.35, d=(
            f"M{px - s:.2f},{py:.2f} q{s * 0.5:.2f},-{s:.2f} {s:.2f},-{s * 0.4:.2f} q{s * 0.4:.2f},{s * 0.9:.2f} "
            f"{s:.2f},{s * 0.4:.2f} q-{s:.2f},{s * 0.6:.2f} -{s * 2:.2f},0 Z"),
            transform=f"rotate({r.uniform(0, 360):.0f} {px:.2f} {py:.2f})")
    return out


def powder_heap(cx, cy, w, h, sw, colour, key, grains=None):
    """A soft mound of powder (salt, soda, chilli, turmeric, flour) lying in a
    bowl: a rounded top, a lit left side and a shaded right one, loose grains
    spilt round its foot."""
    d = (f"M{cx - w / 2:.2f},{cy + h * 0.3:.2f} C{cx - w * 0.42:.2f},{cy - h * 0.05:.2f} "
         f"{cx - w * 0.28:.2f},{cy - h / 2:.2f} {cx:.2f},{cy - h / 2:.2f} "
         f"C{cx + w * 0.28:.2f},{cy - h / 2:.2f} {cx + w * 0.42:.2f},{cy - h * 0.05:.2f} {cx + w / 2:.2f},"
         f"{cy + h * 0.3:.2f} "
         f"C{cx + w * 0.3:.2f},{cy + h / 2:.2f} {cx - w * 0.3:.2f},{cy + h / 2:.2f} {cx - w / 2:.2f},{cy + h * 0.3:.2f} Z")
    out = c.el("path", colour, sw * 0.6, d=d)
    out += c.plain("path", c.shade(colour, -0.14), d=(
        f"M{cx + w * 0.08:.2f},{cy - h * 0.46:.2f} C{cx + w * 0.3:.2f},{cy - h * 0.35:.2f} {cx + w * 0.38:.2f},"
        f"{cy:.2f} {cx + w * 0.45:.2f},{cy + h * 0.3:.2f} C{cx + w * 0.3:.2f},{cy + h * 0.45:.2f} "
        f"{cx + w * 0.15:.2f},{cy + h * 0.4:.2f} Z"), opacity="0.7")
    out += c.plain("ellipse", c.shade(colour, 0.35), cx=cx - w * 0.16, cy=cy - h * 0.18, rx=w * 0.14, ry=h * 0.16,
                   opacity="0.8")
    if grains:
        out += c.crumbs(cx - w * 0.35, cy - h * 0.2, w * 0.7, h * 0.55, grains, int(w / 5), max(1.5, w * 0.04), key)
    r = c.rng(key + "spill")
    for _ in range(7):
        a = r.uniform(0, math.pi)
        gx, gy = cx + w * 0.44 * math.cos(a), cy + h * 0.3 + h * 0.12 * math.sin(a)
        out += c.plain("circle", colour, cx=gx, cy=gy, r=max(1.0, w * 0.012), stroke=c.OUTLINE,
                       stroke_width=f"{max(0.6, sw * 0.2):.2f}")
    return out


# ------------------------------------------------- under the crust (bites)
# An eating view shows a dish picture's "inside" picture under it; a bite
# removes more of the crust than of the inside, so a ring of crumb or filling
# shows at every cut. Each inside picture is the crust picture's silhouette
# (its opaque part, shrunk a little) filled with what lies under that crust.

CRUMB = "#fbe3ae"
FILLING = "#f5c43c"  # potato with turmeric


def inside(w, h, crust, filling, key, inset=3.0):
    """filling, shown only where crust is opaque, shrunk by inset pixels."""
    mid = f"inside-{key}"
    return (f'<filter id="{mid}-f" filterUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            '<feColorMatrix type="matrix" values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 1 0"/>'
            '<feComponentTransfer><feFuncA type="discrete" tableValues="0 1"/></feComponentTransfer>'
            f'<feMorphology operator="erode" radius="{inset}"/></filter>'
            f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<g filter="url(#{mid}-f)">{crust}</g></mask>'
            f'<g mask="url(#{mid})">{filling}</g>')


def crumb_texture(x, y, w, h, key, colour=CRUMB):
    """Soft bread crumb: a pale face full of small airy holes."""
    r = c.rng(key)
    out = c.plain("rect", colour, x=x, y=y, width=w, height=h)
    for _ in range(int(w * h / 260)):
        px, py = r.uniform(x, x + w), r.uniform(y, y + h)
        s = r.uniform(1.6, 4.2)
        out += c.plain("ellipse", c.shade(colour, -0.14), cx=px, cy=py, rx=s, ry=s * r.uniform(0.5, 0.9),
                       opacity="0.8")
        out += c.plain("ellipse", c.shade(colour, 0.45), cx=px - s * 0.3, cy=py - s * 0.6, rx=s * 0.6, ry=s * 0.3,
                       opacity="0.7")
    return out


def potato_texture(x, y, w, h, key, colour=FILLING, peas=1.0):
    """Spiced potato filling: lumps, green peas, coriander and mustard seeds."""
    r = c.rng(key)
    out = c.plain("rect", colour, x=x, y=y, width=w, height=h)
    area = w * h
    for _ in range(int(area / 700)):
        px, py = r.uniform(x, x + w), r.uniform(y, y + h)
        out += c.plain("ellipse", c.shade(colour, 0.3), cx=px, cy=py, rx=r.uniform(5, 11), ry=r.uniform(4, 8),
                       opacity="0.9")
        out += c.plain("ellipse", c.shade(colour, -0.12), cx=px + 3, cy=py + 4, rx=r.uniform(3, 7),
                       ry=r.uniform(2, 4), opacity="0.6")
    for _ in range(int(area * peas / 1400)):
        px, py, s = r.uniform(x, x + w), r.uniform(y, y + h), r.uniform(4.0, 6.0)
        out += c.el("circle", "#7cc142", 1.6, cx=px, cy=py, r=s)
        out += c.plain("circle", "#b5e37a", cx=px - s * 0.35, cy=py - s * 0.35, r=s * 0.35)
    for _ in range(int(area / 1100)):
        px, py = r.uniform(x, x + w), r.uniform(y, y + h)
        out += c.plain("ellipse", "#3f9a3a", cx=px, cy=py, rx=r.uniform(2.5, 4.5), ry=r.uniform(1.2, 2.2),
                       transform=f"rotate({r.uniform(0, 180):.0f} {px:.1f} {py:.1f})")
    for _ in range(int(area / 900)):
        out += c.plain("circle", "#4a2c17", cx=r.uniform(x, x + w), cy=r.uniform(y, y + h), r=1.3)
    return out


def mash_mound(cx, cy, rx, ry, sw, colour, key, lumps=1.0):
    """A heap of mashed potato seen from a little above: a lumpy outline,
    soft lit lumps with shaded undersides, fork swirls and a shine, so it
    reads as mash and not as a flat patch."""
    r = c.rng(key)
    pts = []
    n = 22
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + r.uniform(-0.06, 0.06)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    d = c.smooth_path(pts)
    clip = f"clip-{key}"
    out = c.el("path", colour, sw, d=d)
    body = c.plain("ellipse", c.shade(colour, -0.14), cx=cx + rx * 0.15, cy=cy + ry * 0.45, rx=rx * 0.95,
                   ry=ry * 0.6, opacity="0.7")
    body += c.plain("ellipse", c.shade(colour, 0.22), cx=cx - rx * 0.15, cy=cy - ry * 0.25, rx=rx * 0.6,
                    ry=ry * 0.45, opacity="0.8")
    for _ in range(int(16 * lumps)):
        a, k = r.uniform(0, 2 * math.pi), math.sqrt(r.uniform(0, 0.8))
        px, py = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        lr = rx * r.uniform(0.08, 0.14)
        body += c.plain("ellipse", c.shade(colour, -0.16), cx=px + lr * 0.15, cy=py + lr * 0.35, rx=lr,
                        ry=lr * 0.6, opacity="0.5")
        body += c.plain("ellipse", c.shade(colour, 0.2), cx=px - lr * 0.1, cy=py - lr * 0.1, rx=lr * 0.85,
                        ry=lr * 0.5)
    for _ in range(5):
        a, k = r.uniform(0, 2 * math.pi), r.uniform(0.1, 0.6)
        px, py = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        body += c.plain("path", "none", d=(f"M{px - rx * 0.12:.1f},{py:.1f} Q{px:.1f},{py - ry * 0.12:.1f} "
                                           f"{px + rx * 0.12:.1f},{py:.1f}"),
                        stroke=c.shade(colour, -0.28), stroke_width=f"{max(1.0, sw * 0.45):.2f}",
                        stroke_linecap="round", opacity="0.8")
    out += f'<clipPath id="{clip}"><path d="{d}"/></clipPath><g clip-path="url(#{clip})">{body}</g>'
    out += c.gloss(cx - rx * 0.35, cy - ry * 0.4, rx * 0.16, ry * 0.1, 0.55, -12)
    return out


def potato_ball(cx, cy, rx, ry, sw, key="ball"):
    """A ball of spiced mashed potato, rolled by hand: a lumpy round shape,
    lit from the upper left, soft lumps, mustard seeds, coriander and chilli
    flecks; round, smooth and deep, so it reads neither as a flat biscuit
    nor as a sponge."""
    r = c.rng(key)
    pts = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        k = 1 + r.uniform(-0.04, 0.04)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    d = c.smooth_path(pts)
    colour = "#f0c565"
    out = c.shadow(cx + rx * 0.1, cy + ry * 0.85, rx * 0.8, ry * 0.2)
    out += c.el("path", colour, sw, d=d)
    body = c.plain("ellipse", c.shade(colour, -0.2), cx=cx + rx * 0.25, cy=cy + ry * 0.35, rx=rx * 0.9, ry=ry * 0.75,
                   opacity="0.7")
    body += c.plain("ellipse", c.shade(colour, 0.3), cx=cx - rx * 0.25, cy=cy - ry * 0.3, rx=rx * 0.5, ry=ry * 0.42)
    for _ in range(3):
        a, k = r.uniform(0, 2 * math.pi), r.uniform(0.2, 0.75)
        px, py = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        lr = rx * r.uniform(0.12, 0.18)
        body += c.plain("ellipse", c.shade(colour, -0.15), cx=px + lr * 0.2, cy=py + lr * 0.3, rx=lr, ry=lr * 0.7,
                        opacity="0.6")
        body += c.plain("ellipse", c.shade(colour, 0.2), cx=px - lr * 0.1, cy=py - lr * 0.1, rx=lr * 0.75,
                        ry=lr * 0.5, opacity="0.8")
    for i in range(7):
        a, k = r.uniform(0, 2 * math.pi), r.uniform(0.1, 0.8)
        px, py = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        if i % 3 == 0:
            body += c.plain("ellipse", "#3f9a3a", cx=px, cy=py, rx=rx * 0.08, ry=rx * 0.045,
                            transform=f"rotate({r.uniform(0, 180):.0f} {px:.1f} {py:.1f})")
        elif i % 3 == 1:
            body += c.plain("circle", "#4a2c17", cx=px, cy=py, r=max(1.2, rx * 0.035))
        else:
            body += c.plain("circle", "#c0392b", cx=px, cy=py, r=max(1.0, rx * 0.03))
    out += f'<clipPath id="clip-{key}"><path d="{d}"/></clipPath><g clip-path="url(#clip-{key})">{body}</g>'
    out += c.gloss(cx - rx * 0.38, cy - ry * 0.42, rx * 0.2, ry * 0.1, 0.6, -25)
    return out
