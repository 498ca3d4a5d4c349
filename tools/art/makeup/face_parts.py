"""What the make-up scene lays over the model's bare face, drawn in her canvas pixels.

Every part is drawn with the model's landmarks (tools/art/dressup/model.py) on the shared
800 x 1800 canvas; a Region crops a box of that canvas into a picture of its own, at a
scale of its own, so small parts stay sharp when the face fills the screen.
"""

import math

import model as M
from svg import OutlineSvg, catmull, ellipse_pts, heart_pts, ink_darker, lighter, mix, offset_band, star_points

LASH = M.LASH
WHITE = "#ffffff"
GOLD = "#ffc93c"


def xf(tx, ty, sx=1.0, sy=None, rot=0.0):
    """One SVG matrix for: move to (tx, ty), turn by rot degrees, scale by (sx, sy). A single
    matrix, because SDL_image's renderer composes a list of transforms in the wrong order."""
    sy = sx if sy is None else sy
    a = math.radians(rot)
    c, n = math.cos(a), math.sin(a)
    return "matrix(%.5f %.5f %.5f %.5f %.3f %.3f)" % (c * sx, n * sx, -n * sy, c * sy, tx, ty)


class Region:
    """A box of the model's canvas (x0, y0, width, height) drawn at `scale` picture pixels per
    canvas pixel."""

    def __init__(self, x0, y0, w, h, scale):
        self.x0, self.y0, self.w, self.h, self.scale = x0, y0, w, h, scale

    @property
    def size(self):
        return round(self.w * self.scale), round(self.h * self.scale)

    @property
    def centre(self):
        return self.x0 + self.w / 2, self.y0 + self.h / 2

    def picture(self, draw, flat=False):
        pw, ph = self.size
        s = OutlineSvg(pw, ph, flat=flat)
        s.group(xf(-self.x0 * self.scale, -self.y0 * self.scale, self.scale))
        draw(s)
        s.end()
        return s


# The three painted layers share one box over her eyes and cheeks, so a brush tip's texture
# coordinate means the same place on each of them.
PAINT = Region(240, 250, 320, 220, 0.8)  # 256 x 176 texture pixels
EYES = Region(280, 290, 240, 120, 3)
BROWS = Region(280, 250, 240, 60, 3)
LIPS = Region(350, 425, 100, 60, 3)
LENS_SIZE = 280  # a lens picture is square; on the eye it is drawn at (0.73, 0.67) of this / 3


_one_side = [False]


class left_side_only:
    """While open, the parts draw only her left eye, brow and cheek (for icons)."""

    def __enter__(self):
        _one_side.append(True)

    def __exit__(self, *exc):
        _one_side.pop()


def sides():
    """(eye centre x, eye centre y, o) for each eye; o points to its outer corner."""
    out = [(ex, ey, -1 if k == 0 else 1) for k, (ex, ey) in enumerate(M.EYES)]
    return out[:1] if _one_side[-1] else out


# Blush sits a little inside her cheek landmarks: the brush tip must reach it while the cameras
# are zoomed in on her face, which leaves the outer edge of her face at the screen's edge.
CHEEKS = tuple((x + (16 if x < 400 else -16), y) for x, y in M.CHEEKS)


def cheeks():
    return CHEEKS[:1] if _one_side[-1] else CHEEKS


# -- eyes ------------------------------------------------------------------------------------


def eyes_open(s):
    """The whites and the upper lash line; the irises (lenses) and lashes lie over them."""
    for ex, ey, o in sides():
        s.poly(ellipse_pts(ex, ey, 40, 46, 36), WHITE, LASH, 3)
        s.line(ellipse_pts(ex, ey, 42, 48, 24, math.pi * 1.05, math.pi * 1.95), LASH, 8)


