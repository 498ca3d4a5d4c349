// Selectable: the base of UI elements the player presses (buttons, toggles): interactable state,
// pressed and disabled tints, and the event system's current selection.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/gfx/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace glim {

template <class T>
class TypeBuilder;

/// Pressing an interactable selectable makes its object the event system's current selection.
class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
  public:
    /// The graphic that takes the tints; unset = the Graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    /// Interactable, enabled and on an active object.
    bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    Graphic* graphicToTint() const;

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    static void describe(TypeBuilder<Selectable>& t);

  protected:
    void refreshTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace glim
