#!/usr/bin/env python3
"""Writes the courier, his effects and the rival's traps and boxes of the "pc" sheet as SVG files.

Run by hand from anywhere:  python3 tools/art-gen/pc_art.py [--only NAME_PREFIX ...] [--list]
The SVGs land in assets/art/pc/<frame>.svg and are committed; they are the editable source (open them
in Inkscape). Re-running the generator overwrites them, so a picture touched up by hand should be left
out with --only. The interface frames of the same sheet (img_ui_*) come from ui_art.py.

Every SVG is the frame's full original size; the sheet packer trims the transparent margin and keeps
that size, so where a picture sits inside its canvas is where it sits in the game:
- the courier's frames share one 96 x 96 canvas whose centre is his body's centre; the standing body
  is 40 x 45 px, so his soles are 22 px below the centre; the sliding body is 40 x 10 px and rests
  with its centre 5 px above the floor, so the slide pose lies on the line 5 px below the centre;
- obstacles are drawn at the sizes of their bodies (one world unit is 10 px);
- box tiles are multiples of a 48-px pattern so that any row of the tiling table joins seamlessly.
Standard library only.
"""

import argparse
import math
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT_DIR = ROOT / "assets" / "art" / "pc"

# Shared with ui_art.py: the outline and the courier's company colours.
OUTLINE = "#3b2314"
CAP = "#ff8a1f"
SHIRT = "#2f7fdc"
RIVAL = "#7b3fb0"

SKIN = "#ffcf9e"
HAIR = "#6b3a1e"
PANTS = "#2c3f7a"
SHOE = "#ffffff"
SOLE = "#e8452c"
STRAP = "#ffd23f"
BOX = "#dba25f"
TAPE = "#f7e0a0"
BANDAGE = "#fbf7ee"
PLASTER = "#f3c38c"
BRUISE = "#8a5aa8"
WHITE = "#ffffff"
YELLOW = "#ffd23f"
ORANGE = "#ff8a1f"
RED = "#f2493d"
GREEN = "#4cc23a"
STEEL = "#8f9aa6"
DUST = "#f1e2c4"


# ---------------------------------------------------------------------------------------------- colour


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


# ---------------------------------------------------------------------------------------------- svg


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def attrs(fill=None, stroke=None, sw=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                 % (stroke, f(sw if sw is not None else 2)))
    if extra:
        a.append(extra)
    return " ".join(a)


def path(d, fill=None, stroke=None, sw=None, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, stroke, sw, extra))


def poly(points, fill=None, stroke=None, sw=None, extra=""):
    return '<polygon points="%s" %s/>' % (pts(points), attrs(fill, stroke, sw, extra))


def line(points, stroke, sw, extra=""):
    return '<polyline points="%s" %s/>' % (pts(points), attrs(None, stroke, sw, extra))


def circle(x, y, r, fill=None, stroke=None, sw=None, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(x), f(y), f(r), attrs(fill, stroke, sw, extra))


def ellipse(x, y, rx, ry, fill=None, stroke=None, sw=None, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
        f(x), f(y), f(rx), f(ry), attrs(fill, stroke, sw, extra))


def rect(x, y, w, h, fill=None, stroke=None, sw=None, rx=0, extra=""):
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
        f(x), f(y), f(w), f(h), r, attrs(fill, stroke, sw, extra))


def group(items, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    e = " " + extra if extra else ""
    return "<g%s%s>\n%s\n</g>" % (t, e, "\n".join(items))


class Doc:
    """One SVG picture: its size, its gradients and its shapes."""

    def __init__(self, name, w, h, what):
        self.name, self.w, self.h, self.what = name, w, h, what
        self.defs, self.items = [], []
        self._ids = 0

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.items.append(it)

    def _id(self, kind):
        self._ids += 1
        return "%s%d" % (kind, self._ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self._id("lg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a != 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._id("rg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a != 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), s))
        return "url(#%s)" % gid

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               "<!-- Parcel Rush art: %s. Written by tools/art-gen/pc_art.py; %d x %d px. -->"
               % (self.what, self.w, self.h),
               '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" '
               'viewBox="0 0 %d %d">' % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.items)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


# ---------------------------------------------------------------------------------------------- geometry


def dir_down(angle):
    """Unit vector of a limb at `angle` degrees from straight down, positive towards the front (+x)."""
    a = math.radians(angle)
    return math.sin(a), math.cos(a)


def add(p, v, k=1.0):
    return p[0] + v[0] * k, p[1] + v[1] * k


def rot(p, angle, about=(0, 0)):
    a = math.radians(angle)
    x, y = p[0] - about[0], p[1] - about[1]
    return about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a)


def smooth_closed(points, k=0.2):
    """A closed path through `points` with gentle Catmull-Rom curves."""
    n = len(points)
    d = "M %s,%s " % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += "C %s,%s %s,%s %s,%s " % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + "Z"


