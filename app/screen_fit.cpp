// Letterboxing the logical screen into a window.
#include "app/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace glim::app {

// Fits the logical area into the output at one common scale, centres it, and maps output points
// back through the stored rectangle. toLogical divides by width and height, which are kept at 1 or
// more here. For example, 1080x1920 in a 1920x1080 output gives scale 0.5625 and an area of
// 608x1080 (607.5 rounded up) at x 656, y 0.
ScreenFit ScreenFit::compute(int lw, int lh, int ow, int oh) {
    ScreenFit f;
    f.logicalWidth = std::max(1, lw);
    f.logicalHeight = std::max(1, lh);
    f.outputWidth = std::max(1, ow);
    f.outputHeight = std::max(1, oh);
    double scale = std::min(static_cast<double>(f.outputWidth) / f.logicalWidth,
                            static_cast<double>(f.outputHeight) / f.logicalHeight);
    f.width = std::clamp(static_cast<int>(std::lround(f.logicalWidth * scale)), 1, f.outputWidth);
    f.height =
        std::clamp(static_cast<int>(std::lround(f.logicalHeight * scale)), 1, f.outputHeight);
    f.x = (f.outputWidth - f.width) / 2;
    f.y = (f.outputHeight - f.height) / 2;
    return f;
}

Vec2 ScreenFit::toLogical(float outX, float outY) const {
    float lx = (outX - static_cast<float>(x)) * static_cast<float>(logicalWidth) /
               static_cast<float>(width);
    float ly = (outY - static_cast<float>(y)) * static_cast<float>(logicalHeight) /
               static_cast<float>(height);
    // Output y counts down from the top while logical y counts up from the bottom, so the area's
    // top edge maps to logicalHeight.
    return {lx, static_cast<float>(logicalHeight) - ly};
}

bool ScreenFit::insideScreen(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(logicalWidth) &&
           p.y <= static_cast<float>(logicalHeight);
}

Vec2 ScreenFit::clampToScreen(Vec2 p) const {
    return {std::clamp(p.x, 0.0f, static_cast<float>(logicalWidth)),
            std::clamp(p.y, 0.0f, static_cast<float>(logicalHeight))};
}

}  // namespace glim::app
