// Undo on the colouring board: a tap, a stroke, a number's last cell, the finished picture, and
// steps kept across leaving and coming back.
#include <gtest/gtest.h>

#include "game/pixelart/cell_events.h"
#include "game/pixelart/paint_history.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/progress_image.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255};

/// The colouring scene with the undo history on its controller, as the scene file has it.
struct Board {
    PixelartWorld w;
    PaintHistory* history = nullptr;
    Button* undo = nullptr;

    Board() {
        w.open();
        GameObject& button = test::object("Undo", GameObject::find("UI"));
        // In the top bar, as in the scene: over the board it would take the board's taps.
        button.addComponent<RectTransform>().setAnchoredPosition({-440, 800});
        button.addComponent<Image>();
        undo = &button.addComponent<Button>();
        history = &w.s.grid->gameObject().addComponent<PaintHistory>();
        history->UndoButton = undo;
        w.world.step();
    }
    int remaining(int number) const {
        auto it = textwritten::textTable.find(std::to_string(number));
        return it == textwritten::textTable.end() ? -1 : it->second;
    }
    bool doneMark(int number) const {
        return w.s.grid->ColorButtons[static_cast<std::size_t>(number)]->child(1)->activeSelf();
    }
    /// A finger that slides from cell `from` to cell `to` of row 0 with the brush on: held still
    /// first to start it, or (brush-button mode) painting from the press on.
    void stroke(int from, int to) {
        Vec2 a = w.cellOnScreen(from, 0), b = w.cellOnScreen(to, 0);
        w.press(a);
        if (w.s.painting->LongPress_BrushButton) w.world.step(PaintingScript::LongPressFrames);
        for (int i = 1; i <= 10; ++i) w.moveTo(a + (b - a) * (i / 10.0f));
        w.release(b);
    }
};

/// Keeps the cells the board reports painted and taken back, as the paint order would.
struct CellListener : Behaviour {
    std::vector<std::size_t> painted, unpainted;
    void onPainted(std::size_t c, Color32) { painted.push_back(c); }
    void onUnpainted(std::size_t c) { unpainted.push_back(c); }
    EventSubscriber<std::size_t, Color32> onP =
        EventSubscriber<std::size_t, Color32>::of<&CellListener::onPainted>(*this);
    EventSubscriber<std::size_t> onU =
        EventSubscriber<std::size_t>::of<&CellListener::onUnpainted>(*this);
    void onEnable() override {
        CellEvents::Painted.subscribe(onP);
        CellEvents::Unpainted.subscribe(onU);
    }
    void onDisable() override {
        CellEvents::Painted.unsubscribe(onP);
        CellEvents::Unpainted.unsubscribe(onU);
    }
};

struct Undo : ::testing::Test {
    PixelartRig rig;
    Undo() { PaintHistory::clearAll(); }
    ~Undo() override { PaintHistory::clearAll(); }
    void withRow(const std::vector<Color32>& px) {
        rig.addPicture(GlobalValues::selectedCatagory, GlobalValues::selectedItem,
                       *test::pictureOf(static_cast<int>(px.size()), 1, px));
    }
};

TEST_F(Undo, TakesBackTapsOneAtATimeNewestFirst) {
    withRow({Red, Red, Red, Blue});
    Board b;
    EXPECT_FALSE(b.undo->interactable());  // nothing to take back yet
    b.w.tapCell(0, 0);
    b.w.tapCell(2, 0);
    b.w.world.step();
    EXPECT_TRUE(b.undo->interactable());
    EXPECT_EQ(b.history->steps(), 2u);

    b.history->Undo();
    EXPECT_EQ(b.w.layerPixel(2, 0), White);
    EXPECT_TRUE(b.w.label(2, 0)->shown);
    EXPECT_EQ(b.w.layerPixel(0, 0), Red);
    EXPECT_FALSE(b.w.label(0, 0)->shown);
    EXPECT_EQ(textwritten::correctColors, 1);
    EXPECT_EQ(b.remaining(0), 2);

    b.history->Undo();
    EXPECT_EQ(b.w.layerPixel(0, 0), White);
    EXPECT_EQ(textwritten::correctColors, 0);
    EXPECT_EQ(b.remaining(0), 3);
    b.w.world.step();
    EXPECT_FALSE(b.undo->interactable());

    b.history->Undo();  // nothing left to take back: nothing changes
    EXPECT_EQ(textwritten::correctColors, 0);
    EXPECT_EQ(b.remaining(0), 3);
    EXPECT_TRUE(log::contains(LogLevel::Info, "Undo: nothing to take back"));

    // An undone cell can be painted again, and counts once.
    b.w.tapCell(2, 0);
    EXPECT_EQ(textwritten::correctColors, 1);
    EXPECT_EQ(b.remaining(0), 2);
}

