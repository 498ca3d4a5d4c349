// Colour-vision simulation and CIEDE2000: the published test pairs, greys left as they are, the
// confusions each deficiency is known for, and the game's palette order.
#include <gtest/gtest.h>

#include "colour_vision.h"

namespace glim::pixelart {
namespace {

TEST(ColourVision, DeltaE2000MatchesThePublishedTestPairs) {
    // From Sharma, Wu and Dalal's implementation notes (pairs 1, 2, 3, 7, 17 and 25).
    struct Pair {
        Lab a, b;
        double expected;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(deltaE2000(p.a, p.b), p.expected, 1e-4);
        EXPECT_NEAR(deltaE2000(p.b, p.a), p.expected, 1e-4);
    }
    EXPECT_EQ(deltaE2000({40, 10, -5}, {40, 10, -5}), 0);
}

TEST(ColourVision, GreysStayGreyAndEachDeficiencyConfusesItsOwnPairs) {
    for (Vision v : Visions)
        for (std::uint8_t g : {0, 64, 128, 200, 255}) {
            Rgba seen = simulate({g, g, g, 255}, v);
            EXPECT_NEAR(seen.r, g, 1) << visionName(v);
            EXPECT_NEAR(seen.g, g, 1) << visionName(v);
            EXPECT_NEAR(seen.b, g, 1) << visionName(v);
        }
    struct Case {
        Rgba a, b;
        Vision v;
        bool confused;
    };
    const Rgba red{204, 51, 51, 255}, green{102, 153, 51, 255}, sky{51, 153, 255, 255},
        violet{153, 102, 255, 255}, leaf{102, 204, 102, 255}, yellow{255, 204, 51, 255},
        pink{255, 153, 204, 255};
    const Case cases[] = {
        {red, green, Vision::Deuteranopia, true}, {red, green, Vision::Protanopia, true},
        {red, green, Vision::Tritanopia, false},  {sky, violet, Vision::Deuteranopia, true},
        {sky, violet, Vision::Tritanopia, false}, {sky, leaf, Vision::Tritanopia, true},
        {sky, leaf, Vision::Deuteranopia, false}, {sky, leaf, Vision::Protanopia, false},
        {yellow, pink, Vision::Tritanopia, true},
    };
    for (const Case& c : cases) {
        double normal = colourDifference(c.a, c.b);
        double seen = colourDifference(simulate(c.a, c.v), simulate(c.b, c.v));
        if (c.confused)
            EXPECT_LT(seen, normal / 2) << visionName(c.v);
        else
            EXPECT_GT(seen, normal / 2) << visionName(c.v);
    }
}

TEST(ColourVision, ThePaletteIsNumberedAsTheGameNumbersItAndItsNearestPairIsFound) {
    // Top row first: the game scans from the bottom row, so the bottom's colours come first.
    Image picture(3, 2);
    const Rgba red{204, 51, 51, 255}, green{102, 153, 51, 255}, white{255, 255, 255, 255};
    picture.at(0, 0) = white;
    picture.at(1, 0) = {0, 0, 0, 100};  // clear: no number
    picture.at(2, 0) = red;
    picture.at(0, 1) = green;
    picture.at(1, 1) = {210, 55, 48, 255};  // keys as the red
    picture.at(2, 1) = red;
    std::vector<Rgba> palette = gamePalette(picture);
    ASSERT_EQ(palette.size(), 3u);
    EXPECT_EQ(colourKey(palette[0]), colourKey(green));
    EXPECT_EQ(colourKey(palette[1]), colourKey(red));
    EXPECT_EQ(colourKey(palette[2]), colourKey(white));

    VisionCheck check = checkVision(palette);
    const NearestPair& normal = check.nearest[0];
    EXPECT_GT(normal.distance, LookAlike);
    // Red and green (numbers 0 and 1) are the pair that comes together without red or green cones.
    EXPECT_EQ(check.worst().first, 0);
    EXPECT_EQ(check.worst().second, 1);
    EXPECT_LT(check.worst().distance, normal.distance);
    EXPECT_NE(check.worstVision(), Vision::Tritanopia);
    EXPECT_NE(check.worstVision(), Vision::Normal);
}

}  // namespace
}  // namespace glim::pixelart
