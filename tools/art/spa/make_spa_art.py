#!/usr/bin/env python3
"""Writes every spa picture (standard library only): python3 tools/art/spa/make_spa_art.py

The princess is the dress-up model (tools/art/dressup): her face, eyes and hair are drawn in
her 800 x 1800 canvas coordinates and cut out at the spa's resolution (layout.py). Tools and
interface pieces are drawn in their own pixels. The mask pictures the brush reveals are PNGs
with exact pixels, so that how much of a mask counts as painted is known (see MASKS below).
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "dressup"))
sys.path.insert(0, os.path.join(HERE, ".."))  # the art kit, svg.py

import hair as HR  # noqa: E402
import layout as L  # noqa: E402
import model as M  # noqa: E402
from svg import OutlineSvg, catmull, ellipse_pts, ink, ink_darker, inside, lighter, mix, num, star_points  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "..", "content", "Spa")

PINK = "#ff8fc0"
PINK_LIGHT = "#ffd3e6"
PINK_PALE = "#fff0f6"
PLUM = "#7a3d6e"
LILAC = "#c7a8f2"
SKY = "#9fd8ff"
SKY_DEEP = "#5fb4f0"
AQUA = "#bdf0ea"
MINT = "#a6ecc6"
GREEN = "#5fbf6a"
GOLD = "#ffc93c"
WHITE = "#ffffff"
STEEL = "#c9d3e6"


class Crop(OutlineSvg):
    """A picture of a box of the model canvas at the spa's resolution."""

    def __init__(self, box):
        x0, y0, x1, y1 = box
        super().__init__(x1 - x0, y1 - y0)
        self.width, self.height = L.box_raster(box)
        self.view_box = " ".join(num(v, 1) for v in (x0, y0, x1 - x0, y1 - y0))


def save(s, name):
    s.save(os.path.join(OUT, name + ".svg"))


def sparkle(s, x, y, r, colour=WHITE, opacity=None):
    s.poly(star_points(x, y, r, r * 0.28, 4), colour, opacity=opacity)


# ---------------------------------------------------------------- the room


def backdrop():
    s = OutlineSvg(1080, 1920)
    s.rect(0, 0, 1080, 1920, s.lin(0, 0, 0, 1920, [(0, "#e6fbf7"), (0.6, AQUA), (1, "#9fe3da")]))
    # tiles
    for y in range(40, 1920, 150):
        s.line([(0, y), (1080, y)], WHITE, 4, opacity=0.7)
    for row, y in enumerate(range(40, 1920, 150)):
        for x in range(0 if row % 2 else 75, 1080, 150):
            s.line([(x, y), (x, y + 150)], WHITE, 4, opacity=0.7)
    # a round window of sky behind her
    s.circle(540, 760, 470, s.rad(540, 640, 470, [(0, "#ffffff"), (0.7, "#e9f8ff"), (1, SKY)]), "#8fd3c9", 16)
    for k in range(6):
        a = k * math.pi / 3
        s.line([(540, 760), (540 + 470 * math.cos(a), 760 + 470 * math.sin(a))], "#b8e6df", 8, opacity=0.6)
    # shelf with rolled towels and a candle on the left, a plant on the right
    s.rect(-10, 1180, 300, 26, "#e9b98f", 8, ink_darker("#e9b98f", 0.3), 4)
    for k, c in enumerate((PINK, WHITE, LILAC)):
        s.circle(50 + k * 80, 1142, 38, c, ink(c), 4)
        s.circle(50 + k * 80, 1142, 18, lighter(c, 0.3), ink(c), 3)
    s.rect(930, 1100, 90, 100, s.lin(930, 0, 1020, 0, [(0, "#f4b6cf"), (1, PINK)]), 14, ink_darker(PINK, 0.4), 4)
    for k in range(5):
        a = math.radians(-150 + k * 30)
        tip = (975 + 130 * math.cos(a), 1100 + 130 * math.sin(a))
        leaf = catmull([(975, 1100), (975 + 50 * math.cos(a - 0.3), 1100 + 50 * math.sin(a - 0.3)), tip,
                        (975 + 50 * math.cos(a + 0.3), 1100 + 50 * math.sin(a + 0.3))], closed=True)
        s.poly(leaf, GREEN, ink_darker(GREEN, 0.35), 3)
    # bubbles
    for x, y, r in ((120, 420, 34), (210, 300, 18), (900, 380, 30), (980, 520, 16), (150, 900, 22),
                    (940, 880, 26), (80, 1500, 20), (1010, 1420, 28)):
        s.circle(x, y, r, WHITE, "#8fd3c9", 3, opacity=0.55)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, WHITE)
    return s


