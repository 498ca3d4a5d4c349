// Rotate: frame-rate independent spin; x and z stay as the object had them at start.
#include "game/shell/rotate.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/meta/type_registry.h"

namespace glim {

void Rotate::start() {
    angle = transform().eulerAngles();
}

void Rotate::update() {
    angle.y += 100 * Time::deltaTime();
    transform().setEulerAngles(angle);
}

void Rotate::describe(TypeBuilder<Rotate>& t) {
    t.field("angle", &Rotate::angle);
}

GLIM_REGISTER(Rotate);

}  // namespace glim
