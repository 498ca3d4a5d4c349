// The fast glyph blend gives exactly the pixel-at-a-time result, for every row length (its
// four-pixel steps and the tail), colour and coverage, and leaves uncovered pixels alone.
#include "app/glyph_blend.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace glim::app {
namespace {

// Checks the fast row blend against the scalar one on random rows, then against hand-worked
// pixels. Both functions get the same starting pixels, coverage and colour, and the whole buffers
// must match bit for bit, including the pixels around the row.
TEST(GlyphBlend, FastPathMatchesThePixelAtATimeBlend) {
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const SDL_Color colours[] = {
        {0, 0, 0, 255}, {255, 255, 255, 255}, {200, 30, 90, 128}, {12, 240, 7, 0}, {1, 2, 3, 254}};
    // Lengths 0 to 13 take in the empty row, tails of one to three pixels, and up to three steps
    // of four (13 = 3 * 4 + 1).
    for (const SDL_Color& c : colours)
        for (int n = 0; n <= 13; ++n)
            for (int trial = 0; trial < 20; ++trial) {
                std::vector<std::uint8_t> coverage(static_cast<std::size_t>(n));
                // One spare pixel at each end: the blends start at index 1, so a write outside the
                // row shows up in the comparison.
                std::vector<std::uint32_t> row(static_cast<std::size_t>(n) + 2);
                for (auto& v : coverage) {
                    int pick = byte(rng);
                    // About a quarter of the values are forced to 0 and a quarter to 255, since
                    // plain random bytes would seldom hit these two ends.
                    v = static_cast<std::uint8_t>(pick < 64 ? 0 : pick < 128 ? 255 : byte(rng));
                }
                for (auto& p : row)
                    p = static_cast<std::uint32_t>(byte(rng)) |
                        static_cast<std::uint32_t>(byte(rng)) << 8 |
                        static_cast<std::uint32_t>(byte(rng)) << 16 |
                        static_cast<std::uint32_t>(byte(rng)) << 24;
                auto expected = row;
                blendCoverageRowScalar(expected.data() + 1, coverage.data(), n, c);
                blendCoverageRow(row.data() + 1, coverage.data(), n, c);
                ASSERT_EQ(row, expected) << "length " << n << " colour " << int(c.r) << ","
                                         << int(c.g) << "," << int(c.b) << "," << int(c.a);
            }
}

TEST(GlyphBlend, FullCoverageOfAnOpaqueColourPaintsItAndNoCoverageLeavesThePixel) {
    std::uint32_t row[6] = {0x11223344u, 0x11223344u, 0x11223344u,
                            0x11223344u, 0x11223344u, 0x11223344u};
    const std::uint8_t coverage[6] = {255, 0, 255, 0, 255, 0};
    blendCoverageRow(row, coverage, 6, SDL_Color{10, 20, 30, 255});
    // Red sits in the lowest byte: 10, 20, 30 and alpha 255 pack to FF 1E 14 0A.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(row[i], i % 2 == 0 ? 0xFF1E140Au : 0x11223344u) << i;
}

}  // namespace
}  // namespace glim::app
