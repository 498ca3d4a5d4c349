// The number grid: palette and labels from the picture, palette buttons, the check of the paint
// layer, choosing a colour, and the reward.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/common/event_manager.h"
#include "game/pixelart/progress_image.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255},
    Clear{0, 0, 0, 0};

struct NumberGrid : ::testing::Test {
    PixelartRig rig;

    // Selects the item and stores its picture under the same category and item. Call it before
    // PixelartWorld::open(), which builds the grid from that selection.
    void withPicture(int w, int h, const std::vector<Color32>& px, int category = 0, int item = 0) {
        GlobalValues::selectedCatagory = category;
        GlobalValues::selectedItem = item;
        rig.addPicture(category, item, *test::pictureOf(w, h, px));
    }
    // Texts come in cell order, bottom row first and left to right, like the pixel lists given to
    // withPicture. A null grid gives an empty list, so a comparison fails cleanly instead of
    // crashing.
    static std::vector<std::string> labelTexts() {
        std::vector<std::string> out;
        if (const LabelGrid* cells = textwritten::Cells.get())
            for (std::size_t n = 0; n < cells->size(); ++n) out.push_back(cells->text(n));
        return out;
    }
    // Each palette button has its number text as child 0 and its done mark as child 1. The at()
    // call throws for a number that has no button.
    static GameObject* doneMark(PixelartWorld& w, int k) {
        return w.s.grid->ColorButtons.at(static_cast<std::size_t>(k))->child(1);
    }
};

TEST_F(NumberGrid, CloseRedsShareOneEntryAndOneButton) {
    // 200 / 255 is about 0.784 and 210 / 255 about 0.824; both round to 0.8, so the two cells get
    // one number.
    withPicture(2, 1, {{200, 0, 0, 255}, {210, 0, 0, 255}});
    PixelartWorld w;
    w.open();
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"0", "0"}));
    ASSERT_EQ(w.s.grid->rgb.size(), 1u);
    EXPECT_EQ(w.s.grid->rgb[0], (ColorKey{0.8f, 0, 0}));
    EXPECT_EQ(w.s.grid->ColorButtons.size(), 1u);
    EXPECT_FALSE(w.s.loading->activeSelf());
    // The log line gives the correct cells, then the total: none of the two red cells matches the
    // white paper.
    EXPECT_TRUE(w.world.logged("CompletionCheck: 0::2"));
}

TEST_F(NumberGrid, PaletteFollowsTheScanFromTheBottomRowAndLabelsAreNamedByNumber) {
    // Bottom row: clear, blue, red; top row: red, clear, green.
    withPicture(3, 2, {Clear, Blue, Red, Red, {0, 0, 0, 127}, {0, 255, 0, 128}});
    PixelartWorld w;
    w.open();
    EXPECT_EQ(labelTexts(), (std::vector<std::string>{"", "0", "1", "1", "", "2"}));
    const auto& rgb = w.s.grid->rgb;
    ASSERT_EQ(rgb.size(), 3u);
    EXPECT_EQ(rgb[0], (ColorKey{0, 0, 1}));
    EXPECT_EQ(rgb[1], (ColorKey{1, 0, 0}));
    EXPECT_EQ(rgb[2], (ColorKey{0, 1, 0}));
    EXPECT_EQ(w.label(2, 0)->name, "Text1");
    EXPECT_EQ(w.label(0, 0)->name, "Label");  // transparent: the copy's name
    // Alpha 127 is transparent, 128 opaque: four cells to paint.
    EXPECT_EQ(textwritten::TotalColorsPixels, 4);
    // The table holds the cells still to paint for each number. Red has two, at (2, 0) and (0, 1).
    EXPECT_EQ(textwritten::textTable, (std::map<std::string, int>{{"0", 1}, {"1", 2}, {"2", 1}}));
    for (int k = 0; k < 3; ++k) {
        GameObject& b = *w.s.grid->ColorButtons[static_cast<std::size_t>(k)];
        EXPECT_EQ(b.name(), std::to_string(k));
        EXPECT_EQ(b.tag(), "ColorButton");
        EXPECT_TRUE(b.activeSelf());
        EXPECT_EQ(b.getComponent<Image>()->color, rgb[static_cast<std::size_t>(k)].toColor());
        EXPECT_EQ(b.child(0)->getComponent<Text>()->text, std::to_string(k));
        EXPECT_FALSE(b.child(1)->activeSelf());
    }
    // Selection starts at entry 0.
    EXPECT_EQ(textwritten::FinalTxtIndex, 0);
    EXPECT_EQ(textwritten::FinalColor, Color(0, 0, 1, 1));
}

