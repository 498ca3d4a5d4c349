// ScrollRect: a view whose content the player drags, kept inside the view on each axis.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace glim {

template <class T>
class TypeBuilder;

/// A drag that starts on an item (a button) in the content scrolls the view and does not click.
/// Along an axis where the content is no larger than the view, nothing moves.
class ScrollRect : public Behaviour,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  public:
    Ref<RectTransform> content;
    /// The visible area; unset = this object's rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    /// 0: the content's left edge at the view's left edge; 1: its right edge at the view's right.
    /// 0 when the content fits.
    float horizontalNormalizedPosition() const { return normalizedPosition(0); }
    /// Clamped to 0..1.
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(0, v); }
    /// 0: the content's bottom edge at the view's bottom; 1: its top edge at the view's top.
    float verticalNormalizedPosition() const { return normalizedPosition(1); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(1, v); }

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

    static void describe(TypeBuilder<ScrollRect>& t);

  private:
    struct Bounds {
        Vec2 viewMin, viewMax, contentMin, contentMax;
    };
    RectTransform* viewRect() const;
    /// The view and the content in the view's local space.
    bool bounds(Bounds& out) const;
    float normalizedPosition(int axis) const;
    void setNormalizedPosition(int axis, float v);
    /// Moves the content by an offset given in the view's local space.
    void moveContent(Vec2 viewOffset);

    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
};

}  // namespace glim
