#!/usr/bin/env python3
"""Writes the interface, background and screen pictures of Parcel Rush as SVG files.

Run by hand from anywhere:  python3 tools/art-gen/ui_art.py [--only NAME_PREFIX ...] [--list]
The SVGs land in assets/art/<sheet>/ and assets/art/images/ and are committed; they are the editable
source (open them in Inkscape). Re-running the generator overwrites them, so a picture touched up by
hand should be left out with --only.

Every picture keeps the size the game lays it out with; the sheet packer trims transparent margins
and keeps that size as the frame's original size. Texts are set in NanumGothic. A picture with words
is written twice: NAME.svg in Korean and NAME_en.svg in English, the same size and layout, so that the
game can take either; English words that would leave their room are set smaller to fit it (measured
with the font's own advances through fontTools, Debian's python3-fonttools).
"""

import argparse
import math
import random
import sys
from pathlib import Path
from xml.sax.saxutils import escape
from colours import darker, lighter, mix
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "assets" / "art"

OUTLINE = "#3b2314"
FONT_EB = "'NanumGothic ExtraBold', NanumGothicExtraBold, NanumGothic"
FONT_B = "NanumGothic"
FONT_FILES = {FONT_EB: "/usr/share/fonts/truetype/nanum/NanumGothicExtraBold.ttf",
              FONT_B: "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"}

# The courier's company colours and the rival's, shared by every picture that shows them.
COURIER_CAP = "#ff8a1f"
COURIER_SHIRT = "#2f7fdc"
RIVAL_SUIT = "#7b3fb0"

ORANGE = "#ff8a1f"
SKY = "#2fa8ff"
GREEN = "#4cc23a"
RED = "#f2493d"
YELLOW = "#ffd23f"
PURPLE = "#9b59d0"
GREY = "#9aa3ad"


# ---------------------------------------------------------------------------------------------- svg


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), escape(fmt(v), {'"': "&quot;"})))
    return " ".join(out)


class Svg:
    """One picture: a list of elements and the gradients they use."""

    def __init__(self, w, h, title):
        self.w, self.h, self.title = w, h, title
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def add(self, *elements):
        self.body.extend(elements)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("lg")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, ' stop-opacity="%s"' % fmt(a) if a is not None else "")
            for o, c, a in (s if len(s) == 3 else (s[0], s[1], None) for s in stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
            gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), st))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.uid("rg")
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o), c, ' stop-opacity="%s"' % fmt(a) if a is not None else "")
            for o, c, a in (s if len(s) == 3 else (s[0], s[1], None) for s in stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
            gid, fmt(cx), fmt(cy), fmt(r), st))
        return "url(#%s)" % gid

    def render(self):
        head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- Parcel Rush art: %s. Written by tools/art-gen/ui_art.py; %d x %d px. -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (escape(self.title), self.w, self.h, self.w, self.h, self.w, self.h))
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


def rect(x, y, w, h, r=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, **kw)


def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return "<path %s/>" % attrs(d=d, **kw)


