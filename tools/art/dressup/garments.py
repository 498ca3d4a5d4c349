"""Dresses, bottoms, the blouse worn with the bottoms and the petticoat.

Each item is a small table of choices (cut, length, sleeves, neckline, colours and a
motif) handed to one renderer, so neighbours differ in several ways at once.
"""

import math

import cloth as C
import model as M
from svg import catmull, clip, edge, ellipse_pts, ink, ink_darker, inside, lerp, lighter, mirror_pts, mirror_x, resample, star_points

# ---------------------------------------------------------------------------
# Dresses
# ---------------------------------------------------------------------------

GOLD = "#ffc93c"
WHITE = "#ffffff"

DRESSES = [
    # 0: pink princess gown, white frill, lilac sash with a bow
    dict(colour="#ff8fc0", skirt=("aline", 1530, 250, 26), frill=("#ffffff", 44, ("scallop", 34, 12)), sleeves="puff", sleeve_colour="#ffb8d8",
         neck="round", sash=("#c7a8f2", 1), pattern=("stars", GOLD, 11, 78), folds=6),
    # 1: sky-blue ball gown with white wave ribbons and snowflakes
    dict(colour="#8fd0ff", skirt=("ball", 1545, 345, 30), deco=("wave", 40, 10), sleeves="flutter", neck="sweetheart",
         waves=[(0.45, WHITE), (0.78, WHITE)], pattern=("snow", WHITE, 13, 92), belt=("#ffffff", "#5fb4f0")),
    # 2: mint skater dress, white dots, Peter Pan collar, pink belt
    dict(colour="#8fe3bf", skirt=("aline", 1185, 205, 16), deco=("scallop", 30, 8), sleeves="puff", sleeve_colour=WHITE, neck="round",
         collar="peter", pattern=("dots", WHITE, 10, 52), belt=("#ff8fc0", "#ffd84d")),
    # 3: lilac three-tier ruffle gown with little flowers
    dict(colour="#c7a8f2", skirt=("aline", 1525, 270, 24), tiers=[(1525, "#c7a8f2"), (1330, "#d6bff7"), (1130, "#e4d5fb")],
         tier_deco=("scallop", 30, 10), sleeves="flutter", neck="v", pattern=("flowers", WHITE, 12, 74, "#ffd84d"), sash=("#9870d8", None)),
    # 4: sunshine yellow ball gown with a sheer white overskirt and orange flowers
    dict(colour="#ffd84d", skirt=("ball", 1545, 350, 30), deco=("scallop", 44, 10), overlay=(WHITE, 1290, 280, ("scallop", 40, 14)),
         sleeves="bigpuff", sleeve_colour=WHITE, neck="square", pattern=("flowers", "#ff9a3c", 14, 86, WHITE), sash=("#ff9a3c", 0)),
    # 5: red and white striped sailor dress with a navy collar
    dict(colour="#ffffff", skirt=("aline", 1200, 190, 14), deco=None, stripes=("fan", "#e8455a", 8), sleeves="cap", sleeve_colour="#e8455a",
         neck="v", collar="sailor", bows=[(400, 652, 30, "#e8455a")], hem_band="#2d3a7a"),
    # 6: midnight-blue gown scattered with gold stars, long sleeves
    dict(colour="#2d3a7a", skirt=("aline", 1540, 265, 26), deco=("scallop", 38, 9), sleeves="long", sleeve_trim=GOLD, neck="boat",
         pattern=("stars", GOLD, 15, 70), belt=(GOLD, "#ff8fc0"), bodice_pattern=("sparkles", GOLD, 7, 34)),
    # 7: peach ballerina with a double tulle tutu and a sparkly bodice
    dict(colour="#ffb38a", skirt=("tutu", 1170, 290, 10), tiers=[(1170, "#ffd2b8"), (1120, "#ffb38a")], tier_deco=("zigzag", 26, 14),
         sleeves="strap", neck="sweetheart", bodice_pattern=("dots", WHITE, 5, 22), bows=[(292, 608, 24, "#ff7aa8"), (508, 608, 24, "#ff7aa8")],
         point=26),
    # 8: coral tiered sundress with white hearts and a bow at the neck
    dict(colour="#ff7a6b", skirt=("aline", 1235, 215, 14), tiers=[(1235, "#ff7a6b"), (1100, "#ff958a")], tier_deco=("wave", 28, 8),
         sleeves="strap", neck="square", pattern=("hearts", WHITE, 11, 56), bows=[(400, 620, 30, WHITE)]),
    # 9: silver-white bridal gown with lace rows, bell sleeves and pearls
    dict(colour="#f4f1fb", skirt=("ball", 1545, 325, 28), deco=("scallop", 30, 10), frill=("#dcd6ee", 34, ("scallop", 26, 9)), sleeves="bell",
         neck="high", collar="lace", lace=True, sash=("#b9b4cf", 0), bodice_pattern=("dots", "#d9d2ee", 5, 26), line="#8d83a8"),
    # 10: royal purple gown with a gold front panel and gold cuffs
    dict(colour="#8a4fc8", skirt=("straight", 1545, 205, 22), deco=None, panel=GOLD, sleeves="long", sleeve_trim=GOLD, neck="square",
         neck_trim=GOLD, pattern=("diamonds", "#b486ea", 10, 64), belt=(GOLD, "#e8455a"), point=34),
    # 11: turquoise mermaid gown with scales and a fin hem
    dict(colour="#35c4c0", skirt=("mermaid", 1550, 250, 18), deco=("scallop", 52, 18), scales="#8ff0e2", sleeves="strap", neck="sweetheart",
         bodice_pattern=("dots", "#8ff0e2", 5, 24), gems=[(400, 648, 11, "#ff8fc0")], shell=True),
    # 12: rainbow tiers with white puff sleeves
    dict(colour="#ff7a8a", skirt=("aline", 1380, 250, 20),
         tiers=[(1380, "#b48cf0"), (1270, "#6fb8ff"), (1160, "#7fdc8a"), (1050, "#ffd84d"), (950, "#ff9a5c")], tier_deco=("scallop", 28, 8),
         sleeves="puff", sleeve_colour=WHITE, neck="round", bodice_colour="#ff7a8a"),
    # 13: golden royal ball gown with a red sash, gems and bows
    dict(colour="#ffc93c", skirt=("ball", 1550, 365, 32), deco=("scallop", 48, 12), frill=("#e8455a", 36, ("scallop", 40, 10)),
         sleeves="puff_long", sleeve_colour="#ffe08a", neck="sweetheart", sash=("#e8455a", -1), waves=[(0.55, "#fff0a8")],
         pattern=("diamonds", "#e8455a", 10, 86), gems=[(400, 655, 13, "#e8455a")], sleeve_trim=GOLD,
         bows=[(260, 1380, 34, "#e8455a"), (540, 1380, 34, "#e8455a")]),
]


