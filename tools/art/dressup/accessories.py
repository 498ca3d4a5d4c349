"""Shoes, crowns, necklaces, earrings and bags on the model canvas."""

import math

import cloth as C
import model as M
from svg import (
    catmull,
    edge,
    ellipse_pts,
    flower_pts,
    heart_pts,
    ink,
    ink_darker,
    lerp,
    lighter,
    mirror_pts,
    mirror_x,
    resample,
    rotate_pts,
    star_points,
)

GOLD = "#ffc93c"
GOLD_DEEP = "#e39b1b"
SILVER = "#dfe6f2"
PEARL = "#fbf6ee"
RUBY = "#e8455a"
SAPPHIRE = "#4f7fe0"
EMERALD = "#34b77a"
AMETHYST = "#a066e0"
PINK = "#ff8fc0"
WHITE = "#ffffff"


def gem(s, x, y, r, colour, shape="drop"):
    if shape == "round":
        s.circle(x, y, r, colour, ink(colour), s.ow * 0.6)
    elif shape == "heart":
        s.poly(heart_pts(x, y, r), colour, ink(colour), s.ow * 0.6)
    elif shape == "star":
        s.poly(star_points(x, y, r, r * 0.48), colour, ink(colour), s.ow * 0.6)
    elif shape == "diamond":
        s.poly([(x, y - r * 1.2), (x + r * 0.85, y), (x, y + r * 1.2), (x - r * 0.85, y)], colour, ink(colour), s.ow * 0.6)
    else:  # drop: a rounded teardrop, point up
        pts = [(x, y - r * 1.7)] + ellipse_pts(x, y, r, r, 18, -math.pi * 0.2, math.pi * 1.2)[1:-1]
        s.poly(pts, colour, ink(colour), s.ow * 0.6)
    if not s.flat:
        s.circle(x - r * 0.35, y - r * 0.4, max(2, r * 0.28), WHITE, opacity=0.85)


# ---------------------------------------------------------------------------
# Shoes
# ---------------------------------------------------------------------------


def shoe_outline(side, y_open, dip=10, extra=4, top=None):
    """The foot outline below an opening line that dips towards the toes."""
    foot = M.foot_outline(0, extra)
    run = [p for p in foot if p[1] >= y_open]
    x0, x1 = run[-1][0], run[0][0]
    # opening from the inner side back to the outer side
    opening = [(lerp(x0, x1, t), y_open + dip * math.sin(math.pi * t)) for t in [k / 10 for k in range(11)]]
    pts = run + opening[1:-1]
    if min(y for _, y in pts) < M.SHOE_TOP - 0.5:
        raise C.ArtError("shoe rises above the hem line")
    return pts if side == 0 else mirror_pts(pts)


def sole(s, side, colour, depth=10):
    foot = M.foot_outline(0, 5)
    bottom = [p for p in foot if p[1] >= 1706]
    band = bottom + [(x, y + depth * 0.6) for x, y in reversed(bottom)]
    band = [(x, y + 4) for x, y in band]
    s.poly(band if side == 0 else mirror_pts(band), colour, ink(colour), s.ow * 0.7)


def fm(side, pts):
    return pts if side == 0 else mirror_pts(pts)


def shoes_flats(s, side, c):
    sole(s, side, ink_darker(c, 0.3))
    s.poly(shoe_outline(side, 1660, 14), s.lin(320, 0, 390, 0, [(0, ink_darker(c, 0.1)), (0.5, lighter(c, 0.2)), (1, c)]) if side == 0 else s.lin(410, 0, 480, 0, [(0, c), (0.5, lighter(c, 0.2)), (1, ink_darker(c, 0.1))]), ink(c))
    x = 352 if side == 0 else 448
    C.bow(s, x, 1682, 16, "#ffffff", tails=False)


def shoes_maryjane(s, side, c):
    sole(s, side, "#2d3a7a")
    s.poly(shoe_outline(side, 1652, 12), c, ink(c))
    strap = fm(side, [(332, 1618), (384, 1622), (384, 1636), (332, 1632)])
    s.poly(strap, c, ink(c))
    bx = 338 if side == 0 else 462
    s.circle(bx, 1627, 7, "#ffd84d", ink("#ffd84d"), s.ow * 0.6)
    s.line(fm(side, [(342, 1688), (352, 1700), (364, 1688)]), lighter(c, 0.4), s.ow * 0.8)


def shoes_sneakers(s, side, c):
    body = shoe_outline(side, 1600, 6)
    s.poly(body, WHITE, "#8a7d9a")
    tongue = fm(side, [(344, 1600), (376, 1600), (374, 1666), (346, 1666)])
    s.poly(tongue, "#ff8fc0", ink("#ff8fc0"))
    for k in range(4):
        y = 1612 + k * 14
        s.line(fm(side, [(342, y), (378, y + 8)]), "#5fb4f0", s.ow * 0.8)
        s.line(fm(side, [(378, y), (342, y + 8)]), "#5fb4f0", s.ow * 0.8)
    cap = [p for p in M.foot_outline(0, 4) if p[1] >= 1700]
    s.poly(fm(side, cap), "#ff8fc0", ink("#ff8fc0"))
    sole(s, side, "#5fb4f0", 12)


