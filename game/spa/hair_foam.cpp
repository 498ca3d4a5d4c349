// HairFoam: forming, running down and re-forming while the spa's drops are on; drying.
#include "game/spa/hair_foam.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

// Moves one drop through a loop of named callbacks: ScaleChanging forms it, UseDrop lets it run
// down, and HideDrop puts it back and schedules ScaleChanging again. Contact with the water starts
// the loop and contact with the towel dries the drop. The spa's useDrop flag is read only when a
// drop is about to form, so a run already begun goes on to its end.
void HairFoam::start() {
    StartPos = transform().localPosition();
}

void HairFoam::onTriggerEnter2D(Collider2D& other) {
    const std::string& name = other.gameObject().name();
    if (name == "Collider") {
        // The flag belongs to the spa, not to this drop, so one contact allows other drops to form
        // as well.
        if (Spa* spa = Spa::fromMainCamera()) spa->useDrop = true;
        ScaleChanging();
    } else if (name == "Towel") {
        DryerCollided();
    }
}

void HairFoam::setLook(float alpha) {
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>())
        sprite->color = Color{1, 1, 1, alpha};
}

void HairFoam::ScaleChanging() {
    Spa* spa = Spa::fromMainCamera();
    if (!spa || !spa->useDrop) {
        // The loop ends here, as nothing further is scheduled. The scale returns to 1 after
        // HideDrop's 0, and zero alpha keeps the drop out of sight.
        setLook(0);
        transform().setLocalScale({1, 1, 1});
        return;
    }
    dropPos = transform().position();
    setLook(1);
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->sprite = spa->drop;
    // On a repeat the drop grows from the 0 that HideDrop left to 0.7.
    Tween::scaleTo(gameObject(), 0.7f,
                   {.time = 1.0f, .easing = Ease::Linear, .onComplete = "UseDrop"});
}

void HairFoam::UseDrop() {
    time = Random::range(0.5f, 1.5f);
    // The distance is fixed and the time is not, so the speed lies between 0.1 and 0.3 units a
    // second.
    Tween::moveY(gameObject(), transform().position().y - 0.15f,
                 {.time = time, .easing = Ease::Linear, .onComplete = "HideDrop"});
}

void HairFoam::HideDrop() {
    transform().setLocalScale({0, 0, 0});
    transform().setPosition(dropPos);
    // Whole seconds from 0 to 4. With 1 s of forming and 0.5 to 1.5 s of running, a full round
    // takes about 1.5 to 6.5 s.
    randomTime = Random::range(0, 5);
    invoke("ScaleChanging", static_cast<float>(randomTime));
}

void HairFoam::DryerCollided() {
    auto* box = gameObject().getComponent<BoxCollider2D>();
    // Two driers meeting it in one frame must not dry it twice.
    if (box && !box->enabled()) return;
    spa_tools::closeEyes();
    // StartPos is a local position, while dropPos is a world one; each must go to its matching
    // setter.
    transform().setLocalPosition(StartPos);
    log::info("Setting Pos");
    Tween::scaleTo(gameObject(), 0.0f, {.time = 0.3f, .easing = Ease::Linear});
    if (box) box->setEnabled(false);
    setLook(0);
    // Nothing in this class switches the renderer on again, so a ScaleChanging call still pending
    // may raise the alpha, yet the drop stays unseen.
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
    if (Spa* spa = Spa::fromMainCamera()) spa->DryingFace();
}

void HairFoam::describe(TypeBuilder<HairFoam>& t) {
    t.field("randomTime", &HairFoam::randomTime)
        .field("dropPos", &HairFoam::dropPos)
        .field("StartPos", &HairFoam::StartPos)
        .field("time", &HairFoam::time)
        .method("ScaleChanging", &HairFoam::ScaleChanging)
        .method("UseDrop", &HairFoam::UseDrop)
        .method("HideDrop", &HairFoam::HideDrop)
        .method("DryerCollided", &HairFoam::DryerCollided);
}

GLIM_REGISTER(HairFoam);

}  // namespace glim
