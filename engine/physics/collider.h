// 3D colliders for ray casts: the base Collider and the BoxCollider.
#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/ray.h"

namespace glim {

template <class T>
class TypeBuilder;
class Collider;

struct RaycastHit {
    Vec3 point;
    /// World-space unit normal of the surface hit, facing back along the ray.
    Vec3 normal;
    /// World units from the ray's origin.
    float distance = 0;
    /// Interpolated from the hit triangle's first UV set; zero for shapes without one.
    Vec2 textureCoord;
    /// Valid for this frame only; keep a Ref<Collider> to hold on to it.
    Collider* collider = nullptr;
    /// Triangle of a mesh collider; -1 for other shapes.
    int triangleIndex = -1;
};

/// Base of the 3D colliders. Only enabled colliders on active objects are hit by ray casts.
class Collider : public Behaviour {
  public:
    /// This collider alone: the nearest hit within maxDistance. A ray that starts inside a
    /// solid shape does not hit it.
    bool raycast(const Ray& ray, RaycastHit& out,
                 float maxDistance = std::numeric_limits<float>::infinity());

    // Registration with the ray-cast system; subclasses describe shapes only.
    void onEnable() final;
    void onDisable() final;

    static void describe(TypeBuilder<Collider>& t);

  protected:
    /// Fills point, normal, distance, textureCoord and triangleIndex.
    virtual bool intersect(const Ray& ray, float maxDistance, RaycastHit& out) const = 0;
};

/// A box, axis-aligned in the object's local space.
class BoxCollider : public Collider {
  public:
    /// Local units.
    Vec3 center{};
    Vec3 size{1, 1, 1};

    static void describe(TypeBuilder<BoxCollider>& t);

  protected:
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& out) const override;
};

}  // namespace glim