def shoes_sandals(s, side, c):
    sole(s, side, ink_darker(c, 0.15), 12)
    foot = M.foot_outline(0, 4)
    for y0, y1 in ((1694, 1710), (1650, 1664)):
        band = [p for p in foot if y0 <= p[1] <= y1 and p[0] < 352] + [p for p in foot if y0 <= p[1] <= y1 and p[0] >= 352]
        strap = fm(side, [(min(x for x, _ in band) - 1, y0), (max(x for x, _ in band) + 1, y0), (max(x for x, _ in band) + 1, y1), (min(x for x, _ in band) - 1, y1)])
        s.poly(strap, c, ink(c))
    ankle = fm(side, [(336, 1596), (384, 1596), (384, 1610), (336, 1610)])
    s.poly(ankle, c, ink(c))
    s.poly(fm(side, [(356, 1610), (364, 1610), (364, 1650), (356, 1650)]), c, ink(c))
    gem(s, 360 if side == 0 else 440, 1657, 7, "#ff8fc0", "round")


def shoes_pumps(s, side, c):
    heel = fm(side, [(326, 1700), (336, 1700), (334, 1742), (328, 1742)])
    s.poly(heel, ink_darker(c, 0.3), ink(c))
    pts = shoe_outline(side, 1664, 26)
    s.poly(pts, s.lin(320, 0, 390, 0, [(0, ink_darker(c, 0.15)), (0.45, lighter(c, 0.25)), (1, c)]) if side == 0 else s.lin(410, 0, 480, 0, [(0, c), (0.55, lighter(c, 0.25)), (1, ink_darker(c, 0.15))]), ink(c))
    gem(s, 358 if side == 0 else 442, 1698, 8, "#ffd84d", "diamond")


def shoes_glass(s, side, c):
    pts = shoe_outline(side, 1652, 16)
    if s.flat:
        s.poly(pts, c, ink(c))
    else:
        s.poly(pts, c, ink(c), opacity=0.75)
    sole(s, side, lighter(c, 0.3), 8)
    x = 346 if side == 0 else 454
    s.poly(star_points(x, 1690, 12, 4, 4), WHITE)
    s.line(fm(side, [(338, 1676), (336, 1706)]), WHITE, s.ow * 1.2)


def shoes_boots(s, side, c):
    pts = shoe_outline(side, 1596, 0, extra=5)
    s.poly(pts, s.lin(320, 0, 390, 0, [(0, ink_darker(c, 0.15)), (0.45, lighter(c, 0.2)), (1, c)]) if side == 0 else s.lin(410, 0, 480, 0, [(0, c), (0.55, lighter(c, 0.2)), (1, ink_darker(c, 0.15))]), ink(c))
    cuff = edge([(330, 1622), (390, 1622)], 12, 5, "scallop", side=-1)
    cuff = [(330, 1596), (390, 1596)] + cuff[::-1]
    s.poly(fm(side, cuff), WHITE, "#9a8fb0")
    for k in range(2):
        s.circle(368 if side == 0 else 432, 1640 + k * 20, 5, GOLD, ink(GOLD), s.ow * 0.5)
    sole(s, side, ink_darker(c, 0.35), 12)


def shoes_jelly(s, side, c):
    sole(s, side, ink_darker(c, 0.25))
    s.poly(shoe_outline(side, 1658, 12), c, ink(c))
    for k in range(3):
        s.line(fm(side, [(336 + k * 14, 1668), (340 + k * 14, 1712)]), lighter(c, 0.45), s.ow * 0.8)
    x = 356 if side == 0 else 444
    s.poly(flower_pts(x, 1690, 18, 5, 0.45), "#ff8fc0", ink("#ff8fc0"), s.ow * 0.6)
    s.circle(x, 1690, 6, "#ffd84d")


SHOES = [
    (shoes_flats, "#ff8fc0"),  # 0 pink ballet flats with white bows
    (shoes_maryjane, "#5f8fe8"),  # 1 blue Mary Janes, strap and gold button
    (shoes_sneakers, WHITE),  # 2 white trainers, pink tongue and toe, blue laces
    (shoes_sandals, GOLD),  # 3 gold strappy sandals
    (shoes_pumps, RUBY),  # 4 red pumps with gold gems
    (shoes_glass, "#bfe8ff"),  # 5 glass slippers
    (shoes_boots, "#9870d8"),  # 6 purple ankle boots with a fur cuff
    (shoes_jelly, "#7fdcb4"),  # 7 mint jelly shoes with a pink flower
]


def draw_shoes(s, n):
    fn, c = SHOES[n]
    for side in (0, 1):
        fn(s, side, c)


# ---------------------------------------------------------------------------
# Crowns and tiaras (on top of the head, over the hair)
# ---------------------------------------------------------------------------

BAND_Y = 192  # the middle of a crown's band, over the hairline at the front


def band_pts(x0, x1, y, sag, n=16):
    return [(lerp(x0, x1, k / n), y + sag * math.sin(math.pi * k / n)) for k in range(n + 1)]


