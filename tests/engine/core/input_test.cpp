// Input: touches and the pointer across frames, one-frame taps, keys and the named axes.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace glim {
namespace {

// Feeds raw pointer, key and wheel events to a test world's Input and checks what it reports frame
// by frame. Fed events become readable state when the world steps, so the tests feed first, step,
// then read. Down and up flags last one frame, while held state carries over until a release.
// Touches are listed by finger, and finger 0 also drives the pointer.
struct InputTest : ::testing::Test {
    test::TestWorld w;
    Input& in() { return w.input(); }
    void SetUp() override { w.emptyScene(); }
};

TEST_F(InputTest, ATapWithinOneFrameIsDownAndUpInThatFrame) {
    in().feedPointerDown(0, {10, 20});
    // Both events land in the same step, so they merge into one touch that is already Ended, at
    // the later position (12, 20), with down and up both set but not held.
    in().feedPointerUp(0, {12, 20});
    w.step();
    EXPECT_TRUE(in().pointerDown());
    EXPECT_TRUE(in().pointerUp());
    EXPECT_FALSE(in().pointerHeld());
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in().touch(0).position, Vec2(12, 20));
    EXPECT_EQ(in().pointerPosition(), Vec2(12, 20));

    // An ended touch stays listed for the frame it ended in; this step removes it.
    w.step();
    EXPECT_FALSE(in().pointerDown());
    EXPECT_FALSE(in().pointerUp());
    EXPECT_EQ(in().touchCount(), 0);
}

TEST_F(InputTest, TouchPhasesFollowTheFingerOverFrames) {
    struct Frame {
        const char* event;  // fed before the frame
        Vec2 pos;
        TouchPhase phase;
        Vec2 delta;
        bool down, held, up;
    };
    // The delta is measured from the previous frame's position: (100, 100) to (130, 90) gives (30,
    // -10). The last row also moves by (10, 0), but a release takes precedence over movement, so
    // its phase is Ended rather than Moved.
    const Frame frames[] = {
        {"down", {100, 100}, TouchPhase::Began, {0, 0}, true, true, false},
        {"", {100, 100}, TouchPhase::Stationary, {0, 0}, false, true, false},
        {"move", {130, 90}, TouchPhase::Moved, {30, -10}, false, true, false},
        {"move", {130, 90}, TouchPhase::Stationary, {0, 0}, false, true, false},  // same place
        {"up", {140, 90}, TouchPhase::Ended, {10, 0}, false, false, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(std::string(f.event) + " -> phase " +
                     std::to_string(static_cast<int>(f.phase)));
        // Makes the comparisons below test the text rather than pointers. The empty event matches
        // none of them, so that frame gets no input and the finger counts as Stationary.
        std::string e = f.event;
        if (e == "down") in().feedPointerDown(0, f.pos);
        if (e == "move") in().feedPointerMove(0, f.pos);
        if (e == "up") in().feedPointerUp(0, f.pos);
        w.step();
        ASSERT_EQ(in().touchCount(), 1);
        EXPECT_EQ(in().touch(0).phase, f.phase);
        EXPECT_EQ(in().touch(0).deltaPosition, f.delta);
        EXPECT_EQ(in().touch(0).position, f.pos);
        EXPECT_EQ(in().pointerDown(), f.down);
        EXPECT_EQ(in().pointerHeld(), f.held);
        EXPECT_EQ(in().pointerUp(), f.up);
    }
    w.step();
    EXPECT_EQ(in().touchCount(), 0);
    EXPECT_FALSE(in().pointerUp());
}

TEST_F(InputTest, SecondFingerIsItsOwnTouchAndLeavesThePointerAlone) {
    in().feedPointerDown(0, {10, 10});
    w.step();
    in().feedPointerDown(1, {500, 500});
    w.step();
    ASSERT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().touch(1).fingerId, 1);
    EXPECT_EQ(in().touch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(in().pointerDown()) << "the pointer is finger 0";
    EXPECT_EQ(in().pointerPosition(), Vec2(10, 10));

    in().feedPointerUp(0, {10, 10});
    w.step();
    EXPECT_TRUE(in().pointerUp());
    // The first step still lists finger 0 as ended, so it takes a second one to leave finger 1
    // alone. Finger 1 then moves from index 1 to index 0: an index does not identify a finger
    // across frames, fingerId does.
    w.step();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).fingerId, 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, KeysGoDownAreHeldAndComeUp) {
    // A tap (the back key from a script): down and held in its frame, up in the next.
    w.tapKey(Key::Escape);
    w.step();
    EXPECT_TRUE(in().keyDown(Key::Escape));
    EXPECT_TRUE(in().keyHeld(Key::Escape));
    EXPECT_FALSE(in().keyUp(Key::Escape));
    w.step();
    EXPECT_FALSE(in().keyDown(Key::Escape));
    EXPECT_FALSE(in().keyHeld(Key::Escape));
    EXPECT_TRUE(in().keyUp(Key::Escape));
    w.step();
    EXPECT_FALSE(in().keyUp(Key::Escape));

    // A held key is down once, held every frame, and up when released.
    in().feedKeyDown(Key::A);
    w.step();
    EXPECT_TRUE(in().keyDown(Key::A));
    // A repeated press of a key that is already held must not count as a new one, so keyDown stays
    // false while keyHeld stays true.
    in().feedKeyDown(Key::A);  // auto-repeat
    w.step();
    EXPECT_FALSE(in().keyDown(Key::A));
    EXPECT_TRUE(in().keyHeld(Key::A));
    in().feedKeyUp(Key::A);
    w.step();
    EXPECT_TRUE(in().keyUp(Key::A));
    EXPECT_FALSE(in().keyHeld(Key::A));

    EXPECT_EQ(keyFromName("back"), Key::Escape);
    EXPECT_EQ(keyFromName("space"), Key::Space);
    // A name with no matching key gives Unknown.
    EXPECT_EQ(keyFromName("F13"), Key::Unknown);
}

TEST_F(InputTest, NamedAxes) {
    in().feedKeyDown(Key::Up);
    // Two wheel steps read as 0.2 on the axis, a tenth for each.
    in().feedScroll(2);
    w.step();
    EXPECT_EQ(in().axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(in().axis("Mouse ScrollWheel"), 0.2f);
    // Up was never released, so both keys are held and the axis sums to 1 - 1 = 0.
    in().feedKeyDown(Key::Down);
    w.step();
    EXPECT_EQ(in().axis("Vertical"), 0) << "both arrows cancel";
    EXPECT_EQ(in().axis("Mouse ScrollWheel"), 0) << "a wheel step lasts one frame";
    EXPECT_EQ(in().axis("Horizontal"), 0);
}

}  // namespace
}  // namespace glim
