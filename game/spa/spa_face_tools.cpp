// Spa: the cucumber slices and the clock, the tweezer, and the pimple and spot cleaners.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "game/spa/object_movement.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

using namespace spa_tools;

namespace {

// Runs the cucumber, clock, tweezer, pimple and spot steps. Control passes between methods by
// name: a tween or a timed call names the next one, so the slices lead through ClockMovement and
// ClockUsed to HideCocumber, and each tool's return ends in its check. The tweezer and pimple
// cleaner store their position when taken up and are sent back to it when put down, so the
// enabling call must come first. A count in the controller then decides whether the tool may be
// used again or the next step opens.
void setHandlerEnabled(GameObject* tool, bool on) {
    if (auto* handler = tool ? tool->getComponent<ObjectMovement>() : nullptr)
        handler->setEnabled(on);
}

}  // namespace

// [SECTION] cucumbers and clock

void Spa::EnableCocumber(Ref<GameObject> cocumber) {
    GameObject* slice = cocumber.get();
    if (!slice) return;
    // A tween left running would go on changing the slice while it is being used.
    Tween::stop(*slice);
    // The plate pulsed as the next item: it settles at its rest size, not wherever its swing
    // would have ended.
    for (GameObject* g = slice->parent(); g; g = g->parent()) {
        bool pulsing = false;
        for (Tween* t : g->getComponents<Tween>())
            pulsing = pulsing || (t->isAlive() && t->kind() == TweenKind::Scale &&
                                  t->loopType() == LoopType::PingPong);
        // Only a live ping-pong scale tween is replaced by a return to scale 1. Other ancestors
        // just lose their looping, so a move in progress still reaches its end.
        if (pulsing)
            settleAtRestSize(*g);
        else
            endLooping(*g);
    }
}

void Spa::DisableCocumber(Ref<GameObject>) {
    openEyes();
}

void Spa::CocumberCollided(Ref<GameObject> eyeRef, Ref<GameObject> cocumber) {
    GameObject* eye = eyeRef.get();
    GameObject* slice = cocumber.get();
    if (!eye || !slice) return;
    closeEyes();
    // With both colliders and the slice's handler off, the same pair cannot meet again and be
    // counted twice.
    setBoxCollider2DEnabled(eye, false);
    setBoxCollider2DEnabled(slice, false);
    setHandlerEnabled(slice, false);
    // The slice takes x and z from the eye but a fixed height, so both slices lie level even if
    // the eye objects differ in y.
    const Vec3 at = eye->transform().position();
    slice->transform().setPosition({at.x, 0.75332f, at.z});
    log::info("Cucumber Collider {}", slice->transform().position().y);
    slice->transform().setEulerAngles({0, 0, 0});
    slice->transform().setLocalScale({1.2f, 1.2f, 0});
    // The test reads the count before it grows: the first slice sees 0 and returns, the second
    // sees 1 and starts the clock, and a later one would see 2 and return.
    if (collidedCocumbers++ != 1) return;
    GameObject* c = clock.size() > 0 ? clock[0].get() : nullptr;
    GameObject* shown = clock.size() > 1 ? clock[1].get() : nullptr;
    // HideCocumber is called by name without arguments, so it finds the slices through this
    // reference.
    lastCocumber = slice;
    CocumberDone = true;
    if (AudioSource* tick = ClockAS.get()) tick->play();
    if (!c || !shown) {
        // Without the clock the slices are still taken away, so the group goes on.
        log::warning("Spa: the clock or its place is missing");
        HideCocumber();
        return;
    }
    // Stored before the move starts, because ClockUsed sends the clock back to this place.
    clockPos = c->transform().position();
    Tween::moveTo(*c, shown->transform().position(),
                  {.time = 0.5f,
                   .easing = Ease::Spring,
                   .onComplete = "ClockMovement",
                   .onCompleteTarget = &gameObject()});
}

// A missing hand skips the three-second turn but still goes through ClockUsed, so the sound stops
// and the next item is reached.
void Spa::ClockMovement() {
    GameObject* c = clock.empty() ? nullptr : clock[0].get();
    GameObject* hand = c ? c->child(0) : nullptr;
    if (!hand) {
        ClockUsed();
        return;
    }
    Tween::rotateTo(*hand, {0, 0, -145},
                    {.time = 3.0f,
                     .easing = Ease::Linear,
                     .onComplete = "ClockUsed",
                     .onCompleteTarget = &gameObject()});
}

void Spa::ClockUsed() {
    if (AudioSource* tick = ClockAS.get()) tick->stop();
    GameObject* c = clock.empty() ? nullptr : clock[0].get();
    if (!c) {
        HideCocumber();
        return;
    }
    Tween::moveTo(*c, clockPos,
                  {.time = 0.5f,
                   .easing = Ease::Spring,
                   .onComplete = "HideCocumber",
                   .onCompleteTarget = &gameObject()});
}