def star(cx, cy, r_out, r_in, n, phase=-90):
    p = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(phase + i * 180.0 / n)
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return p


# ---------------------------------------------------------------------------------------------- courier
#
# He faces right. A pose gives the hip point, the torso's lean (degrees, forward positive), the legs'
# thigh angle and knee bend, the arms' upper angle and elbow bend (angles from straight down, forward
# positive), what the face shows and whether he holds the parcel. A look (0 = fresh, 1 to 4 = more and
# more battered) adds plasters, bandages, tears and dents on top of any pose.

CANVAS = 96
CENTRE = 48
SOLE_Y = CENTRE + 22      # standing soles
SLIDE_FLOOR = CENTRE + 5  # the low sliding body rests with its centre 5 px above the floor

THIGH, SHIN = 8.0, 8.0
UPPER, FORE = 6.5, 6.0
TORSO = 13.0
NECK_TO_HEAD = 8.0
HEAD_R = 9.0

BASE_PALETTE = {
    "outline": OUTLINE, "skin": SKIN, "hair": HAIR, "cap": CAP, "shirt": SHIRT, "pants": PANTS,
    "shoe": SHOE, "sole": SOLE, "strap": STRAP, "box": BOX, "tape": TAPE, "bandage": BANDAGE,
    "plaster": PLASTER, "bruise": BRUISE, "eye": "#1d130d", "glint": WHITE, "mouth": "#a8322a",
    "emblem": WHITE, "blush": "#ff8e7a",
}


def palette_charred():
    soot = "#2b2623"
    p = {}
    for k, c in BASE_PALETTE.items():
        r, g, b = _rgb(c)
        grey = (r * 0.3 + g * 0.59 + b * 0.11)
        p[k] = mix(_hex((grey, grey * 0.95, grey * 0.9)), soot, 0.72)
    p["outline"] = "#120c09"
    p["glint"] = WHITE
    p["eye"] = WHITE
    p["mouth"] = "#5a1d18"
    p["blush"] = p["skin"]
    return p


def palette_flash():
    p = {k: mix(c, "#fffbd0", 0.78) for k, c in BASE_PALETTE.items()}
    p["outline"] = "#3a2a10"
    p["eye"] = "#3a2a10"
    p["glint"] = WHITE
    return p


def limb(points, width, colour, pal, ow=2.0):
    return [line(points, pal["outline"], width + 2 * ow), line(points, colour, width)]


def leg_points(hip, thigh, knee):
    k = add(hip, dir_down(thigh), THIGH)
    shin = thigh - knee
    a = add(k, dir_down(shin), SHIN)
    return k, a, shin


def arm_points(shoulder, upper, elbow):
    e = add(shoulder, dir_down(upper), UPPER)
    fore = upper + elbow
    h = add(e, dir_down(fore), FORE)
    return e, h


def shoe(ankle, shin_angle, colour, pal):
    dn = dir_down(shin_angle)
    fwd = (dn[1], -dn[0])

    def at(u, v):
        return ankle[0] + u * fwd[0] + v * dn[0], ankle[1] + u * fwd[1] + v * dn[1]

    body = [at(-2.6, -1.6), at(1.5, -2.4), at(4.6, -0.8), at(5.8, 1.2), at(5.2, 2.8), at(-2.8, 2.8)]
    return [poly(body, colour, pal["outline"], 2),
            line([at(-2.2, 2.3), at(5.0, 2.3)], pal["sole"], 1.4)]


def draw_leg(hip, thigh, knee, pal, far, look, torn):
    k, a, shin = leg_points(hip, thigh, knee)
    pants = darker(pal["pants"], 0.4) if far else pal["pants"]
    out = limb([hip, k, a], 5.6, pants, pal)
    if torn and not far:
        # a torn knee shows skin through a ragged hole
        out.append(circle(k[0], k[1], 2.1, pal["skin"], pal["outline"], 1.0))
        if look >= 4:
            out.append(line([add(k, (-1.5, 1.5)), add(k, (1.6, -1.2))], pal["bandage"], 1.4))
    shoe_col = darker(pal["shoe"], 0.18) if far else pal["shoe"]
    out += shoe(a, shin, shoe_col, pal)
    return out


def draw_arm(shoulder, upper, elbow, pal, far, look, torn_sleeve):
    e, h = arm_points(shoulder, upper, elbow)
    sleeve = darker(pal["shirt"], 0.28) if far else pal["shirt"]
    skin = darker(pal["skin"], 0.12) if far else pal["skin"]
    out = [line([shoulder, e, h], pal["outline"], 8.2)]
    mid = add(shoulder, (e[0] - shoulder[0], e[1] - shoulder[1]), 0.72)
    out.append(line([shoulder, e, h], skin, 4.0))
    if torn_sleeve:
        # the sleeve is ripped off above the elbow, ragged edge and a bandage on the forearm
        out.append(line([shoulder, add(shoulder, (e[0] - shoulder[0], e[1] - shoulder[1]), 0.45)],
                        sleeve, 4.6))
        rag = add(shoulder, (e[0] - shoulder[0], e[1] - shoulder[1]), 0.5)
        out.append(circle(rag[0], rag[1], 1.4, sleeve))
        fm = add(e, (h[0] - e[0], h[1] - e[1]), 0.5)
        out.append(circle(fm[0], fm[1], 2.2, pal["bandage"], pal["outline"], 0.9))
    else:
        out.append(line([shoulder, mid], sleeve, 4.6))
    out.append(circle(h[0], h[1], 2.5, skin, pal["outline"], 1.8))
    return out


