// Tweens and easing curves, stepped through whole frames of a test world at 60 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "support/test_world.h"

namespace glim {
namespace {

// --- easing -------------------------------------------------------------------------------

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases) {
        SCOPED_TRACE(easeName(e));
        // Both ends are compared exactly, because a finished tween must leave its object on the
        // target value itself and not a rounding error away from it.
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        // The formula itself must meet its ends, not jump onto them at the last moment.
        EXPECT_NEAR(ease(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(ease(e, 1 - 1e-5f), 1.0f, 0.01f);
        // Input outside 0 to 1 is clamped, so a frame that runs past the end of a tween cannot
        // push the result beyond the target.
        EXPECT_EQ(ease(e, -0.5f), 0.0f);
        EXPECT_EQ(ease(e, 1.5f), 1.0f);
    }
}

// Works in double as an independent reference for Ease::Spring. The sine term fades out through
// pow(1 - t, 2.2), so t = 1 gives exactly 1. At t = 0.5 the sine is about 0.721 and the fade about
// 0.218, which gives (0.157 + 0.5) * 1.6, or about 1.051: already past the target at half time.
double springFormula(double t) {
    return (std::sin(t * std::numbers::pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) *
           (1 + 1.2 * (1 - t));
}

TEST(Easing, MidPointsMatchTheirFormulas) {
    struct Case {
        Ease curve;
        float t;
        double expected;
    };
    // The expected values are worked out from the formulas and not copied from ease(). InOutQuart
    // at 0.25 is 8 * 0.25^4 = 0.03125, InOutQuint at 0.75 is 1 - 16 * 0.25^5 = 0.984375, and
    // OutCubic at 0.5 is 1 - 0.5^3 = 0.875. The in-out curves are sampled on both sides of 0.5,
    // since each half has its own formula.
    const Case cases[] = {
        {Ease::Spring, 0.25f, springFormula(0.25)},
        {Ease::Spring, 0.5f, springFormula(0.5)},
        {Ease::Spring, 0.75f, springFormula(0.75)},
        {Ease::OutExpo, 0.1f, 1 - std::pow(2.0, -1.0)},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0, -5.0)},
        {Ease::OutExpo, 0.9f, 1 - std::pow(2.0, -9.0)},
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutQuart, 0.25f, 0.03125},
        {Ease::InOutQuint, 0.75f, 0.984375},
        {Ease::InSine, 0.5f, 1 - std::cos(std::numbers::pi / 4)},
        {Ease::InExpo, 0.5f, 0.03125},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},
        {Ease::OutBounce, 0.5f, 0.765625},
        {Ease::OutElastic, 0.5f, 1.015625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.curve)) + " at " + std::to_string(c.t));
        // The curve is computed in float and the expectation in double, so they can agree only
        // within a tolerance.
        EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-5);
    }
    // The spring overshoots its target before it settles.
    float peak = 0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, ease(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
}

