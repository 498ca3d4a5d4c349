// Component and Behaviour: type lookup, enabling, and the routine and deferred-call front.
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/runtime.h"
#include "engine/core/type_info.h"

namespace glim {

Component::~Component() = default;

// typeid on a polymorphic reference gives the most derived class, so a call through Component
// still finds the derived type's registration. Inside a base constructor or destructor it would
// name that base instead.
const TypeInfo* Component::type() const {
    return TypeRegistry::of(typeid(*this));
}

// The result is a reference, so the fallback text is a static that outlives the call.
const std::string& Component::typeName() const {
    static const std::string unknown = "(unregistered)";
    const TypeInfo* t = type();
    return t ? t->name() : unknown;
}

bool Component::compareTag(std::string_view tag) const {
    return owner_->compareTag(tag);
}

void Component::markOwnerChanged() const {
    if (owner_) owner_->markChanged();
}

// The flag is written before the runtime is told, so callbacks reading enabled() see the new
// state. Setting the same value again notifies nobody and leaves the change stamps alone.
void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    markOwnerChanged();
    if (Runtime::exists()) Runtime::current().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy() && !gameObject().isDestroying();
}

// Unlike setEnabled, the routine and invoke calls use Runtime::current() without asking whether a
// runtime exists, so one must be there already.
RoutineHandle Behaviour::startRoutine(Routine routine) {
    return Runtime::current().routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineHandle handle) {
    Runtime::current().routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    Runtime::current().routines().stopAll(*this);
}

// The interval of -1 marks a call that does not repeat; invokeRepeating takes the same path with
// its own interval.
void Behaviour::invoke(const std::string& method, float delay) {
    Runtime::current().routines().invoke(*this, method, delay, -1);
}

void Behaviour::invokeRepeating(const std::string& method, float delay, float interval) {
    Runtime::current().routines().invoke(*this, method, delay, interval);
}

void Behaviour::cancelInvoke() {
    Runtime::current().routines().cancelInvoke(*this);
}

void Behaviour::cancelInvoke(const std::string& method) {
    Runtime::current().routines().cancelInvoke(*this, method);
}

bool Behaviour::isInvoking() const {
    return Runtime::current().routines().isInvoking(*this);
}

bool Behaviour::isInvoking(const std::string& method) const {
    return Runtime::current().routines().isInvoking(*this, method);
}

}  // namespace glim
