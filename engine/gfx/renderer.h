// Renderer: what every drawn component shares (enabled, sorting order); the front end draws them.
#pragma once

#include "engine/core/component.h"

namespace glim {

class Renderer : public Behaviour {
  public:
    /// Higher draws later (on top) among renderers seen by the same camera.
    int sortingOrder = 0;
};

}  // namespace glim