# ---------------------------------------------------------------- the princess


def body():
    s = Crop(L.BODY_BOX_M)
    line = M.SKIN_LINE
    shoulders = catmull([(372, 520), (368, 566), (300, 588), (236, 610), (190, 660), (170, 760), (160, 860),
                         (640, 860), (630, 760), (610, 660), (564, 610), (500, 588), (432, 566), (428, 520)])
    s.poly(shoulders, s.lin(160, 0, 640, 0, [(0, M.SKIN_SHADE), (0.3, M.SKIN), (0.7, M.SKIN), (1, M.SKIN_SHADE)]), line, 4)
    s.shade(catmull([(373, 500), (400, 540), (427, 500), (427, 480), (373, 480)], closed=True), M.SKIN_SHADE, 0.8)
    s.line(catmull([(350, 584), (372, 590), (388, 600)]), M.SKIN_SHADE, 3)
    s.line(catmull([(450, 584), (428, 590), (412, 600)]), M.SKIN_SHADE, 3)
    # a fluffy white towel wrapped round her, pink trim along its top
    top = [(176, 700), (260, 676), (400, 668), (540, 676), (624, 700)]
    towel = catmull(top) + [(640, 860), (160, 860)]
    s.poly(towel, s.lin(160, 0, 640, 0, [(0, "#eef0f8"), (0.4, WHITE), (1, "#e6e8f2")]), "#a9a3c4", 4)
    s.line(catmull([(p[0], p[1] + 14) for p in top]), PINK, 14)
    for x in range(200, 620, 60):
        s.line([(x, 740), (x + 8, 850)], "#dcdff0", 3)
    return s


def face():
    s = Crop(L.FACE_BOX_M)
    line = M.SKIN_LINE
    for ex, ey in M.EARS:
        s.ellipse(ex, ey, 22, 36, M.SKIN, line, 4)
        s.line(catmull([(ex + (8 if ex < 400 else -8), ey - 18), (ex + (-4 if ex < 400 else 4), ey - 6),
                        (ex + (6 if ex < 400 else -6), ey + 12)]), M.SKIN_SHADE, 3)
    s.poly(M.FACE, M.face_fill(s), line, 4)
    for cx, cy in M.CHEEKS:
        s.ellipse(cx, cy, 34, 20, M.BLUSH, opacity=0.35)
    for k, (ex, ey) in enumerate(M.EYES):
        m = -1 if k == 0 else 1
        s.line(catmull([(ex - 34 * m, ey - 62), (ex, ey - 78), (ex + 30 * m, ey - 70)]), M.BROW, 9)
    nx, ny = M.NOSE
    s.line(catmull([(nx - 4, ny - 14), (nx + 6, ny + 2), (nx - 6, ny + 8)]), line, 3.5)
    M.draw_mouth(s)
    return s


EYE_BOX = 56  # half size of an eye's picture, in model pixels


def eye_box(k):
    ex, ey = M.EYES[k]
    return (ex - EYE_BOX, ey - EYE_BOX, ex + EYE_BOX, ey + EYE_BOX)


def eye_open(k):
    s = Crop(eye_box(k))
    ex, ey = M.EYES[k]
    M.draw_eye(s, ex, ey, -1 if k == 0 else 1)
    return s


def eye_closed(k):
    """The shut lid: skin over the eye and a lash line, so nothing of the open eye shows."""
    s = Crop(eye_box(k))
    ex, ey = M.EYES[k]
    m = -1 if k == 0 else 1
    s.poly(ellipse_pts(ex, ey, 44, 50, 36), M.SKIN)
    s.line(catmull([(ex - 40, ey + 4), (ex, ey + 24), (ex + 40, ey + 4)]), M.LASH, 7)
    for k2 in range(3):
        lx = ex - 22 + k2 * 22
        s.line([(lx, ey + 19 - abs(k2 - 1) * 4), (lx + (k2 - 1) * 5, ey + 32 - abs(k2 - 1) * 3)], M.LASH, 4)
    s.line([(ex + 40 * m, ey + 4), (ex + 50 * m, ey - 4)], M.LASH, 5)
    return s


