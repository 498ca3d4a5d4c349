// World values of a Transform, computed through its parents.
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace glim {

// Works out world values on demand by following parent links through the owning GameObjects.
// Nothing is cached, so the cost grows with depth. The world setters turn their value into the
// parent's space and store it through the local setters, which mark the owner as changed.
Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return gameObject().childCount();
}

Transform* Transform::child(int index) const {
    GameObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation(), localScale_);
    if (Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    // Uses the parent's matrix only, as an object's own rotation and scale do not move its origin.
    if (Transform* p = parent()) return p->localToWorld().transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(Vec3 world) {
    if (Transform* p = parent())
        setLocalPosition(p->worldToLocal().transformPoint(world));
    else
        setLocalPosition(world);
}

Quat Transform::rotation() const {
    Quat q = localRotation();
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation() * q;
    return q;
}

void Transform::setEulerAngles(Vec3 worldDeg) {
    Quat target = Quat::euler(worldDeg);
    if (Transform* p = parent())
        setLocalEulerAngles((p->rotation().inverse() * target).toEuler());
    else
        setLocalEulerAngles(worldDeg);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec3::scale(s, p->localScale());
    return s;
}

}  // namespace glim
