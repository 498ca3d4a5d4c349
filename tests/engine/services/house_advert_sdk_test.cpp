// The desktop house adverts: load delay and fill from the settings, the banner strip at the top,
// and the full-screen advert that covers the game until its close button is tapped.
#include "engine/services/house_advert_sdk.h"

#include <gtest/gtest.h>

#include "engine/gfx/screen.h"
#include "engine/services/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Runs the desktop advert service inside a small simulated game and watches what it reports and
// draws. A test writes the load delay and fill flag to an in-memory settings store, attaches its
// callbacks, asks for a load, then steps the world so that time passes and the outcome arrives.
// The callbacks bump shared counters, which the tests compare with exact numbers to catch missing
// and repeated notifications alike. Overlays are inspected through the concrete desktop types, and
// taps and keys are fed as input to learn whether the advert or the game receives them.
struct HouseAdverts : ::testing::Test {
    // Members are destroyed in reverse order, so the world goes first and this reference last. By
    // then the destructor body has already withdrawn the SDK from Services.
    std::shared_ptr<HouseAdvertSdk> sdk;
    test::TestWorld world;
    int loaded = 0, failed = 0, closed = 0;
    std::string reason;

    // The screen size is fixed first because the geometry checks below are written for 1080 by
    // 1920. The world already exists here, as members are built before this body runs. "Other" is
    // registered so that tests have a second scene to change to.
    HouseAdverts() {
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        sdk = std::make_shared<HouseAdvertSdk>();
        Services::set<AdvertSdk>(sdk);
        world.addScene("Other", [](Scene&) {});
        world.emptyScene();
    }
    // Services and the current settings store are global, so both are cleared here; otherwise the
    // next test would start with this one's SDK and values.
    ~HouseAdverts() override {
        Services::reset<AdvertSdk>();
        SettingsStore::setCurrent(nullptr);
    }
    // The delay is in milliseconds and fill is 1 for an advert or 0 for none. The tests call this
    // before they create and load an advert.
    void settings(int delayMs, int fill) {
        SettingsStore::current().setInt(HouseAdvertSdk::LoadDelayKey, delayMs);
        SettingsStore::current().setInt(HouseAdvertSdk::FillKey, fill);
    }
    // A template, since banners and full-screen adverts name these two callbacks alike. Attach it
    // before load, so that no result is missed. The callbacks capture the fixture, which must
    // outlive their use.
    template <class View>
    void listen(View& view) {
        view.onLoaded = [this] { ++loaded; };
        view.onFailedToLoad = [this](const std::string& r) {
            ++failed;
            reason = r;
        };
    }
    /// Steps until `seconds` of real time have passed since `from`.
    void runTo(double from, double seconds) {
        while (world.runtime().realtime() < from + seconds - 1e-6) world.step();
    }
    // Press and release are both queued before the single step, so the whole tap is handled in one
    // frame.
    void tap(Vec2 p) {
        world.input().feedPointerDown(0, p);
        world.input().feedPointerUp(0, p);
        world.step();
    }
    // A missing object gives an empty rectangle, so a failed findChild shows up as a failed
    // comparison and not as a crash. An object that does exist must have a RectTransform.
    static Rect screenRectOf(GameObject* g) {
        return g ? g->getComponent<RectTransform>()->screenRect() : Rect{};
    }
};

