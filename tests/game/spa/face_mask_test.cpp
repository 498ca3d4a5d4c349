// The face mask: painting it with the brush, finishing it, washing it off with the mask shower,
// the blemish set each wash fades, and the next mask picture.
#include <gtest/gtest.h>

#include "spa_rig.h"

namespace glim {
namespace {

using test::obj;

struct FaceMaskTest : test::SpaRig {
    GameObject& brush() { return obj("Brush"); }
    GameObject& shower() { return obj("MaskShower"); }
    PaintController& painter() { return *PaintController::Instance; }
    Vec3 overMask(float dx = 0) const { return positionOf("Mask") + Vec3{dx, 0, 0}; }
    /// Takes the brush up and brushes over the mask with it.
    void brushOverMask() {
        pickUp(brush());
        dragTo(brush(), overMask() - Vec3{0, 0.3f, 0});  // the tip is 0.3 above the brush
    }
    bool anyCrackerPlaying() const {
        GameObject& crackers = obj("FireCrackers");
        for (int i = 0; i < crackers.childCount(); ++i)
            if (crackers.child(i)->getComponent<ParticleSystem>()->isPlaying()) return true;
        return false;
    }
    /// Paints the mask to the end and puts the brush home.
    void finishMask() {
        brushOverMask();
        painter().counter = 28500;
        world.step(2);  // one frame raises the fill above 0.98, the next completes
        dragTo(brush(), overMask(0.2f) - Vec3{0, 0.3f, 0});
        world.stepSeconds(0.6f);
    }
    /// The colour the first mask picture reveals.
    Color32 revealed() {
        return painter().referenceTexMR->sharedMaterial()->mainTexture->getPixel32(0, 0);
    }
    float alphaOf(const std::string& name) const {
        return obj(name).getComponent<SpriteRenderer>()->color.a;
    }
    /// One wash movement with the nozzle over the mask.
    void washOnce(float dx = 0) {
        Vec3 nozzleOffset = positionOf("Nozzle") - shower().transform().position();
        dragTo(shower(), overMask(dx) - nozzleOffset);
    }
};

TEST_F(FaceMaskTest, TakingTheBrushUpPaintsUnderItsTipAndPuttingItDownStops) {
    brushOverMask();
    EXPECT_FALSE(spa->brushUsed);
    EXPECT_FALSE(eyesOpen());
    EXPECT_FALSE(obj("Resting").activeSelf());
    EXPECT_EQ(brush().getComponent<Image>()->color, Color::white());
    EXPECT_GT(painter().counter, 0);
    EXPECT_EQ(canvasTex->getPixel32(32, 32), revealed());
    world.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().orthographicSize, 3);
    EXPECT_EQ(positionOf("ProgressBar"), positionOf("ProgressMark"));

    // Released before the mask is done: no fire cracker, and the brush can be taken up again.
    const int count = painter().counter;
    release(brush());
    EXPECT_TRUE(spa->brushUsed);
    EXPECT_TRUE(obj("Resting").activeSelf());
    EXPECT_EQ(brush().getComponent<Image>()->color.a, 0);
    EXPECT_TRUE(world.logged("Face Mask Complete"));
    world.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(camera().orthographicSize, 5);
    EXPECT_FALSE(anyCrackerPlaying());
    EXPECT_TRUE(usable(brush()));
    EXPECT_EQ(painter().counter, count);