TEST(Easing, InterpolationLandsExactlyOnItsEnds) {
    // 0.1 + (0.3 - 0.1) * 1 is not 0.3 in floats.
    EXPECT_EQ(interpolate(0.1f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(interpolate(0.1f, 0.3f, 0.0f), 0.1f);
    // The vector overload has to hit its end exactly in each component, including one that falls
    // and one that crosses zero.
    EXPECT_EQ(ease(Ease::InOutSine, Vec3{0.1f, 7, -3}, Vec3{0.3f, 0.7f, 1e-3f}, 1.0f),
              (Vec3{0.3f, 0.7f, 1e-3f}));
}

// --- fixtures -----------------------------------------------------------------------------

// Records the callbacks it receives, in order.
struct TweenProbe : Behaviour {
    // Tweens look up their callbacks by these strings, so a handler must be registered here under
    // the same spelling that a test passes in onComplete or onUpdate. An unknown name is skipped
    // silently, and a typing mistake would show up only as a missing entry in calls.
    static void describe(TypeBuilder<TweenProbe>& t) {
        t.method("Done", &TweenProbe::Done)
            .method("DoneWith", &TweenProbe::DoneWith)
            .method("Step", &TweenProbe::Step)
            .method("Value", &TweenProbe::Value)
            .method("loopTitle", &TweenProbe::loopTitle)
            .method("StopTitle", &TweenProbe::StopTitle);
    }
    std::vector<std::string> calls;
    std::vector<float> values;
    std::function<void()> hook;               // extra work a test hangs on Done and Value
    std::vector<std::string>* log = nullptr;  // outlives the probe, for tests that free it
    // The hook comes last because it may destroy objects or load another scene. The call is
    // recorded before that, and no member of the probe is touched afterwards.
    void Done() {
        calls.push_back("Done");
        if (log) log->push_back(gameObject().name() + " Done");
        if (hook) hook();
    }
    void DoneWith(int n) { calls.push_back("DoneWith " + std::to_string(n)); }
    void Step() {
        calls.push_back("Step");
        if (log) log->push_back(gameObject().name() + " Step");
    }
    void Value(float v) {
        calls.push_back("Value");
        values.push_back(v);
        if (hook) hook();
    }
    void loopTitle() { calls.push_back("loopTitle"); }
    // Runs as the completion of the title's second tween. The null check is needed because tweens
    // remove their own component once they are finished, so there may be none left to disable.
    void StopTitle() {
        calls.push_back("StopTitle");
        if (auto* t = getComponent<Tween>()) t->setEnabled(false);
    }
};
GLIM_REGISTER(TweenProbe);

constexpr int Fps = 60;
// Rounds to the nearest frame, so a product that lands a hair under a whole number does not lose
// one: 0.25 s gives 15 frames and 2.3 s gives 138. Fps has to match the default frame length of
// the test world, or the end times in these tests would be off.
int frames(float seconds) {
    return static_cast<int>(std::lround(seconds * Fps));
}

// Each test gets its own fixture and with it a new world holding an empty scene, so tweens and
// objects cannot leak from one test into the next. Tests make their objects, start tweens between
// steps, and then advance the world by whole frames.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() { w.emptyScene(); }
    // The object gets no parent, so the local position set here is also its world position, which
    // the tests that read position() rely on.
    GameObject& make(const char* name, Vec3 position = {}) {
        GameObject& g = GameObject::create(name);
        g.transform().setLocalPosition(position);
        return g;
    }
    void run(float seconds) { w.step(frames(seconds)); }
    TweenSystem& system() { return w.runtime().system<TweenSystem>(); }

    test::TestWorld w;
};

// --- reaching the target --------------------------------------------------------------------

TEST_F(TweenTest, EveryKindLandsExactlyOnItsTargetAtItsEndTime) {
    // start and read are stored as functions so that one loop can check the timing of every kind,
    // whether the result sits in the transform or arrives through a callback.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> start;
        std::function<Vec3(GameObject&)> read;
        Vec3 expected;
    };
    auto pos = [](GameObject& g) { return g.transform().position(); };
    auto local = [](GameObject& g) { return g.transform().localPosition(); };
    const TweenArgs a{.time = 0.5f, .easing = Ease::InOutSine};
    const Case cases[] = {
        {"moveTo",
         [&](GameObject& g) {
             Tween::moveTo(g, {0.3f, -0.7f, 0.1f}, a);
         },
         pos,
         {0.3f, -0.7f, 0.1f}},
        {"moveX keeps y and z",
         [&](GameObject& g) { Tween::moveX(g, 0.3f, a); },
         pos,
         {0.3f, 2.2f, 3.3f}},
        {"moveY keeps x and z",
         [&](GameObject& g) { Tween::moveY(g, -0.7f, a); },
         pos,
         {1.1f, -0.7f, 3.3f}},
        {"moveXY keeps z",
         [&](GameObject& g) {
             Tween::moveXY(g, {0.3f, -0.7f}, a);
         },
         pos,
         {0.3f, -0.7f, 3.3f}},
        {"local move",
         [&](GameObject& g) {
             TweenArgs l = a;
             l.local = true;
             Tween::moveTo(g, {0.3f, -0.7f, 0.1f}, l);
         },
         local,
         {0.3f, -0.7f, 0.1f}},
        {"scaleTo",
         [&](GameObject& g) {
             Tween::scaleTo(g, {0.3f, 1.7f, 0.1f}, a);
         },
         [](GameObject& g) { return g.transform().localScale(); },
         {0.3f, 1.7f, 0.1f}},
        {"rotateTo",
         [&](GameObject& g) {
             Tween::rotateTo(g, {-30.3f, 90.1f, 0.7f}, a);
         },
         [](GameObject& g) { return g.transform().localEulerAngles(); },
         {-30.3f, 90.1f, 0.7f}},
        {"valueTo",
         [&](GameObject& g) {
             // A value tween changes nothing on the object itself; its result can be seen only
             // through onUpdate. The probe therefore has to exist before the first step, and read
             // takes the last value it recorded.
             g.addComponent<TweenProbe>();
             TweenArgs v = a;
             v.onUpdate = "Value";
             Tween::valueTo(g, 0.1f, 0.3f, v);
         },
         [](GameObject& g) {
             return Vec3{g.getComponent<TweenProbe>()->values.back(), 0, 0};
         },
         {0.3f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start position differs from the targets on all three axes, so a single-axis move
        // that disturbed another axis would show.
        GameObject& g = make(c.name, {1.1f, 2.2f, 3.3f});
        c.start(g);
        // 0.5 s is 30 frames. After 29 the tween must still be short of its target, and the single
        // step that follows must land on it exactly.
        w.step(frames(0.5f) - 1);
        EXPECT_NE(c.read(g), c.expected) << "arrived a frame early";
        EXPECT_EQ(Tween::count(g), 1);
        w.step();
        EXPECT_EQ(c.read(g), c.expected);
        EXPECT_EQ(Tween::count(g), 0);
        // The count drops to zero in the frame the tween ends, while the component is looked for
        // only after one more step. Code that holds a Tween reference must not use it past that
        // point.
        w.step();
        EXPECT_EQ(g.getComponent<Tween>(), nullptr) << "a finished tween removes its component";
    }
}

// Starts a tween from its first update, as scene code does.
struct StartsTweenOnUpdate : Behaviour {
    bool done = false;
    void update() override {
        if (done) return;
        done = true;
        Tween::moveX(gameObject(), 1, {.time = 0.5f});
    }
};

// A tween made between two steps with the same 0.5 s ends on frame 30. One made inside an update
// ends a frame later, because the frame it is made in does not count towards its time.
TEST_F(TweenTest, EndTimeCountsFromTheFrameATweenIsMadeIn) {
    // Made during frame 1: the frame's clock already reads 1/60 s, so 0.5 s later is frame 31.
    GameObject& g = make("G");
    g.addComponent<StartsTweenOnUpdate>();
    w.step(frames(0.5f));
    EXPECT_NE(g.transform().position().x, 1.0f);
    w.step();
    EXPECT_EQ(g.transform().position().x, 1.0f);

    // 0.03 s frames add up to a hair under 0.3 s after ten frames; the tween still ends on the
    // tenth.
    GameObject& h = make("H");
    Tween::moveX(h, 1, {.time = 0.3f});
    w.step(10, 0.03f);
    EXPECT_EQ(h.transform().position().x, 1.0f);
    EXPECT_EQ(Tween::count(h), 0);
}

// The world target has to be turned into the parent's space. The target lies (-4, 3, 0) from the
// parent, a distance of 5, which the scale of 2 turns into 2.5 local units. Undoing rotation and
// scale rounds a little, hence the tolerance in place of an exact comparison.
TEST_F(TweenTest, WorldMoveUnderATransformedParentEndsAtTheWorldTarget) {
    GameObject& parent = make("Parent", {5, -2, 0});
    parent.transform().setLocalScale({2, 2, 2});
    parent.transform().setLocalEulerAngles({0, 0, 30});
    GameObject& child = GameObject::create("Child", &parent);
    Tween::moveTo(child, {1, 1, 0}, {.time = 0.25f});
    run(0.25f);
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
}

TEST_F(TweenTest, DefaultsAreOneSecondOfOutExpoOnceWithoutDelay) {
    TweenArgs d;
    EXPECT_EQ(d.time, 1.0f);
    EXPECT_EQ(d.delay, 0.0f);
    EXPECT_EQ(d.easing, Ease::OutExpo);
    EXPECT_EQ(d.loopType, LoopType::None);
    EXPECT_FALSE(d.local);

    GameObject& g = make("G");
    Tween& t = Tween::moveX(g, 10);
    EXPECT_TRUE(t.isStarted()) << "no delay: it starts at once";
    run(0.5f);
    // OutExpo at half time is 1 - 2^-5 = 0.96875, so x is about 9.69 with half of the second still
    // to go.
    EXPECT_NEAR(g.transform().position().x, 10 * (1 - std::pow(2.0, -5.0)), 1e-4);
    w.step(frames(0.5f) - 1);
    EXPECT_TRUE(Tween::isRunning(g));
    w.step();
    EXPECT_EQ(g.transform().position().x, 10.0f);
    EXPECT_FALSE(Tween::isRunning(g));
}

TEST_F(TweenTest, ZeroTimeLandsInTheFrameItIsMadeAndNegativeTimesCountAsZero) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    // Both negative times count as zero, so a single step has to start the tween, land it and call
    // Done exactly once.
    Tween::scaleTo(g, 3.0f, {.time = -1, .delay = -2, .onComplete = "Done"});
    w.step();
    EXPECT_EQ(g.transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Done"});
}

// --- loops ------------------------------------------------------------------------------------

TEST_F(TweenTest, PingPongSwingsOutAndBackWithoutEnd) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    Tween& t = Tween::scaleTo(
        g, 2.0f,
        {.time = 1, .easing = Ease::Linear, .loopType = LoopType::PingPong, .onComplete = "Done"});
    // at is measured from the start of the tween, so the loop runs only the difference to the
    // previous sample. Odd swings go out and even ones come back: 3.5 s is halfway through the
    // fourth, at scale 1.5 and reversed. The flag already flips in the frame that reaches an end,
    // which is why 1.0 s expects scale 2 together with back = true.
    struct Sample {
        float at;
        float scale;
        bool back;
    };
    const Sample samples[] = {{0.5f, 1.5f, false}, {1.0f, 2.0f, true},    {1.25f, 1.75f, true},
                              {2.0f, 1.0f, false}, {2.25f, 1.25f, false}, {3.5f, 1.5f, true}};
    float now = 0;
    for (const Sample& s : samples) {
        run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(g.transform().localScale().x, s.scale, 1e-4);
        EXPECT_EQ(t.isReversed(), s.back);
    }
    run(20);
    EXPECT_EQ(Tween::count(g), 1);
    EXPECT_TRUE(probe.calls.empty()) << "an endless tween never completes";
}

TEST_F(TweenTest, LoopRestartsFromTheStartState) {
    GameObject& g = make("G", {1, 0, 0});
    Tween::moveX(g, 3, {.time = 1, .easing = Ease::Linear, .loopType = LoopType::Loop});
    run(0.5f);
    EXPECT_NEAR(g.transform().position().x, 2, 1e-4);
    run(0.75f);
    // 1.25 s is a quarter into the second round: 1 + 2 * 0.25 = 1.5. The 2 s frame that follows
    // leads to 3.25 s, again a quarter into a round, so x must come out the same. Dropping the
    // time left over at an end would break this.
    EXPECT_NEAR(g.transform().position().x, 1.5f, 1e-4);
    // A long frame that passes several ends at once stays in step.
    w.step(1, 2.0f);
    EXPECT_NEAR(g.transform().position().x, 1.5f, 1e-3);
}

// Without looping, the tween finishes the swing it is in, whichever way that goes. A ping-pong on
// its way back therefore completes at the start scale of 1 and not at the target of 2.
TEST_F(TweenTest, SwitchingLoopingOffEndsAtTheEndOfTheCurrentSwing) {
    struct Case {
        const char* name;
        LoopType loop;
        float switchAt;
        float endsAt;
        float endScale;
    };
    const Case cases[] = {
        {"ping-pong, on the way out", LoopType::PingPong, 0.4f, 1.0f, 2.0f},
        {"ping-pong, on the way back", LoopType::PingPong, 1.5f, 2.0f, 1.0f},
        {"ping-pong, third swing", LoopType::PingPong, 2.3f, 3.0f, 2.0f},
        {"loop", LoopType::Loop, 1.5f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = make(c.name);
        auto& probe = g.addComponent<TweenProbe>();
        Tween& t = Tween::scaleTo(
            g, 2.0f, {.time = 1, .easing = Ease::Linear, .loopType = c.loop, .onComplete = "Done"});
        run(c.switchAt);
        t.setLoopType(LoopType::None);
        // Stops one frame before the expected end. For the third swing that is 180 - 138 - 1 = 41
        // frames, which makes 179 in total, and the next step must both land and complete.
        w.step(frames(c.endsAt) - frames(c.switchAt) - 1);
        EXPECT_TRUE(probe.calls.empty());
        EXPECT_NE(g.transform().localScale().x, c.endScale);
        w.step();
        EXPECT_EQ(g.transform().localScale(), (Vec3{c.endScale, c.endScale, c.endScale}));
        EXPECT_EQ(probe.calls, std::vector<std::string>{"Done"});
        // Runs on for another half second to show that the tween does not begin a new swing and
        // that its component is gone.
        run(0.5f);
        EXPECT_EQ(g.transform().localScale().x, c.endScale);
        EXPECT_EQ(g.getComponent<Tween>(), nullptr);
    }
}

// --- callbacks ------------------------------------------------------------------------------

TEST_F(TweenTest, CallbacksGoByNameToTheTweenedObjectOrTheirTarget) {
    GameObject& g = make("G");
    auto& own = g.addComponent<TweenProbe>();
    GameObject& other = make("Other");
    auto& far = other.addComponent<TweenProbe>();

    // 0.05 s is three frames. The update callback also runs in the last of them, and before the
    // completion, so the expected order is three times Step and then DoneWith. The parameter 7
    // reaches the method as its int argument.
    Tween::moveX(
        g, 1, {.time = 0.05f, .onComplete = "DoneWith", .onCompleteParams = 7, .onUpdate = "Step"});
    // The explicit target replaces the tweened object as receiver, so Done must appear on the
    // other probe and not on the object's own.
    Tween::scaleTo(g, 2.0f, {.time = 0.05f, .onComplete = "Done", .onCompleteTarget = other});
    run(0.05f);
    EXPECT_EQ(own.calls, (std::vector<std::string>{"Step", "Step", "Step", "DoneWith 7"}));
    EXPECT_EQ(far.calls, std::vector<std::string>{"Done"});
}

TEST_F(TweenTest, AMissingMethodOrAGoneTargetDoesNothing) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    GameObject& gone = make("Gone");
    // The probe is there but knows neither name. The lookups fail quietly and the move still has
    // to run to its end.
    Tween::moveX(g, 1, {.time = 0.1f, .onComplete = "NoSuchMethod", .onUpdate = "NorThis"});
    // A target that is gone is not the same as no target: the tweened object gets nothing.
    Tween::scaleTo(g, 2.0f, {.time = 0.1f, .onComplete = "Done", .onCompleteTarget = gone});
    destroy(&gone);
    run(0.1f);
    EXPECT_EQ(g.transform().position().x, 1.0f);
    EXPECT_EQ(g.transform().localScale().x, 2.0f);
    EXPECT_EQ(Tween::count(g), 0);
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(TweenTest, AValueTweenReportsEveryStepThenCompletes) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    Tween::valueTo(
        g, 5, 3, {.time = 0.1f, .easing = Ease::Linear, .onComplete = "Done", .onUpdate = "Value"});
    // Runs twice as long as the tween, so a report made after completion would show up as a
    // seventh value.
    run(0.2f);
    ASSERT_EQ(probe.values.size(), 6u) << "one report per frame of its 0.1 s";
    // The first report comes after one frame and not at the start value: 5 - 2 * 1/6, about 4.67.
    // The sixth is the target 3, and Done follows it, which makes seven calls in all.
    for (std::size_t i = 0; i < probe.values.size(); ++i)
        EXPECT_NEAR(probe.values[i], 5 - 2 * ((i + 1) / 6.0f), 1e-4) << "step " << i;
    EXPECT_EQ(probe.values.back(), 3.0f);
    EXPECT_EQ(probe.calls.back(), "Done");
    EXPECT_EQ(probe.calls.size(), 7u);
}

TEST_F(TweenTest, CallbacksRunAfterEveryTweenHasTakenItsStep) {
    GameObject& watcher = make("Watcher");
    auto& probe = watcher.addComponent<TweenProbe>();
    GameObject& mover = make("Mover");
    std::vector<float> seen;
    // The watcher's tween is first in the list; its callback must still see the mover's new x.
    Tween::valueTo(watcher, 0, 1, {.onUpdate = "Value"});
    Tween::moveX(mover, 1, {.time = 1, .easing = Ease::Linear});
    probe.hook = [&] { seen.push_back(mover.transform().position().x); };
    w.step(3);
    ASSERT_EQ(seen.size(), 3u);
    // If callbacks ran while the tweens were still being stepped, the watcher would see the mover
    // one frame behind and read 0 here.
    EXPECT_NEAR(seen[0], 1.0f / 60, 1e-5);
    EXPECT_NEAR(seen[2], 3.0f / 60, 1e-5);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOfTheSameKind) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    Tween::moveY(g, 0.2f, {.time = 0.2f, .easing = Ease::Linear, .onComplete = "Done"});
    // The hook runs inside the completion callback, so the system has to cope with a tween being
    // added, of the kind that is just ending, while it is handing out callbacks. The finished
    // tween must not be taken for the new one, nor end it.
    probe.hook = [&] { Tween::moveY(g, -6, {.time = 3, .easing = Ease::Linear}); };
    run(0.2f);
    // The new tween takes no step in the frame it is made in, so y still holds the exact target of
    // the first. The count of 1 is the new tween alone.
    EXPECT_EQ(g.transform().position().y, 0.2f);
    EXPECT_EQ(Tween::count(g), 1);
    probe.hook = nullptr;
    run(3);
    EXPECT_EQ(g.transform().position().y, -6.0f);
}

