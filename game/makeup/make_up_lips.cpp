// MakeUp: lipstick with its cross-fade, sparkles and lip blink, and the lip animation that every
// third request plays.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/makeup/make_up.h"
#include "game/makeup/make_up_parts.h"

namespace glim {

using namespace make_up_parts;

namespace {

/// Lip sprites: "Lips/" n for shape 0, n + 10 for shape 2 and n + 20 for shape 1.
constexpr int ShapeTwoOffset = 10, ShapeOneOffset = 20;

SpriteRenderer* lipShape(GameObject* lips, int i) {
    GameObject* shape = childOf(lips, i);
    return shape ? shape->getComponent<SpriteRenderer>() : nullptr;
}

void showLipShapes(GameObject* lips, bool zero, bool one, bool two) {
    const bool on[3] = {zero, one, two};
    for (int i = 0; i < 3; ++i)
        if (GameObject* shape = childOf(lips, i)) shape->setActive(on[i]);
}

// A sprite that fails to load leaves the old one in place, so a missing picture costs a warning
// and not the lips themselves.
void loadLipSprite(SpriteRenderer* into, int number) {
    const std::string path = "Lips/" + std::to_string(number);
    if (!into) {
        log::warning("MakeUp: the lips have no place for \"{}\"", path);
        return;
    }
    if (auto sprite = Sprite::load(path))
        into->sprite = std::move(sprite);
    else
        log::warning("MakeUp: there is no lip sprite \"{}\"", path);
}

void playLipSound(GameObject* lips) {
    if (!lips) return;
    if (auto* sound = lips->getComponent<AudioSource>()) sound->play();
}

}  // namespace

// Works from the button the event system holds as selected: its place among its siblings is the
// lipstick number, which picks the three sprites and the sparkle colour. For n = 3 the shapes 0, 1
// and 2 use "Lips/3", "Lips/23" and "Lips/13". Reordering the buttons therefore changes what they
// choose.
void MakeUp::SelectedLipstick() {
    GameObject* pressed = EventSystem::get().currentSelectedGameObject();
    if (!pressed) {
        log::warning("MakeUp: a lipstick chosen without a pressed item button; nothing changes");
        return;
    }
    const int n = pressed->siblingIndex();
    if (AudioSource* s = ItemAS.get()) s->play();

    // Whatever the lips were doing stops, and only shape 1 shows while the new colour fades in.
    cancelInvoke("LipsAnimationStart");
    // LipstickColorChange queues this call by name, so it can still be due after that routine has
    // ended; stopping the routines alone would let a blink start in the middle of the new fade.
    cancelInvoke("LipstickAnim");
    for (RoutineHandle* h : {&lipsAnimation_, &lipsBlink_, &lipstickFade_}) {
        stopRoutine(*h);
        *h = {};
    }
    GameObject* lips = modelLips.get();
    if (!lips) log::warning("MakeUp: there are no lips for the lipstick");
    showLipShapes(lips, false, true, false);
    GameObject* overlay = childOf(childOf(lips, 1), 0);
    SpriteRenderer* fade = overlay ? overlay->getComponent<SpriteRenderer>() : nullptr;
    loadLipSprite(fade, n + ShapeOneOffset);
    if (fade) fade->color = Color(1, 1, 1, 0);
    loadLipSprite(lipShape(lips, 0), n);
    loadLipSprite(lipShape(lips, 2), n + ShapeTwoOffset);

    GameObject* group = pressed->parent();
    if (group) {
        // The buttons stay locked until LipstickColorChange unlocks them at its end, so a second
        // press cannot cut into the fade.
        setButtonsInteractable(group, false);
        for (int i = 0; i < group->childCount(); ++i)
            group->child(i)->transform().setLocalScale({1, 1, 1});
    }
    // Comes after the loop that resets the whole group, the pressed button included; the other way
    // round it would lose its smaller size.
    pressed->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    lipstickFade_ = startRoutine(LipstickColorChange(Ref<GameObject>(group)));

    if (n >= static_cast<int>(lipstickColors.size()))
        log::warning("MakeUp: there is no sparkle colour for lipstick {}", n);
    if (GameObject* sparkles = lipPS.get())
        for (ParticleSystem* ps : sparkles->getComponentsInChildren<ParticleSystem>()) {
            if (n < static_cast<int>(lipstickColors.size()))
                ps->startColor = lipstickColors[static_cast<std::size_t>(n)];
            ps->play();
        }
}

// Raises the overlay's alpha from 0 by the frame time, so the fade lasts about one second at any
// frame rate: some 50 steps at 0.02 s a frame. The overlay is looked up again at each step because
// the lips may go away while the routine waits.
Routine MakeUp::LipstickColorChange(Ref<GameObject> buttons) {
    auto overlay = [this]() -> SpriteRenderer* {
        GameObject* g = childOf(childOf(modelLips.get(), 1), 0);
        return g ? g->getComponent<SpriteRenderer>() : nullptr;
    };
    float a = 0;
    while (a < 1) {
        if (SpriteRenderer* fade = overlay()) fade->color = Color(1, 1, 1, a);
        a += Time::deltaTime();
        co_await waitEndOfFrame();
    }
    if (SpriteRenderer* fade = overlay()) {
        // Shape 1 takes over the sprite before the overlay turns clear, so the new colour stays in
        // view and the overlay is free for the next choice.
        if (SpriteRenderer* shape = lipShape(modelLips.get(), 1)) shape->sprite = fade->sprite;
        fade->color = Color(1, 1, 1, 0);
    }
    setButtonsInteractable(buttons.get(), true);
    lipstickFade_ = {};
    invoke("LipstickAnim", 0.15f);
}

void MakeUp::LipstickAnim() {
    stopRoutine(lipsBlink_);
    lipsBlink_ = startRoutine(LipsBlink());
    if (soundOn()) playLipSound(modelLips.get());
}

// Shows shape 0 on even steps and shape 1 on odd ones. Step 5 is odd, so the blink ends on shape 1
// after five waits, 0.75 s in all; an odd number of steps would leave shape 0 showing.
Routine MakeUp::LipsBlink() {
    for (int step = 0; step < 6; ++step) {
        const bool zero = step % 2 == 0;
        GameObject* lips = modelLips.get();
        if (GameObject* g = childOf(lips, 0)) g->setActive(zero);
        if (GameObject* g = childOf(lips, 1)) g->setActive(!zero);
        if (step < 5) co_await waitSeconds(0.15f);
    }
    lipsBlink_ = {};
}

void MakeUp::LipsAnimationStart() {
    // The old value is tested: starting from 0, two calls see 0 and 1 and return, and the third
    // sees 2, plays and sets the count back to 0.
    int before = canLipsAnimat++;
    if (before != 2) return;
    stopRoutine(lipsAnimation_);
    lipsAnimation_ = startRoutine(LipsAnimation());
    log::info("Got it lips");
    if (soundOn()) {
        playLipSound(modelLips.get());
        log::info("Payng sound");
    }
    canLipsAnimat = 0;
}

void MakeUp::CallLipsAnimation() {
    invoke("LipsAnimationStart", 0.3f);
}

// Runs through the table in 1.1 s of waits and ends on shape 1, the one SelectedLipstick shows
// too. The lips are fetched anew after each wait, and the routine stops when they are gone.
Routine MakeUp::LipsAnimation() {
    struct Step {
        bool shape[3];
        float wait;
    };
    static constexpr Step steps[] = {
        {{false, true, false}, 0.3f}, {{false, false, true}, 0.5f}, {{false, true, false}, 0.2f},
        {{true, false, false}, 0.1f}, {{false, true, false}, 0.0f},
    };
    for (const Step& s : steps) {
        GameObject* lips = modelLips.get();
        if (!lips) co_return;
        showLipShapes(lips, s.shape[0], s.shape[1], s.shape[2]);
        if (s.wait > 0) co_await waitSeconds(s.wait);
    }
    lipsAnimation_ = {};
}

}  // namespace glim
