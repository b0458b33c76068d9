"""Particle descriptions and their textures.

particle(name, params) returns the settings of one emitter (written as an XML
property list by the generator); render() draws the textures, white and grey
so each description tints them with its own colour.

Streams pour downwards from the point the view puts them at, leaning a little
to the right (+x): the views mirror most of them (x scale -1) so they lean
left, towards their bowl or pan. The game sets their emission time (0.5 s
usually); particles live under a second, so a restarted stream is gone soon
after it stops."""

import math

from art import common as c
from art.style import svg_doc

GREY = "#5a5a5a"  # outline of textures: tints to a dark shade of the colour


def _rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def base(texture):
    """Every key a reader looks at, with neutral values (gravity mode)."""
    return {
        "configName": "", "textureFileName": texture, "textureImageData": "",
        "maxParticles": 60, "particleLifespan": 0.8, "particleLifespanVariance": 0.15, "duration": 0.5,
        "emitterType": 0, "angle": 285.0, "angleVariance": 10.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 6.0, "sourcePositionVariancey": 4.0,
        "speed": 80.0, "speedVariance": 30.0, "gravityx": 0.0, "gravityy": -650.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "startParticleSize": 10.0, "startParticleSizeVariance": 3.0,
        "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 1.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
        "positionType": 0, "yCoordFlipped": 1, "rotationIsDir": False,
    }


def _colour(s, colour, finish_alpha=1.0, variance=0.06):
    r, g, b = _rgb(colour)
    for pre in ("start", "finish"):
        s[f"{pre}ColorRed"], s[f"{pre}ColorGreen"], s[f"{pre}ColorBlue"] = r, g, b
    for ch in ("Red", "Green", "Blue"):
        s[f"startColorVariance{ch}"] = variance
    s["finishColorAlpha"] = finish_alpha


def grains(colour, texture="particle_grain.png"):
    """Salt or soda: small crystals falling in a thin stream."""
    s = base(texture)
    _colour(s, colour, 0.85, 0.03)
    s.update(maxParticles=70, particleLifespan=0.75, startParticleSize=8.0, startParticleSizeVariance=3.0,
             rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=90.0, rotationEndVariance=180.0)
    return s


def powder(colour, texture="particle_powder.png"):
    """Ground spice: a soft, dense trickle that thins out as it falls."""
    s = base(texture)
    _colour(s, colour, 0.5, 0.05)
    s.update(maxParticles=120, particleLifespan=0.8, particleLifespanVariance=0.2, angleVariance=14.0,
             speed=70.0, speedVariance=30.0, startParticleSize=14.0, startParticleSizeVariance=5.0,
             finishParticleSize=20.0, finishParticleSizeVariance=5.0, sourcePositionVariancex=8.0)
    return s


def bits(colour, texture, size=17.0, count=30):
    """Chopped vegetables or pulses: a few tumbling pieces."""
    s = base(texture)
    _colour(s, colour, 1.0, 0.06)
    s.update(maxParticles=count, particleLifespan=0.9, particleLifespanVariance=0.15, angleVariance=16.0,
             speed=90.0, speedVariance=40.0, startParticleSize=size, startParticleSizeVariance=size * 0.25,
             rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=360.0,
             sourcePositionVariancex=10.0, sourcePositionVariancey=6.0)
    return s


def drops(colour, texture="particle_drop.png"):
    """Oil or milk: drops falling straight down in a line, for as long as
    they are shown (the view shows and hides them)."""
    s = base(texture)
    _colour(s, colour, 0.9, 0.03)
    s.update(duration=-1.0, maxParticles=50, particleLifespan=0.7, particleLifespanVariance=0.1, angle=275.0, angleVariance=4.0,
             speed=120.0, speedVariance=30.0, startParticleSize=14.0, startParticleSizeVariance=4.0,
             finishParticleSize=10.0, sourcePositionVariancex=4.0, sourcePositionVariancey=2.0)
    return s


