// UiEvent bindings: reading them from scene files and calling them by method name.
#include "engine/ui/ui_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/meta/type_registry.h"

namespace glim {

namespace {

// Reads event bindings from JSON and later calls them by method name. The reader fills an
// EventBinding, leaving the argument empty when the file gives none. When the event fires,
// invokeBinding picks the argument, collects the components of the target that have the method,
// checks the argument's kind against each one's parameter and makes the call. Mistakes in the file
// go to the field context as errors; mismatches found at call time are logged as warnings.
bool accepts(ArgKind wanted, ArgKind given) {
    // The three number kinds stand in for each other, so a toggle's bool may go to a method that
    // takes an int.
    auto number = [](ArgKind k) {
        return k == ArgKind::Int || k == ArgKind::Float || k == ArgKind::Bool;
    };
    auto reference = [](ArgKind k) { return k == ArgKind::Object || k == ArgKind::Component; };
    switch (wanted) {
        case ArgKind::None:
            return true;  // an unused argument does no harm
        case ArgKind::Int:
        case ArgKind::Float:
        case ArgKind::Bool:
            return number(given);
        case ArgKind::String:
            return given == ArgKind::String;
        case ArgKind::Object:
        case ArgKind::Component:
            return reference(given);
    }
    // A wanted kind that the switch does not list is refused.
    return false;
}

// Walks from the type up through its bases, so a binding that names Selectable also finds a
// Toggle.
bool typeMatches(const TypeInfo& type, const std::string& name) {
    for (const TypeInfo* t = &type; t; t = t->base())
        if (t->name() == name) return true;
    return false;
}

}  // namespace

void invokeBinding(const EventBinding& b, const Arg& eventValue) {
    GameObject* target = b.target.get();
    if (!target) {
        log::warning("UI event: the object for '{}' is missing", b.method);
        return;
    }
    // The binding's own argument wins over the event's value: with "int": 3 on a toggle, the
    // method gets 3 and not the new state.
    const Arg& arg = argKind(b.argument) == ArgKind::None ? eventValue : b.argument;
    // Collected first: a handler may add or remove components of the target.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components()) {
        const TypeInfo* t = c->type();
        if (!t || !t->method(b.method)) continue;
        if (!b.component.empty() && !typeMatches(*t, b.component)) continue;
        receivers.emplace_back(c.get());
        if (!b.component.empty()) break;  // a binding names one component
    }
    if (receivers.empty()) {
        if (b.component.empty())
            log::warning("UI event: '{}' has no method '{}'", target->name(), b.method);
        else
            log::warning("UI event: '{}' has no {} with a method '{}'", target->name(), b.component,
                         b.method);
        return;
    }
    for (auto& r : receivers) {
        Component* c = r.get();
        // An earlier receiver's method may have removed this component.
        if (!c) continue;
        // Not null, because only components whose type has the method were collected.
        const MethodInfo* m = c->type()->method(b.method);
        if (!accepts(m->arg, argKind(arg))) {
            log::warning("UI event: '{}'.{} takes {}, the binding gives {}", target->name(),
                         b.method, argKindName(m->arg), argKindName(argKind(arg)));
            // Only this receiver is skipped; another component may take a different kind for the
            // same method name.
            continue;
        }
        callMethod(*c, b.method, arg);
    }
}

// Fills the binding step by step, so an error after the method name leaves the parts already read
// in place.
void FieldCodec<EventBinding>::read(const nlohmann::json& j, EventBinding& out, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error(std::string("expected an ") + kind());
        return;
    }
    if (!j.contains("method") || !j["method"].is_string() ||
        j["method"].get<std::string>().empty()) {
        ctx.error("an event binding needs a \"method\" name");
        return;
    }
    out.method = j["method"].get<std::string>();
    if (!j.contains("target")) {
        ctx.error("the event binding of '" + out.method + "' needs a \"target\" object id");
        return;
    }
    FieldCodec<Ref<GameObject>>::read(j["target"], out.target, ctx);
    if (j.contains("component")) {
        if (j["component"].is_string())
            out.component = j["component"].get<std::string>();
        else
            ctx.error("\"component\" of an event binding is a type name");
    }

    // Counts the argument keys present: "int" together with "bool" makes 2 and is refused, while 0
    // leaves the argument empty and the event's own value is passed.
    int given = 0;
    for (const char* key : {"arg", "int", "float", "bool", "string", "object"})
        given += j.contains(key);
    if (given > 1) {
        ctx.error("the event binding of '" + out.method + "' has more than one argument");
        return;
    }
    auto bad = [&](const char* what) {
        ctx.error("the argument of the event binding of '" + out.method + "' must be " + what);
    };
    if (j.contains("int")) {
        // A JSON 3.0 is stored as a floating-point number and is refused here, whereas "float"
        // accepts a plain 3.
        if (j["int"].is_number_integer())
            out.argument = j["int"].get<int>();
        else
            bad("an integer");
    } else if (j.contains("float")) {
        if (j["float"].is_number())
            out.argument = j["float"].get<float>();
        else
            bad("a number");
    } else if (j.contains("bool")) {
        if (j["bool"].is_boolean())
            out.argument = j["bool"].get<bool>();
        else
            bad("true or false");
    } else if (j.contains("string")) {
        if (j["string"].is_string())
            out.argument = j["string"].get<std::string>();
        else
            bad("a string");
    } else if (j.contains("object")) {
        if (!j["object"].is_string()) {
            bad("an object id");
        } else {
            std::string id = j["object"].get<std::string>();
            // The lookup runs later, with the context's deferred work. The id is copied, but the
            // binding and the context are captured by reference, so both must still be in place
            // then.
            ctx.defer([&out, id, &ctx] {
                if (GameObject* g = ctx.objectById(id))
                    out.argument = Ref<GameObject>(g);
                else
                    ctx.error("no object with id '" + id + "'");
            });
        }
    } else if (j.contains("arg")) {
        // The JSON value decides the kind. The integer test comes before the general number test,
        // which integers also pass: 3 becomes an int, 3.5 a float. A null leaves the argument
        // empty.
        const auto& a = j["arg"];
        if (a.is_boolean())
            out.argument = a.get<bool>();
        else if (a.is_number_integer())
            out.argument = a.get<int>();
        else if (a.is_number())
            out.argument = a.get<float>();
        else if (a.is_string())
            out.argument = a.get<std::string>();
        else if (!a.is_null())
            bad("a number, true or false, or a string (use \"object\" for an object)");
    }
}

}  // namespace glim
