// 2D colliders: the box and circle shapes that tools and targets touch each other with.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace glim {

template <class T>
class TypeBuilder;

/// A collider's shape in world space (the xy plane; z is ignored). A box is a parallelogram
/// centre +- halfX +- halfY, so rotation about z, scale and a flipped parent all come out exact.
struct WorldShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 halfX, halfY;  ///< box half-edges
    float radius = 0;   ///< circle

    Vec2 boundsMin() const;
    Vec2 boundsMax() const;
    bool contains(Vec2 point) const;
    bool overlaps(const WorldShape2D& other) const;
};

/// Base of the 2D colliders. Only enabled colliders on active objects take part in contacts.
class Collider2D : public Behaviour {
  public:
    /// Triggers report contacts; a pair reports only when at least one of the two is a trigger.
    bool isTrigger = false;
    /// Centre of the shape in the object's local space.
    Vec2 offset{};

    virtual WorldShape2D worldShape() const = 0;
    bool overlapPoint(Vec2 worldPoint) const { return worldShape().contains(worldPoint); }
    bool overlaps(const Collider2D& other) const {
        return worldShape().overlaps(other.worldShape());
    }

    // Registration with the contact system; subclasses describe shapes only.
    void onEnable() final;
    void onDisable() final;

    static void describe(TypeBuilder<Collider2D>& t);
};

class BoxCollider2D : public Collider2D {
  public:
    /// Width and height in local units.
    Vec2 size{1, 1};

    WorldShape2D worldShape() const override;
    static void describe(TypeBuilder<BoxCollider2D>& t);
};

class CircleCollider2D : public Collider2D {
  public:
    /// Local units; scaled by the larger of the object's x and y world scale.
    float radius = 0.5f;

    WorldShape2D worldShape() const override;
    static void describe(TypeBuilder<CircleCollider2D>& t);
};

}  // namespace glim
