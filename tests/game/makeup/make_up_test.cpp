// The make-up controller: set-up, the switch between make-up and dress-up mode both ways, leaving,
// item panels, the slide-out menu, the toast, the hint, the camera setters and the lips.
#include "game/makeup/make_up.h"

#include <gtest/gtest.h>

#include "game/makeup/make_up_rig.h"

namespace glim {

/// Stands in for the advert service: counts full-screen advert requests.
struct MakeUpAdsProbe : Behaviour {
    // Static, so a test can read the count without finding the probe's object. It also outlives
    // each test, which is why SetUp sets it back to 0.
    static inline int requests = 0;
    void Show_Interstitial_Ads() { ++requests; }
    static void describe(TypeBuilder<MakeUpAdsProbe>& t) {
        // The probe is declared in this source file alone, so the controller can reach it only
        // through this registered name. A changed spelling would leave the request counts at 0.
        t.method("Show_Interstitial_Ads", &MakeUpAdsProbe::Show_Interstitial_Ads);
    }
};
GLIM_REGISTER(MakeUpAdsProbe);

namespace {

using test::object;

// Adds to the shared scene fixture an advert probe and two checks of a whole mode layout. Tests
// switch modes and then call the matching check, so a part left behind by a switch shows up
// whichever way it went.
struct MakeUpTest : test::MakeUpScene {
    void SetUp() override {
        MakeUpScene::SetUp();
        MakeUpAdsProbe::requests = 0;
        GameObject& ads = GameObject::create("Ads");
        ads.addComponent<MakeUpAdsProbe>();
        // The probe is made before the make-up scene is loaded, and some tests load further
        // scenes. Without this the first load would destroy it and no request would be counted.
        dontDestroyOnLoad(&ads);
    }
    // An image without a sprite gives an empty name, so a missing backdrop fails the comparison
    // instead of dereferencing null.
    static std::string backdrop() {
        auto& s = object("Backdrop").getComponent<Image>()->sprite;
        return s ? s->name() : "";
    }
    // Needs an open scene whose music source already has a clip, as nothing here is checked for
    // null. Tests that expect silence count plays instead.
    static const std::string& musicClip() {
        return GlobalValues::soundObj->getComponent<AudioSource>()->clip()->name();
    }
    void expectMakeUpLayout() {
        EXPECT_EQ(backdrop(), "backdrop_makeup");
        // The bars and pop-ups are shown and hidden by scale, one or zero, while the eyeball plate
        // is switched by its active flag. A check of the wrong property would pass without proving
        // anything.
        EXPECT_EQ(scaleOf("MakeUpUI"), (Vec3{1, 1, 1}));
        EXPECT_EQ(scaleOf("DressUpBar"), (Vec3{0, 0, 0}));
        EXPECT_TRUE(object("EyeBallPlate").activeSelf());
        EXPECT_EQ(scaleOf("Model"), (Vec3{1, 1, 1}));
        EXPECT_EQ(positionOf("Model"), (Vec3{0, -14.7f, 0}));
        EXPECT_EQ(scaleOf("EyeShades"), (Vec3{4.55f, 4.38f, 1}));
        EXPECT_EQ(positionOf("EyeShades"), (Vec3{0.06f, 0.5f, -5}));
        for (const char* c : {"Main Camera", "PaintCam", "HairsCam", "FrontCam"}) {
            SCOPED_TRACE(c);
            EXPECT_FLOAT_EQ(cam(c).orthographicSize, 5);
            // Only y and z are compared, because a mode switch keeps a camera's x: the fade test
            // moves PaintCam to x 1.5 and expects to find it there afterwards.
            EXPECT_FLOAT_EQ(positionOf(c).y, 0);
            EXPECT_FLOAT_EQ(positionOf(c).z, -10);
        }
    }
    void expectDressUpLayout() {
        EXPECT_EQ(backdrop(), "backdrop_dressup");
        EXPECT_EQ(scaleOf("MakeUpUI"), (Vec3{0, 0, 0}));
        EXPECT_EQ(scaleOf("DressUpPopUp"), (Vec3{0, 0, 0}));
        EXPECT_EQ(scaleOf("DressUpBar"), (Vec3{1, 1, 1}));
        EXPECT_FALSE(object("EyeBallPlate").activeSelf());
        EXPECT_EQ(scaleOf("Model"), (Vec3{0.6f, 0.6f, 1}));
        EXPECT_EQ(positionOf("Model"), (Vec3{0.22f, -8.22f, 0}));
        // The eye shades shrink with the model: 4.55 * 0.6 = 2.73, and 4.38 * 0.6 = 2.628, written
        // as 2.63. They are placed separately from the model, so a change to its scale needs these
        // numbers changed too.
        EXPECT_EQ(scaleOf("EyeShades"), (Vec3{2.73f, 2.63f, 0}));
        EXPECT_EQ(positionOf("EyeShades"), (Vec3{0.257f, 0.9f, -5}));
        for (const char* c : {"Main Camera", "PaintCam", "HairsCam", "FrontCam"}) {
            SCOPED_TRACE(c);
            EXPECT_FLOAT_EQ(cam(c).orthographicSize, 15);
            EXPECT_FLOAT_EQ(positionOf(c).y, -9);
            EXPECT_FLOAT_EQ(positionOf(c).z, -10);
        }
        // The fade test sets this to 5 before switching, so there the check proves that the switch
        // resets it.
        EXPECT_EQ(dressup().rateCount, 0);
    }
    /// From make-up mode, through the go-to-dress-up pop-up and the loading fade.
    void goToDressUp() {
        makeUp().DressUpPanel();
        world.stepSeconds(1);
        EXPECT_EQ(scaleOf("DressUpPopUp"), (Vec3{1, 1, 1}));
        makeUp().GoingForDressUp();
        // One second outlasts the fade, which is over within 0.8 s, so the caller finds the
        // dress-up layout in place.
        world.stepSeconds(1);
    }
};

TEST_F(MakeUpTest, OpensInMakeUpModeWithSalonMusicAndFreshCanvases) {
    open();
    expectMakeUpLayout();
    EXPECT_EQ(musicClip(), "Sounds/salon");
    EXPECT_EQ(test::playsOf("Music", "Sounds/dressup"), 0);
    EXPECT_TRUE(makeUp().BtnAS && makeUp().ItemAS);
    EXPECT_EQ(makeUp().refEyeShadeTex->getPixel(1, 1), Color::clear());
    EXPECT_EQ(makeUp().refBlushTex->getPixel(2, 3), Color::clear());
    // The lashes canvas starts as solid blue, unlike the eye-shade and blush canvases, which start
    // transparent.
    EXPECT_EQ(makeUp().eyeLashesTex[0]->getPixel(0, 0), Color::blue());
}

TEST_F(MakeUpTest, SoundOffStartsNoMusic) {
    // Has to come before open(), since the music starts as the scene opens.
    SettingsStore::current().setInt("Sound", 0);
    open();
    EXPECT_EQ(Audio::silent()->plays().size(), 0u);
}

TEST_F(MakeUpTest, SwitchToDressUpRunsBehindTheLoadingFade) {
    open();
    object("PaintCam").transform().setPosition({1.5f, 0, -10});
    dressup().rateCount = 5;
    makeUp().GoingForDressUp();
    // The mode number changes at once, 1 for dress-up and 0 for make-up, while the layout follows
    // only behind the fade. Code that reads the number during the fade sees the new mode with the
    // old layout.
    EXPECT_EQ(GlobalValues::selectedSceneToUse, 1);
    EXPECT_EQ(scaleOf("Loading"), (Vec3{1, 1, 1}));

    world.stepSeconds(0.5f);
    float alpha = object("Loading").getComponent<Image>()->color.a;
    EXPECT_GT(alpha, 0.5f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(backdrop(), "backdrop_makeup");  // still behind the fade

    // Now 0.8 s after the request: the layout has been swapped and the loading cover is hidden
    // again.
    world.stepSeconds(0.3f);
    expectDressUpLayout();
    EXPECT_FLOAT_EQ(positionOf("PaintCam").x, 1.5f);
    EXPECT_EQ(scaleOf("Loading"), (Vec3{0, 0, 0}));
    EXPECT_TRUE(world.logged("Scene 1"));
}

TEST_F(MakeUpTest, BackFromDressUpReachedFromMakeUpStaysInTheScene) {
    open();
    goToDressUp();
    expectDressUpLayout();

    world.tapKey(Key::Escape);
    // The tapped key is seen in this frame; the second that follows gives the pop-up time to grow
    // to full size.
    world.step();
    world.stepSeconds(1);
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{1, 1, 1}));
    EXPECT_FALSE(object("LeaveMakeUp").activeSelf());
    EXPECT_TRUE(object("LeaveDressUp").activeSelf());

