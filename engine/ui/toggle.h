// Toggle: an on/off switch that flips when tapped and reports its new state.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace glim {

class Toggle : public Selectable, public PointerClickHandler {
  public:
    /// The check mark: enabled while the toggle is on.
    Ref<Graphic> graphic;
    /// Called with the new state; bindings without an argument of their own receive it.
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Calls onValueChanged when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    /// Flips the state, only while interactable.
    void onPointerClick(PointerEventData& event) override;
    void start() override;

    static void describe(TypeBuilder<Toggle>& t);

  private:
    void showGraphic();
    bool isOn_ = true;
};

}  // namespace glim