def draw_torso(hip, lean, pal, look):
    items = [
        poly([(-5.6, 2.0), (5.6, 2.0), (6.6, -8.5), (5.4, -13.2), (-5.4, -13.2), (-6.6, -8.5)],
             pal["shirt"], pal["outline"], 2.0),
        path("M -5.8,-9 L -6.3,-8.5 L -5.3,1.6 L -2.5,1.6 L -3.2,-8 Z", darker(pal["shirt"], 0.2)),
        rect(-5.6, -1.2, 11.2, 3.4, pal["pants"], pal["outline"], 1.6, rx=1),
        line([(4.4, -12.4), (-4.9, -2.4)], pal["outline"], 4.2),
        line([(4.4, -12.4), (-4.9, -2.4)], pal["strap"], 2.2),
        path("M -2.5,-13.2 L 0,-10.6 L 2.5,-13.2 Z", WHITE if pal is BASE_PALETTE else lighter(pal["shirt"], 0.5),
             pal["outline"], 1.0),
    ]
    if look >= 1:
        items.append(ellipse(2.6, -5.2, 1.6, 1.0, darker(pal["shirt"], 0.35), extra='opacity="0.7"'))
    if look >= 3:
        items.append(ellipse(-2.4, -9.8, 1.2, 0.8, darker(pal["shirt"], 0.35), extra='opacity="0.7"'))
    if look >= 4:
        # ragged hem
        items.append(poly([(-5.4, -1.3), (-3.6, 0.4), (-2.2, -1.3), (-0.6, 0.6), (1.0, -1.3)],
                          pal["shirt"], pal["outline"], 1.0))
    return group(items, "translate(%s,%s) rotate(%s)" % (f(hip[0]), f(hip[1]), f(lean)))


def draw_eye(x, y, face, pal):
    if face == "x":
        return [line([(x - 1.6, y - 1.6), (x + 1.6, y + 1.6)], pal["outline"], 1.4),
                line([(x - 1.6, y + 1.6), (x + 1.6, y - 1.6)], pal["outline"], 1.4)]
    if face == "white":
        return [ellipse(x, y, 1.9, 2.3, WHITE, pal["outline"], 0.8)]
    if face == "shut":
        return [path("M %s,%s q 1.6,1.4 3.2,0" % (f(x - 1.6), f(y)), None, pal["outline"], 1.3)]
    if face == "wide":
        return [ellipse(x, y, 2.0, 2.5, WHITE, pal["outline"], 1.0), circle(x + 0.5, y, 0.9, pal["eye"])]
    return [ellipse(x, y, 1.4, 2.1, pal["eye"]), circle(x + 0.4, y - 0.8, 0.6, pal["glint"])]


