// Arg: the one argument a method called by name may take.
#pragma once

#include <string>
#include <variant>

#include "engine/core/ref.h"

namespace glim {

class GameObject;
class Component;

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>,
                         Ref<Component>>;

inline ArgKind argKind(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* argKindName(ArgKind k);

}  // namespace glim
