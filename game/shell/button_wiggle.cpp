// ButtonWiggle: a sine rock about z that starts from, and returns to, the button's own tilt.
#include "game/shell/button_wiggle.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/meta/type_registry.h"

namespace glim {

void ButtonWiggle::onEnable() {
    rest_ = transform().localEulerAngles().z;
    elapsed_ = 0;
}

void ButtonWiggle::update() {
    elapsed_ += Time::deltaTime();
    Vec3 e = transform().localEulerAngles();
    e.z = rest_ + angle * std::sin(2 * std::numbers::pi_v<float> * speed * elapsed_);
    transform().setLocalEulerAngles(e);
}

void ButtonWiggle::onDisable() {
    Vec3 e = transform().localEulerAngles();
    e.z = rest_;
    transform().setLocalEulerAngles(e);
}

void ButtonWiggle::describe(TypeBuilder<ButtonWiggle>& t) {
    t.field("angle", &ButtonWiggle::angle).field("speed", &ButtonWiggle::speed);
}

GLIM_REGISTER(ButtonWiggle);

}  // namespace glim