def poly(points, **kw):
    return "<polygon %s/>" % attrs(points=" ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points), **kw)


def line(x1, y1, x2, y2, **kw):
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def group(elements, **kw):
    return "<g %s>\n%s\n</g>" % (attrs(**kw), "\n".join(elements))


def text(x, cy, s, size, fill="#ffffff", stroke=OUTLINE, sw=None, family=FONT_EB, weight=800,
         anchor="middle", spacing=None, **kw):
    """A text whose visual centre line is cy (Hangul and capitals sit alike in NanumGothic)."""
    sw = size * 0.16 if sw is None else sw
    return "<text %s>%s</text>" % (attrs(
        x=x, y=cy + size * 0.36, font_family=family, font_size=size, font_weight=weight,
        text_anchor=anchor, letter_spacing=spacing, fill=fill,
        stroke=stroke if sw else None, stroke_width=sw or None,
        stroke_linejoin="round" if sw else None, paint_order="stroke" if sw else None, **kw), escape(s))


# ---------------------------------------------------------------------------------------------- languages

ENGLISH_SUFFIX = "_en"  # NAME_en.svg: the English picture of NAME.svg
_language = "ko"  # the language of the picture being drawn


def say(korean, english):
    """The Korean or the English of a word (or of a place laid out for it) in the picture being drawn."""
    return korean if _language == "ko" else english


_fonts = {}


def text_width(s, size, family=FONT_EB, spacing=0):
    """The advance of a text line in px, as the font sets it."""
    if family not in _fonts:
        font = TTFont(FONT_FILES[family])
        _fonts[family] = (font.getBestCmap(), font["hmtx"], font["head"].unitsPerEm)
    cmap, hmtx, em = _fonts[family]
    units = sum(hmtx[cmap.get(ord(c), ".notdef")][0] for c in s)
    return units * size / em + spacing * len(s)


def fit(s, size, room, family=FONT_EB, spacing=0):
    """The size for a text that must stay within `room` px. The Korean pictures stay as they were drawn;
    an English word wider than its room is set smaller."""
    if _language == "ko":
        return size
    width = text_width(s, size, family, spacing)
    return size if width <= room else math.floor(size * room / width * 10) / 10


def in_english(build):
    global _language
    _language = "en"
    try:
        return build()
    finally:
        _language = "ko"


def star(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts



# ---------------------------------------------------------------------------------------------- output

PICTURES = {}


def register_picture(name, build, words):
    PICTURES[name] = build
    if words:
        PICTURES[name + ENGLISH_SUFFIX] = lambda: in_english(build)


def picture(name, words=False):
    """Registers a function that builds the picture at assets/art/<name>.svg; with words, also its English
    picture <name>_en.svg."""

    def register(fn):
        register_picture(name, fn, words)
        return fn

    return register


def pictures(names, words=False):
    """Registers one builder for several pictures; it gets the picture's name (the Korean one's)."""

    def register(fn):
        for n in names:
            register_picture(n, lambda n=n: fn(n), words)
        return fn

    return register


# ---------------------------------------------------------------------------------------------- widgets

SHADOW = 6  # drop shadow under a raised button; a pressed button sinks 3 px and loses it
PRESS_SHIFT = 3


def push_button(svg, w, h, color, pressed, r=None, margin=3):
    """Rounded button filling a w x h picture; returns the centre of its face."""
    bw, bh = w - 2 * margin, h - 2 * margin - SHADOW
    bx, by = margin, margin + (PRESS_SHIFT if pressed else 0)
    r = min(bh * 0.32, 24) if r is None else r
    face = darker(color, 0.22) if pressed else color
    if not pressed:
        svg.add(rect(bx, margin + SHADOW, bw, bh, r, fill="#1c0f08", fill_opacity=0.35))
    grad = svg.linear([(0, lighter(face, 0.28)), (0.55, face), (1, darker(face, 0.12))])
    svg.add(rect(bx, by, bw, bh, r, fill=grad, stroke=OUTLINE, stroke_width=4))
    svg.add(rect(bx + 7, by + 5, bw - 14, bh * 0.36, min(r, bh * 0.18), fill="#ffffff",
                 fill_opacity=0.16 if pressed else 0.32))
    return w / 2, by + bh / 2


def round_button(svg, w, h, color, pressed, margin=3, opacity=1.0):
    """Round button filling a w x h picture; returns centre and radius of its face."""
    r = min(w - 2 * margin, h - 2 * margin - SHADOW) / 2
    cx = w / 2
    cy = margin + r + (PRESS_SHIFT if pressed else 0)
    face = darker(color, 0.22) if pressed else color
    if not pressed:
        svg.add(circle(cx, margin + r + SHADOW, r, fill="#1c0f08", fill_opacity=0.35 * opacity))
    grad = svg.linear([(0, lighter(face, 0.3)), (0.6, face), (1, darker(face, 0.14))])
    svg.add(circle(cx, cy, r, fill=grad, stroke=OUTLINE, stroke_width=4, fill_opacity=opacity))
    svg.add(ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.32, fill="#ffffff",
                    fill_opacity=(0.14 if pressed else 0.3) * opacity))
    return cx, cy, r


def label_room(label, size):
    """The width an icon beside a label leaves it: a full em a syllable for the Korean labels, as they
    were laid out, the measured advance for the English ones."""
    return say(len(label) * size, text_width(label, size))


def label_color(pressed):
    return "#e9e4dc" if pressed else "#ffffff"


def icon_arrow_up(cx, cy, s, fill="#ffffff"):
    pts = [(0, -20), (18, 0), (7, 0), (7, 18), (-7, 18), (-7, 0), (-18, 0)]
    return [poly([(cx + x * s, cy + y * s) for x, y in pts], fill=fill, stroke=OUTLINE,
                 stroke_width=3.5, stroke_linejoin="round")]


def icon_chevrons_down(cx, cy, s, fill="#ffffff"):
    out = []
    for dy in (-7, 7):
        pts = [(-16, -6), (-9, -6), (0, 3), (9, -6), (16, -6), (0, 10)]
        out.append(poly([(cx + x * s, cy + (y + dy) * s) for x, y in pts], fill=fill, stroke=OUTLINE,
                        stroke_width=3, stroke_linejoin="round"))
    return out


def icon_boot(cx, cy, s, fill="#ffffff"):
    d = ("M{a},{b} L{c},{b} L{c},{e} Q{f},{e} {g},{h} L{i},{h} Q{j},{h} {j},{k} L{j},{l} L{a},{l} Z"
         .format(a=cx - 14 * s, b=cy - 20 * s, c=cx + 2 * s, e=cy - 2 * s, f=cx + 10 * s,
                 g=cx + 16 * s, h=cy + 4 * s, i=cx + 17 * s, j=cx + 22 * s, k=cy + 9 * s,
                 l=cy + 16 * s))
    return [path(d, fill=fill, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
            line(cx - 14 * s, cy + 10 * s, cx + 22 * s, cy + 10 * s, stroke=OUTLINE, stroke_width=3),
            path("M%s,%s l-10,-6 M%s,%s l-12,0 M%s,%s l-10,6" % (
                fmt(cx + 30 * s), fmt(cy - 8 * s), fmt(cx + 32 * s), fmt(cy + 1 * s), fmt(cx + 30 * s),
                fmt(cy + 10 * s)), stroke=fill, stroke_width=3.5, stroke_linecap="round", fill="none")]


def icon_pause(cx, cy, s, fill="#ffffff"):
    return [rect(cx - 11 * s, cy - 13 * s, 8 * s, 26 * s, 2.5 * s, fill=fill, stroke=OUTLINE, stroke_width=3),
            rect(cx + 3 * s, cy - 13 * s, 8 * s, 26 * s, 2.5 * s, fill=fill, stroke=OUTLINE, stroke_width=3)]


def icon_play(cx, cy, s, fill="#ffffff"):
    return [poly([(cx - 10 * s, cy - 14 * s), (cx + 14 * s, cy), (cx - 10 * s, cy + 14 * s)], fill=fill,
                 stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")]


def icon_house(cx, cy, s, fill="#ffffff"):
    pts = [(0, -17), (18, -1), (13, -1), (13, 15), (-13, 15), (-13, -1), (-18, -1)]
    return [poly([(cx + x * s, cy + y * s) for x, y in pts], fill=fill, stroke=OUTLINE, stroke_width=3.5,
                 stroke_linejoin="round"),
            rect(cx - 4 * s, cy + 4 * s, 8 * s, 11 * s, 1.5 * s, fill=OUTLINE)]


def icon_retry(cx, cy, s, fill="#ffffff"):
    r = 12 * s
    a0, a1 = math.radians(-60), math.radians(220)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = "M%s,%s A%s,%s 0 1 1 %s,%s" % (fmt(x0), fmt(y0), fmt(r), fmt(r), fmt(x1), fmt(y1))
    head = [(x0 + 9 * s, y0 - 2 * s), (x0 - 3 * s, y0 - 9 * s), (x0 - 1 * s, y0 + 6 * s)]
    return [path(arc, fill="none", stroke=OUTLINE, stroke_width=10 * s, stroke_linecap="round"),
            path(arc, fill="none", stroke=fill, stroke_width=5 * s, stroke_linecap="round"),
            poly(head, fill=fill, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")]


def icon_note(cx, cy, s, fill="#ffffff"):
    d = ("M{a},{b} L{a},{c} L{d},{e} L{d},{f}".format(a=cx - 6 * s, b=cy + 10 * s, c=cy - 16 * s,
                                                      d=cx + 14 * s, e=cy - 20 * s, f=cy + 6 * s))
    return [path(d, fill="none", stroke=OUTLINE, stroke_width=9 * s, stroke_linejoin="round"),
            path(d, fill="none", stroke=fill, stroke_width=4 * s, stroke_linejoin="round"),
            ellipse(cx - 11 * s, cy + 11 * s, 7 * s, 5.5 * s, fill=fill, stroke=OUTLINE, stroke_width=3),
            ellipse(cx + 9 * s, cy + 7 * s, 7 * s, 5.5 * s, fill=fill, stroke=OUTLINE, stroke_width=3)]


def icon_speaker(cx, cy, s, fill="#ffffff"):
    pts = [(-16, -6), (-8, -6), (4, -16), (4, 16), (-8, 6), (-16, 6)]
    out = [poly([(cx + x * s, cy + y * s) for x, y in pts], fill=fill, stroke=OUTLINE, stroke_width=3.5,
                stroke_linejoin="round")]
    for r in (9, 16):
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(cx + 8 * s), fmt(cy - r * s * 0.8), fmt(r * s), fmt(r * s),
                                         fmt(cx + 8 * s), fmt(cy + r * s * 0.8))
        out.append(path(d, fill="none", stroke=OUTLINE, stroke_width=8 * s, stroke_linecap="round"))
        out.append(path(d, fill="none", stroke=fill, stroke_width=3.5 * s, stroke_linecap="round"))
    return out


def icon_gear(cx, cy, s, fill="#ffffff"):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 - 11.25 / 2)
        r = 20 if (i // 2) % 2 == 0 else 14
        pts.append((cx + r * s * math.cos(a), cy + r * s * math.sin(a)))
        a2 = math.radians(i * 22.5 + 22.5 - 11.25 / 2)
        pts.append((cx + r * s * math.cos(a2), cy + r * s * math.sin(a2)))
    return [poly(pts, fill=fill, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
            circle(cx, cy, 6.5 * s, fill=OUTLINE)]


def icon_check(cx, cy, s, fill="#ffffff"):
    d = "M%s,%s L%s,%s L%s,%s" % (fmt(cx - 12 * s), fmt(cy + 1 * s), fmt(cx - 3 * s), fmt(cy + 10 * s),
                                 fmt(cx + 14 * s), fmt(cy - 10 * s))
    return [path(d, fill="none", stroke=OUTLINE, stroke_width=11 * s, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, fill="none", stroke=fill, stroke_width=5.5 * s, stroke_linecap="round",
                 stroke_linejoin="round")]


def icon_cross(cx, cy, s, fill="#ffffff"):
    d = "M%s,%s L%s,%s M%s,%s L%s,%s" % (fmt(cx - 10 * s), fmt(cy - 10 * s), fmt(cx + 10 * s),
                                        fmt(cy + 10 * s), fmt(cx + 10 * s), fmt(cy - 10 * s),
                                        fmt(cx - 10 * s), fmt(cy + 10 * s))
    return [path(d, fill="none", stroke=OUTLINE, stroke_width=11 * s, stroke_linecap="round"),
            path(d, fill="none", stroke=fill, stroke_width=5.5 * s, stroke_linecap="round")]


def icon_padlock(cx, cy, s):
    return [path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s" % (
        fmt(cx - 11 * s), fmt(cy - 2 * s), fmt(cx - 11 * s), fmt(cy - 10 * s), fmt(11 * s), fmt(11 * s),
        fmt(cx + 11 * s), fmt(cy - 10 * s), fmt(cx + 11 * s), fmt(cy - 2 * s)),
        fill="none", stroke=OUTLINE, stroke_width=11 * s, stroke_linecap="round"),
        path("M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s" % (
            fmt(cx - 11 * s), fmt(cy - 2 * s), fmt(cx - 11 * s), fmt(cy - 10 * s), fmt(11 * s),
            fmt(11 * s), fmt(cx + 11 * s), fmt(cy - 10 * s), fmt(cx + 11 * s), fmt(cy - 2 * s)),
            fill="none", stroke="#d8dde3", stroke_width=5 * s, stroke_linecap="round"),
        rect(cx - 18 * s, cy - 3 * s, 36 * s, 27 * s, 5 * s, fill=YELLOW, stroke=OUTLINE, stroke_width=3.5),
        rect(cx - 14 * s, cy, 28 * s, 6 * s, 3 * s, fill="#ffffff", fill_opacity=0.45),
        circle(cx, cy + 9 * s, 4 * s, fill=OUTLINE),
        rect(cx - 1.8 * s, cy + 10 * s, 3.6 * s, 8 * s, 1 * s, fill=OUTLINE)]


def auto_coin(svg, cx, cy, r, squash=1.0):
    """The auto item: a blue coin with a white A and a play mark."""
    ry = r * squash
    grad = svg.linear([(0, "#7fd3ff"), (0.5, SKY), (1, "#1276c9")])
    return [ellipse(cx, cy, r, ry, fill=grad, stroke=OUTLINE, stroke_width=max(2.5, r * 0.12)),
            ellipse(cx, cy, r * 0.78, ry * 0.78, fill="none", stroke="#ffffff", stroke_width=r * 0.09,
                    stroke_opacity=0.85),
            "<text %s>A</text>" % attrs(x=cx - r * 0.12, y=cy + ry * 0.36, font_family=FONT_EB,
                                        font_size=r * 1.05, font_weight=800, text_anchor="middle",
                                        fill="#ffffff", stroke=OUTLINE, stroke_width=r * 0.1,
                                        paint_order="stroke", stroke_linejoin="round",
                                        transform="translate(%s %s) scale(1 %s) translate(%s %s)" % (
                                            fmt(0), fmt(cy), fmt(squash), fmt(0), fmt(-cy))),
            poly([(cx + r * 0.42, cy - ry * 0.2), (cx + r * 0.66, cy), (cx + r * 0.42, cy + ry * 0.2)],
                 fill="#ffffff", stroke=OUTLINE, stroke_width=max(1.2, r * 0.05), stroke_linejoin="round"),
            ellipse(cx - r * 0.3, cy - ry * 0.5, r * 0.28, ry * 0.14, fill="#ffffff", fill_opacity=0.5)]


def sparkle(cx, cy, r, fill="#fff6b0", opacity=1.0):
    pts = star(cx, cy, r, r * 0.28, n=4, rot=-90)
    return poly(pts, fill=fill, stroke="#ffffff", stroke_width=max(0.8, r * 0.08), fill_opacity=opacity,
                stroke_opacity=opacity, stroke_linejoin="round")


def digit(svg, d, size, top, bottom, stroke, sw):
    """One digit centred in its picture, filled with a top-to-bottom gradient."""
    fill = svg.linear([(0, top), (1, bottom)])
    nudge = size * 0.06 if d == 1 else 0.0  # the 1 leans left of its advance
    svg.add(text(svg.w / 2 + nudge, svg.h / 2 - size * 0.03, str(d), size, fill=fill, stroke=stroke, sw=sw))


def digit_cells(prefix, sheet, w, h, size, top, bottom, stroke, sw, what):
    names = ["%s/%s%d" % (sheet, prefix, d) for d in range(10)]

    def build(name):
        d = int(name[-1])
        svg = Svg(w, h, "%s %d" % (what, d))
        digit(svg, d, size, top, bottom, stroke, sw)
        return svg

    for n in names:
        PICTURES[n] = (lambda n=n: build(n))


# ---------------------------------------------------------------------------------------------- run HUD (pc)

digit_cells("img_ui_stage_auton_", "pc", 28, 40, 35, "#ffffff", "#cfeeff", "#0d3a66", 5,
            "auto count digit, 29 px step")
digit_cells("img_ui_stage_strn", "pc", 38, 56, 51, "#fff3a0", "#ff9a1f", OUTLINE, 6,
            "stage number digit, two-digit numbers step 38 px")


@pictures(["pc/img_ui_in_pause0", "pc/img_ui_in_pause1"])
def hud_pause(name):
    pressed = name.endswith("1")
    svg = Svg(64, 64, "pause button" + (" pressed" if pressed else ""))
    cx, cy, r = round_button(svg, 64, 64, "#ffb020", pressed)
    svg.add(*icon_pause(cx, cy, 0.95, label_color(pressed)))
    return svg


def hud_round(name, size, color, icon, label, what):
    pressed = name.endswith("_1")
    svg = Svg(size, size, what + (" pressed" if pressed else ""))
    cx, cy, r = round_button(svg, size, size, color, pressed, opacity=0.92)
    svg.add(circle(cx, cy, r - 7, fill="none", stroke="#ffffff", stroke_width=2.5, stroke_opacity=0.55))
    svg.add(*icon(cx, cy - r * 0.24, r / 44, label_color(pressed)))
    svg.add(text(cx, cy + r * 0.44, label, fit(label, r * 0.34, r * 1.4), fill=label_color(pressed), sw=r * 0.07))
    return svg


@pictures(["pc/img_ui_in_bt1_0", "pc/img_ui_in_bt1_1"], words=True)
def hud_jump(name):
    return hud_round(name, 132, GREEN, icon_arrow_up, say("점프", "JUMP"), "jump button")


@pictures(["pc/img_ui_in_bt0_0", "pc/img_ui_in_bt0_1"], words=True)
def hud_kick(name):
    return hud_round(name, 150, RED, icon_boot, say("발차기", "KICK"), "kick button")


@pictures(["pc/img_ui_in_bt2_0", "pc/img_ui_in_bt2_1"], words=True)
def hud_slide(name):
    pressed = name.endswith("_1")
    svg = Svg(220, 76, "slide button" + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, 220, 76, SKY, pressed, r=30)
    svg.add(*icon_chevrons_down(cx - 62, cy, 1.0, label_color(pressed)))
    label = say("슬라이드", "SLIDE")
    svg.add(text(cx + 22, cy, label, fit(label, 27, 120), fill=label_color(pressed)))
    return svg


@picture("pc/img_ui_in_auto", words=True)
def hud_auto_indicator():
    svg = Svg(280, 64, "auto-play indicator")
    svg.add(rect(3, 3, 274, 58, 29, fill="#0d3a66", fill_opacity=0.78, stroke="#ffffff", stroke_width=3))
    svg.add(*auto_coin(svg, 36, 32, 21))
    label = say("AUTO 진행중", "AUTO PLAY")
    svg.add(text(158, 32, label, fit(label, 28, 196), fill="#ffffff", stroke="#0d3a66", sw=4))
    return svg


@pictures(["pc/img_ui_stage_auto_bt0_0", "pc/img_ui_stage_auto_bt0_1"], words=True)
def hud_auto_button(name):
    pressed = name.endswith("_1")
    svg = Svg(270, 86, "auto button" + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, 270, 86, GREEN, pressed)
    svg.add(*auto_coin(svg, 48, cy, 25))
    label = say("AUTO 사용", "USE AUTO")
    svg.add(text(cx + 26, cy, label, fit(label, 32, 164), fill=label_color(pressed)))
    return svg


@picture("pc/img_ui_scoreback")
def hud_scoreback():
    # Drawn at opacity 0: only its size matters, it centres the count at half its height.
    svg = Svg(200, 44, "auto count holder (invisible in the game)")
    svg.add(rect(1, 1, 198, 42, 21, fill="#0d3a66", fill_opacity=0.5))
    return svg


@picture("pc/img_ui_stage_auto0")
def hud_auto_icon():
    svg = Svg(34, 34, "auto item icon of the run's count")
    svg.add(*auto_coin(svg, 17, 17, 14))
    return svg


@picture("pc/img_ui_ed_rw1")
def auto_icon_label():
    svg = Svg(150, 46, "auto item icon with label (pause popup and title counts)")
    svg.add(*auto_coin(svg, 23, 23, 20))
    svg.add(text(84, 23, "AUTO", 26, fill="#ffffff", stroke="#0d3a66", sw=4.5))
    svg.add(text(136, 24, "×", 26, fill="#ffffff", stroke="#0d3a66", sw=4.5))
    return svg


@picture("pc/img_ui_stage_str")
def hud_stage_label():
    svg = Svg(290, 64, "stage label")
    fill = svg.linear([(0, "#fff3a0"), (1, "#ff9a1f")])
    svg.add(text(145, 32, "STAGE", 60, fill=fill, stroke=OUTLINE, sw=7, spacing=4))
    return svg


# ---------------------------------------------------------------------------------------------- characters

SKIN = "#ffd7ae"
PARCEL = "#c98a4b"
PARCEL_TAPE = "#f0c27a"


def parcel_box(cx, cy, w, h, tilt=0, dented=False):
    """The courier's cardboard parcel, centred at cx, cy."""
    top = h * 0.28
    els = [rect(cx - w / 2, cy - h / 2 + top * 0.5, w, h - top * 0.5, 4, fill=PARCEL, stroke=OUTLINE,
                stroke_width=3),
           poly([(cx - w / 2, cy - h / 2 + top * 0.5), (cx - w / 2 + top * 0.6, cy - h / 2),
                 (cx + w / 2 + top * 0.6, cy - h / 2), (cx + w / 2, cy - h / 2 + top * 0.5)],
                fill=lighter(PARCEL, 0.22), stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
           rect(cx - w * 0.08, cy - h / 2 + top * 0.5, w * 0.16, h - top * 0.5, 0, fill=PARCEL_TAPE),
           rect(cx - w * 0.34, cy + h * 0.08, w * 0.26, h * 0.2, 2, fill="#ffffff", stroke=OUTLINE,
                stroke_width=1.5)]
    if dented:
        els.append(path("M%s,%s l%s,%s l%s,%s" % (fmt(cx + w * 0.2), fmt(cy - h * 0.1), fmt(w * 0.1),
                                                 fmt(h * 0.12), fmt(w * 0.08), fmt(-h * 0.06)),
                        fill="none", stroke=OUTLINE, stroke_width=2))
    if tilt:
        return [group(els, transform="rotate(%s %s %s)" % (fmt(tilt), fmt(cx), fmt(cy)))]
    return els


def eyes(cx, cy, s, mood):
    els = []
    for side in (-1, 1):
        ex = cx + side * 10 * s
        if mood == "happy":
            els.append(path("M%s,%s q%s,%s %s,0" % (fmt(ex - 5 * s), fmt(cy + 1 * s), fmt(5 * s), fmt(-7 * s),
                                                    fmt(10 * s)), fill="none", stroke=OUTLINE,
                            stroke_width=3 * s, stroke_linecap="round"))
            continue
        els.append(ellipse(ex, cy, 4.2 * s, 5.6 * s, fill="#ffffff", stroke=OUTLINE, stroke_width=1.6 * s))
        els.append(circle(ex + 0.8 * s, cy + 0.8 * s, 2.6 * s, fill="#2a1a10"))
        els.append(circle(ex + 1.6 * s, cy - 0.4 * s, 0.9 * s, fill="#ffffff"))
        if mood in ("angry", "determined"):
            bx = ex - side * 1 * s
            els.append(line(bx - 6 * s, cy - (9 - side * 3) * s, bx + 6 * s, cy - (9 + side * 3) * s,
                            stroke=OUTLINE, stroke_width=3 * s, stroke_linecap="round"))
        if mood == "sly":
            els.append(path("M%s,%s l%s,0" % (fmt(ex - 5 * s), fmt(cy - 2 * s), fmt(10 * s)),
                            stroke=OUTLINE, stroke_width=3.2 * s, stroke_linecap="round"))
    return els


def courier_head(cx, cy, s, mood="smile"):
    """Head of the courier (orange cap, round face), face radius 30 * s around cx, cy."""
    r = 30 * s
    els = [circle(cx, cy, r, fill=SKIN, stroke=OUTLINE, stroke_width=3.5 * s),
           ellipse(cx - r * 0.98, cy + 2 * s, 6 * s, 8 * s, fill=SKIN, stroke=OUTLINE, stroke_width=3 * s),
           ellipse(cx + r * 0.98, cy + 2 * s, 6 * s, 8 * s, fill=SKIN, stroke=OUTLINE, stroke_width=3 * s),
           # cap
           path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (fmt(cx - r * 1.02), fmt(cy - r * 0.18), fmt(r * 1.02),
                                                 fmt(r * 0.98), fmt(cx + r * 1.02), fmt(cy - r * 0.18)),
                fill=COURIER_CAP, stroke=OUTLINE, stroke_width=3.5 * s),
           path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
               fmt(cx - r * 0.2), fmt(cy - r * 0.2), fmt(cx + r * 0.9), fmt(cy - r * 0.42), fmt(cx + r * 1.55),
               fmt(cy - r * 0.12), fmt(cx + r * 1.5), fmt(cy - r * 0.02), fmt(cx + r * 0.8),
               fmt(cy - r * 0.1), fmt(cx - r * 0.2), fmt(cy - r * 0.05)),
               fill=darker(COURIER_CAP, 0.15), stroke=OUTLINE, stroke_width=3.2 * s, stroke_linejoin="round"),
           rect(cx - r * 0.32, cy - r * 0.78, r * 0.5, r * 0.4, 3 * s, fill="#ffffff", stroke=OUTLINE,
                stroke_width=1.6 * s),
           rect(cx - r * 0.1, cy - r * 0.78, r * 0.06, r * 0.4, 0, fill=PARCEL),
           ellipse(cx - r * 0.55, cy + r * 0.35, 5 * s, 3 * s, fill="#ff8f8f", fill_opacity=0.6),
           ellipse(cx + r * 0.62, cy + r * 0.35, 5 * s, 3 * s, fill="#ff8f8f", fill_opacity=0.6)]
    els += eyes(cx + 3 * s, cy + 4 * s, s, mood)
    mx, my = cx + 4 * s, cy + 18 * s
    if mood in ("smile", "happy"):
        els.append(path("M%s,%s q%s,%s %s,0 z" % (fmt(mx - 8 * s), fmt(my - 2 * s), fmt(8 * s), fmt(11 * s),
                                                 fmt(16 * s)), fill="#b8322a", stroke=OUTLINE,
                        stroke_width=2.4 * s, stroke_linejoin="round"))
    elif mood == "angry":
        els.append(path("M%s,%s q%s,%s %s,0" % (fmt(mx - 7 * s), fmt(my + 3 * s), fmt(7 * s), fmt(-7 * s),
                                                fmt(14 * s)), fill="none", stroke=OUTLINE,
                        stroke_width=3 * s, stroke_linecap="round"))
        els.append(path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s" % (
            fmt(cx + r * 0.95), fmt(cy - r * 0.55), fmt(4 * s), fmt(-4 * s), fmt(7 * s), fmt(2 * s),
            fmt(-2 * s), fmt(5 * s), fmt(3 * s), fmt(8 * s)), fill="none", stroke=RED, stroke_width=2.5 * s))
    else:  # determined
        els.append(path("M%s,%s l%s,%s l%s,%s" % (fmt(mx - 7 * s), fmt(my), fmt(7 * s), fmt(2 * s),
                                                  fmt(7 * s), fmt(-3 * s)), fill="none", stroke=OUTLINE,
                        stroke_width=3 * s, stroke_linecap="round", stroke_linejoin="round"))
    return els


