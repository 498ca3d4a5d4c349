// GameObject: hierarchy, activation, components and finding.
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/type_info.h"

namespace glim {

namespace {
// Starts above every object's initial stamp (0).
std::uint64_t changeEpoch_ = 1;
}  // namespace

// Stamps written so far are no higher than the old epoch, so a change after this call leaves a
// different number. With a stamp of 5 and a new epoch of 6, the next change writes 6 and a cache
// that remembered 5 knows it is stale.
std::uint64_t GameObject::beginChangeEpoch() {
    return ++changeEpoch_;
}

std::uint64_t GameObject::changeEpoch() {
    return changeEpoch_;
}

void GameObject::markChanged() {
    // A parent always carries at least its children's newest stamp, so the walk stops at the
    // first one already stamped in this epoch.
    for (GameObject* g = this; g && g->revision_ != changeEpoch_; g = g->parent_)
        g->revision_ = changeEpoch_;
}

void GameObject::setLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    markChanged();
}

// The Transform is put in directly, without attach, so the runtime gets no componentAdded for it.
// Being first in the list, it is the last one the destructor pops, and other components can still
// reach it while they are destroyed.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->transform_ = t.get();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Left to the implicit member order, components_ would be destroyed before children_, because it
// is declared after it.
GameObject::~GameObject() {
    // Children first, then components in reverse order of adding.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::create(std::string name, GameObject* parent) {
    Runtime& rt = Runtime::current();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    GameObject& ref = *g;
    if (parent) {
        // The state is copied from the parent before linking, so an object created under an
        // inactive parent starts inactive without an activation callback.
        ref.scene_ = parent->scene_;
        ref.parent_ = parent;
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        ref.destroying_ = parent->destroying_;  // it goes with its parent
        parent->children_.push_back(std::move(g));
    } else {
        Scene* s = rt.scenes().activeScene();
        if (!s) s = &rt.scenes().persistentScene();
        ref.scene_ = s;
        s->roots_.push_back(std::move(g));
    }
    // Stamping comes after linking, so the walk reaches the new parent and its ancestors as well.
    ref.markChanged();
    return ref;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Roots have no parent, so their position is looked up in the scene's root list instead.
int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = siblingIndex();
    // Clamping lets callers overshoot: setAsLastSibling passes 1 << 30, which becomes 3 in a list
    // of four.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // The index means the place in the finished list, so no correction is needed after the erase.
    // Moving A from 0 to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    markChanged();
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Each path part is matched against direct children, so a bare name does not search deeper levels.
// If two children are called A and just the second holds B, "A/B" fails in the first and goes on
// to the second.
GameObject* GameObject::findChild(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head || c->destroying_) continue;
        if (slash == std::string_view::npos) return c.get();
        if (GameObject* g = c->findChild(nameOrPath.substr(slash + 1))) return g;
    }
    return nullptr;
}

// Ownership passes to the caller, while parent_ and scene_ keep their old values until the caller
// changes them. The old parent is stamped first, since a later walk from this object no longer
// passes through it.
std::unique_ptr<GameObject> GameObject::detachFromParent() {
    if (parent_) parent_->markChanged();
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    }
    return nullptr;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so parenting an object to itself is refused too. A
    // cycle would make the ownership circular and the parent walks endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            log::warning("cannot parent '{}' under its own descendant", name_);
            return;
        }
    // World values must be read while the old parent chain is still linked; afterwards they would
    // be worked out from the new one.
    Vec3 worldPos = transform_->position();
    Quat worldRot = transform_->rotation();
    Vec3 worldScale = transform_->lossyScale();
    auto self = detachFromParent();
    if (!self) return;
    bool wasActive = activeInHierarchy_;
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        // An object that loses its parent becomes a root of the scene it is already in.
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    if (newParent && newParent->scene_ != scene_) {
        Scene* s = newParent->scene_;
        // Passing true includes inactive descendants, which need the new scene pointer as well.
        visit(true, [s](GameObject& g) {
            g.scene_ = s;
            return true;
        });
    }
    if (worldPositionStays) {
        transform_->setPosition(worldPos);
        Quat parentRot = newParent ? newParent->transform().rotation() : Quat{};
        // Undoing the parent's rotation first leaves the local part: with parent and object both
        // turned 90 degrees about one axis, the local rotation is none.
        transform_->setLocalEulerAngles((parentRot.inverse() * worldRot).toEuler());
        Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
        // cannot be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_->setLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // A root counts as having an active parent. Activation is updated this late so that callbacks
    // find the links, scene and transform already settled.
    bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
    updateActiveInHierarchy(parentActive);
    (void)wasActive;
    // This object may already carry the epoch's stamp while its new parents do not.
    revision_ = 0;
    markChanged();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    markChanged();
    // Under an inactive parent this changes activeSelf_ but not the state in the hierarchy, so no
    // callback runs until the parent is switched on.
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on this object's combined state, so when that is unchanged the whole subtree
    // can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (Runtime::exists()) Runtime::current().objectActivationChanged(*this, now);
    // A callback may have switched this object back (and its children with it): the children
    // follow the state it has now, not the one it had when this call began.
    if (activeInHierarchy_ != now) return;
    // The loop uses an index and rereads the size because callbacks may add children, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->updateActiveInHierarchy(activeInHierarchy_);
}

