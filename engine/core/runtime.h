// Runtime: owns the scenes, the clock, input and the engine systems, and runs one frame in order.
//
// One frame:
//   1. time advances; input is taken in             (Phase::Input)
//   2. 2D trigger contacts begin                     (Phase::Triggers)
//   3. UI events and selection                       (Phase::UIEvents)
//   4. start for new behaviours, then update
//   5. routines whose wait ended resume; deferred calls that are due run   (Phase::Routines)
//   6. tweens step                                   (Phase::Tweens)
//   7. lateUpdate
//   8. render                                        (Phase::Render)
//   9. end-of-frame routines; destroyed objects go; async scene loads apply (Phase::EndOfFrame)
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace glim {

class Behaviour;
class Component;
class GameObject;
class RoutineScheduler;

enum class Phase { Input, Triggers, UIEvents, Routines, Tweens, Render, EndOfFrame };

/// An engine subsystem that works at some phases of the frame.
class System {
public:
    virtual ~System() = default;
    virtual void run(Phase phase) = 0;
    /// Called before a scene's objects are freed; systems drop what they hold of them.
    virtual void onSceneUnloaded(Scene& /*scene*/) {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The running runtime; game code reaches scenes, time and input through it.
    static Runtime& current();
    static bool exists();

    /// Runs one frame of `realDelta` seconds.
    void frame(float realDelta);

    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return *routines_; }

    /// The system of type T, created on first use and run at the phases it asks for.
    template <class T>
    T& system() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        addSystem(std::type_index(typeid(T)), std::move(s), T::phases());
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Clock.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double realtime() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int frameCount() const { return frameCount_; }
    /// True between the start of step 9 and the end of the frame.
    bool inEndOfFrame() const { return inEndOfFrame_; }

    /// Asks the front end to stop after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called by GameObject, Behaviour and SceneManager.
    void componentAdded(Component& c);
    void objectActivationChanged(GameObject& g, bool nowActive);
    void behaviourEnabledChanged(Behaviour& b);
    void markForDestroy(GameObject& g);
    void markForDestroy(Component& c);
    /// While building, new components wait for endBuild before awake and onEnable.
    void beginBuild();
    void endBuild();
    /// Frees what destroy() marked (end of frame, and after a replacing scene load).
    void flushDestroyed();
    void sceneUnloading(Scene& scene);

private:
    struct BehaviourList {
        std::vector<Behaviour*> entries;
        std::size_t holes = 0;
        void add(Behaviour* b, int& slot);
        void remove(int& slot);
        void compact(int Behaviour::*slot);
    };
    void addSystem(std::type_index type, std::unique_ptr<System> s, std::vector<Phase> phases);
    void runPhase(Phase p);
    void wake(Behaviour& b);
    void enable(Behaviour& b);
    void disable(Behaviour& b);
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void teardown(GameObject& g);
    void teardown(Component& c);
    void markTree(GameObject& g);
    void listForFrames(Behaviour& b);
    void unlistForFrames(Behaviour& b);

    SceneManager scenes_;
    Input input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<std::pair<Phase, System*>> phaseOrder_;

    BehaviourList updates_;
    BehaviourList lateUpdates_;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> pendingDestroy_;
    std::size_t teardowns_ = 0;
    int buildDepth_ = 0;
    std::vector<ObjectId> builtComponents_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, realtime_ = 0;
    int frameCount_ = 0;
    bool inEndOfFrame_ = false;
    bool quitRequested_ = false;
};

}  // namespace glim
