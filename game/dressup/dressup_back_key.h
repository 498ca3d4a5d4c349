// DressupBackKey: the back key closes the dress-up's unlock pop-up or rating prompt when one is
// up, before the make-up scene takes the key for its exit pop-up (which would open hidden behind
// them).
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace glim {

class Dressup;

class DressupBackKey : public System {
  public:
    /// After input is taken in, before any behaviour's update sees the key.
    static std::vector<Phase> phases() { return {Phase::UIEvents}; }
    explicit DressupBackKey(Runtime& runtime) : runtime_(runtime) {}
    void run(Phase phase) override;

    /// The dress-up whose pop-ups the key closes; the last one to start.
    static void watch(Dressup& dressup);

  private:
    Runtime& runtime_;
    Ref<Dressup> dressup_;
};

}  // namespace glim
