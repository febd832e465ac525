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


# --- Beats: one obstacle or a short combination, each a piece of its own --------------------------------

class Links:
    """Link numbers of one stage: switches and what they move (gears need 300 and up: 15 lift)."""

    def __init__(self):
        self.small, self.gear = 0, 300

    def next_small(self):
        self.small += 1
        return self.small

    def next_gear(self):
        self.gear += 1
        return self.gear


GUIDE_LEAD = 9.0  # a guide stands this far before the obstacle it is for


def guided(recs, left=10.0, on=False):
    return recs + guide(left - GUIDE_LEAD) if on else recs


def beat(name, links, guides=False):
    """The pieces every stage is made of, by name."""
    if name == "box":
        return guided(box(10), on=guides)
    if name == "wide":
        return guided(box(10, 2), on=guides)
    if name == "wide3":
        return guided(box(10, 3), on=guides)
    if name == "tall":
        return guided(box(10, 1, 2), on=guides)
    if name == "step":
        return guided(box(10) + box(14.8, 1, 2), on=guides)
    if name.startswith("spikes"):
        return guided(spikes(10, int(name[6:] or 1)), on=guides)
    if name == "fire":
        return guided(fire(10), on=guides)
    if name == "fire2":
        return guided(fire(10) + fire(14), on=guides)
    if name == "double":
        return guided(box(10), on=guides) + guided(box(34), left=34, on=guides)
    if name == "blocks":
        return guided(spikes(8, 4) + block(10, 10, 46.0), left=8, on=guides)
    if name == "block20":
        return guided(spikes(8, 5) + block(8, 20, 46.0), left=8, on=guides)
    if name == "block4":
        return guided(block(10, 4, GROUND - 4), on=guides)
    if name == "kick":
        return kick_box(10)
    if name == "kick300":
        return kick_box(10, 300)
    if name == "kick2":
        return kick_box(10) + kick_box(24, 300)
    if name == "slide":
        return hanging(10, 2) + slide_area(8)
    if name == "slide4":
        return hanging(10, 4) + slide_area(8)
    if name == "slide_jump":
        return hanging(10, 2) + slide_area(8) + guided(spikes(40, 2), left=40, on=guides)
    if name == "kick_jump":
        return kick_box(10) + guided(box(36), left=36, on=guides)
    if name == "jump_kick":
        return guided(spikes(10, 2), on=guides) + kick_box(40)
    if name == "gift":
        return gift(10)
    if name == "gift_kick":
        return gift(10) + kick_box(30)
    if name == "pad":
        return spring(10) + fire(15.6)
    if name == "padbox":
        return box(10) + spring(10, GROUND - ROW) + box(15.6, 1, 2)
    if name == "high":
        return jump_box(8, 12) + box(28, 1, 4)
    if name == "highwide":
        return jump_box(8, 12) + box(26, 2, 4)
    if name == "platform":  # it starts before the spikes, so the jump onto it is easy to time
        return spikes(14, 7) + platform(8, 15, 46.0)
    if name == "platform14":
        return spikes(12, 7) + platform(26, 14, 46.0)
    if name == "door":
        link = links.next_small()
        return opener(10, GROUND - 3, link) + door(40, link)
    if name == "door_jump":
        link = links.next_small()
        return opener(10, 41.0, link) + door(40, link)
    if name == "closer":
        link = links.next_small()
        return opener(6, GROUND - 3, link) + closer(22, GROUND - 3, link) + door(40, link)
    if name == "arrow":
        return arrow_trap(10)
    if name == "arrow2":
        return arrow_trap(10) + arrow_trap(60)
    if name == "gate":
        link = links.next_gear()
        return gear(10, link) + gate(30, link)
    if name == "kickdown":
        link = links.next_gear()
        return gear(10, link) + kick_down(26, link, 38.0) + gate(44, link)
    if name == "lift":
        link = links.next_small()
        return lift_switch(10, link) + lift_box(30, link, 2)
    if name == "lift_wide":
        link = links.next_small()
        return lift_switch(10, link) + lift_box(30, link, 2, cols=4)
    if name == "plank":  # a plain solid plank over fire
        return fire(14) + plain(11, 10, 12, 1.6, base=46.0)
    if name == "laser":  # a plain hazard bar low over the ground: jump it
        return plain(13, 10, 8, 1.2, base=GROUND - 1.0)
    raise KeyError(name)


def plan(number, min_gap, names, guides=False):
    s = stage(number, min_gap)
    links = Links()
    for name in names:
        s.add(beat(name, links, guides))
    return s


def mixed(number, pool, count, min_gap, seed, guides=False):
    """A stage drawn from a pool of beats, never the same beat twice in a row."""
    rng = __import__("random").Random(seed)
    names, last = [], None
    while len(names) < count:
        name = rng.choice(pool)
        if name != last:
            names.append(name)
            last = name
    return plan(number, min_gap, names, guides)


