// Component and Behaviour: the parts an object is made of, and the ones with a lifecycle.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace glim {

class GameObject;
class Transform;
class TypeInfo;
class Collider2D;
class Runtime;
class Routine;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    /// The registered type (scene-file name, fields, methods); nullptr for unregistered types.
    const TypeInfo* type() const;
    const std::string& typeName() const;
    bool compareTag(std::string_view tag) const;

    template <class T>
    T* getComponent() const;

    /// Marked by destroy(); gone at the end of the frame.
    bool isDestroying() const { return destroying_; }

  protected:
    /// Stamps the owner as changed (see GameObject::markChanged); nothing before it has one.
    void markOwnerChanged() const;

  private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;     // the owner outlives its components
    Transform* transform_ = nullptr;  // the owner's, kept here for the per-frame code
    bool destroying_ = false;
    bool tornDown_ = false;
};

/// Handle of a running timed routine; empty when it never started.
struct RoutineHandle {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle, called by the runtime. The default update/lateUpdate tell the runtime that this
    // behaviour has no per-frame work, so it drops out of the per-frame lists.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { flags_ |= NoUpdate; }
    virtual void lateUpdate() { flags_ |= NoLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}

    // Timed routines: the first step runs at once; the routine stops when it ends, is stopped,
    // or this behaviour is disabled or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Deferred calls of a method of this component by its registered name (game time).
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float interval);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking() const;
    bool isInvoking(const std::string& method) const;

  private:
    friend class Runtime;
    enum Flags : unsigned { NoUpdate = 1, NoLateUpdate = 2 };
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    unsigned flags_ = 0;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
};

}  // namespace glim
