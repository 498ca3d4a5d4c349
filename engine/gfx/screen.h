// Screen: the logical screen in pixels (portrait 1080 x 1920 by default, origin bottom left).
#pragma once

namespace glim {

struct Screen {
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int width();
    static int height();
    /// Set by the front end when the window's logical size changes; sizes below 1 are taken as 1.
    static void setSize(int width, int height);
};

}  // namespace glim