def draw_head(centre, tilt, pal, look, face, cap_off=False):
    eye_face = {"run": "dot", "kick": "dot", "strain": "dot", "hurt": "x", "shock": "wide",
                "charred": "white", "dazed": "x", "flash": "wide", "slide": "dot"}.get(face, "dot")
    items = []
    items.append(path("M -8.6,-3 Q -11.4,2.5 -7.6,6.4 L -4.8,2.6 Z", pal["hair"], pal["outline"], 1.6))
    if look >= 1 and not cap_off:
        items.append(path("M -9,-4.5 l -3.2,-1.2 l 1.8,2.6 z", pal["hair"], pal["outline"], 1.0))
    items.append(circle(0, 0, HEAD_R, pal["skin"], pal["outline"], 2.0))
    items.append(path("M -6.5,5.5 A 9 9 0 0 0 6.4,6.4 A 10 10 0 0 1 -6.5,5.5 Z", darker(pal["skin"], 0.12)))
    items.append(ellipse(-4.6, 1.8, 1.7, 2.2, pal["skin"], darker(pal["skin"], 0.4), 1.1))
    items.append(path("M -4.9,0.9 q 1.2,0.4 0.5,1.8", None, darker(pal["skin"], 0.4), 0.8))
    ex, ey = 4.6, 0.2
    items += draw_eye(ex, ey, eye_face, pal)
    if look >= 4:
        items.append(circle(ex, ey, 2.9, None, pal["bruise"], 1.3, 'opacity="0.8"'))
    brow = {"strain": "M 2.6,-3.2 L 6.8,-2.2", "kick": "M 2.6,-3.4 L 6.8,-2.4",
            "shock": "M 2.8,-4.4 Q 4.8,-5.6 6.8,-4.4", "hurt": "M 2.8,-3.6 L 6.8,-4.2"}.get(
        face, "M 2.8,-3.4 L 6.6,-3.0")
    if eye_face not in ("white",):
        items.append(path(brow, None, pal["outline"], 1.3))
    items.append(ellipse(3.4, 3.8, 1.8, 1.1, pal["blush"], extra='opacity="0.45"'))
    items.append(circle(9.0, 1.6, 1.7, pal["skin"], pal["outline"], 1.3))
    mouth = {
        "run": path("M 4.4,5.2 Q 6.6,6.6 8.2,4.9", None, pal["outline"], 1.3),
        "slide": path("M 4.4,5.0 Q 6.6,7.0 8.2,4.7", pal["mouth"], pal["outline"], 1.1),
        "kick": path("M 4.2,4.6 L 8.2,4.4 L 7.6,6.4 Q 5.6,7.2 4.2,4.6 Z", pal["mouth"], pal["outline"], 1.1),
        "strain": path("M 4.3,5.0 L 8.1,5.0", None, pal["outline"], 1.5),
        "hurt": path("M 4.4,6.2 Q 6.4,4.6 8.2,6.0", None, pal["outline"], 1.3),
        "dazed": path("M 4.2,5.6 q 1,-1 2,0 q 1,1 2,0", None, pal["outline"], 1.2),
        "shock": ellipse(6.4, 5.4, 1.6, 1.9, pal["mouth"], pal["outline"], 1.1),
        "flash": ellipse(6.4, 5.4, 1.8, 2.1, pal["mouth"], pal["outline"], 1.1),
        "charred": ellipse(6.2, 5.4, 1.3, 1.0, pal["mouth"], pal["outline"], 1.0),
    }.get(face)
    items.append(mouth)
    if look >= 1:
        # plaster on the cheek
        items.append(group([rect(-2.2, -1.0, 4.4, 2.0, pal["plaster"], pal["outline"], 0.8, rx=0.6),
                            line([(-0.6, -0.6), (0.6, 0.6)], darker(pal["plaster"], 0.3), 0.5),
                            line([(-0.6, 0.6), (0.6, -0.6)], darker(pal["plaster"], 0.3), 0.5)],
                           "translate(1.6,4.6) rotate(-25)"))
    if look >= 4:
        items.append(group([rect(-1.6, -0.8, 3.2, 1.6, pal["plaster"], pal["outline"], 0.7, rx=0.5)],
                           "translate(8.6,0.6) rotate(70)"))
    if look >= 3:
        items.append(ellipse(-1.0, 5.2, 1.6, 1.0, darker(pal["skin"], 0.3), extra='opacity="0.6"'))
        items.append(ellipse(6.8, -1.6, 1.0, 0.6, darker(pal["skin"], 0.3), extra='opacity="0.6"'))
    if not cap_off:
        items.append(draw_cap(pal, look))
    if look >= 2:
        # bandage round the forehead, knotted at the back with two flapping ends
        items.append(path("M -11.4,-5.0 l -5.6,-3.2 l -0.4,3.0 z M -11.4,-3.8 l -5.4,1.8 l 1.6,2.4 z",
                          pal["bandage"], pal["outline"], 1.1))
        items.append(path("M -9.4,-1.6 Q 0,0.2 8.4,-1.0 L 8.6,-3.6 Q 0,-2.6 -9.6,-4.6 Z",
                          pal["bandage"], pal["outline"], 1.2))
        items.append(line([(-2, -2.4), (2.4, -1.8)], darker(pal["bandage"], 0.2), 0.6))
    return group(items, "translate(%s,%s) rotate(%s)" % (f(centre[0]), f(centre[1]), f(tilt)))


def draw_cap(pal, look):
    tilt = {0: 0, 1: -3, 2: -6, 3: -12, 4: -20}[look]
    items = [
        path("M -9.7,-2.4 C -10.6,-13.6 9.2,-15.0 9.8,-3.6 Z", pal["cap"], pal["outline"], 2.0),
        path("M -9.7,-2.4 C -10.2,-8 -8,-11 -4.5,-12.4 C -7,-9 -7.5,-6 -7.2,-2.6 Z", darker(pal["cap"], 0.2)),
        path("M -3.2,-11.6 C 0,-13.2 4,-12.8 6,-10.8", None, lighter(pal["cap"], 0.45), 1.3),
        path("M 5.6,-3.8 Q 12.5,-5.4 16.6,-2.6 Q 12.4,-0.8 5.6,-1.8 Z", darker(pal["cap"], 0.15),
             pal["outline"], 1.8),
        circle(2.4, -7.4, 2.7, pal["emblem"], pal["outline"], 1.0),
        path("M 1.0,-7.4 L 3.8,-7.4 M 2.8,-8.6 L 3.9,-7.4 L 2.8,-6.2", None, pal["cap"], 1.0),
        circle(-0.4, -12.4, 1.2, darker(pal["cap"], 0.2), pal["outline"], 0.9),
    ]
    if look >= 3:
        # a rip in the crown, patched at look 4
        items.append(path("M -5.2,-9.6 l 1.4,1.4 l -0.6,1.2 l 1.6,1.0", None, pal["outline"], 1.0))
    if look >= 4:
        items.append(rect(-6.2, -7.0, 3.6, 3.0, darker(pal["cap"], 0.35), pal["outline"], 0.8, rx=0.5))
        items.append(path("M -5.8,-6.6 l 2.8,2.2 M -5.8,-4.4 l 2.8,-2.2", None, pal["outline"], 0.6))
    return group(items, "rotate(%s,-2,-4)" % f(tilt))


