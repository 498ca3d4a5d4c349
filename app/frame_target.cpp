// Offscreen drawing, and reading a drawn frame back as pixels or a PNG file.
#include "app/frame_target.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/gfx/image_codec.h"
#include "engine/store/data_folder.h"

namespace glim::app {

std::vector<Color32> FrameTarget::readPixels() {
    int w = width(), h = height();
    std::vector<Color32> top(static_cast<std::size_t>(w) * h);
    // SDL reads from the renderer's current target, so the logical frame has to be bound first.
    bind();
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), w * 4) != 0) {
        log::error("Cannot read the frame: {}", SDL_GetError());
        return {};
    }
    std::vector<Color32> bottom(top.size());
    // SDL delivers the top row first. Output row 0 is copied from row h - 1, which gives the
    // bottom-up order callers expect.
    for (int y = 0; y < h; ++y)
        std::memcpy(&bottom[static_cast<std::size_t>(y) * w],
                    &top[static_cast<std::size_t>(h - 1 - y) * w], static_cast<std::size_t>(w) * 4);
    // The frame is opaque whatever the drawing left in its alpha.
    for (Color32& c : bottom) c.a = 255;
    return bottom;
}

// An empty result from readPixels means the read failed and has been logged there.
bool FrameTarget::writePng(const std::filesystem::path& file) {
    auto pixels = readPixels();
    if (pixels.empty()) return false;
    auto png = image_codec::encodePNG(pixels.data(), width(), height());
    if (png.empty()) return false;
    return writeFileAtomically(file, std::span<const std::uint8_t>(png));
}

// The surface comes first because the software renderer draws into it. If either step fails
// `renderer_` stays null, which is what ok() tests, so check it before drawing. The surface must
// outlive the renderer; the members' declaration order sees to that, as they are destroyed in
// reverse.
OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) {
        log::error("Cannot make a {}x{} offscreen frame: {}", width, height, SDL_GetError());
        return;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) log::error("Cannot make the software renderer: {}", SDL_GetError());
}

}  // namespace glim::app