def eyes_closed(s):
    """The closed lids: a lash curve with short lashes, over whatever shade she wears."""
    for ex, ey, o in sides():
        s.line(catmull([(ex - 40, ey + 4), (ex, ey + 24), (ex + 40, ey + 4)]), LASH, 7)
        for k in range(3):
            lx = ex - 22 + k * 22
            s.line([(lx, ey + 19 - abs(k - 1) * 4), (lx + (k - 1) * 5, ey + 32 - abs(k - 1) * 3)], LASH, 4)
        s.line([(ex + 40 * o, ey + 4), (ex + 50 * o, ey - 4)], LASH, 5)


# -- lenses (iris pictures, square, centred) ------------------------------------------------

LENSES = [  # (name, light, mid, deep, pattern)
    ("natural", lighter(M.IRIS, 0.3), M.IRIS, M.IRIS_DEEP, None),
    ("sky", "#c6f1ff", "#49c3f2", "#1f6fb8", "rays"),
    ("emerald", "#c8f7b0", "#3fbf6a", "#1d6e45", "ring"),
    ("violet", "#f0d2ff", "#a765e8", "#5a2aa0", "flower"),
    ("honey", "#fff0a8", "#f0a830", "#9a5a12", "rays"),
    ("rose", "#ffd6ea", "#ff6fae", "#b0246a", "hearts"),
]


def lens(s, n):
    name, light, mid, deep, pattern = LENSES[n]
    c = LENS_SIZE / 2
    r = c - 6
    s.circle(c, c, r, s.rad(c, c + r * 0.2, r, [(0, light), (0.55, mid), (1, deep)], mid), deep, 8)
    if pattern == "rays":
        for k in range(16):
            a = 2 * math.pi * k / 16
            s.line([(c + 0.55 * r * math.cos(a), c + 0.55 * r * math.sin(a)),
                    (c + 0.9 * r * math.cos(a), c + 0.9 * r * math.sin(a))], lighter(mid, 0.45), 7, opacity=0.8)
    elif pattern == "ring":
        s.circle(c, c, r * 0.72, None, lighter(mid, 0.55), 10, opacity=0.8)
        s.circle(c, c, r * 0.88, None, ink_darker(mid, 0.2), 6, opacity=0.7)
    elif pattern == "flower":
        for k in range(8):
            a = 2 * math.pi * k / 8
            s.ellipse(c + 0.68 * r * math.cos(a), c + 0.68 * r * math.sin(a), 0.2 * r, 0.11 * r,
                      lighter(mid, 0.5), opacity=0.85, rot=math.degrees(a))
    elif pattern == "hearts":
        for k in range(6):
            a = 2 * math.pi * k / 6 + 0.5
            s.poly(heart_pts(c + 0.7 * r * math.cos(a), c + 0.7 * r * math.sin(a), 0.14 * r), lighter(mid, 0.6), opacity=0.9)
    s.circle(c, c + r * 0.05, r * 0.45, "#2a1f3d")
    s.circle(c - r * 0.36, c - r * 0.36, r * 0.27, WHITE)
    s.circle(c + r * 0.4, c + r * 0.42, r * 0.13, WHITE)
    if pattern == "hearts":
        s.poly(heart_pts(c + r * 0.05, c + r * 0.1, r * 0.2), mid, opacity=0.6)


# -- eye shades --------------------------------------------------------------------------------

SHADES = [  # (name, lid colour, top colour, wing, extra)
    ("lilac dream", "#a36ee0", "#e2c8ff", 1.0, None),
    ("ocean", "#2f8fe8", "#8eeaf0", 1.6, None),
    ("rose", "#ff5c9d", "#ffc2a8", 0.8, None),
    ("mint fairy", "#2fb58a", "#d6f7a0", 1.0, "sparkles"),
    ("gold shimmer", "#e8a21c", "#fff0a0", 1.0, "glitter"),
    ("smoky plum", "#5c2a70", "#b07cc0", 1.9, None),
]


