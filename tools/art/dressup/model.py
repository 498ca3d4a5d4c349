"""The dress-up model: her landmarks on the shared 800 x 1800 canvas and her body.

Every clothing layer is drawn on this same canvas, so the outlines below are the
single source of where a sleeve, a hem or a shoe has to go.
"""

import math

from svg import OutlineSvg, catmull, ellipse_pts, ink, ink_darker, lighter, mirror_pts, mirror_x, offset_band

W, H = 800, 1800
CX = 400

# -- landmarks (canvas pixels) -----------------------------------------------
HEAD_CENTRE = (400, 335)
HEAD_TOP = 162
CHIN = 508
EYES = ((335, 352), (465, 352))
NOSE = (400, 410)
MOUTH = (400, 452)
CHEEKS = ((292, 420), (508, 420))
EARS = ((244, 356), (556, 356))
EAR_LOBES = ((246, 392), (554, 392))
NECK = (400, 545)  # middle of the neck; a choker sits here
NECK_BASE_Y = 580  # where the neck meets the shoulders; necklaces hang from here
SHOULDER_Y = 600
WAIST_Y = 842
HIP_Y = 965
KNEE_Y = 1300
ANKLE_Y = 1598
SOLE_Y = 1728
WRISTS = ((236, 1010), (564, 1010))
HANDS = ((232, 1050), (568, 1050))
FEET = ((352, 1680), (448, 1680))

# Lowest point any dress or trouser hem may reach, and highest point of any shoe, so
# the shoes never overlap a hem whichever layer the scene puts on top.
HEM_LIMIT = 1588
SHOE_TOP = 1594

SKIN = "#fcd3b6"
SKIN_SHADE = "#f0b694"
SKIN_LINE = "#c7836a"
BLUSH = "#ff8fa3"
LIPS = "#f07a93"
IRIS = "#5b8fe0"
IRIS_DEEP = "#33529e"
BROW = "#8c5a45"
LASH = "#3b1838"
SUIT = "#e8dff2"  # the modest bodysuit under every outfit

# -- outlines ------------------------------------------------------------------
FACE = catmull(
    [
        (400, 162),
        (490, 178),
        (545, 240),
        (558, 332),
        (547, 410),
        (510, 470),
        (458, 502),
        (400, 510),
        (342, 502),
        (290, 470),
        (253, 410),
        (242, 332),
        (255, 240),
        (310, 178),
    ],
    closed=True,
    n=8,
)

# Slope from the neck to the shoulder tip, left side; y grows towards the tip.
SHOULDER_L = [(372, 566), (340, 580), (302, 590), (278, 602), (263, 624)]
# Left side of the torso from the armpit down to the crotch line.
SIDE_L = [(284, 705), (290, 745), (304, 795), (318, 842), (313, 885), (302, 930), (296, 970), (298, 1015)]

ARM_L = [(290, 630), (268, 735), (252, 840), (242, 940), (236, 1010)]
ARM_W = [66, 58, 50, 46, 40]
LEG_L = [(352, 960), (350, 1150), (354, 1300), (356, 1450), (360, 1598)]
LEG_W = [106, 88, 64, 70, 44]
FOOT_L = [
    (341, 1586),
    (337, 1640),
    (327, 1686),
    (324, 1710),
    (337, 1728),
    (360, 1728),
    (377, 1716),
    (382, 1690),
    (381, 1640),
    (379, 1586),
]


def shoulder_y(x):
    """Height of the shoulder line at x (left half; mirror x for the right)."""
    if x > 400:
        x = 800 - x
    pts = SHOULDER_L
    if x >= pts[0][0]:
        return pts[0][1]
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        if x2 <= x <= x1:
            t = (x1 - x) / (x1 - x2)
            return y1 + (y2 - y1) * t
    return pts[-1][1]


