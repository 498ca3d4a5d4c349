// TimeLapseReel: the frame plan, the frames, and the saved animation.
#include "game/pixelart/time_lapse_reel.h"

#include <algorithm>

#include "engine/gfx/animated_webp.h"

namespace glim {

// Rebuilds each step of a painting backwards from the finished picture: a frame is a full copy in
// which the cells not yet painted are set back to blank. The constructor filters the order and
// fixes how many of its cells each frame shows; frame(), durationMs() and the encoder all follow
// that plan, so a replay and the saved animation agree on pictures and timing.
TimeLapseReel::TimeLapseReel(std::vector<Color32> finished, int width, int height,
                             std::vector<int> order, Color32 blank)
    : finished_(std::move(finished)), blank_(blank) {
    const std::size_t cells = static_cast<std::size_t>(std::max(width, 0)) *
                              static_cast<std::size_t>(std::max(height, 0));
    if (finished_.size() == cells && cells > 0) {
        width_ = width;
        height_ = height;
    } else {
        finished_.clear();
    }
    // Only a cell's first appearance in the order counts; repeats and indices outside the picture
    // are dropped, so no frame is spent on them.
    std::vector<bool> seen(cells, false);
    for (int c : order) {
        if (c < 0 || static_cast<std::size_t>(c) >= cells || seen[static_cast<std::size_t>(c)])
            continue;
        seen[static_cast<std::size_t>(c)] = true;
        order_.push_back(c);
    }
    // Frame 0 holds none of the order; then equal shares of it, the last frame all of it.
    const std::size_t steps = std::min<std::size_t>(order_.size(), MaxPaintFrames);
    paintedBy_.push_back(0);
    // Multiplying before dividing spreads the remainder: 100 cells in 40 steps give 0, 2, 5, 7, 10
    // and so on, ending at exactly 100.
    for (std::size_t i = 1; i <= steps; ++i) paintedBy_.push_back(order_.size() * i / steps);
}

int TimeLapseReel::durationMs(int k) const {
    const int last = frameCount() - 1;
    if (k < 0 || k > last) return 0;
    if (last == 0) return HoldMs;
    if (k == 0) return StartMs;
    // Shares of the painting time that add up to it exactly.
    const int share = PaintMs * k / last - PaintMs * (k - 1) / last;
    // With 7 painting frames the shares are 428 or 429 ms and still sum to 3000; the last frame
    // adds the hold.
    return k == last ? share + HoldMs : share;
}

int TimeLapseReel::totalMs() const {
    int total = 0;
    for (int k = 0; k < frameCount(); ++k) total += durationMs(k);
    return total;
}

std::size_t TimeLapseReel::paintedBy(int k) const {
    if (k < 0 || k >= frameCount()) return 0;
    return paintedBy_[static_cast<std::size_t>(k)];
}

std::vector<Color32> TimeLapseReel::frame(int k) const {
    std::vector<Color32> out = finished_;
    for (std::size_t i = paintedBy(k); i < order_.size(); ++i)
        out[static_cast<std::size_t>(order_[i])] = blank_;
    return out;
}

int TimeLapseReel::savedScale() const {
    const int side = std::max(width_, height_);
    // 128 cells a side give 4 and 100 give 5 (500 pixels); above 512 the division gives 0, so 1 is
    // the floor.
    return side > 0 ? std::max(1, SavedSide / side) : 1;
}

std::vector<std::uint8_t> TimeLapseReel::encodeWebP(int effort) const {
    if (width_ == 0) return {};
    const int s = savedScale();
    const int w = width_ * s, h = height_ * s;
    AnimatedWebP webp(w, h, effort);
    std::vector<Color32> big(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int k = 0; k < frameCount() && webp.ok(); ++k) {
        const std::vector<Color32> f = frame(k);
        for (int y = 0; y < h; ++y) {
            const Color32* row = f.data() + static_cast<std::size_t>(y / s) * width_;
            Color32* out = big.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) out[x] = row[x / s];
        }
        webp.add(big.data(), durationMs(k));
    }
    return webp.finish();
}

}  // namespace glim
