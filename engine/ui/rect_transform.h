// RectTransform: a UI element's rectangle, laid out inside its parent's by anchors, size and pivot.
//
// Position lives in the object's Transform, so tweens and code that move a UI object move it.
// The RectTransform keeps its anchoredPosition (the pivot's offset from the anchor reference point)
// in step with the Transform's local x and y:
//   - when the Transform was moved since the last layout, anchoredPosition is taken from it;
//   - otherwise the Transform is placed from anchoredPosition, so an element follows its parent's
//     rectangle when that changes size.
// Layout is applied lazily by every query below and once a frame for every canvas by the event
// system. An element's first layout places it from anchoredPosition (the scene file's value).
//
// Units: canvas pixels on screen-overlay canvases (the overlay canvas sits at the screen centre
// with the canvas scale, so a world position there is a logical screen position), world units
// (before the canvas object's scale) on world-space canvases.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/rect.h"

namespace glim {

template <class T>
class TypeBuilder;
class Canvas;
class Camera;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    /// Normalised (0..1) corners of the parent rectangle the element's corners are tied to.
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    /// The pivot's offset from the anchor reference point.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    /// Size minus the size the anchors span.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    /// Normalised point of the rectangle that sits at the Transform's position; (0.5, 0.5) is the
    /// centre.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);

    /// The rectangle in the element's own local space (pivot at the origin).
    Rect rect() const;
    /// Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setWidth(float width) { setSizeWithCurrentAnchors(Axis::Horizontal, width); }
    void setHeight(float height) { setSizeWithCurrentAnchors(Axis::Vertical, height); }

    /// World-space corners: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> worldCorners() const;
    /// Logical screen corners in the same order; false when the element is on no canvas, its
    /// world canvas has no camera that draws it, or a corner lies behind that camera.
    bool screenCorners(std::array<Vec2, 4>& out) const;
    /// Axis-aligned bounds of the screen corners; empty when screenCorners fails.
    Rect screenRect() const;
    /// Inside the element's on-screen quad (edges count); a flat (zero-scale) element holds
    /// nothing.
    bool containsScreenPoint(Vec2 screen) const;
    /// The screen point on the element's plane, in its local space (pivot at the origin).
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;

    /// The root canvas this element is drawn by; nullptr when none.
    Canvas* canvas() const;
    /// Brings anchoredPosition and the Transform into agreement, for this element and its parents.
    void applyLayout() const;

    static void describe(TypeBuilder<RectTransform>& t);

  private:
    friend class Canvas;
    Rect parentRect() const;
    /// Where the pivot goes in the parent's space when anchoredPosition is zero.
    Vec2 anchorReference(const Rect& parent) const;
    void applySelf() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    // Local x, y the last layout left the Transform at; a difference means something moved it.
    mutable Vec2 applied_{};
    mutable bool hasApplied_ = false;
};

/// Inside the convex quad a-b-c-d (either winding, edges count); false for a degenerate quad.
bool quadContains(const std::array<Vec2, 4>& quad, Vec2 point);

}  // namespace glim