def build():
    # 1-2: jumps over boxes and spikes, with the guides shown.
    plan(1, 26, ["box", "box", "spikes", "wide", "spikes2", "box", "tall", "spikes2", "wide3",
                 "spikes", "step", "spikes2", "wide", "tall"], guides=True)
    plan(2, 22, ["box", "spikes2", "fire", "step", "double", "wide3", "spikes2", "fire2", "tall",
                 "blocks", "box", "block4", "step", "spikes2", "double", "fire", "blocks", "wide"], guides=True)
    # 3-4: kicking boxes and sliding under hanging boxes.
    plan(3, 22, ["kick", "box", "kick", "slide", "spikes", "slide", "kick300", "wide", "slide4",
                 "kick", "spikes2", "slide", "kick2", "tall", "slide", "kick", "step", "slide4"])
    plan(4, 20, ["kick", "slide", "gift", "kick2", "spikes2", "slide_jump", "kick300", "step",
                 "slide4", "gift_kick", "kick_jump", "slide", "jump_kick", "double", "slide_jump",
                 "kick2", "fire", "slide4", "gift", "kick_jump", "slide"])
    # 5-6: springs, jump boxes, moving platforms.
    plan(5, 20, ["pad", "box", "high", "kick", "pad", "slide", "padbox", "high", "spikes2",
                 "pad", "kick2", "highwide", "slide", "padbox", "step", "high", "kick", "pad",
                 "slide4", "highwide", "padbox"])
    plan(6, 18, ["platform", "box", "pad", "platform14", "kick", "high", "slide", "platform",
                 "padbox", "spikes3", "platform14", "kick2", "highwide", "slide", "platform", "pad",
                 "kick_jump", "platform14", "slide_jump", "high", "platform"])
    # 7-9: doors and switches, arrow traps.
    plan(7, 18, ["door", "box", "door_jump", "kick", "door_jump", "slide", "spikes2", "door",
                 "door_jump", "pad", "kick2", "door_jump", "high", "slide4", "door_jump", "step",
                 "kick", "door_jump", "platform", "door_jump", "slide", "door_jump"])
    plan(8, 17, ["closer", "box", "arrow", "kick", "closer", "slide", "arrow", "door_jump",
                 "spikes2", "arrow", "closer", "kick2", "arrow", "slide4", "closer", "pad",
                 "arrow", "door_jump", "high", "arrow", "closer", "kick_jump", "arrow2"])
    plan(9, 16, ["arrow", "door_jump", "slide", "closer", "kick", "arrow2", "platform", "door_jump",
                 "slide_jump", "arrow", "padbox", "closer", "kick2", "arrow", "highwide", "door_jump",
                 "slide4", "arrow2", "jump_kick", "closer", "platform14", "arrow", "door_jump"])
    # 10-12: gift boxes, jump-up gears with their gates, kick-down boxes, lift switches.
    plan(10, 16, ["gift", "gate", "box", "gate", "gift_kick", "slide", "gate", "arrow", "gift",
                  "gate", "kick2", "door_jump", "gate", "spikes2", "gift_kick", "gate", "slide4",
                  "high", "gate", "closer", "gift", "gate", "pad", "gate"])
    plan(11, 15, ["gate", "kickdown", "box", "kickdown", "slide", "gift", "kickdown", "arrow",
                  "gate", "kickdown", "spikes2", "kick2", "kickdown", "door_jump", "slide_jump",
                  "kickdown", "platform", "gate", "kickdown", "highwide", "kickdown", "closer",
                  "kickdown", "gift_kick", "kickdown"], guides=True)
    plan(12, 15, ["lift", "box", "lift", "kick", "lift_wide", "slide", "gate", "lift", "arrow",
                  "lift_wide", "spikes2", "kickdown", "lift", "door_jump", "lift_wide", "pad",
                  "lift", "slide4", "gift", "lift_wide", "high", "lift", "closer", "kick_jump",
                  "lift_wide", "lift"], guides=True)
    # 13-20: everything, closer together.
    pool = ["box", "block4", "wide", "tall", "step", "spikes2", "spikes3", "fire", "fire2", "double", "blocks",
            "block20", "kick", "kick300", "kick2", "slide", "slide4", "slide_jump", "kick_jump",
            "jump_kick", "gift", "gift_kick", "pad", "padbox", "high", "highwide", "platform",
            "platform14", "door", "door_jump", "closer", "arrow", "arrow2", "gate", "kickdown",
            "lift", "lift_wide"]
    extras = {15: ["plank"], 18: ["laser"], 20: ["plank", "laser"]}
    for number in range(13, 21):
        count = 24 + 3 * (number - 13)
        min_gap = 15.0 - 0.4 * (number - 13)
        s = mixed(number, pool, count, min_gap, seed=number * 7919, guides=True)
        links = Links()
        links.small, links.gear = 50, 600  # clear of the links the drawn beats took
        for name in extras.get(number, []):
            s.add(beat(name, links, True), 1.0)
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
