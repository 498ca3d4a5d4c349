// The tinted copy: 16-bit lanes, two pixels a register, where SSE2 is there.
#include "app/tinted_blit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glim::app {

namespace {

/// x / 255 without the fraction, for x up to 255 x 255.
constexpr unsigned div255(unsigned x) {
    // Exact over that range without a division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1,
    // and 65025 gives (65025 + 1 + 254) >> 8 = 255. The largest sum, 65280, still fits 16 bits,
    // which the SSE2 version relies on.
    return (x + 1 + (x >> 8)) >> 8;
}

// Source-over with a straight-alpha source: tint first, then scale the colour by the tinted alpha,
// then add what the frame keeps. With a white tint, red 255 at alpha 128 over red 100 gives 128 +
// 127 * 100 / 255 = 128 + 49 = 177.
inline void blendPixel(const std::uint8_t* s, std::uint8_t* d, const SDL_Color& t) {
    const unsigned a = div255(s[3] * unsigned{t.a});
    const unsigned keep = 255 - a;
    const unsigned r = div255(div255(s[0] * unsigned{t.r}) * a);
    const unsigned g = div255(div255(s[1] * unsigned{t.g}) * a);
    const unsigned b = div255(div255(s[2] * unsigned{t.b}) * a);
    // The sum can't pass 255: r is at most a, and the frame's share is at most keep, which is 255
    // - a.
    d[0] = static_cast<std::uint8_t>(r + div255(keep * d[0]));
    d[1] = static_cast<std::uint8_t>(g + div255(keep * d[1]));
    d[2] = static_cast<std::uint8_t>(b + div255(keep * d[2]));
    d[3] = static_cast<std::uint8_t>(a + div255(keep * d[3]));
}

// Replaces all four channels, alpha included, so nothing of the old frame pixel remains.
inline void copyPixel(const std::uint8_t* s, std::uint8_t* d, const SDL_Color& t) {
    d[0] = static_cast<std::uint8_t>(div255(s[0] * unsigned{t.r}));
    d[1] = static_cast<std::uint8_t>(div255(s[1] * unsigned{t.g}));
    d[2] = static_cast<std::uint8_t>(div255(s[2] * unsigned{t.b}));
    d[3] = static_cast<std::uint8_t>(div255(s[3] * unsigned{t.a}));
}

/// Walks the rows: `four` takes four pixels at a time (source, destination), `one` the rest.
template <class Four, class One>
void eachPixel(const std::uint8_t* src, int srcPitch, PixelBlock dst, int w, int h, Four four,
               One one) {
    // Rounds down to a multiple of four: a width of 10 gives two groups of four and two single
    // pixels, so a 16-byte access never runs past the row's w pixels.
    const int whole = w & ~3;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        std::uint8_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch;
        for (int x = 0; x < whole; x += 4) four(s + x * 4, d + x * 4);
        for (int x = whole; x < w; ++x) one(s + x * 4, d + x * 4);
    }
}

#if defined(__SSE2__)

/// x / 255 in each 16-bit lane, as div255.
inline __m128i div255(__m128i x) {
    // The shifts are logical, so lanes above 32767 are treated as unsigned values rather than
    // negative ones.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

/// Two pixels' channels (16-bit lanes) scaled by the tint, then the colour by their alpha.
inline __m128i tintAndPremultiply(__m128i px, __m128i tint, __m128i& alpha) {
    // Keeping only the low 16 bits of each product loses nothing, as 255 x 255 is 65025.
    px = div255(_mm_mullo_epi16(px, tint));
    // 0xff picks lane 3 for all four places in each half, spreading each pixel's alpha over its
    // own four lanes.
    alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xff), 0xff);
    // The alpha lane keeps its own value (times 255 / 255).
    const __m128i byAlpha =
        _mm_or_si128(_mm_and_si128(alpha, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)),
                     _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    return div255(_mm_mullo_epi16(px, byAlpha));
}

// Expects src already multiplied by alpha, as tintAndPremultiply() returns it; multiplying again
// here would darken soft edges.
inline __m128i over(__m128i src, __m128i alpha, __m128i dst) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(src, div255(_mm_mullo_epi16(dst, keep)));
}

#endif

}  // namespace

