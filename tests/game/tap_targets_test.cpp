// Every shipped scene, as a player meets it: no two elements a child can tap overlap (a tap on
// one would land on the other), with the banner shown and without, and while a banner shows no
// such element lies under its strip. Menus that open over the screen are checked open too.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/content/json_scene_source.h"
#include "engine/gfx/camera.h"
#include "engine/services/house_advert_sdk.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/makeup/make_up_rig.h"
#include "game/pixelart/painting_script.h"

namespace glim {
namespace {

struct Target {
    std::string path;
    Rect rect;
};

/// The part of an element's rectangle a tap can reach: cut to its masks and to the screen.
std::optional<Rect> reachable(const RectTransform& rt) {
    Rect r = rt.screenRect();
    auto cut = [&r](const Rect& by) {
        float x0 = std::max(r.xMin(), by.xMin()), x1 = std::min(r.xMax(), by.xMax());
        float y0 = std::max(r.yMin(), by.yMin()), y1 = std::min(r.yMax(), by.yMax());
        r = Rect::minMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    };
    for (GameObject* g = rt.gameObject().parent(); g; g = g->parent())
        if (g->getComponent<RectMask2D>())
            if (auto* m = g->getComponent<RectTransform>()) cut(m->screenRect());
    cut({0, 0, 1080, 1920});
    // A sliver along an edge is not something a finger hits.
    if (r.width < 4 || r.height < 4) return std::nullopt;
    return r;
}

std::vector<Target> tapTargets() {
    std::vector<Target> out;
    for (Selectable* s : GameObject::findObjectsOfType<Selectable>()) {
        if (!s->isInteractable()) continue;
        auto* rt = s->getComponent<RectTransform>();
        if (!rt) continue;
        Vec3 k = s->transform().lossyScale();
        if (k.x == 0 || k.y == 0) continue;  // a closed panel's button
        if (auto r = reachable(*rt)) out.push_back({s->gameObject().path(), *r});
    }
    return out;
}

std::string overlaps(const std::vector<Target>& targets) {
    std::ostringstream out;
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const Rect &a = targets[i].rect, &b = targets[j].rect;
            float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
            float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
            if (w > 1 && h > 1)
                out << targets[i].path << " overlaps " << targets[j].path << " by " << w << "x" << h
                    << "\n";
        }
    return out.str();
}

/// Targets that something drawn over them keeps a tap from reaching at their centre.
std::string covered(const std::vector<Target>& targets) {
    std::ostringstream out;
    for (const Target& t : targets) {
        GameObject* hit = EventSystem::get().raycastUI(t.rect.center());
        GameObject* g = hit;
        while (g && g->path() != t.path) g = g->parent();
        if (!g) out << t.path << " is under " << (hit ? hit->path() : "nothing") << "\n";
    }
    return out.str();
}

std::string underTheBanner(const std::vector<Target>& targets) {
    std::ostringstream out;
    for (const Target& t : targets)
        if (t.rect.yMax() > 1920 - HouseAdvertSdk::BannerHeight + 1)
            out << t.path << " reaches " << t.rect.yMax() << " under the banner\n";
    return out.str();
}

struct TapTargets : ::testing::Test {
    test::MakeUpRig rig;
    test::TestWorld world;
    TapTargets() {
        Resources::setRoot(GLIM_CONTENT_DIR);
        world.scenes().addSource(std::make_shared<JsonSceneSource>());
    }

    /// Opens a screen, lets it settle, then checks it as it is and after each way of opening
    /// something over it.
    void check(const std::string& what, const std::function<void()>& open,
               const std::vector<std::pair<std::string, std::function<void()>>>& menus = {}) {
        for (bool banner : {false, true}) {
            SCOPED_TRACE(what + (banner ? ", banner shown" : ", no banner"));
            test::MakeUpRig::resetCrossSceneState();
            open();
            Ads_Script::Banner_Shown = banner;
            world.stepSeconds(6);  // every entrance animation over
            auto verify = [&](const std::string& state) {
                std::vector<Target> targets = tapTargets();
                EXPECT_FALSE(targets.empty()) << state;
                EXPECT_EQ(overlaps(targets), "") << state;
                EXPECT_EQ(covered(targets), "") << state;
                if (banner) {
                    EXPECT_EQ(underTheBanner(targets), "") << state;
                }
            };
            verify("as it opens");
            for (const auto& [name, openMenu] : menus) {
                openMenu();
                world.stepSeconds(2.5f);
                verify(name + " open");
            }
        }
        Ads_Script::Banner_Shown = false;
    }
    void load(const std::string& scene) { ASSERT_TRUE(world.scenes().loadScene(scene)); }
    void tap(const std::string& path) {
        GameObject* g = GameObject::find(path);
        ASSERT_NE(g, nullptr) << path;
        Rect r = g->getComponent<RectTransform>()->screenRect();
        world.input().feedPointerDown(0, r.center());
        world.step();
        world.input().feedPointerUp(0, r.center());
        world.step();
    }
};

TEST_F(TapTargets, NoTwoTappableElementsOverlapOnAnyShippedScene) {
    check("home", [&] { load("Home"); });
    check("selection", [&] { load("Selection"); });
    check("spa", [&] { load("Spa"); });
    check("make-up", [&] { load("MakeUp"); }, {{"menu", [&] { tap("MenuButton"); }}});
    check("dress-up from the selection",
          [&] {
              GlobalValues::selectedSceneToUse = 1;
              GlobalValues::isDirectlyUsingDressUp = true;
              load("MakeUp");
          },
          {{"side panel",
            [&] { tap("UICanvas/DressUpUI/DressUpBar/Viewport/Content/Group/Category0"); }}});
    check("colouring",
          [&] {
              GlobalValues::selectedSceneToUse = 1;
              GlobalValues::isDirectlyUsingDressUp = true;
              GlobalValues::selectedCatagory = 0;
              GlobalValues::selectedItem = 3;
              SettingsStore::current().setInt("InitialControlDemo", 1);
              load("MakeUp");
              ASSERT_TRUE(world.scenes().loadSceneAdditive("Pixelart"));
          },
          {{"tool menu", [&] { tap("UI/Nav/MenuButton"); }}});
}

}  // namespace
}  // namespace glim