def draw_dress(s, d):
    colour = d["colour"]
    line = d.get("line") or ink(colour)
    shape, hem_y, hem_half, sag = d["skirt"]
    top_y = d.get("skirt_top", M.WAIST_Y - 8)
    top_half = M.torso_half(top_y) + 8
    deco = d.get("deco")
    # frill and tiers behind the main skirt, longest first
    if d.get("frill"):
        fc, depth, fdeco = d["frill"]
        f = C.Skirt(top_y, top_half, hem_y + depth if hem_y + depth + sag + 14 <= M.HEM_LIMIT else M.HEM_LIMIT - sag - 14, hem_half + 18, shape, sag, fdeco)
        C.draw_skirt(s, f, fc)
        for x, y in resample(f.hem, 30)[1:-1] if not s.flat else []:
            s.line([(x, y - 6), (x, y - depth * 0.7)], ink_darker(fc, 0.2), s.ow * 0.5)
        hem_y = min(hem_y, f.hem_y - depth)
    tiers = d.get("tiers")
    main = C.Skirt(top_y, top_half, hem_y, hem_half, shape, sag, deco)
    if tiers:
        tdeco = d.get("tier_deco")
        for i, (ty, tc) in enumerate(tiers):
            half = hem_half * (0.82 + 0.18 * (ty - top_y) / (hem_y - top_y)) + 10 * (len(tiers) - i)
            t = C.Skirt(top_y, top_half, ty, half if i else hem_half, shape, sag * (ty - top_y) / (hem_y - top_y), tdeco)
            C.draw_skirt(s, t, tc, line)
            if d.get("pattern"):
                draw_pattern(s, t.poly, d["pattern"], y_min=(tiers[i + 1][0] if i + 1 < len(tiers) else top_y) + 10)
            if i == 0:
                main = t
    else:
        C.draw_skirt(s, main, colour, line)
        if d.get("stripes"):
            kind, sc, count = d["stripes"]
            C.fan_stripes(s, main, sc, count)
            s.poly(main.poly, None, line)
        if d.get("scales"):
            draw_scales(s, main, d["scales"])
        if d.get("panel"):
            draw_panel(s, main, d["panel"])
        if d.get("folds"):
            C.skirt_folds(s, main, colour, d["folds"])
        if d.get("pattern"):
            draw_pattern(s, main.poly, d["pattern"], y_min=top_y + 40)
        for frac, wc in d.get("waves", []):
            C.wave_row(s, main, frac, wc)
        if d.get("lace"):
            for frac in (0.5, 0.75):
                C.wave_row(s, main, frac, "#dcd6ee", step=26)
        if d.get("hem_band"):
            C.hem_trim(s, main, d["hem_band"], depth=30, kind="scallop", step=400)
    if d.get("overlay"):
        oc, oy, oh, odeco = d["overlay"]
        o = C.Skirt(top_y, top_half, oy, oh, "aline", 18, odeco)
        if s.flat:
            s.poly(o.poly, lighter(colour, 0.6), line)
        else:
            s.poly(o.poly, oc, line, opacity=0.55)
        for x, y in resample(o.hem, 40)[1:-1]:
            s.circle(x, y - 10, 5, GOLD)
    # bodice
    bc = d.get("bodice_colour", colour)
    body = C.bodice_outline(d.get("neck", "round"), waist_y=M.WAIST_Y + 4, point=d.get("point", 0))
    s.poly(body, s.cloth(bc, 300, 500), line)
    if d.get("bodice_pattern"):
        draw_pattern(s, body, d["bodice_pattern"])
    if d.get("shell"):
        draw_shell_bodice(s, d["scales"])
    if d.get("neck_trim"):
        nl = C.neckline_l(d["neck"])
        s.line(list(reversed(nl)) + mirror_pts(nl)[1:], d["neck_trim"], 9 if not s.flat else s.ow * 1.5)
    draw_collar(s, d)
    if d.get("sash"):
        sc, side = d["sash"]
        C.sash(s, sc, M.WAIST_Y + 4, side, point=d.get("point", 0))
    if d.get("belt"):
        bcol, buckle = d["belt"]
        C.sash(s, bcol, M.WAIST_Y + 2, None, width=20, point=d.get("point", 0) * 0.6)
        s.poly(star_points(400, M.WAIST_Y + 2, 18, 8) if buckle != "#ffd84d" else ellipse_pts(400, M.WAIST_Y + 2, 14, 12, 16), buckle, ink(buckle), s.ow * 0.7)
    sleeves = d.get("sleeves")
    if sleeves and sleeves != "strap":
        sc = d.get("sleeve_colour", colour)
        C.draw_sleeves(s, sleeves, sc, d.get("sleeve_trim"))
    for bx, by, bs, bcol in d.get("bows", []):
        C.bow(s, bx, by, bs, bcol, tails=by > 900)
    for gx, gy, gr, gc in d.get("gems", []):
        s.poly([(gx, gy - gr * 1.2), (gx + gr, gy), (gx, gy + gr * 1.2), (gx - gr, gy)], gc, ink(gc), s.ow * 0.6)
        if not s.flat:
            s.circle(gx - gr * 0.3, gy - gr * 0.35, gr * 0.25, WHITE, opacity=0.8)


