// 2D trigger contacts: a sort-and-sweep over collider bounds, then exact shape tests.
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace glim {
namespace {

struct Proxy {
    Collider2D* collider;
    GameObject* object;
    WorldShape2D shape;
    Vec2 min, max;
};

bool takesPart(const Collider2D& c) {
    return c.isActiveAndEnabled() && !c.isDestroying();
}

/// The behaviours that hear of a contact, chosen when it begins: a callback on one side that
/// destroys the other side does not take the news away from it.
std::vector<Ref<Behaviour>> listeners(const Ref<Collider2D>& self) {
    std::vector<Ref<Behaviour>> out;
    Collider2D* mine = self.get();
    if (!mine) return out;
    for (auto& c : mine->gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (b->isActiveAndEnabled() && !b->isDestroying()) out.emplace_back(b);
    return out;
}

void tell(const std::vector<Ref<Behaviour>>& receivers, const Ref<Collider2D>& other) {
    for (auto& r : receivers) {
        Behaviour* b = r.get();
        Collider2D* o = other.get();
        if (!o) return;
        if (b) b->onTriggerEnter2D(*o);
    }
}

}  // namespace

Physics2D::Physics2D(Runtime&) {}

Physics2D& Physics2D::get() {
    return Runtime::current().system<Physics2D>();
}

void Physics2D::run(Phase phase) {
    if (phase == Phase::Triggers) step();
}

bool Physics2D::less(ObjectId x, ObjectId y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

bool Physics2D::less(const Pair& x, const Pair& y) {
    if (!(x.a == y.a)) return less(x.a, y.a);
    return less(x.b, y.b);
}

Physics2D::Pair Physics2D::makePair(ObjectId x, ObjectId y) {
    return less(x, y) ? Pair{x, y} : Pair{y, x};
}

void Physics2D::add(Collider2D& collider) {
    ObjectId id = collider.id();
    if (std::find(colliders_.begin(), colliders_.end(), id) == colliders_.end())
        colliders_.push_back(id);
}

void Physics2D::remove(Collider2D& collider) {
    ObjectId id = collider.id();
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), id), colliders_.end());
    // Forgetting its contacts now makes a collider that comes back while still overlapping
    // begin them again.
    std::erase_if(contacts_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

void Physics2D::findOverlaps(std::vector<Pair>& out) {
    std::vector<Proxy> proxies;
    proxies.reserve(colliders_.size());
    std::size_t kept = 0;
    for (ObjectId id : colliders_) {
        auto* c = dynamic_cast<Collider2D*>(Object::resolve(id));
        if (!c) continue;  // freed without a disable: drop it
        colliders_[kept++] = id;
        if (!takesPart(*c)) continue;
        WorldShape2D s = c->worldShape();
        proxies.push_back({c, &c->gameObject(), s, s.boundsMin(), s.boundsMax()});
    }
    colliders_.resize(kept);

    std::sort(proxies.begin(), proxies.end(),
              [](const Proxy& a, const Proxy& b) { return a.min.x < b.min.x; });
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& p = proxies[i];
        for (std::size_t j = i + 1; j < proxies.size() && proxies[j].min.x <= p.max.x; ++j) {
            const Proxy& q = proxies[j];
            if (q.min.y > p.max.y || p.min.y > q.max.y) continue;
            if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
            // Colliders of one object never touch each other.
            if (p.object == q.object) continue;
            if (!p.shape.overlaps(q.shape)) continue;
            out.push_back(makePair(p.collider->id(), q.collider->id()));
        }
    }
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return less(x, y); });
}

void Physics2D::step() {
    std::vector<Pair> now;
    findOverlaps(now);
    std::vector<Pair> begun;
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(begun),
                        [](const Pair& x, const Pair& y) { return less(x, y); });
    // Stored before the callbacks run, so that a collider they disable drops its contacts.
    contacts_ = std::move(now);

    for (const Pair& p : begun) {
        Ref<Collider2D> a(dynamic_cast<Collider2D*>(Object::resolve(p.a)));
        Ref<Collider2D> b(dynamic_cast<Collider2D*>(Object::resolve(p.b)));
        auto hearA = listeners(a);
        auto hearB = listeners(b);
        tell(hearA, b);
        tell(hearB, a);
    }
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 worldPoint) const {
    std::vector<Collider2D*> out;
    for (ObjectId id : colliders_) {
        auto* c = dynamic_cast<Collider2D*>(Object::resolve(id));
        if (c && takesPart(*c) && c->overlapPoint(worldPoint)) out.push_back(c);
    }
    return out;
}

}  // namespace glim
