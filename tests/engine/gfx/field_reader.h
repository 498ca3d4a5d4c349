// Reads one registered scene field of a component from JSON, returning the loader's complaints.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/meta/type_registry.h"

namespace glim::test {

struct ErrorOnlyContext : FieldContext {
    std::vector<std::string> errors;
    GameObject* objectById(std::string_view) override { return nullptr; }
    Component* componentById(std::string_view, const TypeInfo*) override { return nullptr; }
    void defer(std::function<void()> f) override { f(); }
    void error(std::string m) override { errors.push_back(std::move(m)); }
};

/// The first error, or "" when the value was accepted.
inline std::string readField(Component& c, const std::string& field, const nlohmann::json& value) {
    const TypeInfo* t = c.type();
    if (!t) return "type not registered";
    const FieldInfo* f = t->field(field);
    if (!f) return "no field " + field;
    ErrorOnlyContext ctx;
    f->read(c, value, ctx);
    return ctx.errors.empty() ? std::string() : ctx.errors.front();
}

}  // namespace glim::test
