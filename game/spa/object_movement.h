// ObjectMovement: the drag handler of every spa tool. The tool follows the finger, remembers its
// home, and tells the spa controller, by the tool's tag, when it is taken up, moved and released.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace glim {

template <class T>
class TypeBuilder;
class Spa;

class ObjectMovement : public Behaviour,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler {
  public:
    /// World point under the pointer at the last drag movement.
    Vec2 worldPosition{};
    /// Where the tool was first taken up: its home for the rest of the scene.
    Vec3 objectRef{};
    /// Pointer screen position at the last drag movement (pixels, z = 0).
    Vec3 mPosition{};
    bool isPositioonSaved = false;

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

    // Called by the tools' return tweens and by the scene.
    void towel();
    void FaceFoam();
    void FaceFormDone();
    void yellowBrush();
    void ShowerDisabled();
    void OnShadow();
    void Cocumber();
    void Tweezer();
    void PimpleCleaner();
    void Twzr();
    void PimpleCleanerPS();
    void Dryer();

    static void describe(TypeBuilder<ObjectMovement>& t);

  private:
    Spa* spa();
    /// Tweens the tool home, linear, calling `onArrival` on it when it gets there.
    void returnHome(float time, const char* onArrival = "");
    bool isMaskShower() const;
    /// The lower panel or the towel holder the tool stands on is sliding.
    bool trayMoving() const;
    bool warnedNoSpa_ = false;
    /// This drag began while the tray slid: it moves nothing and tells the controller nothing.
    bool refused_ = false;
};

}  // namespace glim
