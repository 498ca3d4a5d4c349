#!/usr/bin/env python3
"""Draws the demo scene's pictures (content/Demo/*.png) with the standard library only.

Shapes are filled with 4x4 supersampling so their edges are smooth. Run from anywhere:
    python3 tools/make_demo_art.py
"""
import math
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "art"))
from svg import inside as in_polygon, star_points  # noqa: E402  (the art kit's geometry)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Demo")
SS = 4  # samples per pixel along each axis


def write_png(path, width, height, rows):
    """rows: list of bytearrays of RGBA, top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def shape(width, height, inside, colour_at):
    """inside(x, y) -> bool in pixel space (y down); colour_at(x, y) -> (r, g, b). Both are
    sampled SS x SS times a pixel, so outlines and colour borders inside the shape are smooth."""
    rows = []
    n = SS * SS
    for py in range(height):
        row = bytearray()
        for px in range(width):
            hits = 0
            acc = [0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    x, y = px + (sx + 0.5) / SS, py + (sy + 0.5) / SS
                    if inside(x, y):
                        hits += 1
                        c = colour_at(x, y)
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
            if hits:
                r, g, b = (round(v / hits) for v in acc)
            else:
                r, g, b = colour_at(px + 0.5, py + 0.5)
            row += bytes((r, g, b, round(255 * hits / n)))
        rows.append(row)
    return rows


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def star():
    n = 256
    outer = star_points(128, 136, 120, 50)
    inner = star_points(128, 136, 88, 36)

    def colour(x, y):
        if in_polygon(inner, x, y):
            return lerp((255, 246, 170), (255, 214, 60), y / n)
        return lerp((255, 220, 90), (240, 160, 20), y / n)

    return n, n, shape(n, n, lambda x, y: in_polygon(outer, x, y), colour)


def heart():
    n = 192

    def inside(x, y):
        u = (x - n / 2) / (n * 0.42)
        v = -(y - n * 0.55) / (n * 0.42)
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0

    def colour(x, y):
        shine = max(0.0, 1 - math.hypot(x - n * 0.35, y - n * 0.35) / (n * 0.25))
        return lerp(lerp((255, 120, 170), (220, 40, 110), y / n), (255, 230, 240), shine * 0.8)

    return n, n, shape(n, n, inside, colour)


def rounded_rect(w, h, radius, x, y):
    qx = min(max(x, radius), w - radius)
    qy = min(max(y, radius), h - radius)
    return math.hypot(x - qx, y - qy) <= radius


def button():
    w, h, r = 480, 150, 70

    def colour(x, y):
        # A light top, a deeper bottom edge: reads as a raised pill when tinted.
        if not rounded_rect(w - 12, h - 16, r - 8, x - 6, y - 6):
            return (200, 200, 210)
        return lerp((255, 255, 255), (235, 235, 242), y / h)

    return w, h, shape(w, h, lambda x, y: rounded_rect(w, h, r, x, y), colour)


def background():
    w, h = 540, 960
    rows = []
    top, bottom = (255, 214, 232), (196, 176, 255)
    # A little noise hides the steps of an 8-bit gradient; seeded, so the file never changes.
    rng = random.Random(5)
    for py in range(h):
        row = bytearray()
        for px in range(w):
            t = py / (h - 1)
            c = lerp(top, bottom, t)
            # Soft bokeh dots so the scene does not look flat.
            glow = 0.0
            for (dx, dy, dr) in ((80, 140, 52), (440, 260, 68), (140, 600, 60), (430, 800, 44), (300, 460, 32)):
                d = math.hypot(px - dx, py - dy)
                glow = max(glow, max(0.0, 1 - d / dr))
            c = lerp(c, (255, 255, 255), glow * 0.45)
            c = tuple(min(255, max(0, v + rng.choice((-1, 0, 0, 1)))) for v in c)
            row += bytes((c[0], c[1], c[2], 255))
        rows.append(row)
    return w, h, rows


def ground():
    w, h = 540, 120

    def colour(x, y):
        return lerp((150, 220, 160), (90, 170, 120), y / h)

    def inside(x, y):
        return y >= 28 + 16 * math.sin(x / w * math.pi * 3)

    return w, h, shape(w, h, inside, colour)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("star", star), ("heart", heart), ("button", button), ("background", background),
                       ("ground", ground)):
        w, h, rows = make()
        write_png(os.path.join(OUT, name + ".png"), w, h, rows)
        print("wrote", os.path.relpath(os.path.join(OUT, name + ".png")), w, "x", h)


if __name__ == "__main__":
    main()
