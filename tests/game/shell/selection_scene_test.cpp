// The selection screen: the menu music on entry, the activity buttons and their flags, the
// loading fade, the way back home, and the sparkles.
#include "game/shell/selection_scene.h"

#include <gtest/gtest.h>

#include "engine/meta/type_registry.h"
#include "game/common/lock_list.h"
#include "game/shell/first_run.h"
#include "shell_rig.h"

namespace glim {

/// Stands in for the advert service: counts full-screen advert requests.
struct ShellAdsProbe : Behaviour {
    // Static, so the count can still be read after the scene change has destroyed the object that
    // took the request. For the same reason it has to be set back to 0 by hand before each use.
    static inline int requests = 0;
    void Show_Interstitial_Ads() { ++requests; }
    // Registering the method under its name lets the screen reach it by that name, without knowing
    // this type.
    static void describe(TypeBuilder<ShellAdsProbe>& t) {
        t.method("Show_Interstitial_Ads", &ShellAdsProbe::Show_Interstitial_Ads);
    }
};
GLIM_REGISTER(ShellAdsProbe);

namespace {

using test::find;

/// Knows a scene name but cannot read its file.
struct BrokenSource : SceneSource {
    // Claiming the name while failing to prepare or build it reaches a different failure from an
    // unknown name: the lookup succeeds and the load itself goes wrong.
    std::vector<std::string> sceneNames() const override { return {"Broken"}; }
    bool hasScene(std::string_view name) const override { return name == "Broken"; }
    bool prepareScene(std::string_view) override { return false; }
    bool buildScene(std::string_view, Scene&) override { return false; }
};

// The neighbouring scenes hold one marker object each, so finding that object by name tells which
// scene is open. None of their real screens run, which keeps their start-up work from touching the
// flags and settings under test.
struct Selection : ::testing::Test {
    test::ShellRig rig;
    test::TestWorld world;

