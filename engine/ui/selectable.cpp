// Selectable: pressed state and tints.
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Keeps two flags, interactable and pressed, and turns them into a tint on one graphic. Each
// method here that changes a flag then calls refreshTint, which tests for disabled first, then
// pressed, then normal. With no graphic to tint, the flags still change.
void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    refreshTint();
}

// An unset or lost targetGraphic falls back to the Graphic on this object; the result is null when
// there is neither.
Graphic* Selectable::graphicToTint() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::refreshTint() {
    Graphic* g = graphicToTint();
    if (!g) return;
    if (!interactable_)
        g->tint = disabledColor;
    else if (pressed_)
        g->tint = pressedColor;
    else
        g->tint = normalColor;
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    refreshTint();
}

void Selectable::onPointerUp(PointerEventData&) {
    pressed_ = false;
    refreshTint();
}

void Selectable::onEnable() {
    refreshTint();
}

// Scene references (the target graphic) are set by now.
void Selectable::start() {
    refreshTint();
}

// onEnable only repaints, so a press left set here would show again when the component comes back.
void Selectable::onDisable() {
    pressed_ = false;
    refreshTint();
}

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
}

GLIM_REGISTER(Selectable);

}  // namespace glim