TEST_F(NumberGrid, LabelsSitOverTheirCellsForEvenAndOddWidths) {
    struct Case {
        int w;
        float firstX, lastX;
    };
    // The first label sits at minus the width halved in whole numbers: 4 / 2 gives -2, and 3 / 2
    // gives -1. Each following label is one unit further right.
    for (Case c : {Case{4, -2, 1}, Case{3, -1, 1}}) {
        // Two worlds are built within one test, so the shared state left by the first width has to
        // be cleared before the second.
        PixelartRig::resetShared();
        withPicture(c.w, 1, std::vector<Color32>(static_cast<std::size_t>(c.w), Red));
        PixelartWorld w;
        w.open();
        EXPECT_EQ(w.label(0, 0)->localPosition.x, c.firstX) << c.w;
        EXPECT_EQ(w.label(c.w - 1, 0)->localPosition.x, c.lastX) << c.w;
        // With the labels' parent half a cell in, each label's world x is its cell's centre.
        for (int x = 0; x < c.w; ++x)
            EXPECT_FLOAT_EQ(w.label(x, 0)->position.x,
                            w.s.board->transform().position().x - c.w / 2.0f + x + 0.5f);
    }
}

TEST_F(NumberGrid, ButtonTextIsBlackOnBrightColoursAndWhiteUpToHalfBrightness) {
    // White 1.0, red 0.299, grey exactly 0.5 (128 rounds to 0.5).
    withPicture(3, 1, {White, Red, {128, 128, 128, 255}});
    PixelartWorld w;
    w.open();
    auto textColour = [&](int k) {
        return w.s.grid->ColorButtons[static_cast<std::size_t>(k)]
            ->child(0)
            ->getComponent<Text>()
            ->color;
    };
    EXPECT_EQ(textColour(0), Color::black());
    EXPECT_EQ(textColour(1), Color::white());
    // 128 / 255 is about 0.502, which would count as bright if taken unrounded. The palette's 0.5
    // sits exactly on the limit, and the limit itself gets white text.
    EXPECT_EQ(textColour(2), Color::white());
}

TEST_F(NumberGrid, TwelveColoursMakeAStripTheWidthOfTheScreen) {
    std::vector<Color32> px;
    // Eleven reds from 0.0 to 1.0 stay apart after the trip through bytes, since each rounds back
    // to its own tenth; green makes the twelfth entry.
    for (int tenths = 0; tenths <= 10; ++tenths)
        px.push_back(Color(tenths / 10.0f, 0, 0, 1).to32());
    px.push_back({0, 255, 0, 255});
    withPicture(12, 1, px);
    PixelartWorld w;
    w.open();
    ASSERT_EQ(w.s.grid->rgb.size(), 12u);
    EXPECT_FLOAT_EQ(w.s.strip->getComponent<RectTransform>()->rect().width, 1080);
}

