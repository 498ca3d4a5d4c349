// The advert service: one instance across scenes, the banner's timing and hiding, the full-screen
// advert's load-show-close-reload cycle, and asking for one by message.
#include "game/ads/ads_script.h"

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ads_rig.h"
#include "engine/meta/type_registry.h"
#include "game/common/ads_calling.h"
#include "game/common/global_values.h"
#include "support/test_world.h"

namespace glim {

/// A scene controller that asks for a full-screen advert just before it changes scene.
struct LeavingScene : AdsCalling {
    // The order matters: an exception escaping from the advert call would skip loadScene and leave
    // the player on the old screen. The AdsCalling test below relies on this to notice one.
    void Leave() {
        googleInterstitialAds();
        Runtime::current().scenes().loadScene("Next");
    }
    static void describe(TypeBuilder<LeavingScene>& t) {
        t.base<AdsCalling>().method("Leave", &LeavingScene::Leave);
    }
};
GLIM_REGISTER(LeavingScene);

/// An "Ads" object whose advert call fails.
struct BrokenAdvertService : Behaviour {
    // Throws instead of doing nothing, so the caller has to survive a failure inside the message,
    // not just a missing receiver. It is described under the same name as the real service's
    // method so that the message reaches it.
    void Show_Interstitial_Ads() { throw std::runtime_error("advert SDK crashed"); }
    static void describe(TypeBuilder<BrokenAdvertService>& t) {
        t.method("Show_Interstitial_Ads", &BrokenAdvertService::Show_Interstitial_Ads);
    }
};
GLIM_REGISTER(BrokenAdvertService);

namespace {

using Banner = RecordingAdvertSdk::Banner;
using FullScreen = RecordingAdvertSdk::FullScreen;

// The rig is declared before the world, so the statics are reset and the recording SDK installed
// before any scene object exists, and the world is destroyed first at the end. SetUp only
// registers the scenes; the service does not exist until open() has loaded Home. Selection carries
// a bootstrap of its own, while Next has none.
struct AdvertService : ::testing::Test {
    test::AdsRig rig;
    test::TestWorld world;
    double started = 0;

