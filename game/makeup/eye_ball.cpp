// EyeBall: the eye shows the lens, takes no other, and the lens flies back unseen.
#include "game/makeup/eye_ball.h"

#include "engine/core/game_object.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "game/makeup/brush_movement.h"
#include "game/makeup/make_up.h"
#include "game/makeup/make_up_parts.h"

namespace glim {

// When the lens touches a collider whose object is tagged "Lens", that eye takes over the lens's
// sprite and both colliders are switched off, so that neither triggers again. The controller on
// the main camera is then told that the lens drag is over and starts a fast blink and the lips
// animation.
void EyeBall::onTriggerEnter2D(Collider2D& other) {
    GameObject& eye = other.gameObject();
    if (!eye.compareTag("Lens")) return;
    make_up_parts::Picture lens(&gameObject());
    if (auto* picture = eye.getComponent<SpriteRenderer>()) picture->sprite = lens.sprite();
    other.setEnabled(false);
    // Only the picture is switched off here; the object itself stays active.
    lens.setEnabled(false);
    if (auto* collider = getComponent<Collider2D>()) collider->setEnabled(false);
    eye.transform().setLocalScale({0.73f, 0.67f, 0});
    if (MakeUp* m = makeUpOnMainCamera("EyeBall")) {
        m->afterEyeBallDrag(&gameObject());
        m->BlinkEyesFastly();
        m->CallLipsAnimation();
    }
}

void EyeBall::describe(TypeBuilder<EyeBall>&) {}

GLIM_REGISTER(EyeBall);

}  // namespace glim
