// The fixed-picture screen capture of the tests.
#include "engine/services/screen_capture.h"

namespace glim {

// Crops the fixed picture to the requested area pixel by pixel, with black wherever the area
// reaches past its edges; the call is counted first, so one that returns nullptr counts too.
std::shared_ptr<Texture2D> FixedScreenCapture::capture(RectInt area) {
    ++captures;
    lastArea = area;
    if (!screen_ || area.empty()) return nullptr;
    auto out = Texture2D::create(area.width, area.height, Color::black());
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            int sx = area.x + x, sy = area.y + y;
            Color32 c{0, 0, 0, 255};
            if (sx >= 0 && sy >= 0 && sx < screen_->width() && sy < screen_->height())
                c = screen_->getPixel32(sx, sy);
            // Keeps the result opaque even where the source pixel is transparent.
            c.a = 255;
            out->setPixel32(x, y, c);
        }
    out->apply();
    return out;
}

}  // namespace glim
