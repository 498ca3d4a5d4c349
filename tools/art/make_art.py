#!/usr/bin/env python3
"""Draws the home, selection, common and promotion pictures as SVG files under content/.

Standard library only. Run from anywhere:
    python3 tools/art/make_art.py
Then look at them through SDL_image (what the game uses):
    cmake --build --preset dev --target glim_check_svg
    mkdir -p /tmp/artcheck && build/dev/tools/art/check_svg /tmp/artcheck content/{Home,Selection,Common,Promos}/*.svg
"""
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import *  # noqa: E402,F401,F403
from svg import Svg  # noqa: E402
import promos  # noqa: E402
import stroke_font  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def save(svg, rel):
    svg.save(os.path.join(CONTENT, rel + ".svg"))
    print("wrote content/%s.svg (%dx%d)" % (rel, svg.width, svg.height))


# ---------------------------------------------------------------- shared bits


def cloud_shapes(cx, cy, w, fill, shade=None):
    """A fluffy cloud about w wide centred on (cx, cy): overlapping opaque circles."""
    s = w / 400.0
    puffs = [(-120, 20, 62), (-60, -22, 78), (30, -44, 92), (112, -4, 70), (150, 30, 48), (-160, 40, 40)]
    out = []
    layers = [(shade, 12 * s), (fill, 0)] if shade else [(fill, 0)]
    for col, drop in layers:
        for dx, dy, r in puffs:
            out.append(circle(cx + dx * s, cy + dy * s + drop, r * s, col))
        out.append(rect(cx - 168 * s, cy + 2 * s + drop, 336 * s, 60 * s, col, rx=30 * s))
    return out


def sparkles(points, colour=WHITE, opacity=None):
    return [path(sparkle_path(x, y, r), fill=colour, opacity=opacity) for x, y, r in points]


def round_button(svg, size, base, icon):
    """A round button: drop shadow, white rim, glossy coloured face, then the icon."""
    c = size / 2.0
    r = size * 0.46
    svg.add(circle(c, c + size * 0.03, r, darker(base, 0.35)))
    svg.add(circle(c, c, r, WHITE))
    face = svg.radial([(0, lighter(base, 0.35)), (0.7, base), (1, darker(base, 0.12))], c, c - r * 0.3, r * 1.1)
    svg.add(circle(c, c, r * 0.86, face))
    svg.add(icon)
    svg.add(ellipse(c, c - r * 0.5, r * 0.55, r * 0.22, WHITE, opacity=0.28))


# ---------------------------------------------------------------- home screen


def home_background():
    svg = Svg(1080, 1920)
    sky = svg.linear([(0, "#8fd0ff"), (0.45, "#cdeaff"), (0.72, "#ffe0f0"), (1, "#ffd0e6")], 0, 0, 0, 1300)
    svg.add(rect(0, 0, 1080, 1920, sky))
    # a soft sun glow behind the clouds
    glow = svg.radial([(0, "#fff6d0"), (0.35, "#fff2c4", 0.8), (1, "#ffe8c0", 0)], 250, 330, 300)
    svg.add(circle(250, 330, 300, glow))
    svg.add(circle(250, 330, 95, "#fff4c8"))
    svg.add(sparkles([(120, 160, 16), (930, 140, 22), (560, 250, 12), (820, 470, 14), (90, 620, 12), (1000, 760, 16), (420, 560, 10)], WHITE, 0.9))
    svg.add(cloud_shapes(800, 300, 430, WHITE, "#eaf4ff"))
    svg.add(cloud_shapes(200, 720, 360, WHITE, "#eaf4ff"))
    svg.add(cloud_shapes(900, 900, 300, "#fff7fb", "#f4e8ff"))
    svg.add(cloud_shapes(470, 1010, 220, "#fffafd"))

    # far hill with the castle on it
    svg.add(castle(790, 1140, 0.72, "#b89ae8", "#f3ebff", "#ff9cc6"))
    far = svg.linear([(0, "#dcc8f7"), (1, "#efe4ff")], 0, 1080, 0, 1400)
    svg.add(path("M 0 1230 C 200 1150, 420 1120, 620 1140 C 800 1100, 960 1080, 1080 1110 L 1080 1500 L 0 1500 Z", far))
    mid = svg.linear([(0, "#bdeec9"), (1, "#9fdfb0")], 0, 1250, 0, 1600)
    svg.add(path("M 0 1330 C 240 1250, 480 1270, 700 1340 C 860 1390, 980 1360, 1080 1320 L 1080 1700 L 0 1700 Z", mid))
    front = svg.linear([(0, "#a8e6a0"), (1, "#86d38a")], 0, 1450, 0, 1920)
    svg.add(path("M 0 1520 C 200 1460, 420 1440, 600 1500 C 780 1560, 940 1540, 1080 1480 L 1080 1920 L 0 1920 Z", front))
    ground = svg.linear([(0, "#ffd9ea"), (1, "#ffc4de")], 0, 1700, 0, 1920)
    svg.add(path("M 0 1760 C 260 1700, 620 1710, 1080 1740 L 1080 1920 L 0 1920 Z", ground))
    rnd = random.Random(7)
    for _ in range(26):
        x = rnd.uniform(30, 1050)
        y = rnd.uniform(1560, 1700)
        svg.add(flower(x, y, rnd.uniform(9, 14), rnd.choice([WHITE, PINK_LIGHT, GOLD_LIGHT, LILAC_LIGHT])))
    save(svg, "Home/background")