// --- replacement ------------------------------------------------------------------------------

TEST_F(TweenTest, AStartingTweenEndsTheRunningOneOfItsKind) {
    // Both functions receive their arguments from the loop, so each pair runs with the same times
    // and differs only in the kinds it combines. The moveY case shows that moves along different
    // axes count as one kind.
    struct Case {
        const char* name;
        std::function<void(GameObject&, TweenArgs)> first;
        std::function<void(GameObject&, TweenArgs)> second;
        bool replaces;
    };
    const Case cases[] = {
        {"scale ends scale", [](GameObject& g, TweenArgs a) { Tween::scaleTo(g, 2.0f, a); },
         [](GameObject& g, TweenArgs a) { Tween::scaleTo(g, 0.0f, a); }, true},
        {"moveY ends moveX", [](GameObject& g, TweenArgs a) { Tween::moveX(g, 2, a); },
         [](GameObject& g, TweenArgs a) { Tween::moveY(g, 2, a); }, true},
        {"rotate ends rotate",
         [](GameObject& g, TweenArgs a) {
             Tween::rotateTo(g, {0, 0, 90}, a);
         },
         [](GameObject& g, TweenArgs a) {
             Tween::rotateTo(g, {0, 0, -90}, a);
         },
         true},
        {"move leaves scale", [](GameObject& g, TweenArgs a) { Tween::scaleTo(g, 2.0f, a); },
         [](GameObject& g, TweenArgs a) { Tween::moveX(g, 2, a); }, false},
        {"value leaves value", [](GameObject& g, TweenArgs a) { Tween::valueTo(g, 0, 1, a); },
         [](GameObject& g, TweenArgs a) { Tween::valueTo(g, 5, 3, a); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = make(c.name);
        auto& probe = g.addComponent<TweenProbe>();
        c.first(g, {.time = 1, .onComplete = "Done"});
        run(0.25f);
        c.second(g, {.time = 0.5f, .onComplete = "DoneWith", .onCompleteParams = 2});
        // Read before any further step: a tween without delay replaces the running one as soon as
        // it is made.
        EXPECT_EQ(Tween::count(g), c.replaces ? 1 : 2);
        run(1);
        // The second tween ends at 0.25 + 0.5 = 0.75 s and the first would end at 1 s, so where
        // both survive DoneWith comes before Done. A replaced tween never calls its completion.
        std::vector<std::string> expected{"DoneWith 2"};
        if (!c.replaces) expected.push_back("Done");
        EXPECT_EQ(probe.calls, expected);
    }
}

TEST_F(TweenTest, ADelayedTweenEndsTheRunningOneOnlyWhenItStarts) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    Tween::scaleTo(g, 2.0f, {.time = 1, .easing = Ease::Linear, .onComplete = "Done"});
    // Its start state must be read when the delay is over and not when it is made. Taken at once
    // it would be 1, and the scale would jump back from 1.5 when the tween starts.
    Tween& later = Tween::scaleTo(g, 0.0f,
                                  {.time = 0.5f,
                                   .delay = 0.5f,
                                   .easing = Ease::Linear,
                                   .onComplete = "DoneWith",
                                   .onCompleteParams = 2});
    EXPECT_FALSE(later.isStarted());
    w.step(frames(0.5f) - 1);
    EXPECT_EQ(Tween::count(g), 2);
    EXPECT_NEAR(g.transform().localScale().x, 1 + 29.0f / 60, 1e-4) << "the first one still runs";
    // Frame 30 is the end of the delay. The second tween starts and removes the first, which was
    // only halfway through and must never report Done.
    w.step();
    EXPECT_EQ(Tween::count(g), 1);
    run(0.25f);
    // The second took the first one's 1.5 as its start state.
    EXPECT_NEAR(g.transform().localScale().x, 0.75f, 1e-4);
    run(0.25f);
    EXPECT_EQ(g.transform().localScale().x, 0.0f);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"DoneWith 2"});
}