    // Opening the scene has already played the salon music once. Clearing the record makes the
    // count of 1 below belong to the switch back.
    Audio::silent()->clearEvents();
    makeUp().YesToExit();
    EXPECT_EQ(MakeUpAdsProbe::requests, 1);
    EXPECT_EQ(GlobalValues::selectedSceneToUse, 0);
    EXPECT_EQ(test::playsOf("Music", "Sounds/salon"), 1);
    world.stepSeconds(0.5f);
    EXPECT_EQ(backdrop(), "backdrop_dressup");
    world.stepSeconds(0.3f);
    expectMakeUpLayout();
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{0, 0, 0}));
    EXPECT_EQ(GameObject::find("SelectionScreen"), nullptr);

    // And over again: the backdrop the first trip saved is the make-up one.
    goToDressUp();
    expectDressUpLayout();
}

TEST_F(MakeUpTest, EnteringStraightIntoDressUpSwitchesDuringCreation) {
    GlobalValues::isDirectlyUsingDressUp = true;
    GlobalValues::selectedSceneToUse = 1;
    // Loads the scene without stepping a frame, so the layout check sees only what creation itself
    // did. Both globals are set beforehand because creation reads them.
    ASSERT_TRUE(world.scenes().loadScene("MakeUp"));
    // Before any frame: no fade was needed.
    expectDressUpLayout();
    EXPECT_EQ(scaleOf("Loading"), (Vec3{0, 0, 0}));
    world.step();
    EXPECT_EQ(musicClip(), "Sounds/dressup");
    EXPECT_EQ(test::playsOf("Music", "Sounds/salon"), 0);
}