def hair_style():
    return HR.long_straight()


def hair():
    s = Crop(L.HAIR_BOX_M)
    HR.draw_hair(s, hair_style())
    return s


def hair_clean():
    """The same hair washed: shinier, with a flower clip."""
    s = Crop(L.HAIR_BOX_M)
    HR.draw_hair(s, hair_style())
    for run in ([(250, 330), (240, 480), (244, 640)], [(550, 330), (560, 480), (556, 640)]):
        s.line(catmull(run), WHITE, 10, opacity=0.45)
    for k in range(5):
        a = k * 2 * math.pi / 5
        s.circle(300 + 16 * math.cos(a), 210 + 16 * math.sin(a), 13, PINK_LIGHT, ink_darker(PINK, 0.3), 2.5)
    s.circle(300, 210, 8, GOLD, ink(GOLD), 2)
    return s


def hair_towel():
    """Hair wrapped up in a pink towel turban."""
    s = Crop(L.TURBAN_BOX_M)
    c = "#ffb3d1"
    line = ink_darker(c, 0.45)
    turban = catmull([(236, 282), (226, 210), (262, 146), (330, 110), (400, 102), (470, 110), (538, 146),
                      (574, 210), (564, 282), (520, 242), (460, 226), (400, 222), (340, 226), (280, 242)], closed=True)
    s.poly(turban, s.lin(226, 0, 574, 0, [(0, ink_darker(c, 0.1)), (0.4, lighter(c, 0.25)), (1, ink_darker(c, 0.12))]), line, 4)
    for pts in ([(262, 242), (300, 160), (400, 116)], [(330, 230), (380, 150), (480, 114)], [(440, 226), (500, 170), (548, 146)]):
        s.line(catmull(pts), ink_darker(c, 0.22), 5)
    s.line(catmull([(250, 266), (330, 236), (400, 232), (470, 236), (550, 266)]), WHITE, 6, opacity=0.6)
    # the tuck of the towel on top
    s.poly(catmull([(370, 120), (400, 60), (450, 70), (440, 118)], closed=True), c, line, 4)
    return s


# ---------------------------------------------------------------- blemishes and targets


def small(w, h):
    """A picture drawn in model pixels around (0, 0), w x h model pixels big."""
    return Crop((-w / 2, -h / 2, w / 2, h / 2))


def dust(n):
    s = small(90, 70)
    import random

    rnd = random.Random(n + 3)
    for _ in range(16):
        x, y = rnd.uniform(-34, 34), rnd.uniform(-24, 24)
        s.circle(x, y, rnd.uniform(3, 8), "#a89a90", opacity=rnd.uniform(0.25, 0.45))
    s.ellipse(0, 0, 40, 28, "#c2b6ab", opacity=0.22)
    return s


def freckles():
    s = small(90, 50)
    import random

    rnd = random.Random(7)
    for _ in range(11):
        s.circle(rnd.uniform(-38, 38), rnd.uniform(-18, 18), rnd.uniform(2.5, 4.5), "#c98a5e", opacity=0.85)
    return s


def dark_circle():
    s = small(96, 40)
    s.poly(ellipse_pts(0, -4, 40, 16, 30, 0, math.pi), "#8a6f9e", opacity=0.35)
    s.line(ellipse_pts(0, -6, 36, 12, 20, 0.2, math.pi - 0.2), "#6f5486", 4, opacity=0.4)
    return s


def dirt():
    """Mud smudges over the whole face (the Dirt layer)."""
    s = Crop(L.FACE_BOX_M)
    for x, y, rx, ry, r in ((330, 230, 40, 22, -15), (470, 250, 34, 20, 20), (290, 450, 30, 18, 30),
                             (500, 460, 36, 20, -25), (400, 500, 26, 12, 0), (380, 190, 22, 12, 5)):
        s.ellipse(x, y, rx, ry, "#a07850", opacity=0.32, rot=r)
        s.ellipse(x + 6, y + 2, rx * 0.6, ry * 0.5, "#7d5a38", opacity=0.25, rot=r)
    return s