TEST_F(TweenTest, FourValueTweensOnOneObjectAllRunToTheEnd) {
    GameObject& cam = make("Camera");
    auto& probe = cam.addComponent<TweenProbe>();
    // Value tweens have no property in common to fight over, so starting one leaves the others
    // running, even on the same object. All four end in the same frame, and each has to complete.
    for (float to : {3.0f, 3.5f, 4.0f, 4.5f})
        Tween::valueTo(cam, 5, to, {.time = 0.3f, .onComplete = "Done"});
    EXPECT_EQ(Tween::count(cam), 4);
    run(0.3f);
    EXPECT_EQ(probe.calls, (std::vector<std::string>(4, "Done")));
}

TEST_F(TweenTest, TitleTimelineScalesUpAtOneSecondAndDownAtThree) {
    GameObject& title = make("Title");
    title.transform().setLocalScale({0, 0, 0});
    auto& home = title.addComponent<TweenProbe>();
    Tween::scaleTo(title, Vec3::one(),
                   {.time = 0.5f, .delay = 1, .easing = Ease::Spring, .onComplete = "loopTitle"});
    // Both tweens are made while the scale is zero. This one works only because it takes its start
    // state at 3 s, when the scale is one; read now, it would run from zero to zero.
    Tween::scaleTo(title, Vec3{},
                   {.time = 0.5f, .delay = 3, .easing = Ease::Spring, .onComplete = "StopTitle"});
    w.step(frames(1) - 1);
    EXPECT_EQ(title.transform().localScale().x, 0.0f);
    // 59 + 16 = 75 frames is 1.25 s, half of the first tween's run, where the spring stands at
    // about 1.051.
    w.step(frames(0.25f) + 1);
    EXPECT_GT(title.transform().localScale().x, 1.0f) << "the spring overshoots on the way up";
    run(0.25f);
    EXPECT_EQ(title.transform().localScale(), Vec3::one());
    EXPECT_EQ(home.calls, std::vector<std::string>{"loopTitle"});
    // Ends at frame 179, the last one before the second tween's delay of 3 s is over. The 31
    // frames after that lead to frame 210, which is 3.5 s and its end.
    w.step(frames(1.5f) - 1);
    EXPECT_EQ(title.transform().localScale(), Vec3::one()) << "held until the second starts";
    w.step(frames(0.5f) + 1);
    EXPECT_EQ(title.transform().localScale(), Vec3{});
    EXPECT_EQ(home.calls, (std::vector<std::string>{"loopTitle", "StopTitle"}));
    run(0.5f);
    EXPECT_EQ(Tween::count(title), 0);
    EXPECT_EQ(title.getComponent<Tween>(), nullptr);
}