def shade_outline(ex, ey, o, wing):
    """One lid's shade: from the lash line up under the brow, out into a wing at the outer
    corner, and down over the lid as far as the closed lash line."""
    top = [(ex - 42 * o, ey + 2), (ex - 47 * o, ey - 22), (ex - 32 * o, ey - 54), (ex, ey - 68),
           (ex + 32 * o, ey - 62), (ex + (46 + 3 * wing) * o, ey - 44), (ex + (50 + 7 * wing) * o, ey - 30 - 4 * wing)]
    lower = [(ex + 44 * o, ey - 10), (ex + 40 * o, ey + 4), (ex, ey + 26), (ex - 40 * o, ey + 6)]
    return catmull(top, n=6) + catmull(lower, n=6)


def eye_shade(s, n):
    name, lid, top, wing, extra = SHADES[n]
    for ex, ey, o in sides():
        fill = s.lin(0, ey + 10, 0, ey - 70, [(0, lid, 0.95), (0.55, mix(lid, top, 0.5), 0.9), (1, top, 0.55)])
        s.poly(shade_outline(ex, ey, o, wing), fill)
        # a brighter sweep just over the crease shows above the open eye
        s.poly(catmull([(ex - 36 * o, ey - 48), (ex, ey - 60), (ex + 36 * o, ey - 52), (ex, ey - 50)], closed=True, n=6),
               lighter(top, 0.4), opacity=0.6)
        if extra == "sparkles":
            for dx, dy, r in ((-20, -58, 6), (8, -62, 4.5), (30 * o, -50, 5), (-34 * o, -40, 4)):
                s.poly(star_points(ex + dx, ey + dy, r, r * 0.3, 4), WHITE)
        elif extra == "glitter":
            for k in range(14):
                a = math.pi * (1.1 + 0.8 * k / 13)
                rr = 50 + 10 * ((k * 7) % 3)
                s.circle(ex + rr * math.cos(a), ey + 0.95 * rr * math.sin(a) - 2, 2.2 + (k % 3), "#fffbe0")


# -- lashes ------------------------------------------------------------------------------------

def lash_root(ex, ey, t):
    """A point on the upper lash line, t from 0 (inner corner) to 1 (outer corner) for o = 1."""
    a = math.pi * (1.1 + 0.8 * t)
    return ex + 42 * math.cos(a), ey + 48 * math.sin(a), a


def lash(s, ex, ey, o, t, length, width, colour, curl=0.5):
    x, y, a = lash_root(ex, ey, t if o > 0 else 1 - t)
    nx, ny = math.cos(a), math.sin(a)  # outwards from the eye
    tip = (x + nx * length + o * length * curl * 0.6, y + ny * length - length * 0.15)
    mid = (x + nx * length * 0.55 + o * length * curl * 0.15, y + ny * length * 0.55)
    s.line(catmull([(x, y), mid, tip], n=5), colour, width)


def base_lashes(s):
    """The three flicks she has before any mascara."""
    for ex, ey, o in sides():
        ox = ex + 40 * o
        for k in range(3):
            a = math.radians(-20 - k * 22)
            bx, by = ox - 6 * o * k, ey - 16 - k * 12
            s.line([(bx, by), (bx + o * 18 * math.cos(a), by + 18 * math.sin(a) - 4)], LASH, 5)


LASHES = [  # (name, colour of the lashes, colour of the wand's cap)
    ("long", LASH, "#ff5c9d"),
    ("cat eye", "#24101f", "#3b1838"),
    ("doll", LASH, "#a36ee0"),
    ("colour pop", "#6a4cff", "#30b8e8"),
]