def band(s, x0, x1, y, h, sag, colour):
    top = band_pts(x0, x1, y - h / 2, sag)
    bot = band_pts(x0, x1, y + h / 2, sag)
    s.poly(top + bot[::-1], s.lin(0, y - h, 0, y + h, [(0, lighter(colour, 0.3)), (0.5, colour), (1, ink_darker(colour, 0.15))]), ink(colour))
    return top


def crown_classic(s):
    c = GOLD
    pts = [(318, 196), (310, 104), (346, 146), (372, 86), (400, 136), (428, 86), (454, 146), (490, 104), (482, 196)]
    s.poly(pts + band_pts(482, 318, 206, 10), s.lin(0, 80, 0, 210, [(0, lighter(c, 0.35)), (1, GOLD_DEEP)]), ink(c))
    for x, y in ((310, 104), (372, 86), (428, 86), (490, 104)):
        s.circle(x, y, 10, PEARL, ink(PEARL), s.ow * 0.6)
    band(s, 316, 484, 196, 26, 10, GOLD_DEEP)
    gem(s, 400, 170, 14, RUBY, "drop")
    for x in (344, 456):
        gem(s, x, 199, 8, SAPPHIRE, "round")
    gem(s, 400, 204, 7, EMERALD, "round")


def tiara_silver(s):
    c = SILVER
    arc = band_pts(300, 500, 200, 10)
    peak = [(300, 200), (326, 178), (352, 168), (376, 140), (400, 112), (424, 140), (448, 168), (474, 178), (500, 200)]
    s.poly(catmull(peak, n=5) + arc[::-1], c, "#7d8aa6")
    for cx, cy in ((338, 186), (462, 186)):
        s.poly(ellipse_pts(cx, cy, 14, 10, 16), "#b8c6de", "#7d8aa6", s.ow * 0.6)
    band(s, 300, 500, 202, 12, 10, "#c9d3e6")
    gem(s, 400, 150, 16, SAPPHIRE, "drop")
    for x in (352, 448):
        gem(s, x, 190, 7, "#7fc4ff", "round")


def tiara_hearts(s):
    c = "#ff8fc0"
    band(s, 306, 494, 204, 14, 8, c)
    s.poly(heart_pts(400, 152, 36), c, ink(c))
    s.poly(heart_pts(400, 152, 20), RUBY)
    for x, y, r in ((340, 180, 18), (460, 180, 18), (310, 196, 11), (490, 196, 11)):
        s.poly(heart_pts(x, y, r), c, ink(c), s.ow * 0.7)
    for x in (370, 430):
        s.circle(x, 194, 6, WHITE, ink(c), s.ow * 0.5)


def flower_crown(s):
    leaf = "#5fbf6a"
    for k in range(9):
        t = k / 8
        x = lerp(290, 510, t)
        y = 206 - 30 * math.sin(math.pi * t)
        for d in (-1, 1):
            lp = rotate_pts(ellipse_pts(x + d * 16, y + 10, 16, 7, 12), x + d * 16, y + 10, d * 30)
            s.poly(lp, leaf, ink(leaf), s.ow * 0.6)
    colours = ["#ff8fc0", WHITE, "#ffd84d", "#c7a8f2", "#ff8fc0", WHITE, "#ffd84d", "#c7a8f2", "#ff8fc0"]
    for k in range(9):
        t = k / 8
        x = lerp(290, 510, t)
        y = 200 - 30 * math.sin(math.pi * t)
        r = 22 if k % 2 == 0 else 17
        s.poly(flower_pts(x, y, r, 5, 0.42, k * 17), colours[k], ink(colours[k]), s.ow * 0.6)
        s.circle(x, y, r * 0.3, "#ff9a3c" if colours[k] != "#ffd84d" else "#ff9a3c")


def tiara_star(s):
    c = GOLD
    band(s, 304, 496, 204, 14, 10, c)
    s.poly(star_points(400, 146, 44, 20), s.lin(0, 100, 0, 190, [(0, lighter(c, 0.4)), (1, GOLD_DEEP)]), ink(c))
    for x, y, r in ((342, 178, 20), (458, 178, 20), (310, 194, 12), (490, 194, 12)):
        s.poly(star_points(x, y, r, r * 0.45), c, ink(c), s.ow * 0.7)
    gem(s, 400, 150, 10, "#ff8fc0", "round")


def crown_royal(s):
    velvet = "#c8304a"
    cap = catmull([(326, 190), (332, 120), (400, 92), (468, 120), (474, 190)], n=6)
    s.poly(cap, s.rad(380, 110, 100, [(0, lighter(velvet, 0.3)), (1, velvet)], velvet), ink(velvet))
    arch = catmull([(330, 190), (346, 116), (400, 92)], n=8)
    for pts in (arch, mirror_x(arch)):
        s.line(pts, GOLD, 14 if not s.flat else s.ow * 2.2)
    s.line([(400, 92), (400, 190)], GOLD, 12 if not s.flat else s.ow * 2)
    s.circle(400, 80, 14, GOLD, ink(GOLD))
    s.poly([(396, 40), (404, 40), (404, 56), (416, 56), (416, 64), (404, 64), (404, 68), (396, 68), (396, 64), (384, 64), (384, 56), (396, 56)], GOLD, ink(GOLD), s.ow * 0.6)
    # ermine band
    top = band(s, 314, 486, 200, 30, 8, WHITE)
    for k in range(7):
        x = 330 + k * 23
        y = 200 + 8 * math.sin(math.pi * (x - 314) / 172)
        s.poly([(x, y - 8), (x + 4, y + 4), (x - 4, y + 4)], "#3b2c45")
    for x in (352, 448):
        gem(s, x, 150, 9, SAPPHIRE, "round")


