#!/usr/bin/env python3
"""Writes the twenty stage files assets/txt/stg1.txt ... stg20.txt from the piece lists below.

A stage is a run of pieces, one line of the stage file each. A piece is a short group of obstacles laid
out in its own coordinates (world units, x from the piece's left edge, y downward, 54 = the ground line
on which standing things rest); the gap before it is empty ground. The gaps of a stage are scaled so
that the stage lasts its target time at 0.9 world units per frame, 60 frames per second. The stage
file holds file units (world units x 5), one piece a line, each line opened by a spacer (code -1) that
makes the gap. Widths of tiled boxes are multiples of 4.8 from the tiling table.

Run it from anywhere:  python3 tools/stage-checker/design/stage_maker.py
Then solve the changed stages: stage-checker --solve N --out assets/txt/stgN.sol
"""

import math
import os
import sys

GROUND = 54.0        # world y of the ground line (standing things rest on it)
ROW = 4.8            # one tile row and the narrowest tiled width
RUN_STEP = 0.9       # world units per frame
START_X = -5.2       # the courier's start
FIRST_PIECE_X = 96.0  # world x of the first line's x = 0
FINISH_BOX_Y = 46.2  # the finish scenery stands on the ground
FINISH_RUN_OUT = 130.0  # empty ground after the finish line (the walk, the kick, the scenery)


def fmt(value):
    """World units to file units, written without a needless fraction."""
    file_units = round(value * 5, 3)
    if abs(file_units - round(file_units)) < 1e-9:
        return str(int(round(file_units)))
    return ("%.3f" % file_units).rstrip("0").rstrip(".")


class Rec:
    def __init__(self, code, cx, cy, w, h, *params):
        self.code, self.cx, self.cy, self.w, self.h, self.params = code, cx, cy, w, h, params

    def moved(self, dx):
        return Rec(self.code, self.cx + dx, self.cy, self.w, self.h, *self.params)

    def right(self):
        return self.cx + self.w / 2

    def text(self):
        fields = [str(self.code), fmt(self.cx), fmt(self.cy), fmt(self.w), fmt(self.h)]
        fields += [str(p) for p in self.params]
        return ",".join(fields)


# --- Obstacles (x = left edge in the piece unless said otherwise) -----------------------------------

def box(x, cols=1, rows=1, base=GROUND, param=None):
    """A tiled solid box standing on `base` (the ground, or the top of what it stands on)."""
    w, h = ROW * cols, ROW * rows
    extra = () if param is None else (param,)
    return [Rec(1, x + w / 2, base - h / 2, w, h, *extra)]


def hanging(x, cols=2, bottom=50.8):
    """A box hanging from above the screen, to slide under (its lower edge clears a sliding courier)."""
    w, top = ROW * cols, bottom - 64.0
    return [Rec(1, x + w / 2, (top + bottom) / 2, w, bottom - top, 100)]


def spikes(x, count=1, base=GROUND - 0.5):
    return [Rec(97, x + 2 + 4 * i, base - 2, 4, 4) for i in range(count)]


def fire(x, base=GROUND):
    return [Rec(2, x + 2, base - 2, 4, 4)]


def block(x, width=10, top=44.0):
    """A floating solid block (4 high; 4, 10 or 20 wide); its body reaches 1 further on each side."""
    return [Rec(1, x + width / 2, top + 2, width, 4)]


def kick_box(x, look=30):
    return [Rec(look, x + 3, GROUND - 4.5, 6, 12)]


def gift(x):
    return [Rec(40, x + 4, GROUND - 4, 8, 8, 0)]


def gate(x, link, base=GROUND):
    """An unkickable box (41): fatal to run into; a kicked gear with the same link lifts it 15 up."""
    return [Rec(41, x + 3, base - 4.5, 6, 12, link)]


def gear(x, link):
    """A jump-up gear (42): kicking it lifts the gate of the same link (links 300-999: 15 up)."""
    return [Rec(42, x + 5, GROUND - 3.5, 10, 7, link)]


def kick_down(x, link, y):
    """A kick-down box (43): running into it (within 10 above or below its y) drops the gate back."""
    return [Rec(43, x + 3, y, 6, 12.4, link)]


def lift_switch(x, link):
    """A lift switch (44): kicking it raises every code-45 box of the same link."""
    return [Rec(44, x + 5, GROUND - 3.5, 10, 7, link)]


def lift_box(x, link, rise, cols=2, rows=3, base=GROUND):
    w, h = ROW * cols, ROW * rows
    return [Rec(45, x + w / 2, base - h / 2, w, h, link, rise)]


def door(x, link, base=GROUND):
    return [Rec(36, x + 2, base - 10, 4, 20, link)]


def opener(cx, y, link):
    return [Rec(34, cx, y, 3.6, 3.6, link)]


def closer(cx, y, link):
    return [Rec(35, cx, y, 3.6, 3.6, link)]