TEST_F(NumberGrid, WhiteCellsStartCorrectOnAFreshLayer) {
    // 250, 245 and 243 divided by 255 are about 0.980, 0.961 and 0.953, which all round to 1.0, so
    // the third cell shares number 0 with the first.
    withPicture(3, 1, {White, Red, {250, 245, 243, 255}});
    PixelartWorld w;
    w.open();
    // Both near-whites round to (1, 1, 1): already right on white paper, still counted.
    EXPECT_EQ(textwritten::TotalColorsPixels, 3);
    EXPECT_EQ(textwritten::correctColors, 2);
    EXPECT_FALSE(w.label(0, 0)->enabled());
    EXPECT_FALSE(w.label(2, 0)->enabled());
    EXPECT_TRUE(w.label(1, 0)->enabled());
    // Both cells of number 0 are right from the start, so its done mark shows without a single
    // tap.
    EXPECT_TRUE(doneMark(w, 0)->activeSelf());
    EXPECT_FALSE(doneMark(w, 1)->activeSelf());
    EXPECT_EQ(w.layerPixel(1, 0), White);
    EXPECT_EQ(textwritten::opacity, 0.5f);
}

TEST_F(NumberGrid, ASavedLayerCountsCellsPaintedBefore) {
    withPicture(3, 1, {Red, Red, Blue}, 3, 5);
    // Cell 0 right, cell 1 right colour but under half opaque, cell 2 wrong.
    auto saved = test::pictureOf(3, 1, {{250, 0, 0, 255}, {255, 0, 0, 100}, Red});
    // The saved layer must be on disk before open(), which reads it in place of a white one.
    test::writeBytes(rig.savedFile(3, 5), saved->encodeToPNG());
    PixelartWorld w;
    w.open();
    EXPECT_EQ(w.layerPixel(0, 0), Color32(250, 0, 0, 255));
    EXPECT_EQ(w.layerPixel(1, 0), Color32(255, 0, 0, 100));
    EXPECT_EQ(textwritten::correctColors, 1);
    EXPECT_FALSE(w.label(0, 0)->enabled());
    EXPECT_TRUE(w.label(1, 0)->enabled());
    EXPECT_TRUE(w.label(2, 0)->enabled());
    // One of the two red cells is done, leaving 1 for number 0, and the blue cell is still to
    // paint.
    EXPECT_EQ(textwritten::textTable, (std::map<std::string, int>{{"0", 1}, {"1", 1}}));
    EXPECT_TRUE(w.world.logged("CompletionCheck: 1::3"));
}

TEST_F(NumberGrid, CellsPaintedBeforeThePictureChangedColourStayPainted) {
    // The picture was built again: its blue was a lavender when cell 2 was painted.
    withPicture(4, 1, {Red, Red, Blue, Blue}, 3, 5);
    // These bytes round to (0.8, 0.7, 0.9), which is neither white nor an entry of the present
    // palette. In the test above, the red saved over a blue cell is itself a palette colour, and
    // that cell counts as wrong.
    const Color32 oldLavender{204, 179, 230, 255};
    auto saved = test::pictureOf(4, 1, {Red, White, oldLavender, White});
    test::writeBytes(rig.savedFile(3, 5), saved->encodeToPNG());
    PixelartWorld w;
    w.open();
    EXPECT_EQ(textwritten::correctColors, 2);
    EXPECT_FALSE(w.label(2, 0)->enabled());
    EXPECT_EQ(w.layerPixel(2, 0), Blue);    // shown in the colour it has now
    EXPECT_TRUE(w.label(1, 0)->enabled());  // white is unpainted, as ever
    EXPECT_TRUE(w.label(3, 0)->enabled());
    EXPECT_EQ(textwritten::textTable, (std::map<std::string, int>{{"0", 1}, {"1", 1}}));
}

