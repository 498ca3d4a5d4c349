// The home screen: first start, the title timeline, the sound switch, the banner, and coming back.
#include "game/shell/home.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/meta/type_registry.h"
#include "engine/tween/tween.h"
#include "shell_rig.h"

namespace glim {
namespace {

using test::find;

// The rig is declared before the world, so it is constructed first and destroyed last. SetUp only
// registers how to build the scenes. Nothing is loaded until a test calls open(), which leaves
// room to write settings before the home screen starts.
struct HomeScreen : ::testing::Test {
    test::ShellRig rig;
    test::TestWorld world;

    void SetUp() override {
        world.addScene("Home", [](Scene&) { test::buildHome(); });
        world.addScene("Selection", [](Scene&) { test::buildSelection(); });
    }
    Home& home() { return *find("HomeScreen").getComponent<Home>(); }
    // Loads the scene and runs one frame, because the screen does its start-up work in that frame
    // and not inside loadScene. A failed ASSERT here returns from this helper only, so the calling
    // test would carry on.
    void open() {
        ASSERT_TRUE(world.scenes().loadScene("Home"));
        world.step();
    }
    static Vec3 pos(std::string_view name) { return find(name).transform().position(); }
    static float scale(std::string_view name) { return find(name).transform().localScale().x; }
    static bool shown(std::string_view name) { return find(name).activeSelf(); }
    static bool wiggles(std::string_view name) {
        return find(name).getComponent<ButtonWiggle>()->enabled();
    }
    /// Mute flags of the music object and each of its children.
    static std::vector<bool> mutes() {
        // Reads the object the game itself kept in soundObj, not one looked up by name, so it
        // still gives the right answer when a reloaded scene holds a second "Music". It needs
        // soundObj to be set, so call it only once a screen has started.
        GameObject* music = GlobalValues::soundObj.get();
        std::vector<bool> out{music->getComponent<AudioSource>()->mute()};
        for (int i = 0; i < music->childCount(); ++i)
            out.push_back(music->child(i)->getComponent<AudioSource>()->mute());
        return out;
    }
};

TEST_F(HomeScreen, FirstStartWritesSettingsAndPlaysTheMenuMusicUnmuted) {
    open();
    auto& store = SettingsStore::current();
    EXPECT_EQ(store.getInt("Sound"), 1);
    EXPECT_EQ(store.getInt("isSoundCalled"), 1);
    EXPECT_EQ(store.getInt("isStringsInstanstiated"), 1);
    EXPECT_TRUE(world.logged("Locked Items"));

    GameObject* music = GlobalValues::soundObj.get();
    ASSERT_NE(music, nullptr);
    // The object kept is the one the scene built, not a copy. The scene check below shows that it
    // was moved into the persistent scene, which is how it outlives a scene change.
    EXPECT_EQ(music, &find("Music"));
    EXPECT_TRUE(GlobalValues::isSoundInstantiated);
    EXPECT_EQ(music->scene(), &world.scenes().persistentScene());
    AudioSource& source = *music->getComponent<AudioSource>();
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "Sounds/MainManu");
    EXPECT_TRUE(source.isPlaying());
    // One flag for the music object, then one for each of its three children. A child left out of
    // the muting would show up as a single odd value.
    EXPECT_EQ(mutes(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(shown("SoundButton/On"));
    EXPECT_FALSE(shown("SoundButton/Off"));
    EXPECT_TRUE(GlobalValues::isComingFromHome);
}

TEST_F(HomeScreen, TimelineMovesGirlsShowsTitleThenPlayButtonAndLowerRow) {
    open();
    const Vec3 girl2Start{8, -2, 0};

    // open() has already used one frame, so that frame is taken off to land 0.49 s after the
    // start. The later waits are written as the difference between two such absolute times, for
    // example 3.6 - 1.5 = 2.1 s.
    world.stepSeconds(0.49f - test::TestWorld::FrameTime);
    // The first girl is nearly there; the second has not set off; nothing else shows.
    EXPECT_GT(pos("Girl1").x, -2.6f);
    EXPECT_LT(pos("Girl1").x, -2.0f);
    EXPECT_EQ(pos("Girl2"), girl2Start);
    EXPECT_EQ(scale("Title"), 0);
    EXPECT_EQ(scale("Play"), 0);

    world.stepSeconds(1.5f - 0.49f);
    EXPECT_NEAR(pos("Girl1").x, -2, 1e-4);
    EXPECT_NEAR(pos("Girl1").y, -3, 1e-4);
    EXPECT_NEAR(pos("Girl2").x, 3, 1e-4);
    EXPECT_NEAR(pos("Girl2").y, -3, 1e-4);
    EXPECT_NEAR(scale("Title"), 1, 0.1f);
    EXPECT_EQ(scale("Play"), 0);
    // The stages are chained: LowerPanel is pending at 1.5 s while PlayBtn is not, and by 3.6 s
    // LowerPanel has run and PlayBtn is the one waiting.
    EXPECT_TRUE(home().isInvoking("LowerPanel"));
    EXPECT_FALSE(home().isInvoking("PlayBtn"));

    world.stepSeconds(3.6f - 1.5f);
    // Title gone again, play button in; the lower row has its tweens queued but is still hidden.
    EXPECT_FLOAT_EQ(scale("Title"), 0);
    // A scale of 0 alone could be a passing moment in a tween. With no tween left on the title,
    // nothing queued can bring it back.
    EXPECT_EQ(Tween::count(find("Title")), 0);
    EXPECT_FLOAT_EQ(scale("Play"), 1);
    EXPECT_FALSE(home().isInvoking("LowerPanel"));
    EXPECT_TRUE(home().isInvoking("PlayBtn"));
    for (const char* b : {"Lower0", "Lower1", "Lower2"}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(scale(b), 0);
        // A queued tween with the scale still at 0 means the button is waiting out its delay. The
        // wiggle must stay off until the button has arrived.
        EXPECT_EQ(Tween::count(find(b)), 1);
        EXPECT_FALSE(wiggles(b));
    }

    world.stepSeconds(5.2f - 3.6f);
    // PlayBtn ran at 5.1 s: the play button pulses, the lower row is in and rocking.
    EXPECT_EQ(Tween::count(find("Play")), 1);
    // The check falls 0.1 s after PlayBtn ran, part of the way through a pulse, so the scale has
    // to lie strictly between 1.0 and 1.1. A button that had not begun to pulse would sit at
    // exactly 1 and fail.
    EXPECT_GT(scale("Play"), 1.0f);
    EXPECT_LT(scale("Play"), 1.1f);
    EXPECT_TRUE(home().isInvoking("PlayPS"));
    for (const char* b : {"Lower0", "Lower1", "Lower2"}) {
        SCOPED_TRACE(b);
        EXPECT_FLOAT_EQ(scale(b), 1);
        EXPECT_TRUE(wiggles(b));
    }
    auto& sparkle = *find("Sparkle").getComponent<ParticleSystem>();
    EXPECT_FALSE(sparkle.isPlaying());

    // PlayBtn ran at 5.1 s, so the sparkle is due at 8.1 s. Looking at 8.3 s leaves 0.2 s of slack
    // for frame rounding.
    world.stepSeconds(8.3f - 5.2f);  // first PlayPS 3 s after PlayBtn
    EXPECT_TRUE(sparkle.isPlaying());
}

// With no lower buttons there is no button tween to wait for, so the rest of the timeline must not
// hang on one finishing. PlayBtn has to be pending at 3.6 s and done by 5.2 s, the same as with a
// full row.
TEST_F(HomeScreen, EmptyLowerRowStillSchedulesPlayBtn) {
    world.addScene("Bare", [](Scene&) { test::buildHome(0); });
    ASSERT_TRUE(world.scenes().loadScene("Bare"));
    world.stepSeconds(3.6f);
    EXPECT_TRUE(home().isInvoking("PlayBtn"));
    world.stepSeconds(5.2f - 3.6f);
    EXPECT_EQ(Tween::count(find("Play")), 1);
    EXPECT_TRUE(home().isInvoking("PlayPS"));
}

// Any stored value other than 0 counts as on, negative ones included. The first press therefore
// turns 2 or -5 into 0, and the second writes a plain 1, so the odd value does not come back.
TEST_F(HomeScreen, SoundToggleWritesTheSwitch) {
    struct Case {
        int stored;
        int afterOne;
        int afterTwo;
    };
    const Case cases[] = {{1, 0, 1}, {0, 1, 0}, {2, 0, 1}, {-5, 0, 1}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written after open(), straight into the store, so each press must read the current
        // setting and not a value remembered from the start of the screen.
        SettingsStore::current().setInt("Sound", c.stored);
        home().SoundOnOff();
        EXPECT_EQ(SettingsStore::current().getInt("Sound"), c.afterOne);
        home().SoundOnOff();
        EXPECT_EQ(SettingsStore::current().getInt("Sound"), c.afterTwo);
    }
}

TEST_F(HomeScreen, SoundsMutesTheMusicObjectAndSwapsTheButtonPicture) {
    open();
    world.step(10);
    // Called by its registered name, so this also fails if the method is missing from the type
    // registry. The later press calls it directly.
    ASSERT_TRUE(callMethod(home(), "SoundOnOff"));  // on -> off
    EXPECT_EQ(mutes(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(shown("SoundButton/On"));
    EXPECT_TRUE(shown("SoundButton/Off"));

    world.step(10);
    // Counted while the sound is off, so the comparison below isolates the one play that switching
    // back on must add.
    int before = test::playsOf("Music", "Sounds/MainManu");
    home().SoundOnOff();  // off -> on: unmuted, and the tune starts over
    EXPECT_EQ(mutes(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(shown("SoundButton/On"));
    EXPECT_FALSE(shown("SoundButton/Off"));
    EXPECT_EQ(test::playsOf("Music", "Sounds/MainManu"), before + 1);
}

TEST_F(HomeScreen, SoundOffStaysMutedAcrossScenesUntilOnePress) {
    // With this marker already set, the first-run code treats the sound setting as written and
    // leaves the 0 below alone. Without it, the start would put Sound back to 1.
    SettingsStore::current().setInt("isSoundCalled", 1);
    SettingsStore::current().setInt("Sound", 0);
    open();
    // With the sound off the tune is not started at all, which is stricter than playing it muted.
    EXPECT_EQ(test::playsOf("Music", "Sounds/MainManu"), 0);
    EXPECT_EQ(mutes(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(shown("SoundButton/Off"));

    home().Play();
    world.step(5);
    ASSERT_NE(GameObject::find("SelectionScreen"), nullptr);
    EXPECT_EQ(mutes(), (std::vector<bool>{true, true, true, true}));

    ASSERT_TRUE(world.scenes().loadScene("Home"));
    world.step();
    EXPECT_EQ(mutes(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(shown("SoundButton/On"));
    EXPECT_TRUE(shown("SoundButton/Off"));

    home().SoundOnOff();
    EXPECT_EQ(mutes(), (std::vector<bool>{false, false, false, false}));
    // The total is counted from the start of the test, so it also proves that neither the
    // selection screen nor the second visit home started the tune. The single press did.
    EXPECT_EQ(test::playsOf("Music", "Sounds/MainManu"), 1);
}

TEST_F(HomeScreen, ReturningKeepsTheFirstMusicObjectAndRestartsTheTune) {
    open();
    GameObject* music = GlobalValues::soundObj.get();
    int plays = test::playsOf("Music", "Sounds/MainManu");
    home().Play();
    world.step(30);
    ASSERT_TRUE(world.scenes().loadScene("Home"));
    // Cleared between the load and the step, because the first visit logged "Locked Items" and the
    // second visit's start-up runs in the step. What is captured from here on belongs to the
    // return alone.
    log::clearCaptured();
    world.step();

    EXPECT_EQ(GlobalValues::soundObj.get(), music);
    int persistentMusic = 0;
    Scene& kept = world.scenes().persistentScene();
    for (std::size_t i = 0; i < kept.rootCount(); ++i)
        persistentMusic += kept.root(i)->name() == "Music";
    EXPECT_EQ(persistentMusic, 1);
    EXPECT_EQ(music->scene(), &kept);
    // The scene's own copy stays silent.
    int copies = 0;
    for (auto* s : GameObject::findObjectsOfType<AudioSource>(true))
        if (s->gameObject().name() == "Music" && &s->gameObject() != music) {
            // The reloaded scene builds its own "Music" beside the kept one. Counting the copies,
            // and requiring exactly one, stops the silence check from passing just because the
            // loop found nothing.
            ++copies;
            EXPECT_FALSE(s->isPlaying());
        }
    EXPECT_EQ(copies, 1);
    EXPECT_GT(test::playsOf("Music", "Sounds/MainManu"), plays);
    EXPECT_TRUE(music->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(world.logged("Locked Items"));
}

TEST_F(HomeScreen, BannerKeepsTheSoundButtonAtItsTopPlace) {
    open();
    world.step(3);
    EXPECT_EQ(pos("SoundButton"), Vec3(4, -8, 0));  // no banner: it stays put

    Ads_Script::Banner_Shown = true;
    world.step();
    EXPECT_EQ(pos("SoundButton"), Vec3(4, 8, 0));
    // Moving the button away shows that its place is set again on a later frame while the banner
    // is up, not just once when the banner appears.
    find("SoundButton").transform().setPosition({0, 0, 0});
    world.step();
    EXPECT_EQ(pos("SoundButton"), Vec3(4, 8, 0));
}

TEST_F(HomeScreen, ButtonsOpenLinksLoadSelectionAndBackKeyQuits) {
    open();
    home().LikeUs();
    home().RateUs();
    EXPECT_EQ(rig.links->opened,
              (std::vector<std::string>{GlobalValues::likeUs, GlobalValues::rateUs}));
    // Opening the store page does not by itself mark the game as rated.
    EXPECT_EQ(SettingsStore::current().getInt("isRated"), 0);

    EXPECT_FALSE(world.runtime().quitRequested());
    // The key press is picked up by the next frame, so the quit request can be seen only after the
    // step.
    world.tapKey(Key::Escape);
    world.step();
    EXPECT_TRUE(world.runtime().quitRequested());

    // Play() loads the selection scene within the call, so its object can be found without
    // stepping a frame.
    home().Play();
    EXPECT_NE(GameObject::find("SelectionScreen"), nullptr);
}

}  // namespace
}  // namespace glim