def draw_pattern(s, poly, pat, y_min=None):
    kind, colour, r, spacing = pat[:4]
    second = pat[4] if len(pat) > 4 else None
    C.scatter(s, poly, kind, colour, r, spacing, second, y_min=y_min)


def draw_scales(s, sk, colour):
    y = sk.top_y + 60
    row = 0
    while y < sk.hem_y - 10:
        h = sk.half_at(y) - 10
        x = 400 - h + (16 if row % 2 else 0)
        while x < 400 + h - 24:
            arc = ellipse_pts(x + 16, y, 16, 12, 8, 0, math.pi)
            if all(inside(sk.poly, px, py) for px, py in arc):
                s.line(arc, colour, 3.5 if not s.flat else s.ow * 0.6)
            x += 32
        y += 26
        row += 1


def draw_panel(s, sk, colour):
    pts = [(372, sk.top_y), (428, sk.top_y), (470, 1700), (330, 1700)]
    band = clip(sk.poly, pts)
    s.poly(band, colour, ink(colour), s.ow * 0.7)
    y = sk.top_y + 60
    while y < sk.hem_y - 40:
        w = lerp(28, 70, (y - sk.top_y) / (1700 - sk.top_y))
        s.poly([(400, y - 18), (400 + w * 0.35, y), (400, y + 18), (400 - w * 0.35, y)], "#e8455a")
        y += 110


