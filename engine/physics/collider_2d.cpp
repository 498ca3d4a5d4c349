// 2D collider shapes in world space and their overlap tests.
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/physics_2d.h"

namespace glim {
namespace {

// Turns colliders into world-space shapes and tests those against points and each other.
// worldShape() reads the transform afresh on each call and yields either a circle or a
// parallelogram, held as a centre and two half-edge vectors; the tests then need nothing but that
// value. overlaps() first compares bounds and then picks a test by the pair of kinds. Touching
// counts as overlapping in all of these tests. Colliders join Physics2D when enabled and leave it
// when disabled.
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Signed area spanned by a and b; zero when they are parallel.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 perp(Vec2 v) {
    return {-v.y, v.x};
}

// Squared distance from p to the nearest point of the segment. With a = (0, 0), b = (4, 0), p =
// (6, 1), t = 24 / 16 is clamped to 1, so the distance is taken from b: 4 + 1 = 5. A zero-length
// segment uses a.
float distanceSqToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return dot(d, d);
}

// Points within `radius` of the box, edges included.
bool boxNearPoint(const WorldShape2D& box, Vec2 p, float radius) {
    Vec2 d = p - box.center;
    float det = cross(box.halfX, box.halfY);
    // A box squashed to a line or a point has no inside; its edges still count below.
    if (std::fabs(det) > 1e-12f) {
        // Solves d = a * halfX + b * halfY; inside means both factors lie in -1..1. This also
        // holds for skewed or mirrored boxes, as the sign of det cancels out.
        float a = cross(d, box.halfY) / det;
        float b = cross(box.halfX, d) / det;
        if (std::fabs(a) <= 1 && std::fabs(b) <= 1) return true;
    }
    // Corners go round the outline, so neighbours in the array share an edge and the modulo below
    // closes the loop.
    Vec2 c[4] = {box.center - box.halfX - box.halfY, box.center + box.halfX - box.halfY,
                 box.center + box.halfX + box.halfY, box.center - box.halfX + box.halfY};
    float r2 = radius * radius;
    for (int i = 0; i < 4; ++i)
        if (distanceSqToSegment(p, c[i], c[(i + 1) % 4]) <= r2) return true;
    return false;
}

// The axis need not be unit length, since its length scales both sides of the comparison alike. A
// zero axis, from a collapsed half edge, separates nothing.
bool separatedOn(Vec2 axis, const WorldShape2D& a, const WorldShape2D& b) {
    if (dot(axis, axis) == 0) return false;
    float ra = std::fabs(dot(a.halfX, axis)) + std::fabs(dot(a.halfY, axis));
    float rb = std::fabs(dot(b.halfX, axis)) + std::fabs(dot(b.halfY, axis));
    return std::fabs(dot(b.center - a.center, axis)) > ra + rb;
}

// Call only after the bounds test has passed: two boxes collapsed to points have four zero axes
// and would overlap at any distance.
bool boxesOverlap(const WorldShape2D& a, const WorldShape2D& b) {
    // Separating axes: the edge normals of both parallelograms (the bounds test covers
    // the world axes, which matter when a box has collapsed to a segment or point).
    return !separatedOn(perp(a.halfX), a, b) && !separatedOn(perp(a.halfY), a, b) &&
           !separatedOn(perp(b.halfX), a, b) && !separatedOn(perp(b.halfY), a, b);
}

Vec2 worldCenter(const Collider2D& c) {
    return c.transform().transformPoint(Vec3(c.offset)).xy();
}

}  // namespace

Vec2 WorldShape2D::boundsMin() const {
    if (kind == Kind::Circle) return {center.x - radius, center.y - radius};
    return {center.x - std::fabs(halfX.x) - std::fabs(halfY.x),
            center.y - std::fabs(halfX.y) - std::fabs(halfY.y)};
}

Vec2 WorldShape2D::boundsMax() const {
    if (kind == Kind::Circle) return {center.x + radius, center.y + radius};
    return {center.x + std::fabs(halfX.x) + std::fabs(halfY.x),
            center.y + std::fabs(halfX.y) + std::fabs(halfY.y)};
}

bool WorldShape2D::contains(Vec2 p) const {
    if (kind == Kind::Circle) {
        Vec2 d = p - center;
        return dot(d, d) <= radius * radius;
    }
    return boxNearPoint(*this, p, 0);
}

bool WorldShape2D::overlaps(const WorldShape2D& o) const {
    Vec2 aMin = boundsMin(), aMax = boundsMax(), bMin = o.boundsMin(), bMax = o.boundsMax();
    if (aMin.x > bMax.x || bMin.x > aMax.x || aMin.y > bMax.y || bMin.y > aMax.y) return false;
    if (kind == Kind::Circle && o.kind == Kind::Circle) {
        Vec2 d = o.center - center;
        float r = radius + o.radius;
        return dot(d, d) <= r * r;
    }
    // A circle meets a box when its centre is inside or within its radius of an edge.
    if (kind == Kind::Circle) return boxNearPoint(o, center, radius);
    if (o.kind == Kind::Circle) return boxNearPoint(*this, o.center, o.radius);
    return boxesOverlap(*this, o);
}

void Collider2D::onEnable() {
    Physics2D::get().add(*this);
}

void Collider2D::onDisable() {
    // The runtime may be tearing down, with the physics already gone.
    if (Runtime::exists())
        if (auto* p = Runtime::current().findSystem<Physics2D>()) p->remove(*this);
}

WorldShape2D BoxCollider2D::worldShape() const {
    Mat4 m = transform().localToWorld();
    WorldShape2D s;
    s.kind = WorldShape2D::Kind::Box;
    s.center = m.transformPoint(Vec3(offset)).xy();
    // Half edges are transformed as directions, without the translation, so rotation and skew
    // carry over. Dropping z projects the box onto the xy plane: one turned 60 degrees about y
    // appears half as wide.
    s.halfX = m.transformVector({size.x * 0.5f, 0, 0}).xy();
    s.halfY = m.transformVector({0, size.y * 0.5f, 0}).xy();
    return s;
}

WorldShape2D CircleCollider2D::worldShape() const {
    Vec3 scale = transform().lossyScale();
    WorldShape2D s;
    s.kind = WorldShape2D::Kind::Circle;
    s.center = worldCenter(*this);
    // Uneven scaling keeps a circle, sized by the larger axis: radius 0.5 at scale (2, -3) gives
    // 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.base<Collider2D>().field("size", &BoxCollider2D::size);
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.base<Collider2D>().field("radius", &CircleCollider2D::radius);
}

// Registration only stores each describe() in a lambda, so base<Collider2D>() is not looked up at
// this point.
GLIM_REGISTER(Collider2D);
GLIM_REGISTER(BoxCollider2D);
GLIM_REGISTER(CircleCollider2D);

}  // namespace glim
