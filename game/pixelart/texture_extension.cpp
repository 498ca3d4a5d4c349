// The two flood fills. Texture pixels are whole bytes, so two of them are equal within the colour
// tolerance exactly when their bytes are, and a fill colour between byte values is compared
// through the bytes it is stored as. Each dequeued point fills its whole row span; the rows above
// and below get one seed per run of pixels that may be filled (which fills the same pixels as
// seeding every such pixel), and the span a seed came from is not scanned again.
#include "game/pixelart/texture_extension.h"

#include <bit>
#include <memory>
#include <vector>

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

/// Fills row spans from the queued seeds. `open(i)` says whether pixel i may still be filled;
/// `take(i)` fills it. Both see every earlier fill.
template <class Open, class Take>
void scanlineFill(int w, int h, int seedX, int seedY, Open open, Take take) {
    SeedQueue queue;
    const auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    queue.push({s16(seedX), s16(seedY), s16(seedY), 1, 0});
    while (!queue.empty()) {
        const Seed p = queue.pop();
        const int x = p.x, y = p.y;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        int right = x;
        while (right < w && open(row + static_cast<std::size_t>(right))) {
            take(row + static_cast<std::size_t>(right));
            ++right;
        }
        int left = x - 1;
        while (left >= 0 && open(row + static_cast<std::size_t>(left))) {
            take(row + static_cast<std::size_t>(left));
            --left;
        }
        const int first = left + 1, last = right - 1;
        if (first > last) continue;
        for (int ny : {y + 1, y - 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::size_t nrow = static_cast<std::size_t>(ny) * static_cast<std::size_t>(w);
            // Back towards the row this seed came from, its span there is filled already.
            int skipFirst = 1, skipLast = 0;
            if (ny == p.fromY && ny != y) {
                skipFirst = p.fromFirst;
                skipLast = p.fromLast;
            }
            int k = first;
            while (k <= last) {
                if (k >= skipFirst && k <= skipLast) {
                    k = skipLast + 1;
                    continue;
                }
                if (!open(nrow + static_cast<std::size_t>(k))) {
                    ++k;
                    continue;
                }
                queue.push({s16(k), s16(ny), s16(y), s16(first), s16(last)});
                ++k;
                while (k <= last && open(nrow + static_cast<std::size_t>(k))) ++k;
            }
        }
    }
}

/// The border fill runs on one byte per pixel: Open (may be filled), Closed, or Filled. Four
/// bytes a pixel would not stay in the cache for a large texture; one does.
enum : std::uint8_t { Closed = 0, Open = 1, Filled = 2 };

void fillMap(std::uint8_t* map, int w, int h, int x, int y) {
    scanlineFill(
        w, h, x, y, [map](std::size_t i) { return map[i] == Open; },
        [map](std::size_t i) { map[i] = Filled; });
}

void paintFilled(std::vector<Color32>& pixels, const std::uint8_t* map, std::uint32_t fill) {
    std::uint32_t* px = reinterpret_cast<std::uint32_t*>(pixels.data());
    for (std::size_t i = 0, n = pixels.size(); i < n; ++i)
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
    // With the fill stored as the region's own bytes, filling it changes no pixel. Otherwise a
    // filled pixel no longer matches the region's colour, which is all the fill needs to know.
    if (fill != ref) {
        std::uint32_t* out = reinterpret_cast<std::uint32_t*>(pixels.data());
        scanlineFill(
            w, h, aX, aY, [out, ref](std::size_t i) { return out[i] == ref; },
            [out, fill](std::size_t i) { out[i] = fill; });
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
    for (std::size_t i = 0; i < n; ++i) map[i] = borderMatches && px[i] == border ? Closed : Open;
    fillMap(map.get(), w, h, aX, aY);
    paintFilled(pixels, map.get(), word(aFillColor.to32()));
    aTex.setPixels32(pixels);
}

}  // namespace glim
