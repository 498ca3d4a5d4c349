// FieldCodec<T>: reads one scene-file JSON value into a component field of type T.
// Other engine folders specialise it for their own types (colours, sprites, clips).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/arg.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"
#include "engine/meta/field_context.h"

namespace glim {

// Picks a conversion by C++ type at compile time, in two families: FieldCodec turns JSON into a
// field, and ArgTraits turns the Arg of a call by name into a method parameter. TypeBuilder puts
// both inside the closures it registers, so a type with no specialisation fails to compile there.
// Plain values are written at once, while object and component references go through ctx.defer()
// and are filled in later. A value of the wrong JSON type is reported through ctx.error() and
// leaves its field unchanged, whereas an unsuitable Arg becomes zero, empty or null without a
// report.
template <class T, class Enable = void>
struct FieldCodec;  // no reader: a field of this type cannot be registered

namespace detail {
/// A whole number that fits an int (written as 3 or 3.0); false for anything else.
inline bool readInt(const nlohmann::json& j, int& out) {
    // The JSON library also counts unsigned values as integers, so this test has to come first:
    // 18446744073709551615 read as int64 would turn into -1 and pass the range test below.
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        double v = j.get<double>();
        // Range first: converting a double outside int's range is undefined.
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
            return false;
        // 3.0 passes, 3.5 is refused rather than rounded, and NaN has already failed the range
        // test. Every refusal leaves out untouched.
        if (v != std::trunc(v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

/// A number that fits a float; false for anything else.
inline bool readFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    // The negated <= refuses NaN as well. 1e39 is a valid double but lies beyond the float maximum
    // of about 3.4e38.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

/// A resource held in scene files by its path: null empties the field, a string is handed to
/// `load` (a missing file leaves the field empty with the loader's warning), anything else is an
/// error naming `what` ("a sprite").
template <class T, class Load>
void readResourcePath(const nlohmann::json& j, std::shared_ptr<T>& out, FieldContext& ctx,
                      const char* what, Load&& load) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) {
        // Unlike null or a failed load, a wrong type keeps whatever resource the field already
        // held.
        ctx.error(std::string("expected ") + what + " resource path");
        return;
    }
    out = load(j.get<std::string>());
}
}  // namespace detail

// Booleans need their own branch because readInt() does not see a JSON boolean as a number; true
// becomes 1.
template <>
struct FieldCodec<int> {
    static const char* kind() { return "int"; }
    static void read(const nlohmann::json& j, int& out, FieldContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>() ? 1 : 0;
        else if (!detail::readInt(j, out))
            ctx.error("expected an integer");
    }
};

// Takes whole numbers too, so 2 reads as 2.0f, but not booleans, which the int reader accepts.
template <>
struct FieldCodec<float> {
    static const char* kind() { return "float"; }
    static void read(const nlohmann::json& j, float& out, FieldContext& ctx) {
        if (!detail::readFloat(j, out)) ctx.error("expected a number");
    }
};

// Any nonzero integer, negative ones included, reads as true. A float such as 1.0 is an error
// here, though the int reader would take it.
template <>
struct FieldCodec<bool> {
    static const char* kind() { return "bool"; }
    static void read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<std::int64_t>() != 0;
        else
            ctx.error("expected true or false");
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* kind() { return "string"; }
    static void read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.error("expected a string");
    }
};

namespace detail {
// Accepts from 2 to n numbers and leaves the entries past the array's end as the caller set them.
// A bad element stops the loop with earlier entries already overwritten, so callers pass a scratch
// array and copy it to the field only on true.
inline bool readFloats(const nlohmann::json& j, float* out, std::size_t n, FieldContext& ctx) {
    if (!j.is_array() || j.size() < 2 || j.size() > n) {
        ctx.error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!readFloat(j[i], out[i])) {
            ctx.error("expected numbers in the array");
            return false;
        }
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static const char* kind() { return "vector2 [x, y]"; }
    static void read(const nlohmann::json& j, Vec2& out, FieldContext& ctx) {
        float v[2] = {out.x, out.y};
        if (detail::readFloats(j, v, 2, ctx)) out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    static const char* kind() { return "vector3 [x, y, z]"; }
    static void read(const nlohmann::json& j, Vec3& out, FieldContext& ctx) {
        // Starts from the current vector so that two numbers keep z: [1, 2] read over (0, 0, 5)
        // gives (1, 2, 5).
        float v[3] = {out.x, out.y, out.z};
        if (detail::readFloats(j, v, 3, ctx)) out = {v[0], v[1], v[2]};
    }
};

/// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* kind() { return "enum (integer)"; }
    static void read(const nlohmann::json& j, E& out, FieldContext& ctx) {
        int v = 0;
        // The integer test is needed because readInt() alone would also take 2.0; an enum has to
        // be written as 2.
        if (j.is_number_integer() && detail::readInt(j, v))
            out = static_cast<E>(v);
        else
            ctx.error("expected an integer");
    }
};

/// An object reference is the scene-file id of the object (null for none).
template <>
struct FieldCodec<Ref<GameObject>> {
    static const char* kind() { return "object reference (id)"; }
    static void read(const nlohmann::json& j, Ref<GameObject>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.error("expected an object id");
            return;
        }
        std::string id = j.get<std::string>();
        // The closure copies id, since the local string is gone when it runs, but holds out and
        // ctx by reference: both must stay alive and in place until the deferred work is done.
        // Until then the field keeps its earlier value.
        ctx.defer([&out, id, &ctx] {
            if (GameObject* g = ctx.objectById(id))
                out = Ref<GameObject>(g);
            else
                ctx.error("no object with id '" + id + "'");
        });
    }
};

/// A component reference is the id of the component, or of an object that has one of that type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* kind() { return "component reference (id)"; }
    static void read(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.error("expected a component or object id");
            return;
        }
        std::string id = j.get<std::string>();
        ctx.defer([&out, id, &ctx] {
            Component* c = ctx.componentById(id, TypeRegistry::of<T>());
            // The cast gives null both for an unknown id and for a component of another type, so
            // either case goes on to try the id as an object's.
            T* t = dynamic_cast<T*>(c);
            if (!t) {
                if (GameObject* g = ctx.objectById(id)) t = g->getComponent<T>();
            }
            if (t)
                out = Ref<T>(t);
            else
                ctx.error("no component of the expected type at id '" + id + "'");
        });
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string kindText() { return std::string("array of ") + FieldCodec<T>::kind(); }
    // The static string, one per element type, keeps the returned pointer valid after the call;
    // c_str() of a temporary would dangle.
    static const char* kind() {
        static const std::string k = kindText();
        return k.c_str();
    }
    static void read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.error(std::string("expected an ") + kind());
            return;
        }
        // Sized once so that deferred references keep pointing at live elements.
        out.clear();
        // Because the old elements were cleared, each new one starts from its default rather than
        // an earlier value. An element that fails to read keeps that default and its place, so the
        // length still equals that of the JSON array.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(j[i], out[i], ctx);
    }
};