def tiara_butterfly(s):
    wing = "#b58ce8"
    band(s, 306, 494, 204, 12, 9, SILVER)
    for d in (-1, 1):
        up = rotate_pts(ellipse_pts(400 + d * 34, 150, 34, 26, 20), 400 + d * 34, 150, d * -25)
        lo = rotate_pts(ellipse_pts(400 + d * 26, 186, 22, 16, 16), 400 + d * 26, 186, d * 25)
        s.poly(lo, "#ff8fc0", ink("#ff8fc0"))
        s.poly(up, wing, ink(wing))
        s.circle(400 + d * 40, 146, 9, WHITE)
        s.line(catmull([(400 + d * 3, 150), (400 + d * 14, 118), (400 + d * 26, 104)]), ink(wing), s.ow * 0.8)
        s.circle(400 + d * 26, 104, 5, ink(wing))
    s.poly(ellipse_pts(400, 166, 7, 30, 16), ink(wing))
    for x in (336, 464):
        gem(s, x, 198, 6, "#7fc4ff", "round")


def tiara_pearls(s):
    band(s, 304, 496, 206, 10, 10, "#f1e6d6")
    for k in range(11):
        t = k / 10
        x = lerp(310, 490, t)
        base = 206 + 10 * math.sin(math.pi * t) - 4
        h = 18 + 56 * math.sin(math.pi * t) ** 2
        s.line([(x, base), (x, base - h)], "#d8c8b0", s.ow * 0.7)
        s.circle(x, base - h, 9 + 4 * math.sin(math.pi * t), PEARL, "#a89a86")
    gem(s, 400, 176, 10, "#ffb3d1", "diamond")


def crown_ice(s):
    ice = "#a8e6ff"
    spikes = []
    xs = [318, 338, 358, 380, 400, 420, 442, 462, 482]
    hs = [40, 70, 56, 92, 122, 92, 56, 70, 40]
    for x, h in zip(xs, hs):
        spikes.append((x - 10, 196))
        spikes.append((x, 196 - h))
        spikes.append((x + 10, 196))
    s.poly(spikes + band_pts(482, 318, 210, 8), s.lin(0, 70, 0, 200, [(0, WHITE), (1, ice)]), "#4f8fb8")
    band(s, 312, 488, 202, 18, 8, "#7fc4ff")
    for a in (0, 60, 120):
        pts = rotate_pts([(400, 136), (400, 176)], 400, 156, a)
        s.line(pts, WHITE, s.ow * 1.2 if s.flat else 6)
    s.circle(400, 156, 7, "#7fc4ff", "#4f8fb8", s.ow * 0.5)


def tiara_moon(s):
    band(s, 306, 494, 204, 14, 9, GOLD)
    moon = ellipse_pts(400, 150, 38, 38, 30, math.radians(-60), math.radians(240))
    inner = [(414 + 30 * math.cos(a), 140 + 30 * math.sin(a)) for a in [math.radians(240 - k * 300 / 24) for k in range(25)]]
    s.poly(moon + inner, "#fff0a8", ink(GOLD))
    colours = [RUBY, "#ffd84d", EMERALD, SAPPHIRE, AMETHYST]
    for k, col in enumerate(colours):
        t = (k + 0.5) / len(colours)
        x = lerp(318, 482, t)
        y = 204 + 9 * math.sin(math.pi * t)
        gem(s, x, y - 2, 8, col, "round")


CROWNS = [
    crown_classic,  # 0 gold crown, ruby and sapphires
    tiara_silver,  # 1 silver tiara with a sapphire drop
    tiara_hearts,  # 2 pink heart tiara
    flower_crown,  # 3 flower wreath
    tiara_star,  # 4 gold star tiara
    crown_royal,  # 5 tall royal crown, red velvet, ermine band
    tiara_butterfly,  # 6 butterfly tiara
    tiara_pearls,  # 7 pearl spray tiara
    crown_ice,  # 8 ice crystal crown with a snowflake
    tiara_moon,  # 9 crescent moon with rainbow gems
]


# ---------------------------------------------------------------------------
# Necklaces (round the neck base, under the hair)
# ---------------------------------------------------------------------------


def chain_curve(drop=52, width=48, y0=578, n=8):
    """The hang of a necklace: from behind the neck on one side, down, and back up."""
    return catmull([(400 - width, y0), (400 - width * 0.6, y0 + drop * 0.72), (400, y0 + drop), (400 + width * 0.6, y0 + drop * 0.72), (400 + width, y0)], n=n)


