// Ref<T>: a weak handle to a GameObject or Component that reads empty once its target is gone.
#pragma once

#include <type_traits>

#include "engine/core/object.h"

namespace glim {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr when it was never set or has been destroyed.
    T* get() const {
        Object* o = Object::resolve(id_);
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return o;
        } else {
            return static_cast<T*>(o);
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    /// A handle of a derived type, empty when the target is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    ObjectId id_;
};

}  // namespace glim
