// Graphic: what every drawn UI element shares: colour, raycast target, its canvas and masks.
#pragma once

#include "engine/core/component.h"
#include "engine/gfx/color.h"
#include "engine/gfx/rect.h"

namespace glim {

template <class T>
class TypeBuilder;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    /// Pointer presses stop at this element (it is hit even where it is transparent).
    bool raycastTarget = true;
    /// Set by a Selectable for its pressed and disabled looks, never by the scene; the renderer
    /// draws color * tint so that game code reading `color` sees the colour it set.
    Color tint = Color::white();

    Color drawColor() const { return color * tint; }
    RectTransform* rectTransform() const;
    /// The root canvas that draws this element; nullptr when none.
    Canvas* canvas() const;
    /// Intersection of the screen rectangles of the enabled RectMask2Ds above this element;
    /// false when no mask clips it (`out` is then left alone).
    bool screenClip(Rect& out) const;
    /// Active, enabled, on a canvas, inside its on-screen rectangle and inside every mask above it.
    /// raycastTarget is the caller's filter.
    bool hitsScreenPoint(Vec2 screen) const;

    static void describe(TypeBuilder<Graphic>& t);
};

}  // namespace glim