def draw_shell_bodice(s, colour):
    for side in (-1, 1):
        cx = 400 + side * 40
        pts = [(cx, 700)] + ellipse_pts(cx, 670, 38, 34, 12, math.pi, 2 * math.pi)
        s.poly(pts + [(cx, 700)], lighter(colour, 0.2), ink(colour), s.ow * 0.7)
        for k in (-1, 0, 1):
            s.line([(cx, 698), (cx + k * 22, 644)], ink(colour), s.ow * 0.5)


def draw_collar(s, d):
    kind = d.get("collar")
    if not kind:
        return
    if kind == "peter":
        for side in (0, 1):
            pts = catmull([(400, 628), (370, 612), (352, 585), (338, 600), (348, 640), (380, 648), (400, 632)], n=6)
            if side:
                pts = mirror_pts(pts)
            s.poly(pts, WHITE, ink(d["colour"]))
    elif kind == "sailor":
        navy = "#2d3a7a"
        left = [(350, 580), (400, 652), (400, 704), (296, 642), (300, 592)]
        stripe = [(312, 603), (309, 638), (396, 688)]
        for side in (0, 1):
            pts = left if side == 0 else mirror_pts(left)
            s.poly(pts, navy, ink(navy))
            s.line(stripe if side == 0 else mirror_pts(stripe), WHITE, 6 if not s.flat else s.ow)
    elif kind == "lace":
        pts = [(366, 540), (434, 540), (436, 594), (364, 594)]
        s.poly(pts, "#f4f1fb", "#8d83a8")
        top = edge([(366, 542), (434, 542)], 12, 6, "scallop", side=1)
        s.poly(top + [(434, 556), (366, 556)], "#f4f1fb", "#8d83a8", s.ow * 0.6)
        for k in range(4):
            s.circle(378 + k * 15, 570, 4, "#d9d2ee")


# ---------------------------------------------------------------------------
# Blouse and petticoat (the layers under the bottoms and dresses)
# ---------------------------------------------------------------------------

BLOUSE = "#fffaf2"
BLOUSE_STRAP = (304, 330)
BLOUSE_HEM = 905


def blouse_outline():
    outer, inner = BLOUSE_STRAP
    neck = catmull([(400, 672), (352, 640), (inner, M.shoulder_y(inner) - 2)], n=8)
    top = M.upper_edge_l(outer, inner)
    arm = M.armhole_l(outer)
    side = [(x - 3, y) for x, y in catmull(M.SIDE_L, n=6) if 745 < y <= BLOUSE_HEM]
    hem = [(400 - M.torso_half(BLOUSE_HEM) - 3, BLOUSE_HEM), (400, BLOUSE_HEM + 6)]
    left = neck + list(reversed(top))[1:] + arm[1:] + side + hem
    return left + mirror_x(left)[1:]


