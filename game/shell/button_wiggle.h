// ButtonWiggle: rocks a button gently about its centre while enabled (the lower row's idle look).
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class ButtonWiggle : public Behaviour {
  public:
    /// Largest tilt either way, degrees.
    float angle = 6;
    /// Full rocks per second.
    float speed = 0.8f;

    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void describe(TypeBuilder<ButtonWiggle>& t);

  private:
    float rest_ = 0;  // z angle to return to when stopped
    float elapsed_ = 0;
};

}  // namespace glim
