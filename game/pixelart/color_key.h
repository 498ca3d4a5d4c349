// ColorKey: a colour with each channel rounded to one decimal place, the identity of a palette
// entry.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/gfx/color.h"

namespace glim {

struct ColorKey {
    float r = 0, g = 0, b = 0;

    constexpr bool operator==(const ColorKey&) const = default;

    /// One channel: scaled by 10 in double precision, rounded half to even, divided by 10 and
    /// taken back to single precision. 200/255 becomes 0.8, 12/255 becomes 0.0.
    static float round(float v) {
        return static_cast<float>(std::nearbyint(static_cast<double>(v) * 10.0) / 10.0);
    }
    /// Alpha plays no part.
    static ColorKey of(Color c) { return {round(c.r), round(c.g), round(c.b)}; }

    Color toColor(float alpha = 1) const { return {r, g, b, alpha}; }

    // Pixels come as bytes, so the grid works with the tenths of each channel: 0..10 a channel,
    // 11 x 11 x 11 codes, each code one key.
    static constexpr int Codes = 11 * 11 * 11;
    /// The tenths of a channel byte, exactly as round(byte / 255) gives them.
    static int tenths(std::uint8_t byte) { return tenthsTable()[byte]; }
    static int code(Color32 c) { return (tenths(c.r) * 11 + tenths(c.g)) * 11 + tenths(c.b); }
    static ColorKey fromCode(int code) {
        auto ch = [](int t) { return static_cast<float>(t / 10.0); };
        return {ch(code / 121), ch(code / 11 % 11), ch(code % 11)};
    }

  private:
    static const std::array<std::uint8_t, 256>& tenthsTable() {
        static const std::array<std::uint8_t, 256> table = [] {
            std::array<std::uint8_t, 256> t{};
            for (int i = 0; i < 256; ++i) {
                Color c = Color32(static_cast<std::uint8_t>(i), 0, 0, 0).toColor();
                t[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(std::nearbyint(static_cast<double>(c.r) * 10.0));
            }
            return t;
        }();
        return table;
    }
};

}  // namespace glim
