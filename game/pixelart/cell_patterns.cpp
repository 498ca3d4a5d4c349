// CellPatterns: the shapes and fills drawn once, supersampled, into one sheet.
#include "game/pixelart/cell_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace glim::CellPatterns {

namespace {

/// Each tile is drawn at this many samples per pixel side, then averaged.
constexpr int Supersample = 4;
constexpr int Side = TileSize * Supersample;
constexpr int SheetColumns = 8;
/// Outline width and the sizes of the inner marks, in units of half the tile.
constexpr double Outline = 0.2;
constexpr double DotRadius = 0.3;
constexpr double HoleRadius = 0.34;

struct Point {
    double x, y;
};

// Counts the edges crossed by a ray going right from the point; an odd count means inside. The
// half-open test on y counts a shared corner once and skips level edges, so the division is never
// by zero. For the triangle `up` at (0, 0), one slanted edge is met at x = 0.54 and the other at
// -0.54, so one crossing lies to the right and the point is inside.
bool inPolygon(const std::vector<Point>& poly, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

std::vector<Point> starPoints() {
    std::vector<Point> p;
    // Outer and inner corners alternate, 36 degrees apart and starting straight up; the shift puts
    // the top corner at y = 0.92.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 0.6 : 1.0;
        const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        p.push_back({r * std::cos(a), r * std::sin(a) - 0.08});
    }
    return p;
}

/// Whether (x, y), in [-1, 1] with y up, lies inside shape s.
bool insideShape(int s, double x, double y) {
    static const std::vector<Point> up = {{0, 0.95}, {-1.0, -0.8}, {1.0, -0.8}};
    static const std::vector<Point> down = {{0, -0.95}, {-1.0, 0.8}, {1.0, 0.8}};
    static const std::vector<Point> star = starPoints();
    switch (s) {
        case 0:
            return x * x + y * y <= 0.92 * 0.92;
        case 1:
            return std::fabs(x) <= 0.8 && std::fabs(y) <= 0.8;
        case 2:
            return inPolygon(up, x, y);
        case 3:
            return std::fabs(x) + std::fabs(y) <= 1.0;
        case 4:
            return inPolygon(down, x, y);
        case 5:
            return inPolygon(star, x, y);
        case 6: {
            // The well-known heart curve, (X^2 + Y^2 - 1)^3 - X^2 * Y^3 <= 0. The factor 1.2
            // shrinks it to fit the tile, and 0.12 lowers it by 0.1.
            const double X = x * 1.2, Y = y * 1.2 + 0.12;
            const double q = X * X + Y * Y - 1;
            return q * q * q - X * X * Y * Y * Y <= 0;
        }
        default:
            return (std::fabs(x) <= 0.34 && std::fabs(y) <= 0.9) ||
                   (std::fabs(y) <= 0.34 && std::fabs(x) <= 0.9);
    }
}

/// A shape at Side x Side samples (top row first): which lie inside, each one's distance to the
/// outside (3-4 chamfer, samples x 3), and the shape's centre.
struct ShapeSamples {
    std::vector<std::uint8_t> in;
    std::vector<int> distance;
    double cx = 0, cy = 0;
};

ShapeSamples sampleShape(int shape) {
    // The middle of sample i on a scale from -1 to 1. Rows run downward, so y is negated where it
    // is used.
    auto unit = [](int i) { return (i + 0.5) * 2.0 / Side - 1; };
    ShapeSamples s;
    s.in.assign(static_cast<std::size_t>(Side) * Side, 0);
    double area = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const bool i = insideShape(shape, unit(x), -unit(y));
            s.in[static_cast<std::size_t>(y) * Side + x] = i;
            if (i) s.cx += unit(x), s.cy += -unit(y), ++area;
        }
    // The mean position of the inside samples. A new shape must cover at least one sample, or this
    // divides by zero.
    s.cx /= area, s.cy /= area;

    constexpr int Far = 1 << 20;
    std::vector<int>& d = s.distance;
    d.resize(s.in.size());
    // Far stands above the real distances in a tile and leaves room to add 3 or 4 without
    // overflow.
    for (std::size_t i = 0; i < s.in.size(); ++i) d[i] = s.in[i] ? Far : 0;
    auto at = [&](int x, int y) -> int {
        // Beyond the tile counts as outside, so a shape touching the border gets its outline there
        // as well.
        if (x < 0 || y < 0 || x >= Side || y >= Side) return 0;
        return d[static_cast<std::size_t>(y) * Side + x];
    };
    // Two passes carry the distances in place: this one from the left and upper neighbours, the
    // next from the right and lower ones. The scan order matters, as a sample reads neighbours
    // already dealt with in the same pass. A straight step costs 3 and a diagonal 4, close to 3 *
    // 1.41; the second sample in from a straight side gets 6.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            int& v = d[static_cast<std::size_t>(y) * Side + x];
            if (v == 0) continue;
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                          at(x + 1, y - 1) + 4});
        }
    for (int y = Side - 1; y >= 0; --y)
        for (int x = Side - 1; x >= 0; --x) {
            int& v = d[static_cast<std::size_t>(y) * Side + x];
            if (v == 0) continue;
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                          at(x - 1, y + 1) + 4});
        }
    return s;
}