TEST_F(Undo, AStrokeIsOneStepAndTellsWhichCellsCameBack) {
    withRow({Red, Red, Blue, Red, Red, Red});
    for (bool longPress : {true, false}) {
        SCOPED_TRACE(longPress ? "long press" : "brush button");
        PixelartRig::resetShared();
        PaintHistory::clearAll();
        SettingsStore::current().setInt("BrushControl", longPress ? 1 : 0);
        Board b;
        auto& cells = b.w.s.grid->gameObject().addComponent<CellListener>();
        const auto& painted = cells.painted;
        const auto& unpainted = cells.unpainted;

        b.w.tapCell(5, 0);
        if (!longPress) b.w.s.painting->ToggleBrsuh(nullptr);
        b.stroke(0, 4);
        EXPECT_EQ(textwritten::correctColors, 5);
        EXPECT_EQ(b.history->steps(), 2u);
        EXPECT_EQ(painted, (std::vector<std::size_t>{5, 0, 1, 3, 4}));

        b.history->Undo();
        for (int x : {0, 1, 3, 4}) {
            EXPECT_EQ(b.w.layerPixel(x, 0), White) << x;
            EXPECT_TRUE(b.w.label(x, 0)->shown) << x;
        }
        EXPECT_EQ(b.w.layerPixel(5, 0), Red);  // the tap before the stroke stays
        EXPECT_EQ(textwritten::correctColors, 1);
        EXPECT_EQ(b.remaining(0), 4);
        EXPECT_EQ(unpainted, (std::vector<std::size_t>{4, 3, 1, 0}));
        EXPECT_EQ(PaintOrder::current().cells(), std::vector<int>{5});  // the time-lapse's order
    }
}

TEST_F(Undo, UndoingANumbersLastCellTakesItsDoneMarkAway) {
    withRow({Red, Blue, Blue, Red});
    Board b;
    b.w.choose(1);
    b.w.tapCell(1, 0);
    b.w.tapCell(2, 0);
    ASSERT_TRUE(b.doneMark(1));
    ASSERT_EQ(b.remaining(1), 0);

    b.history->Undo();
    EXPECT_FALSE(b.doneMark(1));
    EXPECT_EQ(b.remaining(1), 1);
    EXPECT_TRUE(b.w.label(2, 0)->shown);
    EXPECT_EQ(b.w.layerPixel(2, 0), White);
    b.w.tapCell(2, 0);  // painted again: the mark comes back
    EXPECT_TRUE(b.doneMark(1));
}

TEST_F(Undo, AFinishedPictureStaysFinished) {
    withRow({Red, Red});
    Board b;
    b.w.tapCell(0, 0);
    b.w.tapCell(1, 0);
    ASSERT_EQ(textwritten::correctColors, textwritten::TotalColorsPixels);
    b.w.world.step();
    EXPECT_FALSE(b.undo->interactable());
    b.history->Undo();
    EXPECT_EQ(b.w.layerPixel(1, 0), Red);
    EXPECT_EQ(textwritten::correctColors, 2);
    EXPECT_EQ(textwritten::opacity, 1.0f);
    EXPECT_TRUE(b.w.s.complete->activeSelf());
    EXPECT_EQ(b.w.dressup()->refreshes, 1);
}

TEST_F(Undo, StepsOutlastLeavingAndTheSavedLayerIsWhatTheBoardShows) {
    GlobalValues::selectedCatagory = 3;
    GlobalValues::selectedItem = 5;
    SettingsStore::current().setInt("InitialControlDemo", 1);
    withRow({Red, Red, Red, Blue});
    {
        Board b;
        b.w.tapCell(0, 0);
        b.w.tapCell(1, 0);
        b.w.s.painting->SaveImageToGallery();  // saved with both cells
        b.w.world.step(2);
        b.history->Undo();
        b.w.tapCell(2, 0);
        b.w.world.tapKey(Key::Escape);
        b.w.world.step(3);
        ASSERT_FALSE(b.w.world.scenes().isLoaded("Pixelart"));
    }
    auto saved = ProgressImage::read(rig.savedFile(3, 5), 4, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getPixels32(), (std::vector<Color32>{Red, White, Red, White}));

    Board again;
    EXPECT_EQ(again.history->steps(), 2u);
    again.history->Undo();  // the last tap of the earlier visit
    EXPECT_EQ(again.w.layerPixel(2, 0), White);
    EXPECT_EQ(textwritten::correctColors, 1);
    again.w.world.tapKey(Key::Escape);
    again.w.world.step(3);
    EXPECT_EQ(ProgressImage::read(rig.savedFile(3, 5), 4, 1)->getPixels32(),
              (std::vector<Color32>{Red, White, White, White}));
}

TEST_F(Undo, StepsAreDroppedWhenTheSavedLayerIsNotTheOneTheyWereMadeOn) {
    SettingsStore::current().setInt("InitialControlDemo", 1);
    withRow({Red, Red});
    {
        Board b;
        b.w.tapCell(0, 0);
        b.w.world.tapKey(Key::Escape);
        b.w.world.step(3);
    }
    std::filesystem::remove(rig.savedFile(0, 0));  // lost between the visits
    Board again;
    EXPECT_EQ(again.history->steps(), 0u);
    EXPECT_TRUE(log::contains(LogLevel::Warning, "undo steps are dropped"));
    again.w.tapCell(1, 0);
    again.history->Undo();
    EXPECT_EQ(again.w.layerPixel(1, 0), White);
    again.history->Undo();  // the earlier visit's tap is not undone onto a fresh layer
    EXPECT_EQ(textwritten::correctColors, 0);
    EXPECT_EQ(again.remaining(0), 2);
}

}  // namespace
}  // namespace glim