    void SetUp() override {
        ShellAdsProbe::requests = 0;
        world.addScene("Selection", [](Scene&) { test::buildSelection(); });
        world.addScene("NoSparkles", [](Scene&) { test::buildSelection(0); });
        world.addScene("Home", [](Scene&) { test::make("HomeScreen"); });
        world.addScene("MakeUp", [](Scene&) { test::make("MakeUpScreen"); });
        world.addScene("Spa", [](Scene&) { test::make("SpaScreen"); });
        world.scenes().addSource(std::make_shared<BrokenSource>());
        world.emptyScene("Boot");
        // The home screen normally leaves the persistent music object behind, but it does not run
        // here, so the fixture provides one for the selection screen to play on.
        test::persistentMusic();
    }
    SelectionScene& screen() { return *find("SelectionScreen").getComponent<SelectionScene>(); }
    // The frame length can be chosen so that a test which counts steps uses the same one from the
    // first frame on.
    void open(const char* scene = "Selection", float dt = test::TestWorld::FrameTime) {
        ASSERT_TRUE(world.scenes().loadScene(scene));
        world.step(1, dt);
    }
    static bool loaded(std::string_view marker) { return GameObject::find(marker) != nullptr; }
    static int clicks() { return test::playsOf("ButtonClick", "Sounds/click"); }
    static int menuPlays() { return test::playsOf("Music", "Sounds/MainManu"); }
    static float panelAlpha() { return find("Loading").getComponent<Image>()->color.a; }
};

// The tune restarts when the player did not come from home and Sound is not 0. From home it is
// already playing, so a restart would be heard as a jump. A stored 2 counts as on, the same as on
// the home screen.
TEST_F(Selection, MenuMusicRestartsOnlyWhenBackFromAnActivityWithSoundOn) {
    struct Case {
        const char* name;
        bool fromHome;
        int sound;
        int plays;
    };
    const Case cases[] = {
        {"from home, sound on", true, 1, 0},
        {"from an activity, sound on", false, 1, 1},
        {"from an activity, sound stored as 2", false, 2, 1},
        {"from an activity, sound off", false, 0, 0},
        {"from home, sound off", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plays are counted from the recorded audio events, so without this the third case would
        // see two plays, its own and the second case's.
        Audio::silent()->clearEvents();
        // Both values are set before open() because the screen decides about the music while it
        // starts.
        GlobalValues::isComingFromHome = c.fromHome;
        SettingsStore::current().setInt("Sound", c.sound);
        open();
        EXPECT_EQ(menuPlays(), c.plays);
        if (c.plays) {
            EXPECT_EQ(GlobalValues::soundObj->getComponent<AudioSource>()->clip()->name(),
                      "Sounds/MainManu");
        }
    }
}

TEST_F(Selection, ActivityButtonsSetTheirFlagsAndLoadBehindTheFade) {
    // DressUp and the "MakeUp" button open the same scene, so the marker cannot tell them apart.
    // The two flags do: 1 and true for DressUp, 0 and false for the others.
    struct Case {
        const char* method;
        const char* argument;  // nullptr: no argument
        const char* marker;    // an object of the scene that opens
        int selectedSceneToUse;
        bool isDirectlyUsingDressUp;
    };
    const Case cases[] = {
        {"DressUp", nullptr, "MakeUpScreen", 1, true},
        {"SelectedSceneLoading", "MakeUp", "MakeUpScreen", 0, false},
        {"SelectedSceneLoading", "Spa", "SpaScreen", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + (c.argument ? c.argument : ""));
        // Leftovers from a dress-up visit that the screen must reset when it starts.
        GlobalValues::selectedSceneToUse = 1;
        GlobalValues::isDirectlyUsingDressUp = true;
        GlobalValues::isComingFromHome = true;
        open();
        // The reset belongs to the start of the screen. Without it, a visit to the make-up scene
        // after a dress-up visit would still carry the dress-up flags.
        EXPECT_EQ(GlobalValues::selectedSceneToUse, 0);
        EXPECT_FALSE(GlobalValues::isDirectlyUsingDressUp);

        int before = clicks();
        Arg arg;
        if (c.argument) arg = std::string(c.argument);
        ASSERT_TRUE(callMethod(screen(), c.method, arg));
        EXPECT_GE(clicks(), before + 1);
        // Cleared on leaving for an activity, so that the selection screen restarts the menu tune
        // when the player returns.
        EXPECT_FALSE(GlobalValues::isComingFromHome);
        // The flags are already set when the call returns, before the fade begins. They are
        // checked again after the load, because the scene that opens must still find them.
        EXPECT_EQ(GlobalValues::selectedSceneToUse, c.selectedSceneToUse);
        EXPECT_EQ(GlobalValues::isDirectlyUsingDressUp, c.isDirectlyUsingDressUp);
        EXPECT_TRUE(find("Loading").activeSelf());

        // Alpha rises by 1.5 a second, so after 0.5 s it is about 0.75 and after 1 s it is well
        // past the 0.67 s that a full fade takes.
        world.stepSeconds(0.5f);
        EXPECT_FALSE(loaded(c.marker));  // still fading
        world.stepSeconds(0.5f);
        EXPECT_TRUE(loaded(c.marker));
        EXPECT_EQ(GlobalValues::selectedSceneToUse, c.selectedSceneToUse);
        EXPECT_EQ(GlobalValues::isDirectlyUsingDressUp, c.isDirectlyUsingDressUp);
    }
}

TEST_F(Selection, FadeStartsTheLoadOnTheFirstStepPastFullAlpha) {
    // Frames of 1/6 s raise alpha by exactly 0.25 a step, so it lands on 1.0 once.
    const float dt = 1.0f / 6.0f;
    open("Selection", dt);
    screen().SelectedSceneLoading("Spa");
    EXPECT_TRUE(find("Loading").activeSelf());
    // The first sample is taken before any step, so the list also shows that the panel starts
    // fully transparent.
    std::vector<float> seen{panelAlpha()};
    for (int i = 0; i < 4; ++i) {
        world.step(1, dt);
        // Checked before the alpha is read, since the panel goes away with the selection scene and
        // the lookup would then have nothing to find.
        ASSERT_FALSE(loaded("SpaScreen")) << "loaded at alpha " << seen.back();
        seen.push_back(panelAlpha());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1.0f}));
    // Four steps bring alpha to exactly 1.0 and do not load. The fifth does, so at this frame
    // length the scene opens 5/6 s after the press.
    world.step(1, dt);
    EXPECT_TRUE(loaded("SpaScreen"));
}

// "Nowhere" is known to no source, while "Broken" is known but cannot be read. Both must end the
// same way: a log line, the panel hidden and the old screen still in place.
TEST_F(Selection, SceneThatCannotLoadHidesThePanelAndLeavesTheScreenUsable) {
    for (const char* scene : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(scene);
        open();
        log::clearCaptured();
        screen().SelectedSceneLoading(scene);
        world.stepSeconds(1.0f);
        EXPECT_TRUE(loaded("SelectionScreen"));
        EXPECT_FALSE(find("Loading").activeSelf());
        EXPECT_TRUE(world.logged(std::string("scene '") + scene + "' could not be loaded"));

        // A second request after the failure must fade and load as usual, which shows that the
        // failed one left no state behind to block it.
        screen().SelectedSceneLoading("Spa");
        world.stepSeconds(1.0f);
        EXPECT_TRUE(loaded("SpaScreen"));
    }
}

TEST_F(Selection, BackToHomeAsksForAnAdvertAndLoadsHomeEvenWithoutOne) {
    struct Case {
        const char* name;
        bool backKey;
        bool advertService;
    };
    const Case cases[] = {
        {"button, advert service", false, true},
        {"back key, advert service", true, true},
        {"button, no advert service", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellAdsProbe::requests = 0;
        open();
        // Made after open(), so it belongs to the selection scene and goes away with it. That is
        // why the last case really has no advert service.
        if (c.advertService) test::make("Ads").addComponent<ShellAdsProbe>();
        int before = clicks();
        if (c.backKey) {
            world.tapKey(Key::Escape);
            world.step();
        } else {
            screen().BackToHome();
        }
        // Going home does not use the fade: the button loads within the call and the back key
        // within one step. A missing advert service must not hold it up.
        EXPECT_TRUE(loaded("HomeScreen"));
        EXPECT_EQ(ShellAdsProbe::requests, c.advertService ? 1 : 0);
        EXPECT_EQ(clicks(), before + 1);
    }
}

// Started here on a fresh data folder, the dress-up showed every item locked, the free ones too,
// and no unlock could land (the lists are the home screen's first-run work).
TEST_F(Selection, AGameStartedHereHasItsLockListsAndLeavesTheSoundAlone) {
    open();
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(SettingsStore::current().getString(std::to_string(c)),
                  FirstRun::DefaultLockLists[static_cast<std::size_t>(c)]);
    // The selection screen fills in the lock lists only. The sound default is left to the home
    // screen, so the key must still be absent here.
    EXPECT_FALSE(SettingsStore::current().hasKey("Sound"));

    // Item 3 of category 0 is locked by default, so its flag goes from 1 to 0. The second start
    // must keep that 0 instead of writing the default list again.
    LockList::unlockItem(0, 3);
    open();
    EXPECT_EQ(SettingsStore::current().getString("0"), "0,0,0,0,1,0,1,1,1,1,1,1,1,1");
}

// At 0.45 s the first building has begun to grow while the last is still at 0, which shows the
// stagger. They settle at a scale of 0.8, not 1.
TEST_F(Selection, BuildingsScaleInOneAfterAnother) {
    open("NoSparkles");
    world.stepSeconds(0.45f);
    EXPECT_GT(find("Spa").transform().localScale().x, 0);
    EXPECT_EQ(find("DressUp").transform().localScale().x, 0);
    world.stepSeconds(1.0f);
    for (const char* b : {"Spa", "MakeUp", "DressUp"})
        EXPECT_FLOAT_EQ(find(b).transform().localScale().x, 0.8f) << b;
}

TEST_F(Selection, SparklesPlayAtOneOfTheFirstThree) {
    open();
    // Counts how many of the three are playing rather than naming one, because the test does not
    // fix which of them is picked. None may play just before 2 s, and exactly one just after.
    auto playing = [] {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += find("Sparkle" + std::to_string(i)).getComponent<ParticleSystem>()->isPlaying();
        return n;
    };
    world.stepSeconds(1.9f);
    EXPECT_EQ(playing(), 0);
    world.stepSeconds(0.2f);
    EXPECT_EQ(playing(), 1);
}

TEST_F(Selection, TooFewSparklesIsAWarningNotACrash) {
    open("NoSparkles");
    // Waits past the 2 s mark at which a sparkle would be picked, so the choice is really
    // attempted with none to choose from.
    world.stepSeconds(2.1f);
    EXPECT_TRUE(world.logged("particle system"));
    EXPECT_TRUE(loaded("SelectionScreen"));
}

}  // namespace
}  // namespace glim
