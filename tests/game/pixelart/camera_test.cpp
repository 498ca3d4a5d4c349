// Looking around the board: the pan threshold and bounds, zoom limits, the detail and preview
// views, the grid lines, and the perspective camera's depth clamp.
#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/ui/scroll_rect.h"
#include "game/pixelart/camera_controller.h"
#include "pixelart_rig.h"
#include "support/ui_element.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

// Drives the board's cameras with fed-in pointer, key and wheel input, steps the world, then
// checks where the camera went and which views show. The tests on the Looking fixture share one
// setup: a rig holding a single picture, on which a test opens its own world and moves the
// orthographic camera. The last two tests do without the rig, building a grid mesh and a
// perspective camera in an empty scene.
constexpr Color32 Red{255, 0, 0, 255};

// The rig is a fixture member, so the picture is in place before a test body builds a
// PixelartWorld and opens it. One unit is one cell, which is why half of 40 and half of 30 are the
// bounds for the camera centre.
struct Looking : ::testing::Test {
    PixelartRig rig;
    Looking() {
        // 40 x 30 cells: the camera centre stays within x in [-20, 20], y in [-15, 15].
        rig.addPicture(0, 0, *test::pictureOf(40, 30, std::vector<Color32>(1200, Red)));
    }
    static Vec3 camera(PixelartWorld& w) { return w.s.camera->transform().position(); }
};

TEST_F(Looking, SmallMovesGatherUntilTheyPassTenPixelsThenApplyAtOnce) {
    PixelartWorld w;
    w.open();
    Vec2 start{540, 960};
    w.press(start);
    w.moveTo(start + Vec2{8, 0});
    EXPECT_EQ(camera(w), Vec3(0, 0, -10));
    // The 8 pixels held back count too: the view shifts by the full 12, or 12 / 1080 * 20 = 0.22
    // units, not just by the 4 of this move.
    w.moveTo(start + Vec2{12, 0});
    // The camera follows the finger: dragging right moves the view left.
    EXPECT_NEAR(camera(w).x, -12.0f / 1080 * 20, 1e-5f);
    EXPECT_EQ(camera(w).y, 0);
}

TEST_F(Looking, AFullScreenDragMovesTwentyUnitsAtAnyZoomWithinThePictureBounds) {
    for (float size : {4.0f, 15.0f}) {
        PixelartWorld w(size);
        w.open();
        // Starting at 10 keeps both ends of the 20-unit move, 10 and -10, inside the bounds of 20,
        // so the clamp cannot hide a wrong distance.
        w.s.camera->transform().setPosition({10, 0, -10});
        w.press({0, 960});
        w.moveTo({1080, 960});
        EXPECT_NEAR(camera(w).x, -10, 1e-4f) << size;
        w.release({1080, 960});
        // Far beyond the picture, the centre stops at its edges.
        w.press({1000, 100});
        w.moveTo({0, 1900});
        // The pointer may leave the screen: 3000 more pixels ask for about 55 units to the right,
        // far past the edge at 20.
        w.moveTo({-3000, 1900 * 4});
        EXPECT_EQ(camera(w), Vec3(20, -15, -10)) << size;
        w.release({0, 0});
    }
}

TEST_F(Looking, APinchZoomsWithinItsBounds) {
    PixelartWorld w;
    w.open();
    Input& in = w.world.input();
    in.feedPointerDown(0, {500, 960});
    in.feedPointerDown(1, {580, 960});
    // This step records both fingers 80 pixels apart. The next finds them 100 apart, and 20 pixels
    // at 0.1 a pixel take the size from 10 to 8.
    w.world.step();
    in.feedPointerMove(0, {490, 960});
    in.feedPointerMove(1, {590, 960});
    w.world.step();
    EXPECT_FLOAT_EQ(w.s.camera->orthographicSize, 10 - 20 * 0.1f);  // apart: nearer
    in.feedPointerMove(0, {0, 960});
    in.feedPointerMove(1, {1080, 960});
    // The spacing grows by 980 pixels, asking for 98 units nearer, so the size stops at the lower
    // limit of 2.
    w.world.step();
    EXPECT_EQ(w.s.camera->orthographicSize, 2);
    for (float x = 0; x < 540; x += 100) {
        in.feedPointerMove(0, {x, 960});
        in.feedPointerMove(1, {1080 - x, 960});
        w.world.step();
    }
    // A round spreads the fingers to 880 pixels and closes them to 20. Closing adds 860 * 0.1 =
    // 86, more than the whole range from 2 to 85, so a round ends at the upper limit wherever it
    // began.
    for (int i = 0; i < 40; ++i) {  // together, and again, and again
        in.feedPointerMove(0, {100, 960});
        in.feedPointerMove(1, {980, 960});
        w.world.step();
        in.feedPointerMove(0, {530, 960});
        in.feedPointerMove(1, {550, 960});
        w.world.step();
    }
    EXPECT_EQ(w.s.camera->orthographicSize, 85);
}

