// The visible part of a stretched picture, sampled exactly as SDL 2's software stretch samples
// the whole: its nearest-pixel steps and its SSE2 bilinear weights (7-bit fractions, the
// vertical pass kept at full precision, edge pixels repeated). SDL scales a copy that runs past
// the frame into a temporary picture of the whole rectangle first (tens of megabytes for a
// sprite zoomed past the screen, every frame); the window of it that shows is all a frame needs.
// One exception: where SDL's nearest steps would fall more than half a pixel behind over the
// whole picture (a pixel-art picture zoomed far in), each pixel takes the texel under its centre.
#pragma once

#include <cstdint>

namespace glim::app {

/// Pixels of four bytes, rows from the top, `pitch` bytes apart.
struct PixelRows {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0;
    /// Changes whenever the pixels do.
    std::uint64_t revision = 0;
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Writes the window `win` (in the coordinates of the whole stretched picture) of the source
/// rectangle `from` stretched to `toW` x `toH` into `out` (`win.w` pixels a row). `win` must lie
/// within the stretched picture and `from` within the source. With `ink` (the box of the
/// source's pixels that are not clear, in `from`'s coordinates), pixels reading only clear ones
/// are written clear (0) without being sampled: they blend to nothing either way.
void stretchWindow(const PixelRows& src, IntRect from, int toW, int toH, IntRect win, bool linear,
                   std::uint32_t* out, const IntRect* ink = nullptr);

}  // namespace glim::app