def spots():
    """Blackheads on the nose and chin (the Spot layer)."""
    s = Crop(L.SPOT_BOX_M)
    for x, y in ((388, 400), (396, 410), (412, 404), (404, 420), (384, 416), (416, 418), (392, 494),
                 (404, 500), (414, 492), (360, 382), (440, 382)):
        s.circle(x, y, 3.2, "#4a3a36", opacity=0.8)
    return s


def pimple():
    s = small(30, 30)
    s.circle(0, 0, 13, "#ff9d9d", opacity=0.6)
    s.circle(0, 0, 8, "#f25c6a", ink_darker("#f25c6a", 0.3), 1.5)
    s.circle(-2, -3, 3, "#ffe6e6")
    return s


def pimple_mark():
    s = small(30, 30)
    s.circle(0, 0, 9, "#f5a3a8", opacity=0.7)
    return s


def pimple_sparkle():
    s = small(44, 44)
    sparkle(s, 0, 0, 20, WHITE)
    sparkle(s, 0, 0, 10, GOLD)
    return s


def stray_hair():
    s = small(8, 20)
    s.line(catmull([(0, 8), (1.5, 0), (-0.5, -8)]), M.BROW, 2.5)
    return s


def drop():
    s = OutlineSvg(32, 44)
    pts = catmull([(16, 2), (26, 20), (28, 30), (16, 42), (4, 30), (6, 20)], closed=True)
    s.poly(pts, s.lin(0, 0, 0, 44, [(0, "#e8f8ff"), (1, SKY)]), SKY_DEEP, 2)
    s.ellipse(12, 28, 4, 7, WHITE, opacity=0.8)
    return s


def foam(colour):
    """One foam spot (drawn at scale 0.35, so it is large)."""
    s = OutlineSvg(260, 220)
    import random

    rnd = random.Random(len(colour))
    for _ in range(14):
        x, y, r = rnd.uniform(70, 190), rnd.uniform(70, 150), rnd.uniform(36, 62)
        s.circle(x, y, r, WHITE, lighter(colour, 0.1), 4)
    for _ in range(10):
        x, y, r = rnd.uniform(60, 200), rnd.uniform(60, 160), rnd.uniform(10, 24)
        s.circle(x, y, r, lighter(colour, 0.55), colour, 3)
        s.circle(x - r * 0.3, y - r * 0.3, r * 0.25, WHITE)
    return s


# ---------------------------------------------------------------- tools


def shadow():
    s = OutlineSvg(160, 40)
    s.ellipse(80, 20, 76, 16, "#3b5a58", opacity=0.25)
    return s


def done_mark():
    s = OutlineSvg(72, 72)
    s.circle(36, 36, 32, s.rad(30, 28, 40, [(0, "#9ff0b4"), (1, "#3fbf6a")]), "#1f7a42", 4)
    s.line([(20, 37), (31, 49), (52, 24)], WHITE, 9)
    return s


def brush(colour):
    """A mask brush lying flat, bristles to the right (it is held upright while painting)."""
    s = OutlineSvg(240, 80)
    s.rect(6, 30, 130, 20, s.lin(0, 30, 0, 50, [(0, "#f5d3a8"), (1, "#c98f5a")]), 10, "#8a5a35", 3)
    s.rect(130, 24, 34, 32, STEEL, 4, "#7e8aa6", 3)
    bristles = catmull([(162, 22), (200, 14), (232, 30), (236, 40), (232, 50), (200, 66), (162, 58)], closed=True)
    s.poly(bristles, s.lin(162, 0, 236, 0, [(0, "#fff6e6"), (0.5, lighter(colour, 0.2)), (1, colour)]), ink_darker(colour, 0.4), 3)
    return s


def bowl(colour):
    """The brush resting in a bowl of mask."""
    s = OutlineSvg(220, 180)
    s.line([(70, 20), (130, 110)], "#c98f5a", 14)
    s.line([(70, 20), (130, 110)], "#f5d3a8", 6)
    s.ellipse(110, 100, 92, 26, lighter(colour, 0.1), ink_darker(colour, 0.35), 4)
    s.poly(catmull([(18, 100), (40, 150), (110, 170), (180, 150), (202, 100)]), s.lin(18, 0, 202, 0, [(0, "#ffffff"), (1, "#dfe6f2")]), "#8c96b2", 4)
    s.ellipse(110, 100, 80, 18, colour)
    s.ellipse(90, 96, 22, 6, WHITE, opacity=0.5)
    return s