    world.step(5);
    EXPECT_EQ(painter().counter, count);  // the brush is down: nothing paints
    brushOverMask();
    dragTo(brush(), overMask(0.5f) - Vec3{0, 0.3f, 0});
    EXPECT_GT(painter().counter, count);  // painting resumes where it stopped
}

TEST_F(FaceMaskTest, TheBrushFinishesOnlyAtAMovementThatFindsTheMaskComplete) {
    brushOverMask();
    painter().counter = 20000;
    dragTo(brush(), overMask(0.1f) - Vec3{0, 0.3f, 0});
    EXPECT_LT(spa->progressFill(), 1);
    EXPECT_TRUE(usable(brush()));

    painter().counter = 28500;
    world.step(2);
    ASSERT_EQ(spa->progressFill(), 1);
    EXPECT_TRUE(usable(brush())) << "completing by itself does not finish the brush";
    dragTo(brush(), overMask(0.2f) - Vec3{0, 0.3f, 0});
    EXPECT_TRUE(spa->brushUsed);
    EXPECT_FALSE(usable(brush()));
    EXPECT_FALSE(brush().getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(obj("BrushDone").activeSelf());
    EXPECT_EQ(spa->CurrentItemNum, 1);
    EXPECT_TRUE(usable(shower()));
    EXPECT_TRUE(pulsing(shower()));
    world.stepSeconds(0.6f);  // home, with the fire cracker
    EXPECT_EQ(positionOf("Brush"), (Vec3{-2, -4, 0}));
    EXPECT_TRUE(anyCrackerPlaying());
    EXPECT_EQ(canvasTex->getPixel32(0, 0), revealed());
}

TEST_F(FaceMaskTest, WashingLowersTheMaskAndTheDustThenEndsWithTheTowel) {
    finishMask();
    pickUp(shower());
    EXPECT_FALSE(eyesOpen());
    EXPECT_FALSE(shower().getComponent<Image>()->enabled());
    EXPECT_TRUE(obj("MaskWater").activeSelf());
    for (int i = 0; i < 10; ++i) washOnce(0.01f * i);
    EXPECT_NEAR(spa->progressFill(), 0.95f, 1e-4f);
    EXPECT_NEAR(alphaOf("Dust0"), 0.95f, 1e-4f);
    EXPECT_NEAR(spa->maskMat->sharedMaterial()->color.a, 0.95f, 1e-4f);
    EXPECT_EQ(alphaOf("Freckles0"), 1);

    // Off the face the ray hits nothing and nothing changes.
    dragTo(shower(), {2.5f, -2, 0});
    EXPECT_NEAR(spa->progressFill(), 0.95f, 1e-4f);

    // Released with the fill at 0.1 or more, it stays where it was dropped.
    const Vec3 dropped = shower().transform().position();
    release(shower());
    world.stepSeconds(0.5f);
    EXPECT_EQ(shower().transform().position(), dropped);
    EXPECT_TRUE(usable(shower()));

    pickUp(shower());
    spa->setProgressFill(0.08f);
    washOnce();
    release(shower());
    EXPECT_FALSE(usable(shower()));
    const float holderX = positionOf("TowelBG").x;
    world.stepSeconds(0.35f);  // home, then the end of the shower
    EXPECT_EQ(positionOf("MaskShower"), (Vec3{0, -4, 0}));
    EXPECT_TRUE(world.logged("Shower Disabled"));
    EXPECT_TRUE(shower().getComponent<Image>()->enabled());
    EXPECT_FALSE(obj("MaskWater").activeSelf());
    EXPECT_TRUE(obj("MaskShowerDone").activeSelf());
    EXPECT_TRUE(usable(obj("Towel")));
    EXPECT_EQ(painter().counter, 0);
    EXPECT_EQ(canvasTex->getPixel32(10, 10), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(painter().referenceTexMR->sharedMaterial(), spa->maskmaterials[0]);
    EXPECT_EQ(spa->usedMaskBrushes, 1);
    world.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(positionOf("TowelBG").x, holderX - 3.5f);
    EXPECT_TRUE(eyesOpen());
}

TEST_F(FaceMaskTest, AtZeroFillTheMaskShowerIsSentHomeWhileStillHeld) {
    finishMask();
    pickUp(shower());
    spa->setProgressFill(0);
    dragTo(shower(), {1, 1, 0});
    world.stepSeconds(0.6f);
    EXPECT_EQ(positionOf("MaskShower"), (Vec3{0, -4, 0}));
    EXPECT_TRUE(usable(shower()));  // disabled only on release
}

TEST_F(FaceMaskTest, EachFinishedWashClearsTheNextBlemishSet) {
    finishMask();
    // The nozzle over the mask.
    shower().transform().setPosition(overMask() -
                                     (positionOf("Nozzle") - positionOf("MaskShower")));
    const char* sets[] = {"Dust0", "Freckles0", "DarkEyes0"};
    for (int wash = 0; wash < 4; ++wash) {
        SCOPED_TRACE(wash);
        float before[3];
        for (int k = 0; k < 3; ++k) before[k] = alphaOf(sets[k]);
        spa->setProgressFill(1);
        spa->UsingShowerForMask(&shower());
        for (int k = 0; k < 3; ++k) {
            if (k == wash)
                EXPECT_LT(alphaOf(sets[k]), before[k]);
            else
                EXPECT_EQ(alphaOf(sets[k]), before[k]);
        }
        EXPECT_LT(spa->progressFill(), 1);  // the mask itself always washes
        spa->DisableShower(&shower());
    }
    // Two mask pictures after the first, then the painter keeps the last one.
    EXPECT_EQ(painter().referenceTexMR->sharedMaterial(), spa->maskmaterials[1]);
    EXPECT_TRUE(world.logged("No more mask"));
}

TEST_F(FaceMaskTest, AMaskMaterialWithoutItsPictureIsSkippedWithAWarning) {
    spa->maskmaterials[0]->mainTexture = nullptr;
    auto before = painter().referenceTexMR->sharedMaterial();
    spa->updateFaceMat();
    EXPECT_EQ(painter().referenceTexMR->sharedMaterial(), before);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "has no picture"));
    spa->updateFaceMat();
    EXPECT_EQ(painter().referenceTexMR->sharedMaterial(), spa->maskmaterials[1]);
}

TEST_F(FaceMaskTest, AMissingMaskPictureIsPaintedPlainWhiteSoTheMaskCanBeFinished) {
    painter().referenceTexMR->sharedMaterial()->mainTexture = nullptr;
    brushOverMask();
    world.step();
    EXPECT_TRUE(log::contains(LogLevel::Warning, "the mask has no picture"));
    EXPECT_EQ(canvasTex->getPixel32(32, 32), (Color32{255, 255, 255, 255}));
    painter().counter = 28500;
    world.step(2);
    EXPECT_EQ(spa->progressFill(), 1);
}

}  // namespace
}  // namespace glim
