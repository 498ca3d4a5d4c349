// Services: the device facilities (links, HTTP, gallery, adverts, ...) behind small interfaces.
// The front end installs the desktop implementations; tests install recording ones.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"

namespace glim {

class Services {
  public:
    /// Installs (or replaces) the implementation of interface I.
    template <class I>
    static void set(std::shared_ptr<I> impl) {
        table()[std::type_index(typeid(I))] = std::move(impl);
    }
    /// The installed implementation, or nullptr.
    template <class I>
    static I* find() {
        auto it = table().find(std::type_index(typeid(I)));
        return it == table().end() ? nullptr : static_cast<I*>(it->second.get());
    }
    /// The installed implementation, kept alive for as long as the caller holds it (work on
    /// another thread must not lose its service halfway); nullptr when none.
    template <class I>
    static std::shared_ptr<I> share() {
        auto it = table().find(std::type_index(typeid(I)));
        return it == table().end() ? nullptr : std::static_pointer_cast<I>(it->second);
    }
    template <class I>
    static void reset() {
        table().erase(std::type_index(typeid(I)));
    }
    static void clear() { table().clear(); }

  private:
    static std::unordered_map<std::type_index, std::shared_ptr<void>>& table() {
        static std::unordered_map<std::type_index, std::shared_ptr<void>> t;
        return t;
    }
};

}  // namespace glim
