// Tween: starting, replacing, advancing and stopping one tween.
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace glim {
namespace {

// Frame times are sums of floats: without a little slack a tween due to end at 0.5 s could see
// 0.49999997 s and land one frame late.
constexpr double Slack = 1e-5;

}  // namespace

// --- starting -----------------------------------------------------------------------------

Tween& Tween::create(GameObject& target, TweenKind kind, Vec3 to, unsigned char axes,
                     TweenArgs&& args) {
    Tween& t = target.addComponent<Tween>();
    t.kind_ = kind;
    t.to_ = to;
    t.axes_ = axes;
    t.transform_ = &target.transform();
    // TweenSystem::step() compares this with its own frame and passes dt = 0 on a match, so time
    // from before the tween existed is not counted.
    t.createdFrame_ = Runtime::current().frameCount();
    t.time_ = std::max(0.0f, args.time);
    t.delay_ = std::max(0.0f, args.delay);
    t.easing_ = args.easing;
    t.loopType_ = args.loopType;
    t.local_ = args.local;
    t.hasOnUpdate_ = !args.onUpdate.empty();
    // Everything needed from args is read before this move; testing args.onUpdate afterwards would
    // look at a moved-from string.
    t.args_ = std::move(args);
    // Without a delay the start state is taken at once and running tweens of this kind end here,
    // not at the next step.
    if (t.delay_ <= 0) t.begin();
    return t;
}

Tween& Tween::moveTo(GameObject& target, Vec3 position, TweenArgs args) {
    return create(target, TweenKind::Move, position, XYZ, std::move(args));
}

Tween& Tween::moveXY(GameObject& target, Vec2 position, TweenArgs args) {
    return create(target, TweenKind::Move, Vec3(position), X | Y, std::move(args));
}

Tween& Tween::moveX(GameObject& target, float x, TweenArgs args) {
    return create(target, TweenKind::Move, {x, 0, 0}, X, std::move(args));
}

Tween& Tween::moveY(GameObject& target, float y, TweenArgs args) {
    return create(target, TweenKind::Move, {0, y, 0}, Y, std::move(args));
}

Tween& Tween::scaleTo(GameObject& target, Vec3 scale, TweenArgs args) {
    return create(target, TweenKind::Scale, scale, XYZ, std::move(args));
}

Tween& Tween::scaleTo(GameObject& target, float uniformScale, TweenArgs args) {
    return scaleTo(target, {uniformScale, uniformScale, uniformScale}, std::move(args));
}

Tween& Tween::rotateTo(GameObject& target, Vec3 eulerDegrees, TweenArgs args) {
    return create(target, TweenKind::Rotate, eulerDegrees, XYZ, std::move(args));
}

Tween& Tween::valueTo(GameObject& target, float from, float to, TweenArgs args) {
    Tween& t = create(target, TweenKind::Value, {to, 0, 0}, X, std::move(args));
    // Setting the start after create() is enough even when that has already called begin(),
    // because begin() returns before touching from_ for value tweens. value_ is set too, so
    // value() gives the start during the delay.
    t.from_ = {from, 0, 0};
    t.value_ = from;
    return t;
}

void Tween::begin() {
    state_ = State::Running;
    // Time past the delay carries into the swing: delay 0.5 with the clock at 0.52 starts 0.02 s
    // in. The clamp covers a start that Slack let through slightly early.
    clock_ = std::max(0.0, clock_ - delay_);
    if (kind_ == TweenKind::Value) return;
    from_ = current();
    for (auto& c : gameObject().components()) {
        auto* other = dynamic_cast<Tween*>(c.get());
        // Only the kind is compared, not the axes, so starting moveX also ends a running moveY.
        // Waiting tweens are spared and replace this one when their own delay runs out; a
        // completing one is spared too and keeps its callback.
        if (other && other != this && other->kind_ == kind_ && other->state_ == State::Running)
            other->end();
    }
}

// --- stepping -------------------------------------------------------------------------------

inline bool Tween::isLocalMove() const {
    return local_ || !gameObject().parent();
}

Vec3 Tween::current() const {
    switch (kind_) {
        case TweenKind::Move:
            return isLocalMove() ? transform_->localPosition() : transform_->position();
        case TweenKind::Scale:
            return transform_->localScale();
        case TweenKind::Rotate:
            return transform_->localEulerAngles();
        case TweenKind::Value:
            break;
    }
    return {};
}

void Tween::apply(float eased) {
    if (kind_ == TweenKind::Value) {
        value_ = interpolate(from_.x, to_.x, eased);
        return;
    }
    Vec3 v = interpolate(from_, to_, eased);
    if (axes_ != XYZ) {
        // Axes this tween does not own keep whatever they are now.
        Vec3 now = current();
        if (!(axes_ & X)) v.x = now.x;
        if (!(axes_ & Y)) v.y = now.y;
        if (!(axes_ & Z)) v.z = now.z;
    }
    switch (kind_) {
        case TweenKind::Move:
            if (isLocalMove())
                transform_->setLocalPosition(v);
            else
                transform_->setPosition(v);
            break;
        case TweenKind::Scale:
            transform_->setLocalScale(v);
            break;
        case TweenKind::Rotate:
            transform_->setLocalEulerAngles(v);
            break;
        case TweenKind::Value:
            break;
    }
}

// Calls no game code: the result tells TweenSystem::step() which callbacks to queue for its second
// pass. When the delay runs out, the same call goes on to apply the first value.
Tween::Step Tween::advance(float dt) {
    clock_ += dt;
    if (state_ == State::Waiting) {
        if (clock_ < delay_ - Slack) return Step::Waiting;
        begin();
    }

    const double time = time_;
    bool done = false;
    if (clock_ >= time - Slack) {
        if (loopType_ == LoopType::None) {
            done = true;
        } else if (time <= 0) {
            // A swing of no length has nothing to divide by, so each step counts as one whole
            // swing; ping-pong then alternates between the two ends.
            clock_ = 0;
            if (loopType_ == LoopType::PingPong) reversed_ = !reversed_;
        } else {
            // A long frame can pass several swing ends at once.
            double swings = std::floor((clock_ + Slack) / time);
            // With time 0.5 and the clock at 1.2, two swings have passed and 0.2 s remain; an even
            // count leaves the ping-pong direction as it was. The clamp is for a swing end
            // accepted within Slack, where the subtraction goes just below zero.
            clock_ = std::max(0.0, clock_ - swings * time);
            if (loopType_ == LoopType::PingPong && std::fmod(swings, 2.0) == 1.0)
                reversed_ = !reversed_;
        }
    }

    // Completion forces exactly 1, so the last step lands on the end despite Slack. A ping-pong
    // switched to None on its way back turns that into 0 and finishes at from_.
    float f = (done || time <= 0) ? 1.0f : static_cast<float>(clock_ / time);
    // The swing back is the swing out played backwards.
    apply(ease(easing_, reversed_ ? 1.0f - f : f));
    return done ? Step::Completed : Step::Stepped;
}

// --- ending -----------------------------------------------------------------------------------

void Tween::end() {
    // Makes repeated calls harmless, so a tween can be stopped by several paths in one frame.
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    unregister();
    destroy(this);
}

void Tween::stop() {
    end();
}

void Tween::stop(GameObject& target) {
    for (auto& c : target.components())
        if (auto* t = dynamic_cast<Tween*>(c.get())) t->end();
}

void Tween::stopByName(GameObject& target, std::string_view name) {
    // An empty name matches the tweens that were started without one.
    for (auto& c : target.components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && t->args_.name == name) t->end();
}

void Tween::stopByName(std::string_view name) {
    for (Tween* t : GameObject::findObjectsOfType<Tween>(true))
        if (t->args_.name == name) t->end();
}

int Tween::count(GameObject& target) {
    int n = 0;
    for (auto& c : target.components())
        if (auto* t = dynamic_cast<Tween*>(c.get()); t && t->isAlive() && !t->isDestroying()) ++n;
    return n;
}

// --- registration -------------------------------------------------------------------------

void Tween::onEnable() {
    // An ended tween has already been handed to destroy(), so enabling it again must not put it
    // back in the step list.
    if (state_ == State::Ended) return;
    system_ = &Runtime::current().system<TweenSystem>();
    system_->add(*this);
}

void Tween::onDisable() {
    // clock_, from_ and state_ stay untouched, so enabling the component again resumes where it
    // paused.
    unregister();
}

void Tween::onDestroy() {
    state_ = State::Ended;
    unregister();
}

Tween::~Tween() {
    // The system's list holds raw pointers, so the entry must be gone before the memory is.
    unregister();
}

void Tween::unregister() {
    // A slot of -1 means not listed, which makes repeated calls do nothing. ~TweenSystem() clears
    // both fields, so a tween that outlives the system does not reach into it.
    if (system_ && slot_ >= 0) system_->remove(*this);
}

}  // namespace glim