def draw_blouse(s):
    line = "#b79aa8"
    body = blouse_outline()
    s.poly(body, s.cloth(BLOUSE, 300, 500), line)
    # gathered frill round the neckline, inside the neckline so a dress hides it
    neck = catmull([(352, 640), (400, 672), (448, 640)], n=10)
    frill = edge([(x, y + 12) for x, y in neck], 16, 6, "scallop", side=-1)
    s.poly([(x, y + 1) for x, y in neck] + list(reversed(frill)), "#ffe3ef", line, 3)
    C.buttons(s, 400, 712, 800, 3, "#ff8fc0", 7)
    for side in (-1, 1):
        s.line(catmull([(400 + side * 60, 700), (400 + side * 52, 760), (400 + side * 58, 850)]), "#efe2dc", 3)
    C.bow(s, 400, 682, 18, "#ff8fc0", tails=False)


def draw_petticoat(s):
    top_half = M.torso_half(C.PETTICOAT_TOP) + 6
    sk = C.Skirt(C.PETTICOAT_TOP, top_half, C.PETTICOAT_HEM, 132, "aline", 14, ("scallop", 22, 8), over_petticoat=False,
                 min_half=lambda y: C.petticoat_half(y))
    s.poly(sk.poly, s.cloth("#fdfbff", 268, 532), "#b8aac8")
    C.lace_holes(s, sk, "#e2d8ee", depth=20, r=4.5, step=22)
    C.wave_row(s, sk, 0.72, "#e9e0f3", width=4, step=22)
    waist = [(400 - top_half, C.PETTICOAT_TOP + 10), (400 + top_half, C.PETTICOAT_TOP + 10)]
    s.line(edge(waist, 14, 4, "scallop", side=-1), "#e2d8ee", 4)


# ---------------------------------------------------------------------------
# Bottoms
# ---------------------------------------------------------------------------

BOTTOMS = [
    dict(kind="skirt", colour="#ff8fc0", skirt=("tutu", 1120, 260, 10), tiers=[(1120, "#ffc2dc"), (1080, "#ff8fc0")], tier_deco=("zigzag", 24, 14),
         band="#ff5c9d", pattern=("sparkles", WHITE, 9, 54)),
    dict(kind="trousers", colour="#5b86c9", hem_y=1580, extra=10, flare=4, stitches="#ffd08a", pockets=True, band="#4a70ad", turnup="#7fa3dc"),
    dict(kind="skirt", colour="#e8455a", skirt=("aline", 1230, 205, 10), deco=("zigzag", 22, 8), plaid=("#ffd0d6", "#2d3a7a"), band="#2d3a7a",
         pleats=10),
    dict(kind="skirt", colour="#c7a8f2", skirt=("aline", 1560, 230, 16), deco=("wave", 40, 8), pattern=("flowers", WHITE, 14, 80, "#ffd84d"),
         band="#9870d8", folds=5),
    dict(kind="shorts", colour="#ffd84d", hem_y=1120, extra=20, flare=14, pattern=("dots", WHITE, 8, 38), band="#ff9a3c", turnup="#ffe9a0",
         belt="#ff9a3c"),
    dict(kind="trousers", colour="#5fbf6a", hem_y=1582, extra=8, flare=80, band="#3f9a4e", pattern=("flowers", WHITE, 10, 70, "#ffd84d")),
    dict(kind="skirt", colour="#2d3a7a", skirt=("straight", 1260, 130, 8), deco=None, band="#2d3a7a", buttons=GOLD, slit=True),
    dict(kind="trousers", colour="#ffffff", hem_y=1580, extra=6, flare=0, hstripes="#ff8fc0", band="#ff5c9d", line="#b0607e"),
    dict(kind="skirt", colour="#ff7a6b", skirt=("aline", 1390, 225, 14), tiers=[(1390, "#ff7a6b"), (1235, "#ff958a"), (1080, "#ffb0a6")],
         tier_deco=("scallop", 26, 9), band="#e8455a"),
    dict(kind="skirt", colour="#7fc4ff", skirt=("bubble", 1180, 175, 10), deco=None, pattern=("dots", WHITE, 9, 42), band="#4f9be6", hem_roll="#4f9be6"),
    dict(kind="skirt", colour="#fbf8ff", skirt=("aline", 1560, 240, 18), deco=("scallop", 30, 10), tiers=[(1560, "#fbf8ff"), (1330, "#f3eefc"), (1120, "#fbf8ff")],
         tier_deco=("scallop", 24, 9), band="#d9cdea", lace=True, line="#8d83a8"),
    dict(kind="trousers", colour="#8a4fc8", hem_y=1560, extra=26, flare=18, band="#6a35a6", pattern=("stars", "#ffd84d", 11, 56), cuff="#ffd84d"),
    dict(kind="skirt", colour="#35c4c0", skirt=("mermaid", 1555, 235, 14), deco=("scallop", 46, 16), band="#2a9d9a", scales="#9ff2e6"),
    dict(kind="skirt", colour="#ffc93c", skirt=("ball", 1500, 300, 28), deco=("scallop", 42, 11), band="#e39b1b", pattern=("sparkles", WHITE, 10, 48),
         waves=[(0.6, "#fff0a8")]),
]

