// Rect (float) and RectInt (pixels): axis-aligned rectangles with the origin at the bottom left.
#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/meta/field_codec.h"

namespace glim {

// Stores rectangles as a corner plus a size and derives the far edges by addition when asked. The
// integer form adds region arithmetic: unite grows a region and intersect clips one, and both give
// the all-zero rectangle when nothing is left, so empty() is the test for their results. The codec
// at the end fills the float form from a JSON array and reports malformed input through its
// context.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    /// Half-open on the max edges, like a pixel grid.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // The corners are not reordered: (2, 3, 5, 7) gives {2, 3, 3, 4}, while a maximum below its
    // minimum gives a negative size.
    static constexpr Rect minMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
};

/// Pixel rectangle; empty when width or height is 0.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const RectInt&) const = default;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr long long area() const {
        // Widened before multiplying, since 65536 x 65536 does not fit a 32-bit int; the empty
        // test also keeps two negative sides from giving a positive area.
        return empty() ? 0 : static_cast<long long>(width) * height;
    }
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }

    /// The smallest rectangle holding both; an empty one adds nothing.
    static constexpr RectInt unite(RectInt a, RectInt b) {
        // Without these two tests an empty {0, 0, 0, 0} united with {10, 10, 5, 5} would stretch
        // to {0, 0, 15, 15}.
        if (a.empty()) return b.empty() ? RectInt{} : b;
        if (b.empty()) return a;
        int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        int x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    /// The overlap; empty when they do not overlap.
    static constexpr RectInt intersect(RectInt a, RectInt b) {
        int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Rectangles that only touch do not overlap: columns 0..4 and 4..8 give x0 = x1 = 4.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

/// [x, y, width, height] in a scene file.
template <>
struct FieldCodec<Rect> {
    static const char* kind() { return "rect [x, y, width, height]"; }
    static void read(const nlohmann::json& j, Rect& out, FieldContext& ctx) {
        if (!j.is_array() || j.size() != 4) {
            ctx.error("expected a rect [x, y, width, height]");
            return;
        }
        // Gathered here first, so that a bad element leaves out as it was.
        float v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            if (!j[i].is_number()) {
                ctx.error("expected numbers in the rect");
                return;
            }
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
    }
};

}  // namespace glim
