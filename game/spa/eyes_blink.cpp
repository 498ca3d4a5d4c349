// EyesBlink: a blink check every 7 s (the first after 3 or 4 s); a blink is 0.2 s of closed eyes.
#include "game/spa/eyes_blink.h"

#include "engine/core/random.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"

namespace glim {

// Opens and closes the eyes by switching two lists of objects, with canEyeBlink deciding what each
// check does. A repeating call to BlinkEyeStart either runs one short blink or holds the eyes
// closed. OpanEyes and CloseEyes set the flag and make the same check at once, without waiting for
// the next repeat, while DontBlickEyes cancels or restarts the repeats.
Ref<EyesBlink> EyesBlink::Instance;

EyesBlink* EyesBlink::GetInstance() {
    return Instance.get();
}

void EyesBlink::awake() {
    if (!Instance) Instance = this;
}

void EyesBlink::start() {
    scheduleBlinks();
}

void EyesBlink::scheduleBlinks() {
    invokeRepeating("BlinkEyeStart", static_cast<float>(Random::range(3, 5)), BlinkInterval);
}

void EyesBlink::showEyes(bool open) {
    // What is shown goes off before its counterpart comes on, in both directions, so open and
    // closed eyes are not switched on together.
    if (!open)
        for (const Ref<GameObject>& o : openEyeItems)
            if (GameObject* g = o.get()) g->setActive(false);
    for (const Ref<GameObject>& c : closeEyeItems)
        if (GameObject* g = c.get())
            if (auto* sprite = g->getComponent<SpriteRenderer>()) sprite->setEnabled(!open);
    if (open)
        for (const Ref<GameObject>& o : openEyeItems)
            if (GameObject* g = o.get()) g->setActive(true);
}

void EyesBlink::BlinkEyeStart() {
    if (canEyeBlink) {
        startRoutine(BlinkEye());
        return;
    }
    // A blink under way would open the eyes when its 0.2 s are over, so it has to be stopped
    // before they are held closed.
    stopAllRoutines();
    showEyes(false);
}

Routine EyesBlink::BlinkEye() {
    showEyes(false);
    co_await waitSeconds(BlinkTime);
    showEyes(true);
}

void EyesBlink::OpanEyes() {
    // The eyes open by way of a blink: BlinkEye keeps them closed for another 0.2 s and then shows
    // them open.
    canEyeBlink = true;
    BlinkEyeStart();
}

void EyesBlink::CloseEyes() {
    canEyeBlink = false;
    BlinkEyeStart();
}

void EyesBlink::DontBlickEyes(bool isUsingLens) {
    if (!isUsingLens) {
        scheduleBlinks();
        return;
    }
    cancelInvoke();
    for (std::size_t i = 0; i < openEyeItems.size(); ++i) {
        if (GameObject* g = openEyeItems[i].get()) g->setActive(true);
        // The closed list may be the shorter one; open items beyond its end have no partner to
        // hide.
        if (GameObject* c = i < closeEyeItems.size() ? closeEyeItems[i].get() : nullptr)
            if (auto* sprite = c->getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    }
}

void EyesBlink::describe(TypeBuilder<EyesBlink>& t) {
    t.field("openEyeItems", &EyesBlink::openEyeItems)
        .field("closeEyeItems", &EyesBlink::closeEyeItems)
        .field("canEyeBlink", &EyesBlink::canEyeBlink)
        .method("BlinkEyeStart", &EyesBlink::BlinkEyeStart)
        .method("BlinkEye", &EyesBlink::BlinkEye)
        .method("OpanEyes", &EyesBlink::OpanEyes)
        .method("CloseEyes", &EyesBlink::CloseEyes)
        .method("DontBlickEyes", &EyesBlink::DontBlickEyes);
}

GLIM_REGISTER(EyesBlink);

}  // namespace glim
