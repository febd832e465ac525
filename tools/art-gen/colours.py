"""Colour arithmetic shared by the art generators: mixes of "#rrggbb" colours."""


def rgb_of(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hex_of(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    ra, rb = rgb_of(a), rgb_of(b)
    return hex_of([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)
