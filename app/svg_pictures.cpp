// Rasterising SVG art with SDL_image (nanosvg) into engine textures.
#include "app/svg_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/gfx/raster_cache.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/texture2d.h"

namespace glim {

namespace {

// The slot is built on first use and handed out by reference, so that setSvgCacheFolder can put
// another cache in it. A reference from artCache() dies with such a swap and must not be held
// across one.
std::unique_ptr<RasterCache>& cacheSlot() {
    static std::unique_ptr<RasterCache> cache =
        std::make_unique<RasterCache>(RasterCache::defaultFolder());
    return cache;
}

RasterCache& artCache() {
    return *cacheSlot();
}

// Serves both cached and freshly drawn pictures, so the pixels of either must already be bottom
// row first.
std::shared_ptr<Texture2D> textureOf(const RasterCache::Picture& p,
                                     const std::filesystem::path& file) {
    auto tex = Texture2D::create(p.width, p.height);
    tex->setPixels32(p.pixels);
    tex->apply();
    tex->setName(file.stem().string());
    return tex;
}

}  // namespace

void setSvgCacheFolder(std::filesystem::path folder) {
    // Must come before the assignment below, which destroys the old cache.
    artCache().finishWrites();
    cacheSlot() = std::make_unique<RasterCache>(std::move(folder));
}

void finishSvgCacheWrites() {
    artCache().finishWrites();
}

std::shared_ptr<Texture2D> loadSvgTexture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that did not open has its fail flag set without end-of-file. Empty bytes stand for
    // every unreadable case from here on: they skip the cache and end in the warning.
    if (!in.good() && !in.eof()) bytes.clear();
    // The rasteriser's version is part of the key: a newer one may draw the art differently.
    const SDL_version* v = IMG_Linked_Version();
    // The three version numbers take separate bits: 2.6.3 gives 131072 + 1536 + 3 = 132611.
    const std::uint64_t key =
        RasterCache::hashOf(bytes, (std::uint64_t{v->major} << 16) | (v->minor << 8) | v->patch);
    // Drawn at the art's own size.
    const std::string size = "own";
    if (!bytes.empty())
        if (auto kept = artCache().load(key, size)) return textureOf(*kept, file);

    // The stream only points into bytes, which must stay alive during the call; the argument 1
    // makes SDL_image close it, on failure too.
    SDL_Surface* loaded =
        bytes.empty()
            ? nullptr
            : IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                               "SVG");
    if (!loaded) {
        // No decoder ran for empty bytes, so without this the warning would print whatever error
        // SDL last recorded.
        if (bytes.empty()) SDL_SetError("the file is missing, empty or unreadable");
        log::warning("cannot read picture '{}': {}", Resources::displayName(file), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the result is checked, so the failure path has nothing left to release.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::warning("cannot convert picture '{}': {}", Resources::displayName(file),
                     SDL_GetError());
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    // Checked before the pixel buffer is sized from w and h; a rejected picture never reaches the
    // cache.
    if (w <= 0 || h <= 0 || w > Texture2D::MaxSize || h > Texture2D::MaxSize) {
        log::warning("picture '{}' has an unusable size {} x {}", Resources::displayName(file), w,
                     h);
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // Textures keep the bottom row first; surfaces the top row.
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond 4 * w bytes.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        // With h = 3, surface row 0 lands in texture row 2 and row 2 in row 0.
        Color32* out = pixels.data() + static_cast<std::size_t>(h - 1 - y) * w;
        for (int x = 0; x < w; ++x)
            out[x] = Color32{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    RasterCache::Picture picture{w, h, std::move(pixels)};
    // The texture has to be made first: storeLater is given the pixels by move.
    auto tex = textureOf(picture, file);
    artCache().storeLater(key, size, std::move(picture));
    return tex;
}

void installSvgPictures() {
    Resources::registerLoader<Texture2D>(
        {"png", "jpg", "jpeg", "svg"},
        [](const Resources::Path& file) -> std::shared_ptr<Texture2D> {
            if (file.extension() == ".svg") return loadSvgTexture(file);
            return Texture2D::loadFile(file.string());
        });
    Resources::registerLoader<Sprite>(
        {"png", "jpg", "jpeg", "svg"}, [](const Resources::Path& file) -> std::shared_ptr<Sprite> {
            // The sprite shares the texture loaded by the same path, so painting shows in both.
            std::filesystem::path rel =
                file.lexically_normal().lexically_relative(Resources::root());
            // For root/Art/cat.svg the load below is asked for "Art/cat".
            rel.replace_extension();
            auto tex = Resources::load<Texture2D>(rel.generic_string());
            auto s = Sprite::fromTexture(tex);
            if (s) s->setName(file.stem().string());
            return s;
        });
}

}  // namespace glim