// --- pausing and stopping ---------------------------------------------------------------------

TEST_F(TweenTest, DisablingPausesAndEnablingResumesWhereItWas) {
    GameObject& g = make("G");
    auto& probe = g.addComponent<TweenProbe>();
    Tween& t = Tween::moveX(g, 1, {.time = 1, .easing = Ease::Linear, .onComplete = "Done"});
    // After 0.25 s this tween has used up half of its delay. Pausing has to keep the other half:
    // 0.25 s of delay and 0.5 s of run make 0.75 s, the same as the move has left, so both
    // complete in the same frame after resuming.
    Tween& delayed = Tween::scaleTo(g, 2.0f, {.time = 0.5f, .delay = 0.5f, .onComplete = "Done"});
    run(0.25f);
    t.setEnabled(false);
    delayed.setEnabled(false);
    run(2);
    EXPECT_NEAR(g.transform().position().x, 0.25f, 1e-4);
    EXPECT_EQ(g.transform().localScale().x, 1.0f) << "the delay waits too";
    EXPECT_TRUE(probe.calls.empty());
    t.setEnabled(true);
    delayed.setEnabled(true);
    // 44 of the 45 remaining frames. If the 2 s of pause counted towards the time, the move would
    // have arrived long before.
    w.step(frames(0.75f) - 1);
    EXPECT_NE(g.transform().position().x, 1.0f);
    w.step();
    EXPECT_EQ(g.transform().position().x, 1.0f);
    EXPECT_EQ(g.transform().localScale().x, 2.0f);
    EXPECT_EQ(probe.calls.size(), 2u);
}

