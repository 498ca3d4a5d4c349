"""Garment pieces shared by the dresses, the bottoms, the blouse and the petticoat.

Skirts, bodices and sleeves are built from the model's outlines, with a margin, so a
garment always covers the skin and the layers under it. Motifs on cloth are placed
inside the outline point by point and stripes are cut to it, because the renderer has
no clip paths.
"""

import math

import model as M
from svg import (
    catmull,
    clip,
    edge,
    flower_pts,
    heart_pts,
    ink,
    ink_darker,
    inside_all,
    lerp,
    lighter,
    mirror_pts,
    mirror_x,
    rotate_pts,
    star_points,
)


class ArtError(Exception):
    """A garment that breaks a rule of the shared canvas (a hem too low, a gap)."""


# ---------------------------------------------------------------------------
# Coverage
# ---------------------------------------------------------------------------

PETTICOAT_TOP, PETTICOAT_HEM = 836, 1215


def body_cover(y, margin=7):
    """Half width a skirt needs at height y to hide the torso and legs behind it."""
    h = M.torso_half(min(y, 1015)) if y <= 1030 else 0
    if y >= 960:
        lx, _ = M.leg_point(min(y, M.ANKLE_Y))
        h = max(h, 400 - (lx - M.leg_width(min(y, M.ANKLE_Y)) / 2))
    return h + margin


def petticoat_half(y):
    t = max(0.0, min(1.0, (y - PETTICOAT_TOP) / (PETTICOAT_HEM - PETTICOAT_TOP)))
    return max(body_cover(y, 8), 92 + 40 * t)


# ---------------------------------------------------------------------------
# Skirts
# ---------------------------------------------------------------------------


def _profile(shape, t, a, b):
    if shape == "ball":
        return a + (b - a) * (1 - (1 - t) ** 2.3)
    if shape == "mermaid":
        if t < 0.62:
            return a + 10 * t
        u = (t - 0.62) / 0.38
        return a + 6.2 + (b - a - 6.2) * u**1.5
    if shape == "bubble":
        return a + (b - a) * math.sin(min(t, 1) * math.pi * 0.62) / math.sin(math.pi * 0.62) + 40 * math.sin(math.pi * t) * (t < 1)
    if shape == "straight":
        return a + (b - a) * min(1, t * 2.5)
    if shape == "tutu":
        return a + (b - a) * t**0.55
    return a + (b - a) * t**0.85  # a-line


class Skirt:
    """Outline of a skirt from the waist to its hem, and the hem line itself."""

    def __init__(self, top_y, top_half, hem_y, hem_half, shape="aline", sag=22, deco=None, over_petticoat=True, min_half=None):
        n = 40
        side = []
        for i in range(n + 1):
            t = i / n
            y = lerp(top_y, hem_y, t)
            h = _profile(shape, t, top_half, hem_half)
            h = max(h, body_cover(y))
            if over_petticoat and hem_y > PETTICOAT_HEM + 10 and y <= PETTICOAT_HEM + 10:
                h = max(h, petticoat_half(y) + 5)
            if min_half:
                h = max(h, min_half(y))
            side.append((400 - h, y))
        hw = 400 - side[-1][0]
        hem = []
        for k in range(33):
            u = -1 + 2 * k / 32
            hem.append((400 + u * hw, hem_y + sag * (1 - u * u)))
        if deco:
            kind, step, amp = deco
            hem = edge(hem, step, amp, kind, side=-1)
        low = max(y for _, y in hem)
        if low > M.HEM_LIMIT + 0.5:
            raise ArtError("hem reaches y=%d, below the shoe line %d" % (low, M.HEM_LIMIT))
        self.top_y, self.hem_y, self.sag = top_y, hem_y, sag
        self.side = side
        self.hem = hem
        self.half = hw
        self.poly = side + hem[1:-1] + mirror_x(side)

    def half_at(self, y):
        for (x1, y1), (x2, y2) in zip(self.side, self.side[1:]):
            if y1 <= y <= y2:
                return 400 - lerp(x1, x2, (y - y1) / (y2 - y1) if y2 > y1 else 0)
        return self.half


def draw_skirt(s, sk, colour, line=None):
    s.poly(sk.poly, s.cloth(colour, 400 - sk.half, 400 + sk.half), line or ink(colour))