    void SetUp() override {
        world.addScene("Home", [](Scene&) { test::bootstrap(); });
        world.addScene("Selection", [](Scene&) { test::bootstrap(); });
        world.addScene("Next", [](Scene&) { GameObject::create("NextScreen"); });
    }
    /// Loads Home and runs the frame in which the service starts.
    void open() {
        ASSERT_TRUE(world.scenes().loadScene("Home"));
        world.step();
        started = world.runtime().time();
        ASSERT_TRUE(Ads_Script::current);
    }
    /// Steps until `seconds` of game time have passed since the service started.
    void runTo(double seconds) {
        while (world.runtime().time() < started + seconds - 1e-6) world.step();
    }
    // Valid only after open(), as it dereferences the current service.
    Ads_Script& service() { return *Ads_Script::current.get(); }
    static int count(const std::vector<std::string>& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(AdvertService, ASecondBootstrapRemovesItsCopyAndLeavesTheFirstServiceAlone) {
    open();
    // By 1.1 s the first service has requested its banner (0.5 s) and shown it (1.0 s). Its own
    // timed calls are therefore already recorded, and later ones would point to the copy.
    runTo(1.1);
    Ads_Script* first = &service();
    ASSERT_EQ(rig.sdk->banners.size(), 1u);
    ASSERT_EQ(rig.sdk->fullScreens.size(), 1u);
    // Taken by value: a reference would grow with the recorder, and the comparison below could not
    // fail.
    auto callsBefore = rig.sdk->calls;
    EXPECT_FALSE(world.logged("Destroyed"));

    ASSERT_TRUE(world.scenes().loadScene("Selection"));
    world.step();
    world.stepSeconds(1.5f);  // past the moments the copy would have asked for a banner

    EXPECT_TRUE(log::contains(LogLevel::Error, "Destroyed"));
    EXPECT_EQ(Ads_Script::current.get(), first);
    EXPECT_EQ(GameObject::findObjectsOfType<Ads_Script>().size(), 1u);
    EXPECT_EQ(first->gameObject().name(), "Ads");
    EXPECT_EQ(first->gameObject().scene(), &world.scenes().persistentScene());
    EXPECT_EQ(rig.sdk->calls, callsBefore) << "the copy made no request and touched nothing";
    EXPECT_FALSE(rig.sdk->banners[0]->isDestroyed());
    EXPECT_FALSE(rig.sdk->fullScreens[0]->isDestroyed());
}

TEST_F(AdvertService, BannerIsRequestedAtHalfASecondAndShownAtOneWhetherOrNotItLoaded) {
    open();
    ASSERT_EQ(rig.sdk->fullScreens.size(), 1u);
    EXPECT_EQ(rig.sdk->fullScreens[0]->unitId(), GlobalValues::interstitialID);
    EXPECT_EQ(rig.sdk->fullScreens[0]->loads, 1);

    // The times sit just either side of each deadline: 0.45 and 0.52 around the request at 0.5 s,
    // then 0.95 and 1.02 around the showing at 1.0 s. An action that comes early fails the first
    // check of a pair, and a late one fails the second.
    runTo(0.45);
    EXPECT_TRUE(rig.sdk->banners.empty());
    runTo(0.52);
    ASSERT_EQ(rig.sdk->banners.size(), 1u);
    Banner& banner = *rig.sdk->banners[0];
    EXPECT_EQ(banner.unitId(), GlobalValues::bannerID1);
    EXPECT_EQ(banner.position, BannerPosition::Top);
    EXPECT_EQ(banner.size, BannerSize::Standard);
    EXPECT_EQ(banner.loads, 1);

    runTo(0.95);
    EXPECT_FALSE(Ads_Script::Banner_Shown);
    runTo(1.02);
    EXPECT_TRUE(Ads_Script::Banner_Shown) << "set though no advert has arrived";
    // shown records that the banner was asked to show, while visible() also needs it to be loaded.
    // Here the first is true and the second false until finishLoading delivers the advert.
    EXPECT_TRUE(banner.shown);
    EXPECT_FALSE(banner.visible());

    rig.sdk->finishLoading(banner);
    world.step();
    EXPECT_TRUE(banner.visible());

    // Never asked again, never cleared, also after a scene change.
    ASSERT_TRUE(world.scenes().loadScene("Selection"));
    world.stepSeconds(3);
    EXPECT_TRUE(Ads_Script::Banner_Shown);
    EXPECT_EQ(count(rig.sdk->calls, "banner 0 show"), 1);
    EXPECT_EQ(rig.sdk->banners.size(), 1u);
    EXPECT_TRUE(banner.visible());
}

TEST_F(AdvertService, BannerLoadedWhileMarkedToStayHiddenIsHiddenAtOnce) {
    struct Case {
        const char* name;
        int slot;
        const char* before;  // called before the request; nullptr for none
        bool visible;
    };
    const Case cases[] = {
        {"banner 1 after HideBanner1", 1, "HideBanner1", false},
        {"banner 1 after ShowBanner1", 1, "ShowBanner1", true},
        {"banner 2 as the game starts", 2, nullptr, false},
        {"banner 2 after ShowBanner2", 2, "ShowBanner2", true},
    };
    open();
    runTo(1.1);  // past the service's own banner requests
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are statics, so what one row sets would leak into the next. They go back to
        // their starting values first, then the row's show or hide call changes them, and only
        // then is the banner requested, because the flag is what decides its fate once it loads.
        Ads_Script::DontShowOnLoad1 = false;
        Ads_Script::DontShowOnLoad2 = true;
        if (c.before) callMethod(service(), c.before);
        callMethod(service(), c.slot == 1 ? "RequestBanner1" : "RequestBanner2");
        Banner& banner = *rig.sdk->lastBanner();
        EXPECT_EQ(banner.unitId(), c.slot == 1 ? GlobalValues::bannerID1 : GlobalValues::bannerID2);
        rig.sdk->finishLoading(banner);
        world.step();
        EXPECT_EQ(banner.visible(), c.visible);
    }
    // Each request replaced the banner of its slot before it: hidden first, then let go.
    std::vector<bool> destroyed;
    // Five banners exist by now: 0 from the service's own start, 1 and 2 from the slot 1 rows, 3
    // and 4 from the slot 2 rows. Banner 1 replaced 0 and 2 replaced 1; 4 replaced 3. Only the
    // last of each slot, 2 and 4, is still alive.
    for (auto& b : rig.sdk->banners) destroyed.push_back(b->isDestroyed());
    EXPECT_EQ(destroyed, (std::vector<bool>{true, true, false, true, false}));
    auto& calls = rig.sdk->calls;
    auto hide = std::find(calls.begin(), calls.end(), "banner 0 hide");
    // If the hide was never recorded, hide is end(), which is not less than any position, so the
    // check fails.
    EXPECT_LT(hide, std::find(calls.begin(), calls.end(), "banner 0 destroy"));
}

TEST_F(AdvertService, FullScreenAdvertIsShownOnceAndTheNextLoadsAfterItIsClosed) {
    open();
    FullScreen& first = *rig.sdk->fullScreens[0];
    EXPECT_FALSE(service().IsInterReady());
    rig.sdk->finishLoading(first);
    world.step();
    EXPECT_TRUE(service().IsInterReady());

    ASSERT_EQ(sendMessage(service().gameObject(), "Show_Interstitial_Ads"), 1);
    EXPECT_EQ(first.shows, 1);
    EXPECT_FALSE(service().IsInterReady()) << "a shown advert is used up";
    world.step(3);
    EXPECT_EQ(rig.sdk->fullScreens.size(), 1u) << "nothing new while it is on screen";

    rig.sdk->close(first);
    // Closing the advert is what starts the next load, and it is a new full-screen object: the
    // list grows from one to two while the used one stays in it.
    world.step(2);
    ASSERT_EQ(rig.sdk->fullScreens.size(), 2u);
    FullScreen& second = *rig.sdk->fullScreens[1];
    EXPECT_EQ(second.unitId(), GlobalValues::interstitialID);
    EXPECT_TRUE(second.loading);
    EXPECT_FALSE(Ads_Script::Interstitial_Shown);
    // Frames alone do not make it ready; with the recording SDK that takes finishLoading.
    world.step(10);
    EXPECT_FALSE(service().IsInterReady()) << "not until the fresh one has loaded";

    rig.sdk->finishLoading(second);
    world.step();
    EXPECT_TRUE(service().IsInterReady());

    // The other names do the same.
    sendMessage(service().gameObject(), "ShowFullScreenAd");
    EXPECT_EQ(second.shows, 1);
    rig.sdk->close(second);
    world.step(2);
    FullScreen& third = *rig.sdk->lastFullScreen();
    rig.sdk->finishLoading(third);
    world.step();
    sendMessage(service().gameObject(), "Show_Video_Ads");
    EXPECT_EQ(third.shows, 1);
    EXPECT_EQ(rig.sdk->fullScreens.size(), 3u);
}

// Once, a failed load meant no full-screen advert for the rest of the session (so no unlock by
// advert either), even after the network came back.
TEST_F(AdvertService, AFailedFullScreenLoadIsRetriedOnlyWhenOneIsAskedFor) {
    open();
    // A failure leaves the list at one entry with one load, so two seconds of frames show that no
    // timer retries it.
    rig.sdk->failLoading(*rig.sdk->fullScreens[0], "network down");
    world.stepSeconds(2);
    EXPECT_TRUE(world.logged("network down"));
    EXPECT_FALSE(service().IsInterReady());
    EXPECT_EQ(rig.sdk->fullScreens.size(), 1u) << "no retry on its own";
    EXPECT_EQ(rig.sdk->fullScreens[0]->loads, 1);

    // This request cannot show anything, but it starts a fresh load in a second object. Showing
    // takes another request once that load has finished, as at the end of the test.
    sendMessage(service().gameObject(), "Show_Interstitial_Ads");
    ASSERT_EQ(rig.sdk->fullScreens.size(), 2u);
    EXPECT_TRUE(rig.sdk->fullScreens[1]->loading);
    // Neither message may start a third load while the second is pending; otherwise repeated taps
    // would pile up requests.
    sendMessage(service().gameObject(), "ReloadInterstitialIfFailed");
    sendMessage(service().gameObject(), "Show_Interstitial_Ads");
    EXPECT_EQ(rig.sdk->fullScreens.size(), 2u) << "one on its way is left to load";

    rig.sdk->finishLoading(*rig.sdk->fullScreens[1]);
    world.step();
    EXPECT_TRUE(service().IsInterReady());
    sendMessage(service().gameObject(), "Show_Interstitial_Ads");
    EXPECT_EQ(rig.sdk->fullScreens[1]->shows, 1);
}

// Runs the same departure with no service, with one whose advert is still loading, and with one
// that throws. In each row NextScreen must exist and Controller must be gone, which together show
// that the scene change was completed.
TEST(AdsCalling, AskingForAFullScreenAdvertNeverStopsTheSceneChange) {
    enum class Service { None, NotLoaded, Broken };
    struct Case {
        const char* name;
        Service service;
        bool notReadyLogged;
    };
    const Case cases[] = {
        {"no Ads object", Service::None, false},
        {"nothing loaded yet", Service::NotLoaded, true},
        {"the call fails", Service::Broken, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so a service or log line from one row cannot satisfy the next.
        test::AdsRig rig;
        test::TestWorld w;
        w.addScene("Leaving", [&c](Scene&) {
            GameObject::create("Controller").addComponent<LeavingScene>();
            if (c.service == Service::NotLoaded) test::bootstrap();
            if (c.service == Service::Broken)
                GameObject::create("Ads").addComponent<BrokenAdvertService>();
        });
        w.addScene("Next", [](Scene&) { GameObject::create("NextScreen"); });
        ASSERT_TRUE(w.scenes().loadScene("Leaving"));
        // Lets the bootstrapped service start and request its advert. Nothing finishes that load,
        // so it is still not ready when Leave runs.
        w.step();

        callMethod(*GameObject::find("Controller")->getComponent<LeavingScene>(), "Leave");
        w.step();
        EXPECT_NE(GameObject::find("NextScreen"), nullptr);
        EXPECT_EQ(GameObject::find("Controller"), nullptr);
        // Only a working service can say this: without one nobody receives the message, and the
        // broken one throws instead.
        EXPECT_EQ(w.logged("Interstitial is not ready yet."), c.notReadyLogged);
        for (auto& f : rig.sdk->fullScreens) EXPECT_EQ(f->shows, 0);
    }
}

}  // namespace
}  // namespace glim
