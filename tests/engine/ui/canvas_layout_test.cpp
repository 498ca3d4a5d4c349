// A canvas that nothing changed in is not laid out again each frame; whatever does change in it,
// or the screen it is sized to, is laid out by the next frame as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/horizontal_layout_group.h"
#include "ui_fixture.h"

namespace glim {
namespace {

struct CanvasLayoutTest : test::UiTest {
    GameObject* panel = nullptr;
    GameObject* corner = nullptr;
    GameObject* strip = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    GameObject* second = nullptr;

    void build() {
        // A panel stretched over the screen less 100 px each side, a badge tied to its top right.
        panel = &GameObject::create("Panel", canvas);
        auto& p = panel->addComponent<RectTransform>();
        p.setAnchorMin({0, 0});
        p.setAnchorMax({1, 1});
        p.setSizeDelta({-200, -200});
        corner = &GameObject::create("Corner", panel);
        auto& c = corner->addComponent<RectTransform>();
        c.setAnchorMin({1, 1});
        c.setAnchorMax({1, 1});
        c.setSizeDelta({40, 40});
        c.setAnchoredPosition({-20, -20});
        strip = &element("Strip", canvas, {100, 100, 800, 60});
        row = &strip->addComponent<HorizontalLayoutGroup>();
        element("0", strip, {0, 0, 90, 40});
        second = &element("1", strip, {0, 0, 90, 40});
        w.step(3);  // settled: later frames find nothing changed
    }
    /// Where the Transform stands, without asking the element to lay itself out first.
    static Vec2 at(GameObject* g) { return g->transform().position().xy(); }
};

TEST_F(CanvasLayoutTest, ChangesReachTheLayoutByTheNextFrame) {
    struct Case {
        std::string name;
        std::function<void(CanvasLayoutTest&)> change;
        std::function<Vec2(CanvasLayoutTest&)> where;
        Vec2 expected;
    };
    const Case cases[] = {
        {"panel resized",
         [](auto& t) {
             t.panel->template getComponent<RectTransform>()->setSizeDelta({-400, -400});
         },
         [](auto& t) { return at(t.corner); },
         {1080 - 200 - 20, 1920 - 200 - 20}},
        {"screen resized",
         [](auto&) { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight * 2); },
         [](auto& t) { return at(t.corner); },
         {1080 - 100 - 20, 1920 * 2 - 100 - 20}},
        {"row spacing set from code",
         [](auto& t) { t.row->spacing = 30; },
         [](auto& t) { return at(t.second); },
         {100 + 90 + 30, 110}},
        {"badge moved by its Transform",
         [](auto& t) {
             t.corner->transform().setLocalPosition({0, 0, 0});
         },
         [](auto& t) {
             return t.corner->template getComponent<RectTransform>()->anchoredPosition();
         },
         {-(1080 - 200) / 2.0f, -(1920 - 200) / 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        build();
        c.change(*this);
        w.step();
        Vec2 got = c.where(*this);
        EXPECT_NEAR(got.x, c.expected.x, 0.01f);
        EXPECT_NEAR(got.y, c.expected.y, 0.01f);
    }
}

}  // namespace
}  // namespace glim