def skirt_folds(s, sk, colour, count=5, top_frac=0.35):
    """Soft fold lines from part way down the skirt to the hem (shading: not in icons)."""
    if s.flat:
        return
    for k in range(count):
        u = -0.8 + 1.6 * (k + 0.5) / count
        y0 = lerp(sk.top_y, sk.hem_y, top_frac)
        h0 = sk.half_at(y0)
        x0 = 400 + u * h0 * 0.7
        x1 = 400 + u * sk.half * 0.85
        y1 = sk.hem_y + sk.sag * (1 - (u * 0.85) ** 2) - 18
        s.line([(x0, y0), (lerp(x0, x1, 0.5), lerp(y0, y1, 0.5)), (x1, y1)], ink_darker(colour, 0.22), 3 if not s.flat else s.ow * 0.6, opacity=0.6 if not s.flat else None)


# ---------------------------------------------------------------------------
# Bodice and sleeves
# ---------------------------------------------------------------------------

STRAP_OUTER, STRAP_INNER = 296, 348


def neckline_l(style):
    """Left half of a neckline, from the centre front up to the inner strap edge."""
    xi = STRAP_INNER
    sy = M.shoulder_y(xi) - 2
    if style == "v":
        return [(400, 650), (376, 618), (xi, sy)]
    if style == "square":
        return [(400, 614), (362, 614), (358, 600), (xi, sy)]
    if style == "sweetheart":
        return catmull([(400, 640), (388, 622), (370, 616), (356, 606), (xi, sy)], n=5)
    if style == "high":
        return catmull([(400, 592), (380, 588), (364, 580), (xi, sy)], n=5)
    if style == "boat":
        return catmull([(400, 604), (372, 598), (xi, sy)], n=5)
    return catmull([(400, 630), (374, 622), (358, 604), (xi, sy)], n=6)  # round


def bodice_outline(neck="round", waist_y=None, point=0, margin=4, strap_outer=STRAP_OUTER, strap_inner=STRAP_INNER):
    waist_y = waist_y or M.WAIST_Y
    top = M.upper_edge_l(strap_outer, strap_inner)
    arm = M.armhole_l(strap_outer)
    side = [(x - margin, y) for x, y in catmull(M.SIDE_L, n=6) if 745 < y <= waist_y]
    side.append((400 - M.torso_half(waist_y) - margin, waist_y))
    left = neckline_l(neck) + list(reversed(top))[1:] + arm[1:] + side
    bottom = [(400, waist_y + point)] if point else []
    return left + bottom + mirror_x(left)


def sleeve_outline(side, y_end, extra=6, flare=0, deco=None):
    """A sleeve from over the shoulder down the arm to height y_end."""
    arm = M.arm_outline(0, y_top=636, y_bottom=y_end, extra=extra, flare=flare)
    n = len(arm) // 2
    outer, inner = arm[:n], arm[n:]
    cap = [(STRAP_OUTER + 2, M.shoulder_y(STRAP_OUTER) - 3), (278, 596), (262, 606), (252 - extra * 0.3, 622)]
    hem = [outer[-1], inner[0]]
    if deco:
        kind, step, amp = deco
        hem = edge(hem, step, amp, kind, side=-1)
    in_top = [p for p in inner if p[1] > 690]
    pts = cap + outer[:-1] + hem + in_top[1:] + [(298, 690), (STRAP_OUTER + 6, 640)]
    return pts if side == 0 else mirror_pts(pts)


def puff_outline(side, size=1.0):
    cx, cy = 282, 640
    pts = catmull(
        [(cx + 16 * size, cy - 46 * size), (cx - 30 * size, cy - 40 * size), (cx - 46 * size, cy + 2), (cx - 36 * size, cy + 50 * size), (cx, cy + 60 * size), (cx + 32 * size, cy + 46 * size), (cx + 30 * size, cy)],
        closed=True,
        n=6,
    )
    return pts if side == 0 else mirror_pts(pts)


def draw_puff(s, side, colour, band=None, size=1.0):
    pts = puff_outline(side, size)
    s.poly(pts, s.rad(282 if side == 0 else 518, 620, 70 * size, [(0, lighter(colour, 0.3)), (1, colour)], colour), ink(colour))
    m = 1 if side == 0 else -1
    cx = 282 if side == 0 else 518
    for k in (-1, 0, 1):
        s.line(catmull([(cx + m * k * 14 - m * 4, 606), (cx + m * k * 20, 640), (cx + m * k * 16, 684)]), ink_darker(colour, 0.25) if not s.flat else ink(colour), s.ow * 0.6)
    if band:
        b = catmull([(cx - 38 * size, 676), (cx, 700 * size + 640 * (1 - size) if size != 1 else 700), (cx + 30 * size, 684)], n=6)
        s.line(b, band, 10 if not s.flat else s.ow * 1.6)


