// The colour-blind aid's patterns: every number of a palette of up to 64 carries a mark that
// differs from every other at the sizes the board and the palette draw them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/pixelart/cell_patterns.h"

namespace glim {
namespace {

/// Share of a mark's square that differs between two coverages (1: every pixel, fully).
double difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    long sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return static_cast<double>(sum) / (255.0 * static_cast<double>(a.size()));
}

TEST(CellPatterns, SixtyFourNumbersCarrySixtyFourMarksApartAtEveryDrawnSize) {
    auto marks = CellPatterns::marks({-15, 15, 30, 30});
    ASSERT_TRUE(marks->valid());
    ASSERT_EQ(marks->count, 64);
    // 14 px: the mark in a cell at the farthest zoom that still shows numbers; 28 px: on a
    // palette button; 64: one to one with the sheet.
    for (int side : {14, 28, 64}) {
        std::vector<std::vector<std::uint8_t>> cover;
        for (int k = 0; k < 64; ++k) {
            cover.push_back(marks->coverage(marks->tileOf(k), side));
            ASSERT_EQ(cover.back().size(), static_cast<std::size_t>(side * side));
        }
        double least = 1;
        int a = -1, b = -1;
        for (int i = 0; i < 64; ++i)
            for (int j = i + 1; j < 64; ++j)
                if (double d = difference(cover[i], cover[j]); d < least) least = d, a = i, b = j;
        // The nearest two (an outline, and the same outline with a dot) differ in 6% of the
        // square: a dozen whole pixels of a 14 px mark, never a faint smudge.
        EXPECT_GT(least, 0.06) << "patterns " << a << " and " << b << " at " << side << " px";
    }
}

TEST(CellPatterns, EveryMarkHasInkAndLeavesRoomAroundIt) {
    auto marks = CellPatterns::marks({});
    for (int k = 0; k < CellPatterns::Count; ++k) {
        std::vector<std::uint8_t> c = marks->coverage(k, 32);
        long ink = 0, rim = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ink += c[static_cast<std::size_t>(y * 32 + x)];
                if (x == 0 || y == 0 || x == 31 || y == 31)
                    rim += c[static_cast<std::size_t>(y * 32 + x)];
            }
        EXPECT_GT(ink, 255 * 32 * 32 / 10) << k;  // at least a tenth of the square inked
        EXPECT_LT(rim, 255 * 8) << k;             // the edge all but clear: marks never touch
    }
}

TEST(CellPatterns, NumbersPastTheLastPatternStartAgainAndSpritesShowTheirTile) {
    auto marks = CellPatterns::marks({});
    EXPECT_EQ(marks->tileOf(64), 0);
    EXPECT_EQ(marks->tileOf(70), 6);
    auto s5 = CellPatterns::sprite(5), s69 = CellPatterns::sprite(69);
    ASSERT_TRUE(s5);
    EXPECT_EQ(s5, s69);
    EXPECT_EQ(s5->texture(), CellPatterns::sheet());
    const Rect r = s5->rect(), t = marks->tileRect(5);
    EXPECT_EQ(r.x, t.x);
    EXPECT_EQ(r.y, t.y);
    EXPECT_EQ(r.width, CellPatterns::TileSize);
}

}  // namespace
}  // namespace glim
