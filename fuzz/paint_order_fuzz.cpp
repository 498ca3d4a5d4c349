// Fuzz target: the paint-order file kept beside a saved paint layer. The first two bytes pick
// the picture's size (1 to 256 a side, as pictures to colour are); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/pixelart/paint_order.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glim::log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int width = data[0] + 1, height = data[1] + 1;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    auto order = glim::PaintOrder::parse(text, width, height);
    if (order) {
        // A sound order holds each cell of the picture at most once and reads back the same.
        const auto cells = order->cells();
        if (cells.size() > static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            __builtin_trap();
        for (int c : cells)
            if (c < 0 || c >= width * height || !order->contains(c)) __builtin_trap();
        auto again = glim::PaintOrder::parse(order->encode(), width, height);
        if (!again || again->cells() != cells) __builtin_trap();
    }
    glim::log::clearCaptured();
    return 0;
}