def rival_head(cx, cy, s, mood="sly"):
    """Head of the rival courier (purple cap with a bolt, thin moustache), face radius 30 * s."""
    r = 30 * s
    els = [ellipse(cx, cy + 2 * s, r * 0.92, r * 1.05, fill="#f7d3b4", stroke=OUTLINE, stroke_width=3.5 * s),
           ellipse(cx - r * 0.92, cy + 4 * s, 5.5 * s, 8 * s, fill="#f7d3b4", stroke=OUTLINE,
                   stroke_width=3 * s),
           ellipse(cx + r * 0.92, cy + 4 * s, 5.5 * s, 8 * s, fill="#f7d3b4", stroke=OUTLINE,
                   stroke_width=3 * s),
           path("M%s,%s A%s,%s 0 0 1 %s,%s Z" % (fmt(cx - r), fmt(cy - r * 0.3), fmt(r), fmt(r * 0.9),
                                                 fmt(cx + r), fmt(cy - r * 0.3)),
                fill=RIVAL_SUIT, stroke=OUTLINE, stroke_width=3.5 * s),
           path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
               fmt(cx + r * 0.2), fmt(cy - r * 0.32), fmt(cx - r * 0.9), fmt(cy - r * 0.52), fmt(cx - r * 1.5),
               fmt(cy - r * 0.22), fmt(cx - r * 1.45), fmt(cy - r * 0.12), fmt(cx - r * 0.8),
               fmt(cy - r * 0.2), fmt(cx + r * 0.2), fmt(cy - r * 0.16)),
               fill=darker(RIVAL_SUIT, 0.2), stroke=OUTLINE, stroke_width=3.2 * s, stroke_linejoin="round"),
           poly([(cx + r * 0.02, cy - r * 0.95), (cx - r * 0.2, cy - r * 0.6), (cx - r * 0.02, cy - r * 0.62),
                 (cx - r * 0.14, cy - r * 0.36), (cx + r * 0.2, cy - r * 0.72), (cx + r * 0.02, cy - r * 0.7)],
                fill=YELLOW, stroke=OUTLINE, stroke_width=1.5 * s, stroke_linejoin="round")]
    els += eyes(cx - 3 * s, cy + 2 * s, s, mood)
    mx, my = cx - 3 * s, cy + 15 * s
    els.append(path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s" % (
        fmt(mx - 14 * s), fmt(my + 1 * s), fmt(6 * s), fmt(-6 * s), fmt(14 * s), fmt(-2 * s),
        fmt(8 * s), fmt(-4 * s), fmt(14 * s), fmt(2 * s)), fill="#3a2418", stroke=OUTLINE, stroke_width=1.8 * s))
    if mood == "laugh":
        els.append(path("M%s,%s q%s,%s %s,0 z" % (fmt(mx - 9 * s), fmt(my + 4 * s), fmt(9 * s), fmt(13 * s),
                                                 fmt(18 * s)), fill="#b8322a", stroke=OUTLINE,
                        stroke_width=2.4 * s, stroke_linejoin="round"))
    else:
        els.append(path("M%s,%s q%s,%s %s,%s" % (fmt(mx - 8 * s), fmt(my + 6 * s), fmt(9 * s), fmt(6 * s),
                                                 fmt(17 * s), fmt(-3 * s)), fill="none", stroke=OUTLINE,
                        stroke_width=3 * s, stroke_linecap="round"))
    return els


