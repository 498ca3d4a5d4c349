// TouchSelectable registration: the flag can start set in a scene and be switched by name.
#include "game/shell/touch_selectable.h"

#include "engine/meta/type_registry.h"

namespace glim {

void TouchSelectable::describe(TypeBuilder<TouchSelectable>& t) {
    t.field("isSelected", &TouchSelectable::selected_)
        .method("Select", &TouchSelectable::Select)
        .method("Deselect", &TouchSelectable::Deselect);
}

GLIM_REGISTER(TouchSelectable);

}  // namespace glim
