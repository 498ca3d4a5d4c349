"""Dress-up interface pieces: lock badge, item frame, category buttons, panels and buttons.

No words are drawn: the game writes its labels over these with its own text."""

import math

from svg import OutlineSvg, catmull, ellipse_pts, heart_pts, ink, ink_darker, lighter, star_points

PINK = "#ff8fc0"
PINK_HOT = "#ff5c9d"
PINK_PALE = "#fff0f6"
PLUM = "#7a3d6e"
LILAC = "#c7a8f2"
GOLD = "#ffc93c"
GOLD_DEEP = "#e39b1b"
WHITE = "#ffffff"
MINT = "#5fcf8a"


def sparkle(s, x, y, r, colour=WHITE, opacity=None):
    s.poly(star_points(x, y, r, r * 0.28, 4), colour, opacity=opacity)


def lock():
    s = OutlineSvg(96, 96)
    s.circle(48, 50, 44, s.rad(40, 40, 52, [(0, WHITE), (1, PINK_PALE)]), PLUM, 4)
    shackle = ellipse_pts(48, 40, 17, 19, 16, math.pi, 2 * math.pi)
    s.line([(31, 50)] + shackle + [(65, 50)], "#8d83a8", 9)
    s.line([(31, 50)] + shackle + [(65, 50)], "#d7dcea", 4)
    s.rect(22, 44, 52, 38, s.lin(0, 44, 0, 82, [(0, "#ffe08a"), (1, GOLD_DEEP)]), 9, ink_darker(GOLD_DEEP, 0.4), 3.5)
    s.circle(48, 59, 6, PLUM)
    s.poly([(45, 61), (51, 61), (53, 73), (43, 73)], PLUM)
    s.line([(28, 50), (40, 50)], WHITE, 3, opacity=0.7)
    return s


def item_frame():
    s = OutlineSvg(220, 220)
    s.rect(8, 8, 204, 204, s.lin(0, 8, 0, 212, [(0, WHITE), (1, PINK_PALE)]), 40, PINK, 10)
    s.rect(20, 20, 180, 180, None, 30, "#ffd3e6", 3)
    for x, y in ((34, 34), (186, 186)):
        sparkle(s, x, y, 9, GOLD)
    return s


def round_button(size, ring=PINK, face=WHITE):
    s = OutlineSvg(size, size)
    c = size / 2
    s.circle(c, c + size * 0.03, c - 4, ink_darker(ring, 0.3), opacity=0.5)
    s.circle(c, c, c - 6, s.rad(c, c * 0.8, c, [(0, lighter(ring, 0.2)), (1, ring)]), ink_darker(ring, 0.45), 4)
    s.circle(c, c, c - 18, s.rad(c, c * 0.7, c, [(0, WHITE), (1, face)]))
    return s


def category_button(n, draw_item):
    """A round button holding a small flat picture of the category's first item."""
    s = round_button(160)
    probe = OutlineSvg(800, 1800, flat=True)
    draw_item(probe)
    b = probe.box
    k = 96 / max(b.x1 - b.x0, b.y1 - b.y0)
    inner = OutlineSvg(160, 160, flat=True, ow=3.2 / k)
    inner.outline = None
    inner.group("translate(%.2f %.2f) scale(%.4f)" % (80 - k * (b.x0 + b.x1) / 2, 82 - k * (b.y0 + b.y1) / 2, k))
    draw_item(inner)
    inner.end()
    s.body.extend(inner.body)
    return s


def shoe_side(s):
    """A pump seen from the side: a front view of a pair does not read at button size."""
    c = PINK_HOT
    body = catmull(
        [(60, 285), (84, 250), (150, 232), (230, 214), (292, 236), (348, 182), (372, 172), (380, 250), (366, 262)],
        n=6,
    ) + [(356, 336), (336, 336), (332, 272)] + catmull([(332, 272), (280, 268), (200, 294), (90, 302), (60, 285)], n=6)
    s.poly(body, c, ink(c), s.ow * 1.4)
    s.poly(catmull([(236, 218), (290, 238), (350, 186), (300, 210)], closed=True, n=6), ink_darker(c, 0.45))
    from cloth import bow

    bow(s, 222, 226, 30, WHITE, tails=False)


def close_button():
    s = round_button(140, PINK_HOT, PINK_PALE)
    for a, b in (((48, 48), (92, 92)), ((92, 48), (48, 92))):
        s.line([a, b], PLUM, 18)
        s.line([a, b], PINK_HOT, 10)
    return s


def panel(w, h, emblem, at=None):
    """A card with a ribbon header; the emblem sits below the ribbon (at its centre by default),
    clear of the title written on it."""
    s = OutlineSvg(w, h)
    s.rect(14, 22, w - 28, h - 30, PLUM, 64, opacity=0.25)
    s.rect(10, 10, w - 20, h - 30, s.lin(0, 10, 0, h, [(0, WHITE), (1, PINK_PALE)]), 60, PINK, 14)
    s.rect(34, 34, w - 68, h - 78, None, 44, "#ffd3e6", 5)
    # ribbon header
    cx = w / 2
    s.poly([(cx - 300, 56), (cx + 300, 56), (cx + 280, 100), (cx + 300, 144), (cx - 300, 144), (cx - 280, 100)], PINK_HOT, ink_darker(PINK_HOT, 0.4), 4)
    s.rect(cx - 260, 60, 520, 80, s.lin(0, 60, 0, 140, [(0, lighter(PINK, 0.2)), (1, PINK)]), 18, ink_darker(PINK_HOT, 0.4), 4)
    # button tray along the bottom
    s.rect(60, h - 250, w - 120, 190, "#ffe6f1", 40, "#ffd3e6", 4)
    ex, ey = at if at else (cx, 216)
    # The emblems are circles of radius 62; the ribbon, with the title on it, ends at 144.
    assert ey - 62 > 144, "the emblem would cover the pop-up's title"
    emblem(s, ex, ey)
    for x, y, r in ((70, 70, 14), (w - 70, 70, 14), (70, h - 300, 10), (w - 70, h - 300, 10), (cx - 330, 220, 9), (cx + 330, 220, 9)):
        sparkle(s, x, y, r, GOLD)
    return s