def limb(x1, y1, x2, y2, x3, y3, color, w):
    d = "M%s,%s L%s,%s L%s,%s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), fmt(x3), fmt(y3))
    return [path(d, fill="none", stroke=OUTLINE, stroke_width=w + 6, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, fill="none", stroke=color, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")]


def shoe(x, y, s, color="#f2f2f2", flip=False):
    k = -1 if flip else 1
    return [path("M%s,%s q%s,%s %s,%s l0,%s l%s,0 z" % (
        fmt(x - 7 * s * k), fmt(y - 6 * s), fmt(12 * s * k), fmt(-2 * s), fmt(20 * s * k), fmt(4 * s),
        fmt(6 * s), fmt(-20 * s * k)), fill=color, stroke=OUTLINE, stroke_width=3 * s, stroke_linejoin="round")]


def courier_figure(cx, feet, s, pose="run", mood="determined", parcel=True):
    """The whole courier, feet on the line y = feet; about 150 * s tall."""
    hip_y = feet - 52 * s
    sh_y = feet - 100 * s
    els = []
    pants = "#22315c"
    if pose == "run":
        els += limb(cx - 4 * s, hip_y, cx - 22 * s, feet - 26 * s, cx - 40 * s, feet - 18 * s, pants, 15 * s)
        els += shoe(cx - 42 * s, feet - 12 * s, s, flip=True)
        els += limb(cx + 4 * s, hip_y, cx + 20 * s, feet - 24 * s, cx + 18 * s, feet - 4 * s, pants, 15 * s)
        els += shoe(cx + 18 * s, feet, s)
    else:
        els += limb(cx - 8 * s, hip_y, cx - 10 * s, feet - 24 * s, cx - 10 * s, feet - 4 * s, pants, 15 * s)
        els += limb(cx + 8 * s, hip_y, cx + 10 * s, feet - 24 * s, cx + 10 * s, feet - 4 * s, pants, 15 * s)
        els += shoe(cx - 10 * s, feet, s, flip=True) + shoe(cx + 10 * s, feet, s)
    # back arm
    if pose == "run":
        els += limb(cx - 12 * s, sh_y + 8 * s, cx - 30 * s, sh_y + 28 * s, cx - 24 * s, sh_y + 46 * s,
                    COURIER_SHIRT, 12 * s)
    els.append(rect(cx - 22 * s, sh_y, 44 * s, 56 * s, 14 * s, fill=COURIER_SHIRT, stroke=OUTLINE,
                    stroke_width=3.5 * s))
    els.append(rect(cx - 22 * s, hip_y - 6 * s, 44 * s, 9 * s, 3 * s, fill="#27344f", stroke=OUTLINE,
                    stroke_width=2.5 * s))
    els.append(rect(cx + 4 * s, sh_y + 12 * s, 12 * s, 9 * s, 2 * s, fill=COURIER_CAP, stroke=OUTLINE,
                    stroke_width=1.8 * s))
    els += courier_head(cx + 2 * s, sh_y - 26 * s, s, mood)
    if pose == "thumbs":
        els += limb(cx + 16 * s, sh_y + 8 * s, cx + 36 * s, sh_y + 16 * s, cx + 44 * s, sh_y - 8 * s,
                    COURIER_SHIRT, 12 * s)
        els.append(circle(cx + 44 * s, sh_y - 12 * s, 9 * s, fill=SKIN, stroke=OUTLINE, stroke_width=3 * s))
        els.append(rect(cx + 41 * s, sh_y - 30 * s, 7 * s, 16 * s, 3.5 * s, fill=SKIN, stroke=OUTLINE,
                        stroke_width=2.5 * s))
        if parcel:
            els += parcel_box(cx - 30 * s, sh_y + 30 * s, 46 * s, 40 * s)
            els += limb(cx - 14 * s, sh_y + 8 * s, cx - 34 * s, sh_y + 24 * s, cx - 18 * s, sh_y + 34 * s,
                        COURIER_SHIRT, 12 * s)
    elif parcel:
        els += parcel_box(cx + 26 * s, sh_y + 22 * s, 44 * s, 38 * s)
        els += limb(cx + 12 * s, sh_y + 8 * s, cx + 22 * s, sh_y + 30 * s, cx + 40 * s, sh_y + 26 * s,
                    COURIER_SHIRT, 12 * s)
        els.append(circle(cx + 42 * s, sh_y + 26 * s, 6.5 * s, fill=SKIN, stroke=OUTLINE, stroke_width=2.5 * s))
    return els


def rival_figure(cx, feet, s, mood="sly", arm_up=False):
    hip_y = feet - 52 * s
    sh_y = feet - 100 * s
    els = []
    pants = "#2c1d3a"
    els += limb(cx - 8 * s, hip_y, cx - 10 * s, feet - 24 * s, cx - 12 * s, feet - 4 * s, pants, 15 * s)
    els += limb(cx + 8 * s, hip_y, cx + 10 * s, feet - 24 * s, cx + 12 * s, feet - 4 * s, pants, 15 * s)
    els += shoe(cx - 12 * s, feet, s, color="#222222", flip=True) + shoe(cx + 12 * s, feet, s, color="#222222")
    els.append(rect(cx - 24 * s, sh_y, 48 * s, 58 * s, 14 * s, fill=RIVAL_SUIT, stroke=OUTLINE,
                    stroke_width=3.5 * s))
    els.append(poly([(cx - 8 * s, sh_y + 1 * s), (cx + 8 * s, sh_y + 1 * s), (cx, sh_y + 16 * s)],
                    fill="#ffffff", stroke=OUTLINE, stroke_width=2 * s))
    els.append(poly([(cx - 3 * s, sh_y + 8 * s), (cx + 3 * s, sh_y + 8 * s), (cx + 4 * s, sh_y + 30 * s),
                     (cx, sh_y + 35 * s), (cx - 4 * s, sh_y + 30 * s)], fill=RED, stroke=OUTLINE,
                    stroke_width=1.8 * s))
    els += limb(cx - 18 * s, sh_y + 8 * s, cx - 30 * s, sh_y + 30 * s, cx - 20 * s, sh_y + 46 * s,
                RIVAL_SUIT, 12 * s)
    if arm_up:
        els += limb(cx + 18 * s, sh_y + 8 * s, cx + 36 * s, sh_y - 4 * s, cx + 46 * s, sh_y - 26 * s,
                    RIVAL_SUIT, 12 * s)
        els.append(circle(cx + 47 * s, sh_y - 30 * s, 7 * s, fill="#f7d3b4", stroke=OUTLINE, stroke_width=2.5 * s))
    else:
        els += limb(cx + 18 * s, sh_y + 8 * s, cx + 30 * s, sh_y + 30 * s, cx + 20 * s, sh_y + 46 * s,
                    RIVAL_SUIT, 12 * s)
    els += rival_head(cx - 2 * s, sh_y - 28 * s, s, mood)
    return els


def customer_figure(cx, feet, s, shirt, hair, facing=1, heart=False):
    els = []
    els += limb(cx - 6 * s, feet - 36 * s, cx - 7 * s, feet - 16 * s, cx - 8 * s, feet - 3 * s, "#4a4a5a", 10 * s)
    els += limb(cx + 6 * s, feet - 36 * s, cx + 7 * s, feet - 16 * s, cx + 8 * s, feet - 3 * s, "#4a4a5a", 10 * s)
    els.append(rect(cx - 15 * s, feet - 74 * s, 30 * s, 42 * s, 10 * s, fill=shirt, stroke=OUTLINE,
                    stroke_width=3 * s))
    els.append(circle(cx, feet - 90 * s, 17 * s, fill=SKIN, stroke=OUTLINE, stroke_width=3 * s))
    els.append(path("M%s,%s A%s,%s 0 0 1 %s,%s Q%s,%s %s,%s Z" % (
        fmt(cx - 17 * s), fmt(feet - 90 * s), fmt(17 * s), fmt(17 * s), fmt(cx + 17 * s), fmt(feet - 90 * s),
        fmt(cx), fmt(feet - 100 * s), fmt(cx - 17 * s), fmt(feet - 90 * s)), fill=hair, stroke=OUTLINE,
        stroke_width=3 * s))
    ex = cx + facing * 6 * s
    els.append(circle(ex - 4 * s, feet - 88 * s, 2.2 * s, fill=OUTLINE))
    els.append(circle(ex + 4 * s, feet - 88 * s, 2.2 * s, fill=OUTLINE))
    els.append(path("M%s,%s q%s,%s %s,0" % (fmt(ex - 4 * s), fmt(feet - 81 * s), fmt(4 * s), fmt(4 * s),
                                            fmt(8 * s)), fill="none", stroke=OUTLINE, stroke_width=2 * s))
    if heart:
        els.append(heart_shape(cx + facing * 20 * s, feet - 118 * s, 9 * s))
    return els


def heart_shape(cx, cy, r):
    return path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % (
        fmt(cx), fmt(cy + r), fmt(cx - r * 2), fmt(cy - r * 0.3), fmt(cx - r * 0.8), fmt(cy - r * 1.8), fmt(cx),
        fmt(cy - r * 0.6), fmt(cx + r * 0.8), fmt(cy - r * 1.8), fmt(cx + r * 2), fmt(cy - r * 0.3), fmt(cx),
        fmt(cy + r)), fill="#ff5f87", stroke=OUTLINE, stroke_width=2)


# ---------------------------------------------------------------------------------------------- talk balloons (pc)


def balloon(svg, body, tail, color, portrait_c, portrait_bg, head):
    """White rounded balloon with a tail and a round portrait, outlined in the speaker's colour."""
    bx, by, bw, bh = body
    px, py, pr = portrait_c
    tx0, tx1, tip = tail
    outline = darker(color, 0.1)
    shape = ("M{l},{t} H{r} Q{R},{t} {R},{tq} V{bq} Q{R},{b} {r},{b} H{x1} L{tipx},{tipy} L{x0},{b} H{l} "
             "Q{L},{b} {L},{bq} V{tq} Q{L},{t} {l},{t} Z").format(
        l=fmt(bx + 30), r=fmt(bx + bw - 30), L=fmt(bx), R=fmt(bx + bw), t=fmt(by), b=fmt(by + bh),
        tq=fmt(by + 30), bq=fmt(by + bh - 30), x0=fmt(tx0), x1=fmt(tx1), tipx=fmt(tip[0]), tipy=fmt(tip[1]))
    svg.add(group([path(shape, fill="#000000")], opacity=0.2, transform="translate(0 5)"))
    svg.add(path(shape, fill="#ffffff", stroke=outline, stroke_width=5, stroke_linejoin="round"))
    svg.add(rect(bx + 14, by + 10, bw - 28, 10, 5, fill=lighter(color, 0.75)))
    svg.add(circle(px, py + 4, pr, fill="#000000", fill_opacity=0.2))
    svg.add(circle(px, py, pr, fill=portrait_bg, stroke=outline, stroke_width=5))
    svg.add("<clipPath id=\"%s\">%s</clipPath>" % ("pclip", circle(px, py, pr - 2.5)))
    svg.add(group(head, clip_path="url(#pclip)"))
    svg.add(circle(px, py, pr, fill="none", stroke=outline, stroke_width=5))


@picture("pc/img_ui_in_pctext0")
def courier_balloon():
    # The label (282 x 80) is centred at (w/2 + 55, h/2 - 25) counted from the bottom: svg (290, 120).
    svg = Svg(470, 190, "courier's talk balloon; text box 282 x 80 centred at (290, 120)")
    head = courier_head(70, 104, 1.25, "smile") + [
        rect(28, 146, 84, 40, 16, fill=COURIER_SHIRT, stroke=OUTLINE, stroke_width=3.5)]
    balloon(svg, (112, 40, 350, 134), (150, 198, (120, 184)), COURIER_SHIRT, (68, 100, 56), "#d6efff", head)
    return svg


@picture("pc/img_ui_in_pctext1")
def rival_balloon():
    # The label (282 x 80) is centred at (w/2 - 33, h/2 - 25) counted from the bottom: svg (202, 120).
    svg = Svg(470, 190, "rival's talk balloon; text box 282 x 80 centred at (202, 120)")
    head = rival_head(400, 106, 1.25, "sly") + [
        rect(358, 148, 84, 40, 16, fill=RIVAL_SUIT, stroke=OUTLINE, stroke_width=3.5)]
    balloon(svg, (8, 40, 350, 134), (272, 320, (350, 184)), RIVAL_SUIT, (402, 100, 56), "#efdcf9", head)
    return svg


# ---------------------------------------------------------------------------------------------- finish scenery (pc)


def window(x, y, w, h, frame="#ffffff", glass="#9fdcff"):
    return [rect(x, y, w, h, 3, fill=glass, stroke=OUTLINE, stroke_width=3),
            line(x + w / 2, y, x + w / 2, y + h, stroke=frame, stroke_width=3),
            line(x, y + h / 2, x + w, y + h / 2, stroke=frame, stroke_width=3),
            rect(x + 3, y + 3, w * 0.3, h * 0.3, 1, fill="#ffffff", fill_opacity=0.6)]


@picture("pc/img_ui_ed3", words=True)
def finish_house():
    # Anchor (0.5, 0) 78 px below the finish point: the lowest 78 px are the front garden. The house is
    # drawn at 0.62 of its design size so that its door stands about twice the courier's height.
    svg = Svg(230, 278, "finish scenery back: the customer's house")
    wall = svg.linear([(0, "#fff6e4"), (1, "#f6dcb4")])
    house = [rect(18, 150, 294, 180, 6, fill=wall, stroke=OUTLINE, stroke_width=5),
             rect(238, 60, 34, 70, 3, fill="#c8694a", stroke=OUTLINE, stroke_width=5),
             poly([(4, 160), (165, 42), (326, 160)], fill="#e8553f", stroke=OUTLINE, stroke_width=5,
                  stroke_linejoin="round")]
    for i in range(5):
        y = 70 + i * 20
        half = (y - 42) * 161 / 118
        house.append(line(165 - half + 8, y, 165 + half - 8, y, stroke="#c53d2c", stroke_width=4))
    house += [poly([(4, 160), (165, 42), (326, 160)], fill="none", stroke=OUTLINE, stroke_width=5,
                   stroke_linejoin="round"),
              circle(165, 112, 20, fill="#9fdcff", stroke=OUTLINE, stroke_width=4.5)]
    house += window(44, 190, 70, 60) + window(216, 190, 70, 60)
    house += [rect(136, 214, 58, 116, 6, fill="#8a5a32", stroke=OUTLINE, stroke_width=5),
              circle(182, 276, 5, fill=YELLOW, stroke=OUTLINE, stroke_width=2.5),
              rect(112, 172, 106, 34, 9, fill="#ffffff", stroke=OUTLINE, stroke_width=4),
              text(165, 189, say("고객님 댁", "CUSTOMER"), fit("CUSTOMER", 22, 94), fill=OUTLINE, sw=0),
              line(165, 42, 165, 6, stroke=OUTLINE, stroke_width=5, stroke_linecap="round"),
              poly([(167, 8), (206, 17), (167, 28)], fill=YELLOW, stroke=OUTLINE, stroke_width=4,
                   stroke_linejoin="round")]
    svg.add(group(house, transform="translate(12.7 0) scale(0.62)"))
    # front garden below the finish line
    svg.add(rect(4, 200, 222, 74, 10, fill="#6cc24a", stroke=OUTLINE, stroke_width=4))
    svg.add(rect(97, 200, 36, 74, 0, fill="#e9d3a6", stroke=OUTLINE, stroke_width=3))
    for x in (24, 62, 168, 206):
        svg.add(circle(x, 204, 15, fill="#4fb848", stroke=OUTLINE, stroke_width=3.5))
        svg.add(circle(x - 4, 199, 3.5, fill="#ff7aa0"))
        svg.add(circle(x + 5, 207, 3.5, fill="#ffffff"))
    return svg


@picture("pc/img_ui_ed2", words=True)
def finish_dropbox():
    # Centred on the finish point, where the courier's final kick sends the parcel; a little taller
    # than the courier.
    svg = Svg(74, 86, "finish scenery front: the parcel drop box")
    body = svg.linear([(0, "#5fc0ff"), (1, "#1f7fd0")])
    box = [rect(57, 112, 16, 33, 3, fill="#7a8794", stroke=OUTLINE, stroke_width=5),
           rect(8, 22, 114, 96, 12, fill=body, stroke=OUTLINE, stroke_width=6),
           path("M8,40 Q8,6 65,6 Q122,6 122,40 Z", fill="#ffb020", stroke=OUTLINE, stroke_width=6,
                stroke_linejoin="round"),
           rect(26, 50, 78, 12, 6, fill="#0d3a66", stroke=OUTLINE, stroke_width=4),
           rect(14, 72, 102, 36, 8, fill="#ffffff", stroke=OUTLINE, stroke_width=4),
           text(65, 90, say("택배함", "PARCELS"), fit("PARCELS", 27, 92), fill=OUTLINE, sw=0),
           rect(18, 30, 94, 8, 4, fill="#ffffff", fill_opacity=0.35)]
    svg.add(group(box, transform="translate(1.25 1) scale(0.55)"))
    return svg


# ---------------------------------------------------------------------------------------------- background (back)
#
# Screen layout of the run: the sky strip and the horizon from y 99 up, the far ring from the screen's
# bottom edge (its lowest ~105 px lie behind the ground), the near ring from y 100 up. Far pictures overlap
# their neighbours (88, 278, 48, 127 px) and near pictures leave gaps (36 or 56 px), so every far picture
# shares one flat meadow band and keeps its right-hand overlap free of objects, and every near picture is a
# free-standing group that ends in rounded hedges.

FAR_H = 400
FAR_BAND_TOP = 250          # svg y of the meadow band top: 150 px above the far pictures' bottom
BAND = "#a9dc8f"
BAND_EDGE = "#98d07e"
NEAR_H = 230
HORIZON_H = 380             # drawn from y 99: its band (bottom 51 px) meets the far band top at y 150


def far_outline(c):
    return darker(c, 0.18)


def far_building(x, w, h, color, rng, roof=None):
    base = FAR_BAND_TOP + 2
    top = base - h
    els = [rect(x, top, w, h, 3, fill=color, stroke=far_outline(color), stroke_width=2)]
    if roof == "peak":
        els.append(poly([(x - 4, top + 1), (x + w / 2, top - w * 0.45), (x + w + 4, top + 1)],
                        fill="#e3a3a0", stroke=far_outline("#e3a3a0"), stroke_width=2, stroke_linejoin="round"))
    elif roof == "antenna":
        els.append(line(x + w * 0.7, top, x + w * 0.7, top - 22, stroke=far_outline(color), stroke_width=2.5))
        els.append(circle(x + w * 0.7, top - 23, 3, fill="#ff8a8a"))
    elif roof == "step":
        els.append(rect(x + w * 0.2, top - 14, w * 0.6, 14, 2, fill=lighter(color, 0.1),
                        stroke=far_outline(color), stroke_width=2))
    win = lighter(color, 0.55)
    cols = max(1, int((w - 8) // 14))
    rows = max(1, int((h - 14) // 20))
    gx = (w - cols * 14) / 2 + 3
    for r in range(rows):
        for c in range(cols):
            lit = rng.random() < 0.8
            els.append(rect(x + gx + c * 14, top + 10 + r * 20, 8, 11, 1.5,
                            fill=win if lit else darker(color, 0.08)))
    return els


def far_house(x, w, h, wall, roof):
    base = FAR_BAND_TOP + 2
    els = [rect(x, base - h, w, h, 2, fill=wall, stroke=far_outline(wall), stroke_width=2),
           poly([(x - 5, base - h + 2), (x + w / 2, base - h - w * 0.42), (x + w + 5, base - h + 2)],
                fill=roof, stroke=far_outline(roof), stroke_width=2, stroke_linejoin="round"),
           rect(x + w * 0.2, base - h * 0.62, w * 0.22, h * 0.3, 1.5, fill=lighter(wall, 0.6),
                stroke=far_outline(wall), stroke_width=1.5),
           rect(x + w * 0.58, base - h * 0.55, w * 0.2, h * 0.55, 1.5, fill=darker(wall, 0.15))]
    return els


def far_tree(x, size, color="#86c07a"):
    base = FAR_BAND_TOP + 2
    return [rect(x - size * 0.08, base - size * 0.7, size * 0.16, size * 0.7, 1, fill="#b59a7a"),
            circle(x, base - size * 0.95, size * 0.5, fill=color, stroke=far_outline(color), stroke_width=2),
            circle(x - size * 0.18, base - size * 1.1, size * 0.16, fill=lighter(color, 0.25))]


def far_pine(x, size, color="#7fb87a"):
    base = FAR_BAND_TOP + 2
    return [rect(x - 3, base - 12, 6, 12, 1, fill="#b59a7a"),
            poly([(x - size * 0.35, base - 10), (x, base - size * 1.3), (x + size * 0.35, base - 10)],
                 fill=color, stroke=far_outline(color), stroke_width=2, stroke_linejoin="round")]


def far_hill(x0, x1, h, color):
    base = FAR_BAND_TOP + 4
    return [path("M%s,%s Q%s,%s %s,%s Z" % (fmt(x0), fmt(base), fmt((x0 + x1) / 2), fmt(base - 2 * h),
                                            fmt(x1), fmt(base)), fill=color, stroke=far_outline(color),
                 stroke_width=2)]


def far_frame(svg, w):
    svg.add(rect(0, FAR_BAND_TOP, w, FAR_H - FAR_BAND_TOP, 0, fill=BAND))
    svg.add(rect(0, FAR_BAND_TOP, w, 5, 0, fill=BAND_EDGE))


def far_picture(w, right_overlap, what, draw):
    svg = Svg(w, FAR_H, "far background, %s; %d px wide, the right %d px overlap the next picture" % (
        what, w, right_overlap))
    back, front = [], []
    draw(back, front, random.Random(w))
    svg.add(*back)
    far_frame(svg, w)
    svg.add(*front)
    return svg


@picture("back/img_bg1_0")
def far_city():
    def draw(back, front, rng):
        specs = [(8, 64, 150, "#b7c7ea", "antenna"), (66, 56, 110, "#c9bde6", "step"),
                 (118, 80, 205, "#a9c3e6", "antenna"), (194, 60, 130, "#bcd7e0", None),
                 (250, 72, 178, "#c4c9ee", "step"), (318, 54, 96, "#d5c3e3", None),
                 (368, 86, 230, "#a7bfe8", "antenna"), (450, 62, 140, "#c2d3ec", "step"),
                 (508, 52, 104, "#cbc1e8", None)]
        for x, bw, bh, c, roof in specs:
            back.extend(far_building(x, bw, bh, c, rng, roof))
        for x, s in ((60, 34), (190, 30), (314, 36), (446, 30), (556, 28)):
            front.extend(far_tree(x, s))
    return far_picture(848, 278, "city skyline", draw)


@picture("back/img_bg1_1")
def far_town():
    def draw(back, front, rng):
        back.extend(far_building(10, 70, 150, "#bcc6ea", rng, "step"))
        back.extend(far_building(82, 52, 110, "#cfc4e6", rng, None))
        # clock tower
        back.append(rect(150, 92, 44, 160, 2, fill="#e8d8c0", stroke=far_outline("#e8d8c0"), stroke_width=2))
        back.append(poly([(144, 94), (172, 48), (200, 94)], fill="#d99a92", stroke=far_outline("#d99a92"),
                         stroke_width=2, stroke_linejoin="round"))
        back.append(circle(172, 120, 14, fill="#fffaf0", stroke=far_outline("#e8d8c0"), stroke_width=2))
        back.append(path("M172,120 L172,110 M172,120 L180,124", stroke="#9a8a7a", stroke_width=2))
        houses = [(214, 58, 60, "#f3e2cf", "#e7a49c"), (290, 50, 52, "#e6eef5", "#9fb6e0"),
                  (372, 62, 64, "#f4e6d2", "#e5b07e"), (470, 52, 54, "#eee3f3", "#c9a0d8"),
                  (560, 60, 58, "#f3e2cf", "#e7a49c"), (660, 50, 50, "#e6eef5", "#9fb6e0"),
                  (748, 58, 56, "#f4e6d2", "#e5b07e")]
        for x, hw, hh, wall, roof in houses:
            back.extend(far_house(x, hw, hh, wall, roof))
        for x, s in ((276, 30), (352, 36), (448, 32), (540, 34), (640, 30), (730, 32), (818, 28)):
            front.extend(far_tree(x, s))
    return far_picture(887, 48, "town edge and suburb", draw)


@picture("back/img_bg1_2")
def far_country():
    def draw(back, front, rng):
        back.extend(far_hill(0, 300, 62, "#9fd28c"))
        back.extend(far_hill(220, 560, 84, "#94cb83"))
        back.extend(far_hill(470, 722, 56, "#a3d691"))
        # barn
        back.append(rect(110, 178, 80, 74, 2, fill="#e79a8a", stroke=far_outline("#e79a8a"), stroke_width=2))
        back.append(poly([(102, 182), (150, 142), (198, 182)], fill="#c97a74", stroke=far_outline("#c97a74"),
                         stroke_width=2, stroke_linejoin="round"))
        back.append(rect(136, 210, 28, 42, 1, fill="#fff3e6", stroke=far_outline("#e79a8a"), stroke_width=2))
        back.append(path("M136,210 L164,252 M164,210 L136,252", stroke=far_outline("#e79a8a"), stroke_width=2))
        back.append(rect(200, 160, 26, 92, 12, fill="#d9dde6", stroke=far_outline("#d9dde6"), stroke_width=2))
        # windmill
        back.append(poly([(430, 252), (442, 150), (462, 150), (474, 252)], fill="#f1e6d6",
                         stroke=far_outline("#f1e6d6"), stroke_width=2))
        for a in (20, 110, 200, 290):
            ra = math.radians(a)
            x2, y2 = 452 + 62 * math.cos(ra), 150 + 62 * math.sin(ra)
            back.append(line(452, 150, x2, y2, stroke="#c9b49a", stroke_width=5, stroke_linecap="round"))
        back.append(circle(452, 150, 6, fill="#c9b49a"))
        for x in (40, 70, 250, 290, 330, 540, 575, 610, 680):
            front.extend(far_pine(x, 30 + (x % 3) * 6))
    return far_picture(853, 127, "countryside: hills, barn and windmill", draw)


@picture("back/img_bg1_3", words=True)
def far_village():
    def draw(back, front, rng):
        back.extend(far_hill(0, 210, 40, "#9fd28c"))
        back.append(rect(40, 130, 12, 122, 0, fill="#c8c8d8", stroke=far_outline("#c8c8d8"), stroke_width=2))
        back.append(rect(84, 130, 12, 122, 0, fill="#c8c8d8", stroke=far_outline("#c8c8d8"), stroke_width=2))
        back.append(rect(30, 90, 76, 48, 14, fill="#b9cdea", stroke=far_outline("#b9cdea"), stroke_width=2))
        back.append(text(68, 114, say("마을", "VILLAGE"), fit("VILLAGE", 16, 68), fill="#ffffff",
                         stroke=far_outline("#b9cdea"), sw=2))
        back.extend(far_house(130, 58, 60, "#f3e2cf", "#e7a49c"))
        back.extend(far_house(218, 50, 50, "#e6eef5", "#9fb6e0"))
        for x, s in ((118, 30), (204, 34), (286, 30), (314, 26)):
            front.extend(far_tree(x, s))
    return far_picture(415, 88, "village with a water tower", draw)


@picture("back/img_bg3_0")
def sky_strip():
    # Stretched 33.2 x 3 from y 99: it must stay the same across its width.
    svg = Svg(29, 282, "sky strip, stretched 33.2 x 3 over the whole screen")
    svg.add(rect(0, 0, 29, 282, 0, fill=svg.linear([(0, "#3aa6ea"), (0.55, "#7fcaf6"), (1, "#d4f1ff")])))
    return svg


def cloud(cx, cy, s, opacity=1.0):
    parts = [(-30, 6, 20), (-10, -6, 26), (16, -2, 22), (34, 8, 16), (0, 10, 22)]
    return group([circle(cx + dx * s, cy + dy * s, r * s, fill="#ffffff") for dx, dy, r in parts] +
                 [rect(cx - 44 * s, cy + 6 * s, 90 * s, 20 * s, 10 * s, fill="#ffffff")] +
                 [rect(cx - 36 * s, cy + 18 * s, 74 * s, 6 * s, 3 * s, fill="#dcefff")], opacity=opacity)


@picture("back/img_bg2_0")
def horizon():
    svg = Svg(960, HORIZON_H, "horizon: mountains and clouds, drawn at (0, 99)")
    for cx, cy, s in ((120, 70, 1.1), (420, 40, 0.8), (690, 90, 1.3), (880, 36, 0.7), (300, 150, 0.6)):
        svg.add(cloud(cx, cy, s, 0.95))
    band_top = HORIZON_H - 51
    peaks = [(-60, 190), (90, 150), (230, 205), (360, 140), (520, 195), (650, 130), (800, 185), (960, 150),
             (1060, 200)]
    d = "M-60,%d " % band_top + " ".join("L%d,%d" % p for p in peaks) + " L1060,%d Z" % band_top
    svg.add(path(d, fill="#b3c7ea", stroke="#a2b6dc", stroke_width=2, stroke_linejoin="round"))
    for (x, y) in peaks[1:-1:2]:
        svg.add(poly([(x - 26, y + 22), (x, y), (x + 26, y + 22), (x + 12, y + 18), (x, y + 26), (x - 12, y + 18)],
                     fill="#f4f8ff"))
    d2 = "M-20,%d Q120,230 280,262 Q440,222 600,258 Q760,226 980,256 L980,%d Z" % (band_top, band_top)
    svg.add(path(d2, fill="#b9e0b0", stroke="#a8d4a0", stroke_width=2))
    svg.add(rect(0, band_top, 960, 51, 0, fill=BAND))
    svg.add(rect(0, band_top, 960, 5, 0, fill=BAND_EDGE))
    return svg


NEAR_LINE = "#6b5646"


def near_hedge(x0, x1, h, color="#5cbc4a"):
    base = NEAR_H
    d = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
        fmt(x0), fmt(base), fmt(x0), fmt(base - h + h / 2), fmt(x0), fmt(base - h), fmt(x0 + h / 2),
        fmt(base - h), fmt(x1 - h / 2), fmt(base - h), fmt(x1), fmt(base - h), fmt(x1), fmt(base - h / 2))
    els = [path(d + " L%s,%s Z" % (fmt(x1), fmt(base)), fill=color, stroke=NEAR_LINE, stroke_width=3,
                stroke_linejoin="round")]
    x = x0 + 14
    while x < x1 - 14:
        els.append(path("M%s,%s q8,-8 16,0" % (fmt(x), fmt(base - h + 10)), fill="none",
                        stroke=darker(color, 0.18), stroke_width=2.5, stroke_linecap="round"))
        x += 26
    return els


def near_tree(x, size, color="#4fb848", rng=None):
    base = NEAR_H - 18
    r = size * 0.42
    els = [path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(x - size * 0.09), fmt(base), fmt(x - size * 0.06),
                                                  fmt(base - size * 0.75), fmt(x + size * 0.06),
                                                  fmt(base - size * 0.75), fmt(x + size * 0.09), fmt(base)),
                fill="#9a6438", stroke=NEAR_LINE, stroke_width=3, stroke_linejoin="round")]
    blobs = [(0, -size * 0.95, r), (-r * 0.7, -size * 0.78, r * 0.72), (r * 0.75, -size * 0.8, r * 0.7)]
    for dx, dy, br in blobs:
        els.append(circle(x + dx, base + dy, br, fill=color, stroke=NEAR_LINE, stroke_width=3))
    for dx, dy, br in blobs:
        els.append(circle(x + dx, base + dy + 2, br - 3, fill=color))
    els.append(circle(x - r * 0.3, base - size * 1.05, r * 0.28, fill=lighter(color, 0.3)))
    if rng:
        for _ in range(3):
            els.append(circle(x + rng.uniform(-r, r), base - size * 0.9 + rng.uniform(-r * 0.5, r * 0.4), 4,
                              fill="#ff7a6a", stroke=NEAR_LINE, stroke_width=1.5))
    return els


def near_house(x, w, h, wall, roof, door="#8a5a32"):
    base = NEAR_H - 16
    top = base - h
    els = [rect(x, top, w, h, 4, fill=wall, stroke=NEAR_LINE, stroke_width=3),
           poly([(x - 10, top + 4), (x + w / 2, top - w * 0.45), (x + w + 10, top + 4)], fill=roof,
                stroke=NEAR_LINE, stroke_width=3, stroke_linejoin="round"),
           rect(x + w * 0.14, top + h * 0.22, w * 0.3, h * 0.3, 3, fill="#a9e2ff", stroke=NEAR_LINE,
                stroke_width=2.5),
           line(x + w * 0.29, top + h * 0.22, x + w * 0.29, top + h * 0.52, stroke="#ffffff", stroke_width=2),
           rect(x + w * 0.58, top + h * 0.36, w * 0.26, h * 0.64, 3, fill=door, stroke=NEAR_LINE,
                stroke_width=2.5),
           circle(x + w * 0.79, top + h * 0.7, 2.5, fill=YELLOW)]
    return els


def near_shop(x, w, h, wall, awning, sign):
    base = NEAR_H - 16
    top = base - h
    els = [rect(x, top, w, h, 4, fill=wall, stroke=NEAR_LINE, stroke_width=3),
           rect(x - 4, top - 8, w + 8, 14, 4, fill=darker(wall, 0.2), stroke=NEAR_LINE, stroke_width=3),
           rect(x + w * 0.12, top + 14, w * 0.76, 26, 6, fill="#ffffff", stroke=NEAR_LINE, stroke_width=2.5),
           text(x + w / 2, top + 27, sign, fit(sign, 17, w * 0.7), fill=NEAR_LINE, sw=0)]
    ay = top + 48
    n = 6
    sw_ = (w + 8) / n
    for i in range(n):
        c = awning if i % 2 == 0 else "#ffffff"
        els.append(path("M%s,%s h%s v16 q%s,10 %s,0 z" % (fmt(x - 4 + i * sw_), fmt(ay), fmt(sw_),
                                                         fmt(-sw_ / 2), fmt(-sw_)), fill=c,
                        stroke=NEAR_LINE, stroke_width=2.5, stroke_linejoin="round"))
    els.append(rect(x + w * 0.1, ay + 30, w * 0.46, base - ay - 34, 3, fill="#a9e2ff", stroke=NEAR_LINE,
                    stroke_width=2.5))
    els.append(rect(x + w * 0.64, ay + 26, w * 0.26, base - ay - 26, 3, fill="#8a5a32", stroke=NEAR_LINE,
                    stroke_width=2.5))
    return els


def near_lamp(x):
    base = NEAR_H - 16
    return [rect(x - 3, base - 120, 6, 120, 2, fill="#4b5a6a", stroke=NEAR_LINE, stroke_width=2),
            path("M%s,%s q14,-14 26,0" % (fmt(x), fmt(base - 118)), fill="none", stroke="#4b5a6a",
                 stroke_width=5),
            rect(x + 18, base - 118, 16, 16, 4, fill="#fff1a8", stroke=NEAR_LINE, stroke_width=2.5)]


def near_fence(x0, x1, color="#fff8ec"):
    base = NEAR_H - 14
    els = [rect(x0, base - 34, x1 - x0, 7, 2, fill=color, stroke=NEAR_LINE, stroke_width=2),
           rect(x0, base - 18, x1 - x0, 7, 2, fill=color, stroke=NEAR_LINE, stroke_width=2)]
    x = x0 + 2
    while x <= x1 - 12:
        els.append(path("M%s,%s v-40 l6,-7 l6,7 v40 z" % (fmt(x), fmt(base)), fill=color, stroke=NEAR_LINE,
                        stroke_width=2, stroke_linejoin="round"))
        x += 20
    return els


def near_haystack(x, s):
    base = NEAR_H - 14
    return [path("M%s,%s Q%s,%s %s,%s Z" % (fmt(x - 34 * s), fmt(base), fmt(x), fmt(base - 100 * s),
                                            fmt(x + 34 * s), fmt(base)), fill="#f2c84b", stroke=NEAR_LINE,
                 stroke_width=3),
            path("M%s,%s q%s,%s %s,0 M%s,%s q%s,%s %s,0" % (
                fmt(x - 20 * s), fmt(base - 22 * s), fmt(20 * s), fmt(-8 * s), fmt(40 * s), fmt(x - 12 * s),
                fmt(base - 36 * s), fmt(12 * s), fmt(-6 * s), fmt(24 * s)), fill="none", stroke="#c99a2a",
                stroke_width=2.5)]


def near_flowers(x0, x1, rng):
    els = []
    x = x0
    while x < x1:
        c = rng.choice(["#ff6b8a", "#ffd23f", "#ffffff", "#b07aff"])
        y = NEAR_H - 30 - rng.uniform(0, 8)
        els.append(line(x, y, x, NEAR_H - 22, stroke="#3d8f35", stroke_width=2))
        els.append(circle(x, y, 4.5, fill=c, stroke=NEAR_LINE, stroke_width=1.5))
        x += rng.uniform(10, 18)
    return els


def near_picture(w, what, draw):
    svg = Svg(w, NEAR_H, "near background, %s; %d px wide, gaps of 36-56 px to its neighbours" % (what, w))
    draw(svg, random.Random(w * 7))
    return svg


@picture("back/img_bg0_0", words=True)
def near_town():
    def draw(svg, rng):
        svg.add(*near_tree(72, 110, rng=rng))
        svg.add(*near_shop(80, 150, 150, "#ffe3b8", "#f2493d", say("빵집", "BAKERY")))
        svg.add(*near_lamp(250))
        svg.add(*near_shop(296, 140, 130, "#e4f3ff", "#4cc23a", say("꽃집", "FLOWERS")))
        svg.add(*near_tree(482, 100, "#58c24f"))
        svg.add(*near_hedge(4, 130, 34))
        svg.add(*near_hedge(230, 296, 26))
        svg.add(*near_hedge(436, 547, 34))
    return near_picture(551, "town street: bakery and flower shop", draw)


@picture("back/img_bg0_1")
def near_houses():
    def draw(svg, rng):
        svg.add(*near_house(30, 110, 96, "#fff1d6", "#e8553f"))
        svg.add(*near_tree(190, 130))
        svg.add(*near_house(246, 120, 110, "#dff0ff", "#3f7fd9"))
        svg.add(*near_house(412, 100, 90, "#ffe0e6", "#f29b38"))
        svg.add(*near_tree(508, 90, "#58c24f"))
        svg.add(*near_fence(8, 564))
        svg.add(*near_hedge(150, 236, 28))
    return near_picture(572, "houses with picket fence", draw)


@picture("back/img_bg0_2")
def near_farm():
    def draw(svg, rng):
        fence = "#e0b980"
        svg.add(*near_tree(270, 140, rng=rng))
        svg.add(*near_fence(6, 444, fence))
        svg.add(*near_haystack(70, 1.0))
        svg.add(*near_haystack(132, 0.75))
        svg.add(*near_haystack(390, 0.9))
        svg.add(*near_flowers(170, 350, rng))
    return near_picture(450, "farm: haystacks, apple tree and fence", draw)


@picture("back/img_bg0_3", words=True)
def near_grove():
    def draw(svg, rng):
        svg.add(*near_tree(100, 150, "#3fa83a"))
        svg.add(*near_tree(176, 100, "#58c24f"))
        svg.add(*near_tree(330, 124, rng=rng))
        svg.add(*near_tree(414, 96, "#3fa83a"))
        # signpost
        svg.add(rect(236, NEAR_H - 110, 8, 94, 2, fill="#9a6438", stroke=NEAR_LINE, stroke_width=2.5))
        svg.add(path("M210,%d h60 l14,15 l-14,15 h-60 z" % (NEAR_H - 112), fill="#ffe0a0", stroke=NEAR_LINE,
                     stroke_width=2.5, stroke_linejoin="round"))
        sign = say("마을 →", "TOWN →")
        svg.add(text(242, NEAR_H - 97, sign, fit(sign, 15, 62), fill=NEAR_LINE, sw=0))
        svg.add(*near_hedge(4, 200, 36))
        svg.add(*near_hedge(290, 478, 32))
        svg.add(*near_flowers(14, 190, rng))
        svg.add(*near_flowers(300, 470, rng))
    return near_picture(482, "grove with a signpost", draw)


# ---------------------------------------------------------------------------------------------- stage select (chap)

PAIR_COLOURS = [ORANGE, SKY, GREEN, "#ff5fa2", PURPLE, "#1fc2b0", RED, "#f0b000", "#3f6fe0", "#8bc934"]
STAGE_BTN = (128, 100)


def stage_button(n):
    w, h = STAGE_BTN
    svg = Svg(w, h, "stage button %d (pressed: the same picture at scale 0.95)" % n)
    cx, cy = push_button(svg, w, h, PAIR_COLOURS[(n - 1) // 2], False, r=22)
    svg.add(text(cx, cy - 26, "STAGE", 14, fill="#ffffff", sw=3.5, spacing=1))
    svg.add(text(cx, cy + 9, str(n), 46, fill="#ffffff", sw=6))
    return svg


for _n in range(1, 21):
    PICTURES["chap/img_ui_st_select%d" % _n] = (lambda n=_n: stage_button(n))


@picture("chap/img_ui_st_lock")
def stage_lock():
    w, h = STAGE_BTN
    svg = Svg(w, h, "locked stage button")
    cx, cy = push_button(svg, w, h, GREY, False, r=22)
    svg.add(*icon_padlock(cx, cy - 4, 1.15))
    return svg


@picture("chap/img_ui_st_check")
def stage_check():
    # Placed with its lower-left corner at the button centre + (15.5, 15.5): the mark sits on the
    # button's upper-right corner, clear of the number.
    svg = Svg(60, 60, "cleared check mark")
    svg.add(circle(38, 27, 19, fill="#1c0f08", fill_opacity=0.3))
    svg.add(circle(38, 24, 19, fill=GREEN, stroke=OUTLINE, stroke_width=3.5))
    svg.add(*icon_check(38, 24, 0.95))
    return svg


@picture("chap/img_ui_st_select0")
def stage_highlight():
    # Centred on the current button; the ring hugs the button face (3 px above the picture centre).
    svg = Svg(150, 124, "highlight of the current stage's button")
    svg.add(rect(7, 8, 136, 102, 27, fill="none", stroke="#fff3a0", stroke_width=12, stroke_opacity=0.55))
    svg.add(rect(7, 8, 136, 102, 27, fill="none", stroke=YELLOW, stroke_width=6))
    svg.add(rect(7, 8, 136, 102, 27, fill="none", stroke=OUTLINE, stroke_width=2, stroke_opacity=0.7))
    for x, y, r in ((15, 16, 10), (136, 104, 10), (139, 14, 7), (12, 106, 6)):
        svg.add(sparkle(x, y, r, fill="#fff6b0"))
    return svg


@pictures(["chap/img_ui_st_bt0_0", "chap/img_ui_st_bt0_1"], words=True)
def stage_back(name):
    pressed = name.endswith("_1")
    svg = Svg(236, 76, "stage select: back to the title" + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, 236, 76, ORANGE, pressed)
    svg.add(*icon_house(cx - say(46, 58), cy, 0.95, label_color(pressed)))
    label = say("메인", "MAIN")
    svg.add(text(cx + 18, cy, label, fit(label, 32, 120), fill=label_color(pressed)))
    return svg


# ---------------------------------------------------------------------------------------------- screens (images)


def sky_backdrop(svg, top="#4fb4f0", bottom="#d4f1ff"):
    svg.add(rect(0, 0, svg.w, svg.h, 0, fill=svg.linear([(0, top), (1, bottom)])))


def rolling_hills(svg, y, colors):
    for i, c in enumerate(colors):
        yy = y + i * 34
        d = "M0,%d Q160,%d 320,%d Q480,%d 640,%d Q800,%d 960,%d L960,%d L0,%d Z" % (
            yy + 20, yy - 30, yy + 10, yy + 40, yy + 5, yy - 25, yy + 15, svg.h, svg.h)
        svg.add(path(d, fill=c, stroke=darker(c, 0.12), stroke_width=3))


def ribbon(svg, cx, cy, w, h, color, label, size):
    """A banner ribbon with folded ends."""
    tail = h * 0.55
    for side in (-1, 1):
        x0 = cx + side * (w / 2 - 10)
        x1 = cx + side * (w / 2 + tail)
        svg.add(poly([(x0, cy - h / 2 + 12), (x1, cy - h / 2 + 12), (x1 - side * tail * 0.45, cy + 6),
                      (x1, cy + h / 2 + 12), (x0, cy + h / 2 + 12)], fill=darker(color, 0.25), stroke=OUTLINE,
                     stroke_width=4, stroke_linejoin="round"))
    svg.add(rect(cx - w / 2, cy - h / 2 + 5, w, h, 14, fill="#1c0f08", fill_opacity=0.3))
    svg.add(rect(cx - w / 2, cy - h / 2, w, h, 14, fill=svg.linear([(0, lighter(color, 0.25)), (1, color)]),
                 stroke=OUTLINE, stroke_width=4))
    svg.add(rect(cx - w / 2 + 8, cy - h / 2 + 5, w - 16, h * 0.3, 8, fill="#ffffff", fill_opacity=0.3))
    svg.add(text(cx, cy, label, fit(label, size, w - 24), fill="#ffffff", sw=size * 0.16))


@picture("images/img_ui_st0", words=True)
def stage_select_back():
    svg = Svg(960, 640, "stage select background")
    sky_backdrop(svg)
    for cx, cy, s in ((90, 150, 1.2), (880, 120, 1.0), (60, 420, 0.8), (905, 380, 0.9)):
        svg.add(cloud(cx, cy, s))
    rolling_hills(svg, 548, ["#8fd67a", "#6cc24a"])
    # grid panel behind the twenty buttons
    svg.add(rect(104, 72, 752, 468, 30, fill="#1c0f08", fill_opacity=0.18))
    svg.add(rect(104, 64, 752, 468, 30, fill="#fffaf0", fill_opacity=0.82, stroke=OUTLINE, stroke_width=4))
    svg.add(rect(116, 76, 728, 444, 22, fill="none", stroke="#f0c27a", stroke_width=3, stroke_dasharray="10 8"))
    ribbon(svg, 480, 22, 270, 38, RED, say("스테이지 선택", "STAGE SELECT"), 25)
    svg.add(*courier_figure(46, 632, 0.55, "run", "smile"))
    svg.add(*parcel_box(880, 608, 52, 44))
    svg.add(*parcel_box(928, 616, 40, 34))
    svg.add(*parcel_box(902, 570, 42, 36, tilt=-8))
    return svg


# ---------------------------------------------------------------------------------------------- title screen (images)


@picture("images/img_ui_main0")
def title_top_band():
    # Anchor (0, 0) at (0, 475): the shop awning hangs from the top edge, the rest stays clear.
    svg = Svg(960, 165, "title top band: shop awning")
    svg.add(rect(0, 0, 960, 110, 0, fill=svg.linear([(0, "#000000", 0.3), (1, "#000000", 0)])))
    n = 20
    sw_ = 960 / n
    for i in range(n):
        c = ORANGE if i % 2 == 0 else "#fff6e8"
        svg.add(path("M%s,0 h%s v52 a%s,%s 0 0 1 %s,0 z" % (fmt(i * sw_), fmt(sw_), fmt(sw_ / 2), fmt(sw_ / 2),
                                                           fmt(-sw_)), fill=c, stroke=OUTLINE, stroke_width=3,
                     stroke_linejoin="round"))
    svg.add(rect(-4, -4, 968, 20, 0, fill=darker(ORANGE, 0.3), stroke=OUTLINE, stroke_width=3))
    return svg


@picture("images/img_ui_main1")
def title_bottom_band():
    # Opaque earth: the demo's boxes reach below the ground line, and the band hides their feet.
    svg = Svg(960, 120, "title bottom band: earth under the ground line, behind the start button")
    svg.add(rect(0, 0, 960, 120, 0, fill=svg.linear([(0, "#6b4528"), (0.5, "#4e321d"), (1, "#2e1d11")])))
    for i in range(24):
        x = 20 + i * 40 + (i * 17) % 23
        y = 18 + (i * 29) % 70
        svg.add(ellipse(x, y, 7 + i % 3, 4 + i % 2, fill="#7d5634", stroke="#3b2314", stroke_width=1.5))
    return svg


@picture("images/img_ui_main3", words=True)
def title_logo():
    svg = Svg(560, 220, "title logo")
    for i, y in enumerate((70, 96, 122)):
        svg.add(line(8 + i * 10, y, 70 + i * 6, y, stroke="#ffffff", stroke_width=7, stroke_linecap="round",
                     stroke_opacity=0.85))
    svg.add(*parcel_box(112, 96, 92, 80, tilt=-10))
    svg.add(path("M150,60 q28,-36 56,-10 q-18,2 -24,14 q-14,-8 -32,-4 z", fill="#ffffff", stroke=OUTLINE,
                 stroke_width=3.5, stroke_linejoin="round"))
    fill = svg.linear([(0, "#fff3a0"), (0.5, "#ffb020"), (1, "#ff7a10")])
    name = say("택배 러시!", "PARCEL RUSH!")
    size = fit(name, 92, 360)
    x = say(350, 362)
    title = "<text %s>%s</text>" % (attrs(x=x, y=128, font_family=FONT_EB, font_size=size, font_weight=800,
                                          text_anchor="middle", fill=fill), name)
    svg.add(group(["<text %s>%s</text>" % (attrs(x=x, y=136, font_family=FONT_EB, font_size=size,
                                                 font_weight=800, text_anchor="middle",
                                                 fill="#1c0f08", fill_opacity=0.35, stroke="#1c0f08",
                                                 stroke_opacity=0.35, stroke_width=16,
                                                 stroke_linejoin="round"), name)],
                  transform="rotate(-4 350 100)"))
    svg.add(group(["<text %s>%s</text>" % (attrs(x=x, y=128, font_family=FONT_EB, font_size=size,
                                                 font_weight=800, text_anchor="middle", fill="none",
                                                 stroke=OUTLINE, stroke_width=16,
                                                 stroke_linejoin="round"), name),
                   "<text %s>%s</text>" % (attrs(x=x, y=128, font_family=FONT_EB, font_size=size,
                                                 font_weight=800, text_anchor="middle", fill="none",
                                                 stroke="#ffffff", stroke_width=8,
                                                 stroke_linejoin="round"), name),
                   title], transform="rotate(-4 350 100)"))
    svg.add(rect(214, 156, 300, 44, 22, fill=COURIER_SHIRT, stroke=OUTLINE, stroke_width=4))
    motto = say("PARCEL RUSH", "RACE THE RIVAL")
    svg.add(text(364, 178, motto, fit(motto, 26, 270, spacing=3), fill="#ffffff", sw=4, spacing=3))
    svg.add(sparkle(528, 40, 14))
    svg.add(sparkle(200, 30, 9))
    return svg


@picture("images/img_ui_main2")
def title_side_picture():
    # Anchor (1, 0) at (980, 67): the right 20 px fall off the screen.
    svg = Svg(340, 430, "title side picture: the courier with his parcel")
    svg.add(ellipse(170, 412, 120, 14, fill="#1c0f08", fill_opacity=0.25))
    svg.add(*courier_figure(160, 408, 2.35, "thumbs", "smile"))
    return svg


@pictures(["images/img_ui_main_bt0_0", "images/img_ui_main_bt0_1"], words=True)
def title_start(name):
    pressed = name.endswith("_1")
    svg = Svg(328, 96, "title start button" + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, 328, 96, GREEN, pressed, r=28)
    svg.add(*icon_play(cx - say(62, 84), cy, 1.2, label_color(pressed)))
    label = say("시작", "START")
    svg.add(text(cx + say(18, 28), cy, label, fit(label, 46, 180), fill=label_color(pressed)))
    return svg


@picture("images/img_ui_conf_op1", words=True)
def title_options():
    svg = Svg(84, 84, "title options button (the same picture pressed)")
    cx, cy, r = round_button(svg, 84, 84, SKY, False)
    svg.add(*icon_gear(cx, cy - 7, 0.8))
    label = say("옵션", "OPTIONS")
    svg.add(text(cx, cy + 21, label, fit(label, 15, 62), fill="#ffffff", sw=3.5))
    return svg


# ---------------------------------------------------------------------------------------------- prologue (images)

PAPER = "#fff4dc"


def van(x, base, s, color, sign):
    els = [rect(x, base - 90 * s, 150 * s, 74 * s, 10 * s, fill=color, stroke=OUTLINE, stroke_width=4),
           path("M%s,%s h%s q%s,0 %s,%s l%s,%s v%s h%s z" % (
               fmt(x + 150 * s), fmt(base - 70 * s), fmt(30 * s), fmt(10 * s), fmt(16 * s), fmt(14 * s),
               fmt(14 * s), fmt(14 * s), fmt(26 * s), fmt(-60 * s)), fill=color, stroke=OUTLINE,
               stroke_width=4, stroke_linejoin="round"),
           rect(x + 158 * s, base - 64 * s, 26 * s, 20 * s, 4 * s, fill="#a9e2ff", stroke=OUTLINE,
                stroke_width=3),
           rect(x + 12 * s, base - 78 * s, 126 * s, 34 * s, 6 * s, fill="#ffffff", stroke=OUTLINE, stroke_width=3),
           text(x + 75 * s, base - 61 * s, sign, fit(sign, 22 * s, 116 * s), fill=color, sw=0)]
    for wx in (x + 36 * s, x + 170 * s):
        els += [circle(wx, base - 14 * s, 16 * s, fill="#333333", stroke=OUTLINE, stroke_width=3),
                circle(wx, base - 14 * s, 6 * s, fill="#cccccc")]
    return els


def story_frame(svg):
    w, h = svg.w, svg.h
    svg.add(rect(6, 12, w - 12, h - 18, 26, fill="#1c0f08", fill_opacity=0.25))
    svg.add(rect(6, 6, w - 12, h - 18, 26, fill="#ffffff", stroke=OUTLINE, stroke_width=5))
    svg.add("<clipPath id=\"inner\">%s</clipPath>" % rect(16, 16, w - 32, h - 38, 18))


def caption_bar(svg, caption, color):
    w = svg.w
    svg.add(rect(40, 22, w - 80, 48, 24, fill=color, stroke=OUTLINE, stroke_width=4))
    svg.add(text(w / 2, 46, caption, fit(caption, 25, w - 120), fill="#ffffff", sw=4.5))


@picture("images/img_ui_pr_ch0", words=True)
def story_rival_steals():
    svg = Svg(600, 420, "prologue story 1: the rival steals the courier's customers")
    story_frame(svg)
    scene = [rect(16, 16, 568, 364, 0, fill=svg.linear([(0, "#9fdcff"), (1, "#e8f7ff")])),
             rect(16, 300, 568, 80, 0, fill="#8fd67a"),
             rect(16, 300, 568, 6, 0, fill="#6cc24a")]
    # the courier's little office on the left
    scene += [rect(30, 150, 150, 156, 6, fill="#fff1d6", stroke=OUTLINE, stroke_width=4),
              poly([(20, 156), (105, 104), (190, 156)], fill=COURIER_CAP, stroke=OUTLINE, stroke_width=4,
                   stroke_linejoin="round"),
              rect(44, 166, 122, 30, 8, fill="#ffffff", stroke=OUTLINE, stroke_width=3),
              text(105, 181, say("행복택배", "HAPPY POST"), fit("HAPPY POST", 19, 112), fill=COURIER_SHIRT,
                   sw=0),
              rect(110, 222, 46, 84, 4, fill="#8a5a32", stroke=OUTLINE, stroke_width=3),
              rect(46, 214, 48, 40, 4, fill="#a9e2ff", stroke=OUTLINE, stroke_width=3)]
    scene += courier_figure(150, 368, 0.95, "stand", "angry", parcel=False)
    # sweat drops of dismay
    scene += [path("M196,236 q6,10 0,14 q-6,-4 0,-14 z", fill="#7fd3ff", stroke=OUTLINE, stroke_width=2),
              path("M206,256 q5,8 0,11 q-5,-3 0,-11 z", fill="#7fd3ff", stroke=OUTLINE, stroke_width=2)]
    # customers walking over to the rival
    scene += van(444, 300, 0.74, RIVAL_SUIT, say("번개택배", "BOLT POST"))
    scene += customer_figure(238, 360, 0.85, "#ff6b8a", "#6b3b1b", 1, heart=True)
    scene += customer_figure(290, 352, 0.8, "#4cc23a", "#2a1a10", 1, heart=True)
    scene += customer_figure(340, 362, 0.85, YELLOW, "#8a5a32", 1, heart=True)
    scene += rival_figure(404, 372, 0.95, "laugh", arm_up=True)
    svg.add(group(scene, clip_path="url(#inner)"))
    caption_bar(svg, say("라이벌이 내 고객들을 빼앗아 갔다!", "The rival took my customers away!"), RIVAL_SUIT)
    return svg


def spikes(x, base, n, s=1.0):
    pts = [(x, base)]
    for i in range(n):
        pts += [(x + (i + 0.5) * 18 * s, base - 22 * s), (x + (i + 1) * 18 * s, base)]
    return [poly(pts, fill="#c9d2dc", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")]


def flame(cx, base, s=1.0):
    return [path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s q%s,%s %s,%s z" % (
        fmt(cx - 16 * s), fmt(base), fmt(-6 * s), fmt(-20 * s), fmt(8 * s), fmt(-40 * s), fmt(0),
        fmt(14 * s), fmt(10 * s), fmt(16 * s), fmt(4 * s), fmt(-14 * s), fmt(10 * s), fmt(-6 * s),
        fmt(14 * s), fmt(18 * s), fmt(-12 * s), fmt(30 * s)), fill="#ff7a1f", stroke=OUTLINE, stroke_width=3,
        stroke_linejoin="round"),
        path("M%s,%s q%s,%s %s,%s q%s,%s %s,%s z" % (fmt(cx - 7 * s), fmt(base), fmt(-3 * s), fmt(-12 * s),
                                                     fmt(6 * s), fmt(-20 * s), fmt(8 * s), fmt(10 * s),
                                                     fmt(4 * s), fmt(20 * s)), fill=YELLOW)]


@picture("images/img_ui_pr_ch1", words=True)
def story_courier_sets_out():
    svg = Svg(600, 420, "prologue story 2: the courier sets out with the parcel")
    story_frame(svg)
    scene = [rect(16, 16, 568, 364, 0, fill=svg.linear([(0, "#ffd9a0"), (1, "#fff4dc")])),
             circle(470, 150, 60, fill="#fff1a8", stroke="#ffd23f", stroke_width=6),
             path("M16,260 Q150,220 300,250 Q450,280 584,236 L584,380 L16,380 Z", fill="#8fd67a",
                  stroke="#6cc24a", stroke_width=4),
             path("M220,380 L330,250 L362,250 L560,380 Z", fill="#e9d3a6", stroke="#cdb07a", stroke_width=3),
             path("M340,262 L344,282 M352,300 L360,326 M372,346 L384,376", stroke="#ffffff", stroke_width=5,
                  stroke_linecap="round")]
    scene += spikes(392, 302, 3, 1.2) + flame(476, 334, 1.3) + spikes(290, 336, 2, 1.1)
    # the rival peeking from behind a bush
    scene += rival_head(540, 226, 0.8, "sly")
    scene += [circle(524, 270, 26, fill="#4fb848", stroke=OUTLINE, stroke_width=3.5),
              circle(560, 274, 26, fill="#4fb848", stroke=OUTLINE, stroke_width=3.5),
              circle(542, 280, 24, fill="#4fb848")]
    scene += courier_figure(150, 372, 1.3, "run", "determined")
    for i, y in enumerate((230, 262, 294)):
        scene.append(line(30, y, 70 - i * 8, y, stroke="#ffffff", stroke_width=6, stroke_linecap="round"))
    svg.add(group(scene, clip_path="url(#inner)"))
    caption_bar(svg, say("그래도 포기 못 해! 택배를 들고 출발!", "I won't give up! Off I go with the parcels!"),
                COURIER_SHIRT)
    return svg


@picture("images/img_ui_pr_bg1", words=True)
def prologue_cover():
    # The courier runs along y 180 (feet at 158, svg y 482): on the road, just under the pictures.
    svg = Svg(960, 640, "prologue cover: storybook page with the road")
    svg.add(rect(0, 0, 960, 640, 0, fill=PAPER))
    for y in range(20, 460, 40):
        for x in range(20 + (y // 40 % 2) * 20, 960, 40):
            svg.add(circle(x, y, 3, fill="#f4dfb4"))
    svg.add(rect(0, 464, 960, 12, 0, fill="#cdb07a"))
    svg.add(rect(0, 472, 960, 94, 0, fill="#e9d3a6"))
    for x in range(20, 960, 90):
        svg.add(rect(x, 522, 46, 8, 4, fill="#ffffff"))
    svg.add(rect(0, 566, 960, 74, 0, fill="#8fd67a"))
    svg.add(rect(0, 566, 960, 6, 0, fill="#6cc24a"))
    line_ = say("옛날 옛적, 성실한 택배기사가 살았습니다", "Once upon a time there lived a hard-working courier")
    svg.add(text(480, 606, line_, fit(line_, 24, 900), fill="#ffffff", stroke="#3d8f35", sw=4.5))
    return svg


@picture("images/img_ui_pr_bg0")
def prologue_still():
    svg = Svg(960, 640, "prologue still background: the road ahead at sunrise")
    sky_backdrop(svg, "#ffb36b", "#fff1c8")
    svg.add(circle(480, 330, 120, fill="#fff6b0", fill_opacity=0.8))
    svg.add(circle(480, 330, 80, fill="#ffe066"))
    for cx, cy, s in ((150, 120, 1.2), (800, 90, 1.0), (640, 200, 0.7)):
        svg.add(cloud(cx, cy, s, 0.9))
    rolling_hills(svg, 380, ["#a3d691", "#8fd67a", "#6cc24a"])
    svg.add(path("M330,640 L470,400 L490,400 L630,640 Z", fill="#e9d3a6", stroke="#cdb07a", stroke_width=3))
    for y0, y1 in ((420, 440), (470, 505), (545, 600)):
        t0, t1 = (y0 - 400) / 240, (y1 - 400) / 240
        svg.add(poly([(480 - 2 - 6 * t0, y0), (480 + 2 + 6 * t0, y0), (480 + 2 + 6 * t1, y1),
                      (480 - 2 - 6 * t1, y1)], fill="#ffffff"))
    return svg


def mission_panel(title, where_column):
    svg = Svg(800, 560, title)
    svg.add(rect(10, 22, 780, 530, 36, fill="#1c0f08", fill_opacity=0.3))
    svg.add(rect(10, 14, 780, 530, 36, fill="#fffaf0", stroke=OUTLINE, stroke_width=6))
    svg.add(rect(28, 32, 744, 494, 26, fill="none", stroke="#f0c27a", stroke_width=4, stroke_dasharray="14 10"))
    ribbon(svg, 400, 64, 240, 60, RED, say("미션!", "MISSION!"), 38)
    for y, line_ in ((150, say("라이벌이 길 곳곳에 함정을 설치했다.", "The rival has laid traps all along the road.")),
                     (198, say("함정을 피해 택배를 무사히 배달하자!", "Get past them and deliver the parcel safely!"))):
        svg.add(text(400, y, line_, fit(line_, 32, 720), fill=OUTLINE, sw=0))
    rows = [(icon_arrow_up, GREEN, "화면 왼쪽 터치", say("점프", "JUMP")),
            (icon_boot, RED, "화면 오른쪽 터치", say("발차기", "KICK")),
            (icon_chevrons_down, SKY, "오른쪽 아래 터치", say("슬라이드", "SLIDE"))]
    for i, (icon, color, where, what) in enumerate(rows):
        y = 276 + i * 82
        svg.add(circle(150, y + 3, 32, fill="#1c0f08", fill_opacity=0.3))
        svg.add(circle(150, y, 32, fill=color, stroke=OUTLINE, stroke_width=4))
        svg.add(*icon(150, y, 0.9))
        if where_column:
            svg.add(text(210, y, where, 30, fill=OUTLINE, sw=0, anchor="start"))
        svg.add(text(say(640, 660), y, what, fit(what, 34, 180), fill=color, sw=5, stroke=OUTLINE))
    return svg


@picture("images/img_ui_pr1")
def prologue_panel():
    return mission_panel("prologue mission panel", True)


# The panel for every other device and language: the game writes how each action is done (touch, keys
# or pad) from its catalogues into the room left of the action, x 210 to 550 at each row's height
# (276, 358, 440: 82 px apart), 30 px high.
@picture("images/img_ui_pr1_plain", words=True)
def prologue_panel_plain():
    return mission_panel("prologue mission panel; the game writes the controls at x 210 ... 550", False)


@picture("images/img_ui_pr0", words=True)
def prologue_final():
    svg = Svg(520, 520, "prologue final picture: the parcel sets off")
    svg.add(poly(star(260, 260, 250, 190, n=16), fill=YELLOW, stroke=OUTLINE, stroke_width=5,
                 stroke_linejoin="round"))
    svg.add(circle(260, 260, 180, fill="#fff3a0"))
    for a in range(0, 360, 30):
        ra = math.radians(a)
        svg.add(line(260 + 120 * math.cos(ra), 260 + 120 * math.sin(ra), 260 + 178 * math.cos(ra),
                     260 + 178 * math.sin(ra), stroke="#ffd23f", stroke_width=10, stroke_linecap="round"))
    svg.add(*parcel_box(260, 230, 200, 170, tilt=-6))
    svg.add(path("M360,160 q50,-60 100,-20 q-30,4 -40,24 q-26,-14 -60,-4 z", fill="#ffffff", stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round"))
    svg.add(path("M160,160 q-50,-60 -100,-20 q30,4 40,24 q26,-14 60,-4 z", fill="#ffffff", stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round"))
    svg.add(rect(90, 350, 340, 80, 40, fill=RED, stroke=OUTLINE, stroke_width=5))
    label = say("배달 출발!", "OFF WE GO!")
    svg.add(text(260, 390, label, fit(label, 50, 300), fill="#ffffff", sw=7))
    return svg


# ---------------------------------------------------------------------------------------------- message popup (images/popup)


@picture("images/popup/img_popup_0")
def popup_outer():
    # Nine-slice with cap insets 16, 16, 51, 51: every corner detail stays inside the 16 px caps and the
    # edges stay the same along their length.
    svg = Svg(83, 83, "message popup outer panel, nine-slice, cap insets 16,16,51,51")
    svg.add(rect(2, 2, 79, 79, 14, fill="#fff4dc", stroke=OUTLINE, stroke_width=4))
    svg.add(rect(8, 8, 67, 67, 8, fill="none", stroke="#f0c27a", stroke_width=2.5))
    return svg


@picture("images/popup/img_popup_1")
def popup_inner():
    svg = Svg(83, 83, "message popup inner panel, nine-slice, cap insets 16,16,51,51")
    svg.add(rect(2, 2, 79, 79, 12, fill="#ffffff", stroke="#e3c99a", stroke_width=3))
    return svg


def popup_button(name, color, label, icon):
    pressed = name.endswith("_1")
    svg = Svg(160, 64, "message popup %s button%s" % (label, " pressed" if pressed else ""))
    cx, cy = push_button(svg, 160, 64, color, pressed, r=18)
    svg.add(*icon(cx - say(34, 46), cy, 0.7, label_color(pressed)))
    svg.add(text(cx + say(14, 18), cy, label, fit(label, 26, 92), fill=label_color(pressed), sw=4.5))
    return svg


@pictures(["images/popup/img_title_bt1_0", "images/popup/img_title_bt1_1"], words=True)
def popup_confirm(name):
    return popup_button(name, GREEN, say("확인", "OK"), icon_check)


@pictures(["images/popup/img_title_bt0_0", "images/popup/img_title_bt0_1"], words=True)
def popup_cancel(name):
    return popup_button(name, RED, say("취소", "CANCEL"), icon_cross)


# ---------------------------------------------------------------------------------------------- options (opt)


@picture("opt/img_ui_op0", words=True)
def options_panel():
    # Anchor (0, 0) at (227, 293): the header panel above the music and sound buttons.
    svg = Svg(506, 230, "options panel")
    svg.add(rect(4, 40, 498, 184, 28, fill="#1c0f08", fill_opacity=0.3))
    svg.add(rect(4, 34, 498, 184, 28, fill="#fff4dc", stroke=OUTLINE, stroke_width=5))
    svg.add(rect(16, 46, 474, 160, 20, fill="none", stroke="#f0c27a", stroke_width=3, stroke_dasharray="12 8"))
    ribbon(svg, 253, 34, 200, 52, SKY, say("옵션", "OPTIONS"), 34)
    svg.add(*icon_note(150, 140, 1.5, PURPLE))
    svg.add(*icon_speaker(356, 140, 1.5, SKY))
    svg.add(text(253, 140, say("켜고 끄기", "ON / OFF"), fit("ON / OFF", 26, 136), fill=OUTLINE, sw=0))
    hint = say("음악과 효과음을 골라 주세요", "Turn the music and the sounds on or off")
    svg.add(text(253, 188, hint, fit(hint, 20, 440, FONT_B), fill="#8a6a4a", sw=0, weight=700, family=FONT_B))
    return svg


def options_toggle(name, color, label, icon, what):
    pressed = name.endswith("_1")
    svg = Svg(175, 120, what + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, 175, 120, color, pressed, r=24)
    svg.add(*icon(cx, cy - 14, 1.25, label_color(pressed)))
    svg.add(text(cx, cy + 30, label, fit(label, 26, 150), fill=label_color(pressed), sw=4.5))
    return svg


@pictures(["opt/img_ui_op_bt0_0", "opt/img_ui_op_bt0_1"], words=True)
def options_music(name):
    return options_toggle(name, PURPLE, say("음악", "MUSIC"), icon_note, "music button")


@pictures(["opt/img_ui_op_bt1_0", "opt/img_ui_op_bt1_1"], words=True)
def options_sound(name):
    return options_toggle(name, SKY, say("효과음", "SOUNDS"), icon_speaker, "sound button")


@picture("opt/img_ui_op_bt2_0")
def options_off_mark():
    # Same size and anchor as the music and sound buttons; drawn over the one that is off.
    svg = Svg(175, 120, "'off' mark over the music or sound button")
    cx, cy = 175 / 2, 3 + (120 - 6 - SHADOW) / 2 - 14
    svg.add(circle(cx, cy, 27, fill="none", stroke=OUTLINE, stroke_width=11))
    svg.add(line(cx - 19, cy + 19, cx + 19, cy - 19, stroke=OUTLINE, stroke_width=11, stroke_linecap="round"))
    svg.add(circle(cx, cy, 27, fill="none", stroke=RED, stroke_width=6))
    svg.add(line(cx - 19, cy + 19, cx + 19, cy - 19, stroke=RED, stroke_width=6, stroke_linecap="round"))
    svg.add(rect(108, 6, 60, 30, 15, fill=RED, stroke=OUTLINE, stroke_width=3.5))
    svg.add(text(138, 21, "OFF", 18, fill="#ffffff", sw=3))
    return svg


@pictures(["opt/img_ui_op_bt3_0", "opt/img_ui_op_bt3_1"], words=True)
def options_back(name):
    pressed = name.endswith("_1")
    svg = Svg(200, 76, "options back button" + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, 200, 76, ORANGE, pressed)
    label = say("돌아가기", "BACK")
    svg.add(text(cx, cy, label, fit(label, 30, 170), fill=label_color(pressed)))
    return svg


# ---------------------------------------------------------------------------------------------- pause (opt)


@picture("opt/img_ui_pause0_0", words=True)
def pause_panel():
    # Anchor (0, 0) at (200, 268); the Main and Retry buttons overlap its lowest 17 px.
    svg = Svg(560, 300, "pause panel")
    svg.add(rect(4, 44, 552, 250, 30, fill="#1c0f08", fill_opacity=0.3))
    svg.add(rect(4, 36, 552, 250, 30, fill="#fff4dc", stroke=OUTLINE, stroke_width=5))
    svg.add(rect(16, 48, 528, 226, 22, fill="none", stroke="#f0c27a", stroke_width=3, stroke_dasharray="12 8"))
    ribbon(svg, 280, 36, 240, 56, "#ffb020", say("일시정지", "PAUSED"), 34)
    svg.add(circle(280, 136, 42, fill="#ffb020", stroke=OUTLINE, stroke_width=4))
    svg.add(*icon_pause(280, 136, 1.5))
    line_ = say("잠시 쉬어 갈까요?", "Time for a short break?")
    svg.add(text(280, 214, line_, fit(line_, 28, 500), fill=OUTLINE, sw=0))
    return svg


def pause_button(name, w, h, color, label, icon, what, size=32):
    pressed = name.endswith("_1")
    svg = Svg(w, h, what + (" pressed" if pressed else ""))
    cx, cy = push_button(svg, w, h, color, pressed)
    size = fit(label, size, w - 96)
    tw = label_room(label, size)
    svg.add(*icon(cx - tw / 2 - 8, cy, 1.0, label_color(pressed)))
    svg.add(text(cx + 22, cy, label, size, fill=label_color(pressed)))
    return svg


@pictures(["opt/img_ui_pause_bt1_0", "opt/img_ui_pause_bt1_1"], words=True)
def pause_main(name):
    return pause_button(name, 231, 90, ORANGE, say("메인", "MAIN"), icon_house, "pause: Main button")


@pictures(["opt/img_ui_pause_bt0_0", "opt/img_ui_pause_bt0_1"], words=True)
def pause_retry(name):
    return pause_button(name, 231, 90, SKY, say("다시하기", "RETRY"), icon_retry, "pause: Retry button", size=30)


@pictures(["opt/img_ui_pause_bt2_0", "opt/img_ui_pause_bt2_1"], words=True)
def pause_resume(name):
    return pause_button(name, 394, 100, GREEN, say("재개", "RESUME"), icon_play, "pause: Resume button", size=40)


# ---------------------------------------------------------------------------------------------- result (end)

digit_cells("img_ui_ed_rwn", "end", 32, 46, 41, "#fff7c0", "#ffb020", OUTLINE, 6,
            "reward digit; tens at (720, 186), units at (753, 186)")


@picture("end/img_ui_ed_ef0")
def result_light():
    # Drawn at scale 2 from (0, 0): covers the whole screen, then fades out.
    svg = Svg(480, 320, "result light flash, drawn at scale 2")
    svg.add(rect(0, 0, 480, 320, 0, fill=svg.radial([(0, "#ffffff", 1), (0.45, "#fff6c0", 0.9),
                                                     (1, "#ffd23f", 0.55)], r=0.75)))
    for a in range(0, 360, 20):
        ra, rb = math.radians(a - 4), math.radians(a + 4)
        svg.add(poly([(240, 160), (240 + 400 * math.cos(ra), 160 + 400 * math.sin(ra)),
                      (240 + 400 * math.cos(rb), 160 + 400 * math.sin(rb))], fill="#ffffff", fill_opacity=0.35))
    return svg


@picture("end/img_ui_ed0", words=True)
def result_upper_banner():
    svg = Svg(640, 160, "result upper banner: stage clear")
    for x, y, r in ((150, 34, 22), (320, 32, 28), (490, 34, 22)):
        svg.add(poly(star(x, y + 4, r, r * 0.48), fill="#1c0f08", fill_opacity=0.3))
        svg.add(poly(star(x, y, r, r * 0.48), fill=YELLOW, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"))
    ribbon(svg, 320, 102, 500, 84, RED, say("스테이지 클리어!", "STAGE CLEAR!"), 50)
    return svg


@picture("end/img_ui_ed1", words=True)
def result_lower_banner():
    svg = Svg(420, 76, "result lower banner: delivered")
    svg.add(rect(6, 10, 408, 60, 30, fill="#1c0f08", fill_opacity=0.3))
    svg.add(rect(6, 4, 408, 60, 30, fill="#fff4dc", stroke=OUTLINE, stroke_width=4))
    svg.add(*parcel_box(62, 34, 40, 34))
    line_ = say("배달 완료! 수고했어요", "Delivered! Well done")
    svg.add(text(say(222, 236), 34, line_, fit(line_, 27, 300), fill=OUTLINE, sw=0))
    return svg


def result_button(name, w, h, color, label, icon, what, size):
    pressed = name.endswith("_1")
    svg = Svg(w, h, what + (" pressed / disabled" if pressed else ""))
    cx, cy = push_button(svg, w, h, color, pressed)
    size = fit(label, size, w - 100)
    tw = label_room(label, size)
    svg.add(*icon(cx - tw / 2 - 10, cy, 1.0, label_color(pressed)))
    svg.add(text(cx + 22, cy, label, size, fill=label_color(pressed)))
    return svg


@pictures(["end/img_ui_ed_bt2_0", "end/img_ui_ed_bt2_1"], words=True)
def result_main(name):
    return result_button(name, 240, 96, ORANGE, say("메인", "MAIN"), icon_house, "result: Main button", 34)


@pictures(["end/img_ui_ed_bt1_0", "end/img_ui_ed_bt1_1"], words=True)
def result_retry(name):
    return result_button(name, 240, 96, SKY, say("다시하기", "RETRY"), icon_retry, "result: Retry button", 30)


@pictures(["end/img_ui_ed_bt0_0", "end/img_ui_ed_bt0_1"], words=True)
def result_continue(name):
    return result_button(name, 300, 100, GREEN, say("계속하기", "CONTINUE"), icon_play, "result: Continue button", 34)


@picture("end/img_ui_ed_rw0", words=True)
def reward_banner():
    # Anchor (0.5, 0) at (480, 136): x 170 ... 790 on screen. The digits stand at svg x 550 and 583,
    # y 54 ... 100; the reward animation covers svg x 5 ... 135, y -38 ... 92.
    svg = Svg(620, 150, "reward banner")
    svg.add(rect(4, 30, 612, 116, 30, fill="#1c0f08", fill_opacity=0.3))
    svg.add(rect(4, 24, 612, 116, 30, fill=svg.linear([(0, "#fff8d8"), (1, "#ffe7a0")]), stroke=OUTLINE,
                 stroke_width=5))
    svg.add(circle(70, 54, 46, fill="#fff3a0", stroke="#ffd23f", stroke_width=4))
    svg.add(rect(220, 6, 180, 38, 19, fill=RED, stroke=OUTLINE, stroke_width=4))
    svg.add(text(310, 25, say("클리어 보상", "CLEAR REWARD"), fit("CLEAR REWARD", 22, 160), fill="#ffffff", sw=4))
    svg.add(text(340, 78, say("AUTO 아이템", "AUTO ITEMS"), fit("AUTO ITEMS", 34, 320), fill=SKY, sw=6))
    svg.add(text(522, 78, "×", 36, fill=OUTLINE, sw=0))
    return svg


def reward_frame(i):
    # Five frames at 0.1 s, played four times: the auto coin hops and the sparkles turn.
    svg = Svg(130, 130, "reward animation frame %d of 5" % i)
    hop = [0, -10, -16, -10, 0][i]
    squash = [0.82, 1.0, 1.0, 1.0, 0.92][i]
    rot = i * 18
    rays = []
    for a in range(0, 360, 30):
        ra, rb = math.radians(a + rot - 6), math.radians(a + rot + 6)
        rays.append(poly([(65, 66), (65 + 60 * math.cos(ra), 66 + 60 * math.sin(ra)),
                          (65 + 60 * math.cos(rb), 66 + 60 * math.sin(rb))], fill="#fff3a0"))
    svg.add(group(rays, opacity=0.8))
    svg.add(ellipse(65, 116, 30 - hop * 0.6, 6, fill="#1c0f08", fill_opacity=0.25))
    r = 40
    cy = 112 - r * squash + hop
    svg.add(*auto_coin(svg, 65, cy, r, squash))
    for k, (a, d, s) in enumerate(((-50, 56, 10), (40, 58, 8), (160, 54, 9), (230, 52, 7))):
        ra = math.radians(a + rot * 2)
        size = s * (1.0 if (k + i) % 2 == 0 else 0.55)
        svg.add(sparkle(65 + d * math.cos(ra), 62 + d * math.sin(ra), size))
    return svg


for _i in range(5):
    PICTURES["end/ani_ui_ed_rw2_%d" % _i] = (lambda i=_i: reward_frame(i))


# ---------------------------------------------------------------------------------------------- application icon (icon)


@picture("icon/parcel-rush")
def application_icon():
    # The desktop's icon and the window's, made in every size from this one picture: the courier's
    # head and his parcel on the title's sky, big shapes and thick lines that still read at 16 px.
    svg = Svg(512, 512, "application icon: the courier and his parcel")
    clip = svg.uid("clip")
    svg.defs.append('<clipPath id="%s"><rect x="24" y="24" width="464" height="464" rx="104" ry="104"/>'
                    '</clipPath>' % clip)
    scene = [rect(24, 24, 464, 464, 0, fill=svg.linear([(0, "#4fb4f0"), (1, "#d4f1ff")])),
             cloud(120, 110, 1.3),
             path("M24,400 Q150,340 280,392 Q400,438 488,380 L488,488 L24,488 Z", fill="#6cc24a",
                  stroke=darker("#6cc24a", 0.12), stroke_width=6)]
    scene += courier_head(226, 250, 4.3, "smile")
    scene += parcel_box(372, 390, 168, 136, tilt=-6)
    svg.add(group(scene, clip_path="url(#%s)" % clip))
    svg.add(rect(24, 24, 464, 464, 104, fill="none", stroke=OUTLINE, stroke_width=14))
    return svg


# ---------------------------------------------------------------------------------------------- main


def main(argv):
    ap = argparse.ArgumentParser(description="Write the Parcel Rush interface and background SVGs.")
    ap.add_argument("--only", nargs="*", default=[], help="write only pictures whose name starts so")
    ap.add_argument("--list", action="store_true", help="list the pictures and exit")
    args = ap.parse_args(argv)
    names = sorted(n for n in PICTURES if not args.only or any(n.startswith(p) for p in args.only))
    if args.list:
        print("\n".join(names))
        return 0
    for n in names:
        svg = PICTURES[n]()
        out = ART / (n + ".svg")
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(svg.render(), encoding="utf-8")
    print("wrote %d pictures under %s" % (len(names), ART))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
