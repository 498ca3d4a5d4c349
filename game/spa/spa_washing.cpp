// Spa: the shower, the foam pass, drying the water drops with the towel, and the hair looks.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/spa/object_movement.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

using namespace spa_tools;

namespace {

/// The shower's water collider: child 1 of its child 0.
GameObject* waterCollider(GameObject* shower) {
    // A missing link gives null, which setBoxCollider2DEnabled accepts, so callers need no check
    // of their own.
    GameObject* water = shower ? shower->child(0) : nullptr;
    return water ? water->child(1) : nullptr;
}

void setSpriteColour(GameObject* obj, Color c) {
    if (auto* sprite = obj ? obj->getComponent<SpriteRenderer>() : nullptr) sprite->color = c;
}

}  // namespace

// [SECTION] shower

void Spa::EnableShower(Ref<GameObject> showerRef) {
    GameObject* s = showerRef.get();
    if (!s) return;
    closeEyes();
    // Only the image component is switched off. The object stays active, because the water shown
    // next is its child.
    setImageShown(s, false);
    setChildActive(s, 0, true);
    // In this mode the box collider on child 1 of the shower's sibling item is off from the moment
    // the shower is taken up.
    if (UsingObject == 2) {
        GameObject* group = s->parent();
        GameObject* item = group ? group->child(1) : nullptr;
        if (!setBoxCollider2DEnabled(item ? item->child(1) : nullptr, false))
            log::warning("There is no box collider on child");
    }
}

void Spa::DisableShower(Ref<GameObject> showerRef) {
    GameObject* s = showerRef.get();
    if (!s) return;
    setImageShown(s, true);
    setChildActive(s, 0, false);
    slideTowelHolder(-3.5f, 0);
    // The towel becomes usable only now, after the shower, as its holder starts to slide in.
    setDragHandlerEnabled(TowelBG.get(), true);
    // In groups 0 to 3 the shower is marked as done each time. In the last group it is used for
    // repeated rounds, so the mark waits until both foam applications are finished.
    if (canUsePanel != LastGroup || FoamCount == 2) {
        setChildActive(s, 1, true);
        SelectedObjectPS(s);
    }
    // A finished mask wash uncovers the next blemish set the wash after it fades.
    if (GameObject* look = s->child(0); look && look->compareTag("MaskShower")) ++usedMaskBrushes;
    // The painter's count and the canvas are cleared before the next picture is chosen, so a new
    // pass starts from nothing painted.
    if (PaintController* painter = PaintController::Instance.get()) painter->counter = 0;
    TextureClearing();
    log::info("Shower Disabled");
    // Every shower that ends here takes the next mask material, not just the mask shower.
    updateFaceMat();
}

void Spa::slideTowelHolder(float dx, float delay) {
    GameObject* holder = TowelBG.get();
    if (!holder) {
        log::warning("Spa: there is no towel holder");
        return;
    }
    // The target is worked out at the call, before the delay: from x = 2 a shift of -3.5 leads to
    // -1.5, and a later +3.5 back to 2. A call made during a slide would start from the midway x
    // and shift the resting place.
    Tween::moveX(*holder, holder->transform().position().x + dx,
                 {.time = 0.5f, .delay = delay, .easing = Ease::Linear});
}

// [SECTION] foam pass

void Spa::DisableBlueFaceFoam(Ref<GameObject> obj) {
    if (GameObject* applicator = obj.get())
        if (auto* handler = applicator->getComponent<ObjectMovement>()) handler->setEnabled(false);
    ActivateNextItem(2);
    GameObject* spots = Foams.get();
    if (!spots) return;
    for (int i = 0; i < spots->childCount(); ++i) {
        GameObject* spot = spots->child(i);
        // The names follow the child order, so 8 spots become Foam_0 to Foam_7.
        spot->setName("Foam_" + std::to_string(i));
        setBoxCollider2DEnabled(spot, true);
    }
}

void Spa::DisableMaskShower(Ref<GameObject> maskShower) {
    openEyes();
    ++usedMaskBrushes;
    if (GameObject* s = maskShower.get())
        if (auto* handler = s->getComponent<ObjectMovement>()) handler->setEnabled(false);
    // Runs well after the 0.3-second wait for DisableShower. ResetFoam checks the group only when
    // it runs, so a group exchanged in the meantime is what counts.
    invoke("ResetFoam", 2);
    if (PaintController* painter = PaintController::Instance.get()) painter->counter = 0;
    TextureClearing();
    startRoutine(disablingMaskShower(maskShower));
}

Routine Spa::disablingMaskShower(Ref<GameObject> maskShower) {
    co_await waitSeconds(0.3f);
    // The shower may be gone after the wait; DisableShower checks the reference itself.
    DisableShower(maskShower);
}

void Spa::ResetFoam() {
    // The foam is used in more than one round in the last group only, so elsewhere the spots keep
    // their look.
    if (canUsePanel != LastGroup) return;
    GameObject* spots = Foams.get();
    if (!spots) return;
    for (int i = 0; i < spots->childCount(); ++i) {
        GameObject* spot = spots->child(i);
        // Transparent and small again, the spots are ready for the next application.
        setSpriteColour(spot, Color{1, 1, 1, 0});
        spot->transform().setLocalScale({0.35f, 0.35f, 0});
    }
}

// [SECTION] water drops and drying