def draw_parcel(centre, angle, pal, look, scale=1.0):
    """The parcel: a taped cardboard box, dented more with every battered look."""
    w, h = 7.0, 5.6
    dent = [0, 0, 1.4, 2.2, 3.0][look]
    outline = [(-w, -h), (w - dent * 0.6, -h), (w - dent * 0.2, -h + dent), (w, -h + dent * 0.5 + 0.4),
               (w, h), (-w, h)]
    if look >= 3:
        outline = [(-w, -h), (-1.5, -h + dent * 0.5), (w - dent * 0.6, -h), (w - dent * 0.2, -h + dent),
                   (w, h - 1), (w - 1.5, h), (-w + dent * 0.4, h - dent * 0.3), (-w, h - 2)]
    items = [poly(outline, pal["box"], pal["outline"], 2.0),
             poly([(-w + 0.5, h - 2.3), (w - 0.5, h - 2.3), (w - 0.5, h - 0.6), (-w + 0.5, h - 0.6)],
                  darker(pal["box"], 0.16)),
             line([(-w + 1.2, -h + 1.0), (w - 2.5, -h + 1.0)], lighter(pal["box"], 0.35), 1.0),
             rect(-1.4, -h + 0.4, 2.8, 2 * h - 0.8, pal["tape"]),
             rect(2.6, 0.6, 3.2, 2.4, WHITE if pal["box"] == BOX else lighter(pal["box"], 0.4),
                  pal["outline"], 0.6),
             line([(3.2, 1.4), (5.2, 1.4)], pal["outline"], 0.5)]
    if look >= 2:
        items.append(path("M %s,%s l -2.2,1.6 l 1.0,1.6" % (f(w - dent * 0.2), f(-h + dent)), None,
                          darker(pal["box"], 0.4), 0.8))
        items.append(group([rect(-2.4, -0.9, 4.8, 1.8, pal["tape"], pal["outline"], 0.5)],
                           "translate(-4.0,-1.6) rotate(35)"))
    if look >= 3:
        items.append(group([rect(-2.4, -0.9, 4.8, 1.8, pal["tape"], pal["outline"], 0.5)],
                           "translate(-4.0,-1.6) rotate(-35)"))
        items.append(path("M -5.6,3.4 l 2,-1 l 1.2,1.4", None, darker(pal["box"], 0.4), 0.8))
    if look >= 4:
        items.append(path("M 4.6,-3.6 l -1.4,2.2 l 1.8,0.8 l -1.2,2", None, darker(pal["box"], 0.45), 0.8))
    return group(items, "translate(%s,%s) rotate(%s) scale(%s)" % (f(centre[0]), f(centre[1]), f(angle),
                                                                   f(scale)))


def courier(pose, look, pal=None):
    """All the shapes of the courier in one pose, in drawing order (far limbs first)."""
    pal = pal or BASE_PALETTE
    hip = pose["hip"]
    lean = pose["lean"]
    up = dir_down(180 - lean)
    neck = add(hip, up, TORSO)
    shoulder = add(hip, up, TORSO - 2.2)
    head = add(neck, dir_down(180 - lean - pose.get("head_lean", 0)), NECK_TO_HEAD)
    torn_knee = look >= 2
    items = []
    items += draw_arm(shoulder, *pose["far_arm"], pal=pal, far=True, look=look, torn_sleeve=look >= 4)
    items += draw_leg(hip, *pose["far_leg"], pal=pal, far=True, look=look, torn=False)
    items.append(draw_torso(hip, lean, pal, look))
    items += draw_leg(hip, *pose["near_leg"], pal=pal, far=False, look=look, torn=torn_knee)
    items.append(draw_head(head, lean * 0.35 + pose.get("head_tilt", 0), pal, look, pose.get("face", "run"),
                           pose.get("cap_off", False)))
    near_arm = pose.get("near_arm", "hold")
    if near_arm == "hold":
        # the parcel rides on his forearm in front of his chest
        upper, elbow = pose.get("hold_arm", (lean * 0.5 + 4, 74))
        pc = add(shoulder, pose.get("hold_at", rot((8.2, 8.0), lean * 0.5)))
        if pose.get("parcel", True):
            items.append(draw_parcel(pc, lean * 0.5, pal, look))
    else:
        upper, elbow = near_arm
        if pose.get("parcel_at"):
            items.append(draw_parcel(pose["parcel_at"], pose.get("parcel_angle", 0), pal, look))
    items += draw_arm(shoulder, upper, elbow, pal=pal, far=False, look=look, torn_sleeve=look >= 3)
    if look >= 3 and pose.get("sweat", True):
        items.append(path("M %s,%s q -1.6,2.6 0,3.4 q 1.6,-0.8 0,-3.4 z" % (f(head[0] - 10.5), f(head[1] - 6)),
                          "#9fd8ff", pal["outline"], 0.9))
    return items


