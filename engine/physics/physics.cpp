// 3D ray casts over the registered colliders.
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace glim {

// Registered colliders are held as ids in the order they were added, and a ray cast is a linear
// scan over them. The static raycast finds the running system and hands over to cast, which
// resolves each id afresh and keeps the nearest hit.
Physics::Physics(Runtime&) {}

Physics& Physics::get() {
    return Runtime::current().system<Physics>();
}

void Physics::add(Collider& collider) {
    ObjectId id = collider.id();
    if (std::find(colliders_.begin(), colliders_.end(), id) == colliders_.end())
        colliders_.push_back(id);
}

void Physics::remove(Collider& collider) {
    ObjectId id = collider.id();
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), id), colliders_.end());
}

bool Physics::raycast(const Ray& ray, RaycastHit& out, float maxDistance, int layerMask) {
    if (!Runtime::exists()) return false;
    Physics* p = Runtime::current().findSystem<Physics>();
    return p && p->cast(ray, out, maxDistance, layerMask);
}

bool Physics::cast(const Ray& ray, RaycastHit& out, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit best;
    float limit = maxDistance;
    for (ObjectId id : colliders_) {
        // An id that no longer resolves to a collider is skipped here but stays in the list.
        auto* c = dynamic_cast<Collider*>(Object::resolve(id));
        if (!c || !c->isActiveAndEnabled() || c->isDestroying()) continue;
        int layer = c->gameObject().layer();
        // The range check comes first because shifting by 32 or more is undefined; mask 5 admits
        // layers 0 and 2.
        if (layer < 0 || layer > 31 || !((static_cast<unsigned>(layerMask) >> layer) & 1u))
            continue;
        RaycastHit hit;
        if (!c->raycast(ray, hit, limit)) continue;
        // A mesh accepts a hit exactly at the limit, so ties must be dropped here for the earlier
        // collider to win.
        if (found && hit.distance >= best.distance) continue;
        best = hit;
        // Shrinking the limit lets later colliders reject farther hits themselves.
        limit = hit.distance;
        found = true;
    }
    if (found) out = best;
    return found;
}

}  // namespace glim
