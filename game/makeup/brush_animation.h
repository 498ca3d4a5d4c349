// BrushAnimation: the little back-and-forth sweep a brush's bristles make while it is dragged.
// The brush's drag component enables it during a drag and disables it when the drag ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace glim {

template <class T>
class TypeBuilder;

class BrushAnimation : public Behaviour {
  public:
    /// Largest turn either way about z, degrees.
    float swing = 12;
    /// Sweeps a second.
    float speed = 3;

    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void describe(TypeBuilder<BrushAnimation>& t);

  private:
    Vec3 rest_{};
    float clock_ = 0;
    bool holding_ = false;
};

}  // namespace glim