WAISTBAND_Y = 826


def draw_bottom(s, b):
    if b["kind"] == "skirt":
        draw_bottom_skirt(s, b)
    else:
        draw_trousers(s, b)
    draw_waistband(s, b)


def draw_waistband(s, b):
    c = b["band"]
    y0, y1 = WAISTBAND_Y, WAISTBAND_Y + 26
    h0, h1 = M.torso_half(y0) + 8, M.torso_half(y1) + 8
    s.poly([(400 - h0, y0), (400 + h0, y0), (400 + h1, y1), (400 - h1, y1)], c, ink(c))
    if b.get("belt"):
        s.rect(384, y0 - 2, 32, 30, "#fff0a8", 5, ink(b["belt"]), s.ow * 0.7)
    if b.get("buttons"):
        C.buttons(s, 400, y0 + 13, y0 + 13, 1, b["buttons"], 8)


def draw_bottom_skirt(s, b):
    colour = b["colour"]
    line = b.get("line") or ink(colour)
    shape, hem_y, hem_half, sag = b["skirt"]
    top_y = WAISTBAND_Y + 10
    top_half = M.torso_half(top_y) + 8
    tiers = b.get("tiers")
    if tiers:
        for i, (ty, tc) in enumerate(tiers):
            half = hem_half - 12 * i
            t = C.Skirt(top_y, top_half, ty, half, shape, sag * (ty - top_y) / (hem_y - top_y), b.get("tier_deco"), over_petticoat=False)
            C.draw_skirt(s, t, tc, line)
            if b.get("pattern"):
                draw_pattern(s, t.poly, b["pattern"], y_min=(tiers[i + 1][0] if i + 1 < len(tiers) else top_y) + 8)
            if b.get("lace"):
                C.lace_holes(s, t, "#d9cdea", depth=18, r=4.5, step=24)
        return
    sk = C.Skirt(top_y, top_half, hem_y, hem_half, shape, sag, b.get("deco"), over_petticoat=False)
    C.draw_skirt(s, sk, colour, line)
    if b.get("plaid"):
        light, dark = b["plaid"]
        C.hbands(s, sk.poly, light, top_y + 40, 14, 48)
        C.vbands(s, sk.poly, light, 276, 14, 48)
        C.hbands(s, sk.poly, dark, top_y + 68, 5, 57)
        C.vbands(s, sk.poly, dark, 304, 5, 57)
        s.poly(sk.poly, None, line)
    if b.get("pleats"):
        C.skirt_folds(s, sk, colour, b["pleats"], top_frac=0.05)
    if b.get("folds"):
        C.skirt_folds(s, sk, colour, b["folds"])
    if b.get("scales"):
        draw_scales(s, sk, b["scales"])
    if b.get("pattern"):
        draw_pattern(s, sk.poly, b["pattern"], y_min=top_y + 30)
    for frac, wc in b.get("waves", []):
        C.wave_row(s, sk, frac, wc)
    if b.get("hem_roll"):
        C.hem_trim(s, sk, b["hem_roll"], depth=22, kind="scallop", step=400)
    if b.get("slit"):
        s.line([(440, sk.hem_y + sk.sag * 0.7), (440, sk.hem_y - 60)], line, s.ow * 0.8)
        C.buttons(s, 400, 900, 1080, 4, b.get("buttons", GOLD), 7)