def fruit():
    """The celebration burst: crisp, saturated fruit slices popping outward
    from the point and gone within half a second each. The texture is drawn
    in full colour; the tint only varies it slightly."""
    s = base("particle_fruit.png")
    s.update(maxParticles=20, particleLifespan=0.42, particleLifespanVariance=0.06, duration=0.5,
             angle=90.0, angleVariance=180.0, speed=640.0, speedVariance=120.0, gravityy=-600.0,
             sourcePositionVariancex=10.0, sourcePositionVariancey=8.0,
             startParticleSize=34.0, startParticleSizeVariance=8.0, finishParticleSize=56.0,
             finishParticleSizeVariance=10.0, rotationStart=0.0, rotationStartVariance=180.0,
             rotationEnd=0.0, rotationEndVariance=270.0,
             startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0,
             startColorVarianceRed=0.0, startColorVarianceGreen=0.12, startColorVarianceBlue=0.12,
             finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.55)
    return s


def crumbs(colour):
    """Crumbs thrown up by a bite: a small puff of crust pieces that falls
    back within half a second, golden brown through pale crumb."""
    s = base("particle_crumb.png")
    _colour(s, colour, 0.0, 0.0)
    s.update(maxParticles=22, particleLifespan=0.5, particleLifespanVariance=0.1, duration=0.1,
             angle=90.0, angleVariance=80.0, speed=210.0, speedVariance=80.0, gravityy=-900.0,
             sourcePositionVariancex=22.0, sourcePositionVariancey=12.0,
             startParticleSize=19.0, startParticleSizeVariance=6.0, finishParticleSize=14.0,
             rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=360.0,
             startColorVarianceRed=0.05, startColorVarianceGreen=0.16, startColorVarianceBlue=0.2)
    s["finishColorAlpha"] = 0.6
    return s


def steam():
    """Steam over a hot pan: a few soft wisps rising slowly and thinning out,
    for as long as the pan is hot."""
    s = base("particle_steam.png")
    s.update(maxParticles=12, particleLifespan=1.8, particleLifespanVariance=0.4, duration=-1.0,
             angle=90.0, angleVariance=10.0, speed=55.0, speedVariance=15.0, gravityx=6.0, gravityy=12.0,
             sourcePositionx=0.0, sourcePositiony=30.0, sourcePositionVariancex=55.0, sourcePositionVariancey=8.0,
             startParticleSize=46.0, startParticleSizeVariance=10.0, finishParticleSize=96.0,
             finishParticleSizeVariance=16.0, rotationStart=0.0, rotationStartVariance=20.0, rotationEnd=0.0,
             rotationEndVariance=40.0, startColorAlpha=0.55, startColorVarianceAlpha=0.1, finishColorAlpha=0.0)
    return s


def bubbles():
    """Bubbles in hot oil or boiling water: small rings popping up all over
    the surface and bursting, for as long as the pan is hot."""
    s = base("particle_ring.png")
    s.update(maxParticles=18, particleLifespan=0.55, particleLifespanVariance=0.2, duration=-1.0,
             angle=90.0, angleVariance=30.0, speed=14.0, speedVariance=6.0, gravityy=0.0,
             sourcePositionVariancex=80.0, sourcePositionVariancey=18.0,
             startParticleSize=8.0, startParticleSizeVariance=3.0, finishParticleSize=16.0,
             finishParticleSizeVariance=4.0, startColorRed=1.0, startColorGreen=0.98, startColorBlue=0.9,
             startColorAlpha=0.95, finishColorRed=1.0, finishColorGreen=0.98, finishColorBlue=0.9,
             finishColorAlpha=0.0)
    return s


def dust():
    """Specks of dust floating slowly in the kitchen light, all over the screen."""
    s = base("particle_dust.png")
    s.update(maxParticles=36, particleLifespan=7.0, particleLifespanVariance=2.0, duration=-1.0,
             angle=90.0, angleVariance=60.0, speed=14.0, speedVariance=8.0, gravityx=3.0, gravityy=0.0,
             sourcePositionVariancex=512.0, sourcePositionVariancey=384.0,
             startParticleSize=10.0, startParticleSizeVariance=5.0, finishParticleSize=14.0,
             finishParticleSizeVariance=5.0,
             startColorRed=1.0, startColorGreen=0.97, startColorBlue=0.88, startColorAlpha=0.45,
             startColorVarianceAlpha=0.15, finishColorRed=1.0, finishColorGreen=0.97, finishColorBlue=0.88,
             finishColorAlpha=0.0)
    return s


