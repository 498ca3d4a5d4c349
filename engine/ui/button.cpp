// Button: a tap calls onClick.
#include "engine/ui/button.h"

#include "engine/meta/type_registry.h"

namespace glim {

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    onClick.invoke();
}

void Button::describe(TypeBuilder<Button>& t) {
    t.base<Selectable>().field("onClick", &Button::onClick);
}

GLIM_REGISTER(Button);

}  // namespace glim
