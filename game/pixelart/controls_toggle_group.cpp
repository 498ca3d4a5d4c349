// ControlsToggleGroup: one choice among the toggles.
#include "game/pixelart/controls_toggle_group.h"

#include "engine/meta/type_registry.h"
#include "engine/ui/toggle.h"

namespace glim {

void ControlsToggleGroup::start() {
    for (auto& ref : toggles) {
        Toggle* t = ref.get();
        if (!t) {
            listeners_.push_back(0);
            continue;
        }
        Ref<Toggle> self(t);
        Ref<ControlsToggleGroup> group(this);
        listeners_.push_back(t->onValueChanged.addListener([self, group](bool on) {
            ControlsToggleGroup* g = group.get();
            Toggle* toggle = self.get();
            if (g && toggle) g->changed(*toggle, on);
        }));
    }
}

void ControlsToggleGroup::onDestroy() {
    for (std::size_t i = 0; i < toggles.size() && i < listeners_.size(); ++i)
        if (Toggle* t = toggles[i].get()) t->onValueChanged.removeListener(listeners_[i]);
}

void ControlsToggleGroup::changed(Toggle& toggle, bool on) {
    if (busy_) return;
    busy_ = true;
    if (on) {
        for (auto& ref : toggles)
            if (Toggle* other = ref.get(); other && other != &toggle && other->isOn())
                other->setIsOn(false);
    } else {
        bool anyOn = false;
        for (auto& ref : toggles)
            if (Toggle* t = ref.get(); t && t->isOn()) anyOn = true;
        if (!anyOn) toggle.setIsOnWithoutNotify(true);
    }
    busy_ = false;
}

void ControlsToggleGroup::describe(TypeBuilder<ControlsToggleGroup>& t) {
    t.field("toggles", &ControlsToggleGroup::toggles);
}

GLIM_REGISTER(ControlsToggleGroup);

}  // namespace glim
