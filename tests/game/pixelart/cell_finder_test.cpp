// Finding the cells still to paint: one left, none left, nearest first and on round, and the
// finder keeping up with paint and undo.
#include <gtest/gtest.h>

#include "game/pixelart/cell_finder.h"
#include "game/pixelart/paint_history.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

struct Find : ::testing::Test {
    PixelartRig rig;
    std::unique_ptr<PixelartWorld> w;
    CellFinder* finder = nullptr;
    GameObject* ring = nullptr;

    Find() {
        PaintHistory::clearAll();
        SettingsStore::current().setInt("InitialControlDemo", 1);
    }
    ~Find() override { PaintHistory::clearAll(); }

    /// A 10 x 10 picture of red (number 0: the first cell is red) with blue (number 1) at `blue`,
    /// the layer painted everywhere but at `unpainted` (and fresh when that is empty).
    void open(const std::vector<std::pair<int, int>>& blue,
              const std::vector<std::pair<int, int>>& unpainted = {}, float cameraSize = 10) {
        std::vector<Color32> px(100, Red);
        for (auto [x, y] : blue) px[static_cast<std::size_t>(y * 10 + x)] = Blue;
        rig.addPicture(0, 0, *test::pictureOf(10, 10, px));
        if (!unpainted.empty()) {
            std::vector<Color32> layer = px;
            for (auto [x, y] : unpainted) layer[static_cast<std::size_t>(y * 10 + x)] = White;
            test::writeBytes(rig.savedFile(0, 0), test::pictureOf(10, 10, layer)->encodeToPNG());
        }
        w = std::make_unique<PixelartWorld>(cameraSize);
        w->open();
        finder = &w->s.grid->gameObject().addComponent<CellFinder>();
        finder->pixleArtCam = w->s.camera;
        finder->ImageBoard = w->s.board;
        GameObject& button = test::object("Find", GameObject::find("UI"));
        // In the top bar, as in the scene: over the board it would take the board's taps.
        button.addComponent<RectTransform>().setAnchoredPosition({-440, 800});
        button.addComponent<Image>();
        finder->FindButton = &button.addComponent<Button>();
        ring = &test::object("FindRing");
        ring->setActive(false);
        finder->Marker = ring;
    }
    /// Presses find and waits for the camera to get there; the cell it went to.
    std::pair<int, int> find() {
        finder->Find();
        w->world.stepSeconds(CellFinder::FindTime + 0.1f);
        long c = finder->lastFound();
        return {static_cast<int>(c % 10), static_cast<int>(c / 10)};
    }
    /// The cell whose centre is in the middle of the screen.
    Vec2 cameraCell() const {
        Vec3 p = w->s.camera->transform().position();
        return {p.x + 5, p.y + 5};  // the board is centred, one unit a cell
    }
};