// The unlock written at completion may not have reached the disk (another process held the
// settings); opening the picture again unlocks the item, without a second reward.
TEST_F(NumberGrid, AnAlreadySolvedLayerUnlocksItsItemButGivesNoSecondReward) {
    withPicture(2, 1, {Red, Blue}, 2, 1);
    test::writeBytes(rig.savedFile(2, 1), test::pictureOf(2, 1, {Red, Blue})->encodeToPNG());
    // The settings key is the category and the list has one entry per item. Opening the solved
    // picture of item 1 turns the entry at index 1 from 1 to 0 and leaves the others as they were.
    SettingsStore::current().setString("2", "1,1,1,0");
    int raised = 0;
    struct Counter : Behaviour {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    PixelartWorld w;
    Counter& counter = test::object("Counter").addComponent<Counter>();
    counter.n = &raised;
    auto sub = EventManager::EventAction::of<&Counter::hit>(counter);
    // Subscribed before open(), so an event raised while the saved layer is checked would be
    // counted. It is removed again before the world holding the counter is destroyed.
    EventManager::CorrectColor.subscribe(sub);
    w.open();
    EventManager::CorrectColor.unsubscribe(sub);
    EXPECT_EQ(textwritten::correctColors, 2);
    EXPECT_EQ(textwritten::opacity, 1.0f);
    EXPECT_TRUE(doneMark(w, 0)->activeSelf());
    EXPECT_TRUE(doneMark(w, 1)->activeSelf());
    // A solved layer found on opening raises no CorrectColor and leaves the completion panel
    // hidden; only the unlock and the dress-up refresh below take place.
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(w.s.complete->activeSelf());
    EXPECT_EQ(SettingsStore::current().getString("2"), "1,0,1,0");
    EXPECT_EQ(w.dressup()->refreshes, 1);
}

TEST_F(NumberGrid, AnAlreadySolvedLayerOfAnUnlockedItemWritesNothing) {
    withPicture(2, 1, {Red, Blue}, 2, 1);
    test::writeBytes(rig.savedFile(2, 1), test::pictureOf(2, 1, {Red, Blue})->encodeToPNG());
    SettingsStore::current().setString("2", "1,0,1,0");
    PixelartWorld w;
    w.open();
    EXPECT_EQ(textwritten::opacity, 1.0f);
    EXPECT_EQ(SettingsStore::current().getString("2"), "1,0,1,0");
    // The item's entry is already 0, so there is nothing to unlock and the dress-up is not
    // refreshed either.
    EXPECT_EQ(w.dressup()->refreshes, 0);
}

TEST_F(NumberGrid, ChoosingAColourScalesItsButtonAndReddensItsNumbers) {
    std::vector<Color32> px;
    // The reds 0, 40, 80, 120, 160 and 200 round to 0.0, 0.2, 0.3, 0.5, 0.6 and 0.8, giving six
    // separate numbers in cell order.
    for (int i = 0; i < 6; ++i) px.push_back({static_cast<std::uint8_t>(i * 40), 0, 0, 255});
    px.push_back({160, 0, 0, 255});  // a second cell of number 4
    withPicture(7, 1, px);
    PixelartWorld w;
    w.open();
    w.choose(4);
    for (int k = 0; k < 6; ++k) {
        float s = w.s.grid->ColorButtons[static_cast<std::size_t>(k)]->transform().localScale().x;
        EXPECT_EQ(s, k == 4 ? 0.75f : 1.0f) << k;
    }
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(w.label(x, 0)->color, (x == 4 || x == 6) ? Color::red() : Color::black()) << x;
    EXPECT_EQ(textwritten::FinalTxtIndex, 4);
    EXPECT_EQ(textwritten::FinalColor, w.s.grid->rgb[4].toColor());
    // Painting writes button 4's colour.
    w.tapCell(6, 0);
    // The layer receives the rounded palette colour, not the picture's own: for number 4 that is
    // 0.6 * 255 = 153 in red, where the picture has 160.
    EXPECT_EQ(w.layerPixel(6, 0), w.s.grid->rgb[4].toColor().to32());
}

TEST_F(NumberGrid, ADoneMarkShowsOnlyWhenTheLastCellOfItsNumberIsPainted) {
    withPicture(3, 1, {Red, Blue, Red});
    PixelartWorld w;
    w.open();
    // No colour has to be chosen first, because number 0 is selected on opening and both red cells
    // carry it.
    w.tapCell(0, 0);
    EXPECT_EQ(textwritten::textTable["0"], 1);
    EXPECT_FALSE(doneMark(w, 0)->activeSelf());
    w.tapCell(2, 0);
    EXPECT_EQ(textwritten::textTable["0"], 0);
    EXPECT_TRUE(doneMark(w, 0)->activeSelf());
    EXPECT_FALSE(doneMark(w, 1)->activeSelf());
}

TEST_F(NumberGrid, CompletionUnlocksTheItemZoomsOutAndRefreshesTheDressUp) {
    withPicture(2, 1, {Red, Blue}, 2, 1);
    SettingsStore::current().setString("2", "1,1,1,0");
    PixelartWorld w;
    w.open();
    w.tapCell(0, 0);
    EXPECT_TRUE(w.world.logged("CompletionCheck: 1::2"));
    EXPECT_EQ(SettingsStore::current().getString("2"), "1,1,1,0");
    // The second cell carries number 1, so a tap with number 0 still selected would leave it
    // unpainted and the picture unfinished.
    w.choose(1);
    w.tapCell(1, 0);
    EXPECT_TRUE(w.world.logged("CompletionCheck: 2::2"));
    EXPECT_EQ(SettingsStore::current().getString("2"), "1,0,1,0");
    EXPECT_EQ(w.dressup()->refreshes, 1);
    EXPECT_EQ(textwritten::opacity, 1.0f);
    EXPECT_TRUE(w.s.complete->activeSelf());
    // The completion panel is active at once but grows to full size over time, so its scale is
    // checked only after 1.1 seconds have been stepped.
    w.world.stepSeconds(1.1f);
    EXPECT_EQ(w.s.complete->transform().localScale(), Vec3(1, 1, 1));
    // A tiny picture is not blown up past the overview; with no frame set it is centred on screen.
    EXPECT_FLOAT_EQ(w.s.camera->orthographicSize, testPan::DetailSize);
    EXPECT_EQ(w.s.camera->transform().position().xy(), w.s.board->transform().position().xy());
    // Zoomed out and solved, the layer is shown whole and opaque.
    EXPECT_EQ(w.s.layer->color.a, 1.0f);
    EXPECT_FALSE(w.s.gridOverlay->child(0)->activeSelf());
}

TEST_F(NumberGrid, CompletingAnUnlockedItemStoresTheSameList) {
    withPicture(1, 1, {Red}, 0, 1);
    // Item 1 of category 0 is already unlocked, so the list stays as it is. Finishing by a tap
    // still refreshes the dress-up once, whereas opening an already solved and unlocked picture
    // does not.
    SettingsStore::current().setString("0", "0,0,0,1");
    PixelartWorld w;
    w.open();
    w.tapCell(0, 0);
    EXPECT_EQ(SettingsStore::current().getString("0"), "0,0,0,1");
    EXPECT_EQ(w.dressup()->refreshes, 1);
}

TEST_F(NumberGrid, BackButtonResetsThePreviewOpacityAndLeavesThroughTheSave) {
    withPicture(1, 1, {Red});
    PixelartWorld w;
    w.open();
    w.tapCell(0, 0);
    // Solving the single cell raises the opacity to 1, without which the return to 0.5 below would
    // prove nothing.
    ASSERT_EQ(textwritten::opacity, 1.0f);
    w.s.grid->backtohome();
    EXPECT_EQ(textwritten::opacity, 0.5f);
    EXPECT_TRUE(log::contains(LogLevel::Error, "Function Called"));
    // Leaving is not finished when backtohome() returns; the scene is gone, and the layer's file
    // written, after two further steps.
    w.world.step(2);
    EXPECT_FALSE(w.world.scenes().isLoaded("Pixelart"));
    EXPECT_TRUE(std::filesystem::exists(rig.savedFile(0, 0)));
}

}  // namespace
}  // namespace glim
