"""The colouring scene's own art: buttons, icons, panels, the palette swatch, the background
paper and the pattern tile ("Pattern") that is repeated over it.

    python3 tools/art/pixelart/make_pixelart_ui.py

SVGs keep to what SDL_image draws (see content/ART.md); the two pictures the game writes into
or reads pixel by pixel (the paper and the tile) are PNGs. No words are drawn: the scene puts
its labels over these with its own text. Standard library only.
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from svg import (  # noqa: E402
    CREAM, GOLD, GOLD_DEEP, GOLD_LIGHT, LILAC, LILAC_DEEP, LILAC_LIGHT, PINK, PINK_HOT,
    PINK_LIGHT, PINK_PALE, PLUM, SKY, SKY_DEEP, SKY_LIGHT, WHITE, Svg, circle, darker, ellipse,
    heart_path, lighter, path, poly, rect, rounded_star_path, sparkle_path, star_points,
    stroke_path,
)

ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
OUT = os.path.join(ROOT, "content", "ColouringUI")


def round_button(s, size, face, rim=PLUM):
    """A round button filling the picture: soft face, darker rim, a highlight on top."""
    c = size / 2
    r = c - size * 0.05
    s.add(circle(c, c + size * 0.03, r, darker(face, 0.35)))
    s.add(circle(c, c, r, s.radial([(0, lighter(face, 0.45)), (1, face)], c, c * 0.7, r * 1.1),
                 stroke=rim, stroke_width=size * 0.035))
    s.add(ellipse(c, c - r * 0.55, r * 0.55, r * 0.2, WHITE, opacity=0.35))


def icon_back():
    s = Svg(160, 160)
    round_button(s, 160, PINK)
    s.add(stroke_path("M 92 46 L 58 80 L 92 114", WHITE, 18))
    s.save(os.path.join(OUT, "back.svg"))


def icon_menu(name, opened):
    s = Svg(160, 160)
    round_button(s, 160, LILAC)
    if opened:
        s.add(stroke_path("M 50 96 L 80 66 L 110 96", WHITE, 16))
    else:
        s.add(stroke_path("M 50 66 L 80 96 L 110 66", WHITE, 16))
    s.save(os.path.join(OUT, name + ".svg"))


def icon_day():
    s = Svg(160, 160)
    round_button(s, 160, SKY)
    for i in range(8):
        a = math.radians(i * 45)
        s.add(stroke_path("M %.1f %.1f L %.1f %.1f" % (80 + 30 * math.cos(a), 80 + 30 * math.sin(a),
                                                     80 + 44 * math.cos(a), 80 + 44 * math.sin(a)),
                          GOLD_LIGHT, 8))
    s.add(circle(80, 80, 22, GOLD, stroke=GOLD_DEEP, stroke_width=4))
    s.save(os.path.join(OUT, "day.svg"))


def icon_night():
    s = Svg(160, 160)
    round_button(s, 160, "#5d5f9e", rim="#2d3548")
    s.add(path("M 96 40 A 42 42 0 1 0 118 104 A 34 34 0 1 1 96 40 Z", GOLD_LIGHT))
    s.add(path(sparkle_path(58, 56, 10), WHITE))
    s.add(path(sparkle_path(112, 60, 7), WHITE, opacity=0.8))
    s.save(os.path.join(OUT, "night.svg"))


def brush(s, x, y, k, tip):
    """A paint brush leaning right, its tip at the bottom left."""
    s.add(path("M %s %s L %s %s L %s %s L %s %s Z" % (x + 62 * k, y - 58 * k, x + 74 * k, y - 46 * k,
                                                   x + 30 * k, y - 2 * k, x + 18 * k, y - 14 * k),
               "#b77a4b", stroke=darker("#b77a4b", 0.4), stroke_width=3 * k))
    s.add(path("M %s %s L %s %s L %s %s L %s %s Z" % (x + 18 * k, y - 14 * k, x + 30 * k, y - 2 * k,
                                                   x + 22 * k, y + 6 * k, x + 10 * k, y - 6 * k),
               "#d8dde8", stroke="#8d93a8", stroke_width=3 * k))
    s.add(path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (x + 10 * k, y - 6 * k, x - 8 * k, y + 2 * k,
                                                       x - 14 * k, y + 26 * k, x + 8 * k, y + 18 * k,
                                                       x + 22 * k, y + 6 * k),
               tip, stroke=darker(tip, 0.35), stroke_width=3 * k))


def icon_brush(name, on):
    s = Svg(160, 160)
    round_button(s, 160, GOLD if on else PINK_LIGHT, rim=GOLD_DEEP if on else PLUM)
    brush(s, 58, 96, 1.0, PINK_HOT)
    if on:
        s.add(path(sparkle_path(116, 112, 12), WHITE))
        s.add(path(sparkle_path(42, 48, 8), WHITE))
    s.save(os.path.join(OUT, name + ".svg"))


def icon_brush_indicator():
    s = Svg(120, 120)
    s.add(circle(60, 60, 54, GOLD_LIGHT, opacity=0.9, stroke=GOLD_DEEP, stroke_width=4))
    brush(s, 44, 72, 0.8, PINK_HOT)
    s.add(path(sparkle_path(92, 86, 10), GOLD_DEEP))
    s.save(os.path.join(OUT, "brush_indicator.svg"))


def icon_save():
    s = Svg(120, 120)
    round_button(s, 120, PINK)
    s.add(path(heart_path(60, 58, 30), WHITE))
    s.add(stroke_path("M 60 40 L 60 72 M 46 60 L 60 74 L 74 60", PINK_HOT, 8))
    s.save(os.path.join(OUT, "save.svg"))


def icon_controls():
    """Two switches, one on and one off: the painting controls."""
    s = Svg(120, 120)
    round_button(s, 120, SKY)
    for y, on in ((44, True), (76, False)):
        s.add(rect(28, y - 11, 64, 22, PINK_HOT if on else WHITE, rx=11, stroke=PLUM,
                   stroke_width=3))
        s.add(circle(80 if on else 40, y, 13, WHITE, stroke=PLUM, stroke_width=3))
    s.save(os.path.join(OUT, "controls.svg"))


def icon_share():
    s = Svg(120, 120)
    round_button(s, 120, LILAC)
    for cx, cy in ((40, 60), (80, 38), (80, 82)):
        s.add(circle(cx, cy, 11, WHITE))
    s.add(stroke_path("M 40 60 L 80 38 M 40 60 L 80 82", WHITE, 6))
    s.save(os.path.join(OUT, "share.svg"))


def icon_undo():
    """A hooked arrow turning back to the left: take back the last paint."""
    s = Svg(160, 160)
    round_button(s, 160, "#f59a7a", rim=PLUM)
    s.add(stroke_path("M 62 62 L 94 62 A 27 27 0 0 1 94 116 L 64 116", WHITE, 14))
    s.add(poly([(38, 62), (68, 38), (68, 86)], WHITE))
    s.save(os.path.join(OUT, "undo.svg"))


def find_ring():
    """The ring round the square a find shows: bright, with a white halo, hollow in the middle
    so the square's number reads through it (1.5 squares across at 100 pixels a square)."""
    s = Svg(150, 150)
    s.add(circle(75, 75, 62, "none", stroke=WHITE, stroke_width=20, opacity=0.9))
    s.add(circle(75, 75, 62, "none", stroke=PINK_HOT, stroke_width=10))
    s.save(os.path.join(OUT, "find_ring.svg"))


