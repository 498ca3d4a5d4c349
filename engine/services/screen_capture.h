// ScreenCapture: reading back the drawn frame, which only the front end that drew it can do.
#pragma once

#include <memory>

#include "engine/gfx/rect.h"
#include "engine/gfx/texture2d.h"

namespace glim {

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    /// The last drawn frame inside `area` (logical screen pixels, origin bottom left) as an opaque
    /// RGB picture (alpha 255) of the area's size, rows from the bottom. Called at the end of a
    /// frame, after it was drawn. Parts of the area off the screen read as black; nullptr when
    /// nothing can be read (no frame drawn, empty area).
    virtual std::shared_ptr<Texture2D> capture(RectInt area) = 0;
};

/// Tests: a fixed picture stands for the screen; each capture crops it and counts the call.
class FixedScreenCapture : public ScreenCapture {
  public:
    explicit FixedScreenCapture(std::shared_ptr<Texture2D> screen) : screen_(std::move(screen)) {}
    std::shared_ptr<Texture2D> capture(RectInt area) override;
    int captures = 0;
    RectInt lastArea;

  private:
    std::shared_ptr<Texture2D> screen_;
};

}  // namespace glim
