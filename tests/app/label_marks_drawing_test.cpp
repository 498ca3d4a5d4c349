// The marks a LabelGrid draws beside its labels (the colouring board's colour-blind aid): beside
// each shown number and never over it, gone with a painted cell's number, in the number's colour,
// only where they can be seen, and on a turned board too.
#include <gtest/gtest.h>

#include <vector>

#include "app/renderer.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "game/pixelart/cell_patterns.h"
#include "game/pixelart/pattern_aid.h"
#include "support/main_camera.h"
#include "support/test_world.h"

namespace glim::app {
namespace {

// Draws a small grid of numbered labels off screen, with and without marks, and compares the
// frames pixel by pixel. The fixture sets up the camera, grid and marks; each test picks a view,
// takes frames through frame(), and counts differences with changed(), often inside the square
// that cellBox() gives for one cell. Differences between frames show what the marks add, so no
// stored pictures are needed.
constexpr int W = 216, H = 384;
constexpr int Side = 8;  // 8 x 8 cells: numbers 0 to 63, one each

class LabelMarksDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        camera = &test::addMainCamera();
        camera->backgroundColor = {1, 1, 1, 1};
        auto& canvas = GameObject::create("Canvas");
        canvas.addComponent<RectTransform>().setSizeDelta({0, 0});
        canvas.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        holder = &GameObject::create("Labels", &canvas);
        // The grid is centred by its origin column and row, Side / 2, and this half-cell shift
        // puts cell edges on whole units: column 3 has its centre at 3 - 4 + 0.5 = -0.5.
        holder->transform().setLocalPosition({0.5f, 0.5f, 0});
        // The colouring board's labels with the aid on.
        grid = &holder->addComponent<LabelGrid>();
        grid->fontSize = 54;
        grid->font = "DejaVu Sans Bold";
        grid->labelScale = {0.01f, 0.01f, 1};
        // At a scale of 0.01 the 100-unit rectangle is one cell wide and high; moving it down by
        // NumberDrop makes the number sit lower in its cell.
        grid->labelRect = {-50, -50 - PatternAid::NumberDrop, 100, 100};
        grid->reset(Side, Side, 1, Side / 2, Side / 2);
        // Number and index are the same, so highlighting a number picks out exactly one cell.
        for (int n = 0; n < Side * Side; ++n) grid->setNumber(static_cast<std::size_t>(n), n);
        // Kept here and not set on the grid, because frame() decides for each picture whether the
        // grid has them.
        marks = CellPatterns::marks(PatternAid::CellMark);
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    std::vector<Color32> frame(bool withMarks, bool culling = true) {
        // Marks and culling are both set on each call, so a frame does not inherit them from the
        // one before.
        grid->marks = withMarks ? marks : nullptr;
        renderer.setCulling(culling);
        renderer.drawFrame();
        return target.readPixels();
    }
    /// The frame pixels of cell n's square (rows from the bottom, as the frame is read).
    SDL_Rect cellBox(int n) const {
        // Cells are one unit wide, so half a unit to each side of the centre gives the corners.
        // This holds for an upright board; on a turned one the box would not follow the cell.
        const Vec3 c = grid->positionOf(static_cast<std::size_t>(n));
        const Vec3 lo = camera->worldToScreenPoint(c - Vec3{0.5f, 0.5f, 0});
        const Vec3 hi = camera->worldToScreenPoint(c + Vec3{0.5f, 0.5f, 0});
        return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                static_cast<int>(hi.y - lo.y)};
    }
    static int changed(const std::vector<Color32>& a, const std::vector<Color32>& b,
                       const SDL_Rect& box) {
        int n = 0;
        // The box is clipped to the frame first: a column past the edge would read a pixel of the
        // next row, and a row past the end would read outside the vector.
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, H); ++y)
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, W); ++x)
                n += !(a[static_cast<std::size_t>(y * W + x)] ==
                       b[static_cast<std::size_t>(y * W + x)]);
        return n;
    }

    test::TestWorld w;
    Camera* camera = nullptr;
    GameObject* holder = nullptr;
    LabelGrid* grid = nullptr;
    std::shared_ptr<const LabelMarks> marks;
    OffscreenTarget target{W, H};
    SceneRenderer renderer{target};
};

