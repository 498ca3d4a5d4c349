// Rotate: spins its object about the vertical axis at 100 degrees a second.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace glim {

template <class T>
class TypeBuilder;

class Rotate : public Behaviour {
  public:
    /// Euler angles in degrees; y grows without wrapping.
    Vec3 angle{};

    void start() override;
    void update() override;

    static void describe(TypeBuilder<Rotate>& t);
};

}  // namespace glim
