// Our tinted copy must leave the frame exactly as SDL's own blit of the same tinted surface does:
// every tint, alpha, size (odd widths run through the pixel-at-a-time tail) and place, clipped.
#include "app/tinted_blit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "app/sdl_handles.h"

namespace glim::app {
namespace {

// Compares two blits byte by byte: SDL draws a tinted surface into one frame, and blitLikeSdl
// draws the same source into a second frame that began identical. Both frames come from seeded
// noise, so equal size and seed give equal starting pixels. SDL reads blend mode and tint from the
// source surface, whereas blitLikeSdl takes them as arguments, so each test must set both alike. A
// false result means the call was declined and SDL should do the copy; the tests check that too.
SurfacePtr noiseSurface(int w, int h, std::uint32_t seed) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row =
            static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w * 4; ++x) row[x] = static_cast<std::uint8_t>(rng());
        // Runs of clear and of opaque pixels, so the four-at-a-time skips and the ends show.
        for (int x = 0; x < w; ++x) {
            // In row 0, x 0-4 is clear, 5-9 opaque, 10-19 keeps random alpha, then it repeats.
            // Each row shifts the pattern by one band, and runs of five never stay aligned with
            // groups of four.
            const int band = (x / 5 + y) % 4;
            // RGBA32 names the byte order in memory, so alpha is the fourth byte on any
            // endianness.
            if (band == 0) row[x * 4 + 3] = 0;
            if (band == 1) row[x * 4 + 3] = 255;
        }
    }
    return s;
}

// Copies whole rows by pitch, so byte offsets in the result divide by pitch to give the row.
std::vector<std::uint8_t> bytesOf(const SDL_Surface& s) {
    const auto* p = static_cast<const std::uint8_t*>(s.pixels);
    return {p, p + static_cast<std::ptrdiff_t>(s.pitch) * s.h};
}

// The target is a point, not a rectangle, because these copies are never scaled.
struct Case {
    const char* name;
    SDL_Rect from;  ///< of a 41 x 29 source
    SDL_Point to;   ///< on a 37 x 31 frame
    SDL_Rect clip;
    SDL_BlendMode mode;
};

