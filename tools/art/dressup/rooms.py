"""Backdrops of the dress-up (boutique) and make-up (vanity) rooms, and the shoe plinth.

The model stands in the middle of a 1080 x 1920 room, so the middle is kept calm and
the detail goes to the sides, the ceiling and the floor."""

import math

from svg import OutlineSvg, catmull, edge, ellipse_pts, flower_pts, ink, ink_darker, lerp, lighter, star_points

PINK = "#ff8fc0"
PINK_LIGHT = "#ffd3e6"
PINK_PALE = "#fff0f6"
LILAC = "#c7a8f2"
LILAC_LIGHT = "#e8dcff"
GOLD = "#ffc93c"
GOLD_DEEP = "#e39b1b"
WOOD = "#e9b98f"
WHITE = "#ffffff"


def wallpaper(s, base, stripe, motif_colour, floor_y):
    s.rect(0, 0, 1080, floor_y, s.lin(0, 0, 0, floor_y, [(0, lighter(base, 0.25)), (1, base)]))
    for x in range(0, 1080, 120):
        s.rect(x + 30, 0, 60, floor_y, stripe, opacity=0.55)
    for row in range(0, floor_y // 160 + 1):
        for x in range(0, 1080 + 120, 120):
            xx = x + (60 if row % 2 else 0)
            s.poly(flower_pts(xx, 80 + row * 160, 12, 4, 0.5), motif_colour, opacity=0.6)


def floor_boards(s, y0, colour):
    s.rect(0, y0, 1080, 1920 - y0, s.lin(0, y0, 0, 1920, [(0, lighter(colour, 0.15)), (1, ink_darker(colour, 0.12))]))
    for k in range(1, 9):
        y = y0 + (1920 - y0) * (k / 9) ** 1.3
        s.line([(0, y), (1080, y)], ink_darker(colour, 0.2), 3)
    for k in range(-8, 9):
        s.line([(540 + k * 40, y0), (540 + k * 170, 1920)], ink_darker(colour, 0.16), 2.5)


def skirting(s, y, colour):
    s.rect(0, y - 60, 1080, 60, colour)
    s.rect(0, y - 66, 1080, 10, ink_darker(colour, 0.1))
    s.line([(0, y - 30), (1080, y - 30)], ink_darker(colour, 0.12), 3)


def chandelier(s, cx, y):
    s.line([(cx, 0), (cx, y - 40)], GOLD_DEEP, 6)
    arms = catmull([(cx - 150, y + 10), (cx - 80, y + 60), (cx, y + 70), (cx + 80, y + 60), (cx + 150, y + 10)], n=8)
    s.line(arms, GOLD, 12)
    s.circle(cx, y + 40, 34, GOLD, ink(GOLD), 4)
    for k in range(5):
        x = lerp(cx - 150, cx + 150, k / 4)
        yy = y + 10 + 60 * math.sin(math.pi * k / 4)
        s.rect(x - 9, yy - 56, 18, 48, WHITE, 5, "#d8c8b0", 3)
        s.poly([(x, yy - 86), (x + 9, yy - 64), (x, yy - 58), (x - 9, yy - 64)], "#ffd84d")
        for d in (0, 1, 2):
            s.poly([(x, yy + 6 + d * 22), (x + 7, yy + 16 + d * 22), (x, yy + 26 + d * 22), (x - 7, yy + 16 + d * 22)], "#cfeaff", "#8fb8d8", 2)
    s.circle(cx, y + 120, 160, "#fff6c8", opacity=0.18)


def mini_dress(s, x, y, colour, k):
    s.line([(x, y - 30), (x, y - 6)], "#9a8fb0", 4)
    s.line(catmull([(x - 16, y - 14), (x, y - 40), (x + 16, y - 14)]), "#9a8fb0", 4)
    sk = [(x - 20, y), (x + 20, y), (x + 52, y + 190), (x - 52, y + 190)]
    if k % 3 == 1:
        sk = [(x - 20, y), (x + 20, y), (x + 36, y + 150), (x - 36, y + 150)]
    s.poly([(x - 26, y - 12), (x + 26, y - 12), (x + 20, y + 60), (x - 20, y + 60)], colour, ink(colour), 3)
    bottom = edge([(sk[3][0], sk[3][1]), (sk[2][0], sk[2][1])], 18, 6, "scallop", side=-1)
    s.poly([(x - 20, y + 56), (x + 20, y + 56)] + list(reversed(bottom)), colour, ink(colour), 3)
    s.line([(x - 20, y + 58), (x + 20, y + 58)], WHITE, 6)


def clothes_rail(s, x0, x1, y, colours):
    s.line([(x0, y), (x1, y)], "#b89ac8", 10)
    s.line([(x0, y), (x0, y + 560)], "#b89ac8", 10)
    s.line([(x1, y), (x1, y + 560)], "#b89ac8", 10)
    s.line([(x0 - 30, y + 560), (x0 + 30, y + 560)], "#b89ac8", 10)
    s.line([(x1 - 30, y + 560), (x1 + 30, y + 560)], "#b89ac8", 10)
    n = len(colours)
    for k, c in enumerate(colours):
        mini_dress(s, lerp(x0 + 50, x1 - 50, k / max(1, n - 1)), y + 44, c, k)


def shoe_shelf(s, x, y, w):
    s.rect(x, y, w, 22, "#f4e4f6", 6, "#b89ac8", 4)
    colours = ["#ff5c9d", "#5fb4f0", "#ffd84d"]
    for k in range(3):
        cx = x + 40 + k * (w - 80) / 2
        for d in (-14, 14):
            s.poly(catmull([(cx + d - 14, y), (cx + d - 16, y - 22), (cx + d, y - 30), (cx + d + 14, y - 20), (cx + d + 14, y)], n=4), colours[k], ink(colours[k]), 3)


def plant(s, x, y):
    s.rect(x - 40, y - 90, 80, 90, "#ff9ec6", 12, ink("#ff9ec6"), 4)
    for a in range(-60, 61, 30):
        tip = (x + 90 * math.sin(math.radians(a)), y - 90 - 110 * math.cos(math.radians(a)))
        leaf = catmull([(x, y - 90), ((x + tip[0]) / 2 - 18, (y - 90 + tip[1]) / 2), tip, ((x + tip[0]) / 2 + 18, (y - 90 + tip[1]) / 2)], closed=True, n=5)
        s.poly(leaf, "#6fcf7f", ink("#6fcf7f"), 3)


def boutique():
    s = OutlineSvg(1080, 1920)
    floor_y = 1380
    wallpaper(s, "#ffd9ea", "#ffe9f3", "#ffb8d6", floor_y)
    # arched alcove behind the model with curtains
    arch = [(250, floor_y)] + [(540 + 290 * math.cos(a), 560 - 330 * math.sin(a)) for a in [math.pi - k * math.pi / 24 for k in range(25)]] + [(830, floor_y)]
    s.poly(arch, s.lin(0, 200, 0, floor_y, [(0, "#f3eaff"), (1, "#e6d8fb")]), "#c7a8f2", 10)
    for side in (-1, 1):
        cur = catmull([(540 + side * 280, 260), (540 + side * 200, 420), (540 + side * 240, 700), (540 + side * 300, 1000), (540 + side * 300, floor_y), (540 + side * 330, floor_y), (540 + side * 330, 240)], n=6)
        s.poly(cur, s.lin(540 + side * 330, 0, 540 + side * 200, 0, [(0, "#d44d86"), (1, "#ff8fc0")]), "#a83a6a", 4)
        s.circle(540 + side * 250, 640, 14, GOLD, ink(GOLD), 3)
    s.poly(edge([(260, 238), (820, 238)], 56, 26, "scallop", side=-1) + [(820, 200), (260, 200)], "#ff8fc0", "#a83a6a", 4)
    clothes_rail(s, 30, 230, 520, ["#ff8fc0", "#8fd0ff", "#ffd84d", "#c7a8f2"])
    clothes_rail(s, 850, 1050, 520, ["#8fe3bf", "#ff7a6b", "#b48cf0", "#ffb38a"])
    shoe_shelf(s, 40, 1200, 190)
    shoe_shelf(s, 850, 1200, 190)
    skirting(s, floor_y, WHITE)
    floor_boards(s, floor_y, WOOD)
    s.poly(ellipse_pts(540, 1700, 400, 110, 48), s.rad(540, 1700, 400, [(0, "#ffc2dc"), (1, "#ff8fc0")]), "#e8457f", 6)
    s.poly(ellipse_pts(540, 1700, 330, 84, 48), None, "#fff0f6", 6)
    plant(s, 120, 1560)
    plant(s, 960, 1560)
    chandelier(s, 540, 90)
    for x, y in ((300, 330), (780, 330), (160, 300), (920, 300)):
        s.poly(star_points(x, y, 14, 4, 4), WHITE, opacity=0.8)
    return s


def bulb(s, x, y):
    s.circle(x, y, 22, "#fff6c8", opacity=0.5)
    s.circle(x, y, 14, "#fffbe6", "#e3c47a", 3)


def bottle(s, x, y, w, h, colour, cap):
    s.rect(x - w / 2, y - h, w, h, colour, 12, ink(colour), 4, opacity=None)
    s.rect(x - w / 2 + 8, y - h + 10, 10, h - 30, WHITE, 4, opacity=0.5)
    s.rect(x - w * 0.2, y - h - 30, w * 0.4, 32, cap, 6, ink(cap), 3)


def vanity():
    s = OutlineSvg(1080, 1920)
    floor_y = 1500
    wallpaper(s, "#e4d8fb", "#efe7ff", "#c9b3f2", floor_y)
    # big mirror framed in bulbs, behind the model's head and shoulders
    s.rect(170, 140, 740, 1000, s.lin(0, 140, 0, 1140, [(0, "#ffe6a8"), (1, GOLD_DEEP)]), 120, ink(GOLD), 6)
    s.rect(210, 180, 660, 920, s.lin(210, 180, 870, 1100, [(0, "#eaf7ff"), (0.5, "#cfeaff"), (1, "#b4dbf6")]), 90, "#9fc2de", 5)
    for x0, y0, x1, y1 in ((280, 240, 480, 440), (320, 420, 600, 700), (700, 220, 820, 340)):
        s.poly([(x0, y1), (x0 + 40, y1), (x1 + 40, y0), (x1, y0)], WHITE, opacity=0.45)
    for k in range(7):
        bulb(s, lerp(240, 840, k / 6), 160)
        bulb(s, lerp(240, 840, k / 6), 1120)
    for k in range(1, 6):
        bulb(s, 190, lerp(160, 1120, k / 6))
        bulb(s, 890, lerp(160, 1120, k / 6))
    # curtains at the edges
    for side in (0, 1):
        x = 0 if side == 0 else 1080
        d = 1 if side == 0 else -1
        cur = catmull([(x, 0), (x + d * 150, 0), (x + d * 110, 400), (x + d * 140, 900), (x + d * 100, floor_y), (x, floor_y)], n=6)
        s.poly(cur, s.lin(x, 0, x + d * 150, 0, [(0, "#9870d8"), (1, "#c7a8f2")]), "#6a45a8", 4)
    # dressing table
    s.rect(0, 1280, 1080, 60, s.lin(0, 1280, 0, 1340, [(0, "#fff4fa"), (1, "#f3d6e8")]), 16, "#c98aae", 5)
    s.rect(40, 1340, 1000, 160, s.lin(0, 1340, 0, 1500, [(0, "#ffd3e6"), (1, "#f5b6d2")]), 10, "#c98aae", 5)
    for x in (120, 540, 960):
        s.rect(x - 150, 1370, 300, 100, None, 14, "#e89ac0", 4)
        s.circle(x, 1420, 10, GOLD, ink(GOLD), 3)
    bottle(s, 120, 1282, 70, 110, "#ff8fc0", GOLD)
    bottle(s, 210, 1282, 56, 80, "#8fd0ff", "#c7a8f2")
    bottle(s, 960, 1282, 70, 120, "#c7a8f2", GOLD)
    # lipstick and a jar of brushes on the right
    s.rect(850, 1200, 30, 82, GOLD, 6, ink(GOLD), 3)
    s.poly([(852, 1200), (878, 1200), (878, 1172), (860, 1160), (852, 1166)], "#e8457f", ink("#e8457f"), 3)
    s.rect(300, 1200, 70, 82, "#fff0f6", 12, "#c98aae", 4)
    for k, c in enumerate(("#ff8fc0", "#ffd84d", "#8fe3bf")):
        x = 312 + k * 22
        s.line([(x, 1200), (x - 8 + k * 8, 1130)], "#8a6a4a", 7)
        s.ellipse(x - 8 + k * 8, 1122, 8, 14, c, ink(c), 3)
    floor_boards(s, floor_y, "#d9b6e8")
    return s


def shoe_display():
    s = OutlineSvg(500, 300)
    s.poly(ellipse_pts(250, 276, 220, 20, 36), "#7a3d6e", opacity=0.25)
    body = [(40, 96)] + [(250 + 210 * math.cos(a), 250 + 34 * math.sin(a)) for a in [math.pi - k * math.pi / 24 for k in range(25)]] + [(460, 96)]
    s.poly(body, s.lin(40, 0, 460, 0, [(0, "#e8457f"), (0.35, "#ffb3d1"), (0.6, "#ff8fc0"), (1, "#d63d75")]), "#a83a6a", 5)
    for y in (150, 210):
        band = [(250 + 210 * math.cos(a), y + 34 * math.sin(a)) for a in [math.pi - k * math.pi / 24 for k in range(25)]]
        s.line(band, GOLD, 10)
    for k in range(5):
        a = math.pi - (k + 0.5) * math.pi / 5
        s.poly(star_points(250 + 180 * math.cos(a), 182 + 30 * math.sin(a), 10, 4), WHITE, opacity=0.85)
    s.poly(ellipse_pts(250, 96, 210, 48, 48), s.rad(230, 84, 220, [(0, WHITE), (1, "#ffe6f1")]), "#a83a6a", 5)
    s.poly(ellipse_pts(250, 96, 180, 36, 48), None, GOLD, 5)
    return s