def icon_find():
    """A magnifying glass: show me a square still to paint."""
    s = Svg(160, 160)
    round_button(s, 160, "#72cfae", rim=PLUM)
    s.add(circle(70, 70, 27, "none", stroke=WHITE, stroke_width=12))
    s.add(stroke_path("M 91 91 L 116 116", WHITE, 18))
    s.save(os.path.join(OUT, "find.svg"))


def icon_patterns():
    """Three shapes, one filled, one hollow, one half: the colour-blind aid's patterns."""
    s = Svg(120, 120)
    round_button(s, 120, GOLD)
    s.add(circle(40, 46, 14, WHITE, stroke=PLUM, stroke_width=4))
    s.add(poly([(80, 30), (96, 58), (64, 58)], "none", stroke=PLUM, stroke_width=5))
    s.add(rect(47, 68, 26, 26, WHITE, stroke=PLUM, stroke_width=4))
    s.add(rect(47, 68, 13, 26, PLUM))
    s.save(os.path.join(OUT, "patterns.svg"))


def icon_time_lapse():
    """Play inside a turning arrow: the painting played again."""
    s = Svg(160, 160)
    round_button(s, 160, SKY)
    s.add(stroke_path("M 118 62 A 42 42 0 1 0 120 92", WHITE, 11))
    s.add(poly([(106, 50), (132, 48), (124, 74)], WHITE))
    s.add(poly([(68, 56), (68, 104), (106, 80)], WHITE))
    s.save(os.path.join(OUT, "time_lapse.svg"))


def panel(name, w, h, face=CREAM, rim=PLUM):
    s = Svg(w, h)
    s.add(rect(8, 14, w - 16, h - 18, darker(face, 0.3), rx=36, opacity=0.5))
    s.add(rect(8, 8, w - 16, h - 18, s.vertical([(0, WHITE), (1, face)]), rx=36, stroke=rim,
               stroke_width=6))
    s.add(rect(28, 22, w - 56, 14, WHITE, rx=7, opacity=0.6))
    s.save(os.path.join(OUT, name + ".svg"))