TEST_F(TweenTest, AnInactiveObjectsTweensWait) {
    GameObject& g = make("G");
    Tween::moveX(g, 1, {.time = 0.5f});
    g.setActive(false);
    // Twice the tween's time passes while the object is inactive. None of it may count, so after
    // activation the full 0.5 s is still needed.
    run(1);
    EXPECT_EQ(g.transform().position().x, 0.0f);
    g.setActive(true);
    run(0.5f);
    EXPECT_EQ(g.transform().position().x, 1.0f);
}

TEST_F(TweenTest, StopEndsEveryTweenOfTheObjectWithoutCompletion) {
    GameObject& g = make("G");
    GameObject& other = make("Other");
    auto& probe = g.addComponent<TweenProbe>();
    // The four tweens of g are each of a different kind, so none replaces another. They cover two
    // running ones, one still in its delay and one disabled, and stop has to end them all.
    Tween::moveX(g, 1, {.onComplete = "Done"});
    Tween::scaleTo(g, 2.0f, {.onComplete = "Done"});
    Tween::valueTo(g, 0, 1, {.delay = 2, .onComplete = "Done"});
    Tween::rotateTo(g, {0, 0, 90}, {.onComplete = "Done"}).setEnabled(false);
    Tween::moveX(other, 1, {.time = 0.5f});
    run(0.25f);
    // Stopping leaves the object where it is at that moment; it neither goes back to the start nor
    // jumps to the target.
    Vec3 heldAt = g.transform().position();
    Tween::stop(g);
    // The count is zero at once, without a step in between. The component is checked only after
    // further frames have run.
    EXPECT_EQ(Tween::count(g), 0);
    run(3);
    EXPECT_EQ(g.transform().position(), heldAt);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(g.getComponent<Tween>(), nullptr);
    EXPECT_EQ(other.transform().position().x, 1.0f) << "another object's tween runs on";
}

