#!/usr/bin/env python3
"""The game's icon: a gold crown on a pink rounded tile with a gold rim and sparkles.

Writes content/Common/icon.svg (256 x 256). The desktop's PNG sizes are drawn from it by
scripts/make-icons.sh, through the same SVG renderer the game uses."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import (GOLD, GOLD_DEEP, GOLD_LIGHT, LILAC_DEEP, PINK, PINK_HOT, PLUM, SKY_DEEP, WHITE,  # noqa: E402
                 Svg, circle, darker, ellipse, heart_path, path, rect, sparkle_path)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def icon():
    svg = Svg(256, 256)
    tile = svg.linear([(0, "#ffc2de"), (0.55, PINK), (1, "#f56fab")], 0, 8, 0, 248)
    svg.add(rect(10, 16, 236, 232, darker(PINK_HOT, 0.35), rx=56))
    svg.add(rect(8, 8, 240, 232, tile, rx=56, stroke=GOLD, stroke_width=8))
    svg.add(ellipse(128, 40, 88, 16, WHITE, opacity=0.3))

    # the crown: three points with round gold tips, a band, and a heart in the middle
    crown = svg.linear([(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DEEP)], 0, 60, 0, 196)
    svg.add(path("M 52 190 L 40 86 L 92 126 L 128 62 L 164 126 L 216 86 L 204 190 Q 128 176 52 190 Z",
                 darker(PINK_HOT, 0.4), transform="translate(4 8)", opacity=0.45))
    svg.add(path("M 52 190 L 40 86 L 92 126 L 128 62 L 164 126 L 216 86 L 204 190 Q 128 176 52 190 Z",
                 crown, stroke=PLUM, stroke_width=7, stroke_linejoin="round"))
    svg.add(path("M 58 186 Q 128 172 198 186", "none", stroke=GOLD_LIGHT, stroke_width=5, stroke_linecap="round",
                 opacity=0.8))
    for x, y in [(40, 84), (128, 58), (216, 84)]:
        svg.add(circle(x, y, 15, GOLD_LIGHT, stroke=PLUM, stroke_width=6))
    svg.add(path(heart_path(128, 150, 22), PINK_HOT, stroke=WHITE, stroke_width=5))
    svg.add(circle(80, 160, 10, LILAC_DEEP, stroke=WHITE, stroke_width=3))
    svg.add(circle(176, 160, 10, SKY_DEEP, stroke=WHITE, stroke_width=3))

    for x, y, r, col in [(206, 40, 20, GOLD_LIGHT), (46, 222, 14, GOLD_LIGHT), (222, 212, 10, WHITE), (34, 40, 9, WHITE)]:
        svg.add(path(sparkle_path(x, y, r), fill=col))
    out = os.path.join(ROOT, "content", "Common", "icon.svg")
    svg.save(out)
    print("wrote content/Common/icon.svg (256x256)")


if __name__ == "__main__":
    icon()