def shower():
    s = OutlineSvg(200, 200)
    s.line([(150, 180), (112, 96)], "#9aa6c0", 26)
    s.line([(150, 180), (112, 96)], STEEL, 16)
    s.poly(catmull([(40, 40), (110, 28), (150, 70), (120, 110), (50, 104)], closed=True),
           s.lin(40, 0, 150, 0, [(0, WHITE), (1, STEEL)]), "#6f7b98", 4)
    s.ellipse(80, 84, 48, 18, "#e4ecf8", "#6f7b98", 3)
    for k in range(7):
        s.circle(50 + k * 10, 86 + (k % 2) * 4, 3, SKY_DEEP)
    return s


def shower_spray():
    """The shower in use: its head with water pouring down from it."""
    s = OutlineSvg(200, 320)
    s.poly(catmull([(40, 40), (110, 28), (150, 70), (120, 110), (50, 104)], closed=True),
           s.lin(40, 0, 150, 0, [(0, WHITE), (1, STEEL)]), "#6f7b98", 4)
    s.line([(150, 180), (112, 96)], STEEL, 16)
    for k in range(9):
        x = 42 + k * 10
        s.line([(x, 100), (x - 30 + k * 7, 300)], SKY, 5, opacity=0.8)
    for x, y in ((40, 260), (80, 290), (130, 270), (100, 220), (60, 200)):
        s.circle(x, y, 7, "#e8f8ff", SKY_DEEP, 2)
    return s


def towel(colour, crumpled=False):
    s = OutlineSvg(200, 200)
    line = ink_darker(colour, 0.4)
    if crumpled:
        s.poly(catmull([(30, 70), (90, 30), (170, 50), (180, 130), (120, 175), (40, 150)], closed=True),
               s.rad(90, 80, 120, [(0, lighter(colour, 0.35)), (1, colour)]), line, 4)
        for pts in ([(60, 70), (100, 100), (90, 150)], [(120, 60), (140, 110), (160, 130)]):
            s.line(catmull(pts), ink_darker(colour, 0.2), 4)
    else:
        s.rect(30, 20, 140, 170, s.lin(30, 0, 170, 0, [(0, ink_darker(colour, 0.08)), (0.4, lighter(colour, 0.25)), (1, colour)]), 20, line, 4)
        for y in (150, 164):
            s.line([(30, y), (170, y)], WHITE, 6)
        s.rect(30, 20, 140, 30, lighter(colour, 0.3), 14, line, 3)
    return s


def towel_ring():
    s = OutlineSvg(240, 80)
    s.rect(20, 30, 200, 20, STEEL, 10, "#6f7b98", 3)
    s.circle(20, 40, 18, GOLD, ink(GOLD), 3)
    s.circle(220, 40, 18, GOLD, ink(GOLD), 3)
    return s


def hair_towel_button():
    """A rolled pink towel with a tiny hair curl: wrap the hair."""
    s = OutlineSvg(200, 200)
    c = "#ffb3d1"
    s.circle(100, 100, 92, s.rad(90, 80, 110, [(0, WHITE), (1, PINK_PALE)]), PINK, 6)
    s.rect(40, 70, 120, 70, s.lin(0, 70, 0, 140, [(0, lighter(c, 0.3)), (1, c)]), 30, ink_darker(c, 0.4), 4)
    s.circle(60, 105, 30, lighter(c, 0.2), ink_darker(c, 0.4), 4)
    s.circle(60, 105, 14, c, ink_darker(c, 0.4), 3)
    s.line(catmull([(120, 60), (140, 36), (160, 50), (150, 70)]), "#e0b94f", 7)
    return s


def cucumber():
    s = OutlineSvg(150, 150)
    s.circle(75, 75, 70, "#4f9a4a", "#2f6a30", 4)
    s.circle(75, 75, 60, "#c9f2a6")
    s.circle(75, 75, 46, "#e6fbcf")
    for k in range(8):
        a = k * math.pi / 4
        s.ellipse(75 + 26 * math.cos(a), 75 + 26 * math.sin(a), 5, 9, "#f6ffe8", "#a9d88a", 2, rot=math.degrees(a) + 90)
    return s


