// The two flood fills. Both work on the texture's pixels as 32-bit words: texture pixels are
// whole bytes, so two of them are equal within the colour tolerance exactly when their bytes are,
// and a fill colour between byte values is compared through the byte value it is stored as. Each
// dequeued point fills its whole row span; the rows above and below get one seed per run of
// pixels that may be filled, which fills the same pixels as seeding every such pixel.
#include "game/pixelart/texture_extension.h"

#include <bit>
#include <vector>

#include "engine/core/log.h"

namespace glim {

namespace {

using Point = TextureExtension::Point;

/// First-in-first-out seeds in one reused buffer.
class SeedQueue {
  public:
    void push(int x, int y) { items_.emplace_back(x, y); }
    bool empty() const { return head_ == items_.size(); }
    Point pop() {
        Point p = items_[head_++];
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        } else if (head_ > 4096 && head_ * 2 > items_.size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        return p;
    }

  private:
    std::vector<Point> items_;
    std::size_t head_ = 0;
};

bool seedInside(const Texture2D& t, int x, int y, const char* what) {
    if (t.width() > TextureExtension::MaxSide || t.height() > TextureExtension::MaxSide) {
        log::warning("{}: a {} x {} texture is too large for the fill", what, t.width(),
                     t.height());
        return false;
    }
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) {
        log::warning("{}: the seed ({}, {}) is outside the {} x {} texture", what, x, y,
                     t.width(), t.height());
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
    queue.push(seedX, seedY);
    while (!queue.empty()) {
        Point p = queue.pop();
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
            bool inRun = false;
            for (int k = first; k <= last; ++k) {
                bool o = open(nrow + static_cast<std::size_t>(k));
                if (o && !inRun) queue.push(k, ny);
                inRun = o;
            }
        }
    }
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
    const std::uint32_t ref =
        word(pixels[static_cast<std::size_t>(aY) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(aX)]);
    if (ref == word(Color32(0, 0, 0, 255))) return;
    const std::uint32_t fill = word(aFillColor.to32());
    // With the fill stored as the region's own bytes, filling it changes no pixel.
    if (fill != ref) {
        std::uint32_t* px = reinterpret_cast<std::uint32_t*>(pixels.data());
        scanlineFill(
            w, h, aX, aY, [px, ref](std::size_t i) { return px[i] == ref; },
            [px, fill](std::size_t i) { px[i] = fill; });
    }
    aTex.setPixels32(pixels);
}

void TextureExtension::FloodFillBorder(Texture2D& aTex, int aX, int aY, Color aFillColor,
                                       Color aBorderColor) {
    if (!seedInside(aTex, aX, aY, "FloodFillBorder")) return;
    const int w = aTex.width(), h = aTex.height();
    std::vector<Color32> pixels = aTex.getPixels32();
    std::vector<std::uint8_t> visited(pixels.size(), 0);
    const Color32 border32 = aBorderColor.to32();
    // A border colour between byte values matches no pixel of the texture.
    const bool borderMatches = colorsEqual(border32.toColor(), aBorderColor);
    const std::uint32_t border = word(border32);
    const std::uint32_t fill = word(aFillColor.to32());
    std::uint32_t* px = reinterpret_cast<std::uint32_t*>(pixels.data());
    std::uint8_t* seen = visited.data();
    auto open = [=](std::size_t i) {
        return !seen[i] && !(borderMatches && px[i] == border);
    };
    auto take = [=](std::size_t i) {
        px[i] = fill;
        seen[i] = 1;
    };
    scanlineFill(w, h, aX, aY, open, take);
    aTex.setPixels32(pixels);
}

}  // namespace glim
