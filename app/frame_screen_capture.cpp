// Cropping the drawn frame for screen grabs.
#include "app/frame_screen_capture.h"

#include "app/frame_target.h"

namespace glim::app {

// Returns null for an empty area or when the frame can't be read.
std::shared_ptr<Texture2D> FrameScreenCapture::capture(RectInt area) {
    if (area.empty()) return nullptr;
    std::vector<Color32> frame = target_.readPixels();
    if (frame.empty()) return nullptr;
    int fw = target_.width(), fh = target_.height();
    // The picture keeps the size asked for; whatever part of it lies outside the frame stays
    // opaque black.
    std::vector<Color32> out(static_cast<std::size_t>(area.width) * area.height,
                             Color32{0, 0, 0, 255});
    // Looping over the overlap keeps both indices in range. With area.x at -10, frame column 0
    // lands in output column 10. Both pictures count rows from the bottom, so nothing is flipped.
    RectInt inside = RectInt::intersect(area, {0, 0, fw, fh});
    for (int y = inside.y; y < inside.yMax(); ++y)
        for (int x = inside.x; x < inside.xMax(); ++x)
            out[static_cast<std::size_t>((y - area.y) * area.width + (x - area.x))] =
                frame[static_cast<std::size_t>(y * fw + x)];
    auto t = std::make_shared<Texture2D>(area.width, area.height, "Screen");
    t->setPixels32(out);
    t->apply();
    return t;
}

}  // namespace glim::app
