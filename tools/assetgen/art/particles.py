"""Particle descriptions and their textures.

particle(name, params) returns the settings of one emitter (written as an XML
property list by the generator); render() draws the textures, white and grey
so each description tints them with its own colour.

Streams pour downwards from the point the view puts them at, leaning a little
to the right (+x): the views mirror most of them (x scale -1) so they lean
left, towards their bowl or pan. The game sets their emission time (0.5 s
usually); particles live under a second, so a restarted stream is gone soon
after it stops.

Sections: the emitters (one function each, particle); textures (render)."""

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
    s.update(maxParticles=70, particleLifespan=0.6, startParticleSize=8.0, startParticleSizeVariance=3.0,
             rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=90.0, rotationEndVariance=180.0)
    return s


def powder(colour, texture="particle_powder.png"):
    """Ground spice: a soft, dense trickle that thins out as it falls."""
    s = base(texture)
    _colour(s, colour, 0.5, 0.05)
    # short-lived, so the trickle ends in the bowl, not below it
    s.update(maxParticles=120, particleLifespan=0.6, particleLifespanVariance=0.1, angleVariance=14.0,
             speed=70.0, speedVariance=30.0, startParticleSize=14.0, startParticleSizeVariance=5.0,
             finishParticleSize=20.0, finishParticleSizeVariance=5.0, sourcePositionVariancex=8.0)
    return s


