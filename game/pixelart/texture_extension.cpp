// The two flood fills. Texture pixels are whole bytes, so two of them are equal within the colour
// tolerance exactly when their bytes are, and a fill colour between byte values is compared
// through the bytes it is stored as. Each dequeued point fills its whole row span; the rows above
// and below get one seed per run of pixels that may be filled (which fills the same pixels as
// seeding every such pixel), and the span a seed came from is not scanned again.
#include "game/pixelart/texture_extension.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/log.h"

namespace glim {

namespace {

/// A seed, with the span of the row it was found from: that span is filled already, so the scan
/// back towards it can skip it.
struct Seed {
    std::int16_t x, y;
    std::int16_t fromY;  ///< the row it was found from; y itself for the first seed
    std::int16_t fromFirst, fromLast;
};

/// First-in-first-out seeds in one reused buffer.
class SeedQueue {
  public:
    void push(const Seed& s) { items_.push_back(s); }
    bool empty() const { return head_ == items_.size(); }
    Seed pop() {
        Seed s = items_[head_++];
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        } else if (head_ > 4096 && head_ * 2 > items_.size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        return s;
    }

  private:
    std::vector<Seed> items_;
    std::size_t head_ = 0;
};

bool seedInside(const Texture2D& t, int x, int y, const char* what) {
    if (t.width() > TextureExtension::MaxSide || t.height() > TextureExtension::MaxSide) {
        log::warning("{}: a {} x {} texture is too large for the fill", what, t.width(),
                     t.height());
        return false;
    }
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) {
        log::warning("{}: the seed ({}, {}) is outside the {} x {} texture", what, x, y, t.width(),
                     t.height());
        return false;
    }
    return true;
}

std::uint32_t word(Color32 c) {
    return std::bit_cast<std::uint32_t>(c);
}

/// Runs of open pixels in one row of T (32-bit words, or bytes of a map): open means equal to
/// `open`, and filling writes `filled`. The searches look at several pixels at once.
template <class T>
struct Runs {
    T* p;
    T open;
    T filled;

    static constexpr int Lanes = 16 / static_cast<int>(sizeof(T));

#if defined(__SSE2__)
    /// One bit per pixel of p[i .. i + Lanes): set where the pixel is open.
    unsigned openBits(const T* at) const {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if constexpr (sizeof(T) == 4) {
            __m128i eq = _mm_cmpeq_epi32(v, _mm_set1_epi32(static_cast<int>(open)));
            return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(eq)));
        } else {
            __m128i eq = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(open)));
            return static_cast<unsigned>(_mm_movemask_epi8(eq));
        }
    }
#endif
    static constexpr unsigned All = (1u << Lanes) - 1;

    /// The first index in [from, to) that is not open; `to` when all are.
    int openEnd(std::size_t row, int from, int to) const {
        const T* r = p + row;
        int i = from;
#if defined(__SSE2__)
        for (; i + Lanes <= to; i += Lanes) {
            unsigned closed = ~openBits(r + i) & All;
            if (closed) return i + std::countr_zero(closed);
        }
#endif
        for (; i < to; ++i)
            if (r[i] != open) return i;
        return to;
    }
    /// The first index in [from, to) that is open; `to` when none is.
    int nextOpen(std::size_t row, int from, int to) const {
        const T* r = p + row;
        int i = from;
#if defined(__SSE2__)
        for (; i + Lanes <= to; i += Lanes) {
            unsigned bits = openBits(r + i);
            if (bits) return i + std::countr_zero(bits);
        }
#endif
        for (; i < to; ++i)
            if (r[i] == open) return i;
        return to;
    }
    /// Going left from `from` down to `lo`: the leftmost index of the open run that ends at
    /// `from`; from + 1 when `from` itself is not open.
    int openStartLeft(std::size_t row, int from, int lo) const {
        const T* r = p + row;
        int i = from;
#if defined(__SSE2__)
        for (; i - Lanes + 1 >= lo; i -= Lanes) {
            unsigned closed = ~openBits(r + i - Lanes + 1) & All;
            if (closed) return i - Lanes + 1 + (31 - std::countl_zero(closed)) + 1;
        }
#endif
        for (; i >= lo; --i)
            if (r[i] != open) return i + 1;
        return lo;
    }
    void take(std::size_t row, int from, int to) const {
        std::fill(p + row + from, p + row + to, filled);
    }
};

/// Fills row spans from the queued seeds: each fills its open run, then seeds one point per open
/// run of the rows above and below it.
template <class T>
void scanlineFill(const Runs<T>& runs, int w, int h, int seedX, int seedY) {
    SeedQueue queue;
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    queue.push({s16(seedX), s16(seedY), s16(seedY), 1, 0});
    while (!queue.empty()) {
        const Seed p = queue.pop();
        const int x = p.x, y = p.y;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        // Rightward from the seed, then leftward from the pixel before it.
        const int right = runs.openEnd(row, x, w);
        const int first = x > 0 ? runs.openStartLeft(row, x - 1, 0) : x;
        runs.take(row, first, right);
        const int last = right - 1;
        if (first > last) continue;
        for (int ny : {y + 1, y - 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::size_t nrow = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w);
            // Back towards the row this seed came from, its span there is filled already.
            int skipFirst = last + 1, skipLast = last;
            if (ny == p.fromY && ny != y) {
                skipFirst = std::max<int>(p.fromFirst, first);
                skipLast = std::min<int>(p.fromLast, last);
            }
            const std::pair<int, int> parts[2] = {{first, std::min(last, skipFirst - 1)},
                                                  {std::max(first, skipLast + 1), last}};
            for (auto [a, b] : parts) {
                for (int k = a; k <= b;) {
                    k = runs.nextOpen(nrow, k, b + 1);
                    if (k > b) break;
                    queue.push({s16(k), s16(ny), s16(y), s16(first), s16(last)});
                    k = runs.openEnd(nrow, k + 1, b + 1);
                }
            }
        }
    }
}

