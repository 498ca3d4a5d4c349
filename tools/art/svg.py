"""The art's SVG kit: the shared palette, colour arithmetic, point geometry, and two ways of
writing a picture:

- Svg: shapes as element strings, two decimals (home, selection, common, promotions, the icon,
  the colour-by-number scene's own art);
- OutlineSvg: shapes drawn with one outline width and tone, one decimal, shaded or in the flat
  icon style, with the box they cover (the dress-up, make-up and spa art).

Everything here stays inside what SDL_image's SVG renderer draws: plain shapes and
paths, strokes, per-shape opacity, transforms, and gradients in user-space or
percentage coordinates. No text, <use>, clip paths, masks, filters or rgba().
Patterns on cloth are real shapes placed inside the garment outline (the renderer has no clip
paths or <pattern>).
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


SHADOW = "#3a1030"  # what darker() pulls a colour towards
INK = "#3b1838"  # the dress-up art's darkest outline tone: dark plum, never black


def darker(c, t=0.25, towards=SHADOW):
    return mix(c, towards, t)


def ink_darker(c, t=0.25):
    """darker() towards the dress-up art's ink."""
    return darker(c, t, INK)


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def luminance(c):
    r, g, b = rgb(c)
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255


def ink(c):
    """Outline colour for a shape of colour c: a dark tone of its own hue."""
    return mix(c, INK, 0.62)


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb((h % 360) / 360.0, s, v)
    return hexc(r * 255, g * 255, b * 255)


def num(v, places=2):
    """Short, stable number text (keeps the files small and diffs quiet): at most `places`
    decimals, no trailing zeros, never "-0"."""
    if isinstance(v, float):
        s = "%.*f" % (places, v)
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


# ---------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------


class Picture:
    """One SVG file: its gradients (defs) and its shapes, in painting order.

    width and height are the file's size in pixels; view_box the user-space box drawn into it
    (by default the same size from the origin)."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.view_box = "0 0 %d %d" % (width, height)
        self.defs = []
        self.body = []
        self._next = 0

    def _id(self, kind):
        self._next += 1
        return "%s%d" % (kind, self._next)

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">' % (
            self.width,
            self.height,
            self.view_box,
        )
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(self.text())
        os.replace(tmp, path)


class Svg(Picture):
    """A picture built from element strings (circle(), path(), g(), ...) added in order."""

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


def _n1(v):
    return num(v, 1)


class OutlineSvg(Picture):
    """A picture drawn shape by shape, every edge outlined ow wide, numbers to one decimal.

    flat=True draws the icon style: no gradients, no translucent shading, so each
    region keeps one flat colour. ow is the outline width in the picture's units."""

    def __init__(self, w, h, flat=False, ow=5.0):
        super().__init__(w, h)
        self.flat = flat
        self.ow = ow
        self.outline = None  # flat style: the one outline colour every shape edge takes
        self.box = Box()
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
                _n1(sw if sw is not None else self.ow),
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
        gid = self._id("g")
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, _n1(x1), _n1(y1), _n1(x2), _n1(y2), self._stops(stops))
        )
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, flat_colour=None):
        if self.flat:
            return flat_colour or stops[0][1]
        gid = self._id("g")
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, _n1(cx), _n1(cy), _n1(r), self._stops(stops))
        )
        return "url(#%s)" % gid

    def cloth(self, base, x0, x1):
        """Side-lit cloth: darker at both edges, a soft sheen left of centre."""
        return self.lin(
            x0,
            0,
            x1,
            0,
            [(0, ink_darker(base, 0.16)), (0.32, lighter(base, 0.22)), (0.5, base), (1, ink_darker(base, 0.2))],
        )

    # -- shapes --------------------------------------------------------------
    def poly(self, pts, fill, stroke=None, sw=None, opacity=None, closed=True, extra=""):
        if len(pts) < 2:
            return
        self._pts(pts)
        d = "M" + " ".join("%s %s" % (_n1(x), _n1(y)) for x, y in pts) + (" Z" if closed else "")
        self.body.append('<path d="%s"%s/>' % (d, self._attr(fill if closed else None, stroke, sw, opacity, extra, edge=closed)))

    def line(self, pts, stroke, sw=None, opacity=None):
        self.poly(pts, None, stroke, sw, opacity, closed=False)

    def circle(self, cx, cy, r, fill, stroke=None, sw=None, opacity=None):
        self._pts([(cx - r, cy - r), (cx + r, cy + r)])
        self.body.append(
            '<circle cx="%s" cy="%s" r="%s"%s/>' % (_n1(cx), _n1(cy), _n1(r), self._attr(fill, stroke, sw, opacity))
        )

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=None, opacity=None, rot=0):
        m = max(rx, ry) if rot else 0
        self._pts([(cx - (m or rx), cy - (m or ry)), (cx + (m or rx), cy + (m or ry))])
        tr = ' transform="rotate(%s %s %s)"' % (_n1(rot), _n1(cx), _n1(cy)) if rot else ""
        self.body.append(
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
            % (_n1(cx), _n1(cy), _n1(rx), _n1(ry), self._attr(fill, stroke, sw, opacity, tr))
        )

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=None, opacity=None):
        self._pts([(x, y), (x + w, y + h)])
        r = ' rx="%s" ry="%s"' % (_n1(rx), _n1(rx)) if rx else ""
        self.body.append(
            '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
            % (_n1(x), _n1(y), _n1(w), _n1(h), r, self._attr(fill, stroke, sw, opacity))
        )

    def shade(self, pts, colour, opacity):
        """A translucent shading shape; left out of the flat style."""
        if not self.flat:
            self.poly(pts, colour, opacity=opacity)

    def group(self, transform):
        self.body.append('<g transform="%s">' % transform)

    def end(self):
        self.body.append("</g>")
