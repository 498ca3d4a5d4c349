"""SVG writer, colour helpers and polygon geometry for the dress-up art.

Everything written here stays inside what SDL_image's SVG renderer (nanosvg) draws:
polygons and paths, circles and ellipses, strokes, per-shape opacity, group transforms
and gradients in user-space coordinates. Patterns on cloth are real shapes placed
inside the garment outline (the renderer has no clip paths or <pattern>).
"""

import math
import os
import sys

# The colour arithmetic and star points are the art's shared ones (tools/art/svg.py).
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from svg import WHITE, hexc, lighter, mix, rgb  # noqa: E402,F401
from svg import star_points as star_pts  # noqa: E402,F401

# ---------------------------------------------------------------------------
# Colour
# ---------------------------------------------------------------------------

INK = "#3b1838"  # the darkest tone any outline is pulled towards: dark plum, never black


def darker(c, t=0.25):
    return mix(c, INK, t)


def luminance(c):
    r, g, b = rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255


def ink(c):
    """Outline colour for a shape of colour c: a dark tone of its own hue."""
    return mix(c, INK, 0.62)


# ---------------------------------------------------------------------------
# Geometry on point lists
# ---------------------------------------------------------------------------


def lerp(a, b, t):
    return a + (b - a) * t


def catmull(pts, closed=False, n=8):
    """Smooth curve through the points (uniform Catmull-Rom), sampled n times a segment."""
    m = len(pts)
    if m < 3:
        return list(pts)
    out = []
    segs = m if closed else m - 1
    for i in range(segs):
        p0 = pts[(i - 1) % m] if closed else pts[max(i - 1, 0)]
        p1 = pts[i % m]
        p2 = pts[(i + 1) % m]
        p3 = pts[(i + 2) % m] if closed else pts[min(i + 2, m - 1)]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(
                tuple(
                    0.5
                    * (
                        2 * p1[j]
                        + (-p0[j] + p2[j]) * t
                        + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                        + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3
                    )
                    for j in (0, 1)
                )
            )
    if not closed:
        out.append(tuple(pts[-1]))
    return out


def length(pts):
    return sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def resample(pts, step):
    """Points every `step` along an open polyline, first and last kept."""
    total = length(pts)
    if total == 0:
        return list(pts)
    n = max(1, int(round(total / step)))
    step = total / n
    out = [tuple(pts[0])]
    seg, pos, d = 0, 0.0, step
    while len(out) < n:
        a, b = pts[seg], pts[seg + 1]
        sl = math.dist(a, b)
        if pos + sl >= d:
            t = (d - pos) / sl if sl else 0
            out.append((lerp(a[0], b[0], t), lerp(a[1], b[1], t)))
            d += step
        else:
            pos += sl
            seg += 1
    out.append(tuple(pts[-1]))
    return out


def _normal(a, b, side):
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy) or 1.0
    return (dy / ln * side, -dx / ln * side)


def edge(pts, step, amp, kind="scallop", side=1, n=6):
    """Decorates an open polyline: scallops, waves or zigzags of height amp.

    side picks which way the bumps face: for a line drawn left to right in screen
    coordinates, side=1 bumps up and side=-1 bumps down."""
    base = resample(pts, step)
    out = [base[0]]
    for i in range(len(base) - 1):
        a, b = base[i], base[i + 1]
        nx, ny = _normal(a, b, side)
        if kind == "zigzag":
            t = 0.5
            out.append((lerp(a[0], b[0], t) + nx * amp, lerp(a[1], b[1], t) + ny * amp))
        else:
            for k in range(1, n):
                t = k / n
                if kind == "scallop":
                    h = math.sin(math.pi * t)
                else:  # wave: alternate up and down
                    h = math.sin(math.pi * t) * (1 if i % 2 == 0 else -1)
                out.append((lerp(a[0], b[0], t) + nx * amp * h, lerp(a[1], b[1], t) + ny * amp * h))
        out.append(b)
    return out


