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
import sys
from pathlib import Path
from colours import hex_of, rgb_of, darker, lighter, mix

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
        r, g, b = rgb_of(c)
        grey = (r * 0.3 + g * 0.59 + b * 0.11)
        p[k] = mix(hex_of((grey, grey * 0.95, grey * 0.9)), soot, 0.72)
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
    return [ellipse(x, y, 1.6, 2.4, pal["eye"]), circle(x + 0.5, y - 0.9, 0.7, pal["glint"])]


def draw_head(centre, tilt, pal, look, face, cap_off=False):
    eye_face = {"run": "dot", "kick": "dot", "strain": "dot", "hurt": "x", "shock": "wide",
                "charred": "white", "dazed": "x", "flash": "wide", "slide": "dot"}.get(face, "dot")
    items = []
    items.append(path("M -8.6,-3 Q -11.4,2.5 -7.6,6.4 L -4.8,2.6 Z", pal["hair"], pal["outline"], 1.6))
    if look >= 1 and not cap_off:
        items.append(path("M -9,-4.5 l -3.2,-1.2 l 1.8,2.6 z", pal["hair"], pal["outline"], 1.0))
    items.append(circle(0, 0, HEAD_R, pal["skin"], pal["outline"], 2.0))
    items.append(path("M -6.5,5.5 A 9 9 0 0 0 6.4,6.4 A 10 10 0 0 1 -6.5,5.5 Z", darker(pal["skin"], 0.12)))
    items.append(ellipse(-4.4, 2.4, 1.5, 2.0, darker(pal["skin"], 0.08), darker(pal["skin"], 0.35), 0.9))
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
    items.append(circle(8.6, 1.7, 1.8, pal["skin"]))
    items.append(path("M 8.4,-0.1 A 1.8 1.8 0 1 1 8.0,3.4", None, pal["outline"], 1.3))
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


def kick_extras(i):
    """Swish lines behind the kicking foot."""
    if i == 0:
        return []
    p = kick_pose(i)
    _, foot, _ = leg_points(p["hip"], *p["near_leg"])
    out = []
    for dy in (-6, -2, 3)[: i + 1 if i < 3 else 2]:
        out.append(path("M %s,%s Q %s,%s %s,%s" % (f(foot[0] - 16), f(foot[1] + dy + 10), f(foot[0] - 10),
                                                   f(foot[1] + dy - 2), f(foot[0] - 2), f(foot[1] + dy - 5)),
                        None, WHITE, 2.0, 'opacity="0.85"'))
    return out


def slide_pose():
    hip = (CENTRE - 2.0, SLIDE_FLOOR - 10.4)
    return {"hip": hip, "lean": -82, "head_tilt": 0, "head_lean": -30, "near_leg": (95, 0),
            "far_leg": (104, 24), "far_arm": (-96, -30), "face": "slide",
            "hold_at": (10.0, -3.0), "hold_arm": (40, 70), "sweat": False}


