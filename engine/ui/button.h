// Button: a selectable that calls its onClick bindings and listeners when tapped.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace glim {

class Button : public Selectable, public PointerClickHandler {
  public:
    UiEvent<> onClick;

    /// Only while interactable.
    void onPointerClick(PointerEventData& event) override;

    static void describe(TypeBuilder<Button>& t);
};

}  // namespace glim
