"""A tiny rounded stroke font, so words can be drawn as paths.

Glyphs live in a box where the cap height runs from y=0 to the baseline at y=100,
the x-height is at y=40 and descenders reach y=140. Each glyph is an advance width
and a list of path strings meant to be stroked with round caps and joins.
"""
from svg import num

# A dot is a very short segment: with a round cap it draws as a disc.
def _dot(x, y):
    return "M %s %s L %s %s" % (x, y, x + 0.1, y)


GLYPHS = {
    "G": (100, ["M 84 20 A 46 46 0 1 0 94 58 L 60 58"]),
    "M": (104, ["M 10 100 L 14 6 L 52 62 L 90 6 L 94 100"]),
    "a": (88, ["M 72 70 A 30 30 0 1 0 72 70.1", "M 72 42 L 72 100"]),
    "e": (88, ["M 16 70 L 76 70 A 30 30 0 1 0 68 92"]),
    "g": (88, ["M 72 70 A 30 30 0 1 0 72 70.1", "M 72 42 L 72 112 Q 72 140 44 140 Q 26 140 16 130"]),
    "i": (40, ["M 20 46 L 20 100", _dot(20, 14)]),
    "l": (44, ["M 18 0 L 18 84 Q 18 100 32 100"]),
    "m": (120, ["M 12 100 L 12 42", "M 12 62 Q 12 40 36 40 Q 60 40 60 62 L 60 100", "M 60 62 Q 60 40 84 40 Q 108 40 108 62 L 108 100"]),
    "o": (88, ["M 74 70 A 30 30 0 1 0 74 70.1"]),
    "r": (64, ["M 14 100 L 14 42", "M 14 68 Q 18 40 54 42"]),
    "s": (76, ["M 62 48 Q 54 40 38 40 Q 14 40 14 56 Q 14 70 38 70 Q 62 70 62 85 Q 62 100 38 100 Q 20 100 10 90"]),
    "y": (88, ["M 14 42 L 14 72 Q 14 100 44 100 Q 74 100 74 72", "M 74 42 L 74 112 Q 74 140 44 140 Q 26 140 16 130"]),
    "!": (40, ["M 20 6 L 20 70", _dot(20, 98)]),
    " ": (40, []),
}


def word_paths(word, x, y, size, spacing=6):
    """Path strings for word, its cap top at y, its cap height size px. Returns (paths, width)."""
    k = size / 100.0
    out = []
    pen = 0.0
    for ch in word:
        adv, strokes = GLYPHS[ch]
        for d in strokes:
            out.append(_transform(d, x + pen * k, y, k))
        pen += adv + spacing
    return out, (pen - spacing) * k


def _transform(d, ox, oy, k):
    """Scale and move a path made of M/L/Q/A commands with absolute coordinates."""
    toks = d.replace(",", " ").split()
    out = []
    i = 0
    while i < len(toks):
        t = toks[i]
        if t in ("M", "L"):
            out += [t, num(ox + float(toks[i + 1]) * k), num(oy + float(toks[i + 2]) * k)]
            i += 3
        elif t == "Q":
            out += [t] + [num((ox if j % 2 == 0 else oy) + float(toks[i + 1 + j]) * k) for j in range(4)]
            i += 5
        elif t == "A":
            rx, ry, rot, large, sweep, ex, ey = toks[i + 1 : i + 8]
            out += [t, num(float(rx) * k), num(float(ry) * k), rot, large, sweep, num(ox + float(ex) * k), num(oy + float(ey) * k)]
            i += 8
        else:
            raise ValueError("unsupported path command %r in glyph" % t)
    return " ".join(out)
