// TextureExtension: scanline flood fills on a texture's pixels: an area fill of one colour and a
// fill that paints outward until it meets a border colour.
#pragma once

#include <cstdint>

#include "engine/gfx/color.h"
#include "engine/gfx/texture2d.h"

namespace glim {

class TextureExtension {
  public:
    TextureExtension() = delete;

    struct Point {
        std::int16_t x = 0;
        std::int16_t y = 0;
        constexpr Point() = default;
        constexpr Point(std::int16_t aX, std::int16_t aY) : x(aX), y(aY) {}
        /// Keeps the low 16 bits of each.
        constexpr Point(int aX, int aY)
            : x(static_cast<std::int16_t>(aX)), y(static_cast<std::int16_t>(aY)) {}
        constexpr bool operator==(const Point&) const = default;
    };

    /// Colours are equal when the sum of the squares of their four differences is below 1e-10.
    static bool colorsEqual(Color a, Color b);

    /// Replaces the 4-connected region of the seed's colour with `aFillColor`. Nothing happens
    /// when the seed is opaque black. Reads all pixels, writes them all back; does not apply.
    static void FloodFillArea(Texture2D& aTex, int aX, int aY, Color aFillColor);
    /// Paints `aFillColor` from the seed over every 4-connected pixel up to `aBorderColor`. A seed
    /// on the border colour is not painted, but the region to its left is. Reads all pixels,
    /// writes them all back; does not apply.
    static void FloodFillBorder(Texture2D& aTex, int aX, int aY, Color aFillColor,
                                Color aBorderColor);

    /// Largest side the 16-bit points can address.
    static constexpr int MaxSide = 32767;
};

}  // namespace glim