/// The fills run on one byte per pixel: Open (may be filled), Closed, or Filled. Four bytes a
/// pixel would not stay in the cache for a large texture; one does.
enum : std::uint8_t { Closed = 0, Open = 1, Filled = 2 };

void fillMap(std::uint8_t* map, int w, int h, int x, int y) {
    scanlineFill(Runs<std::uint8_t>{map, Open, Filled}, w, h, x, y);
}

/// map[i] = Open where the word equals `match` (or differs from it, with `openWhereEqual`
/// false), else Closed.
void buildMap(std::uint8_t* map, const std::uint32_t* px, std::size_t n, std::uint32_t match,
              bool openWhereEqual) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi32(static_cast<int>(match));
    const __m128i one = _mm_set1_epi8(1);
    const __m128i flip = openWhereEqual ? _mm_setzero_si128() : _mm_set1_epi8(-1);
    for (; i + 16 <= n; i += 16) {
        auto eq = [&](std::size_t k) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + k)), m);
        };
        __m128i words01 = _mm_packs_epi32(eq(i), eq(i + 4));
        __m128i words23 = _mm_packs_epi32(eq(i + 8), eq(i + 12));
        __m128i bytes = _mm_xor_si128(_mm_packs_epi16(words01, words23), flip);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(map + i), _mm_and_si128(bytes, one));
    }
#endif
    for (; i < n; ++i) map[i] = (px[i] == match) == openWhereEqual ? Open : Closed;
}

void paintFilled(std::vector<Color32>& pixels, const std::uint8_t* map, std::uint32_t fill) {
    std::uint32_t* px = reinterpret_cast<std::uint32_t*>(pixels.data());
    const std::size_t n = pixels.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i filled = _mm_set1_epi8(static_cast<char>(Filled));
    const __m128i f = _mm_set1_epi32(static_cast<int>(fill));
    for (; i + 16 <= n; i += 16) {
        __m128i m8 =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(map + i)), filled);
        if (_mm_movemask_epi8(m8) == 0) continue;
        __m128i lo16 = _mm_unpacklo_epi8(m8, m8), hi16 = _mm_unpackhi_epi8(m8, m8);
        const __m128i masks[4] = {_mm_unpacklo_epi16(lo16, lo16), _mm_unpackhi_epi16(lo16, lo16),
                                  _mm_unpacklo_epi16(hi16, hi16), _mm_unpackhi_epi16(hi16, hi16)};
        for (int k = 0; k < 4; ++k) {
            auto* at = reinterpret_cast<__m128i*>(px + i + 4 * static_cast<std::size_t>(k));
            __m128i v = _mm_loadu_si128(at);
            v = _mm_or_si128(_mm_andnot_si128(masks[k], v), _mm_and_si128(masks[k], f));
            _mm_storeu_si128(at, v);
        }
    }
#endif
    for (; i < n; ++i)
        if (map[i] == Filled) px[i] = fill;
}

}  // namespace

bool TextureExtension::colorsEqual(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

void TextureExtension::FloodFillArea(Texture2D& aTex, int aX, int aY, Color aFillColor) {
    if (!seedInside(aTex, aX, aY, "FloodFillArea")) return;
    const int w = aTex.width(), h = aTex.height();
    std::vector<Color32> pixels = aTex.getPixels32();
    const std::uint32_t* px = reinterpret_cast<const std::uint32_t*>(pixels.data());
    const std::uint32_t ref = px[static_cast<std::size_t>(aY) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(aX)];
    if (ref == word(Color32(0, 0, 0, 255))) return;
    const std::uint32_t fill = word(aFillColor.to32());
    // With the fill stored as the region's own bytes, filling it changes no pixel. Otherwise
    // the region is the 4-connected pixels of its colour around the seed.
    if (fill != ref) {
        const std::size_t n = pixels.size();
        std::unique_ptr<std::uint8_t[]> map(new std::uint8_t[n]);
        buildMap(map.get(), px, n, ref, true);
        fillMap(map.get(), w, h, aX, aY);
        paintFilled(pixels, map.get(), fill);
    }
    aTex.setPixels32(pixels);
}

void TextureExtension::FloodFillBorder(Texture2D& aTex, int aX, int aY, Color aFillColor,
                                       Color aBorderColor) {
    if (!seedInside(aTex, aX, aY, "FloodFillBorder")) return;
    const int w = aTex.width(), h = aTex.height();
    std::vector<Color32> pixels = aTex.getPixels32();
    const std::size_t n = pixels.size();
    const std::uint32_t* px = reinterpret_cast<const std::uint32_t*>(pixels.data());
    const Color32 border32 = aBorderColor.to32();
    // A border colour between byte values matches no pixel of the texture. A visited pixel is
    // never entered again, so only the colours the pixels start with decide the border.
    const bool borderMatches = colorsEqual(border32.toColor(), aBorderColor);
    const std::uint32_t border = word(border32);
    std::unique_ptr<std::uint8_t[]> map(new std::uint8_t[n]);
    if (borderMatches)
        buildMap(map.get(), px, n, border, false);
    else
        std::fill(map.get(), map.get() + n, Open);
    fillMap(map.get(), w, h, aX, aY);
    paintFilled(pixels, map.get(), word(aFillColor.to32()));
    aTex.setPixels32(pixels);
}

}  // namespace glim