void blendTinted(const std::uint8_t* src, int srcPitch, PixelBlock dst, int w, int h,
                 SDL_Color tint) {
    // Handles the last one to three pixels of a row with the same rounding as the SSE2 path, so no
    // seam shows where the groups of four end.
    auto one = [&tint](const std::uint8_t* s, std::uint8_t* d) { blendPixel(s, d, tint); };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The tint appears twice because each register holds two widened pixels, in the same r, g, b,
    // a order as the bytes.
    const __m128i t =
        _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    // Alpha is the fourth byte in memory, which is the top byte of a little-endian 32-bit lane.
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto four = [&](const std::uint8_t* s, std::uint8_t* d) {
        // Rows may start at any pixel, so loads and stores must be the unaligned kind.
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        // Clear pixels leave the frame as it is: four of them are skipped.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(px, alphaBytes), zero)) == 0xffff)
            return;
        auto* at = reinterpret_cast<__m128i*>(d);
        const __m128i under = _mm_loadu_si128(at);
        __m128i aLo, aHi;
        // Interleaving with zero widens bytes to 16-bit lanes: the low half holds pixels 0 and 1,
        // the high half 2 and 3. Packing lo before hi restores that order.
        const __m128i lo = tintAndPremultiply(_mm_unpacklo_epi8(px, zero), t, aLo);
        const __m128i hi = tintAndPremultiply(_mm_unpackhi_epi8(px, zero), t, aHi);
        _mm_storeu_si128(at, _mm_packus_epi16(over(lo, aLo, _mm_unpacklo_epi8(under, zero)),
                                              over(hi, aHi, _mm_unpackhi_epi8(under, zero))));
    };
#else
    auto four = [&](const std::uint8_t* s, std::uint8_t* d) {
        for (int i = 0; i < 16; i += 4) one(s + i, d + i);
    };
#endif
    eachPixel(src, srcPitch, dst, w, h, four, one);
}

void copyTinted(const std::uint8_t* src, int srcPitch, PixelBlock dst, int w, int h,
                SDL_Color tint) {
    auto one = [&tint](const std::uint8_t* s, std::uint8_t* d) { copyPixel(s, d, tint); };
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i t =
        _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    // Unlike blendTinted(), clear pixels are not skipped: a plain copy must overwrite the frame
    // with them too.
    auto four = [&](const std::uint8_t* s, std::uint8_t* d) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), t));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    };
#else
    auto four = [&](const std::uint8_t* s, std::uint8_t* d) {
        for (int i = 0; i < 16; i += 4) one(s + i, d + i);
    };
#endif
    eachPixel(src, srcPitch, dst, w, h, four, one);
}

// Returns false, with the frame untouched, when the caller has to draw the copy some other way.
// True means it is finished, even if clipping left nothing to draw.
bool blitLikeSdl(const SDL_Surface& src, SDL_Rect from, SDL_Surface& frame, SDL_Point to,
                 const SDL_Rect& clip, SDL_Color tint, SDL_BlendMode mode, SdlBlitter blitter) {
    if (src.format->format != SDL_PIXELFORMAT_RGBA32 ||
        frame.format->format != SDL_PIXELFORMAT_RGBA32)
        return false;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND) return false;
    // Only an untinted blend depends on the blitter; tinted blends and plain copies go on
    // whichever one is given.
    if (mode == SDL_BLENDMODE_BLEND && white && blitter == SdlBlitter::Copy) return false;
    // Where the copy lands: inside the clip, the frame and (moved back) the source.
    const int x0 = std::max({to.x, clip.x, 0, to.x - from.x});
    // to.y - from.y is where source row 0 would land. With from.y -2 and to.y 10 that is row 12,
    // so the two rows above the source are left out.
    const int y0 = std::max({to.y, clip.y, 0, to.y - from.y});
    const int x1 = std::min({to.x + from.w, clip.x + clip.w, frame.w, to.x - from.x + src.w});
    const int y1 = std::min({to.y + from.h, clip.y + clip.h, frame.h, to.y - from.y + src.h});
    if (x1 <= x0 || y1 <= y0) return true;
    // Moves the source start by as much as the clipping cut off: from.x 5, to.x 10 and a clip
    // starting at 14 give x0 14 and source column 9.
    const auto* s = static_cast<const std::uint8_t*>(src.pixels) +
                    static_cast<std::ptrdiff_t>(from.y + y0 - to.y) * src.pitch +
                    static_cast<std::ptrdiff_t>(from.x + x0 - to.x) * 4;
    PixelBlock d{static_cast<std::uint8_t*>(frame.pixels) +
                     static_cast<std::ptrdiff_t>(y0) * frame.pitch +
                     static_cast<std::ptrdiff_t>(x0) * 4,
                 frame.pitch};
    if (mode == SDL_BLENDMODE_NONE)
        copyTinted(s, src.pitch, d, x1 - x0, y1 - y0, tint);
    else
        blendTinted(s, src.pitch, d, x1 - x0, y1 - y0, tint);
    return true;
}

}  // namespace glim::app
