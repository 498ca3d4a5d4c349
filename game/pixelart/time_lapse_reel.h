// TimeLapseReel: the frames of a finished picture's time-lapse, the same few seconds whatever
// its size: what the board replays and what the saved animation holds.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/color.h"

namespace glim {

class TimeLapseReel {
  public:
    /// The first frame: what was painted before the order was kept (often nothing).
    static constexpr int StartMs = 400;
    /// The painting itself, spread over the frames between the first and the last.
    static constexpr int PaintMs = 3000;
    /// The finished picture stays this much longer.
    static constexpr int HoldMs = 1600;
    /// Frames of painting at most (about 13 a second); a smaller picture paints a cell a frame.
    static constexpr int MaxPaintFrames = 40;
    /// The saved animation is scaled up by whole cells to about this many pixels a side.
    static constexpr int SavedSide = 512;

    /// `finished`: the paint layer as it stands (width x height, rows from the bottom).
    /// `order`: its cells in the order they were painted; cells not in the picture are skipped.
    /// Cells outside the order show from the first frame; those in it start as `blank`.
    TimeLapseReel(std::vector<Color32> finished, int width, int height, std::vector<int> order,
                  Color32 blank = {255, 255, 255, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    /// The first frame, then one per step of painting; the last is the finished picture.
    int frameCount() const { return static_cast<int>(paintedBy_.size()); }
    /// How long frame k shows, in milliseconds.
    int durationMs(int k) const;
    int totalMs() const;
    /// The cells of the order painted in frame k.
    std::size_t paintedBy(int k) const;
    /// Frame k at one pixel a cell, rows from the bottom.
    std::vector<Color32> frame(int k) const;

    /// Whole pixels a cell takes in the saved animation.
    int savedScale() const;
    /// The saved animation: every frame, scaled up by savedScale(), lossless. Empty on failure.
    std::vector<std::uint8_t> encodeWebP(int effort = 0) const;

  private:
    std::vector<Color32> finished_;
    int width_ = 0, height_ = 0;
    std::vector<int> order_;
    Color32 blank_;
    std::vector<std::size_t> paintedBy_;
};

}  // namespace glim
