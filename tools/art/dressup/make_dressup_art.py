#!/usr/bin/env python3
"""Writes every dress-up picture: the model, her clothes and jewellery, their icons,
the dress-up interface pieces and the two room backdrops (standard library only).

    python3 tools/art/dressup/make_dressup_art.py [--out CONTENT_DIR] [--layers DIR]

--layers also writes helper layers (the bodysuit alone) that check_dressup.sh uses to
prove that the clothes hide what they should.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # the art kit, svg.py

import accessories as A  # noqa: E402
import garments as G  # noqa: E402
import hair as HR  # noqa: E402
import model as M  # noqa: E402
import rooms  # noqa: E402
import ui  # noqa: E402
from svg import OutlineSvg  # noqa: E402

ICON = 256
ICON_MARGIN = 18
ICON_LINE = 5.5  # outline width in icon pixels
ICON_OUTLINE = "#4e2448"  # one dark plum edge colour for every icon
MAX_ICON_COLOURS = 8

# category -> (folder under DressUp/, folder under DressUp/Icons/, draw functions)
def categories():
    return [
        ("DressUp/Dresses", "Dresses", [lambda s, d=d: G.draw_dress(s, d) for d in G.DRESSES]),
        ("DressUp/Bottoms", "Bottoms", [lambda s, b=b: G.draw_bottom(s, b) for b in G.BOTTOMS]),
        ("DressUp/Shoes", "Shoes", [lambda s, n=n: A.draw_shoes(s, n) for n in range(len(A.SHOES))]),
        ("DressUp/Hairs", "Hairs", [lambda s, f=f: HR.draw_hair(s, f()) for f in HR.HAIRS]),
        ("DressUp/Crown", "Crown", list(A.CROWNS)),
        ("DressUp/Necklace", "Necklace", list(A.NECKLACES)),
        ("DressUp/Bags", "Bags", list(A.BAGS)),
        ("Earrings", "Earrings", [lambda s, n=n: A.draw_earrings(s, n) for n in range(len(A.EARRINGS))]),
    ]


EXPECTED = {"Dresses": 14, "Bottoms": 14, "Shoes": 8, "Hairs": 12, "Crown": 10, "Necklace": 12, "Bags": 10, "Earrings": 12}


def hair_icon_draw(draw):
    """A hair style needs a face inside it to read as hair."""

    def fn(s):
        s.poly([(372, 460), (428, 460), (432, 600), (368, 600)], M.SKIN)
        s.poly(M.FACE, M.SKIN)
        for ex, ey in M.EYES:
            s.ellipse(ex, ey + 6, 22, 28, ICON_OUTLINE)
        s.line([(370, 446), (400, 462), (430, 446)], ICON_OUTLINE, s.ow)
        draw(s)

    return fn


def earring_icon_draw(n):
    """The pair side by side, just apart, so the icon shows the earrings large."""
    probe = OutlineSvg(M.W, M.H, flat=True)
    A.EARRINGS[n](probe, 400, 400, 1)
    gap = (probe.box.x1 - probe.box.x0) * 0.6 + 8

    def fn(s):
        A.draw_earrings(s, n, places=((400 - gap, 400), (400 + gap, 400)))

    return fn


def make_icon(draw):
    probe = OutlineSvg(M.W, M.H, flat=True)
    draw(probe)
    b = probe.box
    k = (ICON - 2 * ICON_MARGIN) / max(b.x1 - b.x0, b.y1 - b.y0)
    s = OutlineSvg(ICON, ICON, flat=True, ow=ICON_LINE / k)
    s.outline = ICON_OUTLINE
    s.group("translate(%.2f %.2f) scale(%.5f)" % (ICON / 2 - k * (b.x0 + b.x1) / 2, ICON / 2 - k * (b.y0 + b.y1) / 2, k))
    draw(s)
    s.end()
    return s


def icon_colours(svg_text):
    return sorted(set(re.findall(r'(?:fill|stroke)="(#[0-9a-f]{6})"', svg_text)))


def write_all(out, layers=None):
    written = []
    problems = []

    def save(s, rel):
        path = os.path.join(out, rel)
        s.save(path)
        written.append(rel)

    for folder, kind, draws in categories():
        if len(draws) != EXPECTED[kind]:
            problems.append("%s has %d items, the game expects %d" % (kind, len(draws), EXPECTED[kind]))
        for n, draw in enumerate(draws):
            s = OutlineSvg(M.W, M.H)
            draw(s)
            save(s, "%s/%d.svg" % (folder, n))
            idraw = hair_icon_draw(draw) if kind == "Hairs" else earring_icon_draw(n) if kind == "Earrings" else draw
            icon = make_icon(idraw)
            cols = icon_colours(icon.text())
            if len(cols) > MAX_ICON_COLOURS:
                problems.append("icon %s/%d uses %d colours: %s" % (kind, n, len(cols), " ".join(cols)))
            save(icon, "DressUp/Icons/%s/%d.svg" % (kind, n))

    # Her eyes, brows, lips and blush are parts of the make-up scene (tools/art/makeup).
    body = OutlineSvg(M.W, M.H)
    M.draw_body(body, face=False)
    save(body, "MakeUp/model_body.svg")
    top = OutlineSvg(M.W, M.H)
    G.draw_blouse(top)
    save(top, "MakeUp/model_top.svg")
    pet = OutlineSvg(M.W, M.H)
    G.draw_petticoat(pet)
    save(pet, "MakeUp/model_second_layer.svg")
    save(rooms.boutique(), "MakeUp/backdrop_dressup.svg")
    save(rooms.vanity(), "MakeUp/backdrop_makeup.svg")
    save(rooms.shoe_display(), "MakeUp/shoe_display.svg")

    save(ui.lock(), "DressUp/UI/lock.svg")
    save(ui.item_frame(), "DressUp/UI/item_frame.svg")
    firsts = [
        lambda s: G.draw_dress(s, G.DRESSES[0]),
        lambda s: G.draw_bottom(s, G.BOTTOMS[2]),
        ui.shoe_side,
        hair_icon_draw(lambda s: HR.draw_hair(s, HR.HAIRS[0]())),
        A.CROWNS[0],
        A.NECKLACES[1],
        A.BAGS[0],
    ]
    for i, draw in enumerate(firsts):
        save(ui.category_button(i, draw), "DressUp/UI/category_%d.svg" % i)
    save(ui.close_button(), "DressUp/UI/close.svg")
    save(ui.popup(), "DressUp/UI/popup.svg")
    save(ui.btn_colour(), "DressUp/UI/btn_colour.svg")
    save(ui.btn_advert(), "DressUp/UI/btn_advert.svg")
    save(ui.toast(), "DressUp/UI/toast.svg")
    save(ui.rate_panel(), "DressUp/UI/rate_panel.svg")
    save(ui.side_panel(), "DressUp/UI/side_panel.svg")

    if layers:
        suit = OutlineSvg(M.W, M.H)
        suit.poly(M.bodysuit_outline(), M.SUIT)
        suit.save(os.path.join(layers, "bodysuit.svg"))
    return written, problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "..", "content")))
    ap.add_argument("--layers", help="also write helper layers for the checks here")
    args = ap.parse_args()
    written, problems = write_all(args.out, args.layers)
    print("wrote %d pictures under %s" % (len(written), args.out))
    for p in problems:
        print("problem:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
