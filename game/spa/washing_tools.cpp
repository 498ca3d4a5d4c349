// Shower, ShampooFoam, Towel, Dryer: the contacts of the water tools.
#include "game/spa/washing_tools.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "game/spa/hair_foam.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

using namespace spa_tools;

// Runs the foam steps of the spa from trigger contacts: the applicator adds foam spots, the shower
// takes them away, and the dryer passes its contact on to the HairFoam it touched. Applicator and
// shower share FaceFoamCount on the Spa found through the main camera, and both set the progress
// fill to an eighth per spot. When the fill runs out in step 2, the shower readies the next item
// and moves UsingObject to 3.
void Shower::onTriggerEnter2D(Collider2D& other) {
    GameObject& touched = other.gameObject();
    log::info("{}", touched.name());
    Spa* spa = Spa::fromMainCamera();
    if (!spa) return;
    if (touched.name().starts_with("Foam_")) {
        // The new name no longer has the underscore the prefix test looks for, so a later contact
        // does not count the shrinking spot off again.
        touched.setName("Foam");
        Tween::scaleTo(touched, 0.0f, {.time = 1.0f, .easing = Ease::OutExpo});
        --spa->FaceFoamCount;
        const float left = static_cast<float>(spa->FaceFoamCount) * 0.125f;
        spa->setProgressFill(left);
        SpriteRenderer* layer = spa->FoamCount == 1   ? spa->Dirt.get()
                                : spa->FoamCount == 2 ? spa->Spot.get()
                                                      : nullptr;
        if (layer) layer->color = Color{1, 1, 1, left};
    }
    // The fill moves in eighths: one spot left gives 0.125 and fails, none left gives 0 and
    // passes.
    if (spa->UsingObject == 2 && spa->progressFill() < 0.1f) {
        GameObject* water = gameObject().parent();
        GameObject* tool = water ? water->parent() : nullptr;
        GameObject* group = tool ? tool->parent() : nullptr;
        GameObject* item = group ? group->child(1) : nullptr;
        if (!item) return;
        setDragHandlerEnabled(item, false);
        setBoxCollider2DEnabled(item->child(1), false);
        setChildActive(item, 4, true);
        // Set last, so a missing ancestor or item leaves step 2 in place and a later contact tries
        // again.
        spa->UsingObject = 3;
    }
}

void Shower::describe(TypeBuilder<Shower>&) {}

void ShampooFoam::onTriggerEnter2D(Collider2D& other) {
    GameObject& spot = other.gameObject();
    if (spot.name() != "Foam") return;
    Spa* spa = Spa::fromMainCamera();
    if (!spa) return;
    // With its collider off, a spot cannot be touched again and counted twice.
    other.setEnabled(false);
    ++spa->FaceFoamCount;
    if (auto* sprite = spot.getComponent<SpriteRenderer>()) {
        sprite->sprite = foamSprite;
        sprite->color = Color::white();
    }
    if (ParticleSystem* ps = PS.get()) ps->play();
    closeEyes();
    spa->setProgressFill(static_cast<float>(spa->FaceFoamCount) * 0.125f);
}

void ShampooFoam::describe(TypeBuilder<ShampooFoam>& t) {
    t.field("foamSprite", &ShampooFoam::foamSprite).field("PS", &ShampooFoam::PS);
}

void Towel::describe(TypeBuilder<Towel>&) {}

void Dryer::onTriggerEnter2D(Collider2D& other) {
    if (auto* drop = other.gameObject().getComponent<HairFoam>()) drop->DryerCollided();
}

void Dryer::describe(TypeBuilder<Dryer>&) {}

GLIM_REGISTER(Shower);
GLIM_REGISTER(ShampooFoam);
GLIM_REGISTER(Towel);
GLIM_REGISTER(Dryer);

}  // namespace glim