def stars():
    """The dabeli's burst when a part of the dish is done: the same crisp
    fruit slices as every other step's burst, thrown out in a ring in 0.2 s
    and each gone within half a second."""
    s = fruit()
    s.update(maxParticles=44, duration=0.2, speed=560.0, speedVariance=100.0)
    return s


def particle(name, params, stage=None, stages=None):
    p = c.kv(params)
    kind = params[0] if params else ""
    colour = p.get("colour", "ffffff")
    if kind == "grains":
        s = grains(colour)
    elif kind == "powder":
        s = powder(colour)
    elif kind == "bits":
        s = bits(colour, p["texture"], float(p.get("size", 17)), int(p.get("count", 30)))
    elif kind == "drops":
        s = drops(colour)
    elif kind == "fruit":
        s = fruit()
    elif kind == "crumbs":
        s = crumbs(colour)
    elif kind == "steam":
        s = steam()
    elif kind == "bubbles":
        s = bubbles()
    elif kind == "dust":
        s = dust()
    elif kind == "stars":
        s = stars()
    else:
        raise KeyError(f"{name}: unknown particle kind '{kind}'")
    s["configName"] = name[:-6]
    return s


# ---------------------------------------------------------------- textures


def render(name, width, height, params, stage=None, stages=None):
    kind = params[0]
    w, h = width, height
    cx, cy = w / 2, h / 2
    sw = max(1.5, w / 16)
    if kind == "grain":  # a faceted crystal
        d = f"M{cx},{sw} L{w - sw},{cy} L{cx},{h - sw} L{sw},{cy} Z"
        body = c.plain("path", "#ffffff", d=d, stroke=GREY, stroke_width=sw)
        body += c.plain("path", "#e8e8e8", d=f"M{cx},{sw} L{w - sw},{cy} L{cx},{cy} Z")
    elif kind == "powder":  # a soft puff, opaque in the middle
        body = (f'<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
                f'<stop offset="0.55" stop-color="#ffffff" stop-opacity="0.85"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
                f'<circle cx="{cx}" cy="{cy}" r="{w / 2}" fill="url(#g)"/>')
    elif kind == "drop":  # a drop, round end down
        d = (f"M{cx},{sw} C{cx + w * 0.1},{h * 0.3} {w - sw * 1.5},{h * 0.5} {w - sw * 1.5},{h * 0.66} "
             f"A{w / 2 - sw * 1.5},{w / 2 - sw * 1.5} 0 0 1 {sw * 1.5},{h * 0.66} "
             f"C{sw * 1.5},{h * 0.5} {cx - w * 0.1},{h * 0.3} {cx},{sw} Z")
        body = c.plain("path", "#ffffff", d=d, stroke=GREY, stroke_width=sw)
        body += c.plain("ellipse", "#ffffff", cx=w * 0.38, cy=h * 0.62, rx=w * 0.08, ry=h * 0.1, opacity="0.9")
        body += c.plain("ellipse", "#d8d8d8", cx=w * 0.58, cy=h * 0.74, rx=w * 0.16, ry=h * 0.08)
    elif kind == "cube":  # a diced piece
        body = c.plain("rect", "#ffffff", x=sw, y=sw, width=w - 2 * sw, height=h - 2 * sw, rx=w * 0.18,
                       stroke=GREY, stroke_width=sw)
        body += c.plain("rect", "#dedede", x=w * 0.5, y=w * 0.5, width=w * 0.4 - sw, height=h * 0.4 - sw, rx=w * 0.1)
    elif kind == "round":  # a pea or a chickpea
        body = c.plain("circle", "#ffffff", cx=cx, cy=cy, r=w / 2 - sw, stroke=GREY, stroke_width=sw)
        body += c.plain("circle", "#dcdcdc", cx=cx + w * 0.1, cy=cy + h * 0.1, r=w * 0.28)
        body += c.plain("circle", "#ffffff", cx=cx - w * 0.15, cy=cy - h * 0.15, r=w * 0.12)
    elif kind == "leaf":  # a coriander leaf
        d = (f"M{sw},{cy} Q{w * 0.3},{sw} {w * 0.65},{h * 0.22} Q{w - sw},{cy} {w * 0.65},{h * 0.78} "
             f"Q{w * 0.3},{h - sw} {sw},{cy} Z")
        body = c.plain("path", "#ffffff", d=d, stroke=GREY, stroke_width=sw)
        body += c.line([(sw * 2, cy), (w * 0.8, cy)], "#c8c8c8", sw * 0.8)
    elif kind == "ring":  # an onion or chilli ring
        body = c.plain("circle", "none", cx=cx, cy=cy, r=w / 2 - sw * 2.2, stroke=GREY, stroke_width=sw * 4)
        body += c.plain("circle", "none", cx=cx, cy=cy, r=w / 2 - sw * 2.2, stroke="#ffffff", stroke_width=sw * 2)
    elif kind == "fruit":  # a citrus slice in full colour: dark rind line, peel, pith, segments
        r = w / 2 - sw * 0.6
        fruit_colours = {"orange": ("#ff8f1f", "#ffb347"), "lime": ("#5cc93a", "#a6e86b"),
                         "lemon": ("#ffd21f", "#fff07a"), "melon": ("#ff4d5e", "#ff8a94")}
        peel, flesh = fruit_colours[params[1] if len(params) > 1 else "orange"]
        body = c.plain("circle", peel, cx=cx, cy=cy, r=r, stroke="#4a2c17", stroke_width=sw * 0.9)
        body += c.plain("circle", "#fffbe8", cx=cx, cy=cy, r=r * 0.8)
        body += c.plain("circle", flesh, cx=cx, cy=cy, r=r * 0.7)
        for i in range(8):
            a = 2 * math.pi * i / 8
            body += c.line([(cx, cy), (cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a))], "#fffbe8",
                           sw * 0.55)
        body += c.plain("circle", "#fffbe8", cx=cx, cy=cy, r=r * 0.1)
        body += c.plain("ellipse", "#ffffff", cx=cx - r * 0.38, cy=cy - r * 0.4, rx=r * 0.16, ry=r * 0.09,
                        opacity="0.85", transform=f"rotate(-40 {cx - r * 0.38} {cy - r * 0.4})")
    elif kind == "steam":  # a soft curl of steam: a pale wisp, clear at the edge
        body = (f'<radialGradient id="g" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
                f'<stop offset="0.6" stop-color="#ffffff" stop-opacity="0.45"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
                f'<path d="M{w * 0.3},{h * 0.95} C{w * 0.05},{h * 0.7} {w * 0.55},{h * 0.55} {w * 0.35},{h * 0.3} '
                f'C{w * 0.25},{h * 0.12} {w * 0.5},{h * 0.02} {w * 0.62},{h * 0.08} C{w * 0.5},{h * 0.2} '
                f'{w * 0.75},{h * 0.4} {w * 0.68},{h * 0.58} C{w * 0.6},{h * 0.78} {w * 0.8},{h * 0.9} '
                f'{w * 0.7},{h * 0.98} Z" fill="url(#g)"/>')
    elif kind == "crumb":  # a rough crust crumb, light on top
        pts = [(cx + (w / 2 - sw) * k * math.cos(2 * math.pi * i / 7), cy + (h / 2 - sw) * k * math.sin(2 * math.pi * i / 7))
               for i, k in enumerate((1.0, 0.72, 0.95, 0.8, 1.0, 0.7, 0.9))]
        body = c.plain("path", "#ffffff", d=c.smooth_path(pts), stroke=GREY, stroke_width=sw)
        body += c.plain("circle", "#d6d6d6", cx=cx + w * 0.12, cy=cy + h * 0.12, r=w * 0.18)
    elif kind == "star":
        pts = []
        for i in range(10):
            a = -math.pi / 2 + math.pi * i / 5
            k = (w / 2 - sw) if i % 2 == 0 else (w / 2 - sw) * 0.45
            pts.append(f"{cx + k * math.cos(a):.2f},{cy + k * math.sin(a):.2f}")
        body = c.plain("polygon", "#ffffff", points=" ".join(pts), stroke=GREY, stroke_width=sw,
                       stroke_linejoin="round")
    elif kind == "dust":
        body = (f'<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
                f'<circle cx="{cx}" cy="{cy}" r="{w / 2}" fill="url(#g)"/>')
    else:
        raise KeyError(f"{name}: unknown texture '{kind}'")
    return svg_doc(w, h, body)
