// The logical screen size.
#include "engine/gfx/screen.h"

#include <atomic>

namespace glim {

namespace {
// Keeps the logical size in two separate relaxed atomics: threads may read it without a lock, but
// a read racing setSize can pair the new width with the old height.
std::atomic<int> screenWidth{Screen::DefaultWidth};
std::atomic<int> screenHeight{Screen::DefaultHeight};
}  // namespace

int Screen::width() {
    return screenWidth.load(std::memory_order_relaxed);
}
int Screen::height() {
    return screenHeight.load(std::memory_order_relaxed);
}

void Screen::setSize(int width, int height) {
    screenWidth.store(width < 1 ? 1 : width, std::memory_order_relaxed);
    screenHeight.store(height < 1 ? 1 : height, std::memory_order_relaxed);
}

}  // namespace glim
