// Colour conversions and the scene-file colour forms.
#include "engine/gfx/color.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/gfx/sprite_renderer.h"
#include "support/test_world.h"
#include "tests/engine/gfx/field_reader.h"

namespace glim {
namespace {

// Pins down the conversions between float colours, byte colours, hex text and scene JSON. The
// first tests work on plain values; the last needs a test world because it reads into the color
// field of a real SpriteRenderer. Comparisons are exact, since a byte must come back from float
// unchanged.
TEST(Color, EveryByteSurvivesTheTripThroughFloat) {
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<std::uint8_t>(v);
        Color32 c{b, static_cast<std::uint8_t>(255 - v), b, static_cast<std::uint8_t>(v / 2)};
        EXPECT_EQ(c.toColor().to32(), c) << v;
    }
}

TEST(Color, FloatToByteRoundsAndClamps) {
    // Inputs are scaled by 255 and rounded to nearest: 0.5 gives 127.5 and becomes 128, 0.002
    // gives 0.51 and becomes 1. NaN has to be caught and turned into 0, because casting it to an
    // integer is undefined.
    struct Case {
        float in;
        int out;
    } cases[] = {{0.0f, 0},
                 {1.0f, 255},
                 {0.5f, 128},
                 {0.25f, 64},
                 {0.001f, 0},
                 {0.002f, 1},
                 {-0.3f, 0},
                 {1.7f, 255},
                 {254.4f / 255, 254},
                 {254.6f / 255, 255},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 255}};
    for (const Case& c : cases) {
        EXPECT_EQ(channelToByte(c.in), c.out) << c.in;
        // The four-channel conversion must agree with the single-channel one in every lane.
        auto b = static_cast<std::uint8_t>(c.out);
        EXPECT_EQ((Color{c.in, 0.5f, 1, 0}.to32()), (Color32{b, 128, 255, 0})) << c.in;
        EXPECT_EQ((Color{1, 0, c.in, c.in}.to32()), (Color32{255, 0, b, b})) << c.in;
    }
}

TEST(Color, LerpClampsAndHexParses) {
    Color a{0, 0, 0, 0}, b{1, 0.5f, 0.25f, 1};
    EXPECT_EQ(Color::lerp(a, b, 0.5f), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(Color::lerp(a, b, 2.0f), b);
    EXPECT_EQ(Color::lerp(a, b, -1.0f), a);

    EXPECT_EQ(Color::fromHex("#FF8000")->to32(), (Color32{255, 128, 0, 255}));
    // The # is optional and lower case is accepted. A fourth pair is alpha, here 0x40 = 64; with
    // six digits alpha is 255.
    EXPECT_EQ(Color::fromHex("ff800040")->to32(), (Color32{255, 128, 0, 64}));
    for (const char* bad : {"", "#", "#FF80", "#FF80001", "#GG0000", "#FF8000FF00"})
        EXPECT_FALSE(Color::fromHex(bad).has_value()) << bad;
    EXPECT_EQ(Color::fromHex("#12AB34CD")->toHex(), "#12AB34CD");
}

TEST(Color, SceneFileForms) {
    test::TestWorld w;
    w.emptyScene();
    auto& sr = GameObject::create("S").addComponent<SpriteRenderer>();

    EXPECT_EQ(test::readField(sr, "color", {1, 0, 0.5, 0.25}), "");
    EXPECT_EQ(sr.color, (Color{1, 0, 0.5f, 0.25f}));
    // With three numbers alpha becomes 1; it does not keep the 0.25 read before.
    EXPECT_EQ(test::readField(sr, "color", {0, 1, 0}), "");
    EXPECT_EQ(sr.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(test::readField(sr, "color", "#0000FF80"), "");
    EXPECT_EQ(sr.color.to32(), (Color32{0, 0, 255, 128}));

    // Rejected values leave the field as it was.
    for (const nlohmann::json& bad :
         {nlohmann::json{255, 0, 0}, nlohmann::json{1, 0}, nlohmann::json("red"),
          nlohmann::json{1, "0", 0}, nlohmann::json(3)}) {
        // The array with "0" in it goes wrong only at its second element, so a value must be
        // checked in full before the field is written.
        EXPECT_NE(test::readField(sr, "color", bad), "") << bad.dump();
        EXPECT_EQ(sr.color.to32(), (Color32{0, 0, 255, 128})) << bad.dump();
    }
}

}  // namespace
}  // namespace glim
