// UiEvent: what a button click or a toggle change calls: scene-file bindings by method name, then
// listeners added in code.
//
// A binding in a scene file:
//   {"target": "home", "method": "SelectedSceneLoading", "string": "Spa"}
//   {"target": "bar", "component": "Dressup", "method": "SelectedItem", "int": 3}
// The argument is one of "int", "float", "bool", "string", "object" (an object id), or "arg" with
// a plain JSON value; with none, the event passes its own value (a toggle's new state).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/ref.h"
#include "engine/meta/field_codec.h"

namespace glim {

class GameObject;

struct EventBinding {
    Ref<GameObject> target;
    /// Registered type name; empty calls the method on every component of the target that has it.
    std::string component;
    std::string method;
    /// None: the event's own value.
    Arg argument;
};

/// Calls one binding. A missing target, a missing method or an argument of the wrong kind calls
/// nothing and logs a warning naming the object and the method.
void invokeBinding(const EventBinding& binding, const Arg& eventValue = {});

template <class... A>
class UiEvent {
    static_assert(sizeof...(A) <= 1, "a UI event passes at most one value");

  public:
    using Listener = std::function<void(A...)>;

    /// Set in scene files.
    std::vector<EventBinding> bindings;

    /// Returns an id for removeListener.
    int addListener(Listener listener) {
        listeners_.emplace_back(++nextId_, std::move(listener));
        return nextId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    /// Code listeners only; scene bindings stay.
    void removeAllListeners() { listeners_.clear(); }

    /// Bindings in order, then listeners in the order they were added. A listener added or removed
    /// while the event runs counts from the next call.
    void invoke(A... args) const {
        Arg value;
        if constexpr (sizeof...(A) == 1) value = Arg(args...);
        auto bound = bindings;
        for (const EventBinding& b : bound) invokeBinding(b, value);
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

template <>
struct FieldCodec<EventBinding> {
    static const char* kind() {
        return "event binding {\"target\": id, \"method\": name, optional \"component\" and one "
               "argument}";
    }
    static void read(const nlohmann::json& j, EventBinding& out, FieldContext& ctx);
};

/// An event in a scene file is its list of bindings.
template <class... A>
struct FieldCodec<UiEvent<A...>> {
    static const char* kind() { return FieldCodec<std::vector<EventBinding>>::kind(); }
    static void read(const nlohmann::json& j, UiEvent<A...>& out, FieldContext& ctx) {
        FieldCodec<std::vector<EventBinding>>::read(j, out.bindings, ctx);
    }
};

}  // namespace glim
