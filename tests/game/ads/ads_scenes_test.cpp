// The real scene files: both screens bring up (at most) one advert service, the home screen's
// promotion panel is wired, and with the house banner up no button of either screen lies under it.
#include <gtest/gtest.h>

#include "ads_rig.h"
#include "engine/content/json_scene_source.h"
#include "engine/gfx/screen.h"
#include "engine/services/house_advert_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/common/global_values.h"
#include "game/shell/home.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Loads the Home and Selection scenes through a JSON scene source and checks what the advert code
// does to them: one service survives every load, and advert tiles and banner stay clear of the
// buttons. A scene has to be loaded and then stepped before its objects are looked up, since
// services start and buttons scale in over frames. The layout tests turn objects into screen
// rectangles and compare them pairwise. The comparison is strict, so rectangles that merely share
// an edge do not overlap: spans 0..100 and 100..200 pass.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect screenRectOf(const GameObject& g) {
    auto* rt = g.getComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

struct AdvertScenes : ::testing::Test {
    test::AdsRig rig;
    test::TestWorld world;

    AdvertScenes() {
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        world.scenes().addSource(std::make_shared<JsonSceneSource>());
    }
    // These two are statics and outlive the test. The body runs before the members are destroyed,
    // so the reference is dropped while the world still exists; the world then goes before the
    // rig, in reverse order of declaration.
    ~AdvertScenes() override {
        GlobalValues::soundObj.reset();
        GlobalValues::isSoundInstantiated = false;
    }
};

TEST_F(AdvertScenes, EachScreenHasABootstrapAndTheFirstServiceStaysTheOnlyOne) {
    ASSERT_TRUE(world.scenes().loadScene("Home"));
    world.step();
    Ads_Script* service = Ads_Script::current.get();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject().name(), "Ads");
    EXPECT_TRUE(service->ads);
    EXPECT_EQ(GameObject::find("Ads"), &service->gameObject());

    Home& home = *GameObject::find("Home")->getComponent<Home>();
    ASSERT_TRUE(home.CustomAds);
    CustomAds* panel = home.CustomAds->getComponent<CustomAds>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Ad_Holder1->name(), "0");
    EXPECT_EQ(panel->Ad_Holder6->name(), "5");

    // Home comes round a second time, after Selection, so returning to a screen is covered too.
    // The captured log is cleared on each pass, so the message must come from that load.
    for (const char* scene : {"Selection", "Home"}) {
        SCOPED_TRACE(scene);
        log::clearCaptured();
        ASSERT_TRUE(world.scenes().loadScene(scene));
        world.step();
        EXPECT_TRUE(log::contains(LogLevel::Error, "Destroyed"));
        EXPECT_EQ(Ads_Script::current.get(), service);
        EXPECT_EQ(GameObject::findObjectsOfType<Ads_Script>().size(), 1u);
    }
    EXPECT_EQ(rig.sdk->fullScreens.size(), 1u);
}

TEST_F(AdvertScenes, TheHouseBannerCoversNoButtonOfEitherScreen) {
    SettingsStore::current().setInt(HouseAdvertSdk::LoadDelayKey, 0);
    // This replaces the rig's recording SDK and has to precede loadScene, because the service
    // starts with the scene.
    Services::set<AdvertSdk>(std::make_shared<HouseAdvertSdk>());

    for (const char* scene : {"Home", "Selection"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.scenes().loadScene(scene));
        world.stepSeconds(6);  // every button has scaled in; the play button pulses
        GameObject* banner = GameObject::find("HouseBanner/Strip");
        ASSERT_NE(banner, nullptr);
        Rect strip = screenRectOf(*banner);
        ASSERT_GT(strip.height, 100);

        int checked = 0;
        for (Button* button : GameObject::findObjectsOfType<Button>()) {
            if (button->gameObject().scene() == &world.scenes().persistentScene()) continue;
            Rect r = screenRectOf(button->gameObject());
            // An object without a RectTransform gives an empty rectangle, which could pass the
            // overlap check without proving anything.
            ASSERT_GT(r.width, 0) << button->gameObject().path();
            EXPECT_FALSE(overlaps(r, strip)) << button->gameObject().path();
            ++checked;
        }
        // Guards against a loop that passes because it found no buttons to compare.
        EXPECT_GT(checked, 2);
    }
}

TEST_F(AdvertScenes, ThePromotionRowKeepsClearOfThePlayButtonAndTheLowerRow) {
    ASSERT_TRUE(world.scenes().loadScene("Home"));
    world.stepSeconds(6);
    Home& home = *GameObject::find("Home")->getComponent<Home>();
    std::vector<GameObject*> mine = {home.playBtn.get()};
    for (auto& b : home.lowerPanel) mine.push_back(b.get());

    CustomAds& panel = *home.CustomAds->getComponent<CustomAds>();
    for (const Ref<GameObject>* tile : {&panel.Ad_Holder1, &panel.Ad_Holder2, &panel.Ad_Holder3,
                                        &panel.Ad_Holder4, &panel.Ad_Holder5, &panel.Ad_Holder6}) {
        ASSERT_TRUE(*tile);
        Rect r = screenRectOf(**tile);
        EXPECT_GE(r.width, 80) << "still a tile a finger can hit";
        for (GameObject* g : mine) {
            ASSERT_NE(g, nullptr);
            EXPECT_FALSE(overlaps(r, screenRectOf(*g))) << (*tile)->name() << " / " << g->name();
        }
    }
}

}  // namespace
}  // namespace glim