// Ends the cucumber step on each path, with or without a clock. The count advances even when no
// slice is known, so the order of items cannot stall here.
void Spa::HideCocumber() {
    openEyes();
    if (GameObject* slice = lastCocumber.get())
        if (GameObject* item = slice->parent())
            for (int i = 0; i < item->childCount(); ++i) {
                GameObject* s = item->child(i);
                // The target is relative to the present height: a slice placed at 0.75332 sinks to
                // -9.24668. The next item is activated without waiting for this.
                Tween::moveY(*s, s->transform().position().y - 10,
                             {.time = 0.8f, .easing = Ease::Linear});
            }
    ++CurrentItemNum;
    ActivateNextItem(CurrentItemNum);
}

// [SECTION] tweezer

void Spa::EnableTweezer(Ref<GameObject> tweezer) {
    GameObject* t = tweezer.get();
    if (!t) return;
    tweez = t->transform().position();
    closeEyes();
    // The tool's own image turns transparent while child 0 stands in for it; DisableTweezer
    // reverses both.
    setImageAlpha(t, 0);
    setChildActive(t, 0, true);
    zoomCamera(3);
}

void Spa::DisableTweezer(Ref<GameObject> tweezer) {
    GameObject* t = tweezer.get();
    if (!t) return;
    tweezObj = t;
    // The handler stays off until the tweezer is home. Taken up on the way, it would store a
    // midway point in tweez and return there from then on.
    setHandlerEnabled(t, false);
    zoomCamera(5);
    setChildActive(t, 0, false);
    setImageAlpha(t, 1);
    openEyes();
    moveHome(*t, tweez, 0.4f, "EnableTweezerScript", &gameObject());
}

void Spa::EnableTweezerScript() {
    GameObject* t = tweezObj.get();
    if (!t) return;
    // With 9 hairs counted the tweezer is switched on again; at 10 it stays off and child 1 of its
    // parent becomes the next tool.
    if (eyeBrowRemoving != EyeBrowHairs) {
        setHandlerEnabled(t, true);
        return;
    }
    SelectedObjectPS(t);
    GameObject* next = t->parent() ? t->parent()->child(1) : nullptr;
    setDragHandlerEnabled(next, true);
    setChildActive(t, 2, true);
    pulse(next);
}

// [SECTION] pimples and spots

void Spa::PimpleRemover(Ref<GameObject> pimpleRemover) {
    GameObject* p = pimpleRemover.get();
    if (!p) return;
    pimpleCleaner = p->transform().position();
    closeEyes();
    zoomCamera(3);
}

void Spa::DisablePimpleRemover(Ref<GameObject> pimpleRemover) {
    GameObject* p = pimpleRemover.get();
    if (!p) return;
    pimpleClreanerObj = p;
    // Off during the return, so that pimpleCleaner is not overwritten with a point on the way;
    // ChackPimple decides whether it comes on again.
    setHandlerEnabled(p, false);
    openEyes();
    zoomCamera(5);
    moveHome(*p, pimpleCleaner, 0.4f, "ChackPimple", &gameObject());
}

void Spa::ChackPimple() {
    GameObject* cleaner = pimpleClreanerObj.get();
    // True from 7 pimples on. The cleaner then keeps its handler off, and the colliders come back
    // two seconds later for the spot step.
    if (pimplesCount > Pimples - 1) {
        ActivateNextItem(2);
        setChildActive(cleaner, 0, true);
        invoke("ResetPimpleSpot", 2);
        return;
    }
    pulse(cleaner);
    setHandlerEnabled(cleaner, true);
}

void Spa::ResetPimpleSpot() {
    // The lookup is by name, so renaming the scene object would leave the colliders as they are.
    GameObject* pimples = GameObject::find("Pimples");
    if (!pimples) {
        log::warning("Spa: there is no \"Pimples\" object");
        return;
    }
    for (int i = 0; i < pimples->childCount(); ++i) setCollider2DEnabled(pimples->child(i), true);
}

void Spa::PimpleSpotRemover(Ref<GameObject>) {
    // Home is a fixed point here, not the tool's position when taken up, so a changed layout needs
    // this value changed too.
    PimpletSpotCleanerPos = {1.587f, -4.497f, 90};
    closeEyes();
    zoomCamera(3);
}

void Spa::DisablePimpleSpotCleaner(Ref<GameObject> pimpleStopCleaner) {
    GameObject* p = pimpleStopCleaner.get();
    if (!p) return;
    PimpleSpotCleanerObj = p;
    setHandlerEnabled(p, false);
    openEyes();
    zoomCamera(5);
    moveHome(*p, PimpletSpotCleanerPos, 0.4f, "CheckPimpleSpots", &gameObject());
}

void Spa::CheckPimpleSpots() {
    GameObject* cleaner = PimpleSpotCleanerObj.get();
    // Until the seventh spot is removed the cleaner is only switched on again. At 7 it stays off,
    // and the panel exchange follows the flash by 2.5 seconds.
    if (PimpleSpot == Pimples) {
        setChildActive(cleaner, 1, true);
        startRoutine(FlashLightOn());
        invoke("LowerPanelObjectsSelection", 2.5f);
        return;
    }
    setHandlerEnabled(cleaner, true);
}

}  // namespace glim
