// Colour keys: one decimal place, double precision, ties to even; bytes take the same path.
#include <gtest/gtest.h>

#include "game/pixelart/color_key.h"

namespace glim {
namespace {

TEST(ColorKey, RoundsEachChannelToOneDecimalWithTiesToEven) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {
        {200 / 255.0f, 0.8f},
        {13 / 255.0f, 0.1f},
        {12 / 255.0f, 0.0f},
        {0 / 255.0f, 0.0f},
        {242 / 255.0f, 0.9f},
        {243 / 255.0f, 1.0f},
        {210 / 255.0f, 0.8f},
        // Exact halves in binary: 2.5 and 7.5 go to the even neighbour.
        {0.25f, 0.2f},
        {0.75f, 0.8f},
        // 0.05f is a hair above a half in double precision, so it rounds up.
        {0.05f, 0.1f},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorKey::round(c.in), c.out) << c.in;
}

TEST(ColorKey, AlphaPlaysNoPartAndByteCodesMatchTheFloatRounding) {
    EXPECT_EQ(ColorKey::of({0.8f, 0.1f, 0, 0.2f}), ColorKey::of({0.8f, 0.1f, 0, 1}));
    for (int b = 0; b < 256; ++b) {
        Color32 c(static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(255 - b),
                  static_cast<std::uint8_t>(b / 2), 255);
        EXPECT_EQ(ColorKey::fromCode(ColorKey::code(c)), ColorKey::of(c.toColor())) << b;
    }
}

}  // namespace
}  // namespace glim