def torso_half(y):
    """Half width of the torso at height y (armpit to crotch)."""
    pts = SIDE_L
    if y <= pts[0][1]:
        return 400 - pts[0][0]
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        if y1 <= y <= y2:
            t = (y - y1) / (y2 - y1)
            return 400 - (x1 + (x2 - x1) * t)
    return 400 - pts[-1][0]


def leg_outline(side=0, y_top=None, y_bottom=None, extra=0.0):
    """Outline of one leg (0 = left of the picture), optionally cut to a height range."""
    cl = catmull(LEG_L, n=10)
    wl = _widths_along(LEG_L, LEG_W, cl)
    pairs = [(p, w) for p, w in zip(cl, wl) if (y_top is None or p[1] >= y_top) and (y_bottom is None or p[1] <= y_bottom)]
    pts = offset_band([p for p, _ in pairs], [w + 2 * extra for _, w in pairs])
    return pts if side == 0 else mirror_pts(pts)


def arm_outline(side=0, y_top=None, y_bottom=None, extra=0.0, flare=0.0):
    """Outline of one arm from the shoulder, widened by extra and by flare towards its end."""
    cl = catmull(ARM_L, n=10)
    wl = _widths_along(ARM_L, ARM_W, cl)
    pairs = [(p, w) for p, w in zip(cl, wl) if (y_top is None or p[1] >= y_top) and (y_bottom is None or p[1] <= y_bottom)]
    n = len(pairs)
    widths = [w + 2 * extra + 2 * flare * (i / max(1, n - 1)) ** 2 for i, (_, w) in enumerate(pairs)]
    pts = offset_band([p for p, _ in pairs], widths)
    return pts if side == 0 else mirror_pts(pts)


def arm_point(y, side=0):
    """Point on the arm's centre line at height y."""
    for (x1, y1), (x2, y2) in zip(ARM_L, ARM_L[1:]):
        if y1 <= y <= y2:
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1)
            return (x if side == 0 else 800 - x, y)
    x = ARM_L[-1][0]
    return (x if side == 0 else 800 - x, y)


def arm_width(y):
    for (p1, w1), (p2, w2) in zip(zip(ARM_L, ARM_W), zip(ARM_L[1:], ARM_W[1:])):
        if p1[1] <= y <= p2[1]:
            return w1 + (w2 - w1) * (y - p1[1]) / (p2[1] - p1[1])
    return ARM_W[-1]


def leg_point(y, side=0):
    for (x1, y1), (x2, y2) in zip(LEG_L, LEG_L[1:]):
        if y1 <= y <= y2:
            x = x1 + (x2 - x1) * (y - y1) / (y2 - y1)
            return (x if side == 0 else 800 - x, y)
    x = LEG_L[-1][0] if y > LEG_L[-1][1] else LEG_L[0][0]
    return (x if side == 0 else 800 - x, y)


def leg_width(y):
    for (p1, w1), (p2, w2) in zip(zip(LEG_L, LEG_W), zip(LEG_L[1:], LEG_W[1:])):
        if p1[1] <= y <= p2[1]:
            return w1 + (w2 - w1) * (y - p1[1]) / (p2[1] - p1[1])
    return LEG_W[-1] if y > LEG_L[-1][1] else LEG_W[0]


def _widths_along(ctrl, widths, curve):
    out = []
    for p in curve:
        y = p[1]
        w = widths[-1]
        for (c1, w1), (c2, w2) in zip(zip(ctrl, widths), zip(ctrl[1:], widths[1:])):
            if c1[1] <= y <= c2[1]:
                w = w1 + (w2 - w1) * (y - c1[1]) / (c2[1] - c1[1])
                break
        else:
            if y < ctrl[0][1]:
                w = widths[0]
        out.append(w)
    return out


def foot_outline(side=0, extra=0.0):
    pts = catmull(FOOT_L, closed=True, n=6)
    if extra:
        cx = sum(x for x, _ in pts) / len(pts)
        cy = 1660
        out = []
        for x, y in pts:
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy) or 1
            out.append((x + dx / d * extra, y + dy / d * extra))
        pts = out
    return pts if side == 0 else mirror_pts(pts)


