// The spa's water tools that react to contacts: the shower's water, the foam applicator, the
// towel (no behaviour of its own) and a drier of water drops.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;
class ParticleSystem;
class Sprite;

/// On the shower's water collider (group / shower / water / collider): washes foam spots off.
class Shower : public Behaviour {
  public:
    void onTriggerEnter2D(Collider2D& other) override;
    static void describe(TypeBuilder<Shower>& t);
};

/// On the foam applicator: puts a foam spot on each spot named "Foam" it touches.
class ShampooFoam : public Behaviour {
  public:
    /// The look of an applied foam spot.
    std::shared_ptr<Sprite> foamSprite;
    /// Played at each spot.
    Ref<ParticleSystem> PS;

    void onTriggerEnter2D(Collider2D& other) override;
    static void describe(TypeBuilder<ShampooFoam>& t);
};

/// Marks the towel; the drops react to its collider's name.
class Towel : public Behaviour {
  public:
    static void describe(TypeBuilder<Towel>& t);
};

/// Dries the water drop it touches.
class Dryer : public Behaviour {
  public:
    void onTriggerEnter2D(Collider2D& other) override;
    static void describe(TypeBuilder<Dryer>& t);
};

}  // namespace glim