TEST_F(Looking, ArrowKeysZoomWithinThePinchLimitsAndBackFromEither) {
    PixelartWorld w;
    w.open();
    Input& in = w.world.input();
    // A reference to the camera's own field, so the checks below read the current size after a
    // step.
    float& size = w.s.camera->orthographicSize;
    in.feedKeyDown(Key::Down);
    w.world.step(1200);  // far longer than the way out
    in.feedKeyUp(Key::Down);
    w.world.step();
    EXPECT_EQ(size, 85);
    // A single tap must already show. If the size had gone on growing behind the limit while the
    // key was held, one press would not bring it below 85.
    in.feedKeyTap(Key::Up);
    w.world.step();
    EXPECT_LT(size, 85);  // one press in from fully out

    in.feedKeyDown(Key::Up);
    w.world.step(1200);
    EXPECT_EQ(size, 2);
    in.feedKeyUp(Key::Up);
    in.feedKeyTap(Key::Down);
    w.world.step();
    EXPECT_GT(size, 2);
}

TEST_F(Looking, TheMouseWheelZoomsWhereThereIsNoTouch) {
    PixelartWorld w;
    w.open();
    // Touch is switched off before the scroll is fed, so the step handles the wheel as on a device
    // with a mouse.
    w.world.input().setTouchSupported(false);
    w.world.input().feedScroll(2);  // 0.2 on the axis
    w.world.step();
    EXPECT_FLOAT_EQ(w.s.camera->orthographicSize, 10 - 0.2f * 0.5f);
}

TEST_F(Looking, BelowSizeTwentyTheDetailViewShowsAndAboveItThePreview) {
    PixelartWorld w;
    w.open();
    // Size 20 itself belongs to the preview. There the layer takes solvedOpacity as its alpha,
    // while at 19.9 the alpha is 1 even when solvedOpacity is 0.5.
    struct Case {
        float size;
        float solvedOpacity;
        bool detail;
        float alpha;
    };
    for (Case c : {Case{19.9f, 0.5f, true, 1}, Case{20, 0.5f, false, 0.5f}, Case{20, 1, false, 1},
                   Case{19.9f, 1, true, 1}}) {
        // The opacity is static and outlives a case, so it is set afresh before the step that
        // applies it.
        textwritten::opacity = c.solvedOpacity;
        w.s.camera->orthographicSize = c.size;
        w.world.step();
        EXPECT_EQ(w.s.gridOverlay->child(0)->activeSelf(), c.detail) << c.size;
        EXPECT_EQ(w.s.textCanvas->getComponent<Canvas>()->enabled(), c.detail) << c.size;
        EXPECT_EQ(w.s.layer->color.a, c.alpha) << c.size << " " << c.solvedOpacity;
    }
}

TEST_F(Looking, ADragStartingOnAScrollingStripScrollsItAndNeverPans) {
    PixelartWorld w;
    w.open();
    // A strip of two buttons 300 pixels apart, wider than the screen.
    GameObject& strip = test::placedElement("Strip", GameObject::find("UI"), {0, 100, 1080, 150});
    strip.addComponent<Image>();
    auto& scroll = strip.addComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = test::placedElement("Content", &strip, {0, 0, 3000, 150});
    scroll.content = content.getComponent<RectTransform>();
    for (float x : {100.0f, 480.0f}) {
        test::placedElement("Swatch", &content, {x, 35, 80, 80}).addComponent<Image>();
        content.child(content.childCount() - 1)->addComponent<Button>();
    }
    w.world.step();
    for (Vec2 from : {Vec2{300, 175}, Vec2{140, 175}}) {  // between the buttons, then on one
        // The strip keeps its position between the two drags, so the second is measured from where
        // the first left it.
        float before = scroll.horizontalNormalizedPosition();
        w.press(from);
        for (int i = 1; i <= 6; ++i) w.moveTo(from - Vec2{50.0f * i, 0});
        w.release(from - Vec2{300, 0});
        EXPECT_GT(scroll.horizontalNormalizedPosition(), before) << from.x;
        EXPECT_EQ(camera(w), Vec3(0, 0, -10)) << from.x;
    }
    // The same drag on the board pans.
    w.press({540, 960});
    // Without this, the unmoved camera above could just mean that panning was broken.
    w.moveTo({240, 960});
    w.release({240, 960});
    EXPECT_GT(camera(w).x, 0);
}