void Spa::DryingFace() {
    // Expects one call per dried drop, as the count alone decides when the face is dry.
    ++dropsCleaned;
    // Fourteen drops give 0.938 and fifteen give 1.005, which the setter clamps to 1, so the bar
    // is full exactly at the last drop.
    progessAmount = static_cast<float>(dropsCleaned) * 0.067f;
    setProgressFill(progessAmount);
    if (dropsCleaned < DropCount) return;
    useDrop = false;
    dryerWorkDone = true;
    // Undoes the slide of DisableShower, one second later.
    slideTowelHolder(3.5f, 1);
    if (canUsePanel == LastGroup) {
        // After the second foam application the spa is complete. Before that, the last group goes
        // back to item 1 for another round, and the drops return after two seconds.
        if (FoamCount == 2) {
            startRoutine(FlashLightOn());
            startRoutine(PSOnCompletionSPA());
        } else {
            ActivateNextItem(1);
            invoke("ResetTowel", 2);
        }
        return;
    }
    startRoutine(FlashLightOn());
    // The delay leaves time for the flash before the groups are exchanged.
    invoke("LowerPanelObjectsSelection", 2.5f);
}

void Spa::ResetTowel() {
    dryerWorkDone = false;
    // Without this the first drop of the next round would count as the sixteenth and end the
    // drying at once.
    dropsCleaned = 0;
    ResetDrop();
}

void Spa::ResetDrop() {
    GameObject* drops = face.get();
    if (!drops) return;
    for (int i = 0; i < drops->childCount(); ++i) {
        GameObject* d = drops->child(i);
        // Collider, size and sprite are all restored, so each drop can be seen and dried again
        // whatever the drying changed.
        setBoxCollider2DEnabled(d, true);
        d->transform().setLocalScale({1, 1, 1});
        if (auto* sprite = d->getComponent<SpriteRenderer>()) sprite->setEnabled(true);
    }
}

// [SECTION] towel

void Spa::TowelUsing(Ref<GameObject> towel) {
    setImageShown(towel.get(), false);
    setChildActive(towel.get(), 0, true);
}

void Spa::DryerUsed(Ref<GameObject> dryer) {
    GameObject* t = dryer.get();
    if (!t) return;
    openEyes();
    // Its work is done: the pulse `towel` just started would ask for it again and undo the rest
    // size.
    endPulse(*t);
    // Set after the pulse has ended, since a running pulse would overwrite it.
    t->transform().setLocalScale({1, 1, 1});
    Tween::rotateTo(*t, {0, 0, 0}, {.time = 0.3f, .easing = Ease::Linear});
    if (auto* handler = t->getComponent<ObjectMovement>()) handler->setEnabled(false);
}

// [SECTION] hair

void Spa::TowelUsed() {
    // Works for the first item only: the count rises below, so a second press does nothing until
    // it is 0 again.
    if (CurrentItemNum != 0) return;
    if (GameObject* h = hair.get()) {
        // The hair's own sprite is switched off, not the object, because the wrapped look is a
        // child and would vanish with it.
        if (auto* own = h->getComponent<SpriteRenderer>()) own->setEnabled(false);
        setChildActive(h, 0, false);
        if (GameObject* wrapped = h->child(1)) {
            wrapped->setActive(true);
            if (auto* sprite = wrapped->getComponent<SpriteRenderer>()) sprite->setEnabled(true);
        }
    } else {
        log::warning("Spa: there is no hair to wrap in the towel");
    }
    // The pressed button is taken from the event system, as no object is passed in. Started some
    // other way, the step still goes on but marks nothing.
    if (GameObject* pressed = EventSystem::get().currentSelectedGameObject()) {
        setChildActive(pressed, 0, true);
        settleAtRestSize(*pressed);
    }
    ++CurrentItemNum;
    ActivateNextItem(CurrentItemNum);
}

Routine Spa::HairChanging() {
    GameObject* h = hair.get();
    if (!h || !h->child(0)) co_return;
    setSpriteColour(h->child(0), Color{1, 1, 1, 0});
    co_await waitSeconds(0.2f);
    // Fetched again because the hair or its child may have been destroyed during the wait.
    h = hair.get();
    GameObject* look = h ? h->child(0) : nullptr;
    auto* own = h ? h->getComponent<SpriteRenderer>() : nullptr;
    auto* next = look ? look->getComponent<SpriteRenderer>() : nullptr;
    // The hair takes over the sprite of child 0, which stays transparent, so the look is not drawn
    // twice.
    if (own && next) own->sprite = next->sprite;
}

void Spa::EnableHairColliders() {
    // Children 0 and 1 are looks, so the colliders start at index 2.
    if (GameObject* h = hair.get())
        for (int i = 2; i < h->childCount(); ++i) setBoxCollider2DEnabled(h->child(i), true);
    setBoxCollider2DEnabled(waterCollider(shower.get()), false);
    openEyes();
}

void Spa::FoamShowerUsed(Ref<GameObject> showerRef) {
    GameObject* s = showerRef.get();
    if (!s) return;
    if (auto* handler = s->getComponent<ObjectMovement>()) handler->setEnabled(false);
    // Uses the shower passed in, where EnableHairColliders uses the shower field.
    setBoxCollider2DEnabled(waterCollider(s), false);
    setChildActive(s, 1, true);
    if (GameObject* h = hair.get())
        for (int i = 2; i < h->childCount(); ++i) {
            // The size is reset along with the collider, so the next step starts from full-size
            // pieces.
            h->child(i)->transform().setLocalScale({1, 1, 1});
            setBoxCollider2DEnabled(h->child(i), true);
        }
}

}  // namespace glim
