// ObjectMovement: what taking up, moving and releasing each spa tool does, by the tool's tag.
#include "game/spa/object_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/tween.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

using namespace spa_tools;

// Turns the drag of a spa tool into the treatment it stands for. Each drag handler picks its
// branch by the tool's tag, moves the tool and tells the Spa on the main camera, whose counters
// and progress fill show when the work is done. Flights home carry the name of a method to run on
// arrival, and that method restores the tool's look or shows its effect. A drag refused at its
// start is ignored until it ends.
Spa* ObjectMovement::spa() {
    Spa* s = Spa::fromMainCamera();
    if (!s && !warnedNoSpa_) {
        log::warning("ObjectMovement on '{}': there is no Spa on the main camera",
                     gameObject().name());
        warnedNoSpa_ = true;
    }
    return s;
}

bool ObjectMovement::isMaskShower() const {
    // Both showers carry the tag "Shower"; the tag of the first child tells them apart.
    GameObject* c = gameObject().child(0);
    return c && c->compareTag("MaskShower");
}

void ObjectMovement::returnHome(float time, const char* onArrival) {
    // The target is the place onBeginDrag saved, so a drag must have been accepted before this is
    // called.
    moveHome(gameObject(), objectRef, time, onArrival);
}

bool ObjectMovement::trayMoving() const {
    // The walk starts at the parent, so the tool's own flight does not count, and a tray that is
    // only being scaled does not block a drag.
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        for (Tween* t : g->getComponents<Tween>())
            if (t->isAlive() && t->kind() == TweenKind::Move) return true;
    return false;
}

void ObjectMovement::onBeginDrag(PointerEventData&) {
    GameObject& tool = gameObject();
    // A tool's home is where it is taken up (and the tweezer and pimple cleaner go back to where
    // they last were): taken up while its tray slides, it would fly back beside the tray, even
    // below the screen, for the rest of the spa. A child tries again a moment later.
    refused_ = trayMoving();
    if (refused_) return;
    // While the flag stands, a tool caught again halfway home keeps its first place as home.
    if (!isPositioonSaved) {
        objectRef = tool.transform().position();
        isPositioonSaved = true;
    }
    // Held, the tool is drawn bigger; the rest of a pulse's swing would shrink it back at once.
    endPulse(tool);
    tool.transform().setLocalScale({1.2f, 1.2f, 1.2f});
    Spa* s = spa();
    // By now the tool has its home and its size, so it can be dragged about even without a spa.
    if (!s) return;
    if (tool.compareTag("Shower")) {
        s->EnableShower(&tool);
    } else if (tool.compareTag("Towel")) {
        s->TowelUsing(&tool);
    } else if (tool.compareTag("Yellow Brush")) {
        s->EnableBrushMasking(&tool);
    } else if (tool.compareTag("Cocumber")) {
        s->EnableCocumber(&tool);
    } else if (tool.compareTag("Eye Brow")) {
        s->EnableTweezer(&tool);
    } else if (tool.compareTag("Pimple Cleaner")) {
        s->PimpleRemover(&tool);
    } else if (tool.compareTag("PimpleSpot")) {
        // In use, this tool shows its first child in place of its image; onEndDrag swaps them
        // back.
        setImageShown(&tool, false);
        setChildActive(&tool, 0, true);
        s->PimpleSpotRemover(&tool);
    }
}

