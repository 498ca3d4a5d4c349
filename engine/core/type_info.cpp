// The registry's tables and the name-based calls built on it.
#include "engine/core/type_info.h"

#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace glim {
namespace {

// Keeps the component types in two tables: byType owns each TypeInfo, and byName points into it. A
// type's description is put off until find(), of() or all() first reaches it, when ensureBuilt()
// fills it in along with its bases. Calls by name then search from the component's own type up
// through the base chain.
struct Tables {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};

Tables& tables() {
    // Created on first use, so registrations that run during static initialisation find the tables
    // ready whatever the order of the source files.
    static Tables t;
    return t;
}

}  // namespace

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Component:
            return "component";
    }
    return "none";
}

TypeInfo& TypeRegistry::slot(const std::type_info& type) {
    auto& t = tables();
    auto& p = t.byType[std::type_index(type)];
    // Creates an empty entry when the type is new. Each entry sits on the heap, so pointers to it
    // from byName and base_ survive a rehash of byType.
    if (!p) p = std::make_unique<TypeInfo>();
    return *p;
}

void TypeRegistry::index(const std::string& name, TypeInfo& info) {
    // A second type under the same name replaces the first in lookups by name.
    tables().byName[name] = &info;
}

void TypeRegistry::ensureBuilt(TypeInfo& info) {
    if (info.built_) return;
    // Set before describe_ runs, so a lookup of the same type from inside it returns at once
    // instead of recursing.
    info.built_ = true;
    if (info.describe_) info.describe_(info);
    if (info.base_) ensureBuilt(const_cast<TypeInfo&>(*info.base_));
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    if (it == t.byName.end()) return nullptr;
    ensureBuilt(*it->second);
    return it->second;
}

const TypeInfo* TypeRegistry::of(const std::type_info& type) {
    auto& t = tables();
    auto it = t.byType.find(std::type_index(type));
    // An entry without a name was created by slot() but never named, so it counts as unregistered.
    if (it == t.byType.end() || it->second->name_.empty()) return nullptr;
    ensureBuilt(*it->second);
    return it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() {
    std::vector<const TypeInfo*> out;
    // Comes out sorted by name, the order of the map.
    for (auto& [name, info] : tables().byName) {
        ensureBuilt(*info);
        out.push_back(info);
    }
    return out;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    // Starts at the type itself, so a derived field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& f : t->fields_)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (auto& m : t->methods_)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // A type is also its own kind; entries are compared by address, as each type has just one.
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

bool callMethod(Component& target, std::string_view method, const Arg& arg) {
    const TypeInfo* type = target.type();
    if (!type) return false;
    const MethodInfo* m = type->method(method);
    if (!m) return false;
    // The argument's kind is not compared with the method's declared one here.
    m->call(target, arg);
    return true;
}

int sendMessage(GameObject& target, std::string_view method, const Arg& arg) {
    // Collect first: a handler may add or remove components of this object.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target.components()) {
        const TypeInfo* type = c->type();
        if (type && type->method(method)) receivers.emplace_back(c.get());
    }
    int called = 0;
    for (auto& r : receivers)
        if (Component* c = r.get()) called += callMethod(*c, method, arg) ? 1 : 0;
    return called;
}

}  // namespace glim