def plate():
    s = OutlineSvg(280, 160)
    s.ellipse(140, 96, 132, 54, s.rad(140, 80, 140, [(0, WHITE), (1, "#dbe7f5")]), "#8c96b2", 4)
    s.ellipse(140, 92, 96, 34, None, "#c0cde0", 3)
    return s


def clock():
    s = OutlineSvg(200, 220)
    s.circle(60, 30, 22, PINK, ink_darker(PINK, 0.4), 4)
    s.circle(140, 30, 22, PINK, ink_darker(PINK, 0.4), 4)
    s.circle(100, 116, 92, s.rad(100, 100, 100, [(0, WHITE), (0.8, PINK_PALE), (1, PINK_LIGHT)]), ink_darker(PINK, 0.45), 8)
    for k in range(12):
        a = k * math.pi / 6
        r0 = 66 if k % 3 else 58
        s.line([(100 + r0 * math.cos(a), 116 + r0 * math.sin(a)), (100 + 76 * math.cos(a), 116 + 76 * math.sin(a))], PLUM, 6 if k % 3 == 0 else 3)
    s.circle(100, 116, 9, PLUM)
    return s


def clock_hand():
    """The hand points up from the picture's centre, so rotating it about the centre turns it."""
    s = OutlineSvg(24, 160)
    s.line([(12, 80), (12, 18)], "#e8457f", 8)
    s.poly([(12, 4), (20, 22), (4, 22)], "#e8457f")
    return s


# The tweezer, the cotton bud and the spot cream stand upright, working end at the top (where
# their contact points are), and are drawn as chunky as the other tools: a child has to see them
# in the tray and hit them with a finger.


def tweezer(open_=True):
    """Two broad arms joined at the bottom; open in the tray, pinched together while plucking."""
    s = OutlineSvg(180, 230)
    spread = 26 if open_ else 6  # half the gap between the tips
    metal = s.lin(0, 0, 180, 0, [(0, STEEL), (0.5, WHITE), (1, STEEL)])
    for m in (-1, 1):
        s.poly([(90 + m * 6, 224), (90 + m * 44, 206), (90 + m * (spread + 32), 70),
                (90 + m * (spread + 10), 6), (90 + m * spread, 8), (90 + m * (spread + 4), 70),
                (90 + m * 10, 186)], metal, "#5d6a88", 4)
    s.ellipse(90, 214, 44, 14, STEEL, "#5d6a88", 4)
    # A soft pink grip across both arms.
    s.rect(34, 150, 112, 34, s.lin(0, 150, 0, 184, [(0, PINK_LIGHT), (1, PINK)]), 14, ink_darker(PINK, 0.4), 4)
    for x in (62, 90, 118):
        s.circle(x, 167, 6, WHITE, opacity=0.8)
    return s


def pimple_cleaner():
    """A fat cotton bud with a pink tip on a striped stick."""
    s = OutlineSvg(170, 230)
    s.rect(66, 70, 38, 154, s.lin(66, 0, 104, 0, [(0, "#e3e8f4"), (0.4, WHITE), (1, "#d3dbee")]), 16, "#9aa6c0", 4)
    for y in (120, 150, 180):
        s.rect(66, y, 38, 12, LILAC, 4)
    s.ellipse(85, 52, 58, 48, s.rad(70, 40, 70, [(0, WHITE), (1, "#eef1f8")]), "#b0b8cc", 4)
    s.ellipse(85, 40, 38, 28, PINK_LIGHT)
    s.ellipse(72, 32, 12, 8, WHITE, opacity=0.8)
    return s


def spot_cream(in_use=False):
    """A tube of spot cream; in use its cap is off and a dab shows at the nozzle."""
    s = OutlineSvg(180, 230)
    s.poly([(24, 214), (156, 214), (140, 74), (40, 74)], s.lin(24, 0, 156, 0, [(0, MINT), (0.5, WHITE), (1, MINT)]), "#3f8f6a", 4)
    s.rect(20, 196, 140, 30, "#6fd39a", 8, "#3f8f6a", 4)
    for x in (44, 68, 92, 116, 136):
        s.line([(x, 202), (x, 220)], "#3f8f6a", 3)
    s.circle(90, 138, 32, WHITE, "#3f8f6a", 4)
    s.line([(76, 138), (104, 138)], "#ff6f9a", 9)
    s.line([(90, 124), (90, 152)], "#ff6f9a", 9)
    s.rect(68, 44, 44, 34, STEEL, 6, "#6f7b98", 4)
    if in_use:
        s.circle(90, 30, 22, WHITE, "#b0e6cc", 4)
    else:
        s.rect(58, 4, 64, 48, s.lin(0, 4, 0, 52, [(0, "#ffb3d1"), (1, PINK)]), 12, ink_darker(PINK, 0.4), 4)
    return s


