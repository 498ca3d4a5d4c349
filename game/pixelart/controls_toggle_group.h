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
/// on off again is undone before anything else hears of it, so one choice always stays and a tap
/// on it reports it on (a confirmation).
class ControlsToggleGroup : public Behaviour {
  public:
    std::vector<Ref<Toggle>> toggles;

    void start() override;
    /// Settles the group after `toggle` changed; bound first on every toggle of the group.
    void keepOneOn(Toggle* toggle);

    static void describe(TypeBuilder<ControlsToggleGroup>& t);

  private:
    bool busy_ = false;
};

}  // namespace glim
