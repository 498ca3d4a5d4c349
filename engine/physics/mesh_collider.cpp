// Mesh ray casts: every triangle in world space, nearest hit, barycentric texture coordinate.
#include "engine/physics/mesh_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/gfx/mesh.h"
#include "engine/meta/type_registry.h"

namespace glim {
namespace {

// Slab test of the ray against world bounds, so that a missed mesh costs eight points.
bool rayMeetsBox(const Ray& ray, Vec3 lo, Vec3 hi, float maxDistance) {
    float t0 = 0, t1 = maxDistance;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float a[3] = {lo.x, lo.y, lo.z};
    const float b[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < a[i] || o[i] > b[i]) return false;
            continue;
        }
        float n = (a[i] - o[i]) / d[i], f = (b[i] - o[i]) / d[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

const Mesh* MeshCollider::mesh() const {
    if (sharedMesh) return sharedMesh.get();
    if (auto* filter = getComponent<MeshFilter>()) return filter->mesh.get();
    return nullptr;
}

bool MeshCollider::intersect(const Ray& ray, float maxDistance, RaycastHit& out) const {
    const Mesh* m = mesh();
    if (!m || m->topology() != MeshTopology::Triangles || m->indices().empty()) return false;
    Mat4 toWorld = transform().localToWorld();

    Vec3 bmin = m->boundsMin(), bmax = m->boundsMax();
    Vec3 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
            std::numeric_limits<float>::infinity()};
    Vec3 hi = -lo;
    for (int c = 0; c < 8; ++c) {
        Vec3 p = toWorld.transformPoint(
            {c & 1 ? bmax.x : bmin.x, c & 2 ? bmax.y : bmin.y, c & 4 ? bmax.z : bmin.z});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    if (!rayMeetsBox(ray, lo, hi, maxDistance)) return false;

    // World space rather than a local ray: an object scaled flat has no inverse, but its
    // triangles can still be tested (they come out degenerate and are skipped).
    const auto& verts = m->vertices();
    std::vector<Vec3> world(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) world[i] = toWorld.transformPoint(verts[i]);

    const auto& idx = m->indices();
    const Vec3 d = ray.direction;
    // Barycentric slack so that a ray along the edge two triangles share hits one of them.
    constexpr float Slack = 1e-5f;
    float best = maxDistance;
    int bestTri = -1;
    float bestU = 0, bestV = 0;
    Vec3 bestNormal;
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
        Vec3 p0 = world[idx[k]], p1 = world[idx[k + 1]], p2 = world[idx[k + 2]];
        Vec3 e1 = p1 - p0, e2 = p2 - p0;
        Vec3 n = Vec3::cross(e1, e2);
        float nl = n.length();
        Vec3 pv = Vec3::cross(d, e2);
        float det = Vec3::dot(e1, pv);
        // det / |n| is the cosine between ray and surface: near zero the ray runs along it.
        if (nl == 0 || std::fabs(det) <= 1e-6f * nl) continue;
        float inv = 1.0f / det;
        Vec3 tv = ray.origin - p0;
        float u = Vec3::dot(tv, pv) * inv;
        if (u < -Slack || u > 1 + Slack) continue;
        Vec3 qv = Vec3::cross(tv, e1);
        float v = Vec3::dot(d, qv) * inv;
        if (v < -Slack || u + v > 1 + Slack) continue;
        float t = Vec3::dot(e2, qv) * inv;
        if (t < 0 || t > best || (bestTri >= 0 && t == best)) continue;
        best = t;
        bestTri = static_cast<int>(k / 3);
        bestU = u;
        bestV = v;
        bestNormal = n / nl;
    }
    if (bestTri < 0) return false;

    // Keep the weights on the triangle so the coordinate never leaves its UV range.
    float u = std::clamp(bestU, 0.0f, 1.0f);
    float v = std::clamp(bestV, 0.0f, 1.0f - u);
    float w = 1.0f - u - v;
    out.distance = best;
    out.point = ray.getPoint(best);
    out.normal = Vec3::dot(bestNormal, d) > 0 ? -bestNormal : bestNormal;
    out.triangleIndex = bestTri;
    out.textureCoord = {};
    const auto& uv = m->uv();
    if (uv.size() == verts.size()) {
        std::size_t k = static_cast<std::size_t>(bestTri) * 3;
        Vec2 a = uv[idx[k]], b = uv[idx[k + 1]], c = uv[idx[k + 2]];
        out.textureCoord = a * w + b * u + c * v;
    }
    return true;
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>().field("sharedMesh", &MeshCollider::sharedMesh);
}

GLIM_REGISTER(MeshCollider);

}  // namespace glim