def beads(s, curve, r, colours, step=None, line=None):
    pts = resample(curve, step or r * 2.1)
    for i, (x, y) in enumerate(pts):
        c = colours[i % len(colours)]
        s.circle(x, y, r, c, line or ink(c), s.ow * 0.5)


def necklace_pearls(s):
    beads(s, chain_curve(54, 50), 8, [PEARL], line="#b0a28e")


def necklace_heart(s):
    cv = chain_curve(58, 48)
    s.line(cv, GOLD, s.ow * 1.1 if s.flat else 5)
    s.line(cv, GOLD_DEEP, 2) if not s.flat else None
    s.poly(heart_pts(400, 654, 20), RUBY, ink(RUBY))
    s.circle(400, 630, 5, GOLD, ink(GOLD), s.ow * 0.5)


def necklace_choker(s):
    c = "#ff6fa0"
    y = M.NECK[1] + 16
    s.poly([(368, y - 11), (432, y - 11), (434, y + 11), (366, y + 11)], c, ink(c))
    s.poly(ellipse_pts(400, y + 10, 17, 21, 20), GOLD, ink(GOLD))
    s.poly(ellipse_pts(400, y + 10, 11, 15, 20), "#fff0f6")
    s.circle(400, y + 4, 5, "#ff8fc0")


def necklace_bib(s):
    cv = chain_curve(46, 50)
    s.line(cv, SILVER, s.ow * 1.1 if s.flat else 5)
    pts = resample(cv, 17)[1:-1]
    for i, (x, y) in enumerate(pts):
        mid = 1 - abs(i - (len(pts) - 1) / 2) / ((len(pts) - 1) / 2 + 0.01)
        r = 6 + 6 * mid
        gem(s, x, y + r + 2, r, SAPPHIRE if i % 2 == 0 else "#7fc4ff", "drop")


def necklace_star(s):
    cv = chain_curve(60, 46)
    s.line(cv, SILVER, s.ow * 1.0 if s.flat else 4)
    s.poly(star_points(400, 660, 24, 11), GOLD, ink(GOLD))
    s.circle(400, 660, 5, WHITE)


def necklace_double(s):
    beads(s, chain_curve(44, 46), 6.5, ["#ffb3d1"], line=ink("#ffb3d1"))
    beads(s, chain_curve(70, 52), 7, [GOLD], line=ink(GOLD))


def necklace_candy(s):
    beads(s, chain_curve(60, 50), 9, [RUBY, "#ffd84d", "#5fb4f0", EMERALD, "#ff8fc0"])


def necklace_locket(s):
    cv = chain_curve(62, 46)
    s.line(cv, GOLD, s.ow * 1.0 if s.flat else 4)
    s.poly(ellipse_pts(400, 666, 20, 25, 24), s.rad(394, 658, 26, [(0, "#fff0a8"), (1, GOLD)], GOLD), ink(GOLD))
    s.poly(heart_pts(400, 666, 9), GOLD_DEEP)


def necklace_daisies(s):
    cv = chain_curve(56, 50)
    s.line(cv, "#5fbf6a", s.ow * 1.0 if s.flat else 4)
    for i, (x, y) in enumerate(resample(cv, 24)[1:-1]):
        s.poly(flower_pts(x, y, 11, 5, 0.4, i * 20), WHITE, "#9a8fb0", s.ow * 0.5)
        s.circle(x, y, 4, "#ffd84d")


def necklace_moon(s):
    cv = chain_curve(58, 46)
    s.line(cv, SILVER, s.ow * 1.0 if s.flat else 4)
    outer = ellipse_pts(400, 662, 24, 24, 24, math.radians(-70), math.radians(250))
    inner = [(410 + 19 * math.cos(a), 656 + 19 * math.sin(a)) for a in [math.radians(250 - k * 320 / 20) for k in range(21)]]
    s.poly(outer + inner, "#e8f0ff", "#7d8aa6")
    for x, y in ((378, 628), (424, 634)):
        s.poly(star_points(x, y, 8, 3, 4), "#ffd84d")


def necklace_emerald(s):
    c = GOLD
    y = M.NECK[1] + 26
    pts = catmull([(366, y - 10), (400, y - 4), (434, y - 10)], n=8)
    low = catmull([(434, y + 6), (400, y + 14), (366, y + 6)], n=8)
    s.poly(pts + low, c, ink(c))
    gem(s, 400, y + 36, 13, EMERALD, "drop")
    s.line([(400, y + 12), (400, y + 22)], c, s.ow * 0.8)


def necklace_ruby(s):
    cv = chain_curve(96, 52)
    s.line(cv, GOLD, s.ow * 1.1 if s.flat else 5)
    for x, y in resample(cv, 26)[1:-1]:
        s.circle(x, y, 4, GOLD_DEEP)
    s.poly(flower_pts(400, 682, 30, 8, 0.25), GOLD, ink(GOLD))
    gem(s, 400, 684, 17, RUBY, "round")
    gem(s, 400, 722, 8, RUBY, "drop")