def arrow_trap(x):
    return [Rec(32, x + 2.4, GROUND - 0.5, 4.8, 4.8)]


def spring(x, base=GROUND):
    return [Rec(37, x + 2.8, base - 1.2, 5.6, 2.4)]


def jump_box(x, width=8):
    return [Rec(31, x + width / 2, GROUND - 1, width, 2)]


def platform(x, kind=15, top=44.0):
    """A moving platform (20 wide): kind 15 travels 20 to the right of x, kind 14 20 to the left."""
    return [Rec(kind, x + 10, top + 1.7, 20, 3.4)]


def guide(x):
    """Jump guide: the best take-off x."""
    return [Rec(999, x, GROUND - 4.8, 0, 0)]


def slide_area(x):
    return [Rec(888, x, GROUND - 1, 0, 0)]


def plain(code, x, w, h, base=GROUND):
    return [Rec(code, x + w / 2, base - h / 2, w, h)]


def piece(*groups):
    out = []
    for group in groups:
        out += group
    return out


# --- Stages ----------------------------------------------------------------------------------------

class Stage:
    def __init__(self, number, seconds, min_gap, opening=60.0):
        self.number, self.seconds, self.min_gap, self.opening = number, seconds, min_gap, opening
        self.pieces = []  # (gap weight, records)

    def add(self, records, weight=1.0):
        self.pieces.append((weight, records))
        return self

    def lines(self):
        finish_x = START_X + RUN_STEP * 60 * self.seconds
        widths = [max(r.right() for r in recs if r.code not in (999, 888)) for _, recs in self.pieces]
        free = finish_x - FIRST_PIECE_X - self.opening - sum(widths)
        weights = sum(w for w, _ in self.pieces) + 1.0  # the last gap is before the finish line
        unit = free / weights
        if unit < self.min_gap:
            sys.exit("stage %d: the pieces need %.0f more world units than %.0f s allow"
                     % (self.number, (self.min_gap - unit) * weights, self.seconds))
        out = []
        x = FIRST_PIECE_X
        for i, (weight, recs) in enumerate(self.pieces):
            gap = unit * weight + (self.opening if i == 0 else 0.0)
            gap = round(gap * 5) / 5  # whole file units
            line = [Rec(-1, gap / 2, 0, gap, 0)] + [r.moved(gap) for r in recs]
            right = max(gap, max(r.right() for r in line))
            out.append(";".join(r.text() for r in line))
            x += right
        lead = round((finish_x - x) * 5) / 5
        out.append(";".join([Rec(-1, lead / 2, 0, lead, 0).text(), Rec(-2, lead, 0, 0, 0).text(),
                             Rec(987, lead, FINISH_BOX_Y, 0, 0).text()]))
        out.append(Rec(-1, FINISH_RUN_OUT / 2, 0, FINISH_RUN_OUT, 0).text())
        return out


def seconds_of(number):
    """30 s for stage 1, growing evenly to 90 s for stage 20."""
    return 30.0 + (number - 1) * 60.0 / 19.0


STAGES = {}


def stage(number, min_gap):
    s = Stage(number, seconds_of(number), min_gap)
    STAGES[number] = s
    return s


def jump_over_box(cols=1, guided=False):
    recs = box(10, cols)
    if guided:
        recs += guide(10 - 6.2)
    return recs


def build():
    # Stage 1: single jumps over one box or a few spikes, guides shown.
    s = stage(1, 26)
    s.add(piece(box(10), guide(3.8)))
    s.add(piece(box(10), guide(3.8)))
    s.add(piece(spikes(10), guide(4.0)))
    s.add(piece(box(10, 2), guide(4.6)))
    s.add(piece(spikes(10, 2), guide(6.0)))
    s.add(piece(box(10), guide(3.8)))
    s.add(piece(box(10, 1, 2), guide(2.2)))      # a two-row box: jump onto it, run off
    s.add(piece(spikes(10, 2), guide(6.0)))
    s.add(piece(box(10, 3), guide(4.0)))
    s.add(piece(spikes(10), guide(4.0)))
    s.add(piece(box(10), box(10 + 4.8, 1, 2), guide(2.6)))  # a step up
    s.add(piece(spikes(10, 3), guide(8.0)))
    s.add(piece(box(10, 2), guide(4.6)))
    s.add(piece(box(10, 1, 2), guide(2.2)))
    return STAGES


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    folder = os.path.join(root, "assets", "txt")
    only = {int(a) for a in sys.argv[1:]}
    for number, s in sorted(build().items()):
        if only and number not in only:
            continue
        path = os.path.join(folder, "stg%d.txt" % number)
        text = "\n".join(s.lines()) + "\n"
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w") as f:
                f.write(text)
            print("wrote", os.path.relpath(path, root))


if __name__ == "__main__":
    main()
