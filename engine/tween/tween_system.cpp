// TweenSystem: the flat list of enabled tweens and the two passes of a step.
#include "engine/tween/tween_system.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/tween.h"

namespace glim {

TweenSystem::~TweenSystem() {
    for (Tween* t : tweens_) {
        if (!t) continue;
        t->system_ = nullptr;
        t->slot_ = -1;
    }
}

void TweenSystem::run(Phase phase) {
    if (phase == Phase::Tweens) step();
}

void TweenSystem::add(Tween& t) {
    if (t.slot_ >= 0) return;
    t.slot_ = static_cast<int>(tweens_.size());
    tweens_.push_back(&t);
}

void TweenSystem::remove(Tween& t) {
    if (t.slot_ < 0) return;
    tweens_[static_cast<std::size_t>(t.slot_)] = nullptr;
    ++holes_;
    t.slot_ = -1;
}

void TweenSystem::compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Tween* t : tweens_) {
        if (!t) continue;
        t->slot_ = static_cast<int>(out);
        tweens_[out++] = t;
    }
    tweens_.resize(out);
    holes_ = 0;
}

void TweenSystem::step() {
    if (stepping_) return;
    stepping_ = true;
    compact();

    // Pass 1: values only. Nothing here calls game code, so the list can only lose entries (a
    // tween that starts ends the ones it replaces), never gain them.
    const float dt = runtime_.deltaTime();
    const int frame = runtime_.frameCount();
    events_.clear();
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i];
        if (!t || t->gameObject().isDestroying() || t->isDestroying()) continue;
        // A tween made during this frame starts its clock now, at this frame's time.
        Tween::Step r = t->advance(t->createdFrame_ == frame ? 0.0f : dt);
        if (r == Tween::Step::Waiting) continue;
        if (r == Tween::Step::Completed) {
            t->state_ = Tween::State::Completing;
            events_.push_back({Ref<Tween>(t), true});
        } else if (t->hasOnUpdate_) {
            events_.push_back({Ref<Tween>(t), false});
        }
    }

    // Pass 2: callbacks. Game code may start, stop or destroy anything here, even load a scene,
    // so every tween is looked up again and nothing of it is used across a call.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& ev : events) {
        Tween* t = ev.tween.get();
        if (!t || t->gameObject().isDestroying()) continue;
        if (t->state_ != (ev.complete ? Tween::State::Completing : Tween::State::Running)) continue;
        if (t->hasOnUpdate_) {
            Ref<GameObject> target = t->args_.onUpdateTarget.id()
                                         ? t->args_.onUpdateTarget
                                         : Ref<GameObject>(t->gameObject());
            std::string method = t->args_.onUpdate;
            Arg arg = t->kind_ == TweenKind::Value ? Arg(t->value_) : Arg();
            if (GameObject* g = target.get()) sendMessage(*g, method, arg);
        }
        if (!ev.complete) continue;
        t = ev.tween.get();
        if (!t || t->state_ != Tween::State::Completing || t->gameObject().isDestroying()) continue;
        Ref<GameObject> target = t->args_.onCompleteTarget.id() ? t->args_.onCompleteTarget
                                                                : Ref<GameObject>(t->gameObject());
        std::string method = t->args_.onComplete;
        Arg arg = t->args_.onCompleteParams;
        t->end();
        if (method.empty()) continue;
        if (GameObject* g = target.get()) sendMessage(*g, method, arg);
    }
    if (events_.empty()) {
        events.clear();
        events_ = std::move(events);
    }
    stepping_ = false;
}

}  // namespace glim
