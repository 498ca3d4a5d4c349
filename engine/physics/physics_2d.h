// Physics2D: finds 2D trigger contacts that begin each frame and tells both objects.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace glim {

class Collider2D;

class Physics2D : public System {
  public:
    static std::vector<Phase> phases() { return {Phase::Triggers}; }
    explicit Physics2D(Runtime& runtime);

    /// The running runtime's 2D physics.
    static Physics2D& get();

    void run(Phase phase) override;
    /// One contact pass: pairs that overlap now and did not at the last pass call
    /// onTriggerEnter2D on every active and enabled behaviour of both objects.
    void step();

    /// Enabled colliders on active objects that contain the point (edges count), in the order
    /// they were enabled.
    std::vector<Collider2D*> overlapPoint(Vec2 worldPoint) const;

    // Called by Collider2D as it is enabled and disabled.
    void add(Collider2D& collider);
    void remove(Collider2D& collider);

    /// Pairs overlapping at the last pass (for tests and the state dump).
    std::size_t contactCount() const { return contacts_.size(); }

  private:
    struct Pair {
        ObjectId a, b;  // a sorts before b
        bool operator==(const Pair&) const = default;
    };
    static bool less(ObjectId x, ObjectId y);
    static bool less(const Pair& x, const Pair& y);
    static Pair makePair(ObjectId x, ObjectId y);
    void findOverlaps(std::vector<Pair>& out);

    std::vector<ObjectId> colliders_;
    std::vector<Pair> contacts_;  // sorted
};

}  // namespace glim