TEST_F(LabelMarksDrawingTest, EveryNumberKeepsAllItsPixelsAndGetsItsMarkBesideIt) {
    // 48 px cells (the farthest zoom that shows numbers) and 96 px ones.
    for (float size : {4.0f, 2.0f}) {
        camera->orthographicSize = size;
        // Two camera positions, towards opposite corners of the grid, bring different numbers into
        // view, since the narrow frame cannot hold all 8 columns at these zooms.
        for (Vec3 at : {Vec3{-2, -2, -10}, Vec3{2, 2, -10}}) {
            camera->transform().setPosition(at);
            for (int n = 0; n < Side * Side; ++n)
                grid->setShown(static_cast<std::size_t>(n), false);
            // With all labels hidden this is the bare background, which tells the ink of the
            // numbers from empty paper in the loop below.
            const std::vector<Color32> paper = frame(false);
            for (int n = 0; n < Side * Side; ++n) grid->setShown(static_cast<std::size_t>(n), true);
            const std::vector<Color32> numbers = frame(false), both = frame(true);
            int overdrawn = 0;
            // A pixel counts as overdrawn if the number inked it and adding the marks then changed
            // it; marks may change bare paper freely.
            for (std::size_t i = 0; i < paper.size(); ++i)
                overdrawn += !(numbers[i] == paper[i]) && !(both[i] == numbers[i]);
            EXPECT_EQ(overdrawn, 0) << "size " << size;
            // Each cell on the screen shows a mark of some pixels (a 14 px mark at size 4).
            for (int n = 0; n < Side * Side; ++n) {
                SDL_Rect box = cellBox(n);
                // Cells cut by the frame's edge are skipped, as their mark may lie in the part
                // that is not drawn.
                if (box.x < 0 || box.y < 0 || box.x + box.w > W || box.y + box.h > H) continue;
                // A fortieth of the cell is a low bar: a 48 px cell needs more than 2304 / 40 = 57
                // changed pixels, and a 14 px mark has room for up to 196.
                EXPECT_GT(changed(numbers, both, box), box.w * box.h / 40) << n << " at " << size;
            }
        }
    }
}

TEST_F(LabelMarksDrawingTest, APaintedCellShowsNoMarkAndTheChosenNumbersMarkIsRed) {
    camera->orthographicSize = 2;
    // The centre of column 3, row 3, so the cell's 96 px square lies wholly inside the frame and
    // the loops below need no clipping.
    camera->transform().setPosition({-0.5f, -0.5f, -10});
    const int n = 3 * Side + 3;  // number 27, in the middle of the view
    // Taken before the highlight is set and without marks, so the later difference holds both the
    // recoloured number and the added mark.
    const std::vector<Color32> before = frame(false);
    grid->highlighted = 27;
    const std::vector<Color32> red = frame(true);
    const SDL_Rect box = cellBox(n);
    int reddish = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Color32& p = red[static_cast<std::size_t>(y * W + x)];
            reddish += p.r > 200 && p.g < 80;
        }
    // Blended edge pixels are too pale to pass the red test, so more than half of the changed
    // pixels is asked for, not all of them.
    EXPECT_GT(reddish, changed(before, red, box) / 2);
    grid->setShown(static_cast<std::size_t>(n), false);
    const std::vector<Color32> painted = frame(true);
    int inked = 0;
    // One pixel is left out along each side, because the box is rounded to whole pixels and its
    // rim may touch a neighbouring cell.
    for (int y = box.y + 1; y < box.y + box.h - 1; ++y)
        for (int x = box.x + 1; x < box.x + box.w - 1; ++x)
            inked += painted[static_cast<std::size_t>(y * W + x)].r < 250;
    EXPECT_EQ(inked, 0);
}

TEST_F(LabelMarksDrawingTest, CulledFramesAreTheFramesOfEveryMark) {
    struct Framing {
        const char* what;
        Vec3 at;
        float size;
    };
    // The last two views test the limits of culling: one holds just the grid's corner, and the
    // other is centred 30 units away while the grid ends at 4, so nothing of it should be drawn.
    const Framing framings[] = {{"whole grid", {0, 0, -10}, 6},
                                {"close, off centre", {0.3f, -0.2f, -10}, 1.5f},
                                {"past the top right corner", {4.6f, 4.4f, -10}, 2},
                                {"off the grid", {30, 0, -10}, 2}};
    for (const Framing& f : framings) {
        camera->transform().setPosition(f.at);
        camera->orthographicSize = f.size;
        // Marks are on in both frames and culling is the one difference, so a mismatch means that
        // a visible cell was left out or drawn differently.
        const std::vector<Color32> every = frame(true, false), culled = frame(true, true);
        EXPECT_EQ(changed(every, culled, {0, 0, W, H}), 0) << f.what;
    }
}

TEST_F(LabelMarksDrawingTest, ATurnedBoardDrawsItsMarksToo) {
    camera->orthographicSize = 3;
    holder->transform().setLocalEulerAngles({0, 0, 12});
    // The whole frame is compared, since the upright box of a cell does not fit a board turned by
    // 12 degrees.
    const std::vector<Color32> numbers = frame(false), both = frame(true);
    // Cells are 64 px here and about twenty fit in the view, so 500 changed pixels is a modest
    // total that a few stray pixels cannot reach.
    EXPECT_GT(changed(numbers, both, {0, 0, W, H}), 500);
}

}  // namespace
}  // namespace glim::app