def castle(cx, base, s, wall, window, flag):
    """A small castle silhouette standing on y=base."""
    out = []

    def tower(x, w, h, roof_h):
        top = base - h * s
        out.append(rect(x - w * s / 2, top, w * s, h * s, wall, rx=6 * s))
        out.append(poly([(x - w * s * 0.62, top + 4 * s), (x + w * s * 0.62, top + 4 * s), (x, top - roof_h * s)], darker(wall, 0.12)))
        out.append(line(x, top - roof_h * s, x, top - (roof_h + 34) * s, darker(wall, 0.3), 4 * s))
        out.append(poly([(x, top - (roof_h + 34) * s), (x + 26 * s, top - (roof_h + 27) * s), (x, top - (roof_h + 20) * s)], flag))
        out.append(path("M %s %s a %s %s 0 0 1 %s 0 L %s %s L %s %s Z" % (
            num(x - 8 * s), num(top + 40 * s), num(8 * s), num(8 * s), num(16 * s),
            num(x + 8 * s), num(top + 62 * s), num(x - 8 * s), num(top + 62 * s)), window))

    tower(cx - 120, 56, 190, 70)
    tower(cx + 120, 56, 190, 70)
    # the keep between them, with battlements
    out.append(rect(cx - 100 * s, base - 150 * s, 200 * s, 150 * s, wall))
    for i in range(5):
        out.append(rect(cx - 100 * s + i * 44 * s, base - 172 * s, 24 * s, 26 * s, wall, rx=4 * s))
    tower(cx, 70, 250, 90)
    out.append(path("M %s %s a %s %s 0 0 1 %s 0 L %s %s L %s %s Z" % (
        num(cx - 26 * s), num(base - 10 * s), num(26 * s), num(26 * s), num(52 * s),
        num(cx + 26 * s), num(base), num(cx - 26 * s), num(base)), darker(wall, 0.2)))
    return out


def flower(x, y, r, petal, centre=GOLD):
    out = []
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out.append(circle(x + r * 0.75 * math.cos(a), y + r * 0.75 * math.sin(a), r * 0.55, petal))
    out.append(circle(x, y, r * 0.42, centre))
    return out


# ---------------------------------------------------------------- princesses

GIRLS = {
    "girl1": dict(
        skin="#ffdcc6", skin_shade="#f2b89c", cheek="#ff8fa8",
        hair="#ffd25e", hair_shade="#e8a93a", hair_light="#fff0a8", hair_style="long",
        eye="#3f9be6", dress="#ff8fc0", dress_light="#ffd0e6", dress_deep="#ef5c9c",
        trim=GOLD, sash=LILAC, shoes="#ff5c9d", crown="tiara", gem="#ff5c9d", wave="right",
    ),
    "girl2": dict(
        skin="#c98a60", skin_shade="#a86c44", cheek="#e8607a",
        hair="#5a3326", hair_shade="#3a1e18", hair_light="#8a5a40", hair_style="curly",
        eye="#6a3d1e", dress="#8fcfff", dress_light="#dff2ff", dress_deep="#4fa6ea",
        trim=WHITE, sash=LILAC_DEEP, shoes=LILAC_DEEP, crown="crown", gem=SKY_DEEP, wave="left",
    ),
}


