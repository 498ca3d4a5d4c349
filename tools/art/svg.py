"""A very small SVG writer and the shared palette of the game's art.

Everything here stays inside what SDL_image's SVG renderer draws: plain shapes and
paths, strokes, per-shape opacity, transforms, and gradients in user-space or
percentage coordinates. No text, <use>, clip paths, masks, filters or rgba().
"""
import colorsys
import math
import os

# One palette for every picture: soft pinks, lilac, sky blue, gold accents.
PINK = "#ff8fc0"
PINK_LIGHT = "#ffd3e6"
PINK_PALE = "#fff0f6"
PINK_HOT = "#ff5c9d"
ROSE = "#e8457f"
PLUM = "#7a3d6e"  # outlines and dark details
LILAC = "#c7a8f2"
LILAC_LIGHT = "#e8dcff"
LILAC_DEEP = "#9870d8"
SKY = "#9fd8ff"
SKY_LIGHT = "#dff3ff"
SKY_DEEP = "#5fb4f0"
GOLD = "#ffc93c"
GOLD_LIGHT = "#fff0a8"
GOLD_DEEP = "#e39b1b"
MINT = "#a6ecc6"
GRASS = "#8fdc8a"
GRASS_DEEP = "#5fbf6a"
PEACH = "#ffd2b0"
WHITE = "#ffffff"
CREAM = "#fff8ec"


def _clamp(v):
    return max(0, min(255, int(round(v))))


def rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i : i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % (_clamp(r), _clamp(g), _clamp(b))


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def darker(c, t=0.25):
    return mix(c, "#3a1030", t)


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return hexc(r * 255, g * 255, b * 255)


def num(v):
    """Short, stable number text (keeps the files small and diffs quiet)."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if isinstance(v, (int, float)):
            v = num(v)
        out.append('%s="%s"' % (name, v))
    return (" " + " ".join(out)) if out else ""


def el(tag, **kw):
    return "<%s%s/>" % (tag, attrs(kw))


def g(children, **kw):
    if isinstance(children, str):
        children = [children]
    return "<g%s>%s</g>" % (attrs(kw), "".join(children))


def circle(cx, cy, r, fill, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def rect(x, y, w, h, fill, rx=None, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, ry=rx, fill=fill, **kw)


def path(d, fill="none", **kw):
    return el("path", d=d, fill=fill, **kw)


def poly(points, fill, **kw):
    pts = " ".join("%s,%s" % (num(float(x)), num(float(y))) for x, y in points)
    return el("polygon", points=pts, fill=fill, **kw)


def line(x1, y1, x2, y2, stroke, width, **kw):
    return el(
        "line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=width, stroke_linecap="round", **kw
    )


def stroke_path(d, stroke, width, **kw):
    return path(d, fill="none", stroke=stroke, stroke_width=width, stroke_linecap="round", stroke_linejoin="round", **kw)


def pts_path(points, closed=True):
    d = "M " + " L ".join("%s %s" % (num(float(x)), num(float(y))) for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90.0, soft=0.35):
    """A star whose points are rounded: quadratic curves through each tip."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(pts)
    segs = []
    for i in range(m):
        p, q = pts[i], pts[(i + 1) % m]
        segs.append(((p[0] + q[0]) / 2, (p[1] + q[1]) / 2))
    d = "M %s %s" % (num(segs[-1][0]), num(segs[-1][1]))
    for i in range(m):
        tip = pts[i]
        end = segs[i]
        d += " Q %s %s %s %s" % (num(tip[0]), num(tip[1]), num(end[0]), num(end[1]))
    return d + " Z"


def sparkle_path(cx, cy, r, thin=0.28):
    """Four-pointed twinkle star with curved (concave) sides."""
    k = r * thin
    return (
        "M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z"
        % tuple(
            num(float(v))
            for v in (
                cx, cy - r,
                cx + k, cy - k, cx + r, cy,
                cx + k, cy + k, cx, cy + r,
                cx - k, cy + k, cx - r, cy,
                cx - k, cy - k, cx, cy - r,
            )
        )
    )


def heart_path(cx, cy, s):
    """Heart about 2s wide, centred on (cx, cy), tip at the bottom."""
    pts = [
        (0, -0.4),
        (-0.2, -0.9), (-1.0, -0.9), (-1.0, -0.25),
        (-1.0, 0.25), (-0.4, 0.55), (0, 0.95),
        (0.4, 0.55), (1.0, 0.25), (1.0, -0.25),
        (1.0, -0.9), (0.2, -0.9), (0, -0.4),
    ]
    p = ["%s %s" % (num(cx + x * s), num(cy + y * s)) for x, y in pts]
    return "M %s C %s, %s, %s C %s, %s, %s C %s, %s, %s C %s, %s, %s Z" % tuple(p)


class Svg:
    """One picture: its gradients (defs) and its shapes, in painting order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next = 0

    def _id(self, kind):
        self._next += 1
        return "%s%d" % (kind, self._next)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(el("stop", offset=num(float(off)), stop_color=col, stop_opacity=op))
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2):
        """Gradient along a line in the user space of the shape that uses it."""
        gid = self._id("l")
        self.defs.append(
            "<linearGradient%s>%s</linearGradient>"
            % (attrs(dict(id=gid, gradientUnits="userSpaceOnUse", x1=x1, y1=y1, x2=x2, y2=y2)), self._stops(stops))
        )
        return "url(#%s)" % gid

    def vertical(self, stops):
        """Top-to-bottom gradient over the shape's own box."""
        gid = self._id("v")
        self.defs.append(
            '<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient>'
            % (gid, self._stops(stops))
        )
        return "url(#%s)" % gid

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self._id("r")
        self.defs.append(
            "<radialGradient%s>%s</radialGradient>"
            % (attrs(dict(id=gid, gradientUnits="userSpaceOnUse", cx=cx, cy=cy, r=r, fx=fx, fy=fy)), self._stops(stops))
        )
        return "url(#%s)" % gid

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.width,
            self.height,
            self.width,
            self.height,
        )
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(self.text())
        os.replace(tmp, path)