TEST_F(Find, TheLastCellLeftIsBroughtIntoViewNearEnoughToTap) {
    open({}, {{9, 1}});
    ASSERT_EQ(textwritten::correctColors, 99);
    const Vec3 start = w->s.camera->transform().position();
    finder->Find();
    w->world.step();
    // A tween, not a jump: after one frame the camera is on its way.
    const Vec3 early = w->s.camera->transform().position();
    EXPECT_GT(early.x, start.x);
    EXPECT_LT(early.x, 4.5f);
    w->world.stepSeconds(CellFinder::FindTime);
    EXPECT_NEAR(w->s.camera->transform().position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(w->s.camera->transform().position().y, -3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(w->s.camera->orthographicSize, CellFinder::FindSize);
    EXPECT_TRUE(log::contains(LogLevel::Info, "Find: 0 at cell (9, 1), 1 left"));
    ASSERT_TRUE(ring->activeSelf());  // round the cell
    EXPECT_NEAR(ring->transform().position().x, 4.5f, 1e-4f);
    EXPECT_NEAR(ring->transform().position().y, -3.5f, 1e-4f);

    w->tap({540, 960});  // the middle of the screen
    EXPECT_EQ(w->layerPixel(9, 1), Red);
    EXPECT_FALSE(ring->activeSelf());  // painted: the ring goes
    EXPECT_EQ(textwritten::correctColors, textwritten::TotalColorsPixels);

    // Finished: the button goes quiet, and nothing is said over the "Well done!" panel.
    w->world.step();
    EXPECT_FALSE(finder->FindButton->interactable());
    finder->Find();
    w->world.step();
    EXPECT_FALSE(w->s.messagePanel->activeSelf());
    EXPECT_TRUE(log::contains(LogLevel::Info, "Find: the picture is finished"));
}

TEST_F(Find, WithNothingLeftOfTheNumberItSaysSoAndStays) {
    open({{3, 3}}, {{3, 3}});
    const Vec3 start = w->s.camera->transform().position();
    finder->Find();  // number 0 is all painted
    w->world.stepSeconds(0.5f);
    EXPECT_EQ(w->s.camera->transform().position(), start);
    EXPECT_FLOAT_EQ(w->s.camera->orthographicSize, 10);
    ASSERT_TRUE(w->s.messagePanel->activeSelf());
    EXPECT_EQ(w->s.messagePanel->getComponentInChildren<Text>()->text,
              CellFinder::nothingLeftText(0));
    w->choose(1);
    EXPECT_EQ(find(), (std::pair{3, 3}));  // the other number still has its cell
}

TEST_F(Find, GoesNearestFirstThenToTheNearestFromThereAndRoundAgain) {
    // From the middle (5, 5) the nearest is (6, 5); from there (9, 7) is nearer than (2, 5),
    // though (2, 5) is the nearer to the middle.
    open({{6, 5}, {2, 5}, {9, 7}, {0, 1}}, {}, 4);
    w->choose(1);
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < 5; ++i) order.push_back(find());
    // Once all four were shown, round again from the last, leaving it out.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{6, 5}, {9, 7}, {2, 5}, {0, 1}, {2, 5}}));
    EXPECT_FLOAT_EQ(w->s.camera->orthographicSize, 4);  // already nearer than it needs: kept
    EXPECT_EQ(cameraCell(), (Vec2{2.5f, 5.5f}));
    // The ring stays a while round a cell left unpainted, then goes by itself.
    EXPECT_TRUE(ring->activeSelf());
    w->world.stepSeconds(CellFinder::MarkTime);
    EXPECT_FALSE(ring->activeSelf());

    // Another number starts afresh from where the camera is: of the four cells beside (2, 5),
    // the first in the board's order.
    w->choose(0);
    EXPECT_EQ(find(), (std::pair{2, 4}));
}

TEST_F(Find, KeepsUpWithPaintAndUndo) {
    open({{1, 1}, {7, 7}});
    auto& history = w->s.grid->gameObject().addComponent<PaintHistory>();
    w->choose(1);
    EXPECT_EQ(find(), (std::pair{7, 7}));  // nearer the middle (5, 5) than (1, 1)
    w->tap({540, 960});
    ASSERT_EQ(w->layerPixel(7, 7), Blue);
    EXPECT_EQ(find(), (std::pair{1, 1}));
    EXPECT_EQ(find(), (std::pair{1, 1}));  // the only one left: it stays there
    w->tap({540, 960});
    finder->Find();
    EXPECT_TRUE(log::contains(LogLevel::Info, "Find: no cell of 1 left to paint"));

    history.Undo();  // (1, 1) needs paint again
    EXPECT_EQ(find(), (std::pair{1, 1}));
}

// A finger that lands on the board while the camera is still on its way to a found cell takes
// the camera over: the rest of the trip is dropped, and the view follows the finger from where
// it was.
TEST_F(Find, AFingerOnTheBoardDuringTheTripTakesTheCameraOver) {
    open({}, {{9, 1}}, 12);
    finder->Find();
    w->world.step(2);
    Camera& cam = *w->s.camera;
    const Vec3 atPress = cam.transform().position();
    const float sizeAtPress = cam.orthographicSize;
    ASSERT_LT(atPress.x, 4.0f) << "the trip was over before the finger came";
    const Vec2 from{540, 700};
    w->press(from);
    for (int i = 1; i <= 8; ++i) w->moveTo(from + Vec2{30.0f * static_cast<float>(i), 0});
    w->release(from + Vec2{240, 0});
    w->world.stepSeconds(CellFinder::FindTime);
    // Dragged right: the view moved left of where it was, by the drag's share of the screen.
    const float panned = 240.0f / static_cast<float>(Screen::width()) * testPan::PanSpeed;
    EXPECT_NEAR(cam.transform().position().x, atPress.x - panned, 0.05f);
    EXPECT_NEAR(cam.orthographicSize, sizeAtPress, 1e-4f) << "the zoom went on without the finger";
}

TEST_F(Find, APinchDuringTheTripZoomsFromWhereTheViewWas) {
    open({}, {{9, 1}}, 12);
    finder->Find();
    w->world.step(2);
    Camera& cam = *w->s.camera;
    const float sizeAtPinch = cam.orthographicSize;
    ASSERT_GT(sizeAtPinch, CellFinder::FindSize + 1);
    Input& in = w->world.input();
    in.feedPointerDown(0, {500, 960});
    in.feedPointerDown(1, {580, 960});
    w->world.step();
    in.feedPointerMove(0, {490, 960});
    in.feedPointerMove(1, {590, 960});
    w->world.step();
    const float pinched = sizeAtPinch - 20 * testPan::ZoomSpeedTouch;  // 20 px apart: nearer
    EXPECT_NEAR(cam.orthographicSize, pinched, 1e-3f);
    w->world.stepSeconds(CellFinder::FindTime);
    EXPECT_NEAR(cam.orthographicSize, pinched, 1e-3f) << "the trip's zoom took over again";
}

TEST_F(Find, AZoomByWheelOrKeysDuringTheTripIsKept) {
    for (bool wheel : {true, false}) {
        SCOPED_TRACE(wheel ? "wheel" : "arrow key");
        w.reset();  // the first round's world goes before the next one starts
        open({}, {{9, 1}}, 12);
        finder->Find();
        w->world.step(2);
        Camera& cam = *w->s.camera;
        const float sizeAtZoom = cam.orthographicSize;
        Input& in = w->world.input();
        if (wheel) {
            in.feedScroll(-4);  // away from the board: farther
            w->world.step();
        } else {
            in.feedKeyDown(Key::Down);
            w->world.step();
            in.feedKeyUp(Key::Down);
            w->world.step();
        }
        const float zoomed = cam.orthographicSize;
        EXPECT_GT(zoomed, sizeAtZoom - 0.5f);
        w->world.stepSeconds(CellFinder::FindTime);
        EXPECT_NEAR(cam.orthographicSize, zoomed, 1e-3f) << "the trip's zoom took over again";
    }
}

}  // namespace
}  // namespace glim
