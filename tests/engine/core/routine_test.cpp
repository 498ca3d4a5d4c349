// Timed routines: every wait, nesting, and each way a routine is stopped, without touching freed
// memory.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Sets a flag when the routine's frame is freed (its locals are destroyed with it).
struct FrameGuard {
    bool* freed;
    explicit FrameGuard(bool* f) : freed(f) {}
    // A copy would set the flag when it was destroyed, while the routine's own frame was still
    // alive.
    FrameGuard(const FrameGuard&) = delete;
    ~FrameGuard() { *freed = true; }
};

// The wait is taken by value so that it lives in the routine's frame while suspended. The frame
// number is written only on resuming, so a caller that starts with -1 can tell that the wait is
// still going on.
Routine resumeAfter(WaitAwaiter wait, int* frame) {
    co_await std::move(wait);
    *frame = Time::frameCount();
}

// What routines of a RoutineHost leave behind; kept outside the RoutineHost so that it can be read
// after the RoutineHost is gone.
struct Record {
    std::vector<std::string> steps;
    bool freed = false;
    // Counts resumed steps of all routines that share this record, not of one routine.
    int resumed = 0;
};

struct RoutineHost : Behaviour {
    Record own;
    // Points at the built-in record until a test redirects it to one of its own, so the routines
    // can write through it in either case.
    Record* rec = &own;
    // Assigned by the test once startRoutine() has returned. By then the routine has run its first
    // step, so it must wait a frame before it uses this.
    RoutineHandle self;
    int resumedHere = 0;

    // Counts its steps; touching `this` after the behaviour is gone would be caught by the
    // sanitizer.
    Routine ticking() {
        FrameGuard guard(&rec->freed);
        while (true) {
            co_await waitNextFrame();
            // Writes to the behaviour itself, not just to the outside record, so that a step taken
            // after the behaviour was freed would be a bad memory access.
            ++resumedHere;
            ++rec->resumed;
        }
    }
    Routine stopsItself() {
        FrameGuard guard(&rec->freed);
        co_await waitNextFrame();
        rec->steps.push_back("before stop");
        // Stopping from inside does not cut the running step short. The code goes on to the next
        // co_await, and from there the routine is never resumed.
        stopRoutine(self);
        rec->steps.push_back("after stop");  // the rest of the step still runs
        co_await waitNextFrame();
        rec->steps.push_back("resumed after stop");
    }
    Routine stopsAll() {
        FrameGuard guard(&rec->freed);
        co_await waitNextFrame();
        stopAllRoutines();
        co_await waitNextFrame();
        rec->steps.push_back("resumed after stop");
    }
    Routine disablesItself() {
        FrameGuard guard(&rec->freed);
        co_await waitNextFrame();
        // Disabling the behaviour stops its routines, this one included, so the wait that follows
        // is its last.
        setEnabled(false);
        co_await waitNextFrame();
        rec->steps.push_back("resumed after disable");
    }
    Routine destroysItsObject() {
        FrameGuard guard(&rec->freed);
        co_await waitNextFrame();
        destroy(&gameObject());
        co_await waitNextFrame();
        rec->steps.push_back("resumed after destroy");
    }

    // The name is taken by value because a routine's frame keeps its parameters across waits; a
    // reference to the caller's temporary string could dangle by the time ".end" is written.
    Routine child(std::string name, float wait) {
        rec->steps.push_back(name + ".begin");
        // With a wait of 0 there is no suspension at all, so the child runs from begin to end
        // within its first step.
        if (wait > 0) co_await waitSeconds(wait);
        rec->steps.push_back(name + ".end");
    }
    // Goes through three kinds of nesting in turn: a child that ends at once, a child that waits,
    // and a child that waits on a child of its own.
    Routine parent() {
        rec->steps.push_back("parent.begin");
        co_await child("quick", 0);
        rec->steps.push_back("parent.afterQuick");
        co_await child("slow", 0.1f);
        rec->steps.push_back("parent.afterSlow");
        co_await grandparentOf();
        rec->steps.push_back("parent.end");
    }
    Routine grandparentOf() {
        co_await child("inner", 0.05f);
        rec->steps.push_back("middle.end");
    }
    Routine guardedChild() {
        // The guard sits in the nested routine's frame, so the flag proves that the child was
        // freed and not only its parent.
        FrameGuard guard(&rec->freed);
        co_await waitSeconds(10);
        rec->steps.push_back("child resumed");
    }
    Routine parentOfGuarded() {
        co_await guardedChild();
        rec->steps.push_back("parent resumed");
    }

