// Tests of the colouring-picture maker and of the pictures it has made.
#include "pixel_art_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "image_file.h"

namespace glim::pixelart {
namespace {

// Matches a fragment anywhere in any one message, so the tests below rely on short pieces of the
// checker's wording: rewording a message in checkPixelArt can fail them. An empty list gives
// false.
bool mentions(const std::vector<std::string>& problems, const std::string& word) {
    for (const std::string& p : problems)
        if (p.find(word) != std::string::npos) return true;
    return false;
}

// Counts colours as the colouring mode does: two shades with the same tenths, such as red 204 and
// 205, collapse into one key. Pixels whose alpha is not 255 are skipped, so clear cells add no
// black.
std::set<ColourKey> keysOf(const Image& picture) {
    std::set<ColourKey> keys;
    for (Rgba c : picture.pixels)
        if (c.a == 255) keys.insert(colourKey(c));
    return keys;
}

// Scans the opaque pixels for the one nearest to the wanted colour. On a tie the first in row
// order wins, because an equal distance is skipped. With no opaque pixel it returns transparent
// black, so callers compare the result with the wanted colour.
Rgba closestIn(const Image& picture, Rgba wanted) {
    Rgba best{};
    double bestDistance = 1e9;
    for (Rgba c : picture.pixels) {
        if (c.a != 255 || colourDistance(c, wanted) >= bestDistance) continue;
        best = c;
        bestDistance = colourDistance(c, wanted);
    }
    return best;
}

// --- the game's colour key ---------------------------------------------------------------

TEST(PixelArtKey, LatticeBytesKeyBackToTheirTenthsAndSitNearest) {
    for (int k = 0; k <= 10; ++k) {
        std::uint8_t b = latticeByte(k);
        EXPECT_EQ(channelTenths(b), k) << "tenths " << k;
        // For odd tenths the ideal value falls halfway between two bytes: 1 gives 25.5, and 25 and
        // 26 are both 0.5 away. The limit of 0.5 allows either neighbour but nothing further off.
        EXPECT_LE(std::abs(b - k * 25.5), 0.5) << "tenths " << k;
    }
}

TEST(PixelArtKey, RoundsBytesLikeTheColouringMode) {
    struct Case {
        int byte, tenths;
    };
    // The pairs 12/13 and 242/243 straddle rounding boundaries: 12 is 0.47 tenths and 13 is 0.51,
    // 242 is 9.49 and 243 is 9.53. 200 (7.84) and 210 (8.24) reach 8 from either side.
    const Case cases[] = {{0, 0},   {12, 0},  {13, 1},   {200, 8},
                          {210, 8}, {242, 9}, {243, 10}, {255, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(channelTenths(static_cast<std::uint8_t>(c.byte)), c.tenths) << c.byte;
}

// --- snapping to the lattice -------------------------------------------------------------

TEST(PixelArtSnap, ColoursThatCollapseOntoOneKeyAreMovedApart) {
    // All three round to (0.8, 0, 0).
    std::vector<Rgba> snapped = snapPalette({{204, 0, 0, 255}, {210, 5, 0, 255}, {199, 0, 8, 255}});
    // The checks below index into the result, so a wrong size has to stop the test here.
    ASSERT_EQ(snapped.size(), 3u);
    // The first colour is already exactly on the point (8, 0, 0) and has first claim to it; the
    // two listed later have to make way.
    EXPECT_EQ(colourKey(snapped[0]), (ColourKey{8, 0, 0}));
    std::set<ColourKey> keys;
    for (Rgba c : snapped) {
        keys.insert(colourKey(c));
        EXPECT_EQ(c, latticeColour(colourKey(c)));
        ColourKey k = colourKey(c);
        // A displaced colour may be at most one step away in each channel. Red can go either way
        // from 8 and needs abs; green and blue start at 0 and can only rise.
        EXPECT_LE(std::max({std::abs(k.r - 8), k.g, k.b}), 1) << "moved too far";
    }
    EXPECT_EQ(keys.size(), 3u);
}

TEST(PixelArtSnap, EachColourLandsNoWorseThanRoundingItsChannels) {
    // The six colours round to six different keys, from (2, 1, 2) to (2, 2, 5), so none has to
    // make way for another and the distance bound below holds for each. The near-white one is
    // fourth, out of reach of the rule about the most used colour.
    const std::vector<Rgba> in = {{59, 24, 56, 255},    {244, 154, 193, 255}, {62, 193, 230, 255},
                                  {244, 241, 251, 255}, {255, 201, 60, 255},  {45, 58, 122, 255}};
    std::vector<Rgba> snapped = snapPalette(in);
    ASSERT_EQ(snapped.size(), in.size());
    std::set<ColourKey> keys;
    for (std::size_t i = 0; i < in.size(); ++i) {
        keys.insert(colourKey(snapped[i]));
        EXPECT_EQ(snapped[i], latticeColour(colourKey(snapped[i])));
        // Rounding each channel by itself gives one candidate point, and a search by eye must find
        // that one or a nearer one. The 1e-9 absorbs floating-point noise when both are the same
        // point.
        EXPECT_LE(colourDistance(snapped[i], in[i]),
                  colourDistance(latticeColour(colourKey(in[i])), in[i]) + 1e-9)
            << i;
    }
    EXPECT_EQ(keys.size(), in.size());
}

TEST(PixelArtSnap, TheMostUsedColourIsNeverPureWhite) {
    // White cells start out painted; a mostly white picture would be done before it starts.
    std::vector<Rgba> snapped = snapPalette({{251, 248, 255, 255}, {78, 36, 72, 255}});
    // Plain rounding would give (10, 10, 10) here: 251 is 9.84 tenths and 248 is 9.73. The first
    // colour therefore has to be pushed off white, yet stay within one step of it in each channel.
    ColourKey first = colourKey(snapped[0]);
    EXPECT_NE(first, (ColourKey{10, 10, 10}));
    EXPECT_GE(std::min({first.r, first.g, first.b}), 9);
    EXPECT_EQ(colourKey(snapped[1]), colourKey({78, 36, 72, 255}));
}

// --- colours too near to tell apart ------------------------------------------------------

TEST(PixelArtSeparate, TheLessUsedOfTwoNearColoursMovesClearOfEveryColour) {
    // Three lavenders a few units apart, as a dress's tiers came out, and a plum outline.
    CellPicture p;
    p.width = 12;
    p.height = 1;
    p.palette = {latticeColour({8, 7, 10}), latticeColour({9, 8, 9}), latticeColour({8, 7, 9}),
                 latticeColour({3, 1, 3})};
    // Of the three lavenders, index 0 has four cells, index 1 three and index 2 two, which decides
    // which of them stays put and which give way.
    p.cells = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3};
    // separateNearColours changes the palette in place, so the starting colours are copied first.
    const std::vector<Rgba> before = p.palette;
    separateNearColours(p);
    // Four entries left means the near colours were moved, not folded together.
    ASSERT_EQ(p.palette.size(), 4u);
    EXPECT_EQ(p.palette[0], before[0]);  // the most used stays
    EXPECT_EQ(p.palette[3], before[3]);  // already far from all
    // nearestPair gives the smallest distance in the palette, so this one check covers all pairs.
    EXPECT_GE(nearestPair(p.palette).distance, MinColourDistance);
    for (Rgba c : p.palette) EXPECT_EQ(c, latticeColour(colourKey(c)));
    // Moved no further than needed to look different: still a light colour.
    for (int i : {1, 2}) EXPECT_LT(colourDistance(p.palette[i], before[i]), 2 * MinColourDistance);
    // Moving a colour rewrites its palette entry and leaves the indices alone, so the cells must
    // be exactly as they were.
    EXPECT_EQ(p.cells, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3}));
}

TEST(PixelArtSeparate, ColoursWithNoFreePointNearThemFoldIntoTheirNearest) {
    // Dark colours a lattice step or two apart: no free point near them is clear of the rest.
    CellPicture p;
    p.height = 1;
    // Builds 4 x 4 x 4 = 64 colours with red changing slowest, so index 0 is black and (r, g, b)
    // sits at 16r + 4g + b.
    for (int r = 0; r <= 3; ++r)
        for (int g = 0; g <= 3; ++g)
            for (int b = 0; b <= 3; ++b) p.palette.push_back(latticeColour({r, g, b}));
    // Colour i gets 100 - i cells, from 100 down to 37. Use falls strictly along the palette,
    // which gives the most-used-first order that separateNearColours requires.
    for (std::size_t i = 0; i < p.palette.size(); ++i)
        for (std::size_t n = 0; n < 100 - i; ++n) p.cells.push_back(static_cast<int>(i));
    p.width = static_cast<int>(p.cells.size());
    const std::vector<int> before = p.cells;
    separateNearColours(p);
    EXPECT_GE(nearestPair(p.palette).distance, MinColourDistance);
    // Fewer than 64 entries proves that at least one colour was folded away and not just moved.
    EXPECT_LT(p.palette.size(), 64u);
    EXPECT_EQ(p.palette[0], latticeColour({0, 0, 0}));  // the most used stays
    // Every cell still has a colour, and cells of one colour stay together.
    std::map<int, int> became;
    // Folding removes palette entries and so renumbers cells. The map records the new index first
    // seen for each old one; emplace leaves an existing entry alone, so a later cell of the same
    // old colour is compared with that first answer.
    for (std::size_t i = 0; i < p.cells.size(); ++i) {
        ASSERT_LT(p.cells[i], static_cast<int>(p.palette.size()));
        auto [at, fresh] = became.emplace(before[i], p.cells[i]);
        EXPECT_EQ(at->second, p.cells[i]);
    }
}

// --- rare colours ------------------------------------------------------------------------

TEST(PixelArtMerge, ColoursOnTooFewCellsFoldIntoTheirNearest) {
    CellPicture p;
    p.width = 16;
    p.height = 1;
    p.palette = {{250, 120, 120, 255}, {30, 30, 120, 255}, {240, 110, 110, 255}, {0, 200, 0, 255}};
    // Two cells of colour 2 (a near twin of 0), three of 3, the rest split between 0 and 1.
    p.cells = {2, 2, 3, 3, 3, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, -1};
    // With a minimum of 3, colour 2 has two cells and folds into colour 0, while colour 3 has
    // exactly three and stays. Colour 0 rises from four cells to six.
    mergeRareColours(p, 3);
    ASSERT_EQ(p.palette.size(), 3u);
    // Most used first.
    EXPECT_EQ(p.palette[0], (Rgba{250, 120, 120, 255}));
    // Colours 0 and 1 now have six cells each, so this also fixes the order on a tie: the one
    // listed earlier stays first.
    EXPECT_EQ(p.palette[1], (Rgba{30, 30, 120, 255}));
    EXPECT_EQ(p.palette[2], (Rgba{0, 200, 0, 255}));
    // Old index 3 becomes 2 once the folded entry is gone, and the clear cell keeps its -1.
    const std::vector<int> expected = {0, 0, 2, 2, 2, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, -1};
    EXPECT_EQ(p.cells, expected);
}

// --- the whole maker ---------------------------------------------------------------------

struct SvgFile {
    // The file belongs to this object, which writes it on construction and deletes it on
    // destruction, so load() has to be called while the object is alive.
    std::filesystem::path path;
    explicit SvgFile(const std::string& body) {
        // The object's own address goes into the name, so two of these alive at once in one
        // process do not write to the same file.
        path = std::filesystem::temp_directory_path() /
               ("glim_pixelart_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".svg");
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before load() reads it.
        std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                               "height=\"256\" viewBox=\"0 0 256 256\">"
                            << body << "</svg>";
    }
    ~SvgFile() { std::filesystem::remove(path); }
    // A failed load is recorded as a test failure with its message, but the caller still gets an
    // empty image and carries on.
    Image load() const {
        std::string error;
        std::optional<Image> icon = loadIcon(path.string(), error);
        EXPECT_TRUE(icon) << error;
        return icon.value_or(Image{});
    }
};

TEST(PixelArtMaker, OutlinedIconBecomesAFairPictureWithItsOutlineKept) {
    // A wide pink bag shape with a thin plum outline (4 px: less than a cell at 40 across),
    // a blue gem and a soft shadow that must not turn into cells of its own.
    SvgFile svg(
        "<ellipse cx='128' cy='200' rx='100' ry='8' fill='#000' opacity='0.15'/>"
        "<rect x='28' y='78' width='200' height='100' rx='40' fill='#f49ac1' stroke='#3b1838' "
        "stroke-width='4'/>"
        "<circle cx='128' cy='128' r='20' fill='#3ec1e6' stroke='#3b1838' stroke-width='5'/>");
    MakerOptions options;
    // Set explicitly because the automatic size would pick 48 for a shape this narrow. At 40 a
    // cell is 204 / 40 = 5.1 px wide, more than the 4 px outline.
    options.longestSide = 40;
    Image picture = makePixelArt(svg.load(), options);

    EXPECT_TRUE(checkPixelArt(picture).empty());
    EXPECT_EQ(picture.width, 40);
    // The shadow is faint, so only the outlined box counts: 204 x 104 keeps its aspect.
    EXPECT_NEAR(static_cast<double>(picture.width) / picture.height, 204.0 / 104.0, 0.1);

    // Each of the icon's colours is there, moved no further than the lattice makes it.
    const Rgba plum = closestIn(picture, {59, 24, 56, 255});
    EXPECT_LT(colourDistance(plum, {59, 24, 56, 255}), 10.0);
    EXPECT_LT(colourDistance(closestIn(picture, {244, 154, 193, 255}), {244, 154, 193, 255}), 10.0);
    EXPECT_LT(colourDistance(closestIn(picture, {62, 193, 230, 255}), {62, 193, 230, 255}), 10.0);
    // Exactly pink, plum and blue: neither the shadow nor the blended pixels along the edges may
    // bring in a colour.
    EXPECT_EQ(keysOf(picture).size(), 3u);

    // The outline runs unbroken round the rim, rounded corners included.
    int rim = 0, outlined = 0;
    // Positions outside the picture count as clear, so cells on the picture's border belong to the
    // rim too.
    auto clear = [&](int x, int y) {
        return x < 0 || y < 0 || x >= picture.width || y >= picture.height ||
               picture.at(x, y).a == 0;
    };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (clear(x, y)) continue;
            // A cell with all four side neighbours filled is interior. Diagonal neighbours are not
            // looked at.
            if (!clear(x - 1, y) && !clear(x + 1, y) && !clear(x, y - 1) && !clear(x, y + 1))
                continue;
            ++rim;
            if (picture.at(x, y) == plum) ++outlined;
        }
    // Without a lower bound the equality below would also hold for an empty picture, as 0 of 0.
    ASSERT_GT(rim, 60);
    EXPECT_EQ(outlined, rim);
}

TEST(PixelArtMaker, TallIconKeepsItsAspectAndEveryCellIsClearOrOpaque) {
    SvgFile svg(
        "<path d='M100 10 L156 10 L220 246 L36 246 Z' fill='#b565d8' stroke='#4a1f5d' "
        "stroke-width='6'/>"
        "<circle cx='128' cy='150' r='30' fill='#ffe066' stroke='#4a1f5d' stroke-width='4'/>");
    MakerOptions options;
    options.longestSide = 36;
    Image picture = makePixelArt(svg.load(), options);
    EXPECT_EQ(picture.height, 36);
    // The stroke adds 3 px on each side, so the box is about 184 + 6 = 190 by 236 + 6 = 242,
    // giving a width near 28.3 cells. The tolerance leaves room for rounding to whole cells.
    EXPECT_NEAR(picture.width, 36.0 * 190 / 242, 1.0);
    EXPECT_TRUE(checkPixelArt(picture).empty());
    // Corners of a trapezium are clear.
    EXPECT_EQ(picture.at(0, 0).a, 0);
    EXPECT_EQ(picture.at(picture.width - 1, 0).a, 0);
}

TEST(PixelArtMaker, NarrowShapesGetMoreCellsAlongTheirLength) {
    struct Case {
        const char* shape;
        int size;  // 0 = from the shape
        int longest;
    };
    // The third and fourth shapes are the same narrow bar. Left to itself it would get 40 /
    // sqrt(65 / 205), about 71, and is held at 48; an explicit size of 34 is taken as given.
    const Case cases[] = {
        {"<rect x='28' y='28' width='200' height='200' fill='#f49ac1' stroke='#3b1838' "
         "stroke-width='5'/>",
         0, 40},
        // 0.7 as wide as tall: 40 / sqrt(0.7) = 47.8.
        {"<rect x='58' y='28' width='140' height='200' fill='#f49ac1' stroke='#3b1838' "
         "stroke-width='5'/>",
         0, 48},
        {"<rect x='98' y='28' width='60' height='200' fill='#f49ac1' stroke='#3b1838' "
         "stroke-width='5'/>",
         0, 48},
        {"<rect x='98' y='28' width='60' height='200' fill='#f49ac1' stroke='#3b1838' "
         "stroke-width='5'/>",
         34, 34},
    };
    for (const Case& c : cases) {
        SvgFile svg(c.shape);
        MakerOptions options;
        options.longestSide = c.size;
        Image picture = makePixelArt(svg.load(), options);
        EXPECT_EQ(std::max(picture.width, picture.height), c.longest) << c.shape;
    }
}

// Counts groups of non-clear cells with a flood fill on an explicit stack. Cells touching only at
// a corner count as joined, so a diagonal line of cells is one piece. A picture with nothing
// filled gives 0.
int pieces(const Image& picture) {
    std::vector<int> seen(picture.pixels.size(), 0);
    int count = 0;
    for (int start = 0; start < static_cast<int>(seen.size()); ++start) {
        if (seen[start] || picture.pixels[start].a == 0) continue;
        ++count;
        std::vector<int> stack{start};
        seen[start] = 1;
        while (!stack.empty()) {
            int i = stack.back(), x = i % picture.width, y = i / picture.width;
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    // Needed before the index is formed: x = -1 would otherwise land on the last
                    // cell of the row above.
                    if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
                    int j = ny * picture.width + nx;
                    if (seen[j] || picture.pixels[j].a == 0) continue;
                    // Marked when pushed, not when popped, so a cell reachable from several
                    // neighbours enters the stack once.
                    seen[j] = 1;
                    stack.push_back(j);
                }
        }
    }
    return count;
}

