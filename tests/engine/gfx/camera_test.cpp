// Camera conversions between world, viewport and screen, rays, and finding the cameras.
#include "engine/gfx/camera.h"

#include <gtest/gtest.h>

#include "engine/gfx/screen.h"
#include "support/test_world.h"
#include "tests/engine/gfx/field_reader.h"

namespace glim {
namespace {

// Checks the camera's conversions between world, viewport and screen space, its picking rays, and
// how cameras are found by tag and ordered by depth. The fixture places a tagged camera at z = -10
// in an empty scene, so points on the z = 0 plane lie at depth 10. The conversion tests adjust
// that one camera and compare points through expectNear, which allows 0.001 on each axis unless
// told otherwise.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
    test::TestWorld w;
    Camera* cam = nullptr;
    void SetUp() override {
        w.emptyScene();
        auto& g = GameObject::create("Main Camera");
        g.setTag("MainCamera");
        cam = &g.addComponent<Camera>();
        g.transform().setPosition({0, 0, -10});
    }
    // Screen keeps its size in static state. The last framing case leaves it at 1920 by 1080,
    // which would shift the pixels that the later tests expect.
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }
};

TEST_F(CameraTest, OrthographicFramings) {
    struct Point {
        Vec3 world, screen;
    };
    // Pairs world points with their expected pixels. The size is half the view height, and half
    // the width is that times the aspect: 5 * 1080 / 1920 = 2.8125, so x = 2.8125 lands on pixel
    // 1080. Screen z is the depth in front of the camera, so world z = 3 seen from z = -10 gives
    // 13.
    struct Case {
        const char* name;
        float size;
        Vec3 position;
        int screenW, screenH;
        Rect viewport;
        std::vector<Point> points;
    } cases[] = {
        {"portrait default",
         5,
         {0, 0, -10},
         1080,
         1920,
         {0, 0, 1, 1},
         {{{0, 0, 0}, {540, 960, 10}},
          {{2.8125f, 5, 0}, {1080, 1920, 10}},
          {{-2.8125f, -5, 3}, {0, 0, 13}}}},
        {"dress-up framing",
         15,
         {3, -9, -10},
         1080,
         1920,
         {0, 0, 1, 1},
         {{{3, 6, 0}, {540, 1920, 10}}, {{3 - 15 * 0.5625f, -9, 0}, {0, 960, 10}}}},
        {"zoomed, top half of the screen",
         3,
         {1, 2, -10},
         1080,
         1920,
         {0, 0.5f, 1, 0.5f},
         {{{1, 2, 0}, {540, 1440, 10}}, {{1 + 3.375f, -1, 0}, {1080, 960, 10}}}},
        {"landscape window",
         5,
         {0, 0, -10},
         1920,
         1080,
         {0, 0, 1, 1},
         {{{0, 5, 0}, {960, 1080, 10}}, {{-5 * 1920.0f / 1080, 0, 0}, {0, 540, 10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::setSize(c.screenW, c.screenH);
        cam->orthographicSize = c.size;
        // The aspect comes from the viewport's own pixels, not the whole screen. For the top half
        // that is 1080 / 960 = 1.125, so size 3 gives a half width of 3.375, and the bottom edge
        // of the view lands on pixel 960.
        cam->rect = c.viewport;
        cam->transform().setPosition(c.position);
        for (const Point& p : c.points) {
            expectNear(cam->worldToScreenPoint(p.world), p.screen);
            expectNear(cam->screenToWorldPoint(p.screen), p.world);
            // The table holds no viewport points, so this one comes from the camera itself and
            // must lead back to both the screen and the world values.
            Vec3 vp = cam->worldToViewportPoint(p.world);
            expectNear(cam->viewportToScreenPoint(vp), p.screen);
            expectNear(cam->screenToViewportPoint(p.screen), vp);
            expectNear(cam->viewportToWorldPoint(vp), p.world);
        }
        // A ray from any screen point runs along forward and meets the z = 0 plane under it.
        Vec3 screen{123, 456, 0};
        Ray ray = cam->screenPointToRay(screen);
        expectNear(ray.direction, {0, 0, 1});
        float enter = 0;
        ASSERT_TRUE(Plane({0, 0, -1}, {0, 0, 0}).raycast(ray, enter));
        Vec3 hit = ray.getPoint(enter);
        // Every case keeps the camera at z = -10, so a screen z of 10 names the point on the plane
        // that the ray hits.
        expectNear(hit, cam->screenToWorldPoint({screen.x, screen.y, 10}));
    }
}

TEST_F(CameraTest, PerspectiveProjectsByDepth) {
    cam->orthographic = false;
    cam->fieldOfView = 90;  // half height equals the depth
    expectNear(cam->worldToScreenPoint({0, 0, 0}), {540, 960, 10});
    expectNear(cam->worldToScreenPoint({0, 10, 0}), {540, 1920, 10});
    expectNear(cam->worldToScreenPoint({5.625f, 0, 0}), {1080, 960, 10});
    // Only 5 units from the eye the half height is 5, so y = 5 already reaches the top edge, where
    // depth 10 needed y = 10.
    expectNear(cam->worldToScreenPoint({0, 5, -5}), {540, 1920, 5});
    // At depth 20 the half height is 20 and the half width 20 * 0.5625 = 11.25; world z is -10 +
    // 20 = 10.
    expectNear(cam->screenToWorldPoint({1080, 1920, 20}), {11.25f, 20, 10});

    Ray ray = cam->screenPointToRay({1080, 1920, 0});
    float enter = 0;
    ASSERT_TRUE(Plane({0, 0, -1}, {0, 0, 0}).raycast(ray, enter));
    expectNear(ray.getPoint(enter), {5.625f, 10, 0});
    // The ray starts on the near plane, not at the eye.
    EXPECT_NEAR(ray.origin.z, -10 + cam->nearClipPlane, 1e-4);
}

TEST_F(CameraTest, RotatedCameraLooksAlongItsForward) {
    cam->transform().setLocalEulerAngles({0, 90, 0});
    Vec3 fwd = cam->transform().forward(), right = cam->transform().right();
    Vec3 eye = cam->transform().position();
    // The points are built from the camera's own axes, so the check does not depend on which way a
    // yaw of 90 turns. The z of a viewport point is the distance along forward.
    expectNear(cam->worldToViewportPoint(eye + fwd * 7), {0.5f, 0.5f, 7});
    expectNear(cam->worldToViewportPoint(eye + fwd * 7 + right * 2.8125f), {1, 0.5f, 7});
    expectNear(cam->screenPointToRay({540, 960, 0}).direction, fwd);
}

TEST(Plane, Raycast) {
    Plane p({0, 0, 1}, {0, 0, 5});
    float enter = -1;
    // The ray direction has length 2, yet enter is 5 and not 2.5: it is a distance in world units,
    // not a multiple of the direction passed in.
    EXPECT_TRUE(p.raycast(Ray({1, 2, 0}, {0, 0, 2}), enter));
    EXPECT_NEAR(enter, 5, 1e-5);
    EXPECT_FALSE(p.raycast(Ray({0, 0, 0}, {1, 0, 0}), enter));  // parallel
    EXPECT_EQ(enter, 0);
    EXPECT_FALSE(p.raycast(Ray({0, 0, 0}, {0, 0, -1}), enter));  // plane behind
    // A miss behind the origin still writes the signed distance, so callers must test the returned
    // bool before they use enter.
    EXPECT_NEAR(enter, -5, 1e-5);
}

TEST_F(CameraTest, MainCameraAndDepthOrder) {
    EXPECT_EQ(Camera::main(), cam);
    auto& ui = GameObject::create("UI Camera").addComponent<Camera>();
    ui.depth = 5;
    auto& back = GameObject::create("Back Camera").addComponent<Camera>();
    back.depth = -1;
    // Sorted from low depth to high, not by creation: the back camera was made last but comes
    // first.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, cam, &ui}));

    // Untagged cameras never become the main one, and disabled ones are skipped.
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, &ui}));
    auto& other = GameObject::create("Other Main");
    other.setTag("MainCamera");
    auto& second = other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &second);
    cam->setEnabled(true);
    // An inactive object hides its camera just as a disabled component does, so the lookup returns
    // to the first camera.
    other.setActive(false);
    EXPECT_EQ(Camera::main(), cam);

    destroy(&cam->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);  // going away already counts as gone
    w.step();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&back, &ui}));
}

TEST_F(CameraTest, LayersAndSceneFields) {
    cam->cullingMask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(cam->drawsLayer(0));
    EXPECT_TRUE(cam->drawsLayer(5));
    EXPECT_FALSE(cam->drawsLayer(4));
    // Layer 32 lies past the last bit of the mask and must give false, not wrap round to layer 0.
    EXPECT_FALSE(cam->drawsLayer(32));
    cam->cullingMask = -1;
    EXPECT_TRUE(cam->drawsLayer(31));

    EXPECT_EQ(test::readField(*cam, "orthographicSize", 15), "");
    EXPECT_EQ(cam->orthographicSize, 15);
    EXPECT_EQ(test::readField(*cam, "rect", {0, 0.5, 1, 0.5}), "");
    EXPECT_EQ(cam->rect, (Rect{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(test::readField(*cam, "backgroundColor", "#000000"), "");
    EXPECT_EQ(cam->backgroundColor, Color::black());
    EXPECT_NE(test::readField(*cam, "rect", {0, 0, 1}), "");
}

}  // namespace
}  // namespace glim