TEST_F(MakeUpTest, YesToExitLeavesForSelectionUnlessDressUpWasReachedFromMakeUp) {
    struct Case {
        const char* name;
        bool direct;
        bool throughMakeUp;  // reach dress-up mode from make-up mode first
        bool leaves;
    };
    const Case cases[] = {
        {"make-up mode", false, false, true},
        {"dress-up straight from the selection screen", true, false, true},
        {"dress-up reached from make-up", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test, so SetUp does not reset the count between them.
        MakeUpAdsProbe::requests = 0;
        GlobalValues::isDirectlyUsingDressUp = c.direct;
        GlobalValues::selectedSceneToUse = c.direct ? 1 : 0;
        open();
        // The last two cases ask to leave from the same mode and differ only in how it was
        // reached, so the mode number alone cannot decide whether to leave.
        if (c.throughMakeUp) goToDressUp();
        makeUp().YesToExit();
        world.step();
        EXPECT_EQ(MakeUpAdsProbe::requests, 1);
        // The second case ends on the selection screen and the third expects none, which holds
        // only because open() replaces whatever scene was loaded.
        EXPECT_EQ(GameObject::find("SelectionScreen") != nullptr, c.leaves);
    }
}

TEST_F(MakeUpTest, BackKeyShowsTheExitPopUpForTheModeButNotOverTheColouringScene) {
    world.addScene("Pixelart", [](Scene&) { test::make("PixelartScreen"); });
    open();
    world.tapKey(Key::Escape);
    world.step();
    world.stepSeconds(1);
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{1, 1, 1}));
    EXPECT_TRUE(object("LeaveMakeUp").activeSelf());
    EXPECT_FALSE(object("LeaveDressUp").activeSelf());
    makeUp().NoToExit();
    world.stepSeconds(1.1f);
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{0, 0, 0}));

    // An additive load keeps the make-up scene alive underneath, so its controller still runs when
    // the key is tapped and has to ignore it.
    ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
    world.tapKey(Key::Escape);
    world.step();
    world.stepSeconds(1);
    EXPECT_EQ(scaleOf("ExitPopUp"), (Vec3{0, 0, 0}));
}

TEST_F(MakeUpTest, HomeShowsAnAdvertAndLoadsHome) {
    open();
    makeUp().Home();
    EXPECT_EQ(MakeUpAdsProbe::requests, 1);
    EXPECT_TRUE(log::contains(LogLevel::Error, "Ad Shown"));
    EXPECT_GE(test::playsOf("ButtonClick", "Sounds/click"), 1);
    EXPECT_NE(GameObject::find("HomeScreen"), nullptr);
}