def bits(colour, texture, size=17.0, count=30):
    """Chopped vegetables or pulses: a few tumbling pieces. They live just
    long enough to fall from a tipped bowl into the pan below it (about 130
    points) and vanish in it, never past it onto the stove or the table."""
    s = base(texture)
    _colour(s, colour, 1.0, 0.06)
    s.update(maxParticles=count, particleLifespan=0.5, particleLifespanVariance=0.05, angleVariance=12.0,
             speed=90.0, speedVariance=30.0, startParticleSize=size, startParticleSizeVariance=size * 0.25,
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
    """The celebration burst: crisp, opaque fruit slices born on a ring round
    the point (the edge of the result a step made) and thrown outward, so the
    result itself always shows; each is gone within a third of a second. The
    texture is drawn in full colour; the tint only varies it slightly."""
    s = base("particle_fruit.png")
    s.update(maxParticles=14, particleLifespan=0.3, particleLifespanVariance=0.04, duration=0.5,
             emitterType=1, angle=90.0, angleVariance=180.0, maxRadius=150.0, maxRadiusVariance=12.0,
             minRadius=310.0, minRadiusVariance=40.0, rotatePerSecond=0.0, rotatePerSecondVariance=50.0,
             startParticleSize=50.0, startParticleSizeVariance=8.0, finishParticleSize=24.0,
             finishParticleSizeVariance=6.0, rotationStart=0.0, rotationStartVariance=180.0,
             rotationEnd=0.0, rotationEndVariance=270.0,
             startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0,
             startColorVarianceRed=0.0, startColorVarianceGreen=0.12, startColorVarianceBlue=0.12,
             finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=1.0)
    return s


# The accents: a second, smaller system beside the burst, true to the step.
# The game runs each for a quarter of a second and drops it when it is done.

def sparks():
    """Chilli sparks: little hot stars jumping up and falling, orange to red."""
    s = base("particle_star.png")
    s.update(maxParticles=34, particleLifespan=0.5, particleLifespanVariance=0.1, angle=90.0, angleVariance=65.0,
             speed=420.0, speedVariance=120.0, gravityy=-900.0, sourcePositionVariancex=30.0,
             sourcePositionVariancey=10.0, startParticleSize=34.0, startParticleSizeVariance=8.0,
             finishParticleSize=12.0, rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0,
             rotationEndVariance=540.0, startColorRed=1.0, startColorGreen=0.82, startColorBlue=0.2,
             finishColorRed=0.92, finishColorGreen=0.22, finishColorBlue=0.1, finishColorAlpha=1.0)
    return s


def leaves():
    """A flutter of coriander leaves: tossed up, then drifting down, turning."""
    s = base("particle_leaf.png")
    _colour(s, "46a83c", 1.0, 0.08)
    s.update(maxParticles=20, particleLifespan=0.9, particleLifespanVariance=0.15, angle=90.0, angleVariance=60.0,
             speed=260.0, speedVariance=70.0, gravityy=-380.0, tangentialAcceleration=0.0,
             tangentialAccelVariance=260.0, sourcePositionVariancex=40.0, sourcePositionVariancey=10.0,
             startParticleSize=38.0, startParticleSizeVariance=6.0, finishParticleSize=32.0,
             rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=720.0)
    return s


def sev():
    """Sev confetti: short golden curls of gram-flour noodle thrown up."""
    s = base("particle_sev.png")
    _colour(s, "f0b53a", 1.0, 0.08)
    s.update(maxParticles=40, particleLifespan=0.7, particleLifespanVariance=0.12, angle=90.0, angleVariance=75.0,
             speed=360.0, speedVariance=110.0, gravityy=-760.0, sourcePositionVariancex=40.0,
             sourcePositionVariancey=10.0, startParticleSize=34.0, startParticleSizeVariance=6.0,
             finishParticleSize=-1.0, rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0,
             rotationEndVariance=720.0)
    return s


def splash():
    """Water drops: a splash up from the surface, falling back."""
    s = base("particle_drop.png")
    _colour(s, "8fd0f5", 1.0, 0.04)
    s.update(maxParticles=28, particleLifespan=0.55, particleLifespanVariance=0.1, angle=90.0, angleVariance=50.0,
             speed=330.0, speedVariance=90.0, gravityy=-1000.0, sourcePositionVariancex=35.0,
             sourcePositionVariancey=6.0, startParticleSize=26.0, startParticleSizeVariance=5.0,
             finishParticleSize=16.0, rotationIsDir=True)
    return s


def puff():
    """A puff of steam: a few round white clouds billowing up and thinning."""
    s = base("particle_steam.png")
    s.update(maxParticles=14, particleLifespan=0.85, particleLifespanVariance=0.15, angle=90.0, angleVariance=28.0,
             speed=120.0, speedVariance=35.0, gravityy=40.0, sourcePositionVariancex=45.0,
             sourcePositionVariancey=10.0, startParticleSize=70.0, startParticleSizeVariance=12.0,
             finishParticleSize=150.0, finishParticleSizeVariance=20.0, rotationStart=0.0,
             rotationStartVariance=30.0, rotationEnd=0.0, rotationEndVariance=60.0,
             startColorAlpha=0.95, finishColorAlpha=0.0)
    return s


def contact():
    """A good drop's contact puff: small soft clouds squeezed out sideways
    from where what lands meets what it lands on, low along the surface, gone
    in a quarter of a second. White: the game tints it faintly with what
    landed."""
    s = base("particle_poof.png")
    _colour(s, "ffffff", 0.0, 0.02)
    s.update(maxParticles=40, particleLifespan=0.26, particleLifespanVariance=0.04, duration=0.08,
             angle=90.0, angleVariance=80.0, speed=150.0, speedVariance=40.0, gravityy=-420.0,
             sourcePositionVariancex=40.0, sourcePositionVariancey=2.0,
             startParticleSize=34.0, startParticleSizeVariance=8.0, finishParticleSize=54.0,
             finishParticleSizeVariance=8.0, rotationStart=0.0, rotationStartVariance=40.0,
             startColorAlpha=1.0)
    return s


def twinkle():
    """Sparkles round a finished result: white and gold four-point glints
    thrown a little outward and twinkling out within half a second."""
    s = base("burst_sparkle.png")
    s.update(maxParticles=12, particleLifespan=0.45, particleLifespanVariance=0.08, duration=0.15,
             emitterType=1, angle=90.0, angleVariance=180.0, maxRadius=120.0, maxRadiusVariance=14.0,
             minRadius=190.0, minRadiusVariance=30.0, rotatePerSecond=0.0, rotatePerSecondVariance=30.0,
             startParticleSize=40.0, startParticleSizeVariance=10.0, finishParticleSize=6.0,
             rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=0.0, rotationEndVariance=180.0,
             startColorRed=1.0, startColorGreen=0.96, startColorBlue=0.7, startColorVarianceBlue=0.3,
             finishColorRed=1.0, finishColorGreen=0.9, finishColorBlue=0.4, finishColorAlpha=0.6)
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
    """Steam over a hot pan: round white clouds rising slowly, swelling and
    thinning out, for as long as the pan is hot."""
    s = base("particle_steam.png")
    s.update(maxParticles=14, particleLifespan=1.7, particleLifespanVariance=0.35, duration=-1.0,
             angle=90.0, angleVariance=12.0, speed=60.0, speedVariance=15.0, gravityx=8.0, gravityy=14.0,
             sourcePositionx=0.0, sourcePositiony=30.0, sourcePositionVariancex=60.0, sourcePositionVariancey=8.0,
             startParticleSize=44.0, startParticleSizeVariance=10.0, finishParticleSize=104.0,
             finishParticleSizeVariance=16.0, rotationStart=0.0, rotationStartVariance=30.0, rotationEnd=0.0,
             rotationEndVariance=50.0, startColorAlpha=0.9, startColorVarianceAlpha=0.05, finishColorAlpha=0.0)
    return s


def bubbles():
    """Bubbles in hot oil or boiling water: round glossy bubbles welling up
    all over the surface, rolling over as they rise, and bursting, for as
    long as the pan is hot."""
    s = base("particle_bubble.png")
    s.update(maxParticles=20, particleLifespan=0.6, particleLifespanVariance=0.2, duration=-1.0,
             angle=90.0, angleVariance=30.0, speed=18.0, speedVariance=8.0, gravityy=0.0,
             sourcePositionVariancex=80.0, sourcePositionVariancey=18.0,
             startParticleSize=12.0, startParticleSizeVariance=4.0, finishParticleSize=24.0,
             finishParticleSizeVariance=5.0, rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=0.0,
             rotationEndVariance=360.0, startColorRed=1.0, startColorGreen=0.99, startColorBlue=0.94,
             startColorAlpha=1.0, finishColorRed=1.0, finishColorGreen=0.99, finishColorBlue=0.94,
             finishColorAlpha=0.15)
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
    elif kind == "contact":
        s = contact()
    elif kind == "twinkle":
        s = twinkle()
    elif kind in ("sparks", "leaves", "sev", "splash", "puff"):
        s = {"sparks": sparks, "leaves": leaves, "sev": sev, "splash": splash, "puff": puff}[kind]()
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
    elif kind == "steam":  # a round white cloud: three lobes, soft only at the very edge
        body = (f'<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
                f'<stop offset="0.72" stop-color="#ffffff" stop-opacity="0.95"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
        for lx, ly, lr in ((0.5, 0.42, 0.3), (0.32, 0.6, 0.24), (0.68, 0.6, 0.24), (0.5, 0.66, 0.26)):
            body += f'<circle cx="{w * lx}" cy="{h * ly}" r="{w * lr}" fill="url(#g)"/>'
        body += c.plain("ellipse", "#eef3f7", cx=w * 0.56, cy=h * 0.72, rx=w * 0.2, ry=h * 0.08, opacity="0.8")
    elif kind == "poof":  # a cartoon puff: a round white cloud with a soft light outline
        body = ""
        lobes = ((0.5, 0.46, 0.3), (0.3, 0.6, 0.22), (0.7, 0.6, 0.22))
        for lx, ly, lr in lobes:
            body += c.plain("circle", "#b4b4b4", cx=w * lx, cy=h * ly, r=w * lr + sw * 0.8)
        for lx, ly, lr in lobes:
            body += c.plain("circle", "#ffffff", cx=w * lx, cy=h * ly, r=w * lr)
        body += c.plain("ellipse", "#ffffff", cx=w * 0.42, cy=h * 0.36, rx=w * 0.1, ry=h * 0.06, opacity="0.9")
    elif kind == "bubble":  # a glossy bubble: a thin rim, a clear middle, a bright highlight
        r = w / 2 - sw * 0.8
        body = c.plain("circle", "#ffffff", cx=cx, cy=cy, r=r, opacity="0.35")
        body += c.plain("circle", "none", cx=cx, cy=cy, r=r, stroke="#ffffff", stroke_width=sw * 1.2)
        body += c.plain("circle", "none", cx=cx, cy=cy, r=r - sw * 0.9, stroke="#cfcfcf", stroke_width=sw * 0.5)
        body += c.plain("ellipse", "#ffffff", cx=cx - r * 0.38, cy=cy - r * 0.4, rx=r * 0.3, ry=r * 0.18,
                        transform=f"rotate(-40 {cx - r * 0.38} {cy - r * 0.4})")
        body += c.plain("circle", "#ffffff", cx=cx + r * 0.42, cy=cy + r * 0.35, r=r * 0.09)
    elif kind == "sev":  # a short crinkled noodle
        pts = [(sw * 1.5 + (w - sw * 3) * i / 6, cy + (h * 0.18 if i % 2 else -h * 0.18)) for i in range(7)]
        d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts)
        body = c.plain("path", "none", d=d, stroke=GREY, stroke_width=sw * 3.2, stroke_linecap="round",
                       stroke_linejoin="round")
        body += c.plain("path", "none", d=d, stroke="#ffffff", stroke_width=sw * 1.8, stroke_linecap="round",
                        stroke_linejoin="round")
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
    elif kind == "flash":  # the ring round a finished result: a crisp gold ring, outlined like the props
        r = w / 2 - 6
        body = c.plain("circle", "none", cx=cx, cy=cy, r=r - 6, stroke="#7a3b12", stroke_width=16, opacity="0.9")
        body += c.plain("circle", "none", cx=cx, cy=cy, r=r - 6, stroke="#ffd24a", stroke_width=11)
        body += c.plain("circle", "none", cx=cx, cy=cy, r=r - 8, stroke="#fff6c4", stroke_width=3)
    elif kind == "glint":  # a four-point sparkle with a round glow at its heart
        k = w / 2 - 1
        n = k * 0.16
        d = (f"M{cx},{cy - k} Q{cx + n},{cy - n} {cx + k},{cy} Q{cx + n},{cy + n} {cx},{cy + k} "
             f"Q{cx - n},{cy + n} {cx - k},{cy} Q{cx - n},{cy - n} {cx},{cy - k} Z")
        body = (f'<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
                f'<circle cx="{cx}" cy="{cy}" r="{w * 0.3}" fill="url(#g)"/>')
        body += c.plain("path", "#ffffff", d=d, stroke="#f2a516", stroke_width=max(1.2, w / 30),
                        stroke_linejoin="round")
    elif kind == "thump":  # a landing's impact marks: three short strokes fanning up and out on each side
        body = ""
        for side in (-1, 1):
            for ang, ln in ((12, 0.13), (40, 0.15), (68, 0.11)):
                a = math.radians(ang)
                x0 = cx + side * (w * 0.29 + math.cos(a) * w * 0.02)
                y0 = h * 0.8 - math.sin(a) * h * 0.12
                pts = [(x0, y0), (x0 + side * math.cos(a) * w * ln, y0 - math.sin(a) * w * ln * 0.55)]
                body += c.line(pts, "#4a2c17", h * 0.15)
                body += c.line(pts, "#ffffff", h * 0.08)
    elif kind == "ready":  # the badge that pops over a finished dish: a sunburst and "Ready!"
        rays = []
        ow = max(3.0, h / 22)
        ry = h / 2 - ow - 3  # a margin inside the picture's border
        for i in range(24):
            a = 2 * math.pi * i / 24
            rk = 1.0 if i % 2 == 0 else 0.8
            rays.append((cx + rk * math.cos(a) * (w / 2 - ow - 3), cy + rk * math.sin(a) * ry))
        pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in rays)
        body = c.plain("polygon", "#ffcf33", points=pts, stroke="#7a3b12", stroke_width=ow,
                       stroke_linejoin="round")
        body += c.plain("ellipse", "#ffe680", cx=cx, cy=cy, rx=w * 0.36, ry=h * 0.3)
        body += c.plain("ellipse", "#fff6c4", cx=cx - w * 0.12, cy=cy - h * 0.16, rx=w * 0.14, ry=h * 0.05,
                        opacity="0.9")
        size = c.fit_font_size("Ready!", w * 0.66, h * 0.34, ow)
        body += c.title_text("Ready!", cx, cy, size, fill="#ffffff", outline="#c2410c",
                             outline_width=size * 0.2, shadow_colour="#7a3b12")
    elif kind == "dust":
        body = (f'<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
                f'<circle cx="{cx}" cy="{cy}" r="{w / 2}" fill="url(#g)"/>')
    else:
        raise KeyError(f"{name}: unknown texture '{kind}'")
    return svg_doc(w, h, body)