def mirror_x(pts, cx=400):
    """The mirror image of a polyline about x = cx, in reverse order."""
    return [(2 * cx - x, y) for x, y in reversed(pts)]


def mirror_pts(pts, cx=400):
    """The mirror image of a polyline about x = cx, same order."""
    return [(2 * cx - x, y) for x, y in pts]


def area(poly):
    s = 0.0
    for i in range(len(poly)):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % len(poly)]
        s += x1 * y2 - x2 * y1
    return s / 2


def inside(poly, x, y):
    c = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def inside_all(poly, x, y, r):
    """True if a disc of radius r at (x, y) lies inside the polygon (checked at 9 points)."""
    pts = [(x, y)] + [(x + r * math.cos(a), y + r * math.sin(a)) for a in [k * math.pi / 4 for k in range(8)]]
    return all(inside(poly, px, py) for px, py in pts)


def clip(subject, convex):
    """The part of a polygon inside a convex polygon (Sutherland-Hodgman)."""
    s = 1 if area(convex) > 0 else -1

    def ins(p, a, b):
        return s * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

    def cross(p, q, a, b):
        x1, y1 = p
        x2, y2 = q
        x3, y3 = a
        x4, y4 = b
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if den == 0:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    for i in range(len(convex)):
        a, b = convex[i], convex[(i + 1) % len(convex)]
        src, out = out, []
        if not src:
            break
        prev = src[-1]
        for cur in src:
            if ins(cur, a, b):
                if not ins(prev, a, b):
                    out.append(cross(prev, cur, a, b))
                out.append(cur)
            elif ins(prev, a, b):
                out.append(cross(prev, cur, a, b))
            prev = cur
    return out


def ellipse_pts(cx, cy, rx, ry, n=40, a0=0.0, a1=2 * math.pi):
    return [(cx + rx * math.cos(lerp(a0, a1, k / n)), cy + ry * math.sin(lerp(a0, a1, k / n))) for k in range(n + 1)]


def heart_pts(cx, cy, s):
    """Heart about 2s wide centred on (cx, cy), tip down."""
    out = []
    for k in range(48):
        t = 2 * math.pi * k / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        out.append((cx + x * s / 16, cy - y * s / 16 - s * 0.1))
    return out


def flower_pts(cx, cy, r, petals=5, depth=0.35, rot=0.0):
    out = []
    for k in range(petals * 12):
        a = 2 * math.pi * k / (petals * 12) + math.radians(rot)
        rr = r * (1 - depth + depth * abs(math.cos(petals * a / 2)))
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def rotate_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def offset_band(centre, widths):
    """Closed outline of a tube of varying width along a polyline (left edge down, right edge up)."""
    left, right = [], []
    for i, p in enumerate(centre):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, len(centre) - 1)]
        nx, ny = _normal(a, b, 1)
        w = widths[i] / 2
        left.append((p[0] - nx * w, p[1] - ny * w))
        right.append((p[0] + nx * w, p[1] + ny * w))
    return left + list(reversed(right))


# ---------------------------------------------------------------------------
# SVG document
# ---------------------------------------------------------------------------


def num(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


class Box:
    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x, y):
        self.x0, self.y0 = min(self.x0, x), min(self.y0, y)
        self.x1, self.y1 = max(self.x1, x), max(self.y1, y)

    @property
    def empty(self):
        return self.x0 > self.x1


