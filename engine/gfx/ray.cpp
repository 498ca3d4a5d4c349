// Plane ray casts.
#include "engine/gfx/ray.h"

namespace glim {

// Solves dot(normal, origin + t * direction) + distance = 0 for t, treating |denom| below 1e-7 as
// parallel so that the division stays finite.
bool Plane::raycast(const Ray& ray, float& enter) const {
    float denom = Vec3::dot(ray.direction, normal);
    float dist = -Vec3::dot(ray.origin, normal) - distance;
    if (std::fabs(denom) < 1e-7f) {
        enter = 0;
        return false;
    }
    enter = dist / denom;
    return enter > 0;
}

}  // namespace glim
