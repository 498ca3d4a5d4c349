// Ray and Plane: the geometry of screen-point rays and plane hits.
#pragma once

#include "engine/core/math.h"

namespace glim {

struct Ray {
    Vec3 origin;
    /// Unit length (normalised on construction).
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    /// Unit normal; points p on the plane satisfy dot(normal, p) + distance = 0.
    Vec3 normal{0, 0, -1};
    float distance = 0;

    Plane() = default;
    /// Through `point`, facing `normal`.
    Plane(Vec3 normal_, Vec3 point)
        : normal(normal_.normalized()), distance(-Vec3::dot(normal, point)) {}
    float getDistanceToPoint(Vec3 p) const { return Vec3::dot(normal, p) + distance; }
    /// Distance along the ray to the plane. False when the ray is parallel to it or the plane lies
    /// behind the origin; `enter` is then 0 (parallel) or the negative distance (behind).
    bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace glim