TEST(PixelArtMaker, ThinSlantedChainStaysInOnePiece) {
    // A 7 px chain is about one cell wide at 40 across; at a slant it covers under half of
    // most cells it crosses.
    SvgFile svg(
        "<path d='M20 30 Q128 250 236 30' fill='none' stroke='#3b1838' stroke-width='7'/>"
        "<path d='M128 150 L150 180 L128 220 L106 180 Z' fill='#3ec1e6' stroke='#3b1838' "
        "stroke-width='4'/>");
    // Uses the default options, whose bridging this test depends on: a cell covered 0.3 is under
    // the 0.5 threshold but over 0.15, so it is filled when it joins two pieces.
    Image picture = makePixelArt(svg.load());
    ASSERT_GT(picture.width, 0);
    EXPECT_EQ(pieces(picture), 1);
    EXPECT_TRUE(checkPixelArt(picture).empty());
}

TEST(PixelArtMaker, IconWithNothingSolidGivesNoPicture) {
    // A new Image starts with every pixel at alpha 0.
    EXPECT_EQ(makePixelArt(Image(256, 256)).width, 0);
    Image faint(64, 64);
    // Every pixel has colour, but alpha 60 is under the default cropAlpha of 128, so the crop box
    // comes out empty.
    for (Rgba& c : faint.pixels) c = {255, 0, 0, 60};
    EXPECT_EQ(makePixelArt(faint).width, 0);
}

