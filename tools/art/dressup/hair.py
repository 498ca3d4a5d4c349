"""Hair styles, drawn on the model canvas over the head and in front of the shoulders.

The hair layer lies above the body and the dress, so a style is one outline that runs
round the outside of the hair and back along the edge of the face: the face, and the
neck between the locks, stay open. Buns, ponytails and braids are extra shapes.
"""

import math

from svg import catmull, edge, ellipse_pts, ink, ink_darker, inside_all, lerp, lighter, mirror_pts, mirror_x, offset_band, resample

RIBBON = "#ff6fa0"


def inside_runs(pts, poly, margin):
    """The parts of a line that stay inside the hair, at least margin from its edge."""
    runs, cur = [], []
    for x, y in resample(pts, 4):
        if inside_all(poly, x, y, margin):
            cur.append((x, y))
        elif cur:
            runs.append(cur)
            cur = []
    if cur:
        runs.append(cur)
    return [r for r in runs if len(r) > 2]


def smooth(pts, n=6):
    return catmull(pts, n=n) if len(pts) > 2 else list(pts)


class Style:
    """One hair style: contour pieces (left half, mirrored unless a right half is given)."""

    def __init__(self, colour, outer, bottom, inner, fringe, right=None, bumps=None, strands=(), extras_back=None, extras_front=None):
        self.colour = colour
        self.outer, self.bottom, self.inner, self.fringe = outer, bottom, inner, fringe
        self.right = right
        self.bumps = bumps
        self.strands = strands
        self.extras_back = extras_back
        self.extras_front = extras_front

    def contour(self):
        def dress(pts, key):
            p = smooth(pts)
            if self.bumps and key in self.bumps:
                kind, step, amp, side = self.bumps[key]
                p = edge(p, step, amp, kind, side)
            return p

        lo = dress(self.outer, "outer")
        lb = list(self.bottom)
        li = dress(self.inner, "inner")
        fr = dress(self.fringe, "fringe")
        if self.right:
            ro, rb, ri = self.right
            ro, ri = dress(ro, "outer_r"), dress(ri, "inner_r")
            # right pieces are given like the left ones: outer from the top down, bottom
            # from outer to inner, inner from the temple down
            right = ri + list(reversed(rb)) + list(reversed(ro))
            return lo + lb + li + fr + right
        left = lo + lb + li + fr
        return left + mirror_x(left)[1:]


def draw_hair(s, st):
    c = st.colour
    line = ink(c)
    if st.extras_back:
        st.extras_back(s, c, line)
    outline = st.contour()
    s.poly(outline, s.lin(230, 0, 570, 0, [(0, ink_darker(c, 0.12)), (0.35, lighter(c, 0.12)), (0.5, c), (1, ink_darker(c, 0.15))]), line)
    for pts in st.strands:
        for p in (pts, mirror_pts(pts)) if not st.right else (pts,):
            for run in inside_runs(smooth(p), outline, 6):
                s.line(run, ink_darker(c, 0.28) if not s.flat else line, 3.5 if not s.flat else s.ow * 0.55, opacity=0.8 if not s.flat else None)
    # shine on the crown of the head
    for run in inside_runs(smooth([(292, 214), (325, 180), (368, 164)]), outline, 9):
        s.line(run, lighter(c, 0.45), 12 if not s.flat else s.ow * 1.6, opacity=0.75 if not s.flat else None)
    if st.extras_front:
        st.extras_front(s, c, line)


# ---------------------------------------------------------------------------
# Extra shapes
# ---------------------------------------------------------------------------


def braid(s, pts, colour, line, width=46, tie=RIBBON, seg=34):
    """A three-strand braid along pts: overlapping leaves leaning left and right, a tie and a tuft."""
    path = resample(smooth(pts, 10), seg)
    for i in range(len(path) - 1):
        (x0, y0), (x1, y1) = path[i], path[i + 1]
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0)) - 90 + (24 if i % 2 else -24)
        w = width * (1 - 0.25 * i / len(path))
        s.ellipse(cx, cy, w * 0.42, seg * 0.75, colour, line, rot=ang)
    ex, ey = path[-1]
    tuft = [(ex - 14, ey - 4), (ex + 14, ey - 4), (ex + 22, ey + 36), (ex + 6, ey + 28), (ex, ey + 44), (ex - 8, ey + 28), (ex - 22, ey + 36)]
    s.poly(tuft, colour, line)
    s.ellipse(ex, ey - 4, 17, 9, tie, ink(tie))