def foam_bottle(colour):
    s = OutlineSvg(160, 240)
    s.rect(30, 80, 100, 150, s.lin(30, 0, 130, 0, [(0, ink_darker(colour, 0.1)), (0.4, lighter(colour, 0.35)), (1, colour)]), 26, ink_darker(colour, 0.45), 4)
    s.rect(56, 46, 48, 38, WHITE, 6, "#8c96b2", 3)
    s.rect(70, 18, 20, 30, STEEL, 4, "#6f7b98", 3)
    s.rect(60, 10, 70, 16, STEEL, 6, "#6f7b98", 3)
    s.circle(80, 156, 30, WHITE, ink_darker(colour, 0.3), 3)
    for k in range(3):
        s.circle(70 + k * 10, 150 + (k % 2) * 8, 6, lighter(colour, 0.5))
    return s


def foam_puff(colour):
    s = OutlineSvg(90, 60)
    for x, y, r in ((30, 34, 20), (50, 26, 22), (66, 36, 16)):
        s.circle(x, y, r, WHITE, lighter(colour, 0.1), 3)
    return s


def bubbles(colour):
    s = OutlineSvg(60, 80)
    for x, y, r in ((20, 60, 10), (40, 36, 8), (24, 16, 6)):
        s.circle(x, y, r, WHITE, colour, 2, opacity=0.8)
    return s


# ---------------------------------------------------------------- interface


def tray():
    s = OutlineSvg(1080, 300)
    s.rect(0, 30, 1080, 280, s.lin(0, 30, 0, 300, [(0, "#fff6fb"), (1, PINK_LIGHT)]), 46, PINK, 8)
    s.rect(20, 50, 1040, 30, WHITE, 15, opacity=0.6)
    return s


def tray_edge():
    s = OutlineSvg(1080, 40)
    pts = [(0, 10)]
    for k in range(0, 1081, 60):
        pts += [(k + 30, 30), (k + 60, 10)]
    s.poly(pts + [(1080, 40), (0, 40)], PINK, ink_darker(PINK, 0.3), 3)
    return s


def bar_frame():
    s = OutlineSvg(640, 90)
    s.rect(6, 10, 628, 70, s.lin(0, 10, 0, 80, [(0, WHITE), (1, PINK_PALE)]), 35, ink_darker(PINK, 0.35), 6)
    return s


def bar_fill():
    s = OutlineSvg(600, 50)
    s.rect(0, 0, 600, 50, s.lin(0, 0, 600, 0, [(0, "#7fe0c9"), (0.5, SKY_DEEP), (1, LILAC)]), 25)
    s.rect(12, 8, 576, 12, WHITE, 6, opacity=0.5)
    return s


def tick_button():
    s = OutlineSvg(200, 200)
    s.circle(100, 104, 90, ink_darker("#3fbf6a", 0.3), opacity=0.4)
    s.circle(100, 100, 90, s.rad(90, 80, 100, [(0, "#b5f5c6"), (1, "#3fbf6a")]), "#1f7a42", 6)
    s.line([(54, 102), (88, 136), (148, 66)], WHITE, 22)
    return s


def white():
    s = OutlineSvg(16, 16)
    s.rect(0, 0, 16, 16, WHITE)
    return s


# ---------------------------------------------------------------- mask pictures

# Each mask covers the face but the eyes and the mouth. The brush completes a mask once 28421
# of its pixels are painted; these masks hold about 71000, so a child paints less than half.
MASKS = {
    "mask_yellow": ((255, 214, 92), (240, 178, 52)),
    "mask_green": ((150, 214, 120), (104, 176, 88)),
    "mask_pink": ((255, 170, 196), (236, 128, 166)),
}