def torso_outline():
    """The torso with shoulders, closed."""
    left = SHOULDER_L + [(262, 650), (272, 680)] + SIDE_L
    bottom = [(330, 1024), (400, 1032)]
    return catmull(left + bottom + mirror_x(bottom[:-1]) + mirror_x(left), closed=False, n=6)


# Garment building blocks: every garment that covers the shoulders is built from
# these, so a dress always hides the blouse, and the blouse the bodysuit.
def armhole_l(strap_outer):
    """Armhole from the outer edge of a shoulder strap at x down to the torso side."""
    sx = strap_outer
    return [(sx, shoulder_y(sx) - 2), (sx - 5, 640), (sx - 9, 685), (285, 718), (290, 745)]


def upper_edge_l(strap_outer, strap_inner):
    """Left shoulder strap top edge, from the armhole to the neckline."""
    pts = [(strap_outer, shoulder_y(strap_outer) - 2)]
    x = strap_outer + 8
    while x < strap_inner:
        pts.append((x, shoulder_y(x) - 2))
        x += 8
    pts.append((strap_inner, shoulder_y(strap_inner) - 2))
    return pts


# -- drawing -------------------------------------------------------------------


def draw_body(s: OutlineSvg, face=True):
    """The model; face=False leaves out what the make-up scene lays over her face as parts of
    its own (eyes, brows, lips and blush), keeping the nose and the lines under the eyes."""
    line = SKIN_LINE
    sw = 4
    # legs and feet
    for side in (0, 1):
        leg = leg_outline(side)
        s.poly(leg, s.lin(300 if side == 0 else 400, 0, 400 if side == 0 else 500, 0, [(0, SKIN_SHADE), (0.5, SKIN), (1, SKIN_SHADE)]), line, sw)
        knee = leg_point(1300, side)
        s.line([(knee[0] - 12, knee[1] + 6), (knee[0], knee[1] + 12), (knee[0] + 12, knee[1] + 6)], SKIN_SHADE, 3)
    for side in (0, 1):
        foot = foot_outline(side)
        s.poly(foot, SKIN)
        # no line across the ankle, where the foot joins the leg
        s.line([p for p in foot if p[1] > 1600], line, sw)
        fx = 352 if side == 0 else 448
        for k in range(4):
            tx = fx - 14 + k * 9 if side == 0 else fx + 14 - k * 9
            s.line([(tx, 1716 - abs(k - 1) * 2), (tx, 1724)], SKIN_SHADE, 2.5)
    # torso and bodysuit
    torso = torso_outline()
    s.poly(torso, s.lin(270, 0, 530, 0, [(0, SKIN_SHADE), (0.3, SKIN), (0.7, SKIN), (1, SKIN_SHADE)]), line, sw)
    s.poly(bodysuit_outline(), s.cloth(SUIT, 290, 510), ink(SUIT), 3.5)
    s.line(catmull([(372, 1000), (400, 1030), (428, 1000)]), ink_darker(SUIT, 0.15), 3)
    # arms, hands
    for side in (0, 1):
        draw_arm(s, side)
        elbow = arm_point(840, side)
        s.line([(elbow[0] - 8, elbow[1]), (elbow[0] + 8, elbow[1] + 4)], SKIN_SHADE, 3)
        draw_hand(s, side)
    # neck and head
    neck = catmull([(373, 470), (370, 530), (364, 575), (400, 588), (436, 575), (430, 530), (427, 470)], n=6)
    s.poly(neck, SKIN, line, sw)
    s.shade(catmull([(373, 490), (400, 528), (427, 490), (427, 470), (373, 470)], closed=True), SKIN_SHADE, 0.8)
    s.line(catmull([(350, 584), (372, 590), (388, 600)]), SKIN_SHADE, 3)
    s.line(catmull([(450, 584), (428, 590), (412, 600)]), SKIN_SHADE, 3)
    for ex, ey in EARS:
        s.ellipse(ex, ey, 22, 36, SKIN, line, sw)
        s.line(catmull([(ex + (8 if ex < 400 else -8), ey - 18), (ex + (-4 if ex < 400 else 4), ey - 6), (ex + (6 if ex < 400 else -6), ey + 12)]), SKIN_SHADE, 3)
    s.poly(FACE, face_fill(s), line, sw)
    if face:
        draw_face(s)
    else:
        draw_bare_face(s)