/// How a method argument of C++ type P is made from an Arg.
template <class P, class Enable = void>
struct ArgTraits;

namespace detail {
// Reads any numeric alternative as a double, which holds every 32-bit int exactly. Strings,
// references and an empty Arg count as 0.
inline double argNumber(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    return 0;
}
}  // namespace detail

// Fractions are cut toward zero: a float Arg of 2.9 arrives as 2, and -2.9 as -2.
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int from(const Arg& a) { return static_cast<int>(detail::argNumber(a)); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float from(const Arg& a) { return static_cast<float>(detail::argNumber(a)); }
};
// Compares before any rounding, so 0.5 is true here although it would reach an int parameter as 0.
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool from(const Arg& a) { return detail::argNumber(a) != 0; }
};
// Numbers are not formatted as text; anything but a string Arg gives an empty string.
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string from(const Arg& a) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return {};
    }
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static GameObject* from(const Arg& a) {
        if (auto* r = std::get_if<Ref<GameObject>>(&a)) return r->get();
        // A component stands for the object it sits on, so a method taking an object can be called
        // with either kind of reference. An empty reference falls through to nullptr.
        if (auto* c = std::get_if<Ref<Component>>(&a))
            if (Component* comp = c->get()) return &comp->gameObject();
        return nullptr;
    }
};
// Goes through the pointer version, so both parameter forms accept the same Args; an unsuitable
// one gives an empty Ref.
template <>
struct ArgTraits<Ref<GameObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<GameObject> from(const Arg& a) { return ArgTraits<GameObject*>::from(a); }
};
template <class T>
struct ArgTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr ArgKind kind = ArgKind::Component;
    static T* from(const Arg& a) {
        // A component Arg must itself be a T. One of another type gives nullptr at once, without
        // searching its object for a T; only an object Arg is searched.
        if (auto* c = std::get_if<Ref<Component>>(&a)) return dynamic_cast<T*>(c->get());
        if (auto* r = std::get_if<Ref<GameObject>>(&a))
            if (GameObject* g = r->get()) return g->getComponent<T>();
        return nullptr;
    }
};
// Same rules as the pointer version; its nullptr becomes an empty Ref.
template <class T>
struct ArgTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr ArgKind kind = ArgKind::Component;
    static Ref<T> from(const Arg& a) { return Ref<T>(ArgTraits<T*>::from(a)); }
};

}  // namespace glim
