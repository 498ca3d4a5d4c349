// EyesBlink: automatic blinks, eyes held closed by the tools, and opening them again.
#include "game/spa/eyes_blink.h"

#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Checks when EyesBlink closes and opens the eyes, and which component it hands out as the
// instance. The fixture builds one open and one closed picture; the open one is switched by its
// object's active flag, the closed one by its renderer. The static Instance outlives a test's
// world, so it is cleared before and after each test.
struct EyesBlinkTest : ::testing::Test {
    test::TestWorld world;
    EyesBlink* eyes = nullptr;
    GameObject* open = nullptr;
    SpriteRenderer* closed = nullptr;

    void SetUp() override {
        EyesBlink::Instance.reset();
        world.emptyScene();
        GameObject& g = GameObject::create("Eyes");
        open = &GameObject::create("Open", &g);
        closed = &GameObject::create("Closed", &g).addComponent<SpriteRenderer>();
        closed->setEnabled(false);
        eyes = &g.addComponent<EyesBlink>();
        eyes->openEyeItems = {open};
        eyes->closeEyeItems = {&closed->gameObject()};
        world.step();
    }
    void TearDown() override { EyesBlink::Instance.reset(); }

    // Both pictures must agree, so in a mixed state isOpen() and isClosed() are both false.
    bool isOpen() const { return open->activeSelf() && !closed->enabled(); }
    bool isClosed() const { return !open->activeSelf() && closed->enabled(); }
    /// Seconds until the eyes next close, within `limit`; -1 when they stay open.
    float secondsUntilClosed(float limit) {
        // Steps before looking, so eyes that close in the very first frame give 0.
        for (float t = 0; t < limit; t += test::TestWorld::FrameTime) {
            world.step();
            if (isClosed()) return t;
        }
        return -1;
    }
};

TEST_F(EyesBlinkTest, BlinksFirstAfterThreeOrFourSecondsThenEverySeven) {
    const float first = secondsUntilClosed(5);
    EXPECT_GE(first, 2.9f);
    EXPECT_LE(first, 4.1f);
    world.stepSeconds(0.25f);
    EXPECT_TRUE(isOpen());  // a blink is 0.2 s
    const float next = secondsUntilClosed(8);
    // The search began 0.25 s after the first blink was seen, so that wait is added back: about
    // 6.75 + 0.25 = 7.
    EXPECT_NEAR(next + 0.25f, 7, 0.1f);
}

TEST_F(EyesBlinkTest, ClosingDuringABlinkKeepsTheEyesClosed) {
    eyes->OpanEyes();  // open eyes still blink once
    EXPECT_TRUE(isClosed());
    world.stepSeconds(0.1f);
    eyes->CloseEyes();
    // Now 0.4 s after the blink began, well past the 0.2 s at which it would have reopened the
    // eyes.
    world.stepSeconds(0.3f);
    EXPECT_TRUE(isClosed());
    // The automatic checks keep them closed.
    world.stepSeconds(12);
    EXPECT_TRUE(isClosed());

    eyes->OpanEyes();
    EXPECT_TRUE(isClosed());
    world.stepSeconds(0.25f);
    EXPECT_TRUE(isOpen());
}

TEST_F(EyesBlinkTest, StoppedBlinkingKeepsThemOpenUntilAskedAgain) {
    eyes->CloseEyes();
    // Also opens eyes that were held closed, at once and without a frame in between.
    eyes->DontBlickEyes(true);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(secondsUntilClosed(15), -1);
    eyes->DontBlickEyes(false);
    // The lower bound also rejects -1, the result when no blink comes.
    EXPECT_GE(secondsUntilClosed(5), 2.9f);
}

TEST_F(EyesBlinkTest, TheFirstLiveOneIsTheInstance) {
    EXPECT_EQ(EyesBlink::GetInstance(), eyes);
    auto& second = GameObject::create("Second").addComponent<EyesBlink>();
    world.step();
    EXPECT_EQ(EyesBlink::GetInstance(), eyes);
    destroy(&eyes->gameObject());
    world.step();
    // The second component is still alive but does not take over; only one created afterwards
    // becomes the instance.
    EXPECT_EQ(EyesBlink::GetInstance(), nullptr);
    auto& third = GameObject::create("Third").addComponent<EyesBlink>();
    world.step();
    EXPECT_EQ(EyesBlink::GetInstance(), &third);
    static_cast<void>(second);
}

}  // namespace
}  // namespace glim
