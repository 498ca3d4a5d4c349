// BrushAnimation: a sine sweep about z from where the object stood when it was enabled; it
// stands there again when disabled.
#include "game/makeup/brush_animation.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/meta/type_registry.h"

namespace glim {

void BrushAnimation::onEnable() {
    rest_ = transform().localEulerAngles();
    clock_ = 0;
    holding_ = true;
}

void BrushAnimation::update() {
    clock_ += Time::deltaTime();
    float turn = swing * std::sin(2 * std::numbers::pi_v<float> * speed * clock_);
    transform().setLocalEulerAngles({rest_.x, rest_.y, rest_.z + turn});
}

void BrushAnimation::onDisable() {
    if (holding_) transform().setLocalEulerAngles(rest_);
    holding_ = false;
}

void BrushAnimation::describe(TypeBuilder<BrushAnimation>& t) {
    t.field("swing", &BrushAnimation::swing).field("speed", &BrushAnimation::speed);
}

GLIM_REGISTER(BrushAnimation);

}  // namespace glim