def trouser_outline(hem_y, extra, flare):
    """Both legs and the seat as one outline, so no seam shows across the thighs."""
    ys = [WAISTBAND_Y + 10 + k * 12 for k in range(int((hem_y - WAISTBAND_Y - 10) / 12) + 1)]
    if ys[-1] != hem_y:
        ys.append(hem_y)
    outer = []
    for y in ys:
        t = max(0.0, (y - 1250) / max(1, hem_y - 1250))
        e = extra + flare * t**1.6
        lx, _ = M.leg_point(min(y, M.ANKLE_Y))
        x = lx - M.leg_width(min(y, M.ANKLE_Y)) / 2 - e
        if y <= 1030:
            x = min(x, 400 - M.torso_half(y) - 7)
        outer.append((x, y))
    inner = []
    for y in reversed(ys):
        if y < 1072:
            break
        t = max(0.0, (y - 1250) / max(1, hem_y - 1250))
        e = extra * 0.5 + flare * 0.35 * t**1.6
        lx, _ = M.leg_point(min(y, M.ANKLE_Y))
        x = min(lx + M.leg_width(min(y, M.ANKLE_Y)) / 2 + e, 396)
        inner.append((x, y))
    left = outer + inner + [(400, 1066)]
    return left, outer, inner


def draw_trousers(s, b):
    colour = b["colour"]
    line = b.get("line") or ink(colour)
    hem_y = b["hem_y"]
    if hem_y > M.HEM_LIMIT:
        raise C.ArtError("trouser hem below the shoe line")
    left, outer, inner = trouser_outline(hem_y, b["extra"], b["flare"])
    poly = left + mirror_x(left)[1:]
    s.poly(poly, s.cloth(colour, 280, 520), line)
    if b.get("hstripes"):
        C.hbands(s, poly, b["hstripes"], WAISTBAND_Y + 40, 22, 22)
        s.poly(poly, None, line)
    if b.get("pattern"):
        draw_pattern(s, poly, b["pattern"], y_min=WAISTBAND_Y + 40)
    # crease down each leg and the crotch seam
    for side in (0, 1):
        pts = [(M.leg_point(y)[0], y) for y in (1080, 1300, hem_y - 20) if y <= hem_y - 20]
        if side:
            pts = mirror_pts(pts)
        s.line(pts, ink_darker(colour, 0.2), s.ow * 0.6)
    s.line([(400, WAISTBAND_Y + 26), (400, 1064)], ink_darker(colour, 0.3), s.ow * 0.6)
    if b.get("stitches"):
        st = b["stitches"]
        for side in (0, 1):
            pts = catmull([(318, 872), (352, 888), (372, 868)])
            if b.get("pockets"):
                s.line(pts if side == 0 else mirror_pts(pts), st, 3.5 if not s.flat else s.ow * 0.6)
        s.line(catmull([(412, 858), (412, 950), (400, 985)]), st, 3.5 if not s.flat else s.ow * 0.6)
    hem_l = (outer[-1], inner[0])
    if b.get("turnup") or b.get("cuff"):
        c = b.get("turnup") or b.get("cuff")
        for side in (0, 1):
            o, i = hem_l
            band = [(o[0] - 2, o[1] - 34), (i[0] + 2, i[1] - 34), (i[0] + 2, i[1]), (o[0] - 2, o[1])]
            if side:
                band = mirror_pts(band)
            s.poly(band, c, ink(c))
