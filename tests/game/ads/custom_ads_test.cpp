// The cross-promotion panel: the first fill, a tap moving the app to the back of the stored order,
// tapping one tile again and again, a restart, and a damaged stored order.
#include "game/ads/custom_ads.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "ads_rig.h"
#include "engine/content/temp_content.h"
#include "engine/gfx/image_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Drives the promotion panel through its tiles' click listeners and compares three things after
// each step: the apps named on the tiles, the order kept in the settings store, and the links
// handed to the recording opener. A tile's object name is its app number, so tests read the
// panel's state from the names. The pictures and the rig's store must exist before the scene
// loads, because the panel fills its tiles on starting. The last test stands apart and reads the
// real picture files and app list without a world.
constexpr int Apps = 25;
/// The picture of this app is missing from the content.
constexpr int AppWithoutPicture = 24;

/// Content with a small picture for every promoted app but one.
void writePictures(const test::TempContent& content) {
    // All the pictures share these four pixels, because the tests tell sprites apart by name only.
    const Color32 pixels[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}};
    auto png = image_codec::encodePNG(pixels, 2, 2);
    for (int n = 0; n < Apps; ++n) {
        if (n == AppWithoutPicture) continue;
        content.write("Promos/" + std::to_string(n) + "Ad.png",
                      std::string(png.begin(), png.end()));
    }
}

/// The panel as the home scene has it: six tiles named by numbers that are no app's.
void buildPanel() {
    GameObject& panel = GameObject::create("CustomAds");
    CustomAds& ads = panel.addComponent<CustomAds>();
    Ref<GameObject>* holders[] = {&ads.Ad_Holder1, &ads.Ad_Holder2, &ads.Ad_Holder3,
                                  &ads.Ad_Holder4, &ads.Ad_Holder5, &ads.Ad_Holder6};
    for (int i = 0; i < 6; ++i) {
        // The names run from 100 to 105 while apps run from 0 to 24, so a tile that the panel
        // failed to fill cannot pass for a filled one.
        GameObject& tile = GameObject::create(std::to_string(100 + i), &panel);
        tile.addComponent<Image>();
        tile.addComponent<Button>();
        *holders[i] = tile;
    }
}

std::vector<int> identity() {
    std::vector<int> order;
    for (int i = 0; i < Apps; ++i) order.push_back(i);
    return order;
}

std::string storeLink(int app) {
    return "market://details?id=" + CustomAds::promotedApps()[static_cast<std::size_t>(app)];
}

struct CrossPromotion : ::testing::Test {
    test::TempContent content;
    test::AdsRig rig;
    std::optional<test::TestWorld> world;

    void SetUp() override { writePictures(content); }

    /// Starts the game (again): a new process as far as the panel knows, the same settings.
    void start() {
        // The old world goes first, so its objects are gone before the statics are reset and two
        // worlds never exist together. The settings store belongs to the rig and is left alone,
        // which makes a second call a restart and not a first start.
        world.reset();
        test::AdsRig::resetStatics();
        world.emplace();
        world->addScene("Home", [](Scene&) { buildPanel(); });
        ASSERT_TRUE(world->scenes().loadScene("Home"));
        world->step();
    }
    static CustomAds& panel() { return *GameObject::find("CustomAds")->getComponent<CustomAds>(); }
    static GameObject& tile(int i) {
        const Ref<GameObject>* holders[] = {&panel().Ad_Holder1, &panel().Ad_Holder2,
                                            &panel().Ad_Holder3, &panel().Ad_Holder4,
                                            &panel().Ad_Holder5, &panel().Ad_Holder6};
        // Tiles count from 1, like the holders: tile(1) is Ad_Holder1.
        return *holders[i - 1]->get();
    }
    /// The apps on the tiles, in tile order.
    static std::vector<int> shown() {
        std::vector<int> out;
        for (int i = 1; i <= 6; ++i) out.push_back(std::stoi(tile(i).name()));
        return out;
    }
    static std::string picture(int i) {
        auto& sprite = tile(i).getComponent<Image>()->sprite;
        return sprite ? sprite->name() : "(none)";
    }
    void tap(int i) {
        // Invokes the listeners directly, without pointer input, so the tile needs no canvas or
        // screen position.
        tile(i).getComponent<Button>()->onClick.invoke();
        world->step();
    }
    static std::vector<int> storedOrder() {
        // A missing key reads as -1, which is no app's number, so a gap in the stored order fails
        // the comparison.
        std::vector<int> out;
        for (int i = 0; i < Apps; ++i)
            out.push_back(SettingsStore::current().getInt("AdsIndex" + std::to_string(i), -1));
        return out;
    }
};

TEST_F(CrossPromotion, FirstStartShowsTheFirstSixAppsAndStoresTheIdentityOrder) {
    start();
    EXPECT_TRUE(world->logged("25 Apps"));
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(picture(i), std::to_string(i - 1) + "Ad");
    EXPECT_EQ(SettingsStore::current().getInt("LatestAds1"), 1);
    EXPECT_EQ(storedOrder(), identity());
    EXPECT_TRUE(rig.links->opened.empty()) << "filling the tiles is not a tap";
}

TEST_F(CrossPromotion, TappingAppTwoOpensItsStorePageAndSendsItToTheBack) {
    start();
    tap(3);
    EXPECT_EQ(rig.links->opened, std::vector<std::string>{storeLink(2)});
    EXPECT_EQ(rig.links->opened[0], "market://details?id=com.glimmerly.mermaidmakeover");

    // App 2 leaves position 2 and everything behind it moves up one place: 0, 1, 3, 4, 5, 6 and so
    // on to 24, then 2. Position 5 now holds app 6, the first app not yet on a tile, and that is
    // what the tapped tile takes. The other five tiles keep their apps.
    std::vector<int> order = {0, 1};
    for (int i = 3; i < Apps; ++i) order.push_back(i);
    order.push_back(2);
    EXPECT_EQ(storedOrder(), order);
    EXPECT_EQ(panel().AdsSequence, order);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 6, 3, 4, 5}));
    EXPECT_EQ(picture(3), "6Ad");
    EXPECT_EQ(CustomAds::currentAdIndex, 6);
}

