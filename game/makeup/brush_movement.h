// BrushMovement: drags a make-up brush or a lens with the pointer and tells the make-up
// controller when the drag starts and ends. Lenses are told apart by the tag "Eye Ball".
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace glim {

template <class T>
class TypeBuilder;
class MakeUp;

class BrushMovement : public Behaviour,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
  public:
    /// Last pointer position in world units.
    Vec2 worldPosition{};
    /// Last pointer position in screen pixels, depth 0.
    Vec3 mPosition{};

    /// A brush's animation plays only while it is dragged.
    void start() override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;
    /// A brush or lens that goes away in the middle of its drag ends the drag, so that no painter
    /// keeps painting and the eyes and cameras come back.
    void onDisable() override;

    static void describe(TypeBuilder<BrushMovement>& t);

  private:
    void endDrag();
    bool isLens() const;
    /// The first brush animation on the object or below it, if any.
    void playAnimation(bool on);

    // Between a drag's start and its end. A drag the controller took over (a lens put into an
    // eye, which disables this component) is over for this component even while the finger stays.
    bool dragging_ = false;
};

/// The make-up controller on the main camera; nullptr with a warning when there is none.
MakeUp* makeUpOnMainCamera(const char* who);

}  // namespace glim