# Run cycle: one leg's (thigh, knee) over eight frames; the far leg is four frames behind.
RUN_LEG = [(30, 8), (12, 24), (-8, 18), (-30, 24), (-42, 62), (-22, 102), (16, 104), (42, 56)]
RUN_BOB = [0.0, 0.9, 0.0, -1.6]


def foot_drop(thigh, knee):
    k, a, shin = leg_points((0, 0), thigh, knee)
    return a[1] + 2.8 * dir_down(shin)[1]


def run_pose(i):
    near, far = RUN_LEG[i], RUN_LEG[(i + 4) % 8]
    drop = max(foot_drop(*near), foot_drop(*far))
    hip = (CENTRE - 1.0, SOLE_Y - 1.0 - drop + RUN_BOB[i % 4])
    return {"hip": hip, "lean": 14, "head_tilt": -6, "near_leg": near, "far_leg": far,
            "far_arm": (near[0] * 1.5, 70 + max(0, near[0]) * 0.6), "face": "run"}


KICK_POSES = [
    # chamber: knee up, body leaning back
    {"lean": -4, "near_leg": (88, 118), "far_leg": (-6, 6), "far_arm": (-50, 60), "face": "strain",
     "head_tilt": 4},
    # snapping out
    {"lean": -14, "near_leg": (92, 52), "far_leg": (-10, 4), "far_arm": (-70, 40), "face": "kick",
     "head_tilt": 8},
    # full extension
    {"lean": -20, "near_leg": (100, 0), "far_leg": (-12, 2), "far_arm": (-86, 30), "face": "kick",
     "head_tilt": 10},
    # hold at impact
    {"lean": -18, "near_leg": (98, 4), "far_leg": (-10, 4), "far_arm": (-80, 34), "face": "kick",
     "head_tilt": 8},
]


def kick_pose(i):
    p = dict(KICK_POSES[i])
    # the parcel is lifted clear of the kicking leg
    p["hold_at"] = rot((7.6, 3.2), p["lean"] * 0.5)
    p["hold_arm"] = (p["lean"] * 0.5 + 30, 100)
    drop = foot_drop(*p["far_leg"])
    p["hip"] = (CENTRE - 4.0, SOLE_Y - 1.0 - drop)
    return p


def speed_lines(points, pal, opacity=0.7):
    return [line(pl, WHITE, 2.2, 'opacity="%s"' % f(opacity)) for pl in points] + \
        [line(pl, pal["outline"], 0.8, 'opacity="%s"' % f(opacity * 0.5)) for pl in points]


def kick_extras(i, look):
    if i == 0:
        return []
    p = kick_pose(i)
    k, a, shin = leg_points(p["hip"], *p["near_leg"])
    out = []
    spread = [(-6, 0.0), (-2, 0.6), (3, 1.0)]
    for dy, k2 in spread[: i + 1 if i < 3 else 2]:
        out.append(path("M %s,%s Q %s,%s %s,%s" % (f(a[0] - 16), f(a[1] + dy + 10), f(a[0] - 10),
                                                   f(a[1] + dy - 2), f(a[0] - 2), f(a[1] + dy - 5)),
                        None, WHITE, 2.0, 'opacity="0.85"'))
    return out


def slide_pose():
    hip = (CENTRE - 2.0, SLIDE_FLOOR - 10.4)
    return {"hip": hip, "lean": -82, "head_tilt": 0, "head_lean": -30, "near_leg": (95, 0),
            "far_leg": (104, 24), "far_arm": (-96, -30), "face": "slide",
            "hold_at": (10.0, -3.0), "hold_arm": (40, 70), "sweat": False}


def slide_extras(pal):
    out = []
    for x, y, r in [(24, SLIDE_FLOOR - 2.5, 3.6), (17, SLIDE_FLOOR - 4.0, 2.8), (11, SLIDE_FLOOR - 2.2, 2.2)]:
        out.append(circle(x, y, r, DUST, darker(DUST, 0.35), 1.0))
    for y in (SLIDE_FLOOR - 12, SLIDE_FLOOR - 7):
        out.append(line([(6, y), (16, y)], WHITE, 1.6, 'opacity="0.8"'))
    return out