void ObjectMovement::onDrag(PointerEventData&) {
    if (refused_) return;
    GameObject& tool = gameObject();
    const Vec2 pointer = Runtime::current().input().pointerPosition();
    mPosition = {pointer.x, pointer.y, 0};
    if (Camera* cam = Camera::main()) {
        const Vec3 world = cam->screenToWorldPoint(mPosition);
        worldPosition = {world.x, world.y};
        // The depth from the conversion is dropped, so a dragged tool stays at z = 0.
        tool.transform().setPosition({world.x, world.y, 0});
    }
    Spa* s = spa();
    if (!s) return;

    // The towel is taken from the hand as soon as the drying is done, without waiting for the
    // release.
    if (tool.compareTag("Towel") && s->dryerWorkDone) {
        towel();
        isPositioonSaved = true;
        returnHome(0.3f);
        s->DryerUsed(&tool);
    }

    if (tool.compareTag("Yellow Brush")) {
        if (Camera* cam = Camera::main())
            if (GameObject* tip = tool.child(0))
                s->brushTipPos = cam->worldToScreenPoint(tip->transform().position());
        // Only an exactly full bar ends the brush's work during the drag; at 0.99 the tool stays
        // in hand.
        if (s->progressFill() == 1.0f) {
            returnHome(0.5f, "yellowBrush");
            s->YellowBrushUsed(&tool);
        }
    } else if (tool.compareTag("Shower") && isMaskShower()) {
        // The mask shower works the other way round from the brush: it is used while the bar is
        // not empty and goes home at 0.
        if (s->progressFill() != 0.0f)
            s->UsingShowerForMask(&tool);
        else
            returnHome(0.5f);
    } else if (tool.compareTag("Eye Brow") && s->eyeBrowRemoving == Spa::EyeBrowHairs) {
        s->DisableTweezer(&tool);
    } else if (tool.compareTag("Pimple Cleaner") && s->pimplesCount == Spa::Pimples) {
        s->DisablePimpleRemover(&tool);
    } else if (tool.compareTag("Foam")) {
        FaceFoam();
        if (s->FaceFoamCount == Spa::FoamSpots) {
            returnHome(0.3f, "FaceFormDone");
            s->DisableBlueFaceFoam(&tool);
        }
    } else if (tool.compareTag("Shower") && s->FaceFoamCount == 0) {
        // The mask shower is caught by an earlier branch with the same tag, so only the ordinary
        // shower gets here, once no foam spots are counted.
        returnHome(0.3f);
        s->DisableMaskShower(&tool);
    } else if (tool.compareTag("PimpleSpot") && s->PimpleSpot == Spa::Pimples) {
        s->DisablePimpleSpotCleaner(&tool);
    }
}

void ObjectMovement::onEndDrag(PointerEventData&) {
    // A refused drag saved no home and changed no size, so there is nothing to put back.
    if (refused_) {
        refused_ = false;
        return;
    }
    GameObject& tool = gameObject();
    tool.transform().setLocalScale({1, 1, 1});
    Spa* s = spa();
    if (!s) return;
    if (tool.compareTag("Shower") && !isMaskShower() && s->FaceFoamCount == 0) {
        returnHome(0.3f);
        s->DisableMaskShower(&tool);
    } else if (tool.compareTag("Shower") && s->progressFill() < 0.1f) {
        // Either shower may get here. Released at a fill of 0.05 it goes home; at 0.3 no branch
        // matches and it stays where it was let go. The component is switched off before the
        // flight, and this class does not switch it on again.
        setEnabled(false);
        returnHome(0.3f, "ShowerDisabled");
    } else if (tool.compareTag("Towel")) {
        returnHome(0.3f, "towel");
    } else if (tool.compareTag("Yellow Brush")) {
        // On release the brush is finished at once, whereas a bar filled during the drag leaves
        // this call to the arrival.
        yellowBrush();
        returnHome(0.5f);
    } else if (tool.compareTag("Cocumber")) {
        // The string names the method to run on arrival, not the tag of the same spelling.
        returnHome(0.3f, "Cocumber");
    } else if (tool.compareTag("Eye Brow")) {
        s->DisableTweezer(&tool);
    } else if (tool.compareTag("Pimple Cleaner")) {
        s->DisablePimpleRemover(&tool);
    } else if (tool.compareTag("PimpleSpot")) {
        s->DisablePimpleSpotCleaner(&tool);
        setImageShown(&tool, true);
        setChildActive(&tool, 0, false);
    } else if (tool.compareTag("Foam") && s->FaceFoamCount == Spa::FoamSpots) {
        returnHome(0.3f, "FaceFormDone");
        s->DisableBlueFaceFoam(&tool);
    } else if (tool.compareTag("Foam")) {
        // Foam with spots still to do goes home as well; FaceFormDone checks the count again and
        // leaves out the finish.
        returnHome(0.3f, "FaceFormDone");
    }
}

void ObjectMovement::towel() {
    // Runs directly from onDrag when the drying is done, and on arrival after a release.
    openEyes();
    setImageShown(&gameObject(), true);
    setChildActive(&gameObject(), 0, false);
    Spa::pulse(&gameObject());
    log::info("Got the towel");
}