def bun(s, cx, cy, r, colour, line):
    s.circle(cx, cy, r, s.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, lighter(colour, 0.2)), (1, colour)], colour), line)
    for k in range(3):
        arc = ellipse_pts(cx, cy, r * (0.75 - 0.22 * k), r * (0.6 - 0.18 * k), 10, math.pi * (0.9 + 0.3 * k), math.pi * (1.9 + 0.3 * k))
        s.line(arc, ink_darker(colour, 0.3) if not s.flat else line, 3.5 if not s.flat else s.ow * 0.5)


def small_bow(s, cx, cy, size, colour, rot=0):
    from cloth import bow

    bow(s, cx, cy, size, colour, tails=False, rot=rot)


# ---------------------------------------------------------------------------
# The styles
# ---------------------------------------------------------------------------

# Shared contour pieces, left half, from the crown of the head downwards.
TOP = (400, 128)
CAP_OUTER = [TOP, (330, 134), (268, 166), (228, 236)]
WINDOW_SIDE = [(292, 470), (272, 420), (264, 350), (266, 292), (280, 250)]
PART_FRINGE = [(280, 250), (298, 214), (340, 190), (386, 182), (400, 190)]  # centre parting, forehead open
BANGS = [(280, 250), (300, 256), (340, 262), (372, 262), (400, 258)]


def long_straight():
    outer = CAP_OUTER + [(214, 340), (212, 470), (210, 620), (206, 760), (204, 880)]
    bottom = [(218, 905), (238, 884), (258, 910), (280, 886), (302, 906), (322, 884)]
    inner = [(322, 884), (334, 760), (342, 640), (350, 574), (322, 524), (292, 470)]
    strands = [[(300, 186), (258, 300), (244, 480), (246, 700), (248, 860)], [(350, 178), (292, 280), (280, 470), (290, 700), (296, 870)]]
    return Style("#f7d774", outer, bottom, inner + WINDOW_SIDE[1:], PART_FRINGE, strands=strands)


def bob():
    outer = CAP_OUTER + [(216, 330), (220, 430), (232, 500), (250, 536)]
    bottom = [(250, 536), (276, 548), (302, 540)]
    inner = [(302, 540), (316, 516), (292, 470)]
    strands = [[(310, 186), (262, 300), (252, 420), (262, 520)], [(360, 176), (322, 200)]]
    fringe = [(280, 250), (296, 262), (318, 252), (340, 266), (362, 256), (384, 268), (400, 258)]
    return Style("#8a5a3a", outer, bottom, inner + WINDOW_SIDE[1:], fringe, strands=strands)


def curly():
    outer = [(400, 112), (320, 118), (250, 150), (206, 230), (190, 340), (186, 460), (190, 590), (196, 700)]
    bottom = [(196, 700), (226, 736), (262, 722), (298, 740), (330, 712)]
    inner = [(330, 712), (338, 640), (346, 575), (322, 525), (292, 470)]
    fringe = [(280, 250), (300, 236), (330, 242), (360, 226), (400, 236)]
    bumps = {"outer": ("scallop", 46, 14, -1), "inner": ("scallop", 40, 10, -1), "fringe": ("scallop", 30, 9, -1)}
    strands = [[(262, 300), (248, 330), (262, 360)], [(232, 480), (218, 510), (232, 540)], [(270, 620), (256, 650), (270, 680)], [(300, 170), (286, 196), (300, 222)]]
    return Style("#5a3526", outer, bottom, inner + WINDOW_SIDE[1:], fringe, bumps=bumps, strands=strands)


def sleek_cap(bottom_y=330):
    """Hair pulled back: covers the head down to the ears, forehead open."""
    outer = [(400, 138), (330, 142), (272, 170), (236, 236), (230, bottom_y - 10)]
    bottom = [(232, bottom_y), (248, bottom_y + 6)]
    inner = [(248, bottom_y + 6), (256, 300), (268, 256)]
    fringe = [(268, 256), (300, 214), (348, 196), (400, 192)]
    return outer, bottom, inner, fringe


def high_bun():
    outer, bottom, inner, fringe = sleek_cap()

    def back(s, c, line):
        bun(s, 400, 108, 64, c, line)

    def front(s, c, line):
        s.poly(ellipse_pts(400, 158, 62, 16, 24), RIBBON, ink(RIBBON))
        for side in (-1, 1):
            curl = smooth([(400 + side * 136, 262), (400 + side * 146, 300), (400 + side * 134, 338), (400 + side * 142, 372)])
            s.line(curl, line, 6 if not s.flat else s.ow)

    strands = [[(320, 160), (284, 200), (262, 260)], [(364, 146), (330, 170), (300, 206)]]
    return Style("#e0743a", outer, bottom, inner, fringe, strands=strands, extras_back=back, extras_front=front)