def slide_extras():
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
                lambda d, i=i, look=look: d.add(scaled(kick_extras(i) + courier(kick_pose(i), look), SOLE_Y)))
        FRAMES[look_name("sl", look, 0)] = (
            CANVAS, CANVAS, "courier sliding, %s look" % looks[look],
            lambda d, look=look: d.add(scaled(slide_extras() + courier(slide_pose(), look),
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


# ---------------------------------------------------------------------------------------------- effects


def puff(x, y, r, colour=DUST, opacity=1.0, ow=1.2):
    """A round dust cloud of three bumps with a light top."""
    o = 'opacity="%s"' % f(opacity) if opacity < 1 else ""
    edge = darker(colour, 0.32)
    return group([circle(x - r * 0.55, y + r * 0.15, r * 0.7, colour, edge, ow),
                  circle(x + r * 0.55, y + r * 0.2, r * 0.65, colour, edge, ow),
                  circle(x, y - r * 0.2, r * 0.85, colour, edge, ow),
                  circle(x - r * 0.55, y + r * 0.15, r * 0.7 - ow * 0.5, colour),
                  circle(x + r * 0.55, y + r * 0.2, r * 0.65 - ow * 0.5, colour),
                  circle(x - r * 0.2, y - r * 0.45, r * 0.35, lighter(colour, 0.6))], extra=o)


def burst(cx, cy, r_out, r_in, n, fill, edge, sw, core=None, core_r=0, phase=-90):
    items = [poly(star(cx, cy, r_out, r_in, n, phase), fill, edge, sw)]
    if core:
        items.append(poly(star(cx, cy, core_r, core_r * 0.6, n, phase), core))
    return items


def kick_flash(d, i):
    cx, cy = 50, 48
    o = [1.0, 1.0, 0.9, 0.6][i]
    items = []
    lengths = [30, 56, 70, 76][i]
    for k, (dy, ln) in enumerate([(-14, 0.7), (-5, 1.0), (5, 0.9), (14, 0.6)]):
        x0 = cx + 10 + i * 8
        items.append(line([(x0, cy + dy * (1 + i * 0.15)), (x0 + lengths * ln, cy + dy * (1 + i * 0.3))],
                          ORANGE, 3.2 - i * 0.5))
        items.append(line([(x0 + 2, cy + dy * (1 + i * 0.15)), (x0 + lengths * ln - 2, cy + dy * (1 + i * 0.3))],
                          WHITE, 1.4))
    if i == 0:
        items += burst(cx, cy, 16, 7, 8, YELLOW, OUTLINE, 2.0, WHITE, 8)
    elif i == 1:
        items += burst(cx, cy, 30, 13, 10, YELLOW, OUTLINE, 2.4, WHITE, 17, phase=-72)
        items.append(circle(cx, cy, 6, WHITE))
    elif i == 2:
        items.append(circle(cx, cy, 30, None, ORANGE, 5.0))
        items.append(circle(cx, cy, 30, None, YELLOW, 2.4))
        items += burst(cx, cy, 20, 9, 8, YELLOW, OUTLINE, 2.0, WHITE, 11, phase=-60)
    else:
        items.append(circle(cx, cy, 38, None, YELLOW, 2.4))
        for k in range(8):
            a = math.radians(k * 45 + 20)
            items.append(small_star(cx + 32 * math.cos(a), cy + 32 * math.sin(a), 3.4, YELLOW, k * 20))
    d.add(group(items, extra='opacity="%s"' % f(o) if o < 1 else ""))


JUMP_GROUND = 30  # the dust pictures hang 10 px below the feet: their ground line is 10 px above the bottom


def jump_dust(d, i):
    t = i / 4.0
    o = 1.0 - 0.7 * t
    for side in (-1, 1):
        for k, (dx, dy, r) in enumerate([(6, -3, 5.0), (13, -6, 4.0), (3, -9, 3.4)]):
            x = d.w / 2 + side * (dx + 10 * t)
            y = JUMP_GROUND + dy * (0.8 + 0.8 * t) - 2 * t
            d.add(puff(x, y, r * (0.7 + 0.6 * t), opacity=o))
    if i < 2:
        d.add(line([(d.w / 2 - 8, JUMP_GROUND - 12 - 4 * i), (d.w / 2 - 6, JUMP_GROUND - 20 - 4 * i)], WHITE, 1.6),
              line([(d.w / 2 + 8, JUMP_GROUND - 12 - 4 * i), (d.w / 2 + 6, JUMP_GROUND - 20 - 4 * i)], WHITE, 1.6))


def land_dust(d, i):
    t = i / 4.0
    o = 1.0 - 0.75 * t
    for side in (-1, 1):
        for k, (dx, r) in enumerate([(9, 7.0), (20, 5.8), (31, 4.6)]):
            x = d.w / 2 + side * (dx + 14 * t + k * 3 * t)
            y = JUMP_GROUND - r * 0.6 - k * 1.2 * t
            d.add(puff(x, y, r * (0.6 + 0.5 * t), opacity=o))
    if i == 0:
        d.add(line([(d.w / 2 - 20, JUMP_GROUND), (d.w / 2 + 20, JUMP_GROUND)], WHITE, 2.0, 'opacity="0.8"'))


def death_burst(d, i):
    c = d.w / 2
    if i == 0:
        d.add(circle(c, c, 12, d.radial([(0, WHITE), (0.6, WHITE), (1, YELLOW)]), ORANGE, 1.2))
    elif i == 1:
        d.add(burst(c, c, 22, 10, 12, YELLOW, OUTLINE, 1.0, WHITE, 12))
        d.add(circle(c, c, 5, WHITE))
    elif i == 2:
        d.add(circle(c, c, 18, None, ORANGE, 2.4), circle(c, c, 18, None, YELLOW, 1.0))
        d.add(burst(c, c, 12, 6, 8, YELLOW, OUTLINE, 0.9, WHITE, 6, phase=-70))
        for k in range(6):
            a = math.radians(k * 60 + 15)
            d.add(circle(c + 21 * math.cos(a), c + 21 * math.sin(a), 1.8, YELLOW, OUTLINE, 0.7))
    else:
        for k in range(8):
            a = math.radians(k * 45 + 30)
            d.add(poly([rot(q, k * 25, (c + 20 * math.cos(a), c + 20 * math.sin(a)))
                        for q in star(c + 20 * math.cos(a), c + 20 * math.sin(a), 2.6, 1.1, 4)],
                       YELLOW, OUTLINE, 0.7, 'opacity="0.75"'))
        d.add(circle(c, c, 22, None, YELLOW, 0.8, 'opacity="0.5"'))


def register_effects():
    for i in range(4):
        FRAMES["ani_pc_kick_ef%d" % i] = (160, 96, "kick flash, frame %d" % i, lambda d, i=i: kick_flash(d, i))
        FRAMES["ani_pc_ef_die%d" % i] = (48, 48, "death burst (shown at scale 2.5), frame %d" % i,
                                          lambda d, i=i: death_burst(d, i))
    for i in range(5):
        FRAMES["ani_pc_jump_ef%d" % i] = (72, 40, "take-off dust, frame %d" % i, lambda d, i=i: jump_dust(d, i))
        FRAMES["ani_pc_down_ef%d" % i] = (112, 40, "landing dust, frame %d" % i, lambda d, i=i: land_dust(d, i))
    FRAMES["img_pc_ef0_0"] = (20, 20, "running dust puff", lambda d: d.add(puff(10, 10.5, 7.2, ow=1.4)))


# ---------------------------------------------------------------------------------------------- traps


def stone_block(d, w, h):
    """A solid grey block with a bevelled top, split into stones about 50 px long."""
    top = d.linear([(0, "#c9d0d8"), (0.5, "#a9b2bc"), (1, "#8a94a0")])
    d.add(rect(1.5, 1.5, w - 3, h - 3, top, OUTLINE, 3, rx=4))
    n = max(1, round(w / 50.0))
    seg = (w - 3) / n
    for k in range(1, n):
        x = 1.5 + k * seg
        d.add(line([(x, 3), (x, h - 3)], OUTLINE, 2.2))
    for k in range(n):
        x0 = 1.5 + k * seg
        d.add(line([(x0 + 4, 6), (x0 + seg - 4, 6)], "#e6ebf0", 2.2))
        d.add(line([(x0 + 4, h - 6), (x0 + seg - 4, h - 6)], "#737d89", 2.2))
        d.add(circle(x0 + 6, h / 2, 1.8, "#737d89"), circle(x0 + seg - 6, h / 2, 1.8, "#737d89"))
        if k % 2 == 0:
            cx = x0 + seg * 0.55
            d.add(line([(cx, 9), (cx - 3, 16), (cx + 2, 21), (cx - 1, 27)], "#6a7480", 1.4))


def fire_base(d):
    glow = d.radial([(0, ORANGE, 0.55), (0.6, ORANGE, 0.25), (1, ORANGE, 0)], cy=0.7, r=0.55)
    d.add(rect(0, 0, 40, 40, glow))
    d.add(path("M 4,25 L 36,25 L 32,37 Q 20,40 8,37 Z", "#4a4f57", OUTLINE, 2.4))
    d.add(line([(7, 28), (33, 28)], "#7d858f", 1.6))
    for x in (11, 20, 29):
        d.add(line([(x, 29), (x - 1, 36)], "#2f333a", 1.4))
    d.add(ellipse(20, 25, 16, 3.4, "#d8401f", OUTLINE, 2.0))
    for x, y, r in [(12, 24.5, 2.6), (19, 23.8, 3.0), (27, 24.4, 2.6), (16, 26, 2.0), (24, 26, 2.2)]:
        d.add(circle(x, y, r, "#ffb23a", "#a3261a", 1.0))


def flame_shape(cx, base_y, width, height, tips, wobble):
    """Closed outline of a flame: a rounded bottom and a row of tongues of varying heights."""
    pts_ = [(cx + width * 0.5, base_y - 2)]
    n = len(tips)
    for k in range(n - 1, -1, -1):
        tx = cx - width * 0.5 + width * (k + 0.5) / n + wobble[k]
        pts_.append((tx + width / n * 0.45, base_y - height * tips[k] * 0.45))
        pts_.append((tx, base_y - height * tips[k]))
        pts_.append((tx - width / n * 0.45, base_y - height * tips[k] * 0.45))
    pts_.append((cx - width * 0.5, base_y - 2))
    pts_.append((cx - width * 0.3, base_y + 3))
    pts_.append((cx + width * 0.3, base_y + 3))
    return smooth_closed(pts_, 0.16)


FLAME_TIPS = [
    ([0.62, 1.0, 0.74], [1, 0, -1]),
    ([0.78, 0.86, 0.92], [0, 1, 0]),
    ([0.7, 0.96, 0.66], [-1, -1, 1]),
    ([0.86, 0.8, 0.84], [1, 1, 0]),
]


def fire_flame(d, i):
    tips, wob = FLAME_TIPS[i]
    cx, base = 22, 31
    layers = [(34, 28, "#f2493d", OUTLINE, 2.4), (26, 22, ORANGE, None, 0), (17, 15, YELLOW, None, 0),
              (8, 8, "#fff6c8", None, 0)]
    for width, height, fill, edge, sw in layers:
        d.add(path(flame_shape(cx, base, width, height, tips, [w * width / 30 for w in wob]),
                   fill, edge, sw if edge else None))
    for k, (x, y) in enumerate([(8, 10), (36, 6), (30, 16)]):
        if (k + i) % 2 == 0:
            d.add(circle(x + (i % 2) * 2, y + 4 - i, 1.6, YELLOW, OUTLINE, 0.8))


def gear(d, cx, cy, r, teeth, colour, hub_colour, spokes=4):
    pts_ = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        rr = r if k % 4 in (1, 2) else r * 0.8
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.add(poly(pts_, colour, OUTLINE, 2.4))
    d.add(circle(cx, cy, r * 0.62, darker(colour, 0.15), OUTLINE, 1.6))
    for k in range(spokes):
        a = math.pi * k / spokes * 2 + 0.4
        d.add(line([(cx + r * 0.2 * math.cos(a), cy + r * 0.2 * math.sin(a)),
                    (cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a))], lighter(colour, 0.3), r * 0.16))
    d.add(circle(cx, cy, r * 0.26, hub_colour, OUTLINE, 1.8))
    d.add(circle(cx - r * 0.06, cy - r * 0.06, r * 0.09, lighter(hub_colour, 0.5)))


def hazard_stripes(d, x, y, w, h, a=YELLOW, b="#2a2320", step=10):
    cid = d._id("clip")
    d.defs.append('<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>'
                  % (cid, f(x), f(y), f(w), f(h)))
    items = [rect(x, y, w, h, a)]
    k = -h
    while k < w + h:
        items.append(poly([(x + k, y + h), (x + k + step / 2, y + h), (x + k + step / 2 + h, y), (x + k + h, y)], b))
        k += step
    d.add(group(items, extra='clip-path="url(#%s)"' % cid))
    d.add(rect(x, y, w, h, None, OUTLINE, 2))


def moving_platform(d):
    y0, y1 = 30, 60
    hazard_stripes(d, 3, y0 + 11, 194, y1 - y0 - 13)
    d.add(rect(1.5, y0, 197, 12, d.linear([(0, "#d7dde3"), (1, "#9aa5b1")]), OUTLINE, 3, rx=3))
    d.add(line([(8, y0 + 3.5), (192, y0 + 3.5)], WHITE, 1.6, 'opacity="0.7"'))
    d.add(rect(1.5, y0, 197, y1 - y0, None, OUTLINE, 3, rx=3))
    for x in range(14, 196, 34):
        d.add(circle(x, y0 + 6, 1.8, "#6c7784", OUTLINE, 0.8))
    d.add(rect(80, y1 - 2, 40, 6, "#59616b", OUTLINE, 2, rx=2))


def door(d):
    w, h = d.w, d.h
    d.add(rect(1.5, 1.5, w - 3, h - 3, d.linear([(0, "#7f8b97"), (0.5, "#aeb8c2"), (1, "#7f8b97")], 0, 0, 1, 0),
               OUTLINE, 3, rx=3))
    for y in range(14, h - 20, 14):
        d.add(line([(5, y), (w - 5, y)], "#5f6a76", 2.2), line([(5, y + 2.4), (w - 5, y + 2.4)], "#d5dce3", 1.2))
    hazard_stripes(d, 3, h - 20, w - 6, 17)
    d.add(rect(w / 2 - 7, 6, 14, 5, RED, OUTLINE, 1.6, rx=2))
    d.add(rect(1.5, 1.5, w - 3, h - 3, None, OUTLINE, 3, rx=3))


def arrow_trap(d):
    c = d.w / 2
    d.add(circle(c, c, 20, d.radial([(0, "#b5793f"), (1, "#7c4a22")]), OUTLINE, 3))
    d.add(circle(c, c, 14, WHITE, OUTLINE, 1.6), circle(c, c, 10, RED, OUTLINE, 1.4),
          circle(c, c, 5.5, WHITE, OUTLINE, 1.2), circle(c, c, 2.4, RED))
    # a loaded crossbow across the target, pointing left
    d.add(path("M %s,%s Q %s,%s %s,%s" % (f(c + 4), f(c - 15), f(c - 4), f(c), f(c + 4), f(c + 15)),
               None, OUTLINE, 4.6))
    d.add(path("M %s,%s Q %s,%s %s,%s" % (f(c + 4), f(c - 15), f(c - 4), f(c), f(c + 4), f(c + 15)),
               None, "#6b3a1e", 2.4))
    d.add(line([(c + 4, c - 15), (c + 9, c), (c + 4, c + 15)], "#f7f3ea", 1.0))
    d.add(line([(c - 16, c), (c + 10, c)], OUTLINE, 3.4), line([(c - 16, c), (c + 10, c)], "#e8d7b0", 1.6))
    d.add(poly([(c - 20, c), (c - 13, c - 4), (c - 13, c + 4)], "#c9d0d8", OUTLINE, 1.4))


def spike_wheel(d):
    c = d.w / 2
    pts_ = star(c, c, 31, 22, 12)
    d.add(poly(pts_, "#6f7a86", OUTLINE, 2.4))
    d.add(circle(c, c, 22, "#4d5560", OUTLINE, 2))
    for k in range(12):
        a = math.radians(k * 30)
        d.add(circle(c + 18 * math.cos(a), c + 18 * math.sin(a), 1.6, "#9aa5b1"))


def flying_arrow(d):
    h = d.h
    y = h - 3.2
    d.add(line([(5, y), (d.w - 5, y)], OUTLINE, 3.2), line([(5, y), (d.w - 5, y)], "#c8894a", 1.4))
    d.add(poly([(0.8, y), (7, y - 3), (6, y), (7, y + 2.6)], "#d9dfe5", OUTLINE, 1.2))
    d.add(poly([(d.w - 8, y), (d.w - 3, y - 5.2), (d.w - 0.8, y - 5.2), (d.w - 4, y)], RED, OUTLINE, 1.0))
    d.add(poly([(d.w - 8, y), (d.w - 3, y + 2.4), (d.w - 0.8, y + 2.4), (d.w - 4, y)], RED, OUTLINE, 1.0))


def arrow_flash(d, i):
    c = d.w / 2
    if i == 0:
        d.add(burst(c, c, 10, 5, 8, WHITE, ORANGE, 1.6))
    elif i == 1:
        d.add(burst(c, c, 18, 8, 10, YELLOW, OUTLINE, 2.0, WHITE, 10))
    else:
        t = (i - 2) / 2.0
        o = 1.0 - 0.55 * t
        d.add(puff(c - 4 - 8 * t, c + 2, 7 + 4 * t, "#e4e0da", o), puff(c + 6 + 4 * t, c - 4 - 6 * t, 5 + 3 * t,
                                                                         "#d6d2cc", o))
        if i == 2:
            d.add(burst(c - 8, c, 9, 4, 8, YELLOW, OUTLINE, 1.4))


def door_switch(d, colour, up):
    c = d.w / 2
    d.add(circle(c, c, 16, d.linear([(0, "#e2e7ec"), (1, "#8d98a4")]), OUTLINE, 2.6))
    d.add(circle(c, c, 11.5, d.radial([(0, lighter(colour, 0.45)), (1, colour)], cy=0.35), OUTLINE, 2))
    arrow = [(c, c - 7), (c + 6.5, c + 0.5), (c + 2.6, c + 0.5), (c + 2.6, c + 6.5), (c - 2.6, c + 6.5),
             (c - 2.6, c + 0.5), (c - 6.5, c + 0.5)]
    if not up:
        arrow = [(x, 2 * c - y) for x, y in arrow]
    d.add(poly(arrow, WHITE, OUTLINE, 1.4))
    d.add(path("M %s,%s a 11 11 0 0 1 12,-5" % (f(c - 8), f(c - 4)), None, WHITE, 1.4, 'opacity="0.6"'))


def switch_glow(d):
    c = d.w / 2
    g = d.radial([(0, "#fff7b0", 0), (0.5, "#fff7b0", 0), (0.68, "#fff3a0", 0.75), (0.82, "#ffd23f", 0.45),
                  (1, "#ffd23f", 0)])
    d.add(circle(c, c, c, g))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        d.add(small_star(c + (c - 5) * math.cos(a), c + (c - 5) * math.sin(a), 2.6, "#fff7b0", k * 20))


def spikes(d):
    base = d.h
    mid = d.h / 2
    steel = d.linear([(0, "#eef2f5"), (0.55, "#b7c0ca"), (1, "#7c8794")], 0, 0, 1, 0)
    d.add(poly([(2, base - 1), (9, mid + 22), (16, base - 1)], steel, OUTLINE, 2.2))
    d.add(poly([(24, base - 1), (31, mid + 22), (38, base - 1)], steel, OUTLINE, 2.2))
    d.add(poly([(8, base - 1), (20, mid + 1.5), (32, base - 1)], steel, OUTLINE, 2.6))
    d.add(line([(19.2, mid + 8), (14.6, base - 10)], WHITE, 1.6, 'opacity="0.8"'))
    d.add(rect(0.5, base - 8, d.w - 1, 7.5, "#59616b", OUTLINE, 2, rx=2))
    d.add(line([(4, base - 5), (d.w - 4, base - 5)], RED, 1.6))


def jump_cradle(d):
    w, h = d.w, d.h
    d.add(path("M 2,%s L 2,4 Q 2,1.5 5,1.5 L 11,1.5 L 11,%s L %s,%s L %s,1.5 L %s,1.5 Q %s,1.5 %s,4 L %s,%s Z"
               % (f(h - 1.5), f(h - 7), f(w - 11), f(h - 7), f(w - 11), f(w - 5), f(w - 2), f(w - 2), f(w - 2),
                  f(h - 1.5)), "#4d5560", OUTLINE, 2.4))
    hazard_stripes(d, 3.5, h - 6.5, w - 7, 4.5, step=8)
    for x in (6.5, w - 6.5):
        for y in (7, 13):
            d.add(poly([(x - 3, y + 2), (x, y - 1.5), (x + 3, y + 2)], None, YELLOW, 1.4))


def jump_plate(d):
    w, h = d.w, d.h
    coil = [(w / 2 - 8, h - 1)]
    for k in range(5):
        coil.append((w / 2 + (8 if k % 2 == 0 else -8), h - 2.5 - k * 2))
    coil.append((w / 2, 6))
    d.add(line(coil, OUTLINE, 3.6), line(coil, "#c9d0d8", 1.6))
    d.add(rect(1.5, 1.5, w - 3, 6, RED, OUTLINE, 2.2, rx=2))
    d.add(line([(5, 3.4), (w - 5, 3.4)], lighter(RED, 0.5), 1.2))


def spring_pad(d, i):
    """Auto-jump pad: a 48 x 24 px body centred in the canvas; the plate moves as it springs."""
    w = d.w
    body_top, body_bottom = 32, 56
    plate = [body_top, body_top + 8, body_top - 14, body_top - 6][i]
    d.add(rect(4, body_bottom - 10, w - 8, 10, "#4d5560", OUTLINE, 2.4, rx=2))
    hazard_stripes(d, 6, body_bottom - 6, w - 12, 4, step=8)
    coil = [(w / 2 - 12, body_bottom - 10)]
    n = 5
    span = body_bottom - 10 - (plate + 6)
    for k in range(n):
        coil.append((w / 2 + (12 if k % 2 == 0 else -12), body_bottom - 10 - span * (k + 1) / (n + 1)))
    coil.append((w / 2, plate + 6))
    d.add(line(coil, OUTLINE, 4.0), line(coil, "#dfe5ea", 2.0))
    d.add(rect(4, plate, w - 8, 7, GREEN, OUTLINE, 2.4, rx=3))
    d.add(line([(9, plate + 2.4), (w - 9, plate + 2.4)], lighter(GREEN, 0.5), 1.4))
    d.add(poly([(w / 2 - 4, plate + 5.4), (w / 2, plate + 1.6), (w / 2 + 4, plate + 5.4)], None, WHITE, 1.4))


def spring_burst(d, i):
    c = d.w / 2
    top = 32 - [6, 14, 14, 10][i]
    o = [1.0, 1.0, 0.8, 0.5][i]
    items = []
    spread = [18, 26, 34, 38][i]
    items.append(path("M %s,%s Q %s,%s %s,%s" % (f(c - spread), f(top + 8), f(c), f(top - 8 - 2 * i),
                                                  f(c + spread), f(top + 8)), None, WHITE, 3.0))
    items.append(path("M %s,%s Q %s,%s %s,%s" % (f(c - spread), f(top + 8), f(c), f(top - 8 - 2 * i),
                                                  f(c + spread), f(top + 8)), None, YELLOW, 1.4))
    for side in (-1, 1):
        for k in range(2):
            x = c + side * (spread - 4 - 7 * k)
            items.append(line([(x, top + 2 - 3 * k), (x + side * 2, top - 8 - 4 * i - 3 * k)], WHITE, 1.8))
    if i >= 1:
        items.append(small_star(c - spread + 2, top - 2 - i * 2, 2.4, YELLOW, 15 * i))
        items.append(small_star(c + spread - 2, top - 4 - i * 2, 2.2, YELLOW, 30 * i))
    d.add(group(items, extra='opacity="%s"' % f(o) if o < 1 else ""))


SWITCH_LOOKS = {"jmpup": ("#4cb848", RED, 1), "ob16": ("#3b82d6", ORANGE, 2)}


def gear_switch(d, kind, i):
    """Jump-up switch machine (100 x 70, ground line 6 px above the bottom); frame i of its kicked animation."""
    body, plate, arrows = SWITCH_LOOKS[kind]
    w = d.w
    top, bottom = 28, 64
    d.add(rect(10, top, w - 20, bottom - top, d.linear([(0, lighter(body, 0.25)), (1, darker(body, 0.2))]),
               OUTLINE, 3, rx=5))
    d.add(line([(16, top + 4), (w - 16, top + 4)], WHITE, 1.6, 'opacity="0.6"'))
    d.add(rect(4, bottom - 4, w - 8, 6, "#4d5560", OUTLINE, 2, rx=2))
    push = [0, 6, 5][i]
    d.add(rect(2 + push, top + 8, 10, 22, plate, OUTLINE, 2.4, rx=3))
    d.add(line([(7 + push, top + 12), (7 + push, top + 26)], lighter(plate, 0.5), 1.4))
    lamp = ["#556070", YELLOW, "#8dff7a"][i]
    d.add(rect(34, top + 7, 44, 22, "#2a2f36", OUTLINE, 2, rx=4))
    for k in range(arrows):
        y = top + 23 - k * 8 - (arrows == 1) * 3
        d.add(poly([(56 - 9, y), (56, y - 8), (56 + 9, y)], lamp, OUTLINE, 1.4))
    for x in (16, w - 16):
        d.add(circle(x, bottom - 10, 1.8, darker(body, 0.4)))
    if i == 1:
        d.add(burst(9, top + 19, 10, 4, 8, WHITE, ORANGE, 1.4))


def switch_gear(d, colour, hub):
    c = d.w / 2
    gear(d, c, c, c - 2, 12, colour, hub, spokes=5)


def cardboard(d, x, y, w, h, colour=BOX, tape=True, crack=False, flaps=False, angle=0, icon=None):
    items = [rect(x, y, w, h, colour, OUTLINE, 2.6, rx=2.5),
             rect(x + 2, y + h - 7, w - 4, 5, darker(colour, 0.14)),
             line([(x + 4, y + 3.5), (x + w - 4, y + 3.5)], lighter(colour, 0.4), 1.6)]
    if tape:
        items.append(rect(x + w / 2 - 4, y + 1.3, 8, h - 2.6, TAPE))
        items.append(line([(x + w / 2 - 4, y + 1.3), (x + w / 2 - 4, y + h - 1.3)], darker(TAPE, 0.2), 0.8))
    if flaps:
        items.append(poly([(x + 2, y), (x - 4, y - 9), (x + w * 0.4, y - 6), (x + w / 2, y)], lighter(colour, 0.1),
                          OUTLINE, 2.2))
        items.append(poly([(x + w / 2, y), (x + w * 0.62, y - 7), (x + w + 4, y - 10), (x + w - 2, y)],
                          darker(colour, 0.08), OUTLINE, 2.2))
    if crack:
        cx = x + w * 0.28
        items.append(line([(cx, y + h * 0.2), (cx + 4, y + h * 0.38), (cx - 1, y + h * 0.52), (cx + 5, y + h * 0.7)],
                          OUTLINE, 1.8))
        items.append(line([(cx + 4, y + h * 0.38), (cx + 10, y + h * 0.42)], OUTLINE, 1.4))
    if icon == "glass":
        gx, gy = x + w * 0.78, y + h * 0.42
        items.append(path("M %s,%s l 6,0 q 0,6 -3,7 l 0,4 l 3,0 l -6,0 l 3,0 l 0,-4 q -3,-1 -3,-7 z"
                          % (f(gx - 3), f(gy - 5)), None, RED, 1.4))
    if icon == "up":
        gx, gy = x + w * 0.8, y + h * 0.45
        for dx in (-3, 3):
            items.append(line([(gx + dx, gy + 5), (gx + dx, gy - 4)], OUTLINE, 1.4))
            items.append(line([(gx + dx - 2.4, gy - 1.6), (gx + dx, gy - 4.4), (gx + dx + 2.4, gy - 1.6)], OUTLINE,
                              1.4))
    if angle:
        return group(items, "rotate(%s,%s,%s)" % (f(angle), f(x + w / 2), f(y + h)))
    return group(items)


def kickable_stack(d):
    """Type 30: three cardboard boxes stacked, 60 x 120 with its foot on the bottom edge."""
    d.add(cardboard(d, 2, 78, 56, 40.5, crack=True, icon="up"))
    d.add(cardboard(d, 6, 42, 48, 36, colour=mix(BOX, "#c8874a", 0.5), icon="glass", angle=-2))
    d.add(cardboard(d, 10, 12, 40, 30, crack=True, flaps=True, angle=3))


def kickable_child(d):
    """Small squashed box at the stack's foot (drawn 7 px left of the stack)."""
    d.add(cardboard(d, 1.5, 9, 24, 17.5, colour=lighter(BOX, 0.08), crack=True))
    d.add(path("M 5,12 l 4,3 l 4,-2", None, OUTLINE, 1.3))


def kickable_tall(d):
    """Type 300: one tall carton, 60 x 120, taped in a cross and already split at one corner."""
    d.add(cardboard(d, 4, 10, 52, 108.5, colour=mix(BOX, "#e0b070", 0.5), flaps=True, crack=True, icon="up"))
    d.add(rect(6, 56, 48, 8, TAPE), line([(6, 56), (54, 56)], darker(TAPE, 0.2), 0.8))
    d.add(rect(4, 10, 52, 108.5, None, OUTLINE, 2.6, rx=2.5))
    d.add(path("M 56,92 l -8,6 l 8,4", "#8a5a2a", OUTLINE, 1.6))
    # a crumpled dent where it has been knocked before
    for k in range(5):
        a = math.radians(k * 72 + 10)
        d.add(line([(40 + 2 * math.cos(a), 84 + 2 * math.sin(a)), (40 + 7 * math.cos(a), 84 + 7 * math.sin(a))],
                   darker(BOX, 0.45), 1.4))


def steel_crate(d):
    """Type 41: a riveted steel crate that no kick can move, 60 x 120."""
    d.add(rect(1.5, 1.5, 57, 117, d.linear([(0, "#7b8794"), (0.5, "#a3adb8"), (1, "#66717d")], 0, 0, 1, 0),
               OUTLINE, 3, rx=4))
    for y0, y1 in ((6, 58), (62, 114)):
        d.add(rect(6, y0, 48, y1 - y0, None, "#4d5560", 2.4, rx=2))
        d.add(line([(8, y0 + 2), (52, y1 - 2)], "#4d5560", 4), line([(52, y0 + 2), (8, y1 - 2)], "#4d5560", 4))
        d.add(line([(8, y0 + 2), (52, y1 - 2)], "#c3cbd3", 1.4), line([(52, y0 + 2), (8, y1 - 2)], "#c3cbd3", 1.4))
        for x in (9, 51):
            for y in (y0 + 3, y1 - 3):
                d.add(circle(x, y, 2.0, "#d9dfe5", OUTLINE, 1.0))
    hazard_stripes(d, 3, 55, 54, 10)
    d.add(path("M 24,82 q 0,-9 6,-9 q 6,0 6,9", None, OUTLINE, 3.6), path("M 24,82 q 0,-9 6,-9 q 6,0 6,9", None,
                                                                             "#c9d0d8", 1.6))
    d.add(rect(21, 81, 18, 14, YELLOW, OUTLINE, 2.2, rx=2), circle(30, 87, 2, OUTLINE))
    d.add(rect(1.5, 1.5, 57, 117, None, OUTLINE, 3, rx=4))


def gift_box(d, opened):
    d.add(group(gift_box_items(d, opened), "translate(8,5)"))


def gift_box_items(d, opened):
    items = []
    d = _Collect(d, items)
    c = 32
    red, ribbon = "#ef3d5a", YELLOW
    body = (c - 20, 26, 40, 32)
    d.add(rect(body[0], body[1], body[2], body[3], d.linear([(0, lighter(red, 0.15)), (1, darker(red, 0.15))]),
               OUTLINE, 2.6, rx=2))
    d.add(rect(c - 4, body[1] + 1.3, 8, body[3] - 2.6, ribbon), line([(c - 4, 27), (c - 4, 57)], darker(ribbon, 0.2),
                                                                         0.8))
    for x, y in [(c - 13, 34), (c + 12, 46), (c - 10, 51)]:
        d.add(circle(x, y, 2.0, "#ffd0d8"))
    if not opened:
        d.add(rect(c - 24, 17, 48, 11, red, OUTLINE, 2.6, rx=2), rect(c - 4, 18.3, 8, 8.4, ribbon))
        for side in (-1, 1):
            loop = [ellipse(0, 0, 8, 4.6, ribbon, OUTLINE, 2.2), ellipse(side * 2.5, 0, 3, 1.6, darker(ribbon, 0.25))]
            d.add(group(loop, "translate(%s,12.5) rotate(%s)" % (f(c + side * 7), f(-side * 24))))
        d.add(circle(c, 16.5, 3.2, darker(ribbon, 0.1), OUTLINE, 1.8))
    else:
        d.add(rect(c - 18, 22.5, 36, 5, darker(red, 0.45)))
        glow = d.radial([(0, "#fff7c0", 0.95), (0.5, YELLOW, 0.55), (1, YELLOW, 0)])
        d.add(ellipse(c, 12, 22, 16, glow))
        d.add(group([rect(-24, -5.5, 48, 11, red, OUTLINE, 2.6, rx=2), rect(-4, -4.2, 8, 8.4, ribbon)],
                    "translate(%s,%s) rotate(28)" % (f(c + 17), f(11))))
        d.add(small_star(c - 2, 8, 6.5), small_star(c - 14, 14, 3.2, WHITE, 20), small_star(c + 10, 3, 3.6, WHITE, 40))
        d.add(rect(body[0], body[1], body[2], body[3], None, OUTLINE, 2.6, rx=2))
    return items


class _Collect:
    """Lets a drawing function that calls d.add() collect its shapes into a list (to group them)."""

    def __init__(self, doc, items):
        self.doc, self.items = doc, items

    def add(self, *its):
        for it in its:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.items.append(it)

    def __getattr__(self, name):
        return getattr(self.doc, name)


def kickdown_frame(d):
    """Type 43: a tall gate the courier runs through, 60 x 124, its feet on the bottom edge."""
    h = d.h
    for x in (3, 49):
        d.add(rect(x, 22, 8, h - 24, d.linear([(0, "#d9dfe5"), (1, "#8d98a4")], 0, 0, 1, 0), OUTLINE, 2.4, rx=2))
        d.add(rect(x - 2, h - 7, 12, 6, "#4d5560", OUTLINE, 2, rx=1.5))
    d.add(rect(1.5, 8, 57, 20, "#3b82d6", OUTLINE, 2.6, rx=4))
    d.add(poly([(22, 13), (38, 13), (38, 16), (44, 16), (30, 25), (16, 16), (22, 16)], WHITE, OUTLINE, 1.4))


def kickdown_banner(d):
    """The paper banner across the gate (hidden once the courier has burst through it)."""
    hazard_stripes(d, 9, 62, 42, 12, a=WHITE, b=RED, step=9)
    d.add(line([(9, 62), (9, 74)], OUTLINE, 2), line([(51, 62), (51, 74)], OUTLINE, 2))


def kickdown_lamp(d):
    """The lamp on top of the gate's board."""
    d.add(rect(25, 2, 10, 6.5, "#4d5560", OUTLINE, 1.6, rx=1))
    d.add(path("M 25,3 Q 30,-4.4 35,3 Z", d.radial([(0, "#fff1a0"), (1, ORANGE)], cy=0.8), OUTLINE, 1.6))


def kick_piece(d):
    d.add(poly([(3, 6), (15, 2.5), (21, 9), (18, 20), (7, 21), (2.5, 14)], BOX, OUTLINE, 2.2))
    d.add(poly([(9, 3.5), (14, 3), (13, 20.5), (9, 21)], TAPE))
    d.add(line([(5, 17), (9, 13), (12, 15)], darker(BOX, 0.4), 1.2))
    d.add(poly([(3, 6), (15, 2.5), (21, 9), (18, 20), (7, 21), (2.5, 14)], None, OUTLINE, 2.2))


def register_traps():
    reg = FRAMES
    for name, w in (("img_obj_40", 40), ("img_obj_100", 100), ("img_obj_200", 200)):
        reg[name] = (w, 40, "solid stone block %d x 40" % w, lambda d: stone_block(d, d.w, d.h))
    reg["img_obj_fire0"] = (40, 40, "fire: brazier (40 x 40 cell)", fire_base)
    for i in range(4):
        reg["img_obj_fire%d" % (i + 1)] = (44, 48, "fire: flames, frame %d (child centred on the brazier)" % (i + 1),
                                           lambda d, i=i: fire_flame(d, i))
    reg["img_obj_move"] = (200, 90, "moving platform: 200 x 30 slab centred, gears at x 10 and 190",
                           moving_platform)
    reg["img_obj_door3"] = (84, 84, "gear wheel of the moving platform (drawn at scale 0.6)",
                            lambda d: gear(d, 42, 42, 40, 12, "#c9d0d8", ORANGE))
    reg["img_obj_door4"] = (40, 200, "steel door 40 x 200", door)
    reg["img_obj_arrow0"] = (48, 48, "arrow trap: target with a loaded crossbow", arrow_trap)
    reg["img_obj_arrow1"] = (64, 64, "arrow trap: spiked wheel behind the target", spike_wheel)
    reg["img_obj_arrow"] = (24, 8, "flying arrow, tip at the bottom left (anchor 0,0)", flying_arrow)
    for i in range(5):
        reg["img_obj_arrowef%d" % i] = (48, 48, "arrow trap flash, frame %d" % i, lambda d, i=i: arrow_flash(d, i))
    reg["img_obj_open"] = (36, 36, "door switch: opening", lambda d: door_switch(d, GREEN, True))
    reg["img_obj_close"] = (36, 36, "door switch: closing", lambda d: door_switch(d, RED, False))
    reg["img_obj_open1"] = (44, 44, "door switch glow ring", switch_glow)
    reg["img_sting"] = (40, 80, "floor spikes: 40 x 40 triangle in the lower half, point at the centre", spikes)
    reg["img_obj_jump0"] = (64, 24, "jump box cradle (anchor 0.5,0)", jump_cradle)
    reg["img_obj_jump1"] = (48, 16, "jump box spring plate (anchor 0.5,1 at y 16)", jump_plate)
    for i in range(4):
        reg["img_smjump_%d" % i] = (56, 88, "spring pad 48 x 24 centred, frame %d" % i,
                                    lambda d, i=i: spring_pad(d, i))
        reg["img_smjumpani%d" % i] = (80, 88, "spring pad burst (anchor 0.5,1 at the pad's top), frame %d" % i,
                                      lambda d, i=i: spring_burst(d, i))
    for i in range(3):
        reg["img_jmpup_%d" % i] = (100, 70, "jump-up switch, kicked frame %d" % i,
                                   lambda d, i=i: gear_switch(d, "jmpup", i))
        reg["img_ob16_%d" % (i + 3)] = (100, 70, "high jump-up switch, kicked frame %d" % i,
                                        lambda d, i=i: gear_switch(d, "ob16", i))
    reg["img_ob16_6"] = (76, 76, "gear behind the jump-up switch", lambda d: switch_gear(d, "#c9d0d8", RED))
    reg["img_ob16_7"] = (84, 84, "gear behind the high jump-up switch", lambda d: switch_gear(d, "#f2c14e", "#3b82d6"))
    reg["img_ob8_3"] = (60, 120, "kickable stack of cardboard boxes", kickable_stack)
    reg["img_obj_kick1_1"] = (28, 28, "small box at the foot of the kickable stack (anchor 0,0 at -7,0)",
                              kickable_child)
    reg["img_ob8_2"] = (60, 120, "kickable tall carton (second look)", kickable_tall)
    reg["img_obj_kick1"] = (60, 120, "unkickable steel crate", steel_crate)
    reg["img_giftbox_0"] = (80, 80, "gift box 48 x 48 centred, closed", lambda d: gift_box(d, False))
    reg["img_giftbox_1"] = (80, 80, "gift box 48 x 48 centred, opened", lambda d: gift_box(d, True))
    reg["img_kickdown1"] = (60, 124, "kick-down gate", kickdown_frame)
    reg["img_kickdown2"] = (60, 124, "kick-down gate banner (tag 801)", kickdown_banner)
    reg["img_kickdown3"] = (60, 124, "kick-down gate lamp (tag 802)", kickdown_lamp)
    reg["img_kick_particle"] = (24, 24, "burst piece of a kicked box", kick_piece)


# ---------------------------------------------------------------------------------------------- tiles
#
# Every box tile, seam cover and piece repeats one pattern 48 px wide, and every tile starts on a
# multiple of 48 from the box's left edge (the tiling table only uses 48, 96, 144, 192 and 240), so
# neighbouring tiles continue the pattern. Each tile has its own outline on both sides (a box of one
# tile needs them); the 16-px cover drawn centred on a seam repeats the pattern there without outlines
# and so hides the two edges that meet.

PERIOD = 48
GROUND_H = 640       # ground tiles: tall enough that a standing box reaches the ground line
GROUND_TOP = 31      # the box's top edge lies 31 px below the tile's top edge
OBJ_H = 48
COVER_W = 16
GRASS = "#5cc43e"
GRASS_DARK = "#3f9a2c"
SOIL = "#b9794a"
STONE = "#d39a63"
STONE_EDGE = "#7a4a27"


def clip_rect(d, x, y, w, h):
    cid = d._id("clip")
    d.defs.append('<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>'
                  % (cid, f(x), f(y), f(w), f(h)))
    return 'clip-path="url(#%s)"' % cid


def stone_rows(x0, x1, y0, y1, offset, row_h=32, soil_grad=None):
    """Stones in staggered rows; `offset` is the pattern x of the picture's x 0."""
    items = []
    y = y0
    row = 0
    while y < y1:
        shift = 0 if row % 2 == 0 else PERIOD / 2
        start = math.floor((x0 + offset - shift) / PERIOD) * PERIOD + shift - offset
        x = start
        while x < x1:
            w = PERIOD
            items.append(rect(x + 2.5, y + 2.5, w - 5, row_h - 5, STONE, STONE_EDGE, 2, rx=6))
            items.append(line([(x + 8, y + 6.5), (x + w - 12, y + 6.5)], lighter(STONE, 0.45), 2.0))
            items.append(line([(x + 10, y + row_h - 6), (x + w - 8, y + row_h - 6)], darker(STONE, 0.12), 2.0))
            x += w
        y += row_h
        row += 1
    return items


def grass_cap(x0, x1, y, offset, blades=True):
    """The grassy lip of a box top at y: a band with scalloped drips and a few short blades above."""
    items = []
    d_ = "M %s,%s L %s,%s L %s,%s " % (f(x0), f(y - 1), f(x1), f(y - 1), f(x1), f(y + 8))
    start = math.floor((x1 + offset) / 12) * 12 - offset
    x = start
    while x > x0 - 12:
        deep = 4 if int(round((x + offset) / 12)) % 2 == 0 else 2
        d_ += "Q %s,%s %s,%s " % (f(x - 6), f(y + 8 + deep * 2), f(x - 12), f(y + 8))
        x -= 12
    d_ += "L %s,%s Z" % (f(x0), f(y - 1))
    items.append(path(d_, GRASS, None))
    items.append(line([(x0, y + 1.2), (x1, y + 1.2)], lighter(GRASS, 0.45), 2.0))
    if blades:
        start = math.floor((x0 + offset) / 16) * 16 - offset
        x = start
        while x < x1 + 16:
            k = int(round((x + offset) / 16)) % 3
            bx = x + 5 + k * 3
            items.append(path("M %s,%s l 1.5,-%s l 1.5,%s Z" % (f(bx - 1.5), f(y), f(3 + k), f(3 + k)),
                              GRASS_DARK))
            x += 16
    return items


def tile_body(d, w, h, top, offset, sides, underside=True):
    """Pattern of a tile of width w and height h whose box top is at `top`; sides: draw the side outlines."""
    clip = clip_rect(d, 0, 0, w, h)
    body = [rect(0, top, w, h - top, d.linear([(0, SOIL), (0.25, darker(SOIL, 0.12)), (1, darker(SOIL, 0.45))]))]
    body += stone_rows(0, w, top + 10, h - (10 if underside else 0), offset)
    if underside:
        body.append(rect(0, h - 12, w, 12, darker(SOIL, 0.5)))
        start = math.floor(offset / 24) * 24 - offset
        x = start
        while x < w + 24:
            k = int(round((x + offset) / 24)) % 2
            body.append(path("M %s,%s q 2,6 -1,%s" % (f(x + 8 + 6 * k), f(h - 3), f(4 + 3 * k)), None, "#6e4526", 1.6))
            x += 24
        body.append(line([(0, h - 12), (w, h - 12)], OUTLINE, 2.2))
    body += grass_cap(0, w, top, offset)
    body.append(line([(0, top - 0.5), (w, top - 0.5)], OUTLINE, 2.4))
    d.add(group(body, extra=clip))
    if sides:
        d.add(rect(0, top - 1.7, 3, h - top + 1.7, OUTLINE), rect(w - 3, top - 1.7, 3, h - top + 1.7, OUTLINE))
        d.add(line([(4.5, top + 3), (4.5, h - 14)], darker(SOIL, 0.3), 1.6, 'opacity="0.6"'))
        if underside:
            d.add(line([(1.5, h - 1.5), (w - 1.5, h - 1.5)], OUTLINE, 3))


def ground_tile(d):
    tile_body(d, d.w, d.h, GROUND_TOP, 0, True)


def ground_cover(d):
    tile_body(d, d.w, d.h, GROUND_TOP, PERIOD - COVER_W / 2, False)
    d.add(line([(0, d.h - 1.5), (d.w, d.h - 1.5)], OUTLINE, 3))


def object_tile(d, offset=0, sides=True):
    """One 48-px row: a floating slab, grass on top, one row of stones, a rounded underside."""
    w, h = d.w, d.h
    clip = clip_rect(d, 0, 0, w, h)
    body = [rect(0, 0, w, h, d.linear([(0, SOIL), (1, darker(SOIL, 0.3))]))]
    body += stone_rows(0, w, 10, 42, offset, row_h=32)
    body.append(rect(0, h - 6, w, 6, darker(SOIL, 0.5)))
    body.append(line([(0, h - 6), (w, h - 6)], OUTLINE, 2))
    body += grass_cap(0, w, 1.5, offset, blades=False)
    d.add(group(body, extra=clip))
    d.add(line([(0, 1.5), (w, 1.5)], OUTLINE, 3), line([(0, h - 1.5), (w, h - 1.5)], OUTLINE, 3))
    if sides:
        d.add(rect(1.5, 1.5, w - 3, h - 3, None, OUTLINE, 3, rx=3))


def bottom_strip(d):
    """Contact shadow at the foot of a standing box, scaled sideways with the box; even across its width."""
    d.add(rect(0, 0, d.w, d.h, d.linear([(0, "#2a170b", 0), (0.6, "#2a170b", 0.18), (1, "#2a170b", 0.42)])))


def ground_strip(d):
    """The ground under the courier: 295 px, wraps onto itself; the surface is 10 px above its centre."""
    w, h = d.w, d.h
    surface = 14
    d.add(rect(0, surface, w, h - surface, d.linear([(0, "#8a6a45"), (0.55, "#5e4b35"), (1, "#4b4031")])))
    for x, y, r in [(30, 30, 3), (84, 36, 2.4), (140, 28, 3.4), (190, 38, 2.2), (238, 31, 2.8), (270, 40, 2)]:
        d.add(ellipse(x, y, r * 1.6, r, "#a07a50", "#4b3a28", 1.2))
    scallop = w / 10.0
    d_ = "M 0,%s L %s,%s L %s,%s " % (f(surface - 1), f(w), f(surface - 1), f(w), f(surface + 6))
    for k in range(10):
        x = w - k * scallop
        deep = 5 if k % 2 == 0 else 3
        d_ += "Q %s,%s %s,%s " % (f(x - scallop / 2), f(surface + 6 + deep * 2), f(x - scallop), f(surface + 6))
    d_ += "Z"
    d.add(path(d_, GRASS))
    d.add(line([(0, surface + 1), (w, surface + 1)], lighter(GRASS, 0.45), 2))
    d.add(line([(0, surface - 0.8), (w, surface - 0.8)], OUTLINE, 2.4))
    for k in range(18):
        bx = 8 + k * (w / 18.0) + (k % 3) * 2
        hgt = 3 + (k * 7) % 3
        d.add(path("M %s,%s l 1.6,-%s l 1.6,%s Z" % (f(bx), f(surface - 1), f(hgt), f(hgt)), GRASS_DARK))


def guide_mark(d):
    w, h = d.w, d.h
    beam = d.linear([(0, YELLOW, 0), (0.3, "#fff3a0", 0.55), (0.5, WHITE, 0.75), (0.7, "#fff3a0", 0.55),
                     (1, YELLOW, 0)], 0, 0, 1, 0)
    fade = d.linear([(0, WHITE, 0), (0.35, WHITE, 1), (1, WHITE, 1)])
    mid = d._id("mask")
    d.defs.append('<mask id="%s"><rect x="0" y="0" width="%d" height="%d" fill="%s"/></mask>' % (mid, w, h, fade))
    d.add(rect(8, 0, w - 16, h, beam, extra='mask="url(#%s)"' % mid))
    d.add(ellipse(w / 2, h - 10, 24, 7, None, YELLOW, 3.0, 'opacity="0.9"'))
    d.add(ellipse(w / 2, h - 10, 24, 7, None, WHITE, 1.2))
    for k, y in enumerate((h - 34, h - 54)):
        chev = [(w / 2 - 11, y + 8), (w / 2, y - 2), (w / 2 + 11, y + 8)]
        d.add(line(chev, OUTLINE, 6.4, 'opacity="%s"' % f(0.9 - 0.3 * k)),
              line(chev, YELLOW, 3.6, 'opacity="%s"' % f(1.0 - 0.3 * k)))


def lost_parcel(d):
    d.add(draw_parcel((d.w / 2, d.h / 2), -6, BASE_PALETTE, 0, 1.9))


def marker_glow(d):
    c = d.w / 2
    d.add(circle(c, c, c, d.radial([(0, "#fffbe0", 0.95), (0.35, YELLOW, 0.7), (0.7, ORANGE, 0.3), (1, ORANGE, 0)])))


def curtain_band(d):
    w, h = d.w, d.h
    d.add(rect(0, 0, w, h, d.linear([(0, "#2a1c2e"), (0.5, "#3c2942"), (1, "#2a1c2e")])))
    stripe_y, stripe_h = 38, 24
    hazard_stripes(d, -4, stripe_y, w + 8, stripe_h, a=YELLOW, b="#1e1a18", step=24)
    for y in (6, h - 8):
        for x in range(12, w, 40):
            d.add(circle(x, y, 2.4, "#5a4360"))


def broken_parcel(d):
    """Curtain picture: the squashed parcel with a red failure stamp."""
    cx, cy = d.w / 2, d.h / 2 + 6
    for x, y, r in [(cx - 62, cy + 30, 11), (cx + 64, cy + 32, 10), (cx - 40, cy + 40, 8), (cx + 40, cy + 42, 8)]:
        d.add(puff(x, y, r))
    box = [(cx - 54, cy - 18), (cx - 10, cy - 30), (cx + 30, cy - 22), (cx + 56, cy - 28), (cx + 52, cy + 30),
           (cx + 10, cy + 38), (cx - 30, cy + 34), (cx - 58, cy + 36)]
    d.add(poly(box, BOX, OUTLINE, 4))
    d.add(poly([(cx - 56, cy + 20), (cx + 53, cy + 16), (cx + 52, cy + 30), (cx + 10, cy + 38), (cx - 30, cy + 34),
                (cx - 58, cy + 36)], darker(BOX, 0.15)))
    d.add(poly([(cx - 8, cy - 29), (cx + 8, cy - 27), (cx + 10, cy + 37), (cx - 8, cy + 36)], TAPE))
    for pts_ in ([(cx - 40, cy - 10), (cx - 30, cy + 2), (cx - 38, cy + 14)], [(cx + 24, cy - 18), (cx + 32, cy - 4),
                                                                                 (cx + 22, cy + 8)]):
        d.add(line(pts_, darker(BOX, 0.45), 2.4))
    d.add(poly(box, None, OUTLINE, 4))
    d.add(poly([(cx + 30, cy - 22), (cx + 44, cy - 44), (cx + 60, cy - 40), (cx + 56, cy - 28)], lighter(BOX, 0.1),
               OUTLINE, 3))
    stamp = group([circle(0, 0, 26, None, RED, 5), line([(-14, -14), (14, 14)], RED, 7), line([(-14, 14), (14, -14)],
                                                                                           RED, 7)],
                  "translate(%s,%s) rotate(-12)" % (f(cx + 4), f(cy + 2)), 'opacity="0.9"')
    d.add(stamp)
    for k in range(3):
        d.add(small_star(cx - 70 + k * 8, cy - 36 - k * 6, 5 - k, YELLOW, k * 20))


def rival_face(d):
    """Curtain picture: the rival grinning in from the right."""
    cx, cy = d.w / 2 + 4, d.h / 2 + 4
    d.add(path("M %s,%s Q %s,%s %s,%s L %s,%s Z" % (f(cx - 44), f(d.h), f(cx - 40), f(cy + 30), f(cx + 2),
                                                     f(cy + 34), f(d.w), f(d.h)), RIVAL, OUTLINE, 3.4))
    d.add(poly([(cx - 14, cy + 34), (cx, cy + 60), (cx + 12, cy + 34)], WHITE, OUTLINE, 2.6))
    d.add(poly([(cx - 4, cy + 38), (cx, cy + 58), (cx + 4, cy + 38)], "#2a1c2e"))
    d.add(circle(cx, cy, 38, SKIN, OUTLINE, 3.4))
    d.add(ellipse(cx + 34, cy + 4, 6, 8, SKIN, darker(SKIN, 0.4), 2))
    d.add(path("M %s,%s C %s,%s %s,%s %s,%s Z" % (f(cx - 40), f(cy - 8), f(cx - 44), f(cy - 62), f(cx + 44),
                                                   f(cy - 62), f(cx + 40), f(cy - 10)), RIVAL, OUTLINE, 3.4))
    d.add(path("M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % (f(cx - 40), f(cy - 12), f(cx - 64), f(cy - 16),
                                                           f(cx - 72), f(cy - 4), f(cx - 54), f(cy - 2), f(cx - 38),
                                                           f(cy - 4)), darker(RIVAL, 0.25), OUTLINE, 3))
    d.add(poly([(cx - 4, cy - 40), (cx + 6, cy - 40), (cx, cy - 30), (cx + 8, cy - 30), (cx - 6, cy - 14),
                (cx - 2, cy - 26), (cx - 10, cy - 26)], YELLOW, OUTLINE, 1.8))
    for ex in (cx - 16, cx + 10):
        d.add(path("M %s,%s Q %s,%s %s,%s" % (f(ex - 7), f(cy + 2), f(ex), f(cy - 6), f(ex + 7), f(cy + 2)),
                   WHITE, OUTLINE, 2.4))
        d.add(circle(ex - 2, cy, 2.6, OUTLINE))
        d.add(line([(ex - 8, cy - 7), (ex + 7, cy - 11 if ex < cx else cy - 4)], OUTLINE, 3))
    d.add(path("M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z" % (f(cx - 22), f(cy + 14), f(cx - 4), f(cy + 10), f(cx + 20),
                                                           f(cy + 12), f(cx + 10), f(cy + 30), f(cx - 12),
                                                           f(cy + 26)), WHITE, OUTLINE, 2.6))
    d.add(line([(cx - 18, cy + 17), (cx + 16, cy + 16)], OUTLINE, 1.4))
    d.add(path("M %s,%s q 8,-7 16,0 q 8,-7 16,0 l 0,2 q -8,-3 -16,1 q -8,-4 -16,0 z" % (f(cx - 20), f(cy + 10)),
               "#2a1c2e", OUTLINE, 1.4))
    d.add(circle(cx - 30, cy + 4, 3, "#ff8e7a", extra='opacity="0.5"'))
    hand = (cx - 48, cy + 40)
    d.add(circle(hand[0], hand[1], 11, SKIN, OUTLINE, 3))
    d.add(rect(hand[0] - 5, hand[1] - 30, 9, 22, SKIN, OUTLINE, 3, rx=4.5))
    for k in range(3):
        d.add(line([(hand[0] + 4, hand[1] - 4 + k * 5), (hand[0] + 9, hand[1] - 4 + k * 5)], OUTLINE, 1.6))


def register_scenery():
    reg = FRAMES
    for w in (48, 96, 144, 192, 240):
        reg["img_%d" % w] = (w, GROUND_H, "ground tile %d px; the box top is 31 px below its top" % w, ground_tile)
        reg["img_obj_%d" % w] = (w, OBJ_H, "object tile %d px, one 48-px row" % w, object_tile)
    reg["img_cov"] = (COVER_W, GROUND_H, "seam cover of the ground tiles", ground_cover)
    reg["img_obj_cov"] = (COVER_W, OBJ_H, "seam cover of the object tiles",
                          lambda d: object_tile(d, PERIOD - COVER_W / 2, False))
    reg["img_ground0_0a"] = (24, GROUND_H, "24-px hanging piece", ground_tile)
    reg["img_bot"] = (240, 40, "contact shadow at the foot of a standing box (scaled W/240)", bottom_strip)
    reg["img_ground1_6"] = (295, 48, "ground strip, wraps left to right", ground_strip)
    reg["img_jg_ef0"] = (56, 96, "jump guide mark", guide_mark)
    reg["img_box0"] = (36, 32, "the lost parcel", lost_parcel)
    reg["img_ob_box2"] = (40, 40, "failure marker glow (drawn at scale 5)", marker_glow)
    reg["img_ed_d0"] = (960, 100, "curtain band", curtain_band)
    reg["img_ed_d1"] = (140, 150, "curtain picture: the rival grinning (drawn at scale 2)", rival_face)
    reg["img_ed_d2"] = (180, 120, "curtain picture: the squashed parcel (drawn at scale 2)", broken_parcel)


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
    register_effects()
    register_traps()
    register_scenery()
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
