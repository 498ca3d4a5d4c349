// Fuzz target: pictures (PNG and JPEG), as colouring pictures and saved paint layers are read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glim::log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The largest side a colouring picture may have; a paint layer is held to its picture's.
    auto image = glim::image_codec::decode(std::span<const std::uint8_t>(data, size), "fuzz", 256);
    if (image && image->pixels.size() != static_cast<std::size_t>(image->width) *
                                             static_cast<std::size_t>(image->height))
        __builtin_trap();
    glim::log::clearCaptured();
    return 0;
}