TEST_F(Looking, NoPanWhileAPaletteButtonIsSelected) {
    PixelartWorld w;
    w.open();
    w.press({540, 960});
    // Selected after the press, with the finger already down: the selection has to be looked at
    // during the drag, not just when it starts.
    EventSystem::get().setSelectedGameObject(w.s.grid->ColorButtons[0].get());
    w.moveTo({700, 960});
    EXPECT_EQ(camera(w), Vec3(0, 0, -10));
    EventSystem::get().setSelectedGameObject(w.s.loading);
    // The same press goes on, and panning starts once the selected object is no longer a palette
    // button. The check asks for the direction alone, leaving open whether the blocked 160 pixels
    // count.
    w.moveTo({900, 960});
    EXPECT_LT(camera(w).x, 0);
    EXPECT_TRUE(log::contains("Loading"));
}

TEST(GridLines, OneLineEachWayPerCellBelowTheGridSize) {
    test::TestWorld world;
    world.emptyScene();
    // The number of lines each way is grid / cell in whole numbers: 10 / 3 gives 3, at 0, 3 and 6,
    // with none at 9. A cell larger than the grid, as in 2 / 3, gives an empty mesh.
    struct Case {
        int grid, cell;
        std::vector<float> at;
    };
    // A cell size of 0 (outside the editor's 1..10000) is taken as 1 rather than divided by.
    for (const Case& c : {Case{10, 3, {0, 3, 6}}, Case{4, 1, {0, 1, 2, 3}}, Case{2, 3, {}},
                          Case{3, 0, {0, 1, 2}}}) {
        GameObject& g = test::object("Grid");
        g.addComponent<MeshFilter>();
        auto& renderer = g.addComponent<MeshRenderer>();
        auto& mesh = g.addComponent<GridMesh>();
        mesh._GridSize = c.grid;
        mesh.CellSize = c.cell;
        mesh.UpdateGrid();
        const Mesh& m = *g.getComponent<MeshFilter>()->mesh;
        EXPECT_EQ(m.topology(), MeshTopology::Lines);
        // A position takes four vertices, two ends for each of its two lines. The sizes are
        // asserted first because the loop below indexes by them.
        ASSERT_EQ(m.vertices().size(), c.at.size() * 4) << c.grid << "/" << c.cell;
        ASSERT_EQ(m.indices().size(), c.at.size() * 4);
        // Lines run the full grid size, so for 10 / 3 they reach 10 although the last one crossing
        // them is at 6.
        const float G = static_cast<float>(std::max(c.grid, 1));
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            const auto& v = m.vertices();
            // Along z at x = i*c, and along x at z = i*c, in the x-z plane.
            EXPECT_EQ(v[4 * i], Vec3(c.at[i], 0, 0));
            EXPECT_EQ(v[4 * i + 1], Vec3(c.at[i], 0, G));
            EXPECT_EQ(v[4 * i + 2], Vec3(0, 0, c.at[i]));
            EXPECT_EQ(v[4 * i + 3], Vec3(G, 0, c.at[i]));
        }
        ASSERT_TRUE(renderer.sharedMaterial());
        EXPECT_EQ(renderer.sharedMaterial()->shader, "Sprites/Default");
        EXPECT_EQ(renderer.sharedMaterial()->color, Color::black());
    }
}

TEST(PerspectiveCamera, DepthIsClampedAndTheOverlayShowsOnlyWhenNear) {
    test::TestWorld world;
    world.emptyScene();
    GameObject& grid = test::object("Grid");
    GameObject& numbers = test::object("Numbers");
    GameObject& cam = test::object("Camera", nullptr, {0, 0, -3});
    auto& c = cam.addComponent<CameraController>();
    c.gridmanager = grid;
    c.TextCanvas = numbers;
    world.step();
    EXPECT_EQ(cam.transform().position().z, -5);
    EXPECT_TRUE(grid.activeSelf());
    // Inside the depth range of -100 to -5, so the camera is not clamped here, yet far enough out
    // to hide both overlays.
    cam.transform().setPosition({0, 0, -60});
    world.step();
    EXPECT_FALSE(grid.activeSelf());
    EXPECT_FALSE(numbers.activeSelf());
    cam.transform().setPosition({0, 0, -200});
    world.step();
    EXPECT_EQ(cam.transform().position().z, -100);

    // Fingers moving apart move the camera forward.
    cam.transform().setPosition({0, 0, -40});
    Input& in = world.input();
    in.feedPointerDown(0, {400, 900});
    in.feedPointerDown(1, {600, 900});
    world.step();
    in.feedPointerMove(0, {300, 900});
    in.feedPointerMove(1, {700, 900});
    world.step();
    // The spacing goes from 200 to 400 pixels. Unlike the orthographic pinch, the move is scaled
    // by the frame time: 200 / 10 * 0.5 = 10 units, times FrameTime * 50.
    EXPECT_NEAR(cam.transform().position().z,
                -40 + 200.0f / 10 * 0.5f * test::TestWorld::FrameTime * 50, 1e-3f);
    EXPECT_TRUE(grid.activeSelf());
}

}  // namespace
}  // namespace glim
