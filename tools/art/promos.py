"""App icons of the other games shown in the home screen's promotion tiles.

Each icon is a 256 x 256 rounded square with its own background colour and one
simple motif, so that neighbouring tiles never look alike.
"""
import math

from svg import (GOLD, GOLD_DEEP, GOLD_LIGHT, LILAC_DEEP, PINK, PINK_HOT, SKY_DEEP, WHITE, circle, darker, ellipse,
                 heart_path, lighter, line, path, poly, rect, rounded_star_path, sparkle_path, stroke_path)

INK = "#6a3358"  # outline of every motif


def _o(w=5):
    return dict(stroke=INK, stroke_width=w, stroke_linejoin="round")


def cupcake(svg):
    cake = svg.linear([(0, "#fff0f6"), (1, PINK)], 0, 60, 0, 140)
    return [
        path("M 70 132 L 186 132 L 170 206 Q 168 212 160 212 L 96 212 Q 88 212 86 206 Z", "#ffcf7a", **_o()),
        stroke_path("M 100 140 L 108 206 M 128 140 L 128 206 M 156 140 L 148 206", "#e8a848", 5),
        path("M 62 136 C 50 110, 80 96, 92 100 C 92 70, 130 58, 150 78 C 172 66, 200 88, 190 110 C 206 116, 200 140, 186 138 Z", cake, **_o()),
        circle(128, 56, 15, "#ff4d6d", **_o(4)),
        stroke_path("M 128 42 Q 134 30 146 28", INK, 4),
        circle(96, 114, 5, SKY_DEEP), circle(150, 100, 5, GOLD), circle(170, 122, 5, LILAC_DEEP), circle(120, 124, 5, "#7fd08a"),
    ]


def pony(svg):
    mane = "#ff7fbf"
    return [
        path("M 92 218 C 70 170, 72 118, 100 86 L 96 50 L 122 74 C 150 66, 178 80, 190 112 L 204 160 Q 210 182 190 186 L 160 184 L 156 218 Z", WHITE, **_o()),
        path("M 100 86 C 80 110, 70 150, 84 200 L 96 202 C 90 160, 100 120, 122 96 C 140 100, 150 92, 152 74 C 130 62, 110 70, 100 86 Z", mane, **_o(4)),
        ellipse(186, 170, 16, 12, "#ffd6e6"),
        circle(176, 168, 3, INK),
        ellipse(150, 118, 9, 12, "#3a2040"),
        circle(147, 114, 3.5, WHITE),
        path(rounded_star_path(118, 164, 16, 8), GOLD, stroke=GOLD_DEEP, stroke_width=2),
    ]


