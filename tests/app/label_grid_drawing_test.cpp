// A grid of labels drawn from its arrays: only the cells that can reach the view are visited,
// and the frame is pixel for pixel the one drawn visiting every cell, at every framing; each
// label stands where a label object of the same style would, in its own colour.
#include <gtest/gtest.h>

#include <string>

#include "app/renderer.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/main_camera.h"
#include "support/test_world.h"

namespace glim::app {
namespace {

constexpr int W = 216, H = 384;

class LabelGridDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        camera = &test::addMainCamera();
        camera->backgroundColor = {0.9f, 0.9f, 1, 1};
        // A world canvas with the grid on a plain transform, as the colouring board has it.
        auto& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>().setSizeDelta({0, 0});
        canvas.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        holder = &GameObject::create("Labels", &canvas);
        holder->transform().setLocalPosition({0.5f, 0.5f, 0});
        grid = &holder->addComponent<LabelGrid>();
        grid->fontSize = 54;
        grid->font = "DejaVu Sans Bold";
        grid->labelScale = {0.01f, 0.01f, 1};
        grid->reset(40, 30, 1, 20, 15);
        for (std::size_t n = 0; n < grid->size(); ++n)
            if (n % 7 != 3) grid->setNumber(n, static_cast<int>(n * 13 % 11));
        grid->setShown(5, false);
        grid->highlighted = 4;
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    std::vector<Color32> frame(bool culling) {
        renderer.setCulling(culling);
        renderer.drawFrame();
        return target.readPixels();
    }

    test::TestWorld w;
    Camera* camera = nullptr;
    GameObject* holder = nullptr;
    LabelGrid* grid = nullptr;
    OffscreenTarget target{W, H};
    SceneRenderer renderer{target};
};

TEST_F(LabelGridDrawingTest, CulledFramesAreTheFramesOfEveryCell) {
    struct Framing {
        const char* what;
        Vec3 at;
        float size;
    };
    const Framing framings[] = {{"whole grid", {0, 0, -10}, 40},
                                {"close, in the middle", {0.3f, -0.2f, -10}, 2.5f},
                                {"at the left edge", {-19.6f, 3, -10}, 3},
                                {"past the top right corner", {21, 16, -10}, 4},
                                {"off the grid", {60, 0, -10}, 3}};
    for (const Framing& f : framings) {
        camera->transform().setPosition(f.at);
        camera->orthographicSize = f.size;
        std::vector<Color32> every = frame(false), culled = frame(true);
        int differing = 0;
        for (std::size_t i = 0; i < every.size(); ++i) differing += !(every[i] == culled[i]);
        EXPECT_EQ(differing, 0) << f.what;
    }
    // Close up, most cells are never visited.
    camera->transform().setPosition({0.3f, -0.2f, -10});
    camera->orthographicSize = 2.5f;
    frame(true);
    EXPECT_GT(renderer.stats().culled, static_cast<int>(grid->size()) * 9 / 10);
    EXPECT_GT(renderer.stats().glyphs, 0);
}

TEST_F(LabelGridDrawingTest, ALabelLooksLikeALabelObjectOfTheSameStyle) {
    camera->orthographicSize = 2;
    // Only cell (20, 15): the grid's position 0 sits half a cell up and right of the origin.
    grid->reset(40, 30, 1, 20, 15);
    grid->setNumber(15 * 40 + 20, 7);
    std::vector<Color32> fromGrid = frame(true);

    grid->setEnabled(false);
    auto& label = GameObject::create("Label", holder);
    label.transform().setLocalScale({0.01f, 0.01f, 1});
    label.addComponent<RectTransform>().setSizeDelta({100, 100});
    auto& t = label.addComponent<Text>();
    t.text = "7";
    t.setFontSize(54);
    t.font = "DejaVu Sans Bold";
    t.alignment = TextAnchor::MiddleCenter;
    t.color = Color::black();
    std::vector<Color32> fromObject = frame(true);
    int differing = 0, inked = 0;
    for (std::size_t i = 0; i < fromGrid.size(); ++i) {
        differing += !(fromGrid[i] == fromObject[i]);
        inked += fromObject[i].r < 100;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 50);

    // Highlighted, the same label is red; hidden, it is gone.
    label.setActive(false);
    grid->setEnabled(true);
    grid->highlighted = 7;
    std::vector<Color32> red = frame(true);
    int reddish = 0;
    for (const Color32& p : red) reddish += p.r > 200 && p.g < 80;
    EXPECT_GT(reddish, 50);
    grid->setShown(15 * 40 + 20, false);
    std::vector<Color32> none = frame(true);
    int dark = 0;
    for (const Color32& p : none) dark += p.r < 200;
    EXPECT_EQ(dark, 0);
}

}  // namespace
}  // namespace glim::app
