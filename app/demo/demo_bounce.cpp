// The demo star's bob and rock.
#include "app/demo/demo_bounce.h"

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/tween.h"

namespace glim::app {

void DemoBounce::start() {
    GameObject& g = gameObject();
    // Read before the tween begins, as the bob is relative to this spot: from local y 2 with a
    // height of 1 it swings between 2 and 3.
    Vec3 p = transform().localPosition();
    Tween::moveY(
        g, p.y + height,
        {.time = time, .easing = Ease::InOutSine, .loopType = LoopType::PingPong, .local = true});
    // Starting at one extreme makes the ping-pong swing evenly through upright. At double the
    // time, one sweep across lasts as long as a whole bob up and down.
    transform().setLocalEulerAngles({0, 0, -rock});
    Tween::rotateTo(g, {0, 0, rock},
                    {.time = time * 2, .easing = Ease::InOutSine, .loopType = LoopType::PingPong});
}

void DemoBounce::describe(TypeBuilder<DemoBounce>& t) {
    t.field("height", &DemoBounce::height)
        .field("time", &DemoBounce::time)
        .field("rock", &DemoBounce::rock);
}

GLIM_REGISTER(DemoBounce);

}  // namespace glim::app
