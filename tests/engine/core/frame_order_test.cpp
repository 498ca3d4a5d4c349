// The order of one frame: callbacks, routines, deferred calls, engine phases, destruction, loads.
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Records the steps of a frame as strings in one shared trace and compares them with the expected
// order. PhaseProbe notes the engine phases, while FrameProbe's update() sets off a deferred call,
// two routines and the destruction of Victim, each of which notes when it takes effect. note()
// drops everything while tracing is off, so the test can run a setup frame first and then trace
// the frames that matter.
std::vector<std::string> trace;
bool tracing = false;

void note(std::string what) {
    if (tracing) trace.push_back(std::move(what));
}

struct PhaseProbe : System {
    explicit PhaseProbe(Runtime&) {}
    static std::vector<Phase> phases() {
        return {Phase::Input,  Phase::Triggers, Phase::UIEvents,  Phase::Routines,
                Phase::Tweens, Phase::Render,   Phase::EndOfFrame};
    }
    void run(Phase p) override {
        // Indexed by the phase's numeric value, so the names must stay in the order of the Phase
        // enum.
        static const char* names[] = {"input",  "triggers", "ui",        "routineSystems",
                                      "tweens", "render",   "endOfFrame"};
        note(std::string("phase.") + names[static_cast<int>(p)]);
    }
};

struct Victim : Behaviour {
    void onDestroy() override { note("onDestroy"); }
};

struct FrameProbe : Behaviour {
    Ref<GameObject> victim;
    // Begins in the setup frame, so its wait ends in the traced one, after update() and before the
    // deferred calls.
    void start() override { startRoutine(nextFrameStep()); }
    void update() override {
        // Keeps the setup frame from destroying the victim or starting work early.
        if (!tracing) return;
        note("update");
        // A zero delay still does not run at once: the call comes later in the same frame, after
        // the resumed routines.
        invoke("Deferred", 0);
        startRoutine(endOfFrameStep());
        startRoutine(laterStep());
        // Destruction waits too: onDestroy is noted only after the endOfFrame phase.
        destroy(victim.get());
    }
    void lateUpdate() override { note("lateUpdate"); }
    void Deferred() { note("deferred"); }

    Routine nextFrameStep() {
        co_await waitNextFrame();
        note("routine.nextFrame");
    }
    Routine endOfFrameStep() {
        co_await waitEndOfFrame();
        note("routine.endOfFrame");
    }
    // Started during this frame's update: its wait for the next frame must not end this frame.
    Routine laterStep() {
        co_await waitNextFrame();
        note("routine.startedThisFrame");
    }
    static void describe(TypeBuilder<FrameProbe>& t) {
        t.method("Deferred", &FrameProbe::Deferred);
    }
};
GLIM_REGISTER(FrameProbe);

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
    test::TestWorld w;
    w.emptyScene();
    w.addScene("Next", [](Scene&) { note("scene.Next.built"); });
    w.runtime().system<PhaseProbe>();
    auto& victim = GameObject::create("Victim");
    victim.addComponent<Victim>();
    auto& probe = GameObject::create("Probe").addComponent<FrameProbe>();
    probe.victim = victim;
    w.step();  // start() runs and the next-frame routine suspends

    trace.clear();
    tracing = true;
    // Requested before the frame starts, yet the scene is built as its very last step, after
    // onDestroy.
    w.scenes().loadSceneAdditiveAsync("Next");
    w.step();
    tracing = false;

    EXPECT_EQ(trace,
              (std::vector<std::string>{
                  "phase.input", "phase.triggers", "phase.ui", "update", "routine.nextFrame",
                  "deferred", "phase.routineSystems", "phase.tweens", "lateUpdate", "phase.render",
                  "routine.endOfFrame", "phase.endOfFrame", "onDestroy", "scene.Next.built"}));

    trace.clear();
    tracing = true;
    w.step();
    tracing = false;
    // Checks presence only, because update() queues its work again in this second frame and the
    // full trace would mix both rounds.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "routine.startedThisFrame"), trace.end());
}

}  // namespace
}  // namespace glim
