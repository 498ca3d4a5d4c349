#!/usr/bin/env python3
"""Writes the make-up salon's pictures: the parts laid over the model's face (eyes, lids,
lenses, brows, lips), the pictures the brushes reveal, the painted layers' blank textures,
the tools, the buttons and every item's icon (standard library only).

    python3 tools/art/makeup/make_makeup_art.py [--out CONTENT_DIR]
"""

import argparse
import os
import struct
import sys
import zlib

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "dressup"))
sys.path.insert(0, os.path.join(here, ".."))  # the art kit, svg.py

import face_parts as F  # noqa: E402
import model as M  # noqa: E402
import tools_art as T  # noqa: E402
from svg import OutlineSvg, ink_darker, lighter  # noqa: E402

ICON = 200


def write_png(path, w, h, rgba=(0, 0, 0, 0)):
    """A picture of one colour (the painted layers start fully transparent)."""
    row = b"\x00" + bytes(rgba) * w
    raw = row * h

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "wb") as f:
        f.write(png)
    os.replace(path + ".tmp", path)


# -- icons -----------------------------------------------------------------------------------


def card(round_=False):
    s = OutlineSvg(ICON, ICON)
    if round_:
        s.circle(100, 104, 94, ink_darker(T.PINK, 0.3), opacity=0.4)
        s.circle(100, 100, 92, s.rad(100, 80, 100, [(0, "#ffffff"), (1, "#fff0f6")]), T.PINK, 8)
    else:
        s.rect(8, 8, 184, 184, s.lin(0, 8, 0, 192, [(0, "#ffffff"), (1, "#fff0f6")]), 36, T.PINK, 8)
    return s


def skin_patch(s, round_=False):
    if round_:
        s.circle(100, 100, 74, M.SKIN)
    else:
        s.rect(26, 26, 148, 148, M.SKIN, 26)


def framed(s, centre, width, draw, size=148):
    """Draws `draw` (in the model's canvas pixels) so that `width` canvas pixels around
    `centre` fill `size` icon pixels."""
    k = size / width
    s.group(F.xf(100 - k * centre[0], 100 - k * centre[1], k))
    with F.left_side_only():
        draw(s)
    s.end()


def iris(s, ex, ey, o, n):
    """The lens picture as her iris, where the scene puts it on the open eye."""
    r = 31
    s.group(F.xf(ex + 2 * o - r, ey + 6 - r, 2 * r / F.LENS_SIZE))
    F.lens(s, n)
    s.end()


def left_eye(s, lens_n=0, lashes=None):
    ex, ey, o = F.sides()[0]
    s.poly(F.ellipse_pts(ex, ey, 40, 46, 36), F.WHITE, F.LASH, 3)
    iris(s, ex, ey, o, lens_n)
    s.line(F.ellipse_pts(ex, ey, 42, 48, 24, 3.1416 * 1.05, 3.1416 * 1.95), F.LASH, 8)
    if lashes is None:
        F.base_lashes(s)
    else:
        F.eye_lashes(s, lashes)


def eye_icon(draw_under=None, lens_n=0, lashes=None, centre=(338, 338), width=150):
    s = card()
    skin_patch(s)

    def draw(t):
        if draw_under:
            draw_under(t)
        left_eye(t, lens_n, lashes)

    framed(s, centre, width, draw)
    return s