FRAMES = {}


def frame(name, w, h, what):
    """Registers a picture builder for the frame `name` (without .png)."""
    def wrap(fn):
        FRAMES[name] = (w, h, what, fn)
        return fn
    return wrap


def look_name(kind, look, index):
    """Frame names of the five looks: ani_pc_run_3 for the fresh look, ani_pc_run2_3 for look 2."""
    return "ani_pc_%s%s_%d" % (kind, "" if look == 0 else str(look), index)


FIGURE_SCALE = 0.92


def scaled(items, floor_y):
    """The courier drawn a little smaller about the middle of his soles, so he fits his body box."""
    return group(items if isinstance(items, list) else [items],
                 "translate(%s,%s) scale(%s) translate(%s,%s)" % (
                     f(CENTRE), f(floor_y), f(FIGURE_SCALE), f(-CENTRE), f(-floor_y)))


def register_courier():
    looks = ["fresh", "battered 1", "battered 2", "battered 3", "battered 4"]
    for look in range(5):
        for i in range(8):
            FRAMES[look_name("run", look, i)] = (
                CANVAS, CANVAS, "courier running, frame %d, %s look" % (i, looks[look]),
                lambda d, i=i, look=look: d.add(scaled(courier(run_pose(i), look), SOLE_Y)))
        for i in range(4):
            FRAMES[look_name("kick", look, i)] = (
                CANVAS, CANVAS, "courier kicking, frame %d, %s look" % (i, looks[look]),
                lambda d, i=i, look=look: d.add(scaled(kick_extras(i, look) + courier(kick_pose(i), look), SOLE_Y)))
        FRAMES[look_name("sl", look, 0)] = (
            CANVAS, CANVAS, "courier sliding, %s look" % looks[look],
            lambda d, look=look: d.add(scaled(slide_extras(BASE_PALETTE) + courier(slide_pose(), look),
                                              SLIDE_FLOOR)))
        for i in range(5):
            FRAMES[look_name("die0", look, i)] = (
                CANVAS, CANVAS, "courier struck by a hazard, frame %d, %s look" % (i, looks[look]),
                lambda d, i=i, look=look: hazard_death(d, i, look))
            FRAMES[look_name("die1", look, i)] = (
                CANVAS, CANVAS, "courier knocked down, frame %d, %s look" % (i, looks[look]),
                lambda d, i=i, look=look: fall_death(d, i, look))


def small_star(x, y, r, colour=YELLOW, angle=0):
    return poly([rot(q, angle, (x, y)) for q in star(x, y, r, r * 0.45, 5)], colour, OUTLINE, 1.2)


def zigzag(x, y, length, angle, pal):
    pts_ = [(0, 0), (length * 0.35, -2.2), (length * 0.55, 2.2), (length, 0)]
    pts_ = [rot(p, angle) for p in pts_]
    pts_ = [(x + p[0], y + p[1]) for p in pts_]
    return [line(pts_, OUTLINE, 3.6), line(pts_, YELLOW, 1.8)]


def smoke(x, y, r, opacity=0.85):
    return [circle(x - r * 0.6, y + r * 0.2, r * 0.7, "#8c8a88", OUTLINE, 1.0, 'opacity="%s"' % f(opacity)),
            circle(x + r * 0.5, y + r * 0.1, r * 0.8, "#a7a4a1", OUTLINE, 1.0, 'opacity="%s"' % f(opacity)),
            circle(x, y - r * 0.5, r, "#bdbab6", OUTLINE, 1.0, 'opacity="%s"' % f(opacity))]


def free_pose(lean, near_leg, far_leg, near_arm, far_arm, face, head_tilt=0, cap_off=False, drop=None,
              hip_x=CENTRE - 1.0):
    p = {"lean": lean, "near_leg": near_leg, "far_leg": far_leg, "near_arm": near_arm, "far_arm": far_arm,
         "face": face, "head_tilt": head_tilt, "parcel": False, "cap_off": cap_off, "sweat": False}
    if drop is None:
        drop = max(foot_drop(*near_leg), foot_drop(*far_leg))
    p["hip"] = (hip_x, SOLE_Y - 1.0 - drop)
    return p


HAZARD_POSES = [
    free_pose(0, (14, 0), (-14, 0), (118, 16), (-118, -16), "flash", head_tilt=-6),
    free_pose(0, (12, 0), (-12, 0), (112, 12), (-112, -12), "charred", head_tilt=-4),
    free_pose(6, (10, 6), (-10, 6), (80, 20), (-80, -20), "charred", head_tilt=6),
    free_pose(16, (36, 70), (2, 60), (30, 10), (-20, 10), "charred", head_tilt=18),
    # kneeling, slumped: the knee and the shin rest on the floor
    free_pose(30, (78, 150), (60, 140), (24, 6), (10, 10), "charred", head_tilt=26, drop=7.6),
]


