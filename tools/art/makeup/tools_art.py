"""The make-up tools: three brushes (the mascara wand in one colour per lash style), the cup
that holds them, the lens case, and the save and share buttons.

Brush pictures keep their tip where the scene's tip marker expects it (see TIPS): the
eye-shade brush points up, the blush brush and the wand point right, so that each stands
upright at the angle it is dragged at (0, 80 and 85 degrees)."""

import math

from svg import OutlineSvg, catmull, ellipse_pts, heart_pts, ink_darker, lighter, star_points

WHITE = "#ffffff"
GOLD = "#ffc93c"
GOLD_DEEP = "#e39b1b"
PINK = "#ff8fc0"
PINK_HOT = "#ff5c9d"
LILAC = "#c7a8f2"
PLUM = "#7a3d6e"

# Picture size and the tip's centre in picture pixels, for each brush.
EYE_SHADE_BRUSH = (120, 480)
BLUSH_BRUSH = (480, 170)
WAND = (480, 120)
TIPS = {"eye_shade": (60, 52), "blush": (400, 85), "lashes": (418, 60)}


def ferrule(s, x, y, w, h):
    s.rect(x, y, w, h, s.lin(x, 0, x + w, 0, [(0, GOLD_DEEP), (0.4, "#fff0a8"), (1, GOLD_DEEP)]), 6,
           ink_darker(GOLD_DEEP, 0.4), 3)


def eye_shade_brush():
    w, h = EYE_SHADE_BRUSH
    s = OutlineSvg(w, h)
    cx = w / 2
    # handle: long and slim, lilac with a heart
    handle = [(cx - 16, 200), (cx + 16, 200), (cx + 12, 460), (cx, 472), (cx - 12, 460)]
    s.poly(handle, s.lin(cx - 16, 0, cx + 16, 0, [(0, ink_darker(LILAC, 0.15)), (0.4, lighter(LILAC, 0.4)), (1, LILAC)]),
           ink_darker(LILAC, 0.5), 4)
    s.poly(heart_pts(cx, 330, 12), PINK_HOT)
    ferrule(s, cx - 20, 140, 40, 66)
    # a soft domed tuft
    tuft = catmull([(cx - 20, 146), (cx - 30, 100), (cx - 24, 50), (cx, 22), (cx + 24, 50), (cx + 30, 100), (cx + 20, 146)], n=6)
    s.poly(tuft, s.lin(0, 20, 0, 146, [(0, "#f7e6ff"), (0.5, "#d9b8f5"), (1, "#8c6bb0")]), ink_darker(LILAC, 0.55), 4)
    s.line(catmull([(cx - 8, 132), (cx - 12, 80), (cx - 6, 46)]), WHITE, 3, opacity=0.7)
    return s


def blush_brush():
    w, h = BLUSH_BRUSH
    s = OutlineSvg(w, h)
    cy = h / 2
    handle = [(20, cy - 14), (230, cy - 26), (230, cy + 26), (20, cy + 14), (10, cy)]
    s.poly(handle, s.lin(0, cy - 26, 0, cy + 26, [(0, lighter(PINK, 0.4)), (0.5, PINK), (1, ink_darker(PINK, 0.2))]),
           ink_darker(PINK, 0.5), 4)
    for x in (70, 110, 150):
        s.poly(star_points(x, cy, 9, 3, 4), WHITE)
    ferrule(s, 226, cy - 34, 70, 68)
    tuft = catmull([(292, cy - 32), (340, cy - 66), (410, cy - 74), (462, cy - 40), (470, cy), (462, cy + 40),
                    (410, cy + 74), (340, cy + 66), (292, cy + 32)], n=6)
    s.poly(tuft, s.lin(292, 0, 470, 0, [(0, "#a05a72"), (0.35, "#ffb3c8"), (1, "#ffe6ee")]), "#7a3050", 4)
    s.line(catmull([(330, cy - 40), (390, cy - 52), (440, cy - 34)]), WHITE, 4, opacity=0.6)
    return s