/// Pattern k at Side x Side samples (1 inked), top row first, from its shape's samples.
std::vector<std::uint8_t> drawPattern(int k, const ShapeSamples& shape) {
    // The remainder k % Shapes, taken in makeSheet, picks the shape and the quotient picks the
    // fill, so the patterns run through the shapes before the fill changes.
    const int fill = k / Shapes % Fills;
    auto unit = [](int i) { return (i + 0.5) * 2.0 / Side - 1; };
    const std::vector<std::uint8_t>& in = shape.in;
    const std::vector<int>& d = shape.distance;
    const double cx = shape.cx, cy = shape.cy;
    const double toUnits = 2.0 / Side / 3;

    std::vector<std::uint8_t> out(in.size());
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * Side + x;
            if (!in[i]) continue;
            // Measured from the shape's centre and not the tile's, so that dots, holes and halves
            // sit right in a triangle, whose centre lies off the tile's. v grows upward.
            const double u = unit(x) - cx, v = -unit(y) - cy;
            // d counts 3 to a sample and a sample is 2 / Side units, so 0.2 units is a band a
            // tenth of the tile wide.
            const bool edge = d[i] * toUnits < Outline;
            bool on = true;
            switch (fill) {
                case 0:
                    break;
                case 1:
                    on = edge;
                    break;
                case 2:
                    on = edge || u * u + v * v <= DotRadius * DotRadius;
                    break;
                case 3:
                    on = edge || u < 0;
                    break;
                case 4:
                    on = edge || v < 0;
                    break;
                case 5:
                    on = edge || u > 0;
                    break;
                case 6:
                    on = edge || v > 0;
                    break;
                default:
                    on = u * u + v * v > HoleRadius * HoleRadius;
                    break;
            }
            out[i] = on;
        }
    return out;
}

std::shared_ptr<Texture2D> makeSheet() {
    const int rows = (Count + SheetColumns - 1) / SheetColumns;
    auto sheet =
        Texture2D::create(SheetColumns * TileSize, rows * TileSize, Color::clear(), "CellPatterns");
    // White even where transparent, so bilinear filtering mixes no dark fringe into the edges.
    std::vector<Color32> px(static_cast<std::size_t>(sheet->width()) * sheet->height(),
                            Color32{255, 255, 255, 0});
    std::vector<ShapeSamples> shapes;
    // Sampled once a shape, as the patterns that share it differ in fill alone.
    for (int shape = 0; shape < Shapes; ++shape) shapes.push_back(sampleShape(shape));
    for (int k = 0; k < Count; ++k) {
        const std::vector<std::uint8_t> samples =
            drawPattern(k, shapes[static_cast<std::size_t>(k % Shapes)]);
        const int ox = k % SheetColumns * TileSize;
        // Tile row 0 is the sheet's top; texture rows count from the bottom.
        const int top = sheet->height() - 1 - k / SheetColumns * TileSize;
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x) {
                int sum = 0;
                for (int sy = 0; sy < Supersample; ++sy)
                    for (int sx = 0; sx < Supersample; ++sx)
                        sum += samples[static_cast<std::size_t>(y * Supersample + sy) * Side +
                                       static_cast<std::size_t>(x * Supersample + sx)];
                // The share of inked samples becomes the alpha: 8 of 16 give 127, and all 16 give
                // 255.
                const int a = sum * 255 / (Supersample * Supersample);
                px[static_cast<std::size_t>(top - y) * sheet->width() +
                   static_cast<std::size_t>(ox + x)] =
                    Color32{255, 255, 255, static_cast<std::uint8_t>(a)};
            }
    }
    sheet->setPixels32(px);
    sheet->setFilterMode(FilterMode::Bilinear);
    sheet->apply();
    return sheet;
}

}  // namespace

// Drawn at the first call and shared from then on, so a change to the texture shows wherever it is
// used.
std::shared_ptr<Texture2D> sheet() {
    static const std::shared_ptr<Texture2D> made = makeSheet();
    return made;
}

std::shared_ptr<const LabelMarks> marks(const Rect& rect) {
    auto m = std::make_shared<LabelMarks>();
    m->sheet = sheet();
    m->tileSize = TileSize;
    m->columns = SheetColumns;
    m->count = Count;
    m->rect = rect;
    return m;
}

std::shared_ptr<Sprite> sprite(int number) {
    static std::array<std::shared_ptr<Sprite>, Count> sprites;
    // Adding Count brings negative numbers into range: -1 gives Count - 1, the last pattern.
    const int k = ((number % Count) + Count) % Count;
    auto& s = sprites[static_cast<std::size_t>(k)];
    // Made on first use and then handed to everyone who asks for the same pattern, so callers must
    // not alter it for themselves.
    if (!s) {
        LabelMarks m = *marks({});
        s = Sprite::create(sheet(), m.tileRect(k));
        s->setName("CellPattern" + std::to_string(k));
    }
    return s;
}

}  // namespace glim::CellPatterns
