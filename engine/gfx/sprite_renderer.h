// SpriteRenderer: draws a sprite at its object's transform, tinted, in sorting order.
#pragma once

#include <memory>

#include "engine/gfx/color.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite.h"

namespace glim {

template <class T>
class TypeBuilder;

class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite's pixels.
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    /// World-space axis-aligned bounds of the drawn sprite; empty without a sprite.
    Rect worldBounds() const;

    static void describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace glim
