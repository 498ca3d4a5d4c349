// Cocumber, Tweezer, EyeBrow, PimpleCleaner, PimpleSpotCleaner, Pimple: contacts and the
// eyebrow hair's fall.
#include "game/spa/face_tools.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

// [SECTION] cucumber slice

void Cocumber::onTriggerEnter2D(Collider2D& other) {
    // Slices carry this tag themselves, so two slices that touch do not count as a landing.
    GameObject& touched = other.gameObject();
    if (touched.compareTag("Cocumber")) return;
    // A tween still running would carry the slice on past the eye it has just met.
    Tween::stop(gameObject());
    // Only the report needs the spa; the landing below is recorded without one too.
    if (Spa* spa = Spa::fromMainCamera()) spa->CocumberCollided(&touched, &gameObject());
    eye = &touched;
    Collided = true;
    log::info("Collding {}", touched.name());
}

void Cocumber::update() {
    // Once landed, y is written again on every update, which overrides other changes to it, while
    // x and z stay as they are. The hold ends when the shared CocumberDone flag is set.
    if (!Collided || Spa::CocumberDone) return;
    Vec3 p = transform().position();
    transform().setPosition({p.x, LandedY, p.z});
}

void Cocumber::describe(TypeBuilder<Cocumber>& t) {
    t.field("eye", &Cocumber::eye).field("Collided", &Cocumber::Collided);
}

// [SECTION] tweezer and eyebrow hairs

void Tweezer::onTriggerEnter2D(Collider2D& other) {
    if (auto* hair = other.gameObject().getComponent<EyeBrow>()) hair->EyeBrowRemove();
}

void Tweezer::describe(TypeBuilder<Tweezer>&) {}

void EyeBrow::EyeBrowRemove() {
    auto* box = gameObject().getComponent<BoxCollider2D>();
    if (box && !box->enabled()) return;  // already plucked
    if (box) box->setEnabled(false);
    // ObjectMovement tests this count for equality with Spa::EyeBrowHairs. A hair counted twice
    // would carry it past that value, which is why the collider is switched off first.
    if (Spa* spa = Spa::fromMainCamera()) ++spa->eyeBrowRemoving;
    // The hair hops up and then falls: from y = 1 it rises to 1.2 in 0.2 s, and EyeBrowMove takes
    // it down to -4.8 over 3 s.
    Tween::moveY(gameObject(), transform().position().y + 0.2f,
                 {.time = 0.2f, .easing = Ease::Linear, .onComplete = "EyeBrowMove"});
    // This turn runs beside the hop and the fall. Two halves of 0.8 s make a full turn in 1.6 s,
    // well inside the 3.2 s of movement.
    Tween::rotateTo(gameObject(), {0, 0, 180},
                    {.time = 0.8f, .easing = Ease::Linear, .onComplete = "EyeBrowRotating"});
}

void EyeBrow::EyeBrowMove() {
    Tween::moveY(gameObject(), transform().position().y - 6,
                 {.time = 3.0f, .easing = Ease::Linear});
}

void EyeBrow::EyeBrowRotating() {
    Tween::rotateTo(gameObject(), {0, 0, 360}, {.time = 0.8f, .easing = Ease::Linear});
}

void EyeBrow::describe(TypeBuilder<EyeBrow>& t) {
    // The tweens above name EyeBrowMove and EyeBrowRotating as strings, which must match the names
    // given here.
    t.method("EyeBrowRemove", &EyeBrow::EyeBrowRemove)
        .method("EyeBrowMove", &EyeBrow::EyeBrowMove)
        .method("EyeBrowRotating", &EyeBrow::EyeBrowRotating);
}

// [SECTION] pimples

void PimpleCleaner::onTriggerEnter2D(Collider2D& other) {
    if (auto* pimple = other.gameObject().getComponent<Pimple>()) pimple->PimpleClearing();
}

void PimpleCleaner::describe(TypeBuilder<PimpleCleaner>&) {}

void PimpleSpotCleaner::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("Pimples")) return;
    if (auto* pimple = other.gameObject().getComponent<Pimple>()) pimple->SpotCleaning();
}

void PimpleSpotCleaner::describe(TypeBuilder<PimpleSpotCleaner>&) {}

void Pimple::PimpleClearing() {
    auto* collider = gameObject().getComponent<Collider2D>();
    if (collider && !collider->enabled()) return;  // already cleaned
    // The switched-off collider is the mark of a cleaned pimple, so it is set before the count
    // goes up.
    if (collider) collider->setEnabled(false);
    Spa* spa = Spa::fromMainCamera();
    if (spa) {
        ++spa->pimplesCount;
        if (AudioSource* sound = spa->PimpleAS.get()) sound->play();
    }
    spa_tools::setChildActive(&gameObject(), 0, true);
    // The cleaned look is a sprite held by the spa; without a spa the pimple keeps its old one,
    // though its child is still shown.
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>(); sprite && spa)
        sprite->sprite = spa->AfterPimples;
}

void Pimple::SpotCleaning() {
    if (gameObject().isDestroying()) return;  // counted once
    // The tool's drag ends when this count equals Spa::Pimples, so an extra count from a second
    // contact would step over the end.
    if (Spa* spa = Spa::fromMainCamera()) ++spa->PimpleSpot;
    destroy(&gameObject());
}

// Removes the pimple without adding to PimpleSpot, unlike SpotCleaning.
void Pimple::DestroyObject() {
    destroy(&gameObject());
}

void Pimple::describe(TypeBuilder<Pimple>& t) {
    t.method("PimpleClearing", &Pimple::PimpleClearing)
        .method("SpotCleaning", &Pimple::SpotCleaning)
        .method("DestroyObject", &Pimple::DestroyObject);
}

GLIM_REGISTER(Cocumber);
GLIM_REGISTER(Tweezer);
GLIM_REGISTER(EyeBrow);
GLIM_REGISTER(PimpleCleaner);
GLIM_REGISTER(PimpleSpotCleaner);
GLIM_REGISTER(Pimple);

}  // namespace glim
