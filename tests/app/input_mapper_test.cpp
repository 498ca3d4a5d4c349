// Window input to game input: letterboxing, the mouse as finger 0, real multi-touch ids, keys,
// wheel.
#include "app/input_mapper.h"

#include <gtest/gtest.h>

namespace glim::app {
namespace {

// Checks how window coordinates and SDL events become game input. ScreenFit centres the logical
// screen in the window and maps points back with y pointing up; InputMapper uses such a mapping to
// turn mouse, finger, key and wheel events into changes on an Input. The mapper tests build SDL
// events by hand, feed them in, and call beginFrame before reading, because fed events are read as
// the state of the next frame.
TEST(ScreenFit, LetterboxesAndMapsBackToLogicalPixels) {
    struct Case {
        int w, h;
        int x, y, fw, fh;
    };
    // The smaller of the two scales wins and the spare room is halved: 1000x960 fits at 0.5, so
    // the picture is 540 wide and each bar is (1000 - 540) / 2 = 230.
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},      // same shape, half size
        {1000, 960, 230, 0, 540, 960},   // wide: bars left and right
        {540, 1200, 0, 120, 540, 960},   // tall: bars above and below
        {1080, 1920, 0, 0, 1080, 1920},  // one to one
    };
    for (const Case& c : cases) {
        ScreenFit f = ScreenFit::compute(1080, 1920, c.w, c.h);
        EXPECT_EQ(f.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.width, c.fw);
        EXPECT_EQ(f.height, c.fh);
        // The frame's top left corner is logical (0, 1920); its bottom right is (1080, 0).
        Vec2 tl = f.toLogical(static_cast<float>(f.x), static_cast<float>(f.y));
        Vec2 br =
            f.toLogical(static_cast<float>(f.x + f.width), static_cast<float>(f.y + f.height));
        EXPECT_NEAR(tl.x, 0, 1e-3);
        EXPECT_NEAR(tl.y, 1920, 1e-3);
        EXPECT_NEAR(br.x, 1080, 1e-3);
        EXPECT_NEAR(br.y, 0, 1e-3);
    }
}

// The window is half the logical size with no bars, so a window pixel is two logical ones and
// expected positions are easy to work out by hand.
class InputMapperTest : public ::testing::Test {
  protected:
    void SetUp() override { mapper.setWindowSize(540, 960, 1080, 1920); }

    // SDL_Event is a union, so the fields written must belong to the event's type: motion for a
    // move, button for a press or release.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // Finger positions are fractions of the window from its top left, not pixels. The default
    // device is an ordinary one; the test of copied events passes SDL's special id instead.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y,
                            SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.touchId = device;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    void feed(const SDL_Event& e) { mapper.handle(e, input); }

    InputMapper mapper;
    Input input;
};

TEST_F(InputMapperTest, MouseIsFingerZeroInLogicalPixelsFromTheBottomLeft) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, 135, 240));  // a quarter across, a quarter down
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    // 135 * 2 = 270 across; 240 down is 480 logical pixels below the top, so y is 1920 - 480 =
    // 1440.
    EXPECT_NEAR(input.touch(0).position.x, 270, 1e-3);
    EXPECT_NEAR(input.touch(0).position.y, 1440, 1e-3);
    EXPECT_TRUE(input.pointerDown());

    feed(mouse(SDL_MOUSEMOTION, 270, 480));
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(input.touch(0).position.y, 960, 1e-3);

    feed(mouse(SDL_MOUSEBUTTONUP, 270, 480));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    // The lifted touch is still reported in the frame where it ends, and is gone one frame later.
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputMapperTest, FingersGetSmallIdsAndKeepThemWhileDown) {
    // SDL's ids may be any number; the game sees the lowest free ones, here 0 for 9001 and 1 for
    // 77.
    feed(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    EXPECT_EQ(input.touch(1).fingerId, 1);
    EXPECT_NEAR(input.touch(1).position.x, 810, 1e-3);
    EXPECT_NEAR(input.touch(1).position.y, 960, 1e-3);

    // The first finger lifts; a new one takes the free id 0, the second keeps 1.
    feed(finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    // The lift gets a frame of its own before id 0 is handed out again.
    input.beginFrame();
    feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.1f));
    feed(finger(SDL_FINGERMOTION, 77, 0.7f, 0.5f));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 2);
    // Touches are told apart by id, so the test does not depend on their order in the list.
    for (const Touch& t : input.touches()) {
        if (t.fingerId == 0) {
            // A tenth of the way down is 192 of 1920 logical pixels, which leaves 1728.
            EXPECT_NEAR(t.position.y, 1728, 1e-2);
        } else {
            EXPECT_EQ(t.fingerId, 1);
            EXPECT_EQ(t.phase, TouchPhase::Moved);
        }
    }
}

TEST_F(InputMapperTest, IgnoresCopiesOfEventsAndPressesOnTheBars) {
    mapper.setWindowSize(1000, 960, 1080, 1920);  // bars 230 wide at each side
    feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 300));   // on the left bar
    // SDL can repeat a touch as a mouse event and a mouse press as a touch, marked by these two
    // ids. Both points lie inside the picture, so the mark is the sole reason to drop them; taking
    // them would count one press twice.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(mapper.fingersDown(), 0);

    // A drag that leaves the screen stays on its edge.
    feed(mouse(SDL_MOUSEBUTTONDOWN, 500, 300));
    // The picture ends at x = 770 and y = 0 in the window, so this point is past the right and top
    // edges and is held to the corner (1080, 1920).
    feed(mouse(SDL_MOUSEMOTION, 990, -50));
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NEAR(input.touch(0).position.x, 1080, 1e-3);
    EXPECT_NEAR(input.touch(0).position.y, 1920, 1e-3);
}

TEST_F(InputMapperTest, LosingFocusLiftsWhatIsHeld) {
    feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_UP;
    feed(k);
    input.beginFrame();
    EXPECT_TRUE(input.keyHeld(Key::Up));
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);

    // A release that happens while the window has no focus may not arrive, so the mapper itself
    // must end the held mouse press and the held key.
    mapper.releaseAll(input);
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.keyHeld(Key::Up));
    EXPECT_EQ(mapper.fingersDown(), 0);
}

TEST_F(InputMapperTest, KeysAndWheel) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // The Android back button counts as Escape, and a key outside the mapping gives Unknown.
    const Case keys[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
                         {SDLK_a, Key::A},           {SDLK_LEFT, Key::Left},
                         {SDLK_RIGHT, Key::Right},   {SDLK_DOWN, Key::Down},
                         {SDLK_b, Key::Unknown}};
    for (const Case& c : keys) EXPECT_EQ(keyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    feed(back);
    // A held key sends further key-down events marked as repeats; one in the same frame must not
    // upset the first press.
    SDL_Event repeat = back;
    repeat.key.repeat = 1;
    feed(repeat);
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(Key::Escape));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // SDL gives the wheel step both as a fraction and as a whole number, so the two are filled in
    // alike.
    wheel.wheel.preciseY = -2;
    wheel.wheel.y = -2;
    feed(wheel);
    input.beginFrame();
    EXPECT_LT(input.axis("Mouse ScrollWheel"), 0);
}

}  // namespace
}  // namespace glim::app
