// GameObject: a named node in a scene with a Transform, components, and ordered children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace glim {

class Scene;
class TypeInfo;

class GameObject final : public Object {
  public:
    /// A new active object in the active scene (or under `parent`). Use this, not the constructor.
    static GameObject& create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    /// Marked by destroy(); gone at the end of the frame.
    bool isDestroying() const { return destroying_; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    /// Names from the root down, joined by '/'.
    std::string path() const;
    /// A descendant by name or relative path ("A/B"), active or not.
    GameObject* findChild(std::string_view nameOrPath) const;

    // Change stamps, so that caches of a subtree (what to draw, where children lie) can tell
    // they still hold without walking it. Anything that moves, re-parents, switches on or off,
    // resizes or adds or removes a component stamps its object and every parent with the current
    // change epoch. A cache built while an object's stamp is older than the epoch stays valid as
    // long as the stamp is unchanged.
    std::uint64_t subtreeRevision() const { return revision_; }
    void markChanged();
    /// Starts a new epoch and returns it; readers call it before building their caches.
    static std::uint64_t beginChangeEpoch();
    static std::uint64_t changeEpoch();

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    /// Adds a component by its registered type; nullptr for an abstract type.
    Component* addComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Self first, then descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }

    // Finding across loaded scenes (objects being destroyed are skipped).
    /// An active object by name, or by path "Root/Child" when the text has a '/'.
    static GameObject* find(std::string_view nameOrPath);
    static GameObject* findIncludingInactive(std::string_view nameOrPath);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        forEachObject(includeInactive, [&](GameObject& g) {
            if (!found) found = g.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        forEachObject(includeInactive, [&](GameObject& g) {
            for (auto* t : g.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// Visits objects of every loaded scene, depth first; the visitor returns false to stop.
    template <class F>
    static void forEachObject(bool includeInactive, F&& f);

    /// Depth-first over this object and its descendants; the visitor returns false to stop.
    template <class F>
    bool visit(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (destroying_) return true;
        if (!f(*this)) return false;
        for (auto& ch : children_)
            if (!ch->visit(includeInactive, f)) return false;
        return true;
    }
    template <class F>
    bool visit(bool includeInactive, F&& f) {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (destroying_) return true;
        if (!f(*this)) return false;
        for (std::size_t i = 0; i < children_.size(); ++i)
            if (!children_[i]->visit(includeInactive, f)) return false;
        return true;
    }

  private:
    friend class Scene;
    friend class Runtime;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c);
    void updateActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> detachFromParent();
    static std::vector<Scene*> loadedScenesForFind();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::uint64_t revision_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Marks an object (and its children) or a component for destruction at the end of the frame.
void destroy(GameObject* object);
void destroy(Component* component);
/// Moves a root object into the scene that survives scene changes.
void dontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace glim

#include "engine/core/scene.h"

namespace glim {
template <class F>
void GameObject::forEachObject(bool includeInactive, F&& f) {
    for (Scene* s : loadedScenesForFind())
        for (std::size_t i = 0; i < s->rootCount(); ++i)
            if (!s->root(i)->visit(includeInactive, f)) return;
}
}  // namespace glim
