// The spa's face treatments that react to contacts: cucumber slices, the tweezer and the
// eyebrow hairs, the pimple cleaner, the spot cleaner and the pimples.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;
class GameObject;

/// A cucumber slice: lands on the eye it touches.
class Cocumber : public Behaviour {
  public:
    /// The world y a landed slice is held at until both have landed.
    static constexpr float LandedY = 0.7533203f;

    /// The eye the slice landed on.
    Ref<GameObject> eye;
    bool Collided = false;

    void onTriggerEnter2D(Collider2D& other) override;
    void update() override;
    static void describe(TypeBuilder<Cocumber>& t);
};

/// The tweezer's contact point: plucks the eyebrow hair it touches.
class Tweezer : public Behaviour {
  public:
    void onTriggerEnter2D(Collider2D& other) override;
    static void describe(TypeBuilder<Tweezer>& t);
};

/// One eyebrow hair.
class EyeBrow : public Behaviour {
  public:
    void EyeBrowRemove();
    void EyeBrowMove();
    void EyeBrowRotating();
    static void describe(TypeBuilder<EyeBrow>& t);
};

/// The pimple cleaner's contact point.
class PimpleCleaner : public Behaviour {
  public:
    void onTriggerEnter2D(Collider2D& other) override;
    static void describe(TypeBuilder<PimpleCleaner>& t);
};

/// The spot cleaner's contact point.
class PimpleSpotCleaner : public Behaviour {
  public:
    void onTriggerEnter2D(Collider2D& other) override;
    static void describe(TypeBuilder<PimpleSpotCleaner>& t);
};

/// One pimple (tag "Pimples", under the object named "Pimples"); cleaned, it leaves a spot.
class Pimple : public Behaviour {
  public:
    void PimpleClearing();
    void SpotCleaning();
    void DestroyObject();
    static void describe(TypeBuilder<Pimple>& t);
};

}  // namespace glim