def wand(cap_colour):
    """A mascara wand: the tube's cap as the handle, a thin rod, a spiral brush."""
    w, h = WAND
    s = OutlineSvg(w, h)
    cy = h / 2
    s.rect(12, cy - 30, 210, 60, s.lin(0, cy - 30, 0, cy + 30, [(0, lighter(cap_colour, 0.45)), (0.45, cap_colour),
                                                                   (1, ink_darker(cap_colour, 0.25))]), 24, ink_darker(cap_colour, 0.5), 4)
    s.rect(40, cy - 14, 150, 8, WHITE, 4, opacity=0.5)
    ferrule(s, 214, cy - 22, 28, 44)
    s.rect(240, cy - 6, 130, 12, "#d9d0e6", 6, "#6f6485", 3)
    # spiral bristles around the brush end
    s.rect(364, cy - 22, 110, 44, "#3b1838", 20)
    for k in range(10):
        x = 370 + k * 10
        s.line([(x, cy - 26), (x + 6, cy + 26)], "#24101f", 4)
        s.line([(x + 3, cy - 20), (x + 6, cy - 8)], "#8d7a99", 2)
    return s


def holder():
    """The cup the brushes stand in: pink with a heart and a gold rim."""
    s = OutlineSvg(260, 300)
    s.ellipse(130, 286, 100, 12, PLUM, opacity=0.25)
    body = [(30, 70), (230, 70), (214, 276), (46, 276)]
    s.poly(body, s.lin(30, 0, 230, 0, [(0, ink_darker(PINK, 0.1)), (0.35, lighter(PINK, 0.35)), (1, PINK)]), ink_darker(PINK_HOT, 0.45), 5)
    s.ellipse(130, 70, 100, 22, s.lin(0, 48, 0, 92, [(0, "#fff0a8"), (1, GOLD_DEEP)]), ink_darker(GOLD_DEEP, 0.45), 5)
    s.ellipse(130, 70, 84, 14, "#b0467a")
    s.poly(heart_pts(130, 170, 44), WHITE)
    s.poly(heart_pts(130, 170, 30), PINK_HOT)
    for x, y in ((60, 120), (200, 230)):
        s.poly(star_points(x, y, 12, 3.5, 4), GOLD)
    return s


# The lens case: two round wells; a lens sits in each (centres in picture pixels).
CASE = (600, 300)
WELLS = ((155, 150), (445, 150))


def lens_case():
    w, h = CASE
    s = OutlineSvg(w, h)
    s.rect(20, 60, w - 40, h - 110, s.lin(0, 60, 0, h - 50, [(0, lighter("#8fd3ff", 0.4)), (1, "#5aaee8")]), 80,
           "#2f6fa8", 5)
    for (x, y), c in zip(WELLS, ("#ff8fc0", "#a8e6a0")):
        s.circle(x, y, 148, c, ink_darker(c, 0.4), 6)
        s.circle(x, y, 130, lighter(c, 0.7), ink_darker(c, 0.2), 3)
    s.line([(300, 90), (300, 210)], "#2f6fa8", 5)
    return s


def round_button(colour, draw_symbol, size=180):
    """A round button like the others of the salon: a coloured ring, a white face, a symbol."""
    s = OutlineSvg(size, size)
    c = size / 2
    s.circle(c, c + 5, c - 4, ink_darker(colour, 0.3), opacity=0.5)
    s.circle(c, c, c - 6, s.rad(c, c * 0.8, c, [(0, lighter(colour, 0.25)), (1, colour)]), ink_darker(colour, 0.45), 4)
    s.circle(c, c, c - 20, s.rad(c, c * 0.7, c, [(0, WHITE), (1, "#fff0f6")]))
    draw_symbol(s, c)
    return s


def save_button():
    def symbol(s, c):
        # a framed picture with a heart, and an arrow down into it
        s.rect(c - 42, c - 18, 84, 62, "#ffe6f1", 10, PLUM, 6)
        s.poly(heart_pts(c, c + 14, 14), PINK_HOT)
        s.line([(c, c - 52), (c, c - 10)], PLUM, 10)
        s.poly([(c - 18, c - 26), (c + 18, c - 26), (c, c - 6)], PLUM)

    return round_button("#5fcf8a", symbol)


def share_button():
    def symbol(s, c):
        pts = [(c + 28, c - 30), (c - 28, c), (c + 28, c + 30)]
        s.line([pts[0], pts[1], pts[2]], PLUM, 8)
        for x, y in pts:
            s.circle(x, y, 16, PINK_HOT, PLUM, 5)

    return round_button("#8fb8ff", symbol)


def menu_button():
    """The salon's menu: three rounded bars with a heart (the menu opens Home, Save and Share)."""
    def symbol(s, c):
        for k, y in enumerate((c - 26, c, c + 26)):
            s.line([(c - 30, y), (c + 24 - 12 * (k == 1), y)], PLUM, 11)
        s.poly(heart_pts(c + 34, c, 11), PINK_HOT)

    return round_button(PINK, symbol)

