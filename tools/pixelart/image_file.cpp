// Reading and writing the tool's pictures: SVG icons in, PNG pictures in and out.
#include "image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>
#include <memory>

namespace glim::pixelart {

// Moves pictures between disk and the Image type, whose pixels are tightly packed rows of four
// bytes, red first and alpha last. Icons go through SDL_image and a conversion to that byte order,
// while finished pictures use libpng's simplified interface for both directions. The functions
// share no state, and each reports failure through its return value with the path and the
// library's message in the error string.
std::optional<Image> loadIcon(const std::string& path, std::string& error) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load(path.c_str()),
                                                                SDL_FreeSurface);
    if (!loaded) {
        error = path + ": " + IMG_GetError();
        return std::nullopt;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        error = path + ": " + SDL_GetError();
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface's pitch may be wider than its visible pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return out;
}

std::optional<Image> loadPng(const std::string& path, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        error = path + ": " + img.message;
        png_image_free(&img);
        return std::nullopt;
    }
    // The format must be set between the two read calls: the first fills in the size from the
    // header, the second converts to this layout. A row stride of 0 means packed rows.
    img.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
        error = path + ": " + img.message;
        png_image_free(&img);
        return std::nullopt;
    }
    png_image_free(&img);
    return out;
}

bool savePng(const Image& image, const std::string& path, std::string& error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        // The message lives inside img, so it is copied out before the struct is released.
        error = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    png_image_free(&img);
    return true;
}

}  // namespace glim::pixelart