def swatch():
    """White, so that the button's colour is the picture's colour; a greyer rim darkens it."""
    s = Svg(96, 96)
    s.add(circle(48, 50, 44, "#9a9a9a"))
    s.add(circle(48, 48, 42, "#c8c8c8"))
    s.add(circle(48, 48, 37, WHITE))
    s.add(ellipse(38, 30, 16, 8, WHITE, opacity=0.9))
    s.save(os.path.join(OUT, "swatch.svg"))


def done_mark():
    s = Svg(64, 64)
    s.add(path(rounded_star_path(32, 33, 30, 15), GOLD, stroke=GOLD_DEEP, stroke_width=3))
    s.add(stroke_path("M 20 33 L 29 42 L 45 24", WHITE, 6))
    s.save(os.path.join(OUT, "done.svg"))


def complete_badge():
    s = Svg(800, 560)
    # Ribbon tails, then the rosette with stars around it.
    s.add(poly([(220, 330), (120, 520), (210, 480), (260, 540), (330, 360)], PINK_HOT,
               stroke=darker(PINK_HOT, 0.35), stroke_width=6))
    s.add(poly([(580, 330), (680, 520), (590, 480), (540, 540), (470, 360)], PINK_HOT,
               stroke=darker(PINK_HOT, 0.35), stroke_width=6))
    s.add(rect(80, 150, 640, 230, s.vertical([(0, PINK_LIGHT), (1, PINK)]), rx=110, stroke=PLUM,
               stroke_width=8))
    s.add(rect(130, 170, 540, 30, WHITE, rx=15, opacity=0.5))
    s.add(path(rounded_star_path(400, 120, 95, 48), GOLD, stroke=GOLD_DEEP, stroke_width=7))
    s.add(path(rounded_star_path(400, 122, 50, 25), GOLD_LIGHT))
    for x, y, r in ((160, 80, 26), (640, 80, 26), (90, 300, 18), (710, 300, 18), (250, 40, 14),
                    (550, 40, 14)):
        s.add(path(sparkle_path(x, y, r), GOLD))
    s.save(os.path.join(OUT, "complete.svg"))


def toggle_parts():
    s = Svg(80, 80)
    s.add(rect(6, 6, 68, 68, WHITE, rx=18, stroke=PLUM, stroke_width=6))
    s.save(os.path.join(OUT, "toggle_box.svg"))
    s = Svg(80, 80)
    s.add(stroke_path("M 18 42 L 34 58 L 64 22", PINK_HOT, 12))
    s.save(os.path.join(OUT, "toggle_check.svg"))


def loading_sparkle():
    s = Svg(200, 200)
    for i, (r, col) in enumerate(((90, PINK_LIGHT), (70, LILAC_LIGHT), (50, SKY_LIGHT))):
        s.add(circle(100, 100, r, col, opacity=0.8))
    s.add(path(sparkle_path(100, 100, 60), GOLD, stroke=GOLD_DEEP, stroke_width=4))
    s.save(os.path.join(OUT, "loading.svg"))


# --- pictures the game reads or writes pixel by pixel --------------------------------------

def write_png(file, w, h, pixel):
    """RGBA PNG; pixel(x, y) gives (r, g, b, a) with y = 0 at the top."""
    rows = b"".join(b"\0" + bytes(c for x in range(w) for c in pixel(x, y)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(file), exist_ok=True)
    tmp = file + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, file)


def pattern_tile():
    """32 x 32 cream paper with a soft pink dot and a small lilac one on the diagonal, so the
    repeat reads as polka dots."""
    paper, pink, lilac = (255, 248, 236), (255, 214, 230), (232, 220, 255)

    def px(x, y):
        for (cx, cy, r, col) in ((8, 8, 4.2, pink), (24, 24, 2.6, lilac)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d < r:
                t = min(1.0, r - d)
                return tuple(int(round(p + (c - p) * t)) for p, c in zip(paper, col)) + (255,)
        return paper + (255,)

    write_png(os.path.join(ROOT, "content", "Pattern.png"), 32, 32, px)


def paper():
    """The background's own picture; the pattern is tiled over it when the scene starts."""
    write_png(os.path.join(OUT, "paper.png"), 1024, 1024, lambda x, y: (255, 248, 236, 255))


def main():
    icon_back()
    icon_menu("menu_closed", False)
    icon_menu("menu_open", True)
    icon_day()
    icon_night()
    icon_brush("brush_off", False)
    icon_brush("brush_on", True)
    icon_brush_indicator()
    icon_save()
    icon_controls()
    icon_share()
    icon_undo()
    icon_find()
    find_ring()
    icon_patterns()
    icon_time_lapse()
    panel("panel", 640, 420)
    panel("strip", 1080, 150, face=PINK_PALE)
    swatch()
    done_mark()
    complete_badge()
    toggle_parts()
    loading_sparkle()
    pattern_tile()
    paper()


if __name__ == "__main__":
    main()
