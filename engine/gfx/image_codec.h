// PNG and JPEG decoding and encoding of RGBA8 pixels stored bottom row first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/gfx/color.h"

namespace glim::image_codec {

struct Image {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  ///< rows from the bottom
};

bool isPNG(std::span<const std::uint8_t> bytes);
bool isJPEG(std::span<const std::uint8_t> bytes);

/// PNG or JPEG by signature. Logs a warning naming `what` and returns nothing when the bytes are
/// unreadable, truncated, or declare a width or height above maxSize.
std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string_view what,
                            int maxSize);

/// Empty on failure (logged).
std::vector<std::uint8_t> encodePNG(const Color32* pixels, int width, int height);
std::vector<std::uint8_t> encodeJPEG(const Color32* pixels, int width, int height, int quality);

}  // namespace glim::image_codec