TEST_F(MakeUpTest, ItemPanelOpensAfterTheCategoryButtonsHideAndClosesBack) {
    open();
    // Set by hand so that the check after closing proves the flag is cleared, rather than never
    // having been set.
    makeUp().isBrushCalled = true;
    makeUp().SelectedItem(1);
    // Opening runs in two stages: after 0.35 s the category buttons are gone but the panels are
    // untouched, and by 0.95 s only the chosen panel is active.
    world.stepSeconds(0.35f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scaleOf("MakeUpBar/Viewport/Content/Group/MakeUpCategory" + std::to_string(i)),
                  (Vec3{0, 0, 0}));
    EXPECT_TRUE(object("Panel1").activeSelf());  // not opened yet
    EXPECT_TRUE(object("Panel0").activeSelf());
    world.stepSeconds(0.6f);
    EXPECT_FALSE(object("Panel0").activeSelf());
    EXPECT_TRUE(object("Panel1").activeSelf());
    EXPECT_FALSE(object("Panel2").activeSelf());
    // The panels share one scroll area, so its content must be pointed at the opened panel or a
    // drag would scroll a different one.
    EXPECT_EQ(object("ObjectPanels").getComponent<ScrollRect>()->content.get(),
              object("Panel1").getComponent<RectTransform>());
    EXPECT_EQ(scaleOf("PanelFrame"), (Vec3{1, 1, 1}));
    EXPECT_EQ(scaleOf("CloseFrame"), (Vec3{1, 1, 1}));

    makeUp().LowerSelectionButton();
    world.stepSeconds(0.35f);
    // The panel frame folds away in y only, while the close frame shrinks on all axes.
    EXPECT_EQ(scaleOf("PanelFrame"), (Vec3{1, 0, 1}));
    EXPECT_FALSE(makeUp().isBrushCalled);
    world.stepSeconds(0.5f);
    EXPECT_EQ(scaleOf("MakeUpBar/Viewport/Content/Group/MakeUpCategory0"), (Vec3{1, 1, 1}));
    EXPECT_EQ(scaleOf("CloseFrame"), (Vec3{0, 0, 0}));
}

TEST_F(MakeUpTest, BannerKeepsTheTopButtonsAtTheirBannerSpots) {
    open();
    Vec3 menu = positionOf("MenuButton");
    world.step(3);
    EXPECT_EQ(positionOf("MenuButton"), menu);
    // Set while the scene is already running: one frame is enough for the buttons to move, so the
    // flag is not read just at start-up.
    Ads_Script::Banner_Shown = true;
    world.step();
    EXPECT_EQ(positionOf("MenuButton"), positionOf("MenuButtonBannerSpot"));
    EXPECT_EQ(positionOf("DressUpButton"), positionOf("DressUpButtonBannerSpot"));
}

TEST_F(MakeUpTest, ToggleMenuOpensOneItemAfterAnotherAndCloses) {
    open();
    makeUp().ToggleManu();
    EXPECT_TRUE(makeUp().istoggleOpan);
    EXPECT_FALSE(object("MenuButton/Closed").activeSelf());
    EXPECT_TRUE(object("MenuButton/Open").activeSelf());
    world.stepSeconds(0.35f);
    EXPECT_EQ(scaleOf("HomeItem"), (Vec3{1, 1, 1}));
    EXPECT_LT(scaleOf("ShareItem").x, 0.1f);  // starts 0.4 s later
    // At 0.75 s in all, the share item has had 0.35 s since its start at 0.4 s, the same time the
    // home item needed.
    world.stepSeconds(0.4f);
    EXPECT_EQ(scaleOf("ShareItem"), (Vec3{1, 1, 1}));

    makeUp().ToggleManu();
    EXPECT_FALSE(makeUp().istoggleOpan);
    EXPECT_TRUE(object("MenuButton/Closed").activeSelf());
    EXPECT_FALSE(object("MenuButton/Open").activeSelf());
    world.stepSeconds(0.8f);
    for (const char* item : {"HomeItem", "SaveItem", "ShareItem"})
        EXPECT_EQ(scaleOf(item), (Vec3{0, 0, 0})) << item;
}

