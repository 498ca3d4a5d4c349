// FrameTarget: the 1080 x 1920 logical frame the scene is drawn into, offscreen or for a window,
// and reading it back as a picture.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/sdl_handles.h"
#include "engine/gfx/color.h"

namespace glim::app {

class FrameTarget {
  public:
    virtual ~FrameTarget() = default;
    virtual SDL_Renderer* renderer() = 0;
    /// Makes the logical frame the renderer's target.
    virtual void bind() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// The frame's pixels when they live in memory (software drawing); nullptr otherwise.
    virtual SDL_Surface* surface() { return nullptr; }

    /// The frame's pixels, rows from the bottom (the engine's picture layout).
    std::vector<Color32> readPixels();
    /// Writes the frame as a PNG (atomically); false with an error logged on failure.
    bool writePng(const std::filesystem::path& file);
};

/// Drawn by the software renderer into a surface: no display needed, and the same pixels on
/// every machine.
class OffscreenTarget : public FrameTarget {
  public:
    OffscreenTarget(int width, int height);
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() override { return renderer_.get(); }
    void bind() override {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    SDL_Surface* surface() override { return surface_.get(); }

  private:
    int width_, height_;
    SurfacePtr surface_;
    RendererPtr renderer_;
};

}  // namespace glim::app