NECKLACES = [
    necklace_pearls,  # 0 pearl string
    necklace_heart,  # 1 gold chain, ruby heart
    necklace_choker,  # 2 pink ribbon choker with a cameo
    necklace_bib,  # 3 sapphire drop collar
    necklace_star,  # 4 silver chain, gold star
    necklace_double,  # 5 pink and gold double strand
    necklace_candy,  # 6 rainbow beads
    necklace_locket,  # 7 gold locket
    necklace_daisies,  # 8 daisy chain
    necklace_moon,  # 9 silver crescent moon
    necklace_emerald,  # 10 gold collar, emerald drop
    necklace_ruby,  # 11 long chain, big ruby pendant
]


# ---------------------------------------------------------------------------
# Earrings (one at each ear lobe)
# ---------------------------------------------------------------------------


def ear_stud(s, x, y, m):
    s.circle(x, y, 9, GOLD, ink(GOLD), s.ow * 0.6)
    gem(s, x, y, 6, PINK, "round")


def ear_pearl(s, x, y, m):
    s.line([(x, y), (x, y + 16)], GOLD, s.ow * 0.8)
    s.circle(x, y + 28, 13, PEARL, "#a89a86")


def ear_hoop(s, x, y, m):
    ring = ellipse_pts(x, y + 26, 24, 26, 32)
    s.line(ring, ink(GOLD), s.ow * 2.6 if s.flat else 9)
    s.line(ring, GOLD, s.ow * 1.2 if s.flat else 5)


def ear_heart(s, x, y, m):
    s.line([(x, y), (x, y + 14)], SILVER, s.ow * 0.8)
    s.poly(heart_pts(x, y + 30, 16), RUBY, ink(RUBY))


def ear_star(s, x, y, m):
    s.line([(x, y), (x, y + 12)], GOLD, s.ow * 0.8)
    s.poly(star_points(x, y + 30, 19, 8), GOLD, ink(GOLD))


def ear_chandelier(s, x, y, m):
    s.poly([(x - 18, y + 14), (x + 18, y + 14), (x, y + 2)], SILVER, "#7d8aa6", s.ow * 0.6)
    for dx, dy in ((-16, 0), (0, 10), (16, 0)):
        s.line([(x + dx, y + 14), (x + dx, y + 24 + dy)], SILVER, s.ow * 0.6)
        gem(s, x + dx, y + 32 + dy, 7, SAPPHIRE, "drop")


def ear_cherries(s, x, y, m):
    s.line(catmull([(x, y), (x - 4, y + 18), (x - 12, y + 34)]), "#3f9a4e", s.ow * 0.8)
    s.line(catmull([(x, y), (x + 6, y + 20), (x + 14, y + 32)]), "#3f9a4e", s.ow * 0.8)
    s.poly(ellipse_pts(x + 8, y + 4, 9, 5, 12), "#5fbf6a", ink("#5fbf6a"), s.ow * 0.5)
    s.circle(x - 12, y + 42, 11, RUBY, ink(RUBY))
    s.circle(x + 14, y + 40, 11, RUBY, ink(RUBY))


def ear_flower(s, x, y, m):
    s.poly(flower_pts(x, y + 6, 18, 5, 0.45), AMETHYST, ink(AMETHYST), s.ow * 0.6)
    s.circle(x, y + 6, 6, "#ffd84d")


def ear_moon(s, x, y, m):
    s.line([(x, y), (x, y + 12)], SILVER, s.ow * 0.8)
    outer = ellipse_pts(x, y + 32, 18, 18, 20, math.radians(-70), math.radians(250))
    inner = [(x + 8 * m + 14 * math.cos(a), y + 27 + 14 * math.sin(a)) for a in [math.radians(250 - k * 320 / 16) for k in range(17)]]
    s.poly(outer + inner, "#fff0a8", ink(GOLD))


def ear_tassel(s, x, y, m):
    s.circle(x, y + 6, 7, GOLD, ink(GOLD), s.ow * 0.5)
    s.poly([(x - 6, y + 12), (x + 6, y + 12), (x + 12, y + 62), (x - 12, y + 62)], "#ff6fa0", ink("#ff6fa0"))
    for dx in (-5, 0, 5):
        s.line([(x + dx, y + 20), (x + dx * 1.8, y + 58)], "#ffb3d1", s.ow * 0.5)


def ear_emerald(s, x, y, m):
    s.line([(x, y), (x, y + 18)], GOLD, s.ow * 0.8)
    s.poly([(x, y + 18), (x + 12, y + 38), (x + 8, y + 60), (x, y + 68), (x - 8, y + 60), (x - 12, y + 38)], EMERALD, ink(EMERALD))
    if not s.flat:
        s.line([(x - 3, y + 30), (x - 5, y + 52)], WHITE, 3, opacity=0.7)


def ear_rainbow(s, x, y, m):
    for k, c in enumerate((RUBY, "#ffd84d", "#5fb4f0")):
        gem(s, x, y + 6 + k * 20, 8, c, "round")


EARRINGS = [ear_stud, ear_pearl, ear_hoop, ear_heart, ear_star, ear_chandelier, ear_cherries, ear_flower, ear_moon, ear_tassel, ear_emerald, ear_rainbow]
EARRING_NAMES = ["gold stud, pink gem", "pearl drop", "gold hoop", "ruby heart", "gold star", "sapphire chandelier", "cherries",
                 "purple flower", "crescent moon", "pink tassel", "emerald drop", "rainbow gems"]