def lock_emblem(s, cx, cy):
    s.circle(cx, cy, 62, s.rad(cx, cy - 20, 70, [(0, WHITE), (1, "#ffe6f1")]), PLUM, 6)
    sh = ellipse_pts(cx, cy - 12, 24, 26, 16, math.pi, 2 * math.pi)
    s.line([(cx - 24, cy + 4)] + sh + [(cx + 24, cy + 4)], "#8d83a8", 12)
    s.rect(cx - 36, cy - 4, 72, 54, s.lin(0, cy - 4, 0, cy + 50, [(0, "#ffe08a"), (1, GOLD_DEEP)]), 12, ink_darker(GOLD_DEEP, 0.4), 4)
    s.circle(cx, cy + 18, 8, PLUM)
    s.poly([(cx - 4, cy + 20), (cx + 4, cy + 20), (cx + 7, cy + 38), (cx - 7, cy + 38)], PLUM)


def heart_emblem(s, cx, cy):
    s.circle(cx, cy, 62, s.rad(cx, cy - 20, 70, [(0, WHITE), (1, "#ffe6f1")]), PLUM, 6)
    s.poly(heart_pts(cx, cy + 4, 40), s.rad(cx - 10, cy - 10, 50, [(0, "#ff9ec6"), (1, PINK_HOT)]), ink_darker(PINK_HOT, 0.4), 4)
    sparkle(s, cx - 16, cy - 10, 9, WHITE)


def popup():
    # The lock on the left; the locked item's picture goes on its right (the scene's "Item").
    return panel(900, 700, lock_emblem, at=(280, 298))


def rate_panel():
    s = panel(900, 700, heart_emblem)
    for k in range(5):
        x = 190 + k * 130
        s.poly(star_points(x, 340, 52, 24), s.lin(0, 290, 0, 392, [(0, "#fff0a8"), (1, GOLD)]), ink_darker(GOLD_DEEP, 0.3), 5)
        s.poly(star_points(x - 8, 328, 14, 6), WHITE, opacity=0.7)
    return s


def pill(w, h, colour):
    s = OutlineSvg(w, h)
    r = (h - 16) / 2
    s.rect(6, 14, w - 12, h - 18, ink_darker(colour, 0.4), r, opacity=0.45)
    s.rect(6, 6, w - 12, h - 18, s.lin(0, 6, 0, h - 12, [(0, lighter(colour, 0.3)), (0.55, colour), (1, ink_darker(colour, 0.12))]), r, ink_darker(colour, 0.45), 5)
    s.rect(20, 16, w - 40, (h - 18) * 0.34, WHITE, r * 0.6, opacity=0.28)
    return s


def btn_colour():
    s = pill(360, 160, MINT)
    # palette with four paints and a brush across it
    pal = catmull([(40, 78), (70, 40), (124, 34), (156, 64), (150, 104), (118, 122), (96, 104), (74, 118), (44, 112)], closed=True, n=6)
    s.poly(pal, "#fff4dc", "#8a6a4a", 4)
    s.circle(86, 90, 9, "#c9a97a")
    for (x, y), c in zip(((72, 62), (100, 50), (128, 58), (136, 86)), ("#ff5c9d", "#ffd84d", "#5fb4f0", "#9870d8")):
        s.circle(x, y, 10, c, ink_darker(c, 0.4), 2.5)
    s.line([(110, 126), (162, 46)], "#8a6a4a", 12)
    s.line([(110, 126), (162, 46)], "#d9a066", 7)
    s.poly([(160, 50), (176, 26), (168, 56)], "#ff5c9d", ink_darker("#ff5c9d", 0.4), 3)
    return s


def btn_advert():
    s = pill(360, 160, "#9870d8")
    s.rect(34, 36, 116, 84, "#3b2c55", 14, WHITE, 5)
    s.poly([(78, 56), (78, 100), (114, 78)], WHITE)
    s.line([(70, 132), (114, 132)], WHITE, 6)
    sparkle(s, 164, 40, 12, GOLD)
    return s


def toast():
    s = OutlineSvg(800, 140)
    s.rect(6, 8, 788, 124, PLUM, 62, "#ffd3e6", 5, opacity=0.9)
    sparkle(s, 60, 70, 18, GOLD)
    sparkle(s, 740, 70, 18, GOLD)
    return s


def side_panel():
    s = OutlineSvg(300, 1500)
    s.rect(14, 18, 276, 1474, PLUM, 50, opacity=0.22)
    s.rect(8, 8, 276, 1474, s.lin(0, 0, 300, 0, [(0, WHITE), (1, "#ffe6f1")]), 50, PINK, 10)
    s.rect(24, 24, 244, 1442, None, 38, "#ffd3e6", 4)
    for k in range(12):
        y = 90 + k * 120
        s.circle(146, y + 60, 4, "#ffd3e6")
    return s