TEST(TintedBlit, LeavesTheFrameAsSdlsBlitDoes) {
    constexpr int FrameW = 37, FrameH = 31;
    const SDL_Rect all{0, 0, FrameW, FrameH};
    // Each case stresses one limit. "One pixel" lands on the frame's last corner (36, 30). "Source
    // past its edge" asks for 20 x 20 from (30, 20), of which only 11 x 9 exists in the 41 x 29
    // source.
    const Case cases[] = {
        {"inside", {3, 2, 20, 11}, {5, 7}, all, SDL_BLENDMODE_BLEND},
        {"one pixel", {7, 7, 1, 1}, {36, 30}, all, SDL_BLENDMODE_BLEND},
        {"odd width", {1, 0, 7, 5}, {2, 3}, all, SDL_BLENDMODE_BLEND},
        {"three wide", {0, 0, 3, 9}, {10, 1}, all, SDL_BLENDMODE_BLEND},
        {"past the left and top", {0, 0, 41, 29}, {-6, -9}, all, SDL_BLENDMODE_BLEND},
        {"past the right and bottom", {2, 1, 39, 28}, {9, 13}, all, SDL_BLENDMODE_BLEND},
        {"wider than the frame", {0, 3, 41, 13}, {-2, 4}, all, SDL_BLENDMODE_BLEND},
        {"clipped", {0, 0, 41, 29}, {-3, -1}, {4, 5, 19, 13}, SDL_BLENDMODE_BLEND},
        {"all outside", {0, 0, 10, 10}, {40, 2}, all, SDL_BLENDMODE_BLEND},
        {"source past its edge", {30, 20, 20, 20}, {3, 4}, all, SDL_BLENDMODE_BLEND},
        {"copied, odd width", {1, 2, 13, 9}, {-4, 20}, all, SDL_BLENDMODE_NONE},
        {"copied, clipped", {0, 0, 41, 29}, {0, 0}, {3, 2, 23, 17}, SDL_BLENDMODE_NONE},
    };
    // Covers the alpha ends 0, 1, 254 and 255, and a blue of 254 that is one step from untinted
    // and must still be handled as a tint.
    const SDL_Color tints[] = {{255, 255, 255, 128}, {255, 255, 255, 1},   {200, 30, 90, 255},
                               {255, 255, 254, 255}, {17, 250, 3, 77},     {0, 0, 0, 255},
                               {90, 160, 255, 0},    {255, 255, 255, 255}, {128, 128, 128, 254}};
    SurfacePtr src = noiseSurface(41, 29, 3);
    for (const Case& c : cases)
        for (const SDL_Color& tint : tints) {
            const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
            // New frames for each pair, since a blend depends on what is already there and earlier
            // results must not carry over.
            SurfacePtr theirs = noiseSurface(FrameW, FrameH, 11),
                       ours = noiseSurface(FrameW, FrameH, 11);
            // The source is shared by all rounds and keeps these settings, so all three are set
            // again each time.
            SDL_SetSurfaceBlendMode(src.get(), c.mode);
            SDL_SetSurfaceColorMod(src.get(), tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(src.get(), tint.a);
            SDL_SetClipRect(theirs.get(), &c.clip);
            // SDL writes the clipped rectangle back into the destination argument, so it gets a
            // local copy and the case stays intact.
            SDL_Rect from = c.from, to{c.to.x, c.to.y, 0, 0};
            SDL_BlitSurface(src.get(), &from, theirs.get(), &to);

            const bool handled = blitLikeSdl(*src, c.from, *ours, c.to, c.clip, tint, c.mode);
            // An untinted blend is SDL's other blitter's and is left to it.
            if (white && c.mode == SDL_BLENDMODE_BLEND) {
                // Ten of the twelve cases blend, so the white tint is declined ten times. The two
                // plain copies still go on to the comparison.
                EXPECT_FALSE(handled) << c.name;
                continue;
            }
            // Stops here if declined, as comparing an untouched frame would only add noise.
            ASSERT_TRUE(handled) << c.name;
            const std::vector<std::uint8_t> want = bytesOf(*theirs), got = bytesOf(*ours);
            int differing = 0, first = -1;
            for (std::size_t i = 0; i < want.size(); ++i)
                if (want[i] != got[i]) {
                    if (first < 0) first = static_cast<int>(i);
                    ++differing;
                }
            // Turns the first differing byte into a pixel. With a pitch of 148, byte 600 is row 4
            // with 8 bytes left over, so x is 2.
            EXPECT_EQ(differing, 0) << c.name << ", tint " << int(tint.r) << "," << int(tint.g)
                                    << "," << int(tint.b) << "," << int(tint.a) << ": first at x "
                                    << first % theirs->pitch / 4 << ", y " << first / theirs->pitch;
        }
}

// Big random pictures, every channel value against every tint value somewhere.
TEST(TintedBlit, MatchesSdlOnLargeNoise) {
    // 515 is 4 x 128 + 3, so each row ends in a three-pixel tail.
    SurfacePtr src = noiseSurface(515, 257, 21);
    std::mt19937 rng(5);
    for (int trial = 0; trial < 6; ++trial) {
        // Braces evaluate left to right, so the fixed seed gives the same tints on every run. The
        // first three trials draw a random alpha and the last three use 255, which leaves only the
        // colour tint.
        const SDL_Color tint{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                             static_cast<std::uint8_t>(rng()),
                             static_cast<std::uint8_t>(trial < 3 ? rng() : 255)};
        for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
            SurfacePtr theirs = noiseSurface(515, 257, 8), ours = noiseSurface(515, 257, 8);
            SDL_SetSurfaceBlendMode(src.get(), mode);
            SDL_SetSurfaceColorMod(src.get(), tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(src.get(), tint.a);
            SDL_BlitSurface(src.get(), nullptr, theirs.get(), nullptr);
            ASSERT_TRUE(
                blitLikeSdl(*src, {0, 0, 515, 257}, *ours, {0, 0}, {0, 0, 515, 257}, tint, mode));
            // Comparing inside EXPECT_TRUE keeps a failure message to the trial and mode instead
            // of listing pixel bytes.
            EXPECT_TRUE(bytesOf(*theirs) == bytesOf(*ours))
                << "trial " << trial << " mode " << mode;
        }
    }
}

// SDL stretches a scaled copy lying inside the frame straight into it through its general
// blitter, untinted too: a picture doubled there is our blend of the doubled picture.
TEST(TintedBlit, StretchedCopiesBlendAsSdlsGeneralBlitter) {
    SurfacePtr src = noiseSurface(21, 13, 4);
    SurfacePtr doubled(SDL_CreateRGBSurfaceWithFormat(0, 42, 26, 32, SDL_PIXELFORMAT_RGBA32));
    // Halving both coordinates with integer division repeats each source pixel as a 2 x 2 block:
    // (5, 3) is copied from (2, 1).
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 42; ++x)
            std::memcpy(
                static_cast<std::uint8_t*>(doubled->pixels) + y * doubled->pitch + x * 4,
                static_cast<const std::uint8_t*>(src->pixels) + y / 2 * src->pitch + x / 2 * 4, 4);
    // White is included because the stretch path must handle an untinted blend, which the ordinary
    // path declines.
    for (const SDL_Color& tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{70, 255, 200, 140}}) {
        SurfacePtr theirs = noiseSurface(50, 40, 6), ours = noiseSurface(50, 40, 6);
        SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src.get(), tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(src.get(), tint.a);
        // Ends at (45, 31) within the 50 x 40 frame, so no clipping enters the comparison.
        SDL_Rect to{3, 5, 42, 26};
        SDL_BlitScaled(src.get(), nullptr, theirs.get(), &to);
        ASSERT_TRUE(blitLikeSdl(*doubled, {0, 0, 42, 26}, *ours, {3, 5}, {0, 0, 50, 40}, tint,
                                SDL_BLENDMODE_BLEND, SdlBlitter::Stretch));
        EXPECT_TRUE(bytesOf(*theirs) == bytesOf(*ours)) << int(tint.r);
    }
}

// Each call has one unsupported trait, first the target's format and then the additive mode, so a
// refusal can be traced to it.
TEST(TintedBlit, LeavesOtherFormatsAndModesToSdl) {
    SurfacePtr src = noiseSurface(8, 8, 1), frame = noiseSurface(8, 8, 2);
    SurfacePtr argb(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    const SDL_Color tint{100, 200, 50, 128};
    EXPECT_FALSE(
        blitLikeSdl(*src, {0, 0, 8, 8}, *argb, {0, 0}, {0, 0, 8, 8}, tint, SDL_BLENDMODE_BLEND));
    EXPECT_FALSE(
        blitLikeSdl(*src, {0, 0, 8, 8}, *frame, {0, 0}, {0, 0, 8, 8}, tint, SDL_BLENDMODE_ADD));
}

}  // namespace
}  // namespace glim::app