void ObjectMovement::FaceFoam() {
    // FaceFormDone undoes both steps, showing this child again and turning the tool back to 0
    // degrees.
    setChildActive(&gameObject(), 2, false);
    Tween::rotateTo(gameObject(), {0, 0, -45}, {.time = 0.3f, .easing = Ease::OutExpo});
}

void ObjectMovement::FaceFormDone() {
    GameObject& tool = gameObject();
    tool.transform().setLocalScale({1, 1, 1});
    openEyes();
    setChildActive(&tool, 2, true);
    Tween::rotateTo(tool, {0, 0, 0}, {.time = 0.3f, .easing = Ease::OutExpo});
    Spa* s = spa();
    // The tool also arrives here with the foam unfinished, so the effect and the FoamCount step
    // wait for the full number of spots.
    if (s && s->FaceFoamCount == Spa::FoamSpots) {
        s->SelectedObjectPS(&tool);
        setChildActive(&tool, 4, true);
        ++s->FoamCount;
    }
}

void ObjectMovement::yellowBrush() {
    openEyes();
    Spa* s = spa();
    if (!s) return;
    // Only the effect depends on a full bar; the log line and DisableBrush follow at any fill.
    if (s->progressFill() == 1.0f) s->SelectedObjectPS(&gameObject());
    log::info("Face Mask Complete");
    s->DisableBrush(&gameObject());
}

void ObjectMovement::ShowerDisabled() {
    if (Spa* s = spa()) s->DisableShower(&gameObject());
    if (isMaskShower()) openEyes();
}

void ObjectMovement::OnShadow() {
    setChildActive(&gameObject(), 2, true);
}

void ObjectMovement::Cocumber() {
    if (Spa* s = spa()) s->DisableCocumber(&gameObject());
}

void ObjectMovement::Tweezer() {
    // The flight may start before all hairs are out, because Twzr checks the count on arrival and
    // shows the effect only when it is complete.
    returnHome(0.5f, "Twzr");
    if (Spa* s = spa()) s->DisableTweezer(&gameObject());
}

void ObjectMovement::PimpleCleaner() {
    // PimpleCleanerPS makes the same check on arrival, against the number of pimples.
    returnHome(0.5f, "PimpleCleanerPS");
    if (Spa* s = spa()) s->DisablePimpleRemover(&gameObject());
}

void ObjectMovement::Twzr() {
    Spa* s = spa();
    if (s && s->eyeBrowRemoving == Spa::EyeBrowHairs) s->SelectedObjectPS(&gameObject());
}

void ObjectMovement::PimpleCleanerPS() {
    Spa* s = spa();
    if (s && s->pimplesCount == Spa::Pimples) s->SelectedObjectPS(&gameObject());
}

void ObjectMovement::Dryer() {}

void ObjectMovement::describe(TypeBuilder<ObjectMovement>& t) {
    // The names passed to returnHome, such as "FaceFormDone" and "ShowerDisabled", are plain
    // strings, so a method renamed here must be renamed in those calls too.
    t.field("worldPosition", &ObjectMovement::worldPosition)
        .field("objectRef", &ObjectMovement::objectRef)
        .field("mPosition", &ObjectMovement::mPosition)
        .field("isPositioonSaved", &ObjectMovement::isPositioonSaved)
        .method("towel", &ObjectMovement::towel)
        .method("FaceFoam", &ObjectMovement::FaceFoam)
        .method("FaceFormDone", &ObjectMovement::FaceFormDone)
        .method("yellowBrush", &ObjectMovement::yellowBrush)
        .method("ShowerDisabled", &ObjectMovement::ShowerDisabled)
        .method("OnShadow", &ObjectMovement::OnShadow)
        .method("Cocumber", &ObjectMovement::Cocumber)
        .method("Tweezer", &ObjectMovement::Tweezer)
        .method("PimpleCleaner", &ObjectMovement::PimpleCleaner)
        .method("Twzr", &ObjectMovement::Twzr)
        .method("PimpleCleanerPS", &ObjectMovement::PimpleCleanerPS)
        .method("Dryer", &ObjectMovement::Dryer);
}

GLIM_REGISTER(ObjectMovement);

}  // namespace glim