class Svg:
    """One picture: gradients and shapes in painting order.

    flat=True draws the icon style: no gradients, no translucent shading, so each
    region keeps one flat colour. ow is the outline width in the picture's units."""

    def __init__(self, w, h, flat=False, ow=5.0):
        self.w, self.h = w, h
        self.flat = flat
        self.ow = ow
        self.outline = None  # flat style: the one outline colour every shape edge takes
        self.defs = []
        self.body = []
        self.box = Box()
        self._n = 0
        self._track = [True]

    # -- bookkeeping ---------------------------------------------------------
    def _pts(self, pts):
        if self._track[-1]:
            for x, y in pts:
                self.box.add(x, y)

    def untracked(self):
        """Shapes drawn until the matching tracked() call do not count for the icon crop."""
        self._track.append(False)

    def tracked(self):
        self._track.pop()

    def _attr(self, fill, stroke, sw, opacity, extra="", edge=True):
        if stroke and self.flat and self.outline and (edge or luminance(stroke) < 0.5):
            stroke = self.outline
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke,
                num(sw if sw is not None else self.ow),
            )
        if opacity is not None and opacity < 1:
            a += ' opacity="%s"' % ("%.2f" % opacity).rstrip("0")
        return a + extra

    # -- gradients -----------------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            op = ' stop-opacity="%.2f"' % s[2] if len(s) > 2 else ""
            out.append('<stop offset="%.3f" stop-color="%s"%s/>' % (s[0], s[1], op))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        """A user-space linear gradient, or its middle colour in the flat style."""
        if self.flat:
            return stops[len(stops) // 2][1]
        self._n += 1
        gid = "g%d" % self._n
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, num(x1), num(y1), num(x2), num(y2), self._stops(stops))
        )
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, flat_colour=None):
        if self.flat:
            return flat_colour or stops[0][1]
        self._n += 1
        gid = "g%d" % self._n
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, num(cx), num(cy), num(r), self._stops(stops))
        )
        return "url(#%s)" % gid

    def cloth(self, base, x0, x1):
        """Side-lit cloth: darker at both edges, a soft sheen left of centre."""
        return self.lin(
            x0,
            0,
            x1,
            0,
            [(0, darker(base, 0.16)), (0.32, lighter(base, 0.22)), (0.5, base), (1, darker(base, 0.2))],
        )

    # -- shapes --------------------------------------------------------------
    def poly(self, pts, fill, stroke=None, sw=None, opacity=None, closed=True, extra=""):
        if len(pts) < 2:
            return
        self._pts(pts)
        d = "M" + " ".join("%s %s" % (num(x), num(y)) for x, y in pts) + (" Z" if closed else "")
        self.body.append('<path d="%s"%s/>' % (d, self._attr(fill if closed else None, stroke, sw, opacity, extra, edge=closed)))

    def line(self, pts, stroke, sw=None, opacity=None):
        self.poly(pts, None, stroke, sw, opacity, closed=False)

    def circle(self, cx, cy, r, fill, stroke=None, sw=None, opacity=None):
        self._pts([(cx - r, cy - r), (cx + r, cy + r)])
        self.body.append(
            '<circle cx="%s" cy="%s" r="%s"%s/>' % (num(cx), num(cy), num(r), self._attr(fill, stroke, sw, opacity))
        )

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=None, opacity=None, rot=0):
        m = max(rx, ry) if rot else 0
        self._pts([(cx - (m or rx), cy - (m or ry)), (cx + (m or rx), cy + (m or ry))])
        tr = ' transform="rotate(%s %s %s)"' % (num(rot), num(cx), num(cy)) if rot else ""
        self.body.append(
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
            % (num(cx), num(cy), num(rx), num(ry), self._attr(fill, stroke, sw, opacity, tr))
        )

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=None, opacity=None):
        self._pts([(x, y), (x + w, y + h)])
        r = ' rx="%s" ry="%s"' % (num(rx), num(rx)) if rx else ""
        self.body.append(
            '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
            % (num(x), num(y), num(w), num(h), r, self._attr(fill, stroke, sw, opacity))
        )

    def shade(self, pts, colour, opacity):
        """A translucent shading shape; left out of the flat style."""
        if not self.flat:
            self.poly(pts, colour, opacity=opacity)

    def group(self, transform):
        self.body.append('<g transform="%s">' % transform)

    def end(self):
        self.body.append("</g>")

    # -- output --------------------------------------------------------------
    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (
            self.w,
            self.h,
            self.w,
            self.h,
        )
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(self.text())
        os.replace(tmp, path)
