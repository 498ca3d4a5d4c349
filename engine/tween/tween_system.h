// TweenSystem: steps every enabled tween once a frame, in the frame's tween phase.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace glim {

class Tween;

class TweenSystem : public System {
  public:
    static std::vector<Phase> phases() { return {Phase::Tweens}; }
    explicit TweenSystem(Runtime& runtime) : runtime_(runtime) {}
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void run(Phase phase) override;
    /// One step of every enabled tween by the frame's game time: all values first, then the
    /// per-step and completion callbacks.
    void step();
    /// Enabled tweens that have not ended.
    std::size_t activeCount() const { return tweens_.size() - holes_; }

  private:
    friend class Tween;
    struct Event {
        Ref<Tween> tween;
        bool complete = false;
    };
    void add(Tween& t);
    void remove(Tween& t);
    void compact();

    Runtime& runtime_;
    // Flat list for a cache-friendly step; removal leaves a hole that the next step closes.
    std::vector<Tween*> tweens_;
    std::size_t holes_ = 0;
    std::vector<Event> events_;
    bool stepping_ = false;
};

}  // namespace glim
