// A board of hundreds of cells: the frame drawn with culling (children found through the
// renderer's index of where they lie) must be pixel for pixel the frame drawn visiting every
// cell, for every framing and after every kind of change to the board.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/renderer.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/main_camera.h"
#include "support/test_world.h"
#include "support/ui_element.h"

namespace glim::app {
namespace {

constexpr int W = 216, H = 384;
constexpr int Side = 24;  // 576 cells
constexpr float Cell = 20;

class BoardCullingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        test::addMainCamera().backgroundColor = {0.9f, 0.9f, 1, 1};
        auto& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>().referenceResolution = {static_cast<float>(W),
                                                             static_cast<float>(H)};
        board = &GameObject::create("Board", &canvas);
        auto& rt = board->addComponent<RectTransform>();
        rt.setSizeDelta({Side * Cell, Side * Cell});
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) cell(x, y);
        // Cells the index cannot place by their rectangle alone.
        cellAt(3, 3).transform().setLocalEulerAngles({0, 0, 30});
        cellAt(5, 2).transform().setLocalEulerAngles({40, 0, 0});
        auto& inner = GameObject::create("Inner", &cellAt(7, 7));
        inner.addComponent<RectTransform>().setSizeDelta({30, 30});
        inner.transform().setLocalPosition({60, 0, 0});  // far outside its parent cell
        inner.addComponent<Image>().color = Color::red();
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    GameObject& cell(int x, int y) {
        auto& g = test::placedElement("Cell", board, {x * Cell, y * Cell, Cell, Cell});
        if ((x + y) % 5 == 0) g.addComponent<Image>().color = {0.5f, 1, 0.5f, 0.6f};
        auto& t = g.addComponent<Text>();
        t.text = std::to_string(1 + (x * 7 + y * 3) % 24);
        t.setFontSize(12);
        t.alignment = TextAnchor::MiddleCenter;
        t.color = {0.2f, 0.2f, 0.3f, 1};
        return g;
    }
    GameObject& cellAt(int x, int y) { return *board->child(y * Side + x); }

    std::vector<Color32> frame() {
        EventSystem::get().applyLayout();
        renderer.drawFrame();
        return target.readPixels();
    }
    /// How many pixels of the culled frame differ from the frame drawn by a second renderer that
    /// visits every cell (its own, so the first one's caches live on from frame to frame).
    int mismatches() {
        auto culled = frame();
        reference.setCulling(false);
        reference.drawFrame();
        auto full = referenceTarget.readPixels();
        int n = 0;
        for (std::size_t i = 0; i < culled.size(); ++i)
            if (!(culled[i] == full[i])) ++n;
        return n;
    }
    /// Zoomed in `scale` times on the board point (px, py), turned by `degrees`.
    void frameOn(float scale, float px, float py, float degrees = 0) {
        board->transform().setLocalScale({scale, scale, 1});
        board->transform().setLocalEulerAngles({0, 0, degrees});
        float half = Side * Cell * 0.5f;
        board->transform().setLocalPosition({(half - px) * scale, (half - py) * scale, 0});
    }

    test::TestWorld w;
    GameObject* board = nullptr;
    OffscreenTarget target{W, H};
    SceneRenderer renderer{target};
    OffscreenTarget referenceTarget{W, H};
    SceneRenderer reference{referenceTarget};
};

TEST_F(BoardCullingTest, EveryFramingDrawsWhatVisitingEveryCellDraws) {
    struct Framing {
        const char* name;
        float scale, x, y, degrees;
    };
    const Framing framings[] = {
        {"whole board", 0.4f, 240, 240, 0},       {"zoomed on a corner", 3, 40, 40, 0},
        {"zoomed on the middle", 4, 150, 150, 0}, {"zoomed and turned", 3, 120, 80, 25},
        {"zoomed past the edge", 3, -30, 250, 0}, {"off the board", 3, -500, -500, 0},
    };
    for (const Framing& f : framings) {
        SCOPED_TRACE(f.name);
        frameOn(f.scale, f.x, f.y, f.degrees);
        frame();  // the index is built from a settled board
        EXPECT_EQ(mismatches(), 0);
    }
    // The zoomed views really did leave cells out.
    frameOn(3, 40, 40);
    mismatches();
    EXPECT_LT(renderer.stats().glyphs * 4, reference.stats().glyphs);
    EXPECT_GT(renderer.stats().culled, Side * Side / 2);
}

TEST_F(BoardCullingTest, ChangesToCellsOffScreenShowOnceTheyReachTheView) {
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"cell moved into view",
         [&] {
             cellAt(20, 20).getComponent<RectTransform>()->setAnchoredPosition({50, 50});
         }},
        {"label grown over the view",
         [&] {
             auto* t = cellAt(5, 1).getComponent<Text>();
             t->text = "88";
             t->setFontSize(70);
         }},
        {"cell added in view", [&] { cell(2, 2).getComponent<Text>()->text = "X"; }},
        {"visible cell switched off", [&] { cellAt(2, 2).setActive(false); }},
        {"cell moved out of the board into view",
         [&] {
             auto& c = cellAt(22, 1);
             c.setParent(&cellAt(1, 1));
             c.transform().setLocalPosition({5, 5, 0});
         }},
        {"board resized",
         [&] {
             board->getComponent<RectTransform>()->setSizeDelta({100, 100});
         }},
    };
    frameOn(3, 40, 40);
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        frame();
        frame();
        change();
        EXPECT_EQ(mismatches(), 0);
        // And on the frame after, once the index has been made again.
        EXPECT_EQ(mismatches(), 0);
    }
}

}  // namespace
}  // namespace glim::app