// Owner and transform are set before the runtime hears of the component, so its callbacks can use
// both. The reference stays good because moving the unique_ptr does not move the component.
void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->transform_ = transform_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    markChanged();
    if (Runtime::exists()) Runtime::current().componentAdded(ref);
}

Component* GameObject::addComponent(const TypeInfo& type) {
    auto c = type.create();
    if (!c) {
        log::warning("cannot add component '{}' to '{}': it is abstract", type.name(), name_);
        return nullptr;
    }
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

// Without a runtime the list is empty, so the searches built on it find nothing instead of
// failing.
std::vector<Scene*> GameObject::loadedScenesForFind() {
    if (!Runtime::exists()) return {};
    return Runtime::current().scenes().loadedScenes();
}

GameObject* GameObject::find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // A path: the first part names a root (a leading '/' insists on it).
        std::string_view rest = nameOrPath;
        // For "/Menu" the rest is "Menu" with no further slash, so just roots of that name are
        // tried; plain "Menu" would search at every depth.
        if (rest.front() == '/') rest.remove_prefix(1);
        auto s = rest.find('/');
        std::string_view root = rest.substr(0, s);
        for (Scene* sc : loadedScenesForFind())
            for (std::size_t i = 0; i < sc->rootCount() && !found; ++i) {
                GameObject* r = sc->root(i);
                if (r->name_ != root || r->destroying_) continue;
                GameObject* g = s == std::string_view::npos ? r : r->findChild(rest.substr(s + 1));
                // An inactive match does not end the search; the next root with the same name is
                // tried.
                if (g && g->activeInHierarchy_) found = g;
            }
        return found;
    }
    forEachObject(false, [&](GameObject& g) {
        if (g.name_ == nameOrPath) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::findIncludingInactive(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    forEachObject(true, [&](GameObject& g) {
        // The path is built just for objects whose own name differs, but that still means a new
        // string for nearly every object visited.
        if (g.name_ == nameOrPath || g.path() == nameOrPath) found = &g;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachObject(false, [&](GameObject& g) {
        if (g.tag_ == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachObject(false, [&](GameObject& g) {
        if (g.tag_ == tag) out.push_back(&g);
        return true;
    });
    return out;
}

void destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    Runtime::current().markForDestroy(*object);
}

void destroy(Component* component) {
    if (!component) return;
    // The owner and its other components hold plain pointers to the Transform, which would dangle
    // if it went first.
    if (dynamic_cast<Transform*>(component)) {
        log::warning("a Transform cannot be destroyed on its own; destroy the object");
        return;
    }
    Runtime::current().markForDestroy(*component);
}

void dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A child is owned by its parent's list, so it could not outlive a parent that goes with its
    // scene.
    if (object->parent()) {
        log::warning("dontDestroyOnLoad: '{}' is not a root object", object->name());
        return;
    }
    Runtime::current().scenes().keepAcrossLoads(*object);
}

}  // namespace glim
