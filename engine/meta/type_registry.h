// Describing component types: their scene fields and their methods by name.
//
//   void Home::describe(TypeBuilder<Home>& t) {
//       t.field("girl", &Home::girl).method("Play", &Home::Play);
//   }
//   GLIM_REGISTER(Home)   // once, in the .cpp
//
// The tables themselves and the calls by name are in engine/core/type_info.h.
#pragma once

#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/arg.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"
#include "engine/meta/field_codec.h"

namespace glim {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Takes the fields and methods of a registered base class.
    template <class Base>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<Base, T>);
        const TypeInfo* b = TypeRegistry::of<Base>();
        info_.base_ = b;
        return *this;
    }

    template <class C, class M>
    TypeBuilder& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<M>::kind();
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<M>::read(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    /// A method callable by name with no argument; one returning Routine starts it on the
    /// component. Other return values are dropped.
    template <class C, class R>
    TypeBuilder& method(const char* name, R (C::*fn)()) {
        return noArgument<C, R>(name, fn);
    }
    template <class C, class R>
    TypeBuilder& method(const char* name, R (C::*fn)() const) {
        return noArgument<C, R>(name, fn);
    }
    /// A method with one argument of a kind Arg can carry (see ArgTraits).
    template <class C, class R, class A>
    TypeBuilder& method(const char* name, R (C::*fn)(A)) {
        return oneArgument<C, R, A>(name, fn);
    }
    template <class C, class R, class A>
    TypeBuilder& method(const char* name, R (C::*fn)(A) const) {
        return oneArgument<C, R, A>(name, fn);
    }

  private:
    static void startRoutineOn(Component& c, Routine r) {
        if (auto* b = dynamic_cast<Behaviour*>(&c)) b->startRoutine(std::move(r));
    }

    template <class C, class R, class F>
    TypeBuilder& noArgument(const char* name, F fn) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = name;
        m.arg = ArgKind::None;
        m.call = [fn](Component& c, const Arg&) {
            C& self = static_cast<C&>(static_cast<T&>(c));
            if constexpr (std::is_same_v<R, Routine>) {
                startRoutineOn(c, (self.*fn)());
            } else {
                static_cast<void>((self.*fn)());
            }
        };
        info_.methods_.push_back(std::move(m));
        return *this;
    }

    template <class C, class R, class A, class F>
    TypeBuilder& oneArgument(const char* name, F fn) {
        static_assert(std::is_base_of_v<C, T>);
        using P = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = name;
        m.arg = ArgTraits<P>::kind;
        m.call = [fn](Component& c, const Arg& a) {
            C& self = static_cast<C&>(static_cast<T&>(c));
            if constexpr (std::is_same_v<R, Routine>) {
                startRoutineOn(c, (self.*fn)(ArgTraits<P>::from(a)));
            } else {
                static_cast<void>((self.*fn)(ArgTraits<P>::from(a)));
            }
        };
        info_.methods_.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
bool TypeRegistry::add(const char* name) {
    TypeInfo& info = slot(typeid(T));
    info.name_ = name;
    info.cppType_ = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    info.describe_ = [](TypeInfo& i) {
        TypeBuilder<T> b(i);
        if constexpr (requires { T::describe(b); }) T::describe(b);
    };
    index(info.name_, info);
    return true;
}

}  // namespace glim

#define GLIM_REGISTER_CONCAT2(a, b) a##b
#define GLIM_REGISTER_CONCAT(a, b) GLIM_REGISTER_CONCAT2(a, b)
/// Registers a component type under its C++ name (one line in its .cpp).
#define GLIM_REGISTER(T)                                         \
    [[maybe_unused]] static const bool GLIM_REGISTER_CONCAT(     \
        glimRegistered_, __LINE__) = ::glim::TypeRegistry::add<T>(#T)
