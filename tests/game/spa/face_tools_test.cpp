// Cucumber slices and the clock, the tweezer and the eyebrow hairs, the pimple cleaner and the
// spot cleaner: what finishes each, and what sends them back for another go.
#include <gtest/gtest.h>

#include "spa_rig.h"

namespace glim {
namespace {

using test::obj;

struct FaceToolsTest : test::SpaRig {
    void enterGroup(int g) {
        for (int i = 0; i < 5; ++i) obj("Group" + std::to_string(i)).setActive(i == g);
        spa->canUsePanel = g;
    }
    static bool near(Vec3 a, Vec3 b) { return (a - b).length() < 1e-4f; }
    /// Takes a tool up and waits for the camera's zoom, so screen points stay where they were.
    void takeUp(GameObject& tool) {
        pickUp(tool);
        world.stepSeconds(0.35f);
    }
    /// Moves the tool so that its contact point lies on the target.
    void touch(GameObject& tool, const std::string& tip, const std::string& target) {
        dragPartOnto(tool, obj(tip), obj(target));
    }
};

TEST_F(FaceToolsTest, ASliceAwayFromTheEyesFliesHomeAndCanBeUsedAgain) {
    enterGroup(1);
    GameObject& slice = obj("Slice0");
    // The plate pulses as the next item; taken up on its swing out, it still comes to rest at
    // its own size.
    Spa::pulse(&obj("Slices"));
    world.stepSeconds(0.3f);
    pickUp(slice);
    dragTo(slice, {0, -2, 0});
    EyesBlink::GetInstance()->CloseEyes();
    release(slice);
    world.stepSeconds(0.35f);
    EXPECT_TRUE(near(positionOf("Slice0"), {-1, -4, 0}));
    world.stepSeconds(0.25f);
    EXPECT_TRUE(eyesOpen());
    EXPECT_TRUE(usable(slice));
    EXPECT_EQ(spa->collidedCocumbers, 0);
    world.stepSeconds(1);
    EXPECT_FALSE(Tween::isRunning(obj("Slices")));
    EXPECT_NEAR(scaleOf("Slices").x, 1, 1e-4f);
}

TEST_F(FaceToolsTest, TwoSlicesOnTwoEyesBringTheClockAndThenTheNextItem) {
    enterGroup(1);
    GameObject& first = obj("Slice0");
    GameObject& second = obj("Slice1");
    pickUp(first);
    dragTo(first, positionOf("LeftEye"));
    EXPECT_FALSE(usable(first));
    EXPECT_FALSE(eyesOpen());
    EXPECT_FALSE(obj("LeftEye").getComponent<BoxCollider2D>()->enabled());
    EXPECT_FLOAT_EQ(positionOf("Slice0").y, Cocumber::LandedY);
    EXPECT_FLOAT_EQ(positionOf("Slice0").x, positionOf("LeftEye").x);
    EXPECT_EQ(first.transform().localScale(), (Vec3{1.2f, 1.2f, 0}));
    EXPECT_TRUE(world.logged("Collding LeftEye"));
    EXPECT_TRUE(world.logged("Cucumber Collider"));
    EXPECT_EQ(spa->collidedCocumbers, 1);
    EXPECT_TRUE(first.getComponent<Cocumber>()->Collided);

    // The same eye no longer takes a slice: the second one must go to the other eye.
    pickUp(second);
    dragTo(second, positionOf("LeftEye") + Vec3{0.05f, 0, 0});
    EXPECT_EQ(spa->collidedCocumbers, 1);
    EXPECT_TRUE(usable(second));
    dragTo(second, positionOf("RightEye"));
    EXPECT_EQ(spa->collidedCocumbers, 2);
    EXPECT_TRUE(Spa::CocumberDone);
    EXPECT_EQ(spa->lastCocumber.get(), &second);
    EXPECT_TRUE(obj("ClockSFX").getComponent<AudioSource>()->isPlaying());

    world.stepSeconds(0.55f);
    EXPECT_TRUE(near(positionOf("Clock"), positionOf("ClockPlace")));
    world.stepSeconds(3.05f);
    EXPECT_FLOAT_EQ(obj("Hand").transform().localEulerAngles().z, -145);
    EXPECT_FALSE(obj("ClockSFX").getComponent<AudioSource>()->isPlaying());
    world.stepSeconds(0.55f);  // the clock goes back, then the slices are taken away
    EXPECT_TRUE(near(positionOf("Clock"), {5, 3, 0}));
    EXPECT_EQ(spa->CurrentItemNum, 1);
    EXPECT_TRUE(usable(obj("AfterSlices")));
    EXPECT_TRUE(pulsing(obj("AfterSlices")));
    world.stepSeconds(0.85f);
    EXPECT_NEAR(positionOf("Slice1").y, Cocumber::LandedY - 10, 1e-3f);
    EXPECT_TRUE(eyesOpen());
}

TEST_F(FaceToolsTest, TheTweezerGoesBackForMoreUntilTenHairsArePlucked) {
    enterGroup(3);
    GameObject& tweezer = obj("Tweezer");
    takeUp(tweezer);
    EXPECT_FALSE(eyesOpen());
    EXPECT_TRUE(obj("TweezerInUse").activeSelf());
    EXPECT_EQ(tweezer.getComponent<Image>()->color.a, 0);
    for (int i = 0; i < 6; ++i) touch(tweezer, "TweezerTip", "Hair" + std::to_string(i));
    touch(tweezer, "TweezerTip", "Hair0");  // a plucked hair does not count twice
    EXPECT_EQ(spa->eyeBrowRemoving, 6);
    release(tweezer);
    EXPECT_FALSE(usable(tweezer));
    EXPECT_FALSE(obj("TweezerInUse").activeSelf());
    world.stepSeconds(0.45f);
    EXPECT_TRUE(near(positionOf("Tweezer"), {-2, -4, 0}));
    EXPECT_TRUE(usable(tweezer));
    EXPECT_FALSE(usable(obj("PimpleCleanerTool")));

    takeUp(tweezer);
    for (int i = 6; i < Spa::EyeBrowHairs; ++i)
        touch(tweezer, "TweezerTip", "Hair" + std::to_string(i));
    EXPECT_EQ(spa->eyeBrowRemoving, 10);
    dragTo(tweezer, {0, 0, 0});  // the first movement with ten plucked ends it
    EXPECT_FALSE(usable(tweezer));
    world.stepSeconds(0.45f);
    EXPECT_FALSE(usable(tweezer));
    EXPECT_TRUE(obj("TweezerDone").activeSelf());
    EXPECT_TRUE(usable(obj("PimpleCleanerTool")));
    EXPECT_TRUE(pulsing(obj("PimpleCleanerTool")));
    EXPECT_TRUE(eyesOpen());

    // The hairs fly up, turn and fall away.
    world.stepSeconds(3);
    EXPECT_LT(positionOf("Hair9").y, 4.5f - 5);
}

TEST_F(FaceToolsTest, PimplesThenSpotsFinishTheGroup) {
    enterGroup(3);
    GameObject& cleaner = obj("PimpleCleanerTool");
    spa->ActivateNextItem(1);
    takeUp(cleaner);
    for (int i = 0; i < 6; ++i) touch(cleaner, "CleanerTip", "Pimple" + std::to_string(i));
    EXPECT_EQ(spa->pimplesCount, 6);
    EXPECT_TRUE(obj("Clean2").activeSelf());
    EXPECT_EQ(obj("Pimple2").getComponent<SpriteRenderer>()->sprite, spa->AfterPimples);
    EXPECT_TRUE(obj("PimpleSFX").getComponent<AudioSource>()->isPlaying());
    release(cleaner);
    world.stepSeconds(0.45f);
    EXPECT_TRUE(usable(cleaner));  // six: back for more
    EXPECT_FALSE(usable(obj("SpotCleanerTool")));

    takeUp(cleaner);
    touch(cleaner, "CleanerTip", "Pimple6");
    EXPECT_TRUE(usable(cleaner));
    dragTo(cleaner, {0, 0, 0});  // seven: the next movement ends it
    world.stepSeconds(0.45f);
    EXPECT_FALSE(usable(cleaner));
    EXPECT_TRUE(obj("CleanerDone").activeSelf());
    EXPECT_TRUE(usable(obj("SpotCleanerTool")));
    EXPECT_FALSE(obj("Pimple0").getComponent<BoxCollider2D>()->enabled());
    world.stepSeconds(2);
    EXPECT_TRUE(obj("Pimple0").getComponent<BoxCollider2D>()->enabled());

    // Spots: six and let go, back for more, with the look at rest again.
    GameObject& spots = obj("SpotCleanerTool");
    takeUp(spots);
    EXPECT_FALSE(spots.getComponent<Image>()->enabled());
    EXPECT_TRUE(obj("SpotInUse").activeSelf());
    for (int i = 0; i < 6; ++i) touch(spots, "SpotTip", "Pimple" + std::to_string(i));
    EXPECT_EQ(spa->PimpleSpot, 6);
    release(spots);
    EXPECT_TRUE(spots.getComponent<Image>()->enabled());
    EXPECT_FALSE(obj("SpotInUse").activeSelf());
    world.stepSeconds(0.45f);
    EXPECT_TRUE(near(positionOf("SpotCleanerTool"), {1.587f, -4.497f, 90}));
    EXPECT_TRUE(usable(spots));

    // The seventh spot, then a movement: it ends keeping its in-use look.
    takeUp(spots);
    touch(spots, "SpotTip", "Pimple6");
    EXPECT_EQ(spa->PimpleSpot, 7);
    dragTo(spots, {0, 0, 0});
    EXPECT_FALSE(usable(spots));
    EXPECT_FALSE(spots.getComponent<Image>()->enabled());
    EXPECT_TRUE(obj("SpotInUse").activeSelf());
    world.stepSeconds(0.45f);
    EXPECT_TRUE(obj("SpotDone").activeSelf());
    EXPECT_EQ(GameObject::findIncludingInactive("Pimple3"), nullptr);
    world.stepSeconds(1);
    EXPECT_TRUE(obj("Flash").activeSelf());
    world.stepSeconds(1.9f);  // 2.5 s after it is home the panel slides: the last group comes in
    EXPECT_EQ(spa->canUsePanel, 4);
}

}  // namespace
}  // namespace glim
