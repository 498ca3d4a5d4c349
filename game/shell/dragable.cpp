// Dragable: the marker follows the flag late in the frame, so a change made by a button handler,
// a deferred call or a tween callback shows in that same frame.
#include "game/shell/dragable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "game/shell/touch_selectable.h"

namespace glim {

void Dragable::lateUpdate() {
    GameObject& self = gameObject();
    auto* flag = self.getComponent<TouchSelectable>();
    GameObject* marker = self.child(1);
    auto* renderer = marker ? marker->getComponent<SpriteRenderer>() : nullptr;
    if (!flag || !renderer) {
        if (!warned_)
            log::warning("Dragable on '{}' needs a TouchSelectable and a sprite as child 1",
                         self.name());
        warned_ = true;
        return;
    }
    renderer->setEnabled(flag->isSelected());
}

void Dragable::describe(TypeBuilder<Dragable>&) {}

GLIM_REGISTER(Dragable);

}  // namespace glim