def draw_sleeves(s, kind, colour, trim=None, deco=None):
    trim = trim or lighter(colour, 0.5)
    for side in (0, 1):
        if kind == "puff":
            draw_puff(s, side, colour, trim)
        elif kind == "bigpuff":
            draw_puff(s, side, colour, trim, size=1.18)
        elif kind in ("cap", "flutter"):
            pts = sleeve_outline(side, 720 if kind == "cap" else 740, extra=7, flare=14 if kind == "flutter" else 4, deco=deco or (("wave", 18, 7) if kind == "flutter" else None))
            s.poly(pts, colour, ink(colour))
        elif kind in ("long", "bell", "puff_long"):
            flare = 18 if kind == "bell" else 0
            y_end = 1000 if kind != "bell" else 990
            pts = sleeve_outline(side, y_end, extra=5, flare=flare, deco=deco)
            s.poly(pts, s.cloth(colour, 200 if side == 0 else 520, 280 if side == 0 else 600), ink(colour))
            if kind != "bell":
                cuff = M.arm_outline(side, y_top=y_end - 26, y_bottom=y_end, extra=8)
                s.poly(cuff, trim, ink(trim))
            if kind == "puff_long":
                draw_puff(s, side, colour, trim)


# ---------------------------------------------------------------------------
# Trimmings
# ---------------------------------------------------------------------------


def bow(s, cx, cy, size, colour, tails=True, rot=0):
    line = ink(colour)
    loopl = [(cx, cy), (cx - 1.0 * size, cy - 0.62 * size), (cx - 1.12 * size, cy + 0.1 * size), (cx - 0.9 * size, cy + 0.55 * size)]
    loopl = catmull(loopl + [(cx, cy)], n=6)
    loopr = mirror_pts(loopl, cx)
    parts = []
    if tails:
        tl = [(cx - 0.12 * size, cy + 0.1 * size), (cx - 0.62 * size, cy + 1.15 * size), (cx - 0.32 * size, cy + 1.02 * size), (cx - 0.2 * size, cy + 1.2 * size), (cx + 0.05 * size, cy + 0.2 * size)]
        parts.append((tl, colour))
        parts.append((mirror_pts(tl, cx), colour))
    parts += [(loopl, colour), (loopr, colour)]
    for pts, col in parts:
        s.poly(rotate_pts(pts, cx, cy, rot), col, line)
    s.ellipse(cx, cy, 0.26 * size, 0.3 * size, ink_darker(colour, 0.12) if not s.flat else colour, line)


def motif(s, kind, x, y, r, colour, second=None):
    if kind == "dots":
        s.circle(x, y, r, colour)
    elif kind == "stars":
        s.poly(star_points(x, y, r, r * 0.45), colour)
    elif kind == "hearts":
        s.poly(heart_pts(x, y, r), colour)
    elif kind == "flowers":
        s.poly(flower_pts(x, y, r, 5, 0.45), colour)
        s.circle(x, y, r * 0.32, second or "#ffd84d")
    elif kind == "sparkles":
        s.poly(star_points(x, y, r, r * 0.25, 4, -90), colour)
    elif kind == "diamonds":
        s.poly([(x, y - r), (x + r * 0.7, y), (x, y + r), (x - r * 0.7, y)], colour)
    elif kind == "snow":
        for a in (0, 60, 120):
            pts = rotate_pts([(x, y - r), (x, y + r)], x, y, a)
            s.line(pts, colour, max(2.5, r * 0.22))


