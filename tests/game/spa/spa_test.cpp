// The spa controller: set-up, group exchanges, the progress bar, item order, the end with and
// without a rating, the exit pop-up and leaving, banner placement, and missing scene objects.
#include "game/spa/spa.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/meta/type_registry.h"
#include "game/common/global_values.h"
#include "spa_rig.h"

namespace glim {

/// Stands in for the advert service: counts full-screen advert requests.
struct SpaAdsProbe : Behaviour {
    // Static, so the count outlives the probe object that goes when its scene is unloaded; a test
    // has to set it back to 0 before counting.
    static inline int requests = 0;
    void Show_Interstitial_Ads() { ++requests; }
    static void describe(TypeBuilder<SpaAdsProbe>& t) {
        // Registered under its string name, so code that does not know this type can still call it
        // by that name.
        t.method("Show_Interstitial_Ads", &SpaAdsProbe::Show_Interstitial_Ads);
    }
};
GLIM_REGISTER(SpaAdsProbe);

namespace {

using test::obj;

// Adds the multi-step moves that several tests share to the rig's scene, clock and lookups by
// object name.
struct SpaTest : test::SpaRig {
    /// One exchange request, played out (slide away, next group, slide back).
    void exchange() {
        // The next group is in by 0.32 s, so 0.7 s takes the exchange past the swap and lets the
        // next request start from a settled group.
        spa->LowerPanelObjectsSelection();
        world.stepSeconds(0.7f);
    }
    /// Grown to full size and pulsing between 1 and 1.1.
    void expectTickShown() {
        // A range and not an exact scale, because the pulse may be at any point of its swing when
        // the test looks.
        EXPECT_GE(scaleOf("Tick").x, 1);
        EXPECT_LE(scaleOf("Tick").x, 1.1f);
        EXPECT_TRUE(pulsing(obj("Tick")));
    }
    /// As the last drying pass does.
    void startEnd() { spa->startRoutine(spa->PSOnCompletionSPA()); }
};

TEST_F(SpaTest, StartsWithAClearCanvasAndTheFirstItemPulsing) {
    EXPECT_EQ(canvasTex->getPixel32(10, 10), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(pulsing(obj("BrushItem")));
    // Compares addresses: each source must be the one on the object of that name, not merely some
    // audio source.
    EXPECT_EQ(spa->BtnAS.get(), obj("ButtonClick").getComponent<AudioSource>());
    EXPECT_EQ(spa->ClockAS.get(), obj("ClockSFX").getComponent<AudioSource>());
    EXPECT_EQ(spa->PimpleAS.get(), obj("PimpleSFX").getComponent<AudioSource>());
    EXPECT_EQ(activeGroups(), (std::vector<std::string>{"Group0", "Always"}));
    EXPECT_FALSE(log::contains(LogLevel::Warning, "is not set in the scene"));
}

TEST_F(SpaTest, GroupsAreExchangedFourTimesAndNoMore) {
    const Vec3 home = positionOf("LowerPanel");
    for (int group = 1; group <= 4; ++group) {
        SCOPED_TRACE(group);
        // These four are set to used-up values before every exchange; otherwise the zero and false
        // checks below could pass on values nobody had reset.
        spa->CurrentItemNum = 3;
        spa->dryerWorkDone = true;
        spa->dropsCleaned = 9;
        spa->setProgressFill(0.6f);
        spa->LowerPanelObjectsSelection();
        world.stepSeconds(0.32f);  // slid away: the next group is in
        EXPECT_EQ(spa->canUsePanel, group);
        EXPECT_EQ(activeGroups(),
                  (std::vector<std::string>{"Group" + std::to_string(group), "Always"}));
        EXPECT_EQ(spa->CurrentItemNum, 0);
        EXPECT_FALSE(spa->dryerWorkDone);
        EXPECT_EQ(spa->dropsCleaned, 0);
        EXPECT_EQ(spa->progressFill(), 0);
        world.stepSeconds(0.4f);  // and back
        EXPECT_EQ(positionOf("LowerPanel"), home);
        GameObject* first = obj("Group" + std::to_string(group)).child(0);
        EXPECT_TRUE(pulsing(*first));
    }
    EXPECT_TRUE(world.logged("Moving Down"));
    EXPECT_TRUE(world.logged("Moving Animation"));

    // A fifth request changes nothing: the panel does not even move.
    spa->LowerPanelObjectsSelection();
    // Looks early, while a slide would still be under way. After the full second below, a panel
    // that had slid out and back would be home again and the move would go unnoticed.
    world.stepSeconds(0.1f);
    EXPECT_EQ(positionOf("LowerPanel"), home);
    world.stepSeconds(1);
    EXPECT_EQ(spa->canUsePanel, 4);
    // Five requests leave this count at 5, while the group index stays at 4, the last of groups 0
    // to 4.
    EXPECT_EQ(spa->LowerPanelCount, 5);
    EXPECT_EQ(activeGroups(), (std::vector<std::string>{"Group4", "Always"}));
}

TEST_F(SpaTest, GroupThreeIsPlayedWithoutTheProgressBarAndGroupFourBringsItBack) {
    for (int group = 1; group <= 4; ++group) {
        exchange();
        // The bar is expected for groups 1, 2 and 4 and hidden for 3, so the last pass also proves
        // that it is switched on again.
        EXPECT_EQ(obj("ProgressBar").activeSelf(), group != 3) << group;
    }
    // Group 4 also moves it one unit left of its reference place.
    world.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(positionOf("ProgressBar").x, positionOf("ProgressMark").x - 1);
}

TEST_F(SpaTest, DropsAreArmedAgainThreeSecondsAfterAnExchange) {
    GameObject& drop = obj("Drop0");
    // Switched off by hand, so that only the exchange can turn them on again. The checks fall 2.7
    // s and 3.7 s after the request, on either side of the three-second mark.
    drop.getComponent<BoxCollider2D>()->setEnabled(false);
    drop.getComponent<SpriteRenderer>()->setEnabled(false);
    exchange();
    world.stepSeconds(2);
    EXPECT_FALSE(drop.getComponent<BoxCollider2D>()->enabled());
    world.stepSeconds(1);
    EXPECT_TRUE(drop.getComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(drop.getComponent<SpriteRenderer>()->enabled());
}

TEST_F(SpaTest, ActivatingAnItemEnablesItsHandlerAndPulsesIt) {
    // Item 1 of group 0, which starts unusable; the index passed below counts from 0 within the
    // current group.
    GameObject& shower = obj("MaskShower");
    EXPECT_FALSE(usable(shower));
    spa->ActivateNextItem(1);
    EXPECT_TRUE(usable(shower));
    EXPECT_TRUE(pulsing(shower));
    EXPECT_TRUE(world.logged("Activating 1"));
    // An item the group does not have is a warning, nothing more.
    spa->ActivateNextItem(9);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "has no item 9"));
}

TEST_F(SpaTest, TheEndShowsTheRatingPromptThenTheTick) {
    startEnd();
    // Just short of the 2.5 s wait, so the prompt must still have no size; at 3.6 s it has
    // finished growing and the tick has not begun.
    world.stepSeconds(2.4f);
    EXPECT_EQ(scaleOf("RatePanel"), (Vec3{0, 0, 0}));  // 0.5 s + 2 s
    world.stepSeconds(1.2f);
    EXPECT_EQ(scaleOf("RatePanel"), (Vec3{1, 1, 1}));
    EXPECT_EQ(scaleOf("Tick"), (Vec3{0, 0, 0}));

    // Declining runs in sequence: the prompt shrinks within the first 1.05 s and the tick grows in
    // the next. The stored flag stays 0, so a later end would ask again.
    spa->NotRatingYet();
    world.stepSeconds(1.05f);
    EXPECT_EQ(scaleOf("RatePanel"), (Vec3{0, 0, 0}));
    world.stepSeconds(1.05f);
    expectTickShown();
    EXPECT_EQ(SettingsStore::current().getInt("isRated"), 0);
    EXPECT_TRUE(links->opened.empty());
}

TEST_F(SpaTest, RatingStoresTheChoiceOpensTheStoreAndEndsOnTheTick) {
    GlobalValues::rateUs = "https://play.google.com/store/apps/details?id=test.glimmerly";
    startEnd();
    world.stepSeconds(3.6f);
    spa->GoingToRate();
    EXPECT_EQ(SettingsStore::current().getInt("isRated"), 1);
    EXPECT_EQ(links->opened, (std::vector<std::string>{GlobalValues::rateUs}));
    // Long enough for the prompt to shrink and then the tick to grow, about a second each.
    world.stepSeconds(2.1f);
    EXPECT_EQ(scaleOf("RatePanel"), (Vec3{0, 0, 0}));
    expectTickShown();
}

TEST_F(SpaTest, OnceRatedTheEndGoesStraightToTheTick) {
    // Must be stored before the end begins, as the flag decides which way it goes. The tick then
    // grows from about 2.5 s, the moment at which the prompt would otherwise appear.
    SettingsStore::current().setInt("isRated", 1);
    startEnd();
    world.stepSeconds(2.6f);
    EXPECT_GT(scaleOf("Tick").x, 0);  // growing already
    world.stepSeconds(1);
    expectTickShown();
    EXPECT_EQ(scaleOf("RatePanel"), (Vec3{0, 0, 0}));
}

TEST_F(SpaTest, WhiteFlashRisesAndFallsThenHides) {
    spa->startRoutine(spa->FlashLightOn());
    world.stepSeconds(0.9f);
    EXPECT_FALSE(obj("Flash").activeSelf());
    world.stepSeconds(0.6f);
    ASSERT_TRUE(obj("Flash").activeSelf());
    const float rising = obj("Flash").getComponent<Image>()->color.a;
    // At 1.5 s the flash is part-way up. The wide band tolerates frame timing yet rejects a flash
    // that jumps straight to full or has not started.
    EXPECT_GT(rising, 0.2f);
    EXPECT_LT(rising, 0.8f);
    world.stepSeconds(1.0f);
    EXPECT_TRUE(world.logged("Flash Light off"));
    world.stepSeconds(1.1f);
    EXPECT_FALSE(obj("Flash").activeSelf());
}

TEST_F(SpaTest, BackKeyOpensTheExitPopUpAndPressedAgainKeepsItOpen) {
    world.tapKey(Key::Escape);
    world.stepSeconds(1.05f);
    EXPECT_EQ(scaleOf("BackPanel"), (Vec3{1, 1, 1}));
    // A second press must not act as a toggle; closing is left to NoToExit below.
    world.tapKey(Key::Escape);
    world.stepSeconds(1.05f);
    EXPECT_EQ(scaleOf("BackPanel"), (Vec3{1, 1, 1}));

    spa->NoToExit();
    world.stepSeconds(1.05f);
    EXPECT_EQ(scaleOf("BackPanel"), (Vec3{0, 0, 0}));
    EXPECT_TRUE(world.scenes().isLoaded("Spa"));
}

TEST_F(SpaTest, LeavingAsksForAnAdvertAndLoadsTheSceneAtOnce) {
    struct Case {
        void (Spa::*leave)();
        const char* scene;
    };
    for (Case c : {Case{&Spa::YesToExit, "Selection"}, Case{&Spa::Home, "Home"}}) {
        SCOPED_TRACE(c.scene);
        // Each case leaves the spa, so it is loaded afresh. The fixture's own pointer belongs to
        // the earlier scene, which is why the call below fetches the spa from the main camera.
        world.scenes().loadScene("Spa");
        world.step();
        GameObject& ads = GameObject::create("Ads");
        ads.addComponent<SpaAdsProbe>();
        SpaAdsProbe::requests = 0;
        // Drops what loading logged, so the search below sees only messages from leaving.
        log::clearCaptured();
        (Spa::fromMainCamera()->*c.leave)();
        // The click sounds before the spa's sound objects go with the scene.
        EXPECT_FALSE(log::contains(LogLevel::Warning, "cannot play"));
        // No step is run between the call and these checks, so the request and the scene change
        // must both happen inside the call itself.
        EXPECT_EQ(SpaAdsProbe::requests, 1);
        EXPECT_TRUE(world.scenes().isLoaded(c.scene));
        EXPECT_FALSE(world.scenes().isLoaded("Spa"));
    }
}

TEST_F(SpaTest, NextSceneFadesTheLoadingImageInThenLoads) {
    spa->NextScene("Selection");
    // The image is already full size at 0.3 s while the spa is still loaded; the change of scene
    // comes later, by 0.9 s.
    world.stepSeconds(0.3f);
    EXPECT_EQ(scaleOf("LoadPanel"), (Vec3{1, 1, 1}));
    EXPECT_TRUE(world.scenes().isLoaded("Spa"));
    world.stepSeconds(0.6f);
    EXPECT_TRUE(world.scenes().isLoaded("Selection"));
}

TEST_F(SpaTest, WhileABannerShowsTheHomeAndTickButtonsStandAtTheirBannerPlaces) {
    world.step();
    EXPECT_EQ(positionOf("HomeButton"), (Vec3{-2, 4.5f, 0}));
    Ads_Script::Banner_Shown = true;
    // A single step is enough, so the buttons must jump to their places in that frame and not
    // glide there.
    world.step();
    EXPECT_EQ(positionOf("HomeButton"), positionOf("HomeBannerPlace"));
    EXPECT_EQ(positionOf("TickButton"), positionOf("TickBannerPlace"));
}

TEST_F(SpaTest, ZoomTweensTheMainCameraThroughGetValue) {
    spa->zoomCamera(3);
    world.stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(camera().orthographicSize, 3);
    spa->zoomCamera(5);
    world.stepSeconds(0.35f);
    EXPECT_FLOAT_EQ(camera().orthographicSize, 5);
}

TEST_F(SpaTest, ProgressFillIsClampedAndShownOnTheBar) {
    for (float v : {0.4f, -2.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) {
        spa->setProgressFill(v);
        // NaN needs its own case: std::clamp would hand it back unchanged, and NaN never equals
        // itself, so the comparison could not pass. The others give 0.4, 0 and 1.
        const float expected = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
        EXPECT_EQ(spa->progressFill(), expected);
        EXPECT_EQ(obj("Fill").getComponent<Image>()->fillAmount(), expected);
    }
}

// A spa whose scene holds nothing but its camera: every operation the scene can call by name
// warns or does nothing, and nothing crashes.
TEST(SpaWithoutItsScene, EveryOperationByNameIsSafe) {
    test::TestWorld world;
    // This test does not use the rig, so it installs its own settings store and removes it at the
    // end.
    SettingsStore::setCurrent(SettingsStore::openInMemory());
    world.emptyScene();
    GameObject& cam = GameObject::create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    Spa& spa = cam.addComponent<Spa>();
    world.step();
    for (const char* part : {"'lowerPanel'", "'paintingSprite'", "'clock'", "'Foams'"})
        EXPECT_TRUE(log::contains(LogLevel::Warning, part)) << part;
    EXPECT_TRUE(log::contains(LogLevel::Warning, "no mask painter"));
    const TypeInfo* type = TypeRegistry::of<Spa>();
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    // Names come from the type registry, so a newly registered method is covered without editing
    // this test. The two left out change the scene at once, which would destroy the camera and
    // leave the spa reference dangling.
    for (const MethodInfo& m : type->methods())
        if (m.name != "YesToExit" && m.name != "Home") names.push_back(m.name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        callMethod(spa, name, Arg{});
        // Shorter than most of the delays, so routines started by one call are still running when
        // the next begins and get mixed together.
        world.stepSeconds(0.1f);
    }
    // Lets the delayed steps, such as the three-second re-arming of drops, run out with no objects
    // to act on.
    world.stepSeconds(6);
    for (int i = 0; i < 20; ++i) spa.DryingFace();
    // Called directly to pass two nulls, as a collision with nothing on either side.
    spa.CocumberCollided(nullptr, nullptr);
    world.stepSeconds(1);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "Spa:"));
    SettingsStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace glim
