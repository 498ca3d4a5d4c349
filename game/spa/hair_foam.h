// HairFoam: a water drop on the face: it forms where the shower's water touches, runs down and
// forms again, and is dried by the towel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace glim {

template <class T>
class TypeBuilder;

class HairFoam : public Behaviour {
  public:
    /// Seconds of the last pause before the drop forms again (0 to 4).
    int randomTime = 0;
    /// World position where the drop's run began.
    Vec3 dropPos{};
    /// Local position at scene start.
    Vec3 StartPos{};
    /// Seconds of the last run down (0.5 to 1.5).
    float time = 0;

    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;
    void ScaleChanging();
    void UseDrop();
    void HideDrop();
    void DryerCollided();

    static void describe(TypeBuilder<HairFoam>& t);

  private:
    void setLook(float alpha);
};

}  // namespace glim