def scatter(s, poly, kind, colour, r, spacing, second=None, jitter=0.0, y_min=None, y_max=None, phase=0):
    """Motifs on a grid (alternate rows shifted), kept wholly inside the outline."""
    if s.flat:  # icons are shrunk a lot: fewer, bigger motifs
        r, spacing = r * 1.5, spacing * 1.5
    xs = [x for x, _ in poly]
    ys = [y for _, y in poly]
    y = min(ys) + spacing * 0.5 + phase
    row = 0
    while y < max(ys):
        x = min(xs) + (spacing * 0.5 if row % 2 else 0) + ((phase * 7) % spacing)
        while x < max(xs):
            if (y_min is None or y >= y_min) and (y_max is None or y <= y_max):
                jx = math.sin(x * 12.9898 + y * 78.233) * jitter
                if inside_all(poly, x + jx, y, r * 1.25):
                    motif(s, kind, x + jx, y, r, colour, second)
            x += spacing
        y += spacing * 0.86
        row += 1


def hbands(s, poly, colour, y0, height, gap, count=99):
    """Horizontal stripes cut to the outline."""
    y = y0
    k = 0
    while y < 1800 and k < count:
        band = clip(poly, [(-10, y), (810, y), (810, y + height), (-10, y + height)])
        if len(band) > 2:
            s.poly(band, colour)
        y += height + gap
        k += 1


def fan_stripes(s, sk, colour, count=9):
    """Stripes fanning from the waist to the hem, cut to the skirt."""
    th = 400 - sk.side[0][0]
    for k in range(0, 2 * count, 2):
        u0, u1 = -1 + k / count, -1 + (k + 1) / count
        yb = sk.hem_y + sk.sag + 30
        quad = [(400 + u0 * th, sk.top_y - 5), (400 + u1 * th, sk.top_y - 5), (400 + u1 * sk.half * 1.08, yb), (400 + u0 * sk.half * 1.08, yb)]
        band = clip(sk.poly, quad)
        if len(band) > 2:
            s.poly(band, colour)


def vbands(s, poly, colour, x0, width, gap):
    x = x0
    while x < 810:
        band = clip(poly, [(x, -10), (x + width, -10), (x + width, 1810), (x, 1810)])
        if len(band) > 2:
            s.poly(band, colour)
        x += width + gap


def trim_line(s, pts, colour, width):
    s.line(pts, colour, width)


def hem_trim(s, sk, colour, depth=26, kind="scallop", step=36):
    """A band of trim just inside the hem."""
    up = [(x, y - depth) for x, y in sk.hem]
    band = up + list(reversed(sk.hem))
    band = clip(band, [(400 - sk.half + 2, 0), (400 + sk.half - 2, 0), (400 + sk.half - 2, 1800), (400 - sk.half + 2, 1800)])
    top = edge([(x, y - depth) for x, y in catmull([sk.hem[0], sk.hem[len(sk.hem) // 2], sk.hem[-1]], n=16)], step, 8, kind, side=-1)
    band = top + list(reversed(sk.hem))
    s.poly(band, colour, ink(colour), s.ow * 0.7)


def wave_row(s, sk, y_frac, colour, width=None, step=34):
    """A wavy ribbon across the skirt at a fraction of its height."""
    y = lerp(sk.top_y, sk.hem_y, y_frac)
    h = sk.half_at(y) - 8
    sag = sk.sag * y_frac
    pts = [(400 + u * h, y + sag * (1 - u * u)) for u in [-1 + 2 * k / 24 for k in range(25)]]
    s.line(edge(pts, step, 9, "scallop", side=-1), colour, width or max(6, s.ow * 1.3))


def sash(s, colour, y=None, bow_side=None, width=30, point=0):
    y = y or M.WAIST_Y
    hw0 = M.torso_half(y - width / 2) + 6
    hw1 = M.torso_half(y + width / 2) + 6
    pts = [(400 - hw0, y - width / 2), (400 + hw0, y - width / 2), (400 + hw1, y + width / 2), (400, y + width / 2 + point), (400 - hw1, y + width / 2)]
    s.poly(pts, s.cloth(colour, 400 - hw0, 400 + hw0), ink(colour))
    if bow_side is not None:
        bx = 400 + bow_side * (hw0 - 18)
        bow(s, bx, y, 34, colour)


def buttons(s, x, y0, y1, count, colour, r=7):
    for k in range(count):
        yy = lerp(y0, y1, k / max(1, count - 1))
        s.circle(x, yy, r, colour, ink(colour), s.ow * 0.5)


def lace_holes(s, sk, colour, depth=24, r=5, step=28):
    pts = [(x, y - depth) for x, y in sk.hem]
    from svg import resample

    for x, y in resample(pts, step)[1:-1]:
        s.circle(x, y, r, colour)
