// SVG pictures: the art under content/ is SVG, rasterised once per load through SDL_image.
#pragma once

#include <filesystem>
#include <memory>

namespace glim {

class Texture2D;

/// Teaches the resource loaders of textures and sprites to read .svg files besides PNG and JPEG.
/// Call once at start-up, before the first scene loads.
void installSvgPictures();

/// Rasterises one SVG file at its own size; nullptr (with a warning) when it cannot be read.
/// The pixels are kept in the art cache (RasterCache::defaultFolder()) and read from there
/// on later runs while the file's contents are the same.
std::shared_ptr<Texture2D> loadSvgTexture(const std::filesystem::path& file);

/// Where rasterised art is kept from now on (empty: nowhere).
void setSvgCacheFolder(std::filesystem::path folder);
/// Waits for the art handed to the cache to be written (it is written by a thread of its own).
void finishSvgCacheWrites();

}  // namespace glim
