// Tween: a component that animates its object's position, scale or rotation, or a plain value.
//
//   Tween::scaleTo(title, Vec3::one(), {.time = 0.5f, .delay = 1, .easing = Ease::Spring,
//                                       .onComplete = "loopTitle"});
//
// A tween waits out its delay, then takes the current state as its start and runs to its target,
// landing on it exactly at its end time. When it starts it ends any running move, scale or rotate
// tween of the same kind on its object (so two tweens never fight over one value); value tweens
// never end one another. Disabling the component pauses it. A finished or stopped tween removes
// its component.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/arg.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"

namespace glim {

class GameObject;
class Transform;
class TweenSystem;

enum class LoopType : std::uint8_t {
    None,      ///< runs once, then completes
    Loop,      ///< restarts from the start state at each end, without end
    PingPong,  ///< swings to the target and back, without end
};

enum class TweenKind : std::uint8_t { Move, Scale, Rotate, Value };

struct TweenArgs {
    /// Seconds of game time for one swing.
    float time = 1.0f;
    /// Seconds of game time before the tween starts (and takes its start state).
    float delay = 0.0f;
    Ease easing = Ease::OutExpo;
    LoopType loopType = LoopType::None;
    /// Moves: local position instead of world position.
    bool local = false;
    /// Method called by name when the tween completes (not when it is stopped or replaced).
    std::string onComplete;
    /// Object whose components get onComplete; unset = the tweened object. Once a set target is
    /// gone nothing is called.
    Ref<GameObject> onCompleteTarget;
    Arg onCompleteParams;
    /// Method called by name after every step; a value tween passes its current value.
    std::string onUpdate;
    /// Object whose components get onUpdate; unset = the tweened object.
    Ref<GameObject> onUpdateTarget;
    /// For stopByName.
    std::string name;
};

class Tween : public Behaviour {
  public:
    // Starting tweens. Each adds a Tween component to `target` and returns it.
    /// World position (local with args.local), all three axes.
    static Tween& moveTo(GameObject& target, Vec3 position, TweenArgs args = {});
    /// x and y only; z is left alone.
    static Tween& moveXY(GameObject& target, Vec2 position, TweenArgs args = {});
    static Tween& moveX(GameObject& target, float x, TweenArgs args = {});
    static Tween& moveY(GameObject& target, float y, TweenArgs args = {});
    /// Local scale.
    static Tween& scaleTo(GameObject& target, Vec3 scale, TweenArgs args = {});
    static Tween& scaleTo(GameObject& target, float uniformScale, TweenArgs args = {});
    /// Local Euler angles in degrees, each angle straight from its current value to the target.
    static Tween& rotateTo(GameObject& target, Vec3 eulerDegrees, TweenArgs args = {});
    /// A float from -> to, reported to args.onUpdate at every step.
    static Tween& valueTo(GameObject& target, float from, float to, TweenArgs args = {});

    /// Stops every tween of the object, paused or delayed ones too; no completion callbacks.
    static void stop(GameObject& target);
    /// Stops the object's tweens of that name.
    static void stopByName(GameObject& target, std::string_view name);
    /// Stops the tweens of that name on every object of the loaded scenes.
    static void stopByName(std::string_view name);
    /// Tweens of the object that have not ended (waiting, running or paused).
    static int count(GameObject& target);
    static bool isRunning(GameObject& target) { return count(target) > 0; }

    /// Ends this tween where it is, without its completion callback.
    void stop();

    TweenKind kind() const { return kind_; }
    const std::string& name() const { return args_.name; }
    float time() const { return time_; }
    float delay() const { return delay_; }
    Ease easing() const { return easing_; }
    LoopType loopType() const { return loopType_; }
    /// Switching a looping tween to None lets it finish its current swing, then complete.
    void setLoopType(LoopType type) { loopType_ = type; }
    /// Past its delay (it has taken its start state).
    bool isStarted() const { return state_ == State::Running; }
    /// Waiting, running or paused; false once completed or stopped.
    bool isAlive() const { return state_ == State::Waiting || state_ == State::Running; }
    /// A value tween's current value.
    float value() const { return value_; }
    /// Ping-pong: on the swing back from the target to the start.
    bool isReversed() const { return reversed_; }

    ~Tween() override;

  private:
    friend class TweenSystem;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    enum class State : unsigned char { Waiting, Running, Completing, Ended };
    enum Axes : unsigned char { X = 1, Y = 2, Z = 4, XYZ = 7 };

    static Tween& create(GameObject& target, TweenKind kind, Vec3 to, unsigned char axes,
                         TweenArgs&& args);
    /// Takes the start state and ends the running tweens of the same kind on the object.
    void begin();
    enum class Step : unsigned char { Waiting, Stepped, Completed };
    /// Advances by dt (game seconds) and applies the new value.
    Step advance(float dt);
    void apply(float eased);
    Vec3 current() const;
    /// Local moves, and world moves of a root object, where world and local are one.
    bool isLocalMove() const;
    void end();
    void unregister();

    // What a step reads and writes sits together, ahead of the callback names, so that stepping
    // thousands of tweens touches as few cache lines as it can.
    Transform* transform_ = nullptr;  // the owner's; lives as long as this component
    double clock_ = 0;                // seconds since creation while waiting, then into the swing
    Vec3 from_{};                     // value tweens use x
    Vec3 to_{};
    float value_ = 0;
    float time_ = 1;
    float delay_ = 0;
    int createdFrame_ = 0;
    int slot_ = -1;
    TweenKind kind_ = TweenKind::Value;
    State state_ = State::Waiting;
    Ease easing_ = Ease::OutExpo;
    LoopType loopType_ = LoopType::None;
    unsigned char axes_ = XYZ;
    bool local_ = false;
    bool reversed_ = false;
    bool hasOnUpdate_ = false;
    TweenSystem* system_ = nullptr;  // set while registered
    TweenArgs args_;                 // callbacks and name
};

}  // namespace glim