def braids():
    outer = CAP_OUTER + [(220, 320), (226, 390), (246, 418)]
    bottom = [(246, 418), (262, 420)]
    inner = [(262, 420), (262, 350), (266, 292), (280, 250)]
    fringe = [(280, 250), (304, 210), (350, 190), (394, 184), (400, 192)]

    def front(s, c, line):
        for side in (0, 1):
            pts = [(252, 400), (262, 520), (280, 660), (292, 800), (296, 900)]
            braid(s, pts if side == 0 else mirror_pts(pts), c, line, tie="#e8455a")
        s.line([(400, 192), (400, 136)], line, 4 if not s.flat else s.ow * 0.6)

    strands = [[(300, 190), (258, 260), (240, 360)], [(350, 168), (300, 200), (270, 260)]]
    return Style("#2e2a40", outer, bottom, inner, fringe, strands=strands, extras_front=front)


def ponytail():
    outer, bottom, inner, fringe = sleek_cap(340)
    # side-swept fringe from a parting on the right
    fringe = [(268, 256), (296, 262), (340, 246), (390, 222), (440, 200), (470, 196)]
    r_outer = [(400, 138), (470, 142), (528, 170), (564, 236), (570, 330)]
    r_bottom = [(568, 340), (552, 346)]
    r_inner = [(470, 196), (520, 220), (536, 262), (544, 300), (552, 346)]

    def back(s, c, line):
        centre = [(520, 170), (600, 220), (636, 340), (630, 480), (600, 620), (566, 720)]
        cl = smooth(centre, 10)
        n = len(cl)
        widths = [lerp(64, 100, min(1, i / (n * 0.3))) if i < n * 0.3 else lerp(100, 10, (i - n * 0.3) / (n * 0.7)) for i in range(n)]
        tail = edge(offset_band(cl, widths), 40, 6, "wave", 1)
        s.poly(tail, c, line)
        for k in (-1, 1):
            s.line(smooth([(p[0] + k * 16, p[1]) for p in centre[1:-1]]), ink_darker(c, 0.28) if not s.flat else line, 3.5 if not s.flat else s.ow * 0.5)

    def front(s, c, line):
        s.ellipse(528, 176, 30, 22, "#ffd84d", ink("#ffd84d"), rot=30)
        for a in (-1, 0, 1):
            s.circle(528 + a * 14, 176 + a * 8, 5, "#ffffff")

    strands = [[(330, 150), (290, 190), (262, 250)], [(440, 150), (490, 180), (530, 240)]]
    return Style("#ff8fc0", outer, bottom, inner, fringe, right=(r_outer, r_bottom, r_inner), strands=strands, extras_back=back, extras_front=front)


def wavy():
    outer = CAP_OUTER + [(210, 340), (206, 480), (200, 640), (196, 800), (200, 940)]
    bottom = [(200, 940), (232, 968), (262, 944), (296, 966), (326, 936)]
    inner = [(326, 936), (330, 800), (338, 660), (348, 574), (322, 524), (292, 470)]
    bumps = {"outer": ("wave", 70, 12, 1), "inner": ("wave", 70, 10, 1)}
    strands = [[(300, 186), (252, 320), (236, 480), (244, 640), (232, 800), (240, 920)], [(350, 176), (296, 300), (282, 480), (294, 640), (284, 800), (290, 920)]]
    return Style("#b58ce8", outer, bottom, inner + WINDOW_SIDE[1:], PART_FRINGE, bumps=bumps, strands=strands)


def pigtails():
    outer = CAP_OUTER + [(222, 320), (232, 390), (248, 418)]
    bottom = [(248, 418), (262, 420)]
    inner = [(262, 420), (262, 350), (266, 292), (280, 250)]

    def back(s, c, line):
        for side in (0, 1):
            pts = [(236, 230), (176, 250), (150, 330), (160, 440), (184, 540), (220, 600), (226, 520), (232, 420), (244, 320), (262, 250)]
            pts = smooth(pts + [pts[0]], 8)
            pts = edge(pts, 44, 10, "scallop", 1)
            s.poly(pts if side == 0 else mirror_pts(pts), c, line)

    def front(s, c, line):
        small_bow(s, 240, 232, 34, "#ff8fc0", -20)
        small_bow(s, 560, 232, 34, "#ff8fc0", 20)

    strands = [[(300, 186), (262, 260), (246, 360)], [(196, 320), (186, 420), (204, 520)]]
    return Style("#3fb8c9", outer, bottom, inner, BANGS, strands=strands, extras_back=back, extras_front=front)