def mermaid(svg):
    tail = svg.linear([(0, "#7fe8d8"), (1, "#2aa8a0")], 0, 40, 0, 200)
    scales = []
    for y in (80, 110, 140):
        for x in range(100 + (y // 10 % 2) * 14, 170, 28):
            scales.append(stroke_path("M %d %d q 14 14 28 0" % (x - 14, y), "#1f8a84", 4, opacity=0.7))
    return [
        path("M 96 40 C 150 40, 168 90, 150 150 C 142 176, 136 186, 132 196 L 120 196 C 112 160, 80 110, 96 40 Z", tail, **_o()),
        path("M 126 188 C 96 180, 60 196, 52 226 C 84 216, 110 218, 126 206 C 142 218, 168 216, 200 226 C 192 196, 156 180, 126 188 Z", "#5ad6c8", **_o()),
    ] + scales + [circle(180, 70, 10, WHITE, opacity=0.8), circle(198, 104, 7, WHITE, opacity=0.8), circle(186, 136, 5, WHITE, opacity=0.8)]


def garden(svg):
    out = [
        path("M 82 176 L 174 176 L 164 222 Q 162 228 156 228 L 100 228 Q 94 228 92 222 Z", "#e88a5a", **_o()),
        rect(74, 166, 108, 20, "#f8a070", rx=8, **_o()),
        stroke_path("M 128 166 L 128 110", "#3f9a4a", 8),
        path("M 128 150 C 104 150, 92 136, 92 124 C 110 122, 124 132, 128 150 Z", "#6fcf6a", **_o(4)),
        path("M 128 140 C 152 140, 164 126, 164 114 C 146 112, 132 122, 128 140 Z", "#6fcf6a", **_o(4)),
    ]
    for k in range(8):
        a = math.radians(k * 45)
        out.append(ellipse(128 + 30 * math.cos(a), 82 + 30 * math.sin(a), 18, 18, "#ff7fae", **_o(4)))
    out.append(circle(128, 82, 20, GOLD, **_o(4)))
    return out


def paw(svg):
    fill = "#7a4a6a"
    return [
        ellipse(128, 160, 46, 40, fill),
        ellipse(78, 108, 18, 24, fill, transform="rotate(-20 78 108)"),
        ellipse(108, 76, 18, 25, fill),
        ellipse(148, 76, 18, 25, fill),
        ellipse(178, 108, 18, 24, fill, transform="rotate(20 178 108)"),
        path(heart_path(128, 160, 20), "#ff8fb8"),
        path(sparkle_path(200, 188, 16), WHITE),
        path(sparkle_path(58, 190, 10), WHITE),
    ]


def ice_cream(svg):
    return [
        path("M 92 128 L 164 128 L 130 226 Q 128 230 126 226 Z", "#f0b060", **_o()),
        stroke_path("M 104 150 L 150 140 M 112 176 L 142 166 M 98 140 L 140 190", "#c98030", 4),
        circle(100, 112, 30, "#ffb0d0", **_o()),
        circle(156, 112, 30, "#a8e8c0", **_o()),
        circle(128, 74, 32, "#fff0c0", **_o()),
        circle(128, 40, 11, "#ff4d6d", **_o(4)),
        circle(116, 66, 6, WHITE, opacity=0.8),
    ]


def donut(svg):
    out = [
        circle(128, 132, 80, "#e8b070", **_o()),
        path("M 128 60 C 176 56, 212 96, 206 134 C 196 160, 190 140, 178 160 C 166 180, 150 158, 136 182 C 120 200, 110 172, 92 182 C 70 190, 72 164, 56 150 C 44 100, 84 62, 128 60 Z", "#ff8fc0", **_o(4)),
        circle(128, 132, 24, "#fff6cc", **_o()),
    ]
    for x, y, c, r in [(96, 96, WHITE, 20), (160, 92, "#6fd0ff", -30), (180, 124, GOLD, 40), (80, 136, "#7fd08a", 70), (138, 76, LILAC_DEEP, 0), (108, 164, WHITE, -50)]:
        out.append(rect(x - 9, y - 3, 18, 6, c, rx=3, transform="rotate(%d %d %d)" % (r, x, y)))
    return out


def fairy_wand(svg):
    return [
        stroke_path("M 70 210 L 140 112", INK, 16),
        stroke_path("M 70 210 L 140 112", "#ffe6a0", 9),
        path(rounded_star_path(156, 90, 54, 24, rot=-80), GOLD, **_o()),
        path(rounded_star_path(156, 90, 24, 11, rot=-80), GOLD_LIGHT),
        path(sparkle_path(70, 80, 18), WHITE),
        path(sparkle_path(206, 170, 14), WHITE),
        path(sparkle_path(110, 50, 10), WHITE),
    ]


def unicorn(svg):
    horn = svg.linear([(0, GOLD_LIGHT), (1, GOLD)], 0, 20, 0, 110)
    return [
        path("M 60 200 C 60 120, 100 96, 140 96 C 190 96, 212 140, 204 186 Q 200 210 176 210 L 84 210 Q 60 210 60 200 Z", WHITE, **_o()),
        path("M 120 102 L 148 24 L 166 104 Z", horn, **_o()),
        stroke_path("M 134 84 L 158 78 M 140 62 L 156 58", GOLD_DEEP, 3),
        path("M 72 190 C 40 160, 52 110, 100 98 C 84 130, 96 150, 86 190 Z", "#c7a0ff", **_o(4)),
        path("M 92 98 C 100 80, 124 84, 128 100 Z", "#ff9ccb", **_o(4)),
        stroke_path("M 130 158 Q 142 170 154 158", INK, 5),
        stroke_path("M 166 158 Q 178 170 190 158", INK, 5),
        ellipse(142, 184, 12, 7, "#ffb0cc"),
        ellipse(184, 184, 10, 7, "#ffb0cc"),
    ]


def nail_polish(svg):
    glass = svg.linear([(0, "#ff7fb8"), (1, "#e0307a")], 0, 120, 0, 220)
    return [
        rect(104, 38, 48, 78, "#6a3358", rx=10),
        rect(112, 46, 10, 60, "#9a6088", rx=5),
        rect(90, 108, 76, 16, "#4a2440", rx=6),
        path("M 76 140 Q 76 120 100 120 L 156 120 Q 180 120 180 140 L 180 204 Q 180 224 160 224 L 96 224 Q 76 224 76 204 Z", glass, **_o()),
        rect(92, 136, 14, 60, WHITE, rx=7, opacity=0.45),
        path(heart_path(140, 176, 18), WHITE, opacity=0.9),
    ]


def hair_salon(svg):
    return [
        rect(54, 150, 150, 36, "#ffcf5a", rx=12, **_o(), transform="rotate(-18 128 168)"),
        stroke_path(" ".join("M %d 184 L %d 212" % (x, x) for x in range(70, 200, 16)), "#e8a020", 7, transform="rotate(-18 128 168)"),
        circle(88, 84, 22, "none", stroke="#7a5ae0", stroke_width=12),
        circle(88, 84, 22, "none", stroke=INK, stroke_width=3),
        circle(168, 84, 22, "none", stroke="#7a5ae0", stroke_width=12),
        circle(168, 84, 22, "none", stroke=INK, stroke_width=3),
        path("M 104 100 L 176 180 L 168 186 L 122 138 Z", "#e6e6f4", **_o(4)),
        path("M 152 100 L 80 180 L 88 186 L 134 138 Z", "#e6e6f4", **_o(4)),
        circle(128, 122, 6, GOLD, **_o(2)),
    ]


def tutu(svg):
    return [
        path("M 104 60 Q 128 74 152 60 L 150 118 L 106 118 Z", "#ff9ccb", **_o()),
        stroke_path("M 108 60 L 102 34 M 148 60 L 154 34", INK, 4),
        path("M 106 118 C 40 130, 30 170, 40 178 C 70 170, 90 190, 104 176 C 118 192, 138 192, 152 176 C 166 190, 186 170, 216 178 C 226 170, 216 130, 150 118 Z", "#ffd0e6", **_o()),
        path("M 52 170 C 80 160, 100 172, 128 166 C 156 172, 176 160, 204 170", stroke="#ff8fc0", stroke_width=5, stroke_linecap="round"),
        ellipse(128, 118, 26, 9, PINK_HOT, **_o(3)),
        path(rounded_star_path(128, 92, 12, 6), GOLD),
        path(sparkle_path(200, 70, 14), WHITE),
        path(sparkle_path(60, 90, 10), WHITE),
    ]


def castle_icon(svg):
    wall = "#fff0fa"
    out = [
        rect(76, 112, 104, 104, wall, **_o()),
        rect(50, 90, 40, 126, wall, rx=6, **_o()),
        rect(166, 90, 40, 126, wall, rx=6, **_o()),
        poly([(44, 94), (96, 94), (70, 36)], "#ff7fb8", **_o()),
        poly([(160, 94), (212, 94), (186, 36)], "#ff7fb8", **_o()),
        poly([(96, 116), (160, 116), (128, 52)], LILAC_DEEP, **_o()),
        path("M 110 216 L 110 182 A 18 18 0 0 1 146 182 L 146 216 Z", "#b48ae8", **_o(4)),
        circle(70, 130, 8, SKY_DEEP), circle(186, 130, 8, SKY_DEEP),
        poly([(128, 52), (128, 30), (148, 38)], GOLD, **_o(3)),
    ]
    return out


def butterfly(svg):
    return [
        path("M 124 120 C 90 50, 30 50, 40 100 C 46 130, 90 136, 124 128 Z", "#ff8fc0", **_o()),
        path("M 132 120 C 166 50, 226 50, 216 100 C 210 130, 166 136, 132 128 Z", "#ff8fc0", **_o()),
        path("M 124 134 C 80 140, 56 180, 76 200 C 96 214, 120 180, 126 142 Z", "#c7a0ff", **_o()),
        path("M 132 134 C 176 140, 200 180, 180 200 C 160 214, 136 180, 130 142 Z", "#c7a0ff", **_o()),
        circle(80, 96, 12, WHITE, opacity=0.8), circle(176, 96, 12, WHITE, opacity=0.8),
        circle(96, 176, 8, GOLD_LIGHT), circle(160, 176, 8, GOLD_LIGHT),
        ellipse(128, 134, 9, 48, INK),
        stroke_path("M 124 90 Q 112 60 96 52 M 132 90 Q 144 60 160 52", INK, 4),
    ]


def kitten(svg):
    fur = "#ffb070"
    return [
        poly([(62, 120), (74, 44), (118, 88)], fur, **_o()),
        poly([(194, 120), (182, 44), (138, 88)], fur, **_o()),
        poly([(76, 104), (82, 64), (104, 88)], "#ffc8d8"),
        poly([(180, 104), (174, 64), (152, 88)], "#ffc8d8"),
        ellipse(128, 142, 80, 70, fur, **_o()),
        ellipse(98, 136, 12, 16, "#3a2040"), ellipse(158, 136, 12, 16, "#3a2040"),
        circle(94, 130, 5, WHITE), circle(154, 130, 5, WHITE),
        path("M 120 158 L 136 158 L 128 168 Z", "#ff7fa0"),
        stroke_path("M 128 168 Q 118 180 108 172 M 128 168 Q 138 180 148 172", INK, 4),
        stroke_path("M 70 160 L 40 154 M 70 170 L 42 176 M 186 160 L 216 154 M 186 170 L 214 176", INK, 3),
        stroke_path("M 110 78 L 114 92 M 128 74 L 128 90 M 146 78 L 142 92", "#e08a40", 5),
    ]


def puppy(svg):
    fur = "#f4e0c8"
    ear = "#a8704a"
    return [
        ellipse(62, 122, 30, 56, ear, **_o(), transform="rotate(18 62 122)"),
        ellipse(194, 122, 30, 56, ear, **_o(), transform="rotate(-18 194 122)"),
        ellipse(128, 136, 76, 72, fur, **_o()),
        ellipse(156, 108, 22, 20, "#e8c8a0"),
        circle(100, 126, 10, "#3a2040"), circle(156, 126, 10, "#3a2040"),
        circle(97, 122, 4, WHITE), circle(153, 122, 4, WHITE),
        ellipse(128, 158, 16, 11, "#3a2040"),
        stroke_path("M 128 168 L 128 178 M 112 180 Q 128 192 144 180", INK, 4),
        path("M 120 186 Q 128 210 136 186 Z", "#ff7fa0"),
    ]


def rainbow(svg):
    out = []
    for k, col in enumerate(["#ff7f9a", "#ffb86a", "#ffe46a", "#8fe08a", "#7fc8ff", "#b08af0"]):
        r = 96 - k * 13
        out.append(path("M %d 176 A %d %d 0 0 1 %d 176" % (128 - r, r, r, 128 + r), stroke=col, stroke_width=14))
    out += [
        circle(48, 182, 20, WHITE), circle(70, 180, 24, WHITE), circle(94, 188, 16, WHITE),
        circle(208, 182, 20, WHITE), circle(186, 180, 24, WHITE), circle(162, 188, 16, WHITE),
    ]
    return out


def balloons(svg):
    out = []
    for x, y, col, tilt in [(88, 96, "#ff6f9a", -10), (168, 90, "#6fc0ff", 10), (128, 70, GOLD, 0)]:
        out.append(stroke_path("M %d %d Q %d %d 128 222" % (x, y + 46, x + (128 - x) * 0.3, y + 110), INK, 3))
    for x, y, col, tilt in [(88, 96, "#ff6f9a", -10), (168, 90, "#6fc0ff", 10), (128, 70, GOLD, 0)]:
        out.append(ellipse(x, y, 34, 42, col, **_o(), transform="rotate(%d %d %d)" % (tilt, x, y)))
        out.append(poly([(x - 7, y + 48), (x + 7, y + 48), (x, y + 38)], col, **_o(3)))
        out.append(ellipse(x - 12, y - 14, 7, 11, WHITE, opacity=0.6))
    return out


def candy(svg):
    return [
        poly([(78, 128), (34, 96), (40, 160)], "#ff8fc0", **_o()),
        poly([(178, 128), (222, 96), (216, 160)], "#ff8fc0", **_o()),
        circle(128, 128, 54, WHITE, **_o()),
        path("M 128 74 C 150 100, 150 156, 128 182 C 112 160, 108 100, 128 74 Z", "#ff5c9d"),
        path("M 82 100 C 110 110, 110 146, 82 158 C 76 140, 76 118, 82 100 Z", "#ff5c9d"),
        path("M 174 100 C 146 110, 146 146, 174 158 C 180 140, 180 118, 174 100 Z", "#ff5c9d"),
        circle(128, 128, 54, "none", **_o()),
        ellipse(108, 100, 12, 8, WHITE, opacity=0.8),
    ]


def music(svg):
    return [
        path("M 96 70 L 196 46 L 196 156", stroke=INK, stroke_width=14, stroke_linejoin="round"),
        line(96, 70, 96, 180, INK, 14),
        ellipse(78, 184, 28, 22, "#7a5ae0", **_o(), transform="rotate(-20 78 184)"),
        ellipse(178, 160, 28, 22, "#7a5ae0", **_o(), transform="rotate(-20 178 160)"),
        path(heart_path(58, 70, 16), WHITE),
        path(sparkle_path(214, 204, 14), WHITE),
    ]


def moon(svg):
    return [
        path("M 150 40 A 86 86 0 1 0 214 160 A 70 70 0 1 1 150 40 Z", GOLD_LIGHT, **_o()),
        circle(100, 130, 6, INK), stroke_path("M 88 158 Q 104 170 120 156", INK, 4),
        ellipse(82, 146, 10, 6, "#ffb0cc"),
        path(sparkle_path(186, 70, 18), WHITE),
        path(sparkle_path(208, 114, 10), WHITE),
        path(rounded_star_path(160, 196, 14, 7), GOLD),
    ]


def strawberry(svg):
    berry = svg.linear([(0, "#ff6f7f"), (1, "#e0304a")], 0, 80, 0, 220)
    seeds = [ellipse(x, y, 3.5, 5, GOLD_LIGHT) for x, y in [(100, 112), (128, 104), (156, 112), (112, 140), (144, 140), (128, 168), (98, 160), (158, 160), (128, 136), (116, 192), (140, 192)]]
    return [
        path("M 128 222 C 80 190, 60 140, 70 108 C 80 82, 110 86, 128 92 C 146 86, 176 82, 186 108 C 196 140, 176 190, 128 222 Z", berry, **_o()),
    ] + seeds + [
        path("M 128 98 L 96 80 L 112 72 L 104 54 L 124 66 L 128 44 L 134 66 L 154 54 L 146 72 L 162 80 Z", "#6fcf6a", **_o(4)),
    ]


def shell(svg):
    out = [path("M 128 214 L 60 120 C 54 60, 110 40, 128 40 C 146 40, 202 60, 196 120 Z", "#ffd0c0", **_o())]
    for x in (82, 104, 128, 152, 174):
        out.append(stroke_path("M 128 208 L %d 60" % x, "#f0a090", 5))
    out += [
        path("M 104 212 Q 128 232 152 212 L 128 200 Z", "#ffb8a8", **_o(4)),
        circle(196, 190, 12, WHITE, opacity=0.85), circle(212, 160, 7, WHITE, opacity=0.85),
        ellipse(100, 80, 10, 16, WHITE, opacity=0.55, transform="rotate(-30 100 80)"),
    ]
    return out


def snowflake(svg):
    out = []
    for k in range(6):
        a = k * 60
        out.append(stroke_path("M 128 128 L 128 48 M 128 76 L 108 60 M 128 76 L 148 60 M 128 100 L 114 90 M 128 100 L 142 90",
                               WHITE, 10, transform="rotate(%d 128 128)" % a))
    out.append(circle(128, 128, 14, WHITE))
    out.append(circle(128, 128, 7, "#9ec8ff"))
    return out


def duck(svg):
    return [
        path("M 56 150 C 56 120, 80 116, 110 128 C 100 100, 110 60, 148 60 C 184 60, 196 96, 182 120 C 210 118, 216 150, 206 172 C 192 206, 90 210, 66 186 C 58 178, 56 164, 56 150 Z", "#ffd84a", **_o()),
        path("M 180 96 C 202 90, 222 96, 222 104 C 220 114, 196 116, 180 110 Z", "#ff9a3a", **_o(4)),
        circle(160, 88, 8, INK), circle(157, 85, 3, WHITE),
        path("M 96 150 C 110 170, 150 170, 160 150 C 140 158, 116 158, 96 150 Z", "#f0b020", **_o(3)),
        ellipse(138, 110, 10, 6, "#ffb080", opacity=0.7),
        path("M 40 214 Q 70 200 100 214 Q 130 228 160 214 Q 190 200 220 214", stroke="#6fc0ff", stroke_width=8, stroke_linecap="round"),
    ]


# (motif, background colour) in app order; neighbours differ in hue
MOTIFS = [
    (cupcake, "#ff9cc7"),
    (pony, "#c3a6f5"),
    (mermaid, "#6fd6d0"),
    (garden, "#9be29a"),
    (paw, "#ffb878"),
    (ice_cream, "#8fcfff"),
    (donut, "#ffe07a"),
    (fairy_wand, "#a98cf0"),
    (unicorn, "#ffc2dc"),
    (nail_polish, "#8fe8c8"),
    (hair_salon, "#ff9f9f"),
    (tutu, "#a8b8ff"),
    (castle_icon, "#74b8f2"),
    (butterfly, "#c8ec7a"),
    (kitten, "#b0e4ff"),
    (puppy, "#ffb8d8"),
    (rainbow, "#8fc8ff"),
    (balloons, "#fff08a"),
    (candy, "#a0f0c0"),
    (music, "#ff9fe0"),
    (moon, "#6a72d8"),
    (strawberry, "#c6f0a8"),
    (shell, "#7fdcf0"),
    (snowflake, "#9eb0ff"),
    (duck, "#8ad8ff"),
]


def icon_shapes(svg, i):
    """The shapes of icon i in 256 x 256 coordinates (gradients go into svg's defs)."""
    motif, bg = MOTIFS[i]
    fill = svg.linear([(0, lighter(bg, 0.35)), (1, bg)], 0, 8, 0, 248)
    return [
        rect(8, 14, 240, 240, darker(bg, 0.3), rx=54),
        rect(8, 8, 240, 240, fill, rx=54, stroke=WHITE, stroke_width=6),
        ellipse(128, 40, 90, 22, WHITE, opacity=0.22),
    ] + motif(svg)


def icon(svg, i):
    svg.add(icon_shapes(svg, i))
