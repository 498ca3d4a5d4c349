// Toggle: state, check mark and change notification.
#include "engine/ui/toggle.h"

#include "engine/meta/type_registry.h"

namespace glim {

// Holds an on/off state and mirrors it in the check mark. A tap goes through setIsOn, which
// updates state and graphic before it notifies, so listeners see both in their new form.
void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    setIsOn(!isOn_);
}

// Loading fills isOn_ without going through a setter, so the check mark is matched to it here.
void Toggle::start() {
    Selectable::start();
    showGraphic();
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
}

GLIM_REGISTER(Toggle);

}  // namespace glim