def pixie():
    outer = [(400, 134), (328, 138), (266, 168), (230, 234), (226, 310)]
    bottom = [(226, 310), (238, 356), (246, 330), (256, 372)]
    inner = [(256, 372), (262, 330), (266, 292), (274, 262)]
    fringe = [(274, 262), (300, 272), (334, 262), (370, 242), (410, 222), (454, 206), (490, 210), (520, 236)]
    r_outer = [(400, 134), (472, 138), (534, 168), (570, 234), (574, 310)]
    r_bottom = [(562, 356), (554, 330), (544, 372)]
    r_inner = [(520, 236), (532, 270), (536, 320), (544, 372)]

    def front(s, c, line):
        tufts = [[(296, 156), (290, 130), (318, 146)], [(348, 140), (352, 116), (372, 136)]]
        for t in tufts:
            s.poly(t, c, line)

    strands = [[(300, 180), (270, 230), (262, 280)], [(380, 170), (340, 210), (310, 252)], [(470, 170), (500, 200), (520, 230)]]
    return Style("#efe4cc", outer, bottom, inner, fringe, right=(r_outer, r_bottom, r_inner), strands=strands, extras_front=front)


def twin_buns():
    outer = CAP_OUTER + [(216, 340), (218, 440), (226, 540), (236, 600)]
    bottom = [(236, 600), (262, 612), (290, 596)]
    inner = [(290, 596), (304, 560), (312, 520), (292, 470)]

    def back(s, c, line):
        for cx in (286, 514):
            bun(s, cx, 150, 54, c, line)

    def front(s, c, line):
        for cx, rot in ((286, -10), (514, 10)):
            s.poly(ellipse_pts(cx, 196, 44, 12, 20), "#ffffff", ink("#ffffff"))
            for k in range(5):
                s.circle(cx - 32 + k * 16, 196, 5, "#ff8fc0")

    strands = [[(300, 186), (258, 300), (244, 450), (256, 580)]]
    return Style("#7fd6a8", outer, bottom, inner + WINDOW_SIDE[1:], BANGS, strands=strands, extras_back=back, extras_front=front)


def side_braid():
    outer = CAP_OUTER + [(216, 320), (226, 400), (246, 430)]
    bottom = [(246, 430), (264, 428)]
    inner = [(264, 428), (264, 350), (266, 292), (280, 250)]
    fringe = [(280, 250), (300, 250), (330, 236), (372, 214), (420, 192), (460, 186)]
    r_outer = [(400, 128), (470, 134), (532, 166), (572, 236), (584, 330), (580, 420), (562, 478)]
    r_bottom = [(562, 478), (540, 486), (524, 470)]
    r_inner = [(460, 186), (506, 210), (528, 260), (536, 320), (532, 400), (524, 470)]

    def front(s, c, line):
        braid(s, [(240, 410), (236, 540), (262, 680), (290, 820), (300, 940)], c, line, width=56, tie="#ffffff", seg=38)
        from svg import flower_pts

        s.poly(flower_pts(300, 930, 22, 5, 0.4), "#ffffff", ink("#ffffff"))
        s.circle(300, 930, 7, "#ffd84d")

    strands = [[(300, 186), (262, 260), (244, 360)], [(470, 190), (520, 260), (540, 380)]]
    return Style("#d8453a", outer, bottom, inner, fringe, right=(r_outer, r_bottom, r_inner), strands=strands, extras_front=front)


def ringlets():
    outer = [(400, 116), (322, 122), (258, 154), (214, 230), (200, 340), (194, 480), (188, 640), (184, 800), (190, 980)]
    bottom = [(190, 980), (224, 1010), (258, 986), (292, 1008), (320, 978)]
    inner = [(320, 978), (324, 820), (332, 680), (346, 576), (322, 524), (292, 470)]
    bumps = {"outer": ("scallop", 52, 12, -1), "inner": ("scallop", 50, 9, -1)}

    def front(s, c, line):
        band = smooth([(266, 262), (296, 206), (400, 178), (504, 206), (534, 262)], 8)
        s.line(band, "#ff6fa0", 20 if not s.flat else s.ow * 3)

    strands = [[(300, 186), (252, 320), (232, 480)], [(350, 176), (292, 300), (276, 460)]]
    return Style("#f0a53c", outer, bottom, inner + WINDOW_SIDE[1:], PART_FRINGE, bumps=bumps, strands=strands, extras_front=front)


HAIRS = [
    long_straight,  # 0 long straight, pale blonde, centre parting
    bob,  # 1 chin-length brown bob with bangs
    curly,  # 2 big dark curls to the shoulders
    high_bun,  # 3 ginger top bun with a ribbon
    braids,  # 4 two long black braids
    ponytail,  # 5 pink side ponytail with a scrunchie
    wavy,  # 6 long lilac waves
    pigtails,  # 7 teal bunches with pink bows
    pixie,  # 8 platinum pixie cut
    twin_buns,  # 9 mint twin buns with bead bands
    side_braid,  # 10 red side braid with a flower
    ringlets,  # 11 very long honey ringlets and a pink hairband
]
