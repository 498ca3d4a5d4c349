// The glyph blending kernel: four pixels at a time in 16-bit lanes where SSE2 is there.
#include "app/glyph_blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glim::app {

void blendCoverageRowScalar(std::uint32_t* row, const std::uint8_t* coverage, int n,
                            SDL_Color color) {
    // Two channels at a time (red and blue, then green and alpha) in one 32-bit word; a channel
    // never exceeds 255 * 256 (weights add up to 256), so it cannot carry into its neighbour.
    const std::uint32_t ca = color.a + 1u;
    const std::uint32_t srcRB = color.r | (static_cast<std::uint32_t>(color.b) << 16);
    const std::uint32_t srcGA = color.g | (255u << 16);
    for (int i = 0; i < n; ++i) {
        std::uint32_t al = (coverage[i] * ca + 255) >> 8;
        al += al >> 7;  // 0..256: full coverage of an opaque colour paints exactly that colour
        std::uint32_t inv = 256 - al;
        std::uint32_t d = row[i];
        std::uint32_t rb = ((srcRB * al + (d & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
        std::uint32_t ga = ((srcGA * al + ((d >> 8) & 0x00FF00FFu) * inv) >> 8) & 0x00FF00FFu;
        row[i] = rb | (ga << 8);
    }
}

#if defined(__SSE2__)

void blendCoverageRow(std::uint32_t* row, const std::uint8_t* coverage, int n, SDL_Color color) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ca = _mm_set1_epi16(static_cast<short>(color.a + 1));
    const __m128i full = _mm_set1_epi16(256);
    const __m128i round = _mm_set1_epi16(255);
    // Frame pixels are R, G, B, A bytes; the colour in the same lanes for two pixels.
    const __m128i src =
        _mm_setr_epi16(color.r, color.g, color.b, 255, color.r, color.g, color.b, 255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t c4;
        std::memcpy(&c4, coverage + i, 4);
        if (c4 == 0) continue;
        // Every sum stays below 2^16 (255 * 256 + 255 at most), as in the scalar form.
        __m128i al = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c4)), zero);
        al = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(al, ca), round), 8);
        al = _mm_add_epi16(al, _mm_srli_epi16(al, 7));
        __m128i pairs = _mm_unpacklo_epi16(al, al);
        __m128i alLo = _mm_unpacklo_epi32(pairs, pairs);
        __m128i alHi = _mm_unpackhi_epi32(pairs, pairs);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        __m128i dLo = _mm_unpacklo_epi8(d, zero);
        __m128i dHi = _mm_unpackhi_epi8(d, zero);
        __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alLo),
                                                  _mm_mullo_epi16(dLo, _mm_sub_epi16(full, alLo))),
                                    8);
        __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alHi),
                                                  _mm_mullo_epi16(dHi, _mm_sub_epi16(full, alHi))),
                                    8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
    }
    blendCoverageRowScalar(row + i, coverage + i, n - i, color);
}

#else

void blendCoverageRow(std::uint32_t* row, const std::uint8_t* coverage, int n, SDL_Color color) {
    blendCoverageRowScalar(row, coverage, n, color);
}

#endif

}  // namespace glim::app
