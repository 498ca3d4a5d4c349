// Physics: ray casts against the enabled 3D colliders of active objects.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/ray.h"
#include "engine/physics/collider.h"

namespace glim {

class Physics : public System {
  public:
    /// Bit n set: colliders on layer n are hit.
    static constexpr int AllLayers = ~0;

    static std::vector<Phase> phases() { return {}; }
    explicit Physics(Runtime& runtime);
    void run(Phase) override {}

    /// The running runtime's 3D physics.
    static Physics& get();

    /// The nearest hit along the ray within maxDistance on the layers of the mask; false (and
    /// `out` untouched) when nothing is hit. Equal distances go to the collider enabled first.
    static bool raycast(const Ray& ray, RaycastHit& out,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);

    // Called by Collider as it is enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);

  private:
    bool cast(const Ray& ray, RaycastHit& out, float maxDistance, int layerMask);
    std::vector<ObjectId> colliders_;
};

}  // namespace glim
