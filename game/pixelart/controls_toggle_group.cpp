// ControlsToggleGroup: one choice among the toggles.
#include "game/pixelart/controls_toggle_group.h"

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/toggle.h"

namespace glim {

void ControlsToggleGroup::start() {
    // First in each toggle's bindings, so the scene's own handlers (the brush-mode setting)
    // read the state this group settles on: a tap on the ticked box leaves it ticked.
    for (auto& ref : toggles) {
        Toggle* t = ref.get();
        if (!t) continue;
        auto& bindings = t->onValueChanged.bindings;
        bindings.insert(bindings.begin(),
                        EventBinding{Ref<GameObject>(gameObject()), "ControlsToggleGroup",
                                     "keepOneOn", Arg(Ref<GameObject>(t->gameObject()))});
    }
}

void ControlsToggleGroup::keepOneOn(Toggle* toggle) {
    if (!toggle || busy_) return;
    busy_ = true;
    if (toggle->isOn()) {
        for (auto& ref : toggles)
            if (Toggle* other = ref.get(); other && other != toggle && other->isOn())
                other->setIsOn(false);
    } else {
        bool anyOn = false;
        for (auto& ref : toggles)
            if (Toggle* t = ref.get(); t && t->isOn()) anyOn = true;
        if (!anyOn) toggle->setIsOnWithoutNotify(true);
    }
    busy_ = false;
}

void ControlsToggleGroup::describe(TypeBuilder<ControlsToggleGroup>& t) {
    t.field("toggles", &ControlsToggleGroup::toggles)
        .method("keepOneOn", &ControlsToggleGroup::keepOneOn);
}

GLIM_REGISTER(ControlsToggleGroup);

}  // namespace glim