def icons():
    """(resource path, picture) of every item's icon and of the six category buttons."""
    out = []
    for n in range(len(F.SHADES)):
        out.append(("MakeUp/Icons/EyeShades/%d" % n, eye_icon(lambda t, n=n: F.eye_shade(t, n))))
    for n in range(len(F.LASHES)):
        out.append(("MakeUp/Icons/Lashes/%d" % n, eye_icon(lashes=n)))
    for n in range(len(F.BLUSHES)):
        out.append(("MakeUp/Icons/Blush/%d" % n, eye_icon(lambda t, n=n: F.blush(t, n), centre=(310, 380), width=170)))
    for n in range(len(F.BROWS_STYLES)):
        out.append(("MakeUp/Icons/Eyebrows/%d" % n, eye_icon(lambda t, n=n: F.eyebrows(t, n), centre=(336, 322))))
    for n in range(len(F.LIPSTICKS)):
        s = card()
        skin_patch(s)
        framed(s, M.MOUTH, 92, F.lipstick_lips(n, 1))
        out.append(("MakeUp/Icons/Lipsticks/%d" % n, s))
    # A lens button's picture is named "s" and the lens number: the lens it puts on is read
    # from that name.
    for k in range(1, len(F.LENSES)):
        out.append(("MakeUp/Icons/Lenses/s%d" % k, eye_icon(lens_n=k, centre=(335, 345), width=128)))
    # The category buttons show the first item of their list in a round frame.
    firsts = [
        lambda t: (F.eye_shade(t, 0), left_eye(t)),
        lambda t: left_eye(t, lashes=1),
        lambda t: (F.blush(t, 0), left_eye(t)),
        lambda t: (F.eyebrows(t, 0), left_eye(t)),
        F.lipstick_lips(0, 1),
        lambda t: left_eye(t, lens_n=3),
    ]
    places = [((338, 338), 150), ((338, 338), 150), ((310, 380), 170), ((336, 322), 150), (M.MOUTH, 92),
              ((335, 345), 128)]
    for i, (draw, (centre, width)) in enumerate(zip(firsts, places)):
        s = card(round_=True)
        skin_patch(s, round_=True)
        framed(s, centre, width, draw, size=136)
        out.append(("MakeUp/Icons/Categories/%d" % i, s))
    return out


# -- everything --------------------------------------------------------------------------------


def pictures():
    out = []
    P, E, B, L = F.PAINT, F.EYES, F.BROWS, F.LIPS
    out.append(("MakeUp/Face/eyes_open", E.picture(F.eyes_open)))
    out.append(("MakeUp/Face/eyes_closed", E.picture(F.eyes_closed)))
    for n in range(len(F.LENSES)):
        s = OutlineSvg(F.LENS_SIZE, F.LENS_SIZE)
        F.lens(s, n)
        out.append(("MakeUp/Lenses/%s" % (n if n else "natural"), s))
    for n in range(len(F.SHADES)):
        out.append(("Eye Shades/%d" % n, P.picture(lambda s, n=n: F.eye_shade(s, n))))
    for n in range(len(F.LASHES)):
        out.append(("Eye Lashes/%d" % n, P.picture(lambda s, n=n: F.eye_lashes(s, n))))
    for n in range(len(F.BLUSHES)):
        out.append(("Blush/%d" % n, P.picture(lambda s, n=n: F.blush(s, n))))
    # The lashes layer starts as the flicks she has before any mascara.
    out.append(("MakeUp/Canvas/lashes", P.picture(F.base_lashes)))
    out.append(("MakeUp/Canvas/lashes_blank", P.picture(F.base_lashes)))
    for n in range(len(F.BROWS_STYLES)):
        out.append(("Eyebrow/%d" % n, B.picture(lambda s, n=n: F.eyebrows(s, n))))
    # Lips/n, n+10 and n+20: lipstick n in shape 0 (laughing), 2 (pout) and 1 (at rest).
    for n in range(len(F.LIPSTICKS)):
        for shape, offset in ((0, 0), (2, 10), (1, 20)):
            out.append(("Lips/%d" % (n + offset), L.picture(F.lipstick_lips(n, shape))))
    for shape in (0, 1, 2):
        out.append(("MakeUp/Face/lips_natural_%d" % shape,
                    L.picture(lambda s, shape=shape: F.lips(s, F.NATURAL_LIPS, shape))))
    out.append(("MakeUp/Tools/eye_shade_brush", T.eye_shade_brush()))
    out.append(("MakeUp/Tools/blush_brush", T.blush_brush()))
    for n, (_, _, cap) in enumerate(F.LASHES):
        out.append(("MakeUp/Tools/lashes_brush_%d" % n, T.wand(cap)))
    out.append(("MakeUp/Tools/holder", T.holder()))
    out.append(("MakeUp/Tools/lens_case", T.lens_case()))
    out.append(("MakeUp/UI/save", T.save_button()))
    out.append(("MakeUp/UI/share", T.share_button()))
    out.append(("MakeUp/UI/menu", T.menu_button()))
    return out + icons()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "..", "content")))
    args = ap.parse_args()
    written = 0
    for rel, s in pictures():
        s.save(os.path.join(args.out, rel + ".svg"))
        written += 1
    w, h = F.PAINT.size
    for name in ("eye_shade", "blush", "transparent"):
        write_png(os.path.join(args.out, "MakeUp/Canvas/%s.png" % name), w, h)
        written += 1
    print("wrote %d pictures under %s" % (written, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
