// 3D collider registration and the box ray test.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/physics.h"

namespace glim {
namespace {

float axis(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

float determinant3(const Mat4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

}  // namespace

bool Collider::raycast(const Ray& ray, RaycastHit& out, float maxDistance) {
    if (!(maxDistance >= 0)) return false;
    RaycastHit hit;
    if (!intersect(ray, maxDistance, hit)) return false;
    hit.collider = this;
    out = hit;
    return true;
}

void Collider::onEnable() {
    Physics::get().add(*this);
}

void Collider::onDisable() {
    // The runtime may be tearing down, with the physics already gone.
    if (Runtime::exists())
        if (auto* p = Runtime::current().findSystem<Physics>()) p->remove(*this);
}

bool BoxCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& out) const {
    Mat4 toWorld = transform().localToWorld();
    // An object scaled to nothing on some axis has no volume to hit.
    if (std::fabs(determinant3(toWorld)) < 1e-18f) return false;
    Mat4 toLocal = toWorld.inverse();
    // The local direction keeps the world length per unit of t, so t stays a world distance.
    Vec3 o = toLocal.transformPoint(ray.origin) - center;
    Vec3 d = toLocal.transformVector(ray.direction);
    Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = axis(o, i), di = axis(d, i), hi = axis(half, i);
        if (di == 0) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float sign = -1;  // entering through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;

    out.distance = tEnter;
    out.point = ray.getPoint(tEnter);
    // Normals go to world space by the inverse transpose: a row of the inverse.
    out.normal = Vec3{toLocal.at(enterAxis, 0), toLocal.at(enterAxis, 1), toLocal.at(enterAxis, 2)}
                     .normalized() *
                 enterSign;
    out.textureCoord = {};
    out.triangleIndex = -1;
    return true;
}

void Collider::describe(TypeBuilder<Collider>&) {}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>().field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

GLIM_REGISTER(Collider);
GLIM_REGISTER(BoxCollider);

}  // namespace glim