TEST_F(TweenTest, StopByNameEndsOnlyTweensOfThatName) {
    GameObject& a = make("A");
    GameObject& b = make("B");
    b.setActive(false);
    Tween::moveX(a, 1, {.name = "slide"});
    Tween::scaleTo(a, 2.0f, {.name = "grow"});
    Tween::moveX(b, 1, {.name = "slide"});
    Tween::scaleTo(b, 2.0f, {.name = "grow"});
    // With an object given, only that object's tweens are searched, so the "grow" of b stays. The
    // call without an object further down goes through all objects, and since b keeps its "grow",
    // one tween is left there.
    Tween::stopByName(a, "grow");
    EXPECT_EQ(Tween::count(a), 1);
    EXPECT_EQ(Tween::count(b), 2);
    Tween::stopByName("slide");
    EXPECT_EQ(Tween::count(a), 0);
    EXPECT_EQ(Tween::count(b), 1) << "inactive objects are searched too";
}

// --- destroyed objects ------------------------------------------------------------------------

TEST_F(TweenTest, ATweenOfADestroyedObjectStopsQuietly) {
    GameObject& g = make("G");
    GameObject& listener = make("Listener");
    auto& probe = listener.addComponent<TweenProbe>();
    Tween::moveX(g, 1,
                 {.time = 0.5f,
                  .onComplete = "Done",
                  .onCompleteTarget = listener,
                  .onUpdate = "Step",
                  .onUpdateTarget = listener});
    // A disabled tween still in its delay is added so that the final activeCount also covers
    // tweens that are not being stepped when their object goes.
    Tween::scaleTo(g, 2.0f, {.time = 0.5f, .delay = 1}).setEnabled(false);
    run(0.25f);
    std::size_t before = probe.calls.size();
    destroy(&g);
    // Runs well past the 0.5 s end. The listener is still alive, so a tween that outlived its
    // object would be able to reach it with Step or Done.
    run(1);
    EXPECT_EQ(probe.calls.size(), before);
    EXPECT_EQ(system().activeCount(), 0u);
}