def write_png(path, w, h, rows):
    """rows: bottom row first is NOT assumed; rows[0] is the top row of the picture."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def mask_pixels(light, deep):
    """Rows of RGBA bytes, top row first, and the number of opaque coloured pixels."""
    x0, y0, x1, y1 = L.MASK_BOX_M
    w, h = L.MASK_W, L.MASK_H
    face = M.FACE
    holes = [(ex, ey, 50, 54) for ex, ey in M.EYES] + [(M.MOUTH[0], M.MOUTH[1] + 2, 44, 26)]
    rows, count = [], 0
    for j in range(h):
        my = y0 + (j + 0.5) * (y1 - y0) / h
        row = bytearray()
        for i in range(w):
            mx = x0 + (i + 0.5) * (x1 - x0) / w
            on = inside(face, mx, my) and not any(((mx - hx) / rx) ** 2 + ((my - hy) / ry) ** 2 < 1 for hx, hy, rx, ry in holes)
            if on:
                # soft clay: a gentle swirl of the two tones
                t = 0.5 + 0.5 * math.sin(mx * 0.09 + math.sin(my * 0.05) * 2.0) * math.cos(my * 0.07)
                c = [round(a + (b - a) * t) for a, b in zip(light, deep)]
                row += bytes(c + [255])
                count += 1
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(row)
    return rows, count


def masks():
    for name, (light, deep) in MASKS.items():
        rows, count = mask_pixels(light, deep)
        write_png(os.path.join(OUT, "Masks", name + ".png"), L.MASK_W, L.MASK_H, rows)
        print("%-12s %d x %d, %d painted pixels" % (name, L.MASK_W, L.MASK_H, count))
        assert count > 40000, name
    blank = [bytes(4 * L.MASK_W)] * L.MASK_H
    write_png(os.path.join(OUT, "Masks", "canvas.png"), L.MASK_W, L.MASK_H, blank)


PICTURES = {
    "backdrop": backdrop, "body": body, "face": face, "hair": hair, "hair_clean": hair_clean,
    "hair_towel": hair_towel,
    "eye_open_left": lambda: eye_open(0), "eye_open_right": lambda: eye_open(1),
    "eye_closed_left": lambda: eye_closed(0), "eye_closed_right": lambda: eye_closed(1),
    "dust_0": lambda: dust(0), "dust_1": lambda: dust(1), "dust_2": lambda: dust(2),
    "freckles": freckles, "dark_circle": dark_circle, "dirt": dirt, "spots": spots,
    "pimple": pimple, "pimple_mark": pimple_mark, "pimple_sparkle": pimple_sparkle,
    "stray_hair": stray_hair, "drop": drop, "foam_blue": lambda: foam(SKY_DEEP),
    "foam_pink": lambda: foam(PINK),
    "shadow": shadow, "done": done_mark,
    "brush_yellow": lambda: brush("#f0b234"), "brush_green": lambda: brush("#68b058"),
    "brush_pink": lambda: brush("#ec80a6"),
    "bowl_yellow": lambda: bowl("#ffd65c"), "bowl_green": lambda: bowl("#96d678"),
    "bowl_pink": lambda: bowl("#ffaac4"),
    "shower": shower, "shower_spray": shower_spray,
    "towel": lambda: towel("#9fd8ff"), "towel_in_use": lambda: towel("#9fd8ff", True),
    "towel_ring": towel_ring, "hair_towel_button": hair_towel_button,
    "cucumber": cucumber, "plate": plate, "clock": clock, "clock_hand": clock_hand,
    "tweezer": lambda: tweezer(True), "tweezer_in_use": lambda: tweezer(False),
    "pimple_cleaner": pimple_cleaner, "spot_cream": lambda: spot_cream(False),
    "spot_cream_in_use": lambda: spot_cream(True),
    "foam_bottle_blue": lambda: foam_bottle(SKY_DEEP), "foam_bottle_pink": lambda: foam_bottle(PINK),
    "foam_puff": lambda: foam_puff(SKY_DEEP), "bubbles": lambda: bubbles(SKY_DEEP),
    "tray": tray, "tray_edge": tray_edge, "bar_frame": bar_frame, "bar_fill": bar_fill,
    "tick": tick_button, "white": white,
}


def main():
    os.makedirs(os.path.join(OUT, "Masks"), exist_ok=True)
    for name, fn in PICTURES.items():
        save(fn(), name)
    masks()
    print("%d pictures in %s" % (len(PICTURES), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
