// ControlsToggleGroup: keeps exactly one of the painting-controls toggles on.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;
class Toggle;

/// Turning one toggle on turns the others off (each reports its change); turning the one that is
/// on off again is undone, so one choice always stays.
class ControlsToggleGroup : public Behaviour {
  public:
    std::vector<Ref<Toggle>> toggles;

    void start() override;
    void onDestroy() override;

    static void describe(TypeBuilder<ControlsToggleGroup>& t);

  private:
    void changed(Toggle& toggle, bool on);
    std::vector<int> listeners_;
    bool busy_ = false;
};

}  // namespace glim