def eye_lashes(s, n):
    name, colour, _ = LASHES[n]
    for ex, ey, o in sides():
        if n == 0:
            for k in range(7):
                t = 0.25 + 0.75 * k / 6
                lash(s, ex, ey, o, t, 14 + 12 * t, 4.5, colour, 0.7)
        elif n == 1:
            # a thick liner along the lash line sweeping up into a wing
            liner = [lash_root(ex, ey, t if o > 0 else 1 - t)[:2] for t in (0.15, 0.35, 0.55, 0.75, 0.95)]
            wing = (ex + 66 * o, ey - 34)
            band = offset_band(catmull(liner + [wing], n=5), [4 + 8 * (i / 25) for i in range(26)])
            s.poly(band, colour)
            for k in range(5):
                t = 0.55 + 0.45 * k / 4
                lash(s, ex, ey, o, t, 12 + 10 * t, 5, colour, 0.9)
        elif n == 2:
            for k in range(9):
                t = 0.08 + 0.9 * k / 8
                lash(s, ex, ey, o, t, 22, 4, colour, 0.35)
            # lower lashes under the eye
            for k in range(4):
                lx = ex + (-18 + 12 * k) * o
                ly = ey + 44 - abs(k - 1.5) * 3
                s.line([(lx, ly), (lx + 4 * o, ly + 12)], colour, 3.5)
        else:
            for k in range(7):
                t = 0.2 + 0.8 * k / 6
                c = colour if k % 2 == 0 else "#ff5fc8"
                lash(s, ex, ey, o, t, 16 + 10 * t, 5, c, 0.6)
            tx, ty = ex + 66 * o, ey - 44
            s.poly(star_points(tx, ty, 9, 3, 4), GOLD, ink_darker(GOLD, 0.3), 1.5)


# -- blush -------------------------------------------------------------------------------------

BLUSHES = [  # (name, colour)
    ("soft pink", "#ff7aa0"),
    ("coral sweep", "#ff7f50"),
    ("rosy hearts", "#ff4f8b"),
    ("peach sparkle", "#ffa070"),
]


def blush(s, n):
    name, colour = BLUSHES[n]
    for k, (cx, cy) in enumerate(cheeks()):
        o = -1 if k == 0 else 1
        if n == 0:
            s.group(xf(cx, cy, 1, 0.62))
            s.circle(0, 0, 44, s.rad(0, 0, 44, [(0, colour, 0.75), (0.6, colour, 0.5), (1, colour, 0)]))
            s.end()
        elif n == 1:
            s.group(xf(cx + 4 * o, cy - 6, 1, 0.45, -22 * o))
            s.circle(0, 0, 50, s.rad(0, 0, 50, [(0, colour, 0.8), (0.7, colour, 0.55), (1, colour, 0)]))
            s.end()
        elif n == 2:
            s.poly(heart_pts(cx, cy + 2, 24), colour, opacity=0.8)
            s.poly(heart_pts(cx - 6 * o, cy - 4, 7), lighter(colour, 0.6), opacity=0.8)
        else:
            s.group(xf(cx, cy, 1, 0.7))
            s.circle(0, 0, 40, s.rad(0, 0, 40, [(0, colour, 0.7), (0.65, colour, 0.45), (1, colour, 0)]))
            s.end()
            for dx, dy in ((-16, -4), (-2, 6), (12, -6), (20, 8)):
                s.circle(cx + dx * o, cy + dy, 2.6, ink_darker(colour, 0.35), opacity=0.8)
            s.poly(star_points(cx + 26 * o, cy - 20, 8, 2.5, 4), GOLD)


# -- eyebrows --------------------------------------------------------------------------------

BROWS_STYLES = [  # (name, colour)
    ("soft arch", M.BROW),
    ("bold straight", "#4a2c22"),
    ("high arch", "#c8965a"),
    ("fluffy angled", "#a0452e"),
]


def brow_line(ex, ey, o, n):
    """Control points from the inner end to the outer end of one brow."""
    i = -o  # towards the nose
    if n == 0:
        return [(ex + 34 * i, ey - 62), (ex, ey - 78), (ex + 30 * o, ey - 70)]
    if n == 1:
        return [(ex + 36 * i, ey - 66), (ex, ey - 72), (ex + 34 * o, ey - 68)]
    if n == 2:
        return [(ex + 32 * i, ey - 64), (ex + 4 * o, ey - 86), (ex + 30 * o, ey - 74)]
    return [(ex + 36 * i, ey - 64), (ex + 12 * o, ey - 80), (ex + 34 * o, ey - 66)]