// --- the checker -------------------------------------------------------------------------

Image goodPicture() {
    // The baseline that each case below spoils: 1140 filled cells, a third of them plum and the
    // rest pink, both on the lattice and far apart.
    Image p(40, 30);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (x < 2) continue;  // a clear strip
            p.at(x, y) = (x + y) % 3 == 0 ? latticeColour({2, 1, 2}) : latticeColour({10, 6, 8});
        }
    return p;
}

TEST(PixelArtCheck, AcceptsAFairPictureAndNamesEachFault) {
    // The unspoiled picture has to pass first, or a complaint below could come from the baseline
    // and not from the case.
    ASSERT_TRUE(checkPixelArt(goodPicture()).empty());

    struct Case {
        const char* what;
        void (*spoil)(Image&);
        const char* word;
    };
    const Case cases[] = {
        {"too small", [](Image& p) { p = Image(31, 20); }, "size"},
        {"too big", [](Image& p) { p = Image(20, 49); }, "size"},
        {"half alpha",
         [](Image& p) {
             // This cell lies in the clear strip; alpha 100 makes it neither clear nor opaque.
             p.at(0, 0) = {0, 0, 0, 100};
         },
         "neither"},
        {"off lattice",
         [](Image& p) {
             // It keys to (10, 6, 8) like the pink around it, but the lattice byte for 8 tenths is
             // 204, not 200.
             p.at(5, 5) = {255, 153, 200, 255};
         },
         "lattice"},
        // 204 and 205 both key to 0.8: two shades the game would count as one.
        {"shared key",
         [](Image& p) {
             // Ten cells of each shade, so that neither is also a rare colour.
             for (int x = 10; x < 20; ++x) p.at(x, 0) = {205, 0, 0, 255};
             for (int x = 10; x < 20; ++x) p.at(x, 1) = {204, 0, 0, 255};
         },
         "share key"},
        {"one colour",
         [](Image& p) {
             for (Rgba& c : p.pixels)
                 if (c.a) c = latticeColour({10, 6, 8});
         },
         "palette colours"},
        {"thirteen colours",
         [](Image& p) {
             // i % 11 and i / 11 give thirteen distinct keys: (0, 0, 5) to (10, 0, 5), then (0, 1,
             // 5) and (1, 1, 5). Three rows give each three cells, and starting at x = 2 keeps the
             // clear strip.
             for (int i = 0; i < 13; ++i)
                 for (int y = 0; y < 3; ++y) p.at(2 + i, y) = latticeColour({i % 11, i / 11, 5});
         },
         "palette colours"},
        // (10, 6, 8) beside (9, 6, 8): a pink and the same pink a shade darker.
        {"near colours",
         [](Image& p) {
             for (int x = 10; x < 20; ++x) p.at(x, 5) = latticeColour({9, 6, 8});
         },
         "cannot tell them apart"},
        {"rare colour",
         [](Image& p) {
             p.at(3, 3) = latticeColour({0, 10, 0});
             p.at(4, 3) = latticeColour({0, 10, 0});
         },
         "only 2 cells"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so faults do not pile up from one to the next.
        Image p = goodPicture();
        c.spoil(p);
        // One spoiled picture may draw several complaints; it is enough that one of them contains
        // the expected fragment.
        EXPECT_TRUE(mentions(checkPixelArt(p), c.word)) << c.what;
    }
}

// --- the shipped pictures ----------------------------------------------------------------

TEST(PixelArtContent, OnePictureForEveryItemThatStartsLocked) {
    // The lock lists the home screen writes on the first run; "1" is locked.
    const char* const lists[] = {
        "0,0,0,1,1,0,1,1,1,1,1,1,1,1", "0,0,0,0,0,1,1,1,1,1,1,1,1,1", "0,0,0,1,1,1,1,1",
        "0,0,0,0,0,1,1,1,1,1,1,1",     "0,0,0,0,1,1,1,1,1,1",         "0,0,0,0,0,0,1,1,1,1,1,1",
        "0,0,0,0,0,1,1,1,1,1"};
    std::set<std::pair<int, int>> locked;
    for (int category = 0; category < 7; ++category) {
        std::stringstream list(lists[category]);
        std::string flag;
        // The position in the list is the item number, counted from 0: the first list starts
        // 0,0,0,1, so its first locked item is (0, 3).
        for (int item = 0; std::getline(list, flag, ','); ++item)
            if (flag == "1") locked.insert({category, item});
    }
    std::set<std::pair<int, int>> listed;
    for (const LockedItem& i : lockedItems()) listed.insert({i.category, i.item});
    EXPECT_EQ(listed, locked);
    // Sets hide repeats, so the sizes are compared as well: an item listed twice would pass the
    // check above and fail here.
    EXPECT_EQ(lockedItems().size(), locked.size());
}

TEST(PixelArtContent, EveryShippedPictureIsFairToColour) {
    const std::filesystem::path dir = std::filesystem::path(GLIM_CONTENT_DIR) / "PixelArt";
    for (const LockedItem& item : lockedItems()) {
        std::string path =
            (dir / std::to_string(item.category) / (std::to_string(item.item) + ".png")).string();
        std::string error;
        std::optional<Image> picture = loadPng(path, error);
        // A picture that cannot be loaded ends the test at once, while an unfair one is reported
        // and the loop goes on to the next.
        ASSERT_TRUE(picture) << error;
        std::vector<std::string> problems = checkPixelArt(*picture);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0]);
    }
}