def draw_earrings(s, n, places=M.EAR_LOBES):
    for k, (x, y) in enumerate(places):
        EARRINGS[n](s, x, y, -1 if k == 0 else 1)


# ---------------------------------------------------------------------------
# Bags (hanging from the hand on the left of the picture)
# ---------------------------------------------------------------------------

HAND = M.HANDS[0]
BAG_TOP = 1096


def handle(s, colour, x0, x1, top=None, width=None):
    hx, hy = HAND
    top = top or hy - 30
    arc = catmull([(x0, BAG_TOP + 4), (lerp(x0, hx, 0.5) - 6, lerp(BAG_TOP, top, 0.7)), (hx, top), (lerp(hx, x1, 0.5) + 6, lerp(BAG_TOP, top, 0.7)), (x1, BAG_TOP + 4)], n=8)
    s.line(arc, ink(colour), (width or 10) + 4 if not s.flat else s.ow * 2.6)
    s.line(arc, colour, width or 10 if not s.flat else s.ow * 1.4)


def regrip(s):
    """The hand again, over the handle, so the fingers close round it."""
    if not s.flat:
        s.untracked()
        M.draw_hand(s, 0)
        s.tracked()


def bag_bow(s):
    c = "#ff8fc0"
    handle(s, ink_darker(c, 0.15), 170, 290)
    body = [(168, BAG_TOP), (292, BAG_TOP), (310, 1222), (300, 1236), (160, 1236), (150, 1222)]
    s.poly(body, s.lin(150, 0, 310, 0, [(0, ink_darker(c, 0.1)), (0.4, lighter(c, 0.2)), (1, ink_darker(c, 0.12))]), ink(c))
    s.poly([(166, BAG_TOP), (294, BAG_TOP), (298, 1130), (162, 1130)], ink_darker(c, 0.12), ink(c))
    C.bow(s, 230, 1130, 30, WHITE, tails=False)
    regrip(s)


def bag_heart(s):
    c = RUBY
    handle(s, GOLD, 196, 264, width=6)
    s.poly(heart_pts(230, 1178, 84), s.rad(210, 1150, 100, [(0, lighter(c, 0.3)), (1, c)], c), ink(c))
    s.circle(230, 1130, 9, GOLD, ink(GOLD))
    s.poly(heart_pts(230, 1190, 26), lighter(c, 0.5))
    regrip(s)


def bag_basket(s):
    c = "#e0b070"
    handle(s, ink_darker(c, 0.2), 160, 300, top=HAND[1] - 40, width=12)
    body = catmull([(150, BAG_TOP + 10), (156, 1200), (230, 1246), (304, 1200), (310, BAG_TOP + 10)], n=8)
    s.poly(body, c, ink(c))
    for k in range(5):
        y = BAG_TOP + 30 + k * 28
        w = 150 - 16 * max(0, k - 2)
        s.line(edge([(230 - w * 0.5, y), (230 + w * 0.5, y)], 18, 5, "wave", 1), ink_darker(c, 0.25) if not s.flat else ink(c), s.ow * 0.6)
    s.poly([(146, BAG_TOP), (314, BAG_TOP), (314, BAG_TOP + 20), (146, BAG_TOP + 20)], ink_darker(c, 0.15), ink(c))
    for x, col in ((190, "#ff8fc0"), (222, WHITE), (254, "#ffd84d")):
        s.poly(flower_pts(x, BAG_TOP + 10, 16, 5, 0.4), col, ink(col), s.ow * 0.5)
        s.circle(x, BAG_TOP + 10, 5, "#ff9a3c" if col != "#ffd84d" else "#ff8fc0")
    regrip(s)


def bag_star(s):
    c = "#ffd84d"
    handle(s, GOLD_DEEP, 190, 270, width=5)
    s.poly(star_points(230, 1180, 92, 46), s.rad(220, 1160, 100, [(0, lighter(c, 0.4)), (1, c)], c), ink(c))
    s.poly(star_points(230, 1184, 36, 17), "#ff8fc0", ink("#ff8fc0"), s.ow * 0.6)
    regrip(s)


def bag_box(s):
    c = "#9870d8"
    handle(s, ink_darker(c, 0.2), 182, 278, width=12)
    s.rect(152, BAG_TOP, 156, 130, s.lin(152, 0, 308, 0, [(0, ink_darker(c, 0.1)), (0.4, lighter(c, 0.2)), (1, ink_darker(c, 0.12))]), 16, ink(c))
    for k in range(3):
        s.rect(152, BAG_TOP + 62 + k * 22, 156, 9, "#c7a8f2")
    s.rect(152, BAG_TOP, 156, 50, ink_darker(c, 0.1), 16, ink(c))
    s.rect(216, BAG_TOP + 36, 28, 26, GOLD, 6, ink(GOLD))
    regrip(s)


