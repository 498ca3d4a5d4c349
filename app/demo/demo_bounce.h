// DemoBounce: the demo scene's star, bobbing up and down and rocking with ping-pong tweens.
#pragma once

#include "engine/core/component.h"

namespace glim {
template <class T>
class TypeBuilder;
}

namespace glim::app {

class DemoBounce : public Behaviour {
  public:
    /// World units above its start the object rises to.
    float height = 1;
    /// Seconds of one swing up (or down).
    float time = 0.8f;
    /// Degrees it rocks to either side.
    float rock = 12;

    void start() override;

    static void describe(TypeBuilder<DemoBounce>& t);
};

}  // namespace glim::app
