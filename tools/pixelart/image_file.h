// Reading and writing the tool's pictures: SVG icons in, PNG pictures in and out.
#pragma once

#include <optional>
#include <string>

#include "pixel_art_maker.h"

namespace glim::pixelart {

/// Rasterises an SVG (or any picture SDL_image reads) at its own size; nullopt with a
/// message in `error` when it cannot be read.
std::optional<Image> loadIcon(const std::string& path, std::string& error);

/// Reads a PNG as straight RGBA8; nullopt with a message in `error` on failure.
std::optional<Image> loadPng(const std::string& path, std::string& error);

/// Writes straight RGBA8 to a PNG; false with a message in `error` on failure.
bool savePng(const Image& image, const std::string& path, std::string& error);

}  // namespace glim::pixelart
