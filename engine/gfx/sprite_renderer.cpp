// SpriteRenderer registration and bounds.
#include "engine/gfx/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Takes the sprite's local bounds through the object's local-to-world matrix and boxes the result.
// All four corners are transformed, since under rotation a different corner can become the extreme
// one: a unit square turned by 45 degrees needs a box about 1.41 wide.
Rect SpriteRenderer::worldBounds() const {
    if (!sprite) return {};
    Rect local = sprite->localBounds();
    Mat4 m = transform().localToWorld();
    Vec3 corners[4] = {m.transformPoint({local.xMin(), local.yMin(), 0}),
                       m.transformPoint({local.xMax(), local.yMin(), 0}),
                       m.transformPoint({local.xMin(), local.yMax(), 0}),
                       m.transformPoint({local.xMax(), local.yMax(), 0})};
    // Starts from a real corner, not zero, so that a sprite far from the origin does not get a box
    // reaching back to it.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::minMax(x0, y0, x1, y1);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

GLIM_REGISTER(SpriteRenderer);

}  // namespace glim
