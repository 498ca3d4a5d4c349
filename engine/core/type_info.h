// TypeInfo and TypeRegistry: the registered component types by scene-file name and by C++ type,
// their scene fields and methods, and the calls by name built on them. Objects and the routine
// scheduler look types up here; types describe themselves with TypeBuilder and GLIM_REGISTER
// (engine/meta/type_registry.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/arg.h"
#include "engine/core/component.h"

namespace glim {

class FieldContext;
template <class T>
class TypeBuilder;

struct FieldInfo {
    std::string name;
    std::string kind;  ///< for error messages: "int", "float", "string", "object reference", ...
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

class TypeInfo {
  public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isAbstract() const { return !factory_; }
    std::unique_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }
    /// Fields and methods include those of the bases.
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    bool isA(const TypeInfo& other) const;

  private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    std::string name_;
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::type_index cppType_ = typeid(void);
    std::function<void(TypeInfo&)> describe_;
    bool built_ = false;
};

class TypeRegistry {
  public:
    /// Defined with TypeBuilder in engine/meta/type_registry.h (GLIM_REGISTER calls it).
    template <class T>
    static bool add(const char* name);
    /// By scene-file name; nullptr when unknown.
    static const TypeInfo* find(std::string_view name);
    /// By C++ type; nullptr for an unregistered type.
    static const TypeInfo* of(const std::type_info& type);
    template <class T>
    static const TypeInfo* of() {
        return of(typeid(T));
    }
    static std::vector<const TypeInfo*> all();

  private:
    static TypeInfo& slot(const std::type_info& type);
    static void index(const std::string& name, TypeInfo& info);
    static void ensureBuilt(TypeInfo& info);
};

/// Calls every method of that name on the object's components; nothing happens when none has it.
/// Returns how many were called.
int sendMessage(GameObject& target, std::string_view method, const Arg& arg = {});
/// Calls one component's method by name; false (and nothing happens) when it has none.
bool callMethod(Component& target, std::string_view method, const Arg& arg = {});

}  // namespace glim
