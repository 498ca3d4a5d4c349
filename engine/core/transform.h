// Transform: local position, Euler rotation and scale, and their world values through the parents.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace glim {

// Holds the local position, angles and scale as the only stored state and derives rotations,
// matrices and world values from them at each call. Changes go through the setters, which mark the
// owner as changed only when a value really differs.
class Transform : public Component {
  public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        markOwnerChanged();
    }
    /// Degrees.
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        // Compares angles, not rotations: going from 0 to 360 counts as a change.
        if (e == localEuler_) return;
        localEuler_ = e;
        markOwnerChanged();
    }
    Quat localRotation() const { return Quat::euler(localEuler_); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        markOwnerChanged();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    // Rebuilt from a quaternion, so the angles need not equal the ones that were set.
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 worldDeg);
    /// World scale, ignoring rotation's skew.
    Vec3 lossyScale() const;

    Mat4 localToWorld() const;
    // Needs a non-zero scale on each axis here and in every ancestor; otherwise the matrix has no
    // inverse.
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
    // Uses rotation alone, so scale does not change the length of the axis.
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }

    Transform* parent() const;
    int childCount() const;
    Transform* child(int index) const;

  private:
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace glim
