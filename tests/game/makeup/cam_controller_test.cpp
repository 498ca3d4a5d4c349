// CamController: framing texts move only the main camera, malformed ones move nothing, and the
// first controller stays the instance.
#include "game/makeup/cam_controller.h"

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Places a tagged main camera, a second camera and one CamController in an empty scene, feeds
// framing texts to SetCam() and lets time pass before comparing position and size. Both cameras
// start at z -10 with size 5, so an untouched camera is easy to recognise. The controller instance
// is static and outlives a test, which is why it is cleared before the scene is built and again
// afterwards.
struct CamControllerTest : ::testing::Test {
    test::TestWorld world;
    Camera* main = nullptr;
    Camera* other = nullptr;
    CamController* controller = nullptr;

    void SetUp() override {
        world.emptyScene();
        CamController::Instance.reset();
        GameObject& m = GameObject::create("Main Camera");
        m.setTag("MainCamera");
        m.transform().setPosition({0, 0, -10});
        main = &m.addComponent<Camera>();
        GameObject& o = GameObject::create("HairsCam");
        o.transform().setPosition({0, 0, -10});
        other = &o.addComponent<Camera>();
        controller = &GameObject::create("Framing").addComponent<CamController>();
        world.step();
    }
    void TearDown() override { CamController::Instance.reset(); }
};

TEST_F(CamControllerTest, MovesTheMainCameraToTheFramingInOneSecond) {
    // The text is x, y and size: the camera goes to (0, 1.5), its size from 5 to 3, and z stays at
    // -10.
    controller->SetCam("0,1.5,3");
    world.stepSeconds(0.5f);
    EXPECT_GT(main->orthographicSize, 3);  // eased, not yet there
    world.stepSeconds(0.55f);
    EXPECT_FLOAT_EQ(main->orthographicSize, 3);
    EXPECT_EQ(main->transform().position(), (Vec3{0, 1.5f, -10}));
    EXPECT_EQ(controller->camValues, (std::vector<std::string>{"0", "1.5", "3"}));
    // The other cameras keep their framing.
    EXPECT_FLOAT_EQ(other->orthographicSize, 5);
    EXPECT_EQ(other->transform().position(), (Vec3{0, 0, -10}));

    // Spaces around a number and a leading plus sign are accepted.
    controller->SetCam(" -2 , +1 , 4 ");
    world.stepSeconds(1.05f);
    EXPECT_EQ(main->transform().position(), (Vec3{-2, 1, -10}));
    EXPECT_FLOAT_EQ(main->orthographicSize, 4);
}

TEST_F(CamControllerTest, MalformedFramingWarnsAndMovesNothing) {
    for (const char* text :
         {"", "1,2", "a,b,c", "1,2,x", "1,,3", "1,2,3abc", "nan,0,2", "1e99,0,2", "1;2;3"}) {
        SCOPED_TRACE(text);
        // Without this, the warning for one text would satisfy the check for the next. The texts
        // include values a number parser may accept, such as "nan", and 1e99, which is beyond the
        // range of a float.
        log::clearCaptured();
        controller->SetCam(text);
        world.stepSeconds(1.05f);
        EXPECT_TRUE(log::contains(LogLevel::Warning, "is not \"x,y,size\""));
        EXPECT_FLOAT_EQ(main->orthographicSize, 5);
        EXPECT_EQ(main->transform().position(), (Vec3{0, 0, -10}));
        // A rejected text leaves no partial values behind, even when its first numbers were good,
        // as in "1,2,x".
        EXPECT_TRUE(controller->camValues.empty());
        EXPECT_FLOAT_EQ(controller->camSize, 5);
    }
}

TEST_F(CamControllerTest, TheFirstControllerStaysTheInstanceWhileItLives) {
    EXPECT_EQ(CamController::GetInstance(), controller);
    auto& second = GameObject::create("Second").addComponent<CamController>();
    world.step();
    EXPECT_EQ(CamController::GetInstance(), controller);
    destroy(&controller->gameObject());
    world.step();
    // The second controller is still alive but does not inherit the role. The instance stays null
    // until a new controller appears.
    EXPECT_EQ(CamController::GetInstance(), nullptr);
    auto& third = GameObject::create("Third").addComponent<CamController>();
    world.step();
    EXPECT_EQ(CamController::GetInstance(), &third);
    static_cast<void>(second);
}

}  // namespace
}  // namespace glim
