// Graphic: canvas lookup, mask clipping and hit testing shared by images and texts.
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace glim {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return Canvas::rootCanvasOf(gameObject());
}

// The walk starts at the parent, so a mask on this very object does not clip it. Masks without a
// RectTransform are ignored.
bool Graphic::screenClip(Rect& out) const {
    bool clipped = false;
    Rect clip;
    for (GameObject* g = gameObject().parent(); g; g = g->parent()) {
        auto* mask = g->getComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        auto* rt = g->getComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->screenRect();
        if (!clipped) {
            clip = r;
            clipped = true;
        } else {
            float x0 = std::max(clip.xMin(), r.xMin()), y0 = std::max(clip.yMin(), r.yMin());
            float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
            // Masks that do not overlap give an empty rectangle, not a negative one: spans 0..10
            // and 20..30 give x0 = 20 and x1 = 10, so the result runs from 20 to 20. The method
            // still returns true, meaning clipped to nothing.
            clip = Rect::minMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
        }
    }
    if (clipped) out = clip;
    return clipped;
}

// The element's own rectangle is tested first, then the enabled masks above it; one mask that
// misses the point is enough to reject it.
bool Graphic::hitsScreenPoint(Vec2 screen) const {
    if (!isActiveAndEnabled() || isDestroying()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !rt->containsScreenPoint(screen)) return false;
    // Masks may be rotated with their scroll view: test against each one's quad, not the bounds.
    for (GameObject* g = gameObject().parent(); g; g = g->parent()) {
        auto* mask = g->getComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        auto* mrt = g->getComponent<RectTransform>();
        if (mrt && !mrt->containsScreenPoint(screen)) return false;
    }
    return true;
}

void Graphic::describe(TypeBuilder<Graphic>& t) {
    // tint is left unregistered because it is runtime state, not scene data.
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

GLIM_REGISTER(Graphic);

}  // namespace glim
