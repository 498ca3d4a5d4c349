// ScreenFit: where the logical portrait screen sits in a window (scaled, letterboxed), and the
// mapping of window points back to logical pixels.
#pragma once

#include "engine/core/math.h"

namespace glim::app {

struct ScreenFit {
    int logicalWidth = 1080, logicalHeight = 1920;
    int outputWidth = 1080, outputHeight = 1920;
    /// The drawn area in output units, origin top left (SDL's convention).
    int x = 0, y = 0, width = 1080, height = 1920;

    /// The largest centred area of the logical aspect that fits the output.
    static ScreenFit compute(int logicalWidth, int logicalHeight, int outputWidth,
                             int outputHeight);

    /// An output point (origin top left) as logical screen pixels (origin bottom left). Points in
    /// the bars map outside 0..logical size.
    Vec2 toLogical(float outX, float outY) const;
    bool insideScreen(Vec2 logical) const;
    /// Pulled into the logical screen.
    Vec2 clampToScreen(Vec2 logical) const;
};

}  // namespace glim::app