def eyebrows(s, n):
    name, colour = BROWS_STYLES[n]
    widths = {0: (10, 7), 1: (15, 12), 2: (7, 4), 3: (16, 5)}[n]
    for ex, ey, o in sides():
        pts = catmull(brow_line(ex, ey, o, n), n=8)
        m = len(pts)
        band = offset_band(pts, [widths[0] + (widths[1] - widths[0]) * k / (m - 1) for k in range(m)])
        s.poly(band, colour, ink_darker(colour, 0.2), 1.5)
        if n == 3:
            for k in range(5):
                x, y = pts[2 + k * 3]
                s.line([(x, y + 4), (x + 5 * o, y - 5)], lighter(colour, 0.25), 2)


# -- lips --------------------------------------------------------------------------------------

LIPSTICKS = [  # (name, colour); the sparkles take the same colour
    ("ruby red", "#d81b3c"),
    ("bubblegum", "#ff5fa2"),
    ("berry", "#a2195b"),
    ("coral", "#ff7a59"),
    ("plum", "#8e3fa8"),
    ("rose gold", "#e0788a"),
]
NATURAL_LIPS = M.LIPS


def lips(s, colour, shape, glitter=False):
    """shape 1 her smile at rest, 0 the mouth opened in a laugh, 2 a pout for a kiss."""
    mx, my = M.MOUTH
    edge = ink_darker(colour, 0.35)
    if shape == 1:
        upper = catmull([(mx - 34, my - 2), (mx - 16, my - 12), (mx, my - 7), (mx + 16, my - 12), (mx + 34, my - 2)], n=6)
        lower = catmull([(mx + 34, my - 2), (mx + 16, my + 16), (mx - 16, my + 16), (mx - 34, my - 2)], n=6)
        s.poly(upper + lower, colour, edge, 3)
        s.line(catmull([(mx - 32, my - 1), (mx, my + 4), (mx + 32, my - 1)]), ink_darker(colour, 0.45), 3)
        shine = (mx - 4, my + 9, 10, 4)
    elif shape == 0:
        outer = catmull([(mx - 36, my - 4), (mx - 16, my - 13), (mx, my - 8), (mx + 16, my - 13), (mx + 36, my - 4),
                         (mx + 22, my + 20), (mx, my + 26), (mx - 22, my + 20)], closed=True, n=6)
        s.poly(outer, colour, edge, 3)
        inner = catmull([(mx - 28, my - 2), (mx, my + 2), (mx + 28, my - 2), (mx + 16, my + 12), (mx, my + 15),
                         (mx - 16, my + 12)], closed=True, n=6)
        s.poly(inner, "#7a2340")
        s.poly(catmull([(mx - 22, my - 1), (mx, my + 2), (mx + 22, my - 1), (mx, my + 6)], closed=True, n=5), WHITE)
        s.ellipse(mx, my + 11, 10, 3.5, "#ff8fa3")
        shine = (mx - 6, my + 20, 9, 3)
    else:
        outer = catmull([(mx - 20, my + 1), (mx - 10, my - 11), (mx, my - 7), (mx + 10, my - 11), (mx + 20, my + 1),
                         (mx + 12, my + 15), (mx, my + 18), (mx - 12, my + 15)], closed=True, n=6)
        s.poly(outer, colour, edge, 3)
        s.line(catmull([(mx - 12, my + 2), (mx, my + 5), (mx + 12, my + 2)]), ink_darker(colour, 0.45), 3)
        shine = (mx - 3, my + 10, 6, 3)
    if not s.flat:
        s.ellipse(shine[0], shine[1], shine[2], shine[3], WHITE, opacity=0.45)
    if glitter:
        for dx, dy in ((-20, 6), (-8, 12), (6, 10), (18, 5), (-12, -4), (12, -5)):
            if shape == 2:
                dx, dy = dx * 0.5, dy * 0.8
            s.circle(mx + dx, my + dy, 1.8, "#fff3c4")


def lipstick_lips(n, shape):
    name, colour = LIPSTICKS[n]
    return lambda s: lips(s, colour, shape, glitter=(name == "rose gold"))