TEST_F(TweenTest, ACallbackThatDestroysOrUnloadsFreesOtherTweensSafely) {
    // In one frame three tweens complete. The first one's callback destroys the second's object
    // and then replaces the scene, which takes all three objects with it: the second and third
    // must not call back, and nothing may touch them once they are freed.
    w.addScene("Next", [](Scene&) {});
    // Lives in the test and not in a probe, because the probes are freed with their scene and the
    // record has to be read afterwards.
    std::vector<std::string> log;
    GameObject* objs[3] = {&make("A"), &make("B"), &make("C")};
    for (GameObject* g : objs) {
        g->addComponent<TweenProbe>().log = &log;
        Tween::moveX(*g, 1, {.time = 0.5f, .onComplete = "Done", .onUpdate = "Step"});
    }
    GameObject& b = *objs[1];
    // Only A gets a hook. It runs from A's Done, while the callbacks of B and C for the same frame
    // are still waiting.
    objs[0]->getComponent<TweenProbe>()->hook = [&] {
        destroy(&b);
        w.scenes().loadScene("Next");
    };
    // These references turn false once their object is gone, so they can be tested after the scene
    // change, when the raw pointers in objs may no longer be used.
    Ref<GameObject> refs[3] = {objs[0], objs[1], objs[2]};
    w.step(frames(0.5f) - 1);
    // Drops the Step entries of the first 29 frames, so the log holds only what happens in the
    // frame where all three tweens complete.
    log.clear();
    w.step();
    // B and C are missing even with their Step, which shows that callbacks go out tween by tween,
    // A's update and completion first, and that each tween is checked again before it is called.
    EXPECT_EQ(log, (std::vector<std::string>{"A Step", "A Done"}));
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(system().activeCount(), 0u);
    // A few more frames in the new scene show that no callback was merely put off to a later step.
    w.step(5);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace glim
