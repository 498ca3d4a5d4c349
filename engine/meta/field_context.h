// FieldContext: what a scene-file field reader needs besides the JSON value.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glim {

class Object;
class GameObject;
class Component;
class TypeInfo;

class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// An object of this scene by its scene-file id; nullptr when unknown.
    virtual GameObject* objectById(std::string_view id) = 0;
    /// A component by its own id, or the first component of `type` on the object with that id.
    virtual Component* componentById(std::string_view id, const TypeInfo* type) = 0;
    /// Runs after every object of the file exists (references may point forward).
    virtual void defer(std::function<void()> fixup) = 0;
    /// Reports a problem with the current field; the loader adds the file and object.
    virtual void error(std::string message) = 0;
};

}  // namespace glim