def girl(name):
    p = GIRLS[name]
    svg = Svg(420, 900)
    line_col = lambda c: darker(c, 0.3)  # noqa: E731

    svg.add(ellipse(210, 868, 130, 16, "#7a3d6e", opacity=0.14))

    # hair that falls behind the shoulders
    hair_fill = svg.linear([(0, p["hair"]), (1, p["hair_shade"])], 0, 120, 0, 640)
    if p["hair_style"] == "long":
        svg.add(path(
            "M 210 104 C 94 104, 66 206, 72 320 C 78 430, 56 520, 68 612 Q 94 640 122 610 Q 148 640 172 604"
            " L 248 604 Q 272 640 298 610 Q 326 640 352 612 C 364 520, 342 430, 348 320 C 354 206, 326 104, 210 104 Z",
            hair_fill, stroke=line_col(p["hair_shade"]), stroke_width=4))
    else:
        puffs = []
        for i in range(13):
            a = math.radians(-200 + i * (220 / 12.0))
            puffs.append((210 + 128 * math.cos(a), 236 + 118 * math.sin(a), 50))
        puffs += [(92, 360, 50), (328, 360, 50), (104, 420, 42), (316, 420, 42)]
        for x, y, r in puffs:
            svg.add(circle(x, y, r + 3, line_col(p["hair_shade"])))
        for x, y, r in puffs:
            svg.add(circle(x, y, r, hair_fill))

    # shoes peeking out under the hem
    for x in (176, 244):
        svg.add(ellipse(x, 852, 30, 15, p["shoes"], stroke=line_col(p["shoes"]), stroke_width=3))
        svg.add(ellipse(x - 8, 846, 10, 4, WHITE, opacity=0.5))

    # neck and shoulders
    skin = p["skin"]
    svg.add(rect(190, 320, 40, 70, p["skin_shade"], rx=14))
    svg.add(ellipse(210, 384, 58, 22, skin))

    # skirt
    skirt = svg.linear([(0, p["dress_light"]), (0.35, p["dress"]), (1, p["dress_deep"])], 0, 460, 0, 850)
    hem = "M 46 826"
    xs = [46 + i * 54 for i in range(7)]
    for a, b in zip(xs, xs[1:]):
        hem += " Q %d 852 %d 826" % ((a + b) // 2, b)
    svg.add(path("M 174 462 C 150 560, 84 700, 46 826 " + hem[9:] + " C 336 700, 270 560, 246 462 Z",
                 skirt, stroke=line_col(p["dress_deep"]), stroke_width=4))
    if p["hair_style"] == "long":
        # a draped overskirt with gold stars
        over = svg.linear([(0, WHITE), (1, p["dress_light"])], 0, 460, 0, 760)
        svg.add(path("M 174 462 C 152 540, 112 640, 88 724 Q 150 770 210 736 Q 270 770 332 724 C 308 640, 268 540, 246 462 Z",
                     over, stroke=line_col(p["dress"]), stroke_width=3, opacity=0.92))
        for x, y, r in [(150, 640, 12), (210, 600, 10), (270, 650, 12), (180, 700, 9), (240, 560, 8), (120, 790, 12), (300, 790, 12), (210, 800, 10)]:
            svg.add(path(rounded_star_path(x, y, r, r * 0.5), fill=p["trim"], stroke=GOLD_DEEP, stroke_width=1.5))
    else:
        # two ruffled tiers
        for top, bot, w in [(600, 660, 0.62), (700, 760, 0.86)]:
            half = 164 * w
            tier = "M %s %s" % (num(210 - half), bot)
            n = 6
            for i in range(n):
                a = 210 - half + 2 * half * i / n
                b = 210 - half + 2 * half * (i + 1) / n
                tier += " Q %s %s %s %s" % (num((a + b) / 2), bot + 22, num(b), bot)
            svg.add(stroke_path(tier, p["trim"], 9, opacity=0.9))
        for x, y in [(150, 560), (270, 560), (120, 690), (300, 690), (210, 650), (170, 790), (250, 790)]:
            svg.add(circle(x, y, 7, WHITE, opacity=0.9))

    # bodice, sash and bow
    bodice = svg.linear([(0, p["dress"]), (1, p["dress_deep"])], 0, 370, 0, 480)
    svg.add(path("M 156 380 Q 182 364 210 390 Q 238 364 264 380 L 250 470 Q 210 482 170 470 Z",
                 bodice, stroke=line_col(p["dress_deep"]), stroke_width=4))
    svg.add(path("M 168 458 Q 210 472 252 458 L 254 480 Q 210 494 166 480 Z", p["sash"], stroke=line_col(p["sash"]), stroke_width=3))
    bow_x = 248
    svg.add(path("M %d 470 C %d 444, %d 446, %d 470 C %d 494, %d 496, %d 470 Z" % (bow_x, bow_x + 34, bow_x + 40, bow_x + 38, bow_x + 40, bow_x + 34, bow_x),
                 p["sash"], stroke=line_col(p["sash"]), stroke_width=3))
    svg.add(path("M %d 474 L %d 520 L %d 512 L %d 524 L %d 476 Z" % (bow_x, bow_x + 6, bow_x + 14, bow_x + 22, bow_x + 6),
                 p["sash"], stroke=line_col(p["sash"]), stroke_width=3))
    svg.add(circle(bow_x, 471, 9, lighter(p["sash"], 0.3), stroke=line_col(p["sash"]), stroke_width=2))
    if p["hair_style"] == "long":
        # long locks falling over the shoulders, under the arms
        lock = svg.linear([(0, p["hair"]), (1, p["hair_shade"])], 0, 300, 0, 520)
        for side in (-1, 1):
            x = 210 + 104 * side
            svg.add(path("M %d 310 C %d 380, %d 440, %d 520 Q %d 500 %d 470 C %d 420, %d 360, %d 310 Z" % (
                x - 12 * side, x - 20 * side, x - 14 * side, x - 2 * side, x + 22 * side, x + 30 * side,
                x + 30 * side, x + 26 * side, x + 14 * side),
                lock, stroke=darker(p["hair_shade"], 0.3), stroke_width=3))
    # necklace
    for i in range(7):
        t = (i - 3) / 3.0
        svg.add(circle(210 + t * 30, 372 + 8 * (1 - t * t) , 4.5, GOLD, stroke=GOLD_DEEP, stroke_width=1))

    # arms: one resting on the skirt, one waving
    rest_side = -1 if p["wave"] == "right" else 1
    wave_side = -rest_side

    def arm(d, hand, thumb):
        svg.add(stroke_path(d, line_col(p["skin_shade"]), 36))
        svg.add(stroke_path(d, skin, 29))
        svg.add(circle(hand[0], hand[1], 21, line_col(p["skin_shade"])))
        svg.add(circle(hand[0], hand[1], 18, skin))
        svg.add(ellipse(thumb[0], thumb[1], 8, 11, skin, stroke=line_col(p["skin_shade"]), stroke_width=3))

    sx = 210 + 62 * rest_side
    arm("M %d 392 Q %d 470 %d 548" % (sx, 210 + 96 * rest_side, 210 + 80 * rest_side),
        (210 + 80 * rest_side, 556), (210 + 66 * rest_side, 552))
    wx = 210 + 62 * wave_side
    arm("M %d 394 Q %d 392 %d 300" % (wx, 210 + 126 * wave_side, 210 + 136 * wave_side),
        (210 + 136 * wave_side, 288), (210 + 120 * wave_side, 296))
    # puffed sleeves
    for side in (-1, 1):
        x = 210 + 60 * side
        sleeve = svg.radial([(0, p["dress_light"]), (1, p["dress"])], x - 8 * side, 378, 36)
        svg.add(circle(x, 390, 31, sleeve, stroke=line_col(p["dress_deep"]), stroke_width=4))
        svg.add(path("M %d 410 Q %d 420 %d 410" % (x - 22, x, x + 22), stroke=p["trim"], stroke_width=5, stroke_linecap="round"))

    # head
    if p["hair_style"] == "curly":
        for side in (-1, 1):
            svg.add(ellipse(210 + 104 * side, 262, 15, 21, skin, stroke=line_col(p["skin_shade"]), stroke_width=3))
            svg.add(circle(210 + 106 * side, 286, 6, GOLD, stroke=GOLD_DEEP, stroke_width=1.5))
    face = svg.radial([(0, lighter(skin, 0.25)), (0.75, skin), (1, p["skin_shade"])], 210, 222, 130)
    svg.add(ellipse(210, 240, 104, 108, face, stroke=line_col(p["skin_shade"]), stroke_width=4))

    # eyes, big and shiny
    iris = p["eye"]
    for side in (-1, 1):
        cx, cy = 210 + 44 * side, 262
        svg.add(ellipse(cx, cy, 26, 31, WHITE, stroke=line_col(p["skin_shade"]), stroke_width=2))
        ir = svg.radial([(0, lighter(iris, 0.45)), (0.6, iris), (1, darker(iris, 0.4))], cx, cy + 10, 26)
        svg.add(ellipse(cx, cy + 4, 20, 25, ir))
        svg.add(ellipse(cx, cy + 5, 10, 13, "#2a1430"))
        svg.add(circle(cx - 7, cy - 7, 7.5, WHITE))
        svg.add(circle(cx + 8, cy + 13, 3.5, WHITE))
        svg.add(stroke_path("M %d %d Q %d %d %d %d" % (cx - 28, cy - 4, cx, cy - 42, cx + 28, cy - 4), "#3a1a30", 6))
        ox = cx + 26 * side
        svg.add(stroke_path("M %d %d L %d %d" % (ox, cy - 10, ox + 11 * side, cy - 18), "#3a1a30", 5))
        svg.add(stroke_path("M %d %d L %d %d" % (ox - 6 * side, cy - 19, ox + 2 * side, cy - 30), "#3a1a30", 5))
        svg.add(stroke_path("M %d %d Q %d %d %d %d" % (cx - 20, cy - 52, cx + 4 * side, cy - 62, cx + 22, cy - 52), p["hair_shade"], 6))
        svg.add(ellipse(210 + 72 * side, 306, 21, 12, p["cheek"], opacity=0.5))
    svg.add(stroke_path("M 203 300 Q 210 307 217 300", line_col(p["skin_shade"]), 4))
    svg.add(path("M 180 318 Q 210 356 240 318 Q 210 328 180 318 Z", "#d8486e", stroke="#a8324e", stroke_width=3, stroke_linejoin="round"))
    svg.add(path("M 196 334 Q 210 326 224 334 Q 210 344 196 334 Z", "#ff8fa8"))

    # hair in front: fringe
    front = svg.linear([(0, p["hair_light"]), (0.3, p["hair"]), (1, p["hair_shade"])], 0, 100, 0, 320)
    hl = line_col(p["hair_shade"])
    if p["hair_style"] == "long":
        d = "M 98 318 C 82 180, 128 112, 210 112 C 292 112, 338 180, 322 318 Q 316 344 306 318 Q 308 236 298 186"
        joints = [298, 262, 224, 186, 148, 122]
        for a, b in zip(joints, joints[1:]):
            d += " Q %d 240 %d 184" % ((a + b) // 2, b)
        d += " Q 110 236 114 318 Q 104 344 98 318 Z"
        svg.add(path(d, front, stroke=hl, stroke_width=4, stroke_linejoin="round"))
        svg.add(stroke_path("M 142 150 Q 210 120 278 150", p["hair_light"], 9, opacity=0.8))
    else:
        svg.add(path("M 106 270 C 92 170, 136 116, 210 116 C 284 116, 328 170, 314 270 L 296 214 Q 210 190 124 214 Z",
                     front, stroke=hl, stroke_width=4, stroke_linejoin="round"))
        curls = [(118, 232, 20), (134, 198, 24), (168, 184, 25), (204, 180, 25), (240, 182, 25), (274, 192, 24), (300, 222, 21)]
        for x, y, r in curls:
            svg.add(circle(x, y, r, front, stroke=hl, stroke_width=3))
        for x, y, r in curls[1:-1]:
            svg.add(stroke_path("M %d %d Q %d %d %d %d" % (x - r * 0.5, y - r * 0.2, x, y - r * 0.7, x + r * 0.5, y - r * 0.3), p["hair_light"], 4, opacity=0.8))

    # tiara or crown
    if p["crown"] == "tiara":
        svg.add(path("M 146 150 L 160 112 L 182 132 L 210 86 L 238 132 L 260 112 L 274 150 Q 210 128 146 150 Z",
                     svg.linear([(0, GOLD_LIGHT), (1, GOLD)], 0, 86, 0, 150), stroke=GOLD_DEEP, stroke_width=4, stroke_linejoin="round"))
        svg.add(circle(210, 124, 10, p["gem"], stroke=WHITE, stroke_width=2))
        svg.add(circle(162, 132, 5, p["gem"]))
        svg.add(circle(258, 132, 5, p["gem"]))
        svg.add(circle(206, 120, 3, WHITE))
    else:
        svg.add(path("M 148 146 L 142 84 L 178 110 L 210 64 L 242 110 L 278 84 L 272 146 Q 210 132 148 146 Z",
                     svg.linear([(0, GOLD_LIGHT), (1, GOLD)], 0, 64, 0, 146), stroke=GOLD_DEEP, stroke_width=4, stroke_linejoin="round"))
        for x, y in [(142, 82), (210, 62), (278, 82)]:
            svg.add(circle(x, y, 9, GOLD_LIGHT, stroke=GOLD_DEEP, stroke_width=3))
        svg.add(path(rounded_star_path(210, 120, 14, 7), p["gem"], stroke=WHITE, stroke_width=2))
        svg.add(circle(170, 128, 6, PINK_HOT))
        svg.add(circle(250, 128, 6, PINK_HOT))

    svg.add(sparkles([(210 + 170 * wave_side, 230, 16), (210 + 150 * wave_side, 180, 9)], GOLD))
    save(svg, "Home/" + name)


# ---------------------------------------------------------------- title and buttons


def title():
    svg = Svg(900, 360)
    # ribbon tails behind the plaque
    tail = darker(PINK_HOT, 0.15)
    for side in (-1, 1):
        x0 = 450 + side * 370
        x1 = 450 + side * 446
        svg.add(path("M %d 170 L %d 170 L %d 232 L %d 294 L %d 294 Z" % (x0, x1, x1 - side * 40, x1, x0), tail, stroke=PLUM, stroke_width=4, stroke_linejoin="round"))
        svg.add(poly([(x0, 294), (x0 + side * 34, 294), (x0, 320)], darker(tail, 0.3)))
    plaque = svg.linear([(0, "#ffc2de"), (0.5, PINK), (1, "#f56fab")], 0, 120, 0, 330)
    svg.add(rect(44, 126, 812, 204, darker(PINK_HOT, 0.35), rx=70))
    svg.add(rect(40, 116, 820, 204, plaque, rx=70, stroke=GOLD, stroke_width=10))
    svg.add(rect(62, 136, 776, 164, "none", rx=56, stroke=WHITE, stroke_width=3, stroke_dasharray="2 14", stroke_linecap="round", opacity=0.8))
    svg.add(ellipse(450, 150, 330, 22, WHITE, opacity=0.25))

    # the crown on top
    crown = svg.linear([(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DEEP)], 0, 10, 0, 120)
    svg.add(path("M 378 122 L 368 40 L 414 74 L 450 14 L 486 74 L 532 40 L 522 122 Q 450 110 378 122 Z",
                 crown, stroke="#c07a10", stroke_width=5, stroke_linejoin="round"))
    for x, y in [(368, 38), (450, 12), (532, 38)]:
        svg.add(circle(x, y, 11, GOLD_LIGHT, stroke="#c07a10", stroke_width=4))
    svg.add(path(heart_path(450, 94, 15), PINK_HOT, stroke=WHITE, stroke_width=3))
    svg.add(circle(404, 104, 7, LILAC_DEEP))
    svg.add(circle(496, 104, 7, SKY_DEEP))

    # the word, as rounded strokes: a soft shadow, a dark rim, then the letters
    paths, width = stroke_font.word_paths("Glimmerly", 0, 0, 96, spacing=4)
    ox = 450 - width / 2
    oy = 140
    letters = svg.linear([(0, WHITE), (0.6, "#fff3fa"), (1, "#ffd6ea")], 0, oy, 0, oy + 100)
    for dx, dy, col, w, op in [(4, 8, darker(PINK_HOT, 0.45), 34, 0.55), (0, 0, PLUM, 32, None), (0, 0, letters, 18, None)]:
        grp = [stroke_path(d, col, w) for d in paths]
        svg.add(g(grp, transform="translate(%s %s)" % (num(ox + dx), num(oy + dy)), opacity=op))
    svg.add(sparkles([(70, 90, 26), (840, 80, 30), (130, 330, 16), (790, 338, 18), (600, 40, 14), (300, 50, 12)], GOLD_LIGHT))
    svg.add(sparkles([(70, 90, 10), (840, 80, 12)], WHITE))
    save(svg, "Home/title")


def play_button():
    svg = Svg(360, 360)
    svg.add(circle(180, 192, 164, darker(PINK_HOT, 0.35)))
    svg.add(circle(180, 180, 164, WHITE))
    face = svg.radial([(0, "#ffb0d2"), (0.65, PINK_HOT), (1, ROSE)], 180, 130, 180)
    svg.add(circle(180, 180, 146, face))
    svg.add(circle(180, 180, 146, "none", stroke=GOLD, stroke_width=6))
    svg.add(poly([(150, 112), (150, 248), (258, 180)], darker(PINK_HOT, 0.35), stroke=darker(PINK_HOT, 0.35), stroke_width=30, stroke_linejoin="round", transform="translate(4 8)"))
    svg.add(poly([(150, 112), (150, 248), (258, 180)], WHITE, stroke=WHITE, stroke_width=30, stroke_linejoin="round"))
    svg.add(ellipse(180, 86, 96, 36, WHITE, opacity=0.3))
    svg.add(sparkles([(290, 70, 20), (60, 290, 14)], GOLD_LIGHT))
    save(svg, "Home/play")


def like_button():
    svg = Svg(200, 200)
    icon = [path(heart_path(100, 104, 46), WHITE, stroke=darker(ROSE, 0.2), stroke_width=4),
            ellipse(80, 84, 10, 7, PINK_LIGHT, transform="rotate(-35 80 84)")]
    round_button(svg, 200, PINK_HOT, icon)
    save(svg, "Home/like")


def rate_button():
    svg = Svg(200, 200)
    icon = [path(rounded_star_path(100, 106, 58, 26), GOLD, stroke=WHITE, stroke_width=7, stroke_linejoin="round"),
            ellipse(88, 90, 9, 6, GOLD_LIGHT, transform="rotate(-30 88 90)")]
    round_button(svg, 200, SKY_DEEP, icon)
    save(svg, "Home/rate")


def speaker(muted):
    body = [rect(46, 80, 30, 44, WHITE, rx=6),
            path("M 70 84 L 106 56 Q 114 52 114 62 L 114 142 Q 114 152 106 146 L 70 120 Z", WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round")]
    if muted:
        x = [stroke_path("M 128 80 L 162 120 M 162 80 L 128 120", WHITE, 22),
             stroke_path("M 128 80 L 162 120 M 162 80 L 128 120", PINK_HOT, 12)]
        return body + x
    waves = [stroke_path("M 128 82 Q 142 102 128 122", WHITE, 10),
             stroke_path("M 144 66 Q 170 102 144 138", WHITE, 10)]
    return body + waves


def sound_buttons():
    for name, muted in (("sound_on", False), ("sound_off", True)):
        svg = Svg(200, 200)
        round_button(svg, 200, LILAC_DEEP if not muted else "#a894c8", speaker(muted))
        save(svg, "Home/" + name)


# ---------------------------------------------------------------- selection screen


def selection_background():
    svg = Svg(1080, 1920)
    sky = svg.linear([(0, "#86cdfc"), (0.6, "#cdeeff"), (1, "#fff0f6")], 0, 0, 0, 820)
    svg.add(rect(0, 0, 1080, 900, sky))
    # the sun with rounded rays
    for i in range(12):
        a = math.radians(i * 30 + 8)
        svg.add(line(180 + 120 * math.cos(a), 200 + 120 * math.sin(a), 180 + 165 * math.cos(a), 200 + 165 * math.sin(a), "#ffe27a", 22))
    sun = svg.radial([(0, "#fff8c8"), (0.7, "#ffe070"), (1, GOLD)], 170, 185, 100)
    svg.add(circle(180, 200, 96, sun, stroke="#ffd04a", stroke_width=6))
    svg.add(circle(150, 195, 9, "#e8a020"))
    svg.add(circle(210, 195, 9, "#e8a020"))
    svg.add(stroke_path("M 148 228 Q 180 252 212 228", "#e8a020", 8))
    svg.add(ellipse(128, 226, 14, 8, "#ffab80", opacity=0.6))
    svg.add(ellipse(232, 226, 14, 8, "#ffab80", opacity=0.6))

    hills = svg.linear([(0, "#c6f0c0"), (1, "#a6e3a4")], 0, 700, 0, 900)
    svg.add(path("M 0 800 C 180 700, 360 690, 540 760 C 720 700, 900 690, 1080 760 L 1080 1000 L 0 1000 Z", hills))
    # trees along the far edge
    for x, y, s in [(70, 790, 1.0), (990, 780, 1.1), (860, 800, 0.8), (240, 790, 0.75)]:
        svg.add(rect(x - 10 * s, y - 10 * s, 20 * s, 60 * s, "#b4825a", rx=8 * s))
        svg.add(circle(x, y - 40 * s, 52 * s, "#7fd08a"))
        svg.add(circle(x - 30 * s, y - 18 * s, 36 * s, "#7fd08a"))
        svg.add(circle(x + 30 * s, y - 18 * s, 36 * s, "#7fd08a"))
        svg.add(circle(x - 14 * s, y - 58 * s, 16 * s, "#a8e6a8"))
        svg.add(circle(x + 18 * s, y - 36 * s, 7 * s, PINK_HOT))
        svg.add(circle(x - 20 * s, y - 20 * s, 7 * s, PINK_HOT))
    meadow = svg.linear([(0, "#aee8a0"), (0.5, "#96dc8c"), (1, "#7fcf7e")], 0, 840, 0, 1920)
    svg.add(path("M 0 860 C 300 820, 760 820, 1080 860 L 1080 1920 L 0 1920 Z", meadow))
    # the path winds from the bottom edge up into the hills
    path_fill = svg.linear([(0, "#fff1d6"), (1, "#ffe0b0")], 0, 850, 0, 1920)
    meadow_path = [
        (500, 850), (560, 850), (600, 870), (600, 900), (610, 1000), (380, 1040), (380, 1200),
        (380, 1380), (780, 1420), (800, 1620), (810, 1740), (760, 1840), (740, 1920),
        (740, 1920), (300, 1920), (300, 1920),
        (330, 1840), (380, 1740), (360, 1640), (330, 1480), (240, 1380), (240, 1200),
        (240, 1020), (470, 980), (480, 900), (480, 880), (480, 850), (500, 850),
    ]
    svg.add(path(cubic_path(meadow_path), path_fill, stroke="#f0c890", stroke_width=6))
    outline = flatten_cubics(meadow_path)

    def near_path(x, y, margin):
        return any(abs(x - px) < margin and abs(y - py) < margin for px, py in outline) or inside(outline, x, y)

    rnd = random.Random(11)
    for x, y, r in [(330, 1230, 12), (520, 1500, 16), (690, 1700, 14), (420, 1820, 18), (300, 1380, 10), (600, 1600, 12)]:
        svg.add(ellipse(x, y, r * 1.4, r, "#f6d2a0"))
    for _ in range(70):
        x = rnd.uniform(20, 1060)
        y = rnd.uniform(900, 1900)
        if near_path(x, y, 30):
            continue
        svg.add(flower(x, y, rnd.uniform(10, 16) * (0.6 + (y - 900) / 2000), rnd.choice([WHITE, PINK_LIGHT, LILAC_LIGHT, GOLD_LIGHT, PINK])))
    for _ in range(40):
        x = rnd.uniform(20, 1060)
        y = rnd.uniform(900, 1900)
        if near_path(x, y, 16):
            continue
        svg.add(stroke_path("M %s %s q 4 -14 10 -20 M %s %s q 2 -10 -4 -16" % (num(x), num(y), num(x + 4), num(y)), GRASS_DEEP, 4, opacity=0.7))
    save(svg, "Selection/background")


def cubic_path(pts):
    """A closed path of cubic curves: a start point, then three points per curve."""
    d = "M %s %s" % pts[0]
    for i in range(1, len(pts), 3):
        d += " C %s %s, %s %s, %s %s" % (pts[i] + pts[i + 1] + pts[i + 2])
    return d + " Z"


def flatten_cubics(pts, steps=16):
    out = [pts[0]]
    for i in range(1, len(pts), 3):
        p0, p1, p2, p3 = out[-1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(1, steps + 1):
            t = k / float(steps)
            u = 1 - t
            out.append(tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(p0, p1, p2, p3)))
    return out


def inside(poly_pts, x, y):
    """Even-odd point-in-polygon test."""
    hit = False
    for (x1, y1), (x2, y2) in zip(poly_pts, poly_pts[1:] + poly_pts[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def shadow(svg, cx=210, cy=440, rx=170):
    svg.add(ellipse(cx, cy, rx, 18, "#3a6a3a", opacity=0.18))


def arched_door(x, y, w, h, fill, edge):
    r = w / 2.0
    d = "M %s %s L %s %s A %s %s 0 0 1 %s %s L %s %s Z" % (
        num(x), num(y + h), num(x), num(y + r), num(r), num(r), num(x + w), num(y + r), num(x + w), num(y + h))
    return [path(d, fill, stroke=edge, stroke_width=5), circle(x + w * 0.78, y + h * 0.6, 5, GOLD)]


def spa_building():
    svg = Svg(420, 460)
    shadow(svg)
    wall_c = "#bfeaff"
    wall = svg.linear([(0, "#e6f7ff"), (1, wall_c)], 0, 190, 0, 440)
    edge = "#4a90c8"
    svg.add(rect(66, 200, 288, 238, wall, rx=34, stroke=edge, stroke_width=5))
    # dome roof with a scalloped white trim
    roof = svg.linear([(0, "#8fd4ff"), (1, SKY_DEEP)], 0, 80, 0, 220)
    svg.add(path("M 46 222 C 46 120, 130 70, 210 70 C 290 70, 374 120, 374 222 Z", roof, stroke=edge, stroke_width=5))
    trim = "M 46 222"
    for i in range(8):
        a = 46 + i * 41
        trim += " Q %d 252 %d 222" % (a + 20, a + 41)
    svg.add(path(trim + " Z", WHITE, stroke=edge, stroke_width=4))
    # sign: a water drop in a round plate
    svg.add(circle(210, 130, 44, WHITE, stroke=edge, stroke_width=5))
    drop = svg.linear([(0, "#9fe0ff"), (1, "#3a9be6")], 0, 96, 0, 170)
    svg.add(path("M 210 96 C 226 120, 238 134, 238 150 A 28 28 0 0 1 182 150 C 182 134, 194 120, 210 96 Z", drop, stroke="#2f7fc0", stroke_width=3))
    svg.add(ellipse(200, 146, 6, 10, WHITE, opacity=0.7))
    # porthole windows and the door
    for x in (118, 302):
        svg.add(circle(x, 300, 32, "#e9fbff", stroke=edge, stroke_width=6))
        svg.add(stroke_path("M %d 290 Q %d 280 %d 290" % (x - 14, x, x + 14), WHITE, 5))
    svg.add(arched_door(168, 300, 84, 138, "#7fc8f0", edge))
    # a striped pink towel on a rail
    svg.add(line(296, 334, 384, 334, "#c0a070", 8))
    svg.add(circle(384, 334, 7, GOLD))
    svg.add(path("M 310 334 L 372 334 L 372 414 Q 372 422 364 422 L 318 422 Q 310 422 310 414 Z", "#ffc2da", stroke=ROSE, stroke_width=3))
    svg.add(path("M 306 330 L 376 330 L 376 362 Q 341 370 306 362 Z", PINK_LIGHT, stroke=ROSE, stroke_width=3))
    for y in (392, 404):
        svg.add(line(312, y, 370, y, WHITE, 5))
    for x in (318, 330, 342, 354, 366):
        svg.add(line(x, 422, x, 430, ROSE, 3))
    # bubbles floating up
    for x, y, r in [(56, 150, 22), (88, 96, 14), (340, 60, 18), (376, 120, 26), (40, 70, 10), (300, 26, 10), (120, 40, 12)]:
        b = svg.radial([(0, WHITE, 0.2), (0.75, "#dff6ff", 0.5), (1, "#ffffff", 0.95)], x, y, r)
        svg.add(circle(x, y, r, b, stroke="#8fd0f0", stroke_width=2))
        svg.add(ellipse(x - r * 0.35, y - r * 0.35, r * 0.22, r * 0.15, WHITE))
    save(svg, "Selection/spa")


def lipstick(x, y, s):
    return [
        rect(x - 14 * s, y - 4 * s, 28 * s, 40 * s, GOLD, rx=4 * s, stroke=GOLD_DEEP, stroke_width=2),
        rect(x - 11 * s, y - 28 * s, 22 * s, 26 * s, "#ffe6a0", stroke=GOLD_DEEP, stroke_width=2),
        path("M %s %s L %s %s L %s %s Q %s %s %s %s Z" % (
            num(x - 9 * s), num(y - 28 * s), num(x - 9 * s), num(y - 52 * s), num(x + 9 * s), num(y - 62 * s),
            num(x + 10 * s), num(y - 40 * s), num(x + 9 * s), num(y - 28 * s)), ROSE, stroke="#a8244e", stroke_width=2),
    ]


def brush(x, y, s):
    return [
        stroke_path("M %s %s L %s %s" % (num(x), num(y + 34 * s), num(x), num(y - 10 * s)), "#b47ad8", 10 * s),
        rect(x - 8 * s, y - 22 * s, 16 * s, 16 * s, "#dcdcec", rx=3 * s, stroke="#9090b0", stroke_width=2),
        path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            num(x - 8 * s), num(y - 22 * s), num(x - 18 * s), num(y - 48 * s), num(x), num(y - 62 * s),
            num(x + 18 * s), num(y - 48 * s), num(x + 8 * s), num(y - 22 * s)), "#ffb0d0", stroke=ROSE, stroke_width=2),
    ]


def makeup_building():
    svg = Svg(420, 460)
    shadow(svg)
    edge = "#c03a78"
    wall = svg.linear([(0, "#ffe6f1"), (1, "#ffc0dc")], 0, 170, 0, 440)
    svg.add(rect(80, 180, 260, 258, wall, rx=18, stroke=edge, stroke_width=5))
    # a tall pointed roof
    roof = svg.linear([(0, PINK_HOT), (1, ROSE)], 0, 20, 0, 200)
    svg.add(path("M 56 196 Q 52 186 62 178 L 200 34 Q 210 24 220 34 L 358 178 Q 368 186 364 196 Z", roof, stroke=edge, stroke_width=5, stroke_linejoin="round"))
    svg.add(circle(210, 30, 12, GOLD, stroke=GOLD_DEEP, stroke_width=3))
    # sign with a lipstick and a brush
    svg.add(rect(140, 96, 140, 84, WHITE, rx=26, stroke=edge, stroke_width=5))
    svg.add(lipstick(188, 152, 0.8))
    svg.add(brush(234, 152, 0.8))
    # striped awning over the shop window
    svg.add(rect(104, 258, 212, 90, "#fff4fa", rx=10, stroke=edge, stroke_width=5))
    svg.add(rect(150, 290, 16, 14, GOLD, rx=3, stroke=GOLD_DEEP, stroke_width=2))
    svg.add(circle(158, 320, 24, LILAC, stroke=LILAC_DEEP, stroke_width=4))
    svg.add(ellipse(150, 312, 6, 9, WHITE, opacity=0.7))
    svg.add(path(heart_path(162, 324, 8), PINK_HOT))
    svg.add(ellipse(252, 300, 30, 36, "#e0f4ff", stroke=GOLD, stroke_width=6))
    svg.add(ellipse(244, 290, 8, 12, WHITE, opacity=0.8))
    for i in range(6):
        x = 92 + i * 40
        col = PINK_HOT if i % 2 == 0 else WHITE
        svg.add(path("M %d 220 L %d 220 L %d 256 Q %d 274 %d 256 Z" % (x, x + 40, x + 40, x + 20, x), col, stroke=edge, stroke_width=3))
    # door
    svg.add(rect(176, 352, 68, 86, "#ff8fc0", rx=12, stroke=edge, stroke_width=5))
    svg.add(circle(230, 398, 5, GOLD))
    svg.add(path(heart_path(210, 376, 12), WHITE))
    # flower boxes
    for x in (118, 302):
        svg.add(rect(x - 26, 404, 52, 22, "#c98a5a", rx=6))
        for dx in (-14, 0, 14):
            svg.add(flower(x + dx, 398, 9, PINK_HOT if dx else LILAC))
    svg.add(sparkles([(40, 120, 16), (380, 110, 14), (360, 30, 10)], GOLD))
    save(svg, "Selection/makeup")


def dress_icon(x, y, s, fill, edge):
    return [
        path("M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s L %s %s Z" % (
            num(x - 16 * s), num(y - 40 * s),
            num(x), num(y - 30 * s), num(x + 16 * s), num(y - 40 * s),
            num(x + 14 * s), num(y - 4 * s),
            num(x + 48 * s), num(y + 44 * s), num(x + 44 * s), num(y + 50 * s),
            num(x - 44 * s), num(y + 50 * s),
            num(x - 14 * s), num(y - 4 * s)), fill, stroke=edge, stroke_width=3, stroke_linejoin="round"),
        path("M %s %s Q %s %s %s %s" % (num(x - 15 * s), num(y - 4 * s), num(x), num(y + 4 * s), num(x + 15 * s), num(y - 4 * s)), stroke=GOLD, stroke_width=5 * s, stroke_linecap="round"),
        stroke_path("M %s %s L %s %s M %s %s L %s %s" % (
            num(x - 14 * s), num(y - 40 * s), num(x - 10 * s), num(y - 54 * s),
            num(x + 14 * s), num(y - 40 * s), num(x + 10 * s), num(y - 54 * s)), edge, 3),
    ]


def dressup_building():
    svg = Svg(420, 460)
    shadow(svg, rx=186)
    edge = "#6a48b0"
    wall = svg.linear([(0, "#f2eaff"), (1, "#d6c2fa")], 0, 190, 0, 440)
    tower_wall = svg.linear([(0, "#e4d4ff"), (1, LILAC)], 0, 140, 0, 440)
    roof = svg.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)], 0, 30, 0, 200)
    # two round towers with golden cone roofs
    for x in (62, 358):
        svg.add(rect(x - 40, 150, 80, 288, tower_wall, rx=14, stroke=edge, stroke_width=5))
        svg.add(path("M %d 160 Q %d 150 %d 60 Q %d 150 %d 160 Z" % (x - 52, x - 40, x, x + 40, x + 52), roof, stroke="#b87a10", stroke_width=4, stroke_linejoin="round"))
        svg.add(line(x, 60, x, 28, "#b87a10", 4))
        svg.add(poly([(x, 28), (x + 28, 36), (x, 46)], PINK_HOT))
        svg.add(path("M %d 256 a 14 14 0 0 1 28 0 L %d 290 L %d 290 Z" % (x - 14, x + 14, x - 14), "#fff6d8", stroke=edge, stroke_width=4))
    # main hall with a curved gable
    svg.add(rect(96, 196, 228, 242, wall, rx=10, stroke=edge, stroke_width=5))
    svg.add(path("M 86 206 C 100 120, 170 90, 210 60 C 250 90, 320 120, 334 206 Z", "#b48ae8", stroke=edge, stroke_width=5, stroke_linejoin="round"))
    for i in range(5):
        svg.add(circle(122 + i * 44, 206, 10, GOLD, stroke="#b87a10", stroke_width=3))
    # sign: a dress inside a heart
    svg.add(path(heart_path(210, 150, 44), WHITE, stroke=edge, stroke_width=5))
    svg.add(dress_icon(210, 154, 0.52, PINK_HOT, ROSE))
    # display window with a gown on a stand
    svg.add(rect(120, 236, 180, 124, "#fff7fd", rx=16, stroke=edge, stroke_width=5))
    svg.add(line(210, 352, 210, 330, "#a08070", 5))
    svg.add(dress_icon(210, 292, 0.9, SKY, SKY_DEEP))
    svg.add(path("M 124 240 Q 150 300 124 356 Z", "#d8b8ff"))
    svg.add(path("M 296 240 Q 270 300 296 356 Z", "#d8b8ff"))
    # door and steps
    svg.add(arched_door(180, 372, 60, 66, "#9870d8", edge))
    svg.add(sparkles([(24, 40, 14), (396, 130, 12), (140, 40, 10)], GOLD))
    save(svg, "Selection/dressup")


def home_button():
    svg = Svg(180, 180)
    icon = [
        path("M 52 90 L 52 128 Q 52 134 58 134 L 122 134 Q 128 134 128 128 L 128 90", WHITE, stroke=WHITE, stroke_width=4),
        stroke_path("M 38 94 L 90 48 L 142 94", WHITE, 16),
        rect(78, 104, 24, 30, PINK_HOT, rx=6),
        circle(90, 80, 8, GOLD),
    ]
    round_button(svg, 180, LILAC_DEEP, icon)
    save(svg, "Selection/home")


def cloud():
    svg = Svg(400, 200)
    shade = svg.linear([(0, WHITE), (1, "#e3efff")], 0, 60, 0, 190)
    svg.add(cloud_shapes(204, 128, 340, shade, None))
    svg.add(ellipse(150, 74, 30, 13, WHITE, opacity=0.8))
    save(svg, "Selection/cloud")


def sparkle():
    svg = Svg(64, 64)
    fill = svg.radial([(0, WHITE), (0.35, "#fff6c8"), (1, GOLD)], 32, 32, 30)
    svg.add(path(sparkle_path(32, 32, 30, 0.22), fill, stroke=GOLD_DEEP, stroke_width=1.2, stroke_opacity=0.6))
    svg.add(circle(32, 32, 5, WHITE))
    save(svg, "Common/sparkle")


# ---------------------------------------------------------------- promotion pictures


def promo_icons():
    for i in range(len(promos.MOTIFS)):
        svg = Svg(256, 256)
        # Names the motif, so a check can pair each picture with the app it promotes.
        svg.add("<title>%s</title>" % promos.MOTIFS[i][0].__name__)
        promos.icon(svg, i)
        save(svg, "Promos/%dAd" % i)


def banner():
    svg = Svg(1080, 160)
    bg = svg.linear([(0, "#ff9ccb"), (0.5, "#e8a8f2"), (1, "#a8c8ff")], 0, 0, 1080, 0)
    svg.add(rect(0, 0, 1080, 160, bg))
    svg.add(rect(6, 6, 1068, 148, "none", rx=26, stroke=GOLD, stroke_width=6))
    svg.add(rect(0, 0, 1080, 50, WHITE, opacity=0.18))
    paths, width = stroke_font.word_paths("More games!", 0, 0, 62, spacing=6)
    ox, oy = 44, 34
    for col, w in ((PLUM, 24), (WHITE, 12)):
        svg.add(g([stroke_path(d, col, w) for d in paths], transform="translate(%s %s)" % (num(ox), num(oy))))
    # a row of small game icons
    x = 1040 - 3 * 128 + 8
    for k, n in enumerate((0, 2, 12)):
        svg.add(g(promos.icon_shapes(svg, n), transform="translate(%s 20) scale(0.46)" % num(x + k * 128)))
    svg.add(sparkles([(ox + width + 16, 30, 12), (1060, 140, 10)], GOLD_LIGHT))
    save(svg, "Promos/banner")


def main():
    home_background()
    girl("girl1")
    girl("girl2")
    title()
    play_button()
    like_button()
    rate_button()
    sound_buttons()
    selection_background()
    spa_building()
    makeup_building()
    dressup_building()
    home_button()
    cloud()
    sparkle()
    promo_icons()
    banner()


if __name__ == "__main__":
    main()
