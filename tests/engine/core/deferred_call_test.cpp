// Deferred calls by method name: timing in whole frames, cancelling, and missing or gone targets.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Records the frame number of each deferred call and compares the lists with the frames in which
// the calls are due. DeferredInvoker registers its methods by name, invoke() and invokeRepeating()
// look them up by that name, and each run appends Time::frameCount() to a Calls. The fixture makes
// a fresh world per case and points the component at its own Calls. Tests then request calls, step
// a number of frames and read the lists.
struct Calls {
    std::vector<int> tick, tock;
};

struct DeferredInvoker : Behaviour {
    Calls own;
    // Starts at the component's own record; the fixture redirects it to one that outlives the
    // component, so results can still be read after the object is destroyed.
    Calls* calls = &own;
    void Tick() { calls->tick.push_back(Time::frameCount()); }
    void Tock() { calls->tock.push_back(Time::frameCount()); }
    void TickOnceMore() {
        Tick();
        cancelInvoke("TickOnceMore");
    }
    static void describe(TypeBuilder<DeferredInvoker>& t) {
        t.method("Tick", &DeferredInvoker::Tick)
            .method("Tock", &DeferredInvoker::Tock)
            .method("TickOnceMore", &DeferredInvoker::TickOnceMore);
    }
};
GLIM_REGISTER(DeferredInvoker);

// Has no describe() and no registration, so a call by name finds no method on it.
struct Unregistered : Behaviour {};

struct Fixture {
    test::TestWorld w;
    Calls calls;
    DeferredInvoker* inv = nullptr;
    explicit Fixture() {
        w.emptyScene();
        inv = &GameObject::create("DeferredInvoker").addComponent<DeferredInvoker>();
        inv->calls = &calls;
    }
};

