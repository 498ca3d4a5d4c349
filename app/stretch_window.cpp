// Stretching only the window of a picture that shows, with SDL's own sampling arithmetic.
#include "app/stretch_window.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glim::app {

namespace {

/// Fixed-point fractions of the bilinear weights.
constexpr int Precision = 7;
constexpr int FracOne = 1 << Precision;

/// Where one output column (or row) of the bilinear stretch reads: the first of two source
/// pixels, the second, and the weight of the second.
struct Tap {
    int first, second, weight;
};

/// SDL's bilinear walk along one axis: a 16.16 position starting half a step in (rounded the way
/// pixman rounds), outputs before the first source centre repeating it and outputs past the last
/// but one reading the last.
std::vector<Tap> bilinearTaps(int srcCount, int dstCount, int from, int count) {
    const int step = static_cast<int>((static_cast<std::uint32_t>(srcCount) << 16) /
                                      static_cast<std::uint32_t>(dstCount));
    const std::int64_t half = static_cast<std::int64_t>(step) * 0x8000;
    const int start = static_cast<int>((half + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> taps(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int fp = start + (from + k) * step;
        Tap& t = taps[static_cast<std::size_t>(k)];
        if (fp < 0) {
            t = {0, 0, 0};
        } else if (static_cast<int>(static_cast<std::uint32_t>(fp) >> 16) > srcCount - 2) {
            t = {srcCount - 1, srcCount - 1, 0};
        } else {
            int index = static_cast<int>(static_cast<std::uint32_t>(fp) >> 16);
            t = {index, index + 1,
                 static_cast<int>((static_cast<std::uint32_t>(fp >> (16 - Precision))) &
                                  (FracOne - 1))};
        }
    }
    return taps;
}

/// SDL's nearest walk: 16.16 steps from half a step in. Its step is cut to whole 65,536ths of a
/// texel, so the walk falls behind the picture a little at every pixel; over a picture stretched
/// far past the frame (the colouring board zoomed in, 480 pixels a texel) that adds up to a good
/// part of a texel, and cells no longer meet their grid lines. Where the walk would fall more than
/// half a pixel behind by the picture's far end, each pixel takes the texel under its centre
/// instead; everywhere else SDL's walk is kept, so those frames stay SDL's own pixels.
std::vector<int> nearestTaps(int srcCount, int dstCount, int from, int count) {
    const std::uint32_t inc = static_cast<std::uint32_t>((srcCount << 16) / dstCount);
    const double exactInc = static_cast<double>(srcCount) * 65536.0 / dstCount;
    // Texels behind by the last pixel, in pixels of the stretched picture.
    const double lag = (exactInc - inc) / 65536.0 * dstCount * dstCount / srcCount;
    std::vector<int> taps(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        if (lag > 0.5) {
            const std::int64_t j = from + k;
            taps[static_cast<std::size_t>(k)] = static_cast<int>(
                (2 * j + 1) * srcCount / (2 * static_cast<std::int64_t>(dstCount)));
        } else {
            std::uint32_t pos = inc / 2 + static_cast<std::uint32_t>(from + k) * inc;
            taps[static_cast<std::size_t>(k)] = static_cast<int>(pos >> 16);
        }
    }
    return taps;
}

/// The outputs [first, last) whose taps read anything in [lo, hi].
template <class T, class Reads>
std::pair<int, int> reading(const std::vector<T>& taps, Reads reads) {
    int first = -1, last = -1;
    for (std::size_t k = 0; k < taps.size(); ++k)
        if (reads(taps[k])) {
            if (first < 0) first = static_cast<int>(k);
            last = static_cast<int>(k);
        }
    return {first, last + 1};
}

/// Clears the output outside columns [x0, x1) and rows [y0, y1) (clear pixels blend to nothing).
void clearOutside(std::uint32_t* out, IntRect win, int x0, int x1, int y0, int y1) {
    for (int y = 0; y < win.h; ++y) {
        std::uint32_t* o = out + static_cast<std::ptrdiff_t>(y) * win.w;
        if (y < y0 || y >= y1) {
            std::memset(o, 0, static_cast<std::size_t>(win.w) * 4);
            continue;
        }
        std::memset(o, 0, static_cast<std::size_t>(x0) * 4);
        std::memset(o + x1, 0, static_cast<std::size_t>(win.w - x1) * 4);
    }
}

}  // namespace

void stretchWindow(const PixelRows& src, IntRect from, int toW, int toH, IntRect win, bool linear,
                   std::uint32_t* out, const IntRect* ink) {
    if (win.w <= 0 || win.h <= 0 || from.w <= 0 || from.h <= 0 || toW <= 0 || toH <= 0) return;
    auto row = [&](int y) {
        return src.pixels + static_cast<std::ptrdiff_t>(from.y + y) * src.pitch +
               static_cast<std::ptrdiff_t>(from.x) * 4;
    };
    // Without ink: the whole source may show.
    const IntRect all{0, 0, from.w, from.h};
    const IntRect& in = ink ? *ink : all;
    const int inkX1 = in.x + in.w - 1, inkY1 = in.y + in.h - 1;
    if (!linear) {
        std::vector<int> cols = nearestTaps(from.w, toW, win.x, win.w);
        std::vector<int> rows = nearestTaps(from.h, toH, win.y, win.h);
        auto [x0, x1] = reading(cols, [&](int t) { return t >= in.x && t <= inkX1; });
        auto [y0, y1] = reading(rows, [&](int t) { return t >= in.y && t <= inkY1; });
        if (x0 < 0 || y0 < 0) x0 = x1 = y0 = y1 = 0;
        clearOutside(out, win, x0, x1, y0, y1);
        for (int y = y0; y < y1; ++y) {
            const auto* px =
                reinterpret_cast<const std::uint32_t*>(row(rows[static_cast<std::size_t>(y)]));
            std::uint32_t* o = out + static_cast<std::ptrdiff_t>(y) * win.w;
            for (int x = x0; x < x1; ++x) o[x] = px[cols[static_cast<std::size_t>(x)]];
        }
        return;
    }

    std::vector<Tap> cols = bilinearTaps(from.w, toW, win.x, win.w);
    std::vector<Tap> rows = bilinearTaps(from.h, toH, win.y, win.h);
    auto reads = [](int lo, int hi) {
        return [lo, hi](const Tap& t) { return t.second >= lo && t.first <= hi; };
    };
    auto [x0, x1] = reading(cols, reads(in.x, inkX1));
    auto [y0, y1] = reading(rows, reads(in.y, inkY1));
    if (x0 < 0 || y0 < 0) x0 = x1 = y0 = y1 = 0;
    clearOutside(out, win, x0, x1, y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    // One row of vertical blends per distinct source row pair, kept at full precision
    // (value x 128) as SDL's SSE2 path keeps them before the horizontal pass.
    std::vector<std::uint16_t> mixed(static_cast<std::size_t>(from.w) * 4);
    int mixedFor[3] = {-1, -1, -1};
    for (int y = y0; y < y1; ++y) {
        const Tap& r = rows[static_cast<std::size_t>(y)];
        if (r.first != mixedFor[0] || r.second != mixedFor[1] || r.weight != mixedFor[2]) {
            // Only the source columns this window reads.
            const std::uint8_t* top = row(r.first);
            const std::uint8_t* bottom = row(r.second);
            const int wb = r.weight, wt = FracOne - r.weight;
            int lo = cols[static_cast<std::size_t>(x0)].first,
                hi = cols[static_cast<std::size_t>(x1 - 1)].second;
            for (int c = lo * 4; c < (hi + 1) * 4; ++c)
                mixed[static_cast<std::size_t>(c)] =
                    static_cast<std::uint16_t>(top[c] * wt + bottom[c] * wb);
            mixedFor[0] = r.first;
            mixedFor[1] = r.second;
            mixedFor[2] = r.weight;
        }
        auto* o = reinterpret_cast<std::uint8_t*>(out + static_cast<std::ptrdiff_t>(y) * win.w);
        int x = x0;
#if defined(__SSE2__)
        // The same sums four channels at a time: (left x (128 - w) + right x w) >> 14.
        for (; x < x1; ++x) {
            const Tap& c = cols[static_cast<std::size_t>(x)];
            __m128i a = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(&mixed[static_cast<std::size_t>(c.first) * 4]));
            __m128i b = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(&mixed[static_cast<std::size_t>(c.second) * 4]));
            __m128i w = _mm_set1_epi32((c.weight << 16) | (FracOne - c.weight));
            __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(a, b), w);
            sum = _mm_srli_epi32(sum, 2 * Precision);
            sum = _mm_packs_epi32(sum, sum);
            sum = _mm_packus_epi16(sum, sum);
            const int px = _mm_cvtsi128_si32(sum);
            std::memcpy(o + x * 4, &px, 4);
        }
#endif
        for (; x < x1; ++x) {
            const Tap& c = cols[static_cast<std::size_t>(x)];
            const std::uint16_t* a = &mixed[static_cast<std::size_t>(c.first) * 4];
            const std::uint16_t* b = &mixed[static_cast<std::size_t>(c.second) * 4];
            const int wr = c.weight, wl = FracOne - c.weight;
            for (int ch = 0; ch < 4; ++ch)
                o[x * 4 + ch] =
                    static_cast<std::uint8_t>((a[ch] * wl + b[ch] * wr) >> (2 * Precision));
        }
    }
}

}  // namespace glim::app
