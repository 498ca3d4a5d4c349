// MeshCollider: ray casts against a mesh's triangles, reporting the texture coordinate hit.
#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace glim {

class Mesh;

/// Triangles of `sharedMesh`, or when none is set, of the MeshFilter's mesh on the same object.
/// Both faces of a triangle are hit (mirrored and flipped objects stay hittable).
class MeshCollider : public Collider {
  public:
    std::shared_ptr<Mesh> sharedMesh;

    /// The mesh a ray cast uses now; nullptr when there is none.
    const Mesh* mesh() const;

    static void describe(TypeBuilder<MeshCollider>& t);

  protected:
    bool intersect(const Ray& ray, float maxDistance, RaycastHit& out) const override;
};

}  // namespace glim