TEST_F(HouseAdverts, LoadsFinishAfterTheSetDelayAndFillOnlyWhenTheSettingsSaySo) {
    struct Case {
        const char* name;
        bool banner;
        int fill;
    };
    const Case cases[] = {
        {"banner that fills", true, 1},
        {"banner without fill", true, 0},
        {"full-screen advert that fills", false, 1},
        {"full-screen advert without fill", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share one fixture, so the counters and the captured log start afresh for
        // each. Without that, the "no fill" line of the second case could still be found in the
        // third, which expects none.
        loaded = failed = 0;
        log::clearCaptured();
        settings(300, c.fill);
        std::shared_ptr<BannerView> banner;
        std::shared_ptr<FullScreenAdvert> advert;
        if (c.banner) {
            banner = sdk->createBanner("unit-b", BannerSize::Standard, BannerPosition::Top);
            listen(*banner);
            banner->load({});
        } else {
            advert = sdk->createFullScreen("unit-f");
            listen(*advert);
            advert->load({});
        }
        // Both waits count from this moment. The delay of 300 ms is bracketed: nothing may have
        // arrived at 0.28 s, and the result must be there soon after 0.32 s.
        double asked = world.runtime().realtime();
        runTo(asked, 0.28);
        EXPECT_EQ(loaded + failed, 0) << "too early";
        runTo(asked, 0.32);
        // One more frame, so that a load finishing right at the end of the wait has had its
        // callback.
        world.step();
        EXPECT_EQ(loaded, c.fill);
        // With fill 1 this expects one load and no failure; with fill 0, no load and one failure.
        EXPECT_EQ(failed, 1 - c.fill);
        EXPECT_EQ(world.logged("no fill"), c.fill == 0);
        if (c.fill == 0) {
            EXPECT_EQ(reason, "no fill");
        }
        if (banner) {
            // The SDK hands out the general banner type. The cast is valid because this SDK makes
            // its own Banner, and it gives access to the overlay.
            auto& house = static_cast<HouseAdvertSdk::Banner&>(*banner);
            EXPECT_EQ(house.visible(), c.fill == 1);
            EXPECT_EQ(house.overlay() != nullptr, c.fill == 1);
        } else {
            EXPECT_EQ(advert->isLoaded(), c.fill == 1);
        }
        // A further second would expose a second callback for the same load.
        world.stepSeconds(1);
        EXPECT_EQ(loaded + failed, 1) << "one notification per load";
    }
}

TEST_F(HouseAdverts, BannerIsAStripAcrossTheTopAboveTheGameAndOutlivesSceneChanges) {
    settings(0, 1);
    auto banner = sdk->createBanner("unit-b", BannerSize::Standard, BannerPosition::Top);
    auto& house = static_cast<HouseAdvertSdk::Banner&>(*banner);
    banner->hide();  // an arriving advert shows itself all the same
    banner->load({});
    // Even with a delay of 0 the result is not looked for straight after load; the test gives it
    // two frames.
    world.step(2);
    ASSERT_TRUE(house.visible());
    GameObject* overlay = house.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->getComponent<Canvas>()->sortingOrder, 1000);
    // Screen y grows upwards, so a strip 160 high at the top starts at 1920 - 160 = 1760 and ends
    // at 1920.
    EXPECT_EQ(screenRectOf(overlay->findChild("Strip")), Rect(0, 1920 - 160, 1080, 160));

    ASSERT_TRUE(world.scenes().loadScene("Other"));
    world.step();
    // The same pointer after the scene change shows that the overlay was carried over, not built
    // anew.
    EXPECT_EQ(house.overlay(), overlay);
    EXPECT_TRUE(overlay->activeInHierarchy());

    banner->hide();
    EXPECT_FALSE(overlay->activeSelf());
    banner->show();
    EXPECT_TRUE(overlay->activeSelf());
    banner->destroy();
    world.step();
    // The banner is asked, not the saved pointer, which must not be used once the overlay is
    // destroyed.
    EXPECT_EQ(house.overlay(), nullptr);
}

TEST_F(HouseAdverts, TheBannerKeepsOutOfAPictureOfTheGameForThatFrameAndTheNext) {
    settings(0, 1);
    auto banner = sdk->createBanner("unit-b", BannerSize::Standard, BannerPosition::Top);
    auto& house = static_cast<HouseAdvertSdk::Banner&>(*banner);
    banner->load({});
    world.step(2);
    GameObject* overlay = house.overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->activeSelf());

    // The overlay is switched off at once, is still off after one step and is back after the
    // second. Visibility as the game sees it is kept apart from the overlay's active flag, which
    // is why visible() stays true meanwhile.
    sdk->stepAsideForCapture();
    EXPECT_FALSE(overlay->activeSelf()) << "out of the frame being drawn";
    banner->show();
    EXPECT_FALSE(overlay->activeSelf()) << "a show meanwhile does not bring it into the picture";
    EXPECT_TRUE(house.visible()) << "the game still sees a banner, so its buttons stay put";
    world.step();
    EXPECT_FALSE(overlay->activeSelf()) << "and out of the next one";
    world.step();
    EXPECT_TRUE(overlay->activeSelf());

    banner->hide();
    sdk->stepAsideForCapture();
    // Three steps go one past the point where a shown banner came back above.
    world.step(3);
    EXPECT_FALSE(overlay->activeSelf()) << "a hidden banner stays hidden afterwards";
}