    Routine Blink(int times) {
        for (int i = 0; i < times; ++i) {
            rec->steps.push_back("blink " + std::to_string(i));
            // The wait also follows the last blink, so three blinks keep the routine running for
            // 0.6 s, not 0.4 s.
            co_await waitSeconds(0.2f);
        }
    }
    Routine Fade() {
        rec->steps.push_back("fade");
        co_await waitEndOfFrame();
        rec->steps.push_back("faded");
    }
    // Registers the two routines under their names, which is what lets callMethod and sendMessage
    // find them by string.
    static void describe(TypeBuilder<RoutineHost>& t) {
        t.method("Blink", &RoutineHost::Blink).method("Fade", &RoutineHost::Fade);
    }
};
GLIM_REGISTER(RoutineHost);

struct Fixture {
    test::TestWorld w;
    Record rec;
    RoutineHost* host = nullptr;
    Fixture() {
        w.emptyScene();
        host = &GameObject::create("RoutineHost").addComponent<RoutineHost>();
        host->rec = &rec;
    }
    RoutineScheduler& scheduler() { return w.runtime().routines(); }
};

TEST(Routine, EachWaitEndsOnTheRightFrame) {
    struct Case {
        const char* name;
        // A factory and not a finished wait, so that the wait is built only when its case runs,
        // with that case's world and time scale in place.
        std::function<WaitAwaiter()> wait;
        float timeScale;
        float dt;
        int frame;  // -1: still waiting after 150 frames
    };
    const float f60 = test::TestWorld::FrameTime;
    // Game time follows the time scale and real time does not. At 60 frames a second 0.5 s takes
    // 30 frames; at half speed each frame adds half as much game time, so it takes 60, and on a
    // stopped clock it never ends. Even a wait of zero seconds resumes no sooner than frame 1.
    const Case cases[] = {
        {"game seconds", [] { return waitSeconds(0.5f); }, 1, f60, 30},
        {"game seconds at half speed", [] { return waitSeconds(0.5f); }, 0.5f, f60, 60},
        {"game seconds on a stopped clock", [] { return waitSeconds(0.5f); }, 0, f60, -1},
        {"real seconds at half speed", [] { return waitRealSeconds(0.5f); }, 0.5f, f60, 30},
        {"real seconds on a stopped clock", [] { return waitRealSeconds(0.5f); }, 0, f60, 30},
        {"zero seconds", [] { return waitSeconds(0); }, 1, f60, 1},
        {"less than a frame", [] { return waitSeconds(0.01f); }, 1, f60, 1},
        {"next frame", [] { return waitNextFrame(); }, 1, f60, 1},
        {"end of frame", [] { return waitEndOfFrame(); }, 1, f60, 1},
        // Frame times that do not add up exactly in floating point must not cost a frame.
        {"game seconds at 10 fps", [] { return waitSeconds(0.3f); }, 1, 0.1f, 3},
        {"real seconds at 10 fps", [] { return waitRealSeconds(0.7f); }, 1, 0.1f, 7},
        {"game seconds at 30 fps", [] { return waitSeconds(1.1f); }, 1, 1 / 30.0f, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so the frame count begins again and can be compared directly
        // with the expected number.
        Fixture fx;
        fx.w.runtime().setTimeScale(c.timeScale);
        int frame = -1;
        fx.host->startRoutine(resumeAfter(c.wait(), &frame));
        // Ends as soon as the routine has written its frame. The limit of 150 is well above the
        // longest expected wait of 60, so -1 means that it did not resume.
        for (int i = 0; i < 150 && frame < 0; ++i) fx.w.step(1, c.dt);
        EXPECT_EQ(frame, c.frame);
    }
}

TEST(Routine, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    Fixture fx;
    bool ready = true;  // already true: still not before the next frame
    int checks = 0;
    int frame = -1;
    // Captures by reference, so the test can change the answer and read the count while the
    // routine is waiting.
    auto condition = [&] {
        ++checks;
        return ready;
    };
    fx.host->startRoutine(resumeAfter(waitUntil(condition), &frame));
    EXPECT_EQ(frame, -1);
    fx.w.step();
    EXPECT_EQ(frame, 1);

    ready = false;
    checks = 0;
    frame = -1;
    fx.host->startRoutine(resumeAfter(waitUntil(condition), &frame));
    fx.w.step(5);
    // Frames 2 to 6 check once each. None of the five checks comes from startRoutine() itself.
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(frame, -1);
    ready = true;
    fx.w.step(2);
    // The flag is set after frame 6, so the check in frame 7 succeeds. That is the sixth check,
    // and frame 8 adds none because the wait is over.
    EXPECT_EQ(frame, 7);
    EXPECT_EQ(checks, 6);
}

TEST(Routine, NestedRoutinesRunInsideTheirParent) {
    Fixture fx;
    fx.host->startRoutine(fx.host->parent());
    // A child that ends in its first step lets the parent go on at once.
    EXPECT_EQ(fx.rec.steps, (std::vector<std::string>{"parent.begin", "quick.begin", "quick.end",
                                                      "parent.afterQuick", "slow.begin"}));
    fx.rec.steps.clear();
    // The slow child waits 0.1 s, six frames at 60 a second, so the first five must be silent.
    fx.w.step(5);
    EXPECT_TRUE(fx.rec.steps.empty());
    fx.w.step();  // 0.1 s: the child ends and the parent goes on in the same frame
    EXPECT_EQ(fx.rec.steps,
              (std::vector<std::string>{"slow.end", "parent.afterSlow", "inner.begin"}));
    fx.rec.steps.clear();
    fx.w.step(3);  // 0.05 s: two levels unwind in one frame
    EXPECT_EQ(fx.rec.steps, (std::vector<std::string>{"inner.end", "middle.end", "parent.end"}));
    EXPECT_EQ(fx.scheduler().runningCount(), 0u);
}

TEST(Routine, StoppingAParentStopsItsChild) {
    Fixture fx;
    RoutineHandle h = fx.host->startRoutine(fx.host->parentOfGuarded());
    ASSERT_TRUE(h);
    fx.w.step();
    fx.host->stopRoutine(h);
    // Checked with no step in between: stopping a waiting routine from outside frees its frame and
    // its child's frame during the call.
    EXPECT_TRUE(fx.rec.freed);
    // Goes past the child's wait of 10 s, so a leftover timer would have resumed it by now.
    fx.w.stepSeconds(11);
    EXPECT_TRUE(fx.rec.steps.empty());
    EXPECT_EQ(fx.scheduler().runningCount(), 0u);
}

// Runs two routines on one behaviour and ends them in seven ways. Only stopping by handle spares
// the second routine; the other ways take both.
TEST(Routine, StoppedFromOutside) {
    enum How {
        ByHandle,
        All,
        Disable,
        Deactivate,
        DeactivateParent,
        DestroyBehaviour,
        DestroyObject
    };
    for (How how :
         {ByHandle, All, Disable, Deactivate, DeactivateParent, DestroyBehaviour, DestroyObject}) {
        SCOPED_TRACE(static_cast<int>(how));
        test::TestWorld w;
        w.emptyScene();
        auto& parent = GameObject::create("Parent");
        auto& g = GameObject::create("G", &parent);
        auto& host = g.addComponent<RoutineHost>();
        Record rec;
        host.rec = &rec;
        RoutineHandle h = host.startRoutine(host.ticking());
        RoutineHandle other = host.startRoutine(host.ticking());
        ASSERT_TRUE(h);
        w.step(3);
        // Two routines, each resumed once in each of three frames.
        EXPECT_EQ(rec.resumed, 6);
        EXPECT_TRUE(w.runtime().routines().isRunning(h));
        switch (how) {
            case ByHandle:
                host.stopRoutine(h);
                break;
            case All:
                host.stopAllRoutines();
                break;
            case Disable:
                host.setEnabled(false);
                break;
            case Deactivate:
                g.setActive(false);
                break;
            case DeactivateParent:
                parent.setActive(false);
                break;
            case DestroyBehaviour:
                destroy(&host);
                break;
            case DestroyObject:
                destroy(&g);
                break;
        }
        // A destroyed behaviour's routines take no further step, not even in the frame of the
        // destroy call; their frames go with it.
        w.step();
        EXPECT_TRUE(rec.freed);
        EXPECT_FALSE(w.runtime().routines().isRunning(h));
        if (how == ByHandle) {
            EXPECT_TRUE(w.runtime().routines().isRunning(other));
            // Only the second routine took this step, which raises the count from 6 to 7.
            EXPECT_EQ(rec.resumed, 7);
            // Stopped by hand so that the final check for zero running routines holds in this case
            // too.
            host.stopRoutine(other);
        } else {
            EXPECT_EQ(rec.resumed, 6);
            EXPECT_FALSE(w.runtime().routines().isRunning(other));
        }
        // Switching back on does not bring a stopped routine back.
        if (how == Disable) host.setEnabled(true);
        if (how == Deactivate) g.setActive(true);
        if (how == DeactivateParent) parent.setActive(true);
        w.step(3);
        EXPECT_EQ(rec.resumed, how == ByHandle ? 7 : 6);
        EXPECT_EQ(w.runtime().routines().runningCount(), 0u);
    }
}

TEST(Routine, StoppedFromInsideItsOwnStep) {
    struct Case {
        const char* name;
        // A pointer to the member routine, so one loop can start any of them on its own fresh
        // host.
        Routine (RoutineHost::*routine)();
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"stop by handle", &RoutineHost::stopsItself, {"before stop", "after stop"}},
        {"stop all", &RoutineHost::stopsAll, {}},
        {"disable own behaviour", &RoutineHost::disablesItself, {}},
        {"destroy own object", &RoutineHost::destroysItsObject, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        // Calling the member creates the routine and startRoutine() runs it up to its first wait.
        // The handle is stored before the next frame, in which stopsItself() reads it.
        fx.host->self = fx.host->startRoutine((fx.host->*c.routine)());
        ASSERT_TRUE(fx.host->self);
        fx.w.step();
        EXPECT_EQ(fx.rec.steps, c.steps);
        EXPECT_TRUE(fx.rec.freed);
        // Further frames give a routine that was wrongly kept the chance to add its "resumed
        // after" line.
        fx.w.step(3);
        EXPECT_EQ(fx.rec.steps, c.steps);
        EXPECT_EQ(fx.scheduler().runningCount(), 0u);
    }
}

TEST(Routine, StartedByMethodName) {
    Fixture fx;
    EXPECT_TRUE(callMethod(*fx.host, "Blink", Arg{3}));
    // The first step runs inside callMethod, so the first blink is there before any frame has
    // passed.
    EXPECT_EQ(fx.rec.steps, (std::vector<std::string>{"blink 0"}));
    fx.w.stepSeconds(0.2f);
    EXPECT_EQ(fx.rec.steps, (std::vector<std::string>{"blink 0", "blink 1"}));
    fx.w.stepSeconds(0.5f);
    // Blinks fall at 0, 0.2 and 0.4 s and the routine ends at 0.6 s. The two steps add up to 0.7
    // s, so all three are in and nothing is left running.
    EXPECT_EQ(fx.rec.steps.size(), 3u);
    EXPECT_EQ(fx.scheduler().runningCount(), 0u);

    fx.rec.steps.clear();
    // Returns 1, with one host on the object to take the message.
    EXPECT_EQ(sendMessage(fx.host->gameObject(), "Fade"), 1);
    EXPECT_EQ(fx.rec.steps, (std::vector<std::string>{"fade"}));
    fx.w.step();
    EXPECT_EQ(fx.rec.steps, (std::vector<std::string>{"fade", "faded"}));
}

TEST(Routine, NotStartedOnAnInactiveBehaviour) {
    Fixture fx;
    fx.host->setEnabled(false);
    // The refused start gives back an empty handle, and the routine is dropped, not kept for
    // later: enabling the behaviour afterwards resumes nothing.
    EXPECT_FALSE(fx.host->startRoutine(fx.host->ticking()));
    EXPECT_TRUE(fx.w.logged("routine not started"));
    EXPECT_EQ(fx.scheduler().runningCount(), 0u);
    fx.host->setEnabled(true);
    fx.w.step(3);
    EXPECT_EQ(fx.rec.resumed, 0);
}

Routine failing() {
    // The wait makes the exception come up while the scheduler is running the frame, not inside
    // the startRoutine() call.
    co_await waitNextFrame();
    throw std::runtime_error("out of glitter");
}

TEST(Routine, AnExceptionEndsOnlyThatRoutine) {
    Fixture fx;
    RoutineHandle h = fx.host->startRoutine(failing());
    RoutineHandle ticking = fx.host->startRoutine(fx.host->ticking());
    fx.w.step(2);
    EXPECT_TRUE(fx.w.logged("routine failed: out of glitter"));
    EXPECT_FALSE(fx.scheduler().isRunning(h));
    EXPECT_TRUE(fx.scheduler().isRunning(ticking));
    // Resumed in both frames, including the one in which the routine started before it threw, so
    // the failure did not disturb the rest of the scheduler's pass.
    EXPECT_EQ(fx.rec.resumed, 2);
}

}  // namespace
}  // namespace glim