def bag_bucket(s):
    c = "#7fdcb4"
    handle(s, ink_darker(c, 0.25), 176, 284, top=HAND[1] - 36, width=8)
    body = [(160, BAG_TOP + 4), (300, BAG_TOP + 4), (294, 1230)] + ellipse_pts(230, 1230, 64, 16, 12, 0, math.pi) + [(166, 1230)]
    s.poly(body, s.lin(160, 0, 300, 0, [(0, ink_darker(c, 0.1)), (0.4, lighter(c, 0.2)), (1, ink_darker(c, 0.12))]), ink(c))
    s.poly(ellipse_pts(230, BAG_TOP + 4, 70, 14, 24), ink_darker(c, 0.2), ink(c))
    s.line([(208, BAG_TOP + 14), (196, 1170)], WHITE, s.ow * 0.9)
    s.line([(252, BAG_TOP + 14), (264, 1170)], WHITE, s.ow * 0.9)
    s.circle(196, 1176, 8, WHITE, ink(c), s.ow * 0.5)
    s.circle(264, 1176, 8, WHITE, ink(c), s.ow * 0.5)
    regrip(s)


def bag_dots(s):
    c = "#6fb8ff"
    handle(s, ink_darker(c, 0.2), 168, 292, width=12)
    body = [(158, BAG_TOP), (302, BAG_TOP), (314, 1244), (146, 1244)]
    s.poly(body, c, ink(c))
    C.scatter(s, body, "dots", WHITE, 8, 34)
    s.poly([(158, BAG_TOP), (302, BAG_TOP), (303, BAG_TOP + 16), (157, BAG_TOP + 16)], "#ff8fc0", ink("#ff8fc0"))
    regrip(s)


def bag_pearl(s):
    c = "#f4efe6"
    hx, hy = HAND
    arc = catmull([(180, BAG_TOP + 10), (196, hy - 10), (hx, hy - 32), (264, hy - 10), (280, BAG_TOP + 10)], n=8)
    body = ellipse_pts(230, 1170, 88, 64, 36)
    s.poly(body, s.rad(210, 1150, 100, [(0, WHITE), (1, c)], c), "#a89a86")
    s.line(ellipse_pts(230, 1170, 88, 64, 18, math.pi, 2 * math.pi), "#d8c8b0", s.ow * 0.8)
    beads(s, arc, 7, [PEARL], line="#a89a86")
    s.poly(flower_pts(230, 1150, 18, 6, 0.3), "#ffb3d1", ink("#ffb3d1"), s.ow * 0.6)
    s.circle(230, 1150, 6, PEARL, "#a89a86", s.ow * 0.4)
    regrip(s)


def bag_kitty(s):
    c = "#c9c3d6"
    handle(s, "#ff8fc0", 178, 282, width=10)
    ears = [[(160, 1140), (168, BAG_TOP - 6), (204, 1120)], [(300, 1140), (292, BAG_TOP - 6), (256, 1120)]]
    for e in ears:
        s.poly(e, c, ink(c))
        cx = sum(x for x, _ in e) / 3
        cy = sum(y for _, y in e) / 3
        s.poly([(lerp(x, cx, 0.45), lerp(y, cy, 0.45)) for x, y in e], "#ffb3d1")
    s.poly(ellipse_pts(230, 1180, 84, 70, 36), c, ink(c))
    for dx in (-30, 30):
        s.circle(230 + dx, 1168, 9, "#3b2c45")
        s.circle(230 + dx + 3, 1164, 3, WHITE)
    s.poly([(222, 1188), (238, 1188), (230, 1196)], "#ff8fc0")
    for d in (-1, 1):
        for k in (-1, 1):
            s.line([(230 + d * 22, 1196 + k * 5), (230 + d * 62, 1190 + k * 12)], "#8a809a", s.ow * 0.5)
    regrip(s)


def bag_shell(s):
    c = "#ffc2d6"
    handle(s, GOLD, 176, 284, width=6)
    fan = [(230, 1240)]
    for k in range(15):
        a = math.radians(200 + k * 140 / 14)
        r = 108 + (8 if k % 2 else 0)
        fan.append((230 + r * math.cos(a), 1240 + r * 1.05 * math.sin(a)))
    s.poly(fan, s.rad(230, 1200, 120, [(0, WHITE), (1, c)], c), ink(c))
    for k in range(1, 7):
        a = math.radians(200 + k * 140 / 7)
        s.line([(230, 1236), (230 + 96 * math.cos(a), 1240 + 100 * math.sin(a))], ink(c), s.ow * 0.6)
    s.poly(ellipse_pts(230, 1240, 26, 12, 16), "#c7a8f2", ink("#c7a8f2"), s.ow * 0.6)
    s.circle(230, 1232, 8, PEARL, "#a89a86", s.ow * 0.5)
    regrip(s)


BAGS = [
    bag_bow,  # 0 pink handbag with a white bow
    bag_heart,  # 1 red heart purse on a gold chain
    bag_basket,  # 2 straw basket with flowers
    bag_star,  # 3 yellow star purse
    bag_box,  # 4 purple box bag with a gold clasp
    bag_bucket,  # 5 mint bucket bag with a drawstring
    bag_dots,  # 6 blue tote with white dots
    bag_pearl,  # 7 pearl-handled evening bag
    bag_kitty,  # 8 kitty face bag
    bag_shell,  # 9 pink seashell bag
]