def draw_bare_face(s):
    """The face under the make-up scene's parts: the nose and the soft lines under the eyes."""
    nx, ny = NOSE
    s.line(catmull([(nx - 4, ny - 14), (nx + 6, ny + 2), (nx - 6, ny + 8)]), SKIN_LINE, 3.5)
    for ex, ey in EYES:
        s.line(catmull([(ex - 18, ey + 50), (ex, ey + 54), (ex + 18, ey + 50)]), SKIN_SHADE, 2.5)


def bodysuit_outline():
    arm = [(308, shoulder_y(308) - 1), (302, 640), (296, 690), (290, 722), (292, 745)]
    side = catmull([p for p in SIDE_L if 745 <= p[1] < 1000], n=6)[1:]
    leg_top = [(301, 1040), (303, 1066), (350, 1072), (394, 1068), (400, 1056)]
    left = arm + side + leg_top  # left strap down to the crotch
    neck = catmull([(326, shoulder_y(326) - 1), (338, 640), (368, 690), (400, 705)], n=6)
    return neck + mirror_x(neck)[1:] + mirror_pts(left) + list(reversed(left))[1:]


def draw_arm(s, side):
    """An arm whose rounded top melts into the shoulder: outlined only along its sides."""
    cl = catmull(ARM_L, n=10)
    wl = _widths_along(ARM_L, ARM_W, cl)
    band = offset_band(cl, wl)
    n = len(cl)
    outer, inner = band[:n], band[n:]
    cx, cy = cl[0]
    r = wl[0] / 2
    cap = ellipse_pts(cx, cy, r, r * 0.9, 16, -0.1, -math.pi + 0.1)  # inner top over to outer top
    fill = band + cap
    if side == 1:
        fill, outer, inner = mirror_pts(fill), mirror_pts(outer), mirror_pts(inner)
        cap = mirror_pts(cap)
    x0, x1 = (215, 300) if side == 0 else (500, 585)
    s.poly(fill, s.lin(x0, 0, x1, 0, [(0, SKIN_SHADE), (0.45, SKIN), (1, SKIN)] if side == 0 else [(0, SKIN), (0.55, SKIN), (1, SKIN_SHADE)]))
    s.line(cap[len(cap) // 2 :] + outer, SKIN_LINE, 4)
    s.line([p for p in inner if p[1] > 700], SKIN_LINE, 4)


def draw_hand(s, side):
    hx, hy = HANDS[side]
    m = 1 if side == 0 else -1
    pts = catmull(
        [
            (hx - 20 * m, hy - 40),
            (hx - 26 * m, hy - 6),
            (hx - 22 * m, hy + 22),
            (hx - 6 * m, hy + 36),
            (hx + 12 * m, hy + 30),
            (hx + 22 * m, hy + 6),
            (hx + 18 * m, hy - 40),
        ],
        n=6,
    )
    s.poly(pts, SKIN, SKIN_LINE, 4)
    s.ellipse(hx + 22 * m, hy - 6, 9, 17, SKIN, SKIN_LINE, 3.5, rot=-18 * m)
    for k in range(2):
        fx = hx - 10 * m + k * 10 * m
        s.line([(fx, hy + 12), (fx + 2 * m, hy + 26)], SKIN_SHADE, 2.5)


def draw_face(s, eyes_open=True):
    # cheeks
    for cx, cy in CHEEKS:
        if s.flat:
            s.ellipse(cx, cy, 30, 18, mix_blush())
        else:
            s.ellipse(cx, cy, 34, 20, BLUSH, opacity=0.35)
    # brows
    for k, (ex, ey) in enumerate(EYES):
        m = -1 if k == 0 else 1
        s.line(catmull([(ex - 34 * m, ey - 62), (ex, ey - 78), (ex + 30 * m, ey - 70)]), BROW, 9)
    if eyes_open:
        for k, (ex, ey) in enumerate(EYES):
            draw_eye(s, ex, ey, -1 if k == 0 else 1)
    else:
        draw_closed_eyes(s)
    # nose
    nx, ny = NOSE
    s.line(catmull([(nx - 4, ny - 14), (nx + 6, ny + 2), (nx - 6, ny + 8)]), SKIN_LINE, 3.5)
    draw_mouth(s)


def mix_blush():
    from svg import mix

    return mix(SKIN, BLUSH, 0.35)


def draw_eye(s, ex, ey, m):
    """One big friendly eye; m = -1 for the left of the picture, 1 for the right."""
    white = ellipse_pts(ex, ey, 40, 46, 36)
    s.poly(white, "#ffffff", LASH, 3)
    s.circle(ex + 2 * m, ey + 6, 33, s.rad(ex + 2 * m, ey + 14, 33, [(0, lighter(IRIS, 0.3)), (0.6, IRIS), (1, IRIS_DEEP)], IRIS), IRIS_DEEP, 3)
    s.circle(ex + 2 * m, ey + 8, 16, "#2a1f3d")
    s.circle(ex - 10, ey - 6, 10, "#ffffff")
    s.circle(ex + 12, ey + 20, 5, "#ffffff")
    # upper lash line with three flicks at the outer corner
    top = ellipse_pts(ex, ey, 42, 48, 24, math.pi * 1.05, math.pi * 1.95)
    s.line(top, LASH, 8)
    ox = ex + 40 * m
    for k in range(3):
        a = math.radians(-20 - k * 22)
        bx = ox - 6 * m * k
        by = ey - 16 - k * 12
        s.line([(bx, by), (bx + m * 18 * math.cos(a), by + 18 * math.sin(a) - 4)], LASH, 5)
    s.line(catmull([(ex - 18, ey + 50), (ex, ey + 54), (ex + 18, ey + 50)]), SKIN_SHADE, 2.5)


def face_fill(s):
    return s.rad(400, 300, 240, [(0, SKIN), (0.75, SKIN), (1, SKIN_SHADE)])


def draw_closed_eyes(s):
    for k, (ex, ey) in enumerate(EYES):
        m = -1 if k == 0 else 1
        s.line(catmull([(ex - 40, ey + 4), (ex, ey + 24), (ex + 40, ey + 4)]), LASH, 7)
        for k2 in range(3):
            lx = ex - 22 + k2 * 22
            s.line([(lx, ey + 19 - abs(k2 - 1) * 4), (lx + (k2 - 1) * 5, ey + 32 - abs(k2 - 1) * 3)], LASH, 4)
        s.line([(ex + 40 * m, ey + 4), (ex + 50 * m, ey - 4)], LASH, 5)


def draw_mouth(s):
    mx, my = MOUTH
    upper = catmull([(mx - 34, my - 2), (mx - 16, my - 12), (mx, my - 7), (mx + 16, my - 12), (mx + 34, my - 2)], n=6)
    lower = catmull([(mx + 34, my - 2), (mx + 16, my + 16), (mx - 16, my + 16), (mx - 34, my - 2)], n=6)
    s.poly(upper + lower, LIPS, ink_darker(LIPS, 0.35), 3)
    s.line(catmull([(mx - 32, my - 1), (mx, my + 4), (mx + 32, my - 1)]), ink_darker(LIPS, 0.45), 3)
    if not s.flat:
        s.ellipse(mx - 4, my + 9, 10, 4, "#ffffff", opacity=0.45)


def draw_body_file():
    s = OutlineSvg(W, H)
    draw_body(s)
    return s