def hazard_death(d, i, look):
    pal = palette_flash() if i == 0 else palette_charred()
    pose = HAZARD_POSES[i]
    d.add(scaled(courier(pose, look, pal), SOLE_Y))
    if i == 0:
        for x, y, a, ln in [(24, 34, 200, 10), (72, 30, -20, 10), (20, 56, 170, 9), (76, 54, 10, 9),
                            (48, 14, -90, 8)]:
            d.add(zigzag(x, y, ln, a, pal))
    else:
        top = pose["hip"][1] - 34 + (6 if i >= 3 else 0)
        rise = [0, 0, 4, 8, 12][i]
        d.add(smoke(pose["hip"][0] - 2, top - rise, 4.0 + i * 0.6, 0.9 - i * 0.05))
        if i >= 2:
            d.add(smoke(pose["hip"][0] + 8, top - rise - 8, 2.6 + i * 0.4, 0.7))
        if i <= 2:
            for x, y in [(30, 40), (68, 44), (36, 62)][: 4 - i]:
                d.add(small_star(x, y, 2.6, ORANGE, 15 * i))


FALL_POSES = [
    free_pose(8, (16, 16), (-18, 12), (-60, 40), (-80, 40), "shock", head_tilt=-10),
    free_pose(-20, (44, 40), (14, 50), (-150, 20), (-170, 30), "hurt", head_tilt=-14, drop=17.0),
    free_pose(-20, (50, 60), (30, 50), (-160, 20), (170, 30), "hurt", head_tilt=-10, drop=15.0),
    free_pose(-16, (70, 40), (40, 60), (-170, 10), (160, 20), "hurt", head_tilt=-10, drop=15.0),
    # lying on his back: drawn upright, then laid down
    free_pose(0, (30, 60), (6, 0), (-150, -40), (170, 20), "dazed", head_tilt=0),
]
FALL_TURN = [0, -14, -45, -75, -90]
FALL_PIVOT = (CENTRE, SOLE_Y - 12)
LYING_SHIFT = (18.0, 1.5)


def head_centre(pose):
    up = dir_down(180 - pose["lean"])
    neck = add(pose["hip"], up, TORSO)
    return add(neck, dir_down(180 - pose["lean"] - pose.get("head_lean", 0)), NECK_TO_HEAD)


def to_canvas(p, turn, shift=(0, 0)):
    """Where a point of an upright pose ends up once the figure is turned, shifted and scaled."""
    q = rot(p, turn, FALL_PIVOT)
    q = (q[0] + shift[0], q[1] + shift[1])
    return CENTRE + (q[0] - CENTRE) * FIGURE_SCALE, SOLE_Y + (q[1] - SOLE_Y) * FIGURE_SCALE


def fall_death(d, i, look):
    pose = FALL_POSES[i]
    body = courier(pose, look)
    turn = FALL_TURN[i]
    shift = LYING_SHIFT if i == 4 else (0, 0)
    if turn:
        body = [group(body, "translate(%s,%s) rotate(%s,%s,%s)" % (
            f(shift[0]), f(shift[1]), f(turn), f(FALL_PIVOT[0]), f(FALL_PIVOT[1])))]
    d.add(scaled(body, SOLE_Y))
    hx, hy = to_canvas(head_centre(pose), turn, shift)
    if i == 0:
        d.add(small_star(hx + 14, hy - 4, 4.2), small_star(hx + 17, hy + 9, 3.2), small_star(hx + 12, hy + 18, 2.6))
        d.add(line([(hx + 20, hy - 12), (hx + 26, hy - 16)], OUTLINE, 1.6),
              line([(hx + 22, hy - 1), (hx + 29, hy - 2)], OUTLINE, 1.6))
    else:
        # stars circling the head; the head's top points along the turned body
        top = rot((0, -14), turn)
        cx, cy = hx + top[0], hy + top[1]
        if i == 4:
            cx, cy = hx - 2, hy - 12
        d.add(ellipse(cx, cy, 10, 3.2, None, WHITE, 1.2, 'opacity="0.8" stroke-dasharray="3 2"'))
        d.add(small_star(cx - 8, cy, 2.8, YELLOW, 10 * i), small_star(cx + 7, cy - 1, 2.4, YELLOW, 20),
              small_star(cx, cy + 3, 2.2, YELLOW, 40))


def build(name):
    w, h, what, fn = FRAMES[name]
    d = Doc(name, w, h, what)
    fn(d)
    return d.text()


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", nargs="*", default=None, help="write only frames starting with these prefixes")
    ap.add_argument("--list", action="store_true", help="list the frames and stop")
    args = ap.parse_args(argv)
    register_courier()
    names = sorted(FRAMES)
    if args.only:
        names = [n for n in names if any(n.startswith(p) for p in args.only)]
    if args.list:
        print("\n".join(names))
        return 0
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for n in names:
        (OUT_DIR / (n + ".svg")).write_text(build(n), encoding="utf-8")
    print("wrote %d pictures to %s" % (len(names), OUT_DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
