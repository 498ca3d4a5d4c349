// The two flood fills: their edge cases, and agreement with a pixel-by-pixel reading of the
// algorithm (float colours, every qualifying neighbour queued) on random pictures.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "game/pixelart/texture_extension.h"

namespace glim {
namespace {

using TE = TextureExtension;

constexpr Color32 K{0, 0, 0, 255}, W{255, 255, 255, 255}, R{255, 0, 0, 255}, G{0, 255, 0, 255},
    B{0, 0, 255, 255};

/// Rows from the bottom.
std::shared_ptr<Texture2D> picture(int w, int h, std::vector<Color32> px) {
    // The list must hold w * h pixels. The apply() call leaves no pending rectangle, so a test can
    // tell afterwards whether a fill wrote anything.
    auto t = Texture2D::create(w, h);
    t->setPixels32(px);
    t->apply();
    return t;
}

// The algorithm as the game describes it, step for step, on a float colour list.
void referenceArea(Texture2D& t, int x0, int y0, Color fill) {
    const int w = t.width(), h = t.height();
    std::vector<Color> px = t.getPixels();
    // The reference colour is a copy, because the seed pixel itself is overwritten by the first
    // visit.
    Color ref = px[static_cast<std::size_t>(y0 * w + x0)];
    if (TE::colorsEqual(ref, Color::black())) return;
    std::deque<TE::Point> q{TE::Point(x0, y0)};
    auto at = [&](int x, int y) -> Color& { return px[static_cast<std::size_t>(y * w + x)]; };
    // Paints one pixel and queues its vertical neighbours, or returns false to end the run. The
    // test against the fill colour matters when fill and region are the same colour: without it,
    // painted pixels would still qualify and the queue would never empty.
    auto visit = [&](int i, int y) {
        if (!TE::colorsEqual(at(i, y), ref) || TE::colorsEqual(at(i, y), fill)) return false;
        at(i, y) = fill;
        for (int ny : {y + 1, y - 1})
            if (ny >= 0 && ny < h && TE::colorsEqual(at(i, ny), ref) &&
                !TE::colorsEqual(at(i, ny), fill))
                q.emplace_back(i, ny);
        return true;
    };
    while (!q.empty()) {
        TE::Point p = q.front();
        q.pop_front();
        // The rightward run takes the seed column and the leftward run starts one column before
        // it, so no pixel is tried twice for one point. A pixel may be queued more than once; the
        // later visits are refused because it has been painted by then.
        for (int i = p.x; i < w && visit(i, p.y); ++i) {
        }
        for (int i = p.x - 1; i >= 0 && visit(i, p.y); --i) {
        }
    }
    t.setPixels(px);
}

// Unlike the area fill, this one has no reference colour: everything is painted until the border
// colour stops it.
void referenceBorder(Texture2D& t, int x0, int y0, Color fill, Color border) {
    const int w = t.width(), h = t.height();
    std::vector<Color> px = t.getPixels();
    // Painted pixels need a mark of their own, since colour cannot identify them. White poured
    // over a white region would otherwise be visited again without end.
    std::vector<char> seen(px.size(), 0);
    std::deque<TE::Point> q{TE::Point(x0, y0)};
    auto idx = [&](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    auto visit = [&](int i, int y) {
        if (seen[idx(i, y)] || TE::colorsEqual(px[idx(i, y)], border)) return false;
        px[idx(i, y)] = fill;
        seen[idx(i, y)] = 1;
        for (int ny : {y + 1, y - 1})
            if (ny >= 0 && ny < h && !seen[idx(i, ny)] && !TE::colorsEqual(px[idx(i, ny)], border))
                q.emplace_back(i, ny);
        return true;
    };
    while (!q.empty()) {
        TE::Point p = q.front();
        q.pop_front();
        for (int i = p.x; i < w && visit(i, p.y); ++i) {
        }
        // This run starts even when the rightward one stopped at once, so a seed lying on the
        // border still lets the fill out to its left.
        for (int i = p.x - 1; i >= 0 && visit(i, p.y); --i) {
        }
    }
    t.setPixels(px);
}

TEST(FloodFillArea, ABlackSeedOrAFillOfTheRegionsOwnColourChangesNothing) {
    auto t = picture(3, 1, {K, K, W});
    // A black seed makes the fill return before any write, which is how outlines are kept.
    TE::FloodFillArea(*t, 0, 0, Color::red());
    EXPECT_EQ(t->getPixels32(), (std::vector<Color32>{K, K, W}));
    EXPECT_TRUE(t->pendingRect().empty());  // not even written back

    auto u = picture(3, 1, {R, R, W});
    TE::FloodFillArea(*u, 0, 0, Color::red());
    EXPECT_EQ(u->getPixels32(), (std::vector<Color32>{R, R, W}));
}

TEST(FloodFillArea, FillsTheFourConnectedRegionAndNeverCrossesACorner) {
    // Two white regions that touch only at a corner (bottom-left and top-right).
    auto t = picture(4, 2, {W, W, R, R, R, R, W, W});
    TE::FloodFillArea(*t, 0, 0, Color::blue());
    EXPECT_EQ(t->getPixels32(), (std::vector<Color32>{B, B, R, R, R, R, W, W}));
}

TEST(FloodFillBorder, ASeedOnTheBorderIsNotPaintedButTheRegionToItsLeftIs) {
    // The seed is the red pixel at x = 2. The run to the right ends there, so x = 3 and 4 stay
    // white, while the run to the left paints x = 1 and then x = 0.
    auto t = picture(5, 1, {W, G, R, W, W});
    TE::FloodFillBorder(*t, 2, 0, Color::blue(), Color::red());
    EXPECT_EQ(t->getPixels32(), (std::vector<Color32>{B, B, R, W, W}));
}

TEST(FloodFillBorder, InsideAClosedRingItCoversExactlyTheInsideWhateverItsColours) {
    // Read in rows of five from the bottom, the red ring spans columns 1 to 3 and rows 1 to 4. It
    // encloses indices 12 and 17, the two cells changed in the expected list.
    const std::vector<Color32> before = {W, W, W, W, W, W, R, R, R, W, W, R, G,
                                         R, W, W, R, W, R, W, W, R, R, R, W};
    auto t = picture(5, 5, before);
    // The inside is (2, 2), green, and (2, 3), white.
    TE::FloodFillBorder(*t, 2, 2, Color::blue(), Color::red());
    std::vector<Color32> expected = before;
    expected[2 * 5 + 2] = expected[3 * 5 + 2] = B;
    EXPECT_EQ(t->getPixels32(), expected);
}

TEST(FloodFill, ColoursWithinTheToleranceCountAsEqual) {
    Color a{0.5f, 0.25f, 1, 1};
    EXPECT_TRUE(TE::colorsEqual(a, {0.5f + 5e-6f, 0.25f, 1, 1}));
    EXPECT_FALSE(TE::colorsEqual(a, {0.5f + 1e-4f, 0.25f, 1, 1}));
    // A border colour a hair off red still stops the fill.
    auto t = picture(3, 1, {W, R, W});
    TE::FloodFillBorder(*t, 0, 0, Color::blue(), {1 - 5e-6f, 0, 0, 1});
    EXPECT_EQ(t->getPixels32(), (std::vector<Color32>{B, R, W}));
    // Grey 0.5 lies between two byte values: no pixel is that border, not even byte 128.
    auto u = picture(3, 1, {W, {128, 128, 128, 255}, W});
    TE::FloodFillBorder(*u, 0, 0, Color::blue(), {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(u->getPixels32(), (std::vector<Color32>{B, B, B}));
}

TEST(FloodFill, BothAgreeWithThePixelByPixelAlgorithmOnRandomPictures) {
    // The fixed seed gives the same 400 pictures on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(7);
    const Color32 palette[] = {K, W, R, G};
    // Red and white also occur in the palette, so some rounds fill a region with its own colour or
    // with the border colour. The other two have channels that fall between byte values, such as
    // 0.5 * 255 = 127.5.
    const Color fills[] = {Color::red(), Color::white(), {0.5f, 0.5f, 0.5f, 1}, {0.2f, 0.9f, 0, 1}};
    for (int round = 0; round < 400; ++round) {
        // Rows long enough for the searches that look at 4 or 16 pixels at once.
        int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 12);
        // Between two and four palette entries are used, counted from the front, while the border
        // is drawn from all four. With two, a red or green border is absent and the border fill
        // covers the whole picture.
        int colours = 2 + static_cast<int>(rng() % 3);
        std::vector<Color32> px(static_cast<std::size_t>(w * h));
        for (auto& p : px) p = palette[rng() % static_cast<unsigned>(colours)];
        int x = static_cast<int>(rng() % static_cast<unsigned>(w));
        int y = static_cast<int>(rng() % static_cast<unsigned>(h));
        Color fill = fills[rng() % 4];
        Color border = palette[rng() % 4].toColor();

        auto ours = picture(w, h, px), theirs = picture(w, h, px);
        TE::FloodFillArea(*ours, x, y, fill);
        referenceArea(*theirs, x, y, fill);
        ASSERT_EQ(ours->getPixels32(), theirs->getPixels32()) << "area, round " << round;

        ours = picture(w, h, px);
        theirs = picture(w, h, px);
        TE::FloodFillBorder(*ours, x, y, fill, border);
        referenceBorder(*theirs, x, y, fill, border);
        ASSERT_EQ(ours->getPixels32(), theirs->getPixels32()) << "border, round " << round;
    }
}

TEST(FloodFill, PointsKeepTheLowSixteenBitsOfIntegers) {
    TE::Point p(70000, -1);
    // 70000 - 65536 is 4464, so a coordinate beyond the 16-bit range wraps instead of being
    // clamped.
    EXPECT_EQ(p.x, static_cast<std::int16_t>(70000 - 65536));
    EXPECT_EQ(p.y, -1);
}

}  // namespace
}  // namespace glim
