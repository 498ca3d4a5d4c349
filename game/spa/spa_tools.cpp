// Spa tool helpers: the few object manipulations every tool step repeats.
#include "game/spa/spa_tools.h"

#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/spa/eyes_blink.h"
#include "game/spa/object_movement.h"

namespace glim::spa_tools {

// Changes the looks, colliders, drag handlers and tweens of scene objects for the spa steps. The
// helpers that take a pointer do nothing when the object or its component is missing, so callers
// can pass a looked-up child on unchecked; those that take a reference need a real object. No
// state is kept between calls.
void openEyes() {
    if (EyesBlink* eyes = EyesBlink::GetInstance()) eyes->OpanEyes();
}

void closeEyes() {
    if (EyesBlink* eyes = EyesBlink::GetInstance()) eyes->CloseEyes();
}

void setImageShown(GameObject* tool, bool shown) {
    if (Image* image = tool ? tool->getComponent<Image>() : nullptr) image->setEnabled(shown);
}

// The whole colour is replaced, so a tint set on the image is lost.
void setImageAlpha(GameObject* tool, float alpha) {
    if (Image* image = tool ? tool->getComponent<Image>() : nullptr)
        image->color = Color{1, 1, 1, alpha};
}

void setChildActive(GameObject* obj, int index, bool active) {
    if (GameObject* c = obj ? obj->child(index) : nullptr) c->setActive(active);
}

ObjectMovement* dragHandlerIn(GameObject* obj) {
    return obj ? obj->getComponentInChildren<ObjectMovement>(true) : nullptr;
}

void setDragHandlerEnabled(GameObject* obj, bool on) {
    if (ObjectMovement* handler = dragHandlerIn(obj)) handler->setEnabled(on);
}

// The result lets a caller such as EnableShower report a missing collider.
bool setBoxCollider2DEnabled(GameObject* obj, bool on) {
    auto* box = obj ? obj->getComponent<BoxCollider2D>() : nullptr;
    if (!box) return false;
    box->setEnabled(on);
    return true;
}

void setCollider2DEnabled(GameObject* obj, bool on) {
    if (auto* collider = obj ? obj->getComponent<Collider2D>() : nullptr) collider->setEnabled(on);
}

void moveHome(GameObject& obj, Vec3 home, float time, const std::string& onComplete,
              GameObject* callbackTarget) {
    TweenArgs args{.time = time, .easing = Ease::Linear, .onComplete = onComplete};
    // An unset target leaves the callback with the moved object, so the controller's steps must
    // pass their own object.
    if (callbackTarget) args.onCompleteTarget = callbackTarget;
    Tween::moveTo(obj, home, std::move(args));
}

void endLooping(GameObject& obj) {
    for (Tween* t : obj.getComponents<Tween>())
        if (t->isAlive()) t->setLoopType(LoopType::None);
}

// Moves and turns go on; only scale tweens are stopped, at the size reached.
void endPulse(GameObject& obj) {
    for (Tween* t : obj.getComponents<Tween>())
        if (t->isAlive() && t->kind() == TweenKind::Scale) t->stop();
}

// Suits only objects whose normal scale is 1; others would be resized.
void settleAtRestSize(GameObject& obj) {
    // A new scale tween ends the pulse as it starts.
    Tween::scaleTo(obj, 1.0f, {.time = 0.2f, .easing = Ease::Linear});
}

}  // namespace glim::spa_tools