TEST_F(HouseAdverts, FullScreenAdvertCoversTheGameUntilItsCloseButtonIsTapped) {
    settings(0, 1);
    auto advert = sdk->createFullScreen("unit-f");
    auto& house = static_cast<HouseAdvertSdk::FullScreen&>(*advert);
    listen(*advert);
    advert->onClosed = [this] { ++closed; };
    advert->load({});
    world.step(2);
    ASSERT_TRUE(advert->isLoaded());

    advert->show();
    EXPECT_FALSE(advert->isLoaded()) << "shown at most once";
    ASSERT_TRUE(house.showing());
    // The game changes scene right after asking; the advert stays.
    ASSERT_TRUE(world.scenes().loadScene("Other"));
    world.step();
    ASSERT_TRUE(house.showing());

    // A button of the new scene under the advert, as big as the screen.
    GameObject& canvas = GameObject::create("GameCanvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>().sortingOrder = 100;
    GameObject& play = GameObject::create("Play", &canvas);
    auto& rt = play.addComponent<RectTransform>();
    // Anchors from corner to corner with no extra size stretch the button over its whole parent,
    // so a tap at any point of the screen would hit it if the advert let it through.
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    play.addComponent<Image>();
    int plays = 0;
    play.addComponent<Button>().onClick.addListener([&] { ++plays; });
    world.step();

    GameObject* overlay = house.overlay();
    Rect close = screenRectOf(overlay->findChild("Close"));
    // The close button must be at least 120 by 120, with its centre right of x = 810 and above y =
    // 1632, and must not stick out at the right or the top.
    EXPECT_GE(close.width, 120);
    EXPECT_GE(close.height, 120);
    EXPECT_GT(close.center().x, 1080 * 0.75f);
    EXPECT_GT(close.center().y, 1920 * 0.85f);
    EXPECT_LE(close.xMax(), 1080);
    EXPECT_LE(close.yMax(), 1920);

    tap({540, 960});  // on the advert, not its close button
    EXPECT_TRUE(house.showing());
    EXPECT_EQ(closed, 0);

    tap(close.center());
    EXPECT_FALSE(house.showing());
    world.step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(plays, 0) << "no tap reached the game through the advert";
    // This is the point that was tapped while the advert was up. The count going from 0 to 1
    // proves that the button was able to receive taps, so the zero before it means something.
    tap({540, 960});
    EXPECT_EQ(plays, 1) << "the game takes taps again once it is closed";

    // An advert that has been shown is used up: showing it again without a new load opens nothing
    // and reports no second close.
    advert->show();
    EXPECT_FALSE(house.showing());
    world.step(2);
    EXPECT_EQ(closed, 1);
}

/// Counts the back-key presses the game sees, as a screen's controller would.
struct BackKeyWatcher : Behaviour {
    int presses = 0;
    void update() override {
        if (Runtime::current().input().keyDown(Key::Escape)) ++presses;
    }
};

TEST_F(HouseAdverts, TheBackKeyClosesAFullScreenAdvertAndDoesNotReachTheGame) {
    settings(0, 1);
    // The watcher lives in the current scene. This test does not change scene, so the watcher is
    // still there to count the second key press.
    auto& watcher = GameObject::create("Game").addComponent<BackKeyWatcher>();
    auto advert = sdk->createFullScreen("unit-f");
    auto& house = static_cast<HouseAdvertSdk::FullScreen&>(*advert);
    advert->onClosed = [this] { ++closed; };
    advert->load({});
    world.step(2);
    advert->show();
    ASSERT_TRUE(house.showing());

    world.input().feedKeyTap(Key::Escape);
    // Two frames give the game a chance to see the key late as well; the count of 0 below covers
    // both.
    world.step(2);
    EXPECT_FALSE(house.showing());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watcher.presses, 0);

    // With no advert up, the key is the game's again.
    world.input().feedKeyTap(Key::Escape);
    world.step();
    EXPECT_EQ(watcher.presses, 1);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace glim