TEST_F(MakeUpTest, ToastFadesInAndOutInAboutOneAndAHalfSeconds) {
    open();
    makeUp().ToastCalled("Ad Not Loaded");
    EXPECT_EQ(object("Toast/Label").getComponent<Text>()->text, "Ad Not Loaded");
    float peakBack = 0, peakText = 0;
    int frames = 0;
    float last = -1;
    // The cap of 200 frames ends the loop even if the alpha never settles; the duration check then
    // fails.
    for (; frames < 200; ++frames) {
        world.step();
        float back = object("Toast").getComponent<Image>()->color.a;
        peakBack = std::max(peakBack, back);
        peakText = std::max(peakText, object("Toast/Label").getComponent<Text>()->color.a);
        // Two equal alphas in a row mean the fade is over, but they could also occur earlier, so
        // the first 75 frames, 1.25 s, are not considered. The expected 1.5 s is about 90 frames.
        if (back == last && frames > 75) break;  // settled
        last = back;
    }
    EXPECT_NEAR(peakBack, 0.5f, 0.03f);
    EXPECT_NEAR(peakText, 1.0f, 0.06f);
    EXPECT_NEAR(frames * test::TestWorld::FrameTime, 1.5f, 0.1f);
    EXPECT_GT(last, 0);  // the last colour written before the alpha fell to 0
    EXPECT_LT(last, 0.02f);
    EXPECT_EQ(object("Toast").getComponent<Image>()->color.r, 0.3f);
}

TEST_F(MakeUpTest, HintPulsesOnceOrHidesWhenItMayNot) {
    open();
    makeUp().StartIndication();
    world.stepSeconds(0.9f);
    EXPECT_GT(object("Indicator").getComponent<Image>()->color.a, 0.8f);
    // At 2.1 s the pulse has faded to alpha 0. When hinting is not allowed, the object is instead
    // switched off at once, without a frame passing.
    world.stepSeconds(1.2f);
    EXPECT_EQ(object("Indicator").getComponent<Image>()->color.a, 0);
    makeUp().canIndicate = false;
    makeUp().StartIndication();
    EXPECT_FALSE(object("Indicator").activeSelf());
}

TEST_F(MakeUpTest, SizeSettersReachTheirCameras) {
    open();
    const std::pair<const char*, const char*> setters[] = {{"GetValue", "Main Camera"},
                                                           {"PaintCamGetValue", "PaintCam"},
                                                           {"HairsCam", "HairsCam"},
                                                           {"mostFrontCam", "FrontCam"}};
    // The sizes run 2, 2.5, 3, 3.5, all different from each other and from the make-up size of 5.
    // A setter that also wrote to another camera would therefore be caught by the inequality
    // check.
    float size = 2;
    for (auto [method, camera] : setters) {
        SCOPED_TRACE(method);
        // The setters are called by name, so this also fails when one is no longer registered
        // under that name.
        ASSERT_TRUE(callMethod(makeUp(), method, size));
        EXPECT_FLOAT_EQ(cam(camera).orthographicSize, size);
        for (const char* other : {"Main Camera", "PaintCam", "HairsCam", "FrontCam"})
            if (std::string(other) != camera) {
                EXPECT_NE(cam(other).orthographicSize, size) << other;
            }
        size += 0.5f;
    }
}

TEST_F(MakeUpTest, EveryThirdLipRequestAnimatesTheLips) {
    open();
    for (int request = 1; request <= 2; ++request) makeUp().LipsAnimationStart();
    EXPECT_FALSE(world.logged("Got it lips"));
    EXPECT_EQ(makeUp().canLipsAnimat, 2);
    makeUp().LipsAnimationStart();
    EXPECT_TRUE(world.logged("Got it lips"));
    EXPECT_TRUE(world.logged("Payng sound"));
    EXPECT_EQ(test::playsOf("Lips", "Sounds/sparkle"), 1);
    // The count returns to 0 with the animation, so the next one again takes three requests.
    EXPECT_EQ(makeUp().canLipsAnimat, 0);
    // Shape 1, then 2 after 0.3 s, and shape 1 at the end.
    EXPECT_TRUE(object("Lips1").activeSelf());
    world.stepSeconds(0.4f);
    EXPECT_TRUE(object("Lips2").activeSelf());
    EXPECT_FALSE(object("Lips1").activeSelf());
    world.stepSeconds(1.0f);
    EXPECT_FALSE(object("Lips0").activeSelf());
    EXPECT_TRUE(object("Lips1").activeSelf());
    EXPECT_FALSE(object("Lips2").activeSelf());

    SettingsStore::current().setInt("Sound", 0);
    // Three more requests complete another round, yet the play count stays at 1: the sound setting
    // is read when the lips animate, not just when the scene opens.
    for (int request = 0; request < 3; ++request) makeUp().LipsAnimationStart();
    EXPECT_EQ(test::playsOf("Lips", "Sounds/sparkle"), 1);
}

}  // namespace
}  // namespace glim