TEST(PixelArtContent, EveryShippedPictureMatchesItsIconAsItIsNow) {
    // An icon redrawn without rebuilding the pictures leaves a picture of the old item.
    const std::filesystem::path content(GLIM_CONTENT_DIR);
    for (const LockedItem& item : lockedItems()) {
        std::string name = std::to_string(item.item);
        // Icons are filed under the category's folder name and pictures under its number, so the
        // two paths are built differently from the same item.
        std::string iconPath =
            (content / "DressUp/Icons" / kindFolder(item.category) / (name + ".svg")).string();
        std::string picturePath =
            (content / "PixelArt" / std::to_string(item.category) / (name + ".png")).string();
        std::string error;
        std::optional<Image> icon = loadIcon(iconPath, error);
        ASSERT_TRUE(icon) << error;
        std::optional<Image> shipped = loadPng(picturePath, error);
        ASSERT_TRUE(shipped) << error;
        // Made with the default options, so the shipped pictures must be built with them too.
        // Changing a default or any step that alters the result fails this test until the pictures
        // are rebuilt, even if no icon has changed.
        Image made = makePixelArt(*icon);
        // The sizes are compared as well because the pixels are one flat list, which does not tell
        // 40 x 30 from 30 x 40. The comparison is exact and includes the colour bytes of clear
        // cells.
        EXPECT_TRUE(made.width == shipped->width && made.height == shipped->height &&
                    made.pixels == shipped->pixels)
            << picturePath << " is out of date: rebuild with make_pixelart build";
    }
}

}  // namespace
}  // namespace glim::pixelart
