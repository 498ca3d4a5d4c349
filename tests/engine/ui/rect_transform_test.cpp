// RectTransform layout: anchors, pivots and sizes, widths set with the anchors kept, and the
// Transform and anchoredPosition kept in step.
#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "ui_fixture.h"

namespace glim {
namespace {

struct RectTransformTest : test::UiTest {
    /// A 400 x 200 panel whose bottom-left corner is at (100, 300) on screen.
    RectTransform& panel() {
        return *element("Panel", canvas, {100, 300, 400, 200}).getComponent<RectTransform>();
    }
};

void expectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen;
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 375, 100, 50}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {260, 355, 100, 50}},
        {"top right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {60, 40},
         {435, 455, 60, 40}},
        {"bottom left, pivot at centre",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {0, 0},
         {60, 40},
         {70, 280, 60, 40}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {110, 310, 380, 180}},
        {"stretched across, 30 high at the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {100, 470, 400, 30}},
        {"stretched across, off centre pivot",
         {0, 0.5f},
         {1, 0.5f},
         {0.25f, 0.5f},
         {0, 0},
         {-100, 20},
         {125, 390, 300, 20}},
        {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {300, 300, 200, 200}},
    };
    RectTransform& p = panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rt = GameObject::create(c.name, &p.gameObject()).addComponent<RectTransform>();
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.sizeDelta);
        rt.setAnchoredPosition(c.anchoredPosition);
        expectRect(rt.screenRect(), c.screen);
        EXPECT_NEAR(rt.rect().width, c.screen.width, 1e-3);
        EXPECT_NEAR(rt.rect().height, c.screen.height, 1e-3);
    }
}

TEST_F(RectTransformTest, SetWidthKeepsTheAnchors) {
    RectTransform& p = panel();
    auto& fixed = GameObject::create("Fixed", &p.gameObject()).addComponent<RectTransform>();
    fixed.setSizeDelta({100, 50});
    fixed.setWidth(270);  // 3 palette buttons of 90
    EXPECT_EQ(fixed.sizeDelta(), Vec2(270, 50));
    EXPECT_NEAR(fixed.rect().width, 270, 1e-4);

    auto& stretched =
        GameObject::create("Stretched", &p.gameObject()).addComponent<RectTransform>();
    stretched.setAnchorMin({0, 0});
    stretched.setAnchorMax({1, 1});
    stretched.setPivot({0, 0.5f});
    stretched.setSizeDelta({0, 0});
    stretched.setWidth(900);
    EXPECT_EQ(stretched.anchorMin(), Vec2(0, 0));
    EXPECT_EQ(stretched.anchorMax(), Vec2(1, 1));
    EXPECT_NEAR(stretched.sizeDelta().x, 500, 1e-4);           // 900 wanted, 400 from the anchors
    expectRect(stretched.screenRect(), {100, 300, 900, 200});  // grows to the right of its pivot

    // The width follows the parent: the anchors, not the number, were kept.
    p.setWidth(600);
    EXPECT_NEAR(stretched.rect().width, 1100, 1e-4);
    EXPECT_NEAR(fixed.rect().width, 270, 1e-4);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElementAndItsAnchoredPosition) {
    RectTransform& p = panel();
    auto& badge = GameObject::create("Badge", &p.gameObject()).addComponent<RectTransform>();
    badge.setAnchorMin({1, 1});
    badge.setAnchorMax({1, 1});
    badge.setSizeDelta({20, 20});
    badge.setAnchoredPosition({-10, -10});
    EXPECT_EQ(badge.transform().position(), Vec3(490, 490, 0));

    // What a move tween does: the world position of a UI object is its screen position here.
    badge.transform().setPosition({300, 400, 0});
    EXPECT_EQ(badge.anchoredPosition(), Vec2(-200, -100));
    expectRect(badge.screenRect(), {290, 390, 20, 20});

    // Resizing the parent carries the corner-anchored badge along.
    p.setWidth(500);
    EXPECT_EQ(badge.anchoredPosition(), Vec2(-200, -100));
    expectRect(badge.screenRect(), {390, 390, 20, 20});
    EXPECT_EQ(badge.transform().position(), Vec3(400, 400, 0));
}

TEST_F(RectTransformTest, OverlayCanvasScalesItsLayoutToTheScreen) {
    Screen::setSize(540, 960);  // half the reference resolution
    RectTransform& p = panel();
    w.step();
    expectRect(p.screenRect(), {50, 150, 200, 100});
    EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 0.5f, 1e-6);
    // The canvas keeps the reference size in its own pixels.
    expectRect(canvas->getComponent<RectTransform>()->rect(), {-540, -960, 1080, 1920});

    // A wider screen matched on width: the canvas is shorter in canvas pixels.
    Screen::setSize(1080, 1440);
    w.step();
    expectRect(canvas->getComponent<RectTransform>()->rect(), {-540, -720, 1080, 1440});
}

TEST_F(RectTransformTest, WorldCanvasElementsMapThroughItsCamera) {
    auto& cam = GameObject::create("Cam");
    cam.transform().setPosition({0, 0, -10});
    auto& camera = cam.addComponent<Camera>();  // 192 px a unit, not the main camera

    auto& board = GameObject::create("Board");
    auto& rt = board.addComponent<RectTransform>();
    rt.setSizeDelta({2, 1});
    auto& c = board.addComponent<Canvas>();
    c.renderMode = RenderMode::WorldSpace;
    EXPECT_FALSE(rt.containsScreenPoint({540, 960})) << "no main camera, none given";

    c.worldCamera = &camera;
    expectRect(rt.screenRect(), {540 - 192, 960 - 96, 384, 192});
    Vec2 local;
    ASSERT_TRUE(rt.screenPointToLocal({540 + 96, 960}, local));
    EXPECT_NEAR(local.x, 0.5f, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
}

}  // namespace
}  // namespace glim