TEST_F(CrossPromotion, TappingOneTileAgainAndAgainWalksThroughTheOtherApps) {
    start();
    std::vector<int> expected;
    // Tile 1 starts on app 0, and each tap replaces its app with the one at position 5 of the
    // changed order. That gives 6 to 24, then 0, which was the first sent to the back, then 6
    // again: 21 taps. Apps 1 to 5 never come up, because they stay on the other tiles.
    for (int app = 6; app < Apps; ++app) expected.push_back(app);
    expected.push_back(0);
    expected.push_back(6);

    std::vector<int> seen;
    std::vector<std::string> links;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        int before = shown()[0];
        links.push_back(storeLink(before));
        // A missing picture leaves the tile without a sprite, but it must still open its app and
        // move on when tapped.
        if (before == AppWithoutPicture) {
            EXPECT_EQ(picture(1), "(none)");
        }
        tap(1);
        std::vector<int> now = shown();
        seen.push_back(now[0]);
        EXPECT_EQ(std::set<int>(now.begin(), now.end()).size(), 6u) << "step " << step;
        EXPECT_EQ(std::vector<int>(now.begin() + 1, now.end()), (std::vector<int>{1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rig.links->opened, links);
}

TEST_F(CrossPromotion, ARestartShowsTheFirstSixAppsOfTheChangedOrder) {
    start();
    tap(3);  // app 2
    tap(1);  // app 0
    // The first tap gives tile 3 app 6. The second sends 0 behind 2, leaving 1, 3, 4, 5, 6, 7 in
    // front, so tile 1 takes app 7 from position 5. The restart shows the same six apps, now in
    // stored order instead of where the taps had put them.
    EXPECT_EQ(shown(), (std::vector<int>{7, 1, 6, 3, 4, 5}));

    start();
    EXPECT_EQ(shown(), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    std::vector<int> order = {1};
    for (int i = 3; i < Apps; ++i) order.push_back(i);
    order.push_back(2);
    order.push_back(0);
    EXPECT_EQ(storedOrder(), order) << "the order is not reset on a later start";
    EXPECT_EQ(CustomAds::currentAdIndex, 6);
}

TEST(CrossPromotionStore, ADamagedStoredOrderStartsAgainFromTheFirstApp) {
    struct Case {
        const char* name;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {"an app twice", "AdsIndex3", 0},
        {"an app that does not exist", "AdsIndex0", 99},
        {"a negative app number", "AdsIndex7", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::AdsRig rig;
        auto& store = SettingsStore::current();
        // Marks the store as already filled, so the panel reads the order below instead of writing
        // a first one.
        store.setInt("LatestAds1", 1);
        // The reverse order is valid but differs from the identity, so a fallback can be told from
        // an order that was kept. Each row then spoils one entry: position 3 held 21 and becomes
        // 0, which position 24 also holds.
        for (int i = 0; i < Apps; ++i) store.setInt("AdsIndex" + std::to_string(i), Apps - 1 - i);
        store.setInt(c.key, c.value);

        test::TestWorld w;
        w.addScene("Home", [](Scene&) { buildPanel(); });
        ASSERT_TRUE(w.scenes().loadScene("Home"));
        w.step();
        CustomAds& panel = *GameObject::find("CustomAds")->getComponent<CustomAds>();
        EXPECT_EQ(panel.AdsSequence, identity());
        EXPECT_EQ(panel.Ad_Holder1->name(), "0");
        EXPECT_EQ(panel.Ad_Holder6->name(), "5");
        // This entry held 0 before the start, so 24 shows that the repaired order was also written
        // back.
        EXPECT_EQ(store.getInt("AdsIndex24"), 24);
        EXPECT_TRUE(log::contains(LogLevel::Warning, "display order is damaged"));

        panel.Ad_Holder1->getComponent<Button>()->onClick.invoke();
        EXPECT_EQ(rig.links->opened, std::vector<std::string>{storeLink(0)});
    }
}

}  // namespace
}  // namespace glim

namespace glim {
namespace {

// The tile of app n shows Promos/<n>Ad: that picture must be of the app it opens (a flower pot
// must not open the ice-cream truck). Each picture names its motif; each app's name carries it.
TEST(CustomAdsContent, EveryTilePictureShowsTheAppItOpens) {
    const auto& apps = CustomAds::promotedApps();
    ASSERT_EQ(apps.size(), 25u);
    for (std::size_t n = 0; n < apps.size(); ++n) {
        std::filesystem::path file =
            std::filesystem::path(GLIM_CONTENT_DIR) / "Promos" / (std::to_string(n) + "Ad.svg");
        std::ifstream in(file);
        // A file that cannot be opened gives an empty string, and the missing title then fails the
        // assertion with the file's path.
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto from = svg.find("<title>"), to = svg.find("</title>");
        ASSERT_TRUE(from != std::string::npos && to > from) << file;
        // 7 is the length of "<title>", so the motif begins right after the tag.
        std::string motif = svg.substr(from + 7, to - from - 7);
        // Without an underscore, find returns npos and substr keeps the whole motif.
        std::string word = motif.substr(0, motif.find('_'));  // "ice_cream": "ice"
        EXPECT_NE(apps[n].find(word), std::string::npos)
            << n << ": " << apps[n] << " shows " << motif;
    }
}

}  // namespace
}  // namespace glim