TEST(DeferredCall, RunsOnExactFrames) {
    struct Case {
        const char* name;
        float delay;
        float interval;  // < 0: once
        float dt;
        float timeScale;
        int frames;  // frames stepped
        std::vector<int> expected;
    };
    // Due frames are the time divided by the scaled frame time: 0.5 s at 60 fps is frame 30, or 60
    // at half speed, and a 0.25 s interval adds 15 frames each time. A zero delay runs in the
    // first frame stepped. At 30 fps, 0.2 s is 6 frames and 0.7 s is 21, giving 6, 27, 48.
    const float f60 = test::TestWorld::FrameTime;
    const Case cases[] = {
        {"once after half a second", 0.5f, -1, f60, 1, 90, {30}},
        {"once, no delay", 0, -1, f60, 1, 10, {1}},
        {"once at half speed", 0.5f, -1, f60, 0.5f, 90, {60}},
        {"repeating", 0.5f, 0.25f, f60, 1, 90, {30, 45, 60, 75, 90}},
        {"repeating every third of a second", 1, 1 / 3.0f, f60, 1, 120, {60, 80, 100, 120}},
        {"repeating every frame", 0, 0, f60, 1, 4, {1, 2, 3, 4}},
        {"interval shorter than a frame runs once a frame", 0.05f, 0.001f, f60, 1, 5, {3, 4, 5}},
        // Frame times that do not add up exactly in floating point must not cost a frame.
        {"repeating at 10 fps", 0.3f, 0.3f, 0.1f, 1, 10, {3, 6, 9}},
        {"repeating at 30 fps", 0.2f, 0.7f, 1 / 30.0f, 1, 60, {6, 27, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        fx.w.runtime().setTimeScale(c.timeScale);
        // Zero is a valid interval, meaning every frame, so only a negative one can mark a single
        // call.
        if (c.interval < 0)
            fx.inv->invoke("Tick", c.delay);
        else
            fx.inv->invokeRepeating("Tick", c.delay, c.interval);
        EXPECT_TRUE(fx.inv->isInvoking("Tick"));
        fx.w.step(c.frames, c.dt);
        EXPECT_EQ(fx.calls.tick, c.expected);
        // Every case steps past its first due frame, so a single call is gone by now while a
        // repeating one stays pending.
        EXPECT_EQ(fx.inv->isInvoking("Tick"), c.interval >= 0);
    }
}

TEST(DeferredCall, CancellingAllOrOne) {
    Fixture fx;
    fx.inv->invoke("Tick", 0.5f);
    fx.inv->invokeRepeating("Tock", 0.1f, 0.1f);
    // Three frames are 0.05 s, short of both first runs at frames 6 and 30, so nothing has been
    // recorded when the cancel comes.
    fx.w.step(3);
    fx.inv->cancelInvoke();
    EXPECT_FALSE(fx.inv->isInvoking());
    EXPECT_FALSE(fx.inv->isInvoking("Tock"));
    fx.w.step(60);
    EXPECT_TRUE(fx.calls.tick.empty());
    EXPECT_TRUE(fx.calls.tock.empty());

    // By name: only that method's calls go; a second request for the same method runs beside
    // the first.
    fx.inv->invokeRepeating("Tick", 0.1f, 0.5f);
    // The world has stepped 63 frames, so the first request is due at 63 + 6 = 69 and this one at
    // 63 + 12 = 75. Each then repeats 30 frames later, at 99 and 105.
    fx.inv->invokeRepeating("Tick", 0.2f, 0.5f);
    fx.inv->invokeRepeating("Tock", 0.1f, 0.1f);
    fx.w.step(12);
    EXPECT_EQ(fx.calls.tick, (std::vector<int>{69, 75}));
    fx.inv->cancelInvoke("Tock");
    EXPECT_TRUE(fx.inv->isInvoking());
    EXPECT_TRUE(fx.inv->isInvoking("Tick"));
    EXPECT_FALSE(fx.inv->isInvoking("Tock"));
    std::size_t tocks = fx.calls.tock.size();
    EXPECT_EQ(tocks, 2u);
    fx.w.step(30);
    EXPECT_EQ(fx.calls.tick, (std::vector<int>{69, 75, 99, 105}));
    EXPECT_EQ(fx.calls.tock.size(), tocks);
}

TEST(DeferredCall, ARepeatingCallCanCancelItself) {
    Fixture fx;
    // The method cancels its own name while it is being run. Otherwise the 30 frames would also
    // record 12, 18, 24 and 30.
    fx.inv->invokeRepeating("TickOnceMore", 0.1f, 0.1f);
    fx.w.step(30);
    EXPECT_EQ(fx.calls.tick, (std::vector<int>{6}));
    EXPECT_FALSE(fx.inv->isInvoking());
}

TEST(DeferredCall, MissingMethodOnlyWarns) {
    Fixture fx;
    fx.inv->invokeRepeating("Nope", 0.1f, 0.1f);
    fx.inv->invokeRepeating("Tick", 0.1f, 0.1f);
    auto& plain = fx.inv->gameObject().addComponent<Unregistered>();
    plain.invoke("Tick", 0);
    // Twelve frames cover two due times, 6 and 12, so a call to the missing method that was kept
    // would warn twice.
    fx.w.step(12);
    EXPECT_TRUE(fx.w.logged("'DeferredInvoker' has no method 'Nope'"));
    EXPECT_TRUE(fx.w.logged("has no method 'Tick'"));  // the unregistered component
    std::size_t warnings = 0;
    for (auto& l : log::captured())
        if (l.level == LogLevel::Warning && l.text.find("'Nope'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);  // a repeating call to nothing is dropped after one warning
    EXPECT_FALSE(fx.inv->isInvoking("Nope"));
    EXPECT_EQ(fx.calls.tick, (std::vector<int>{6, 12}));
}

TEST(DeferredCall, TargetDestroyed) {
    for (bool inDueFrame : {false, true}) {
        SCOPED_TRACE(inDueFrame);
        Fixture fx;
        fx.inv->invoke("Tick", 0.5f);
        fx.inv->invokeRepeating("Tock", 0.1f, 0.1f);
        // Tick is due at frame 30. Stopping at 29 destroys the target just before its due frame,
        // stopping at 10 destroys it in the middle of the wait.
        fx.w.step(inDueFrame ? 29 : 10);
        std::size_t tocks = fx.calls.tock.size();
        destroy(&fx.inv->gameObject());
        fx.w.step(60);
        EXPECT_TRUE(fx.calls.tick.empty());
        EXPECT_EQ(fx.calls.tock.size(), tocks);
        EXPECT_FALSE(fx.w.logged("has no method"));
        // A new object in the freed slot does not inherit the calls.
        auto& fresh = GameObject::create("Fresh").addComponent<DeferredInvoker>();
        // Shares the old record, so a call inherited from the destroyed component would show up in
        // it.
        fresh.calls = &fx.calls;
        EXPECT_FALSE(fresh.isInvoking());
        fx.w.step(60);
        EXPECT_TRUE(fx.calls.tick.empty());
    }
}

}  // namespace
}  // namespace glim
