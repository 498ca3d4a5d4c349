// The colour-blind aid on the colouring board: off, the board is as it always was; on (from the
// setting or the menu toggle), every numbered cell and palette button carries its number's
// pattern beside the number, and switching it off puts every number back where it was.
#include <gtest/gtest.h>

#include "game/pixelart/cell_patterns.h"
#include "game/pixelart/pattern_aid.h"
#include "pixelart_rig.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

constexpr Color32 Red{255, 0, 0, 255}, Pink{255, 128, 204, 255}, White{255, 255, 255, 255};

struct PatternAidTest : ::testing::Test {
    PixelartRig rig;

    PatternAidTest() {
        // Red and pink, and white (painted from the start on a fresh layer: its number hidden).
        rig.addPicture(0, 0, *test::pictureOf(3, 2, {Red, Pink, Red, White, Pink, Red}));
    }
    /// Opens the board with the aid on the controller and a toggle for it, as the scene has.
    void open(PixelartWorld& w) {
        w.open();
        GameObject& toggleObject = test::object("Patterns", w.s.menuPanel);
        toggleObject.addComponent<RectTransform>();
        toggle = &toggleObject.addComponent<Toggle>();
        toggle->setIsOnWithoutNotify(false);
        aid = &w.s.grid->gameObject().addComponent<PatternAid>();
        aid->toggle = toggle;
        toggle->onValueChanged.bindings.push_back(
            {w.s.grid->gameObject(), "", "SetPatternAid", Ref<GameObject>(toggleObject)});
        w.world.step(2);
    }
    static GameObject* pattern(PixelartWorld& w, int k) {
        GameObject* b = w.s.grid->ColorButtons.at(static_cast<std::size_t>(k)).get();
        for (int i = 0; i < b->childCount(); ++i)
            if (b->child(i)->name() == "Pattern") return b->child(i);
        return nullptr;
    }
    static Vec2 numberPlace(PixelartWorld& w, int k) {
        GameObject* b = w.s.grid->ColorButtons.at(static_cast<std::size_t>(k)).get();
        return b->getComponentInChildren<Text>(true)
            ->getComponent<RectTransform>()
            ->anchoredPosition();
    }
    static int setting() { return SettingsStore::current().getInt(PatternAid::SettingKey, -1); }

    Toggle* toggle = nullptr;
    PatternAid* aid = nullptr;
};

TEST_F(PatternAidTest, OffByDefaultTheBoardAndPaletteAreUnchanged) {
    PixelartWorld w;
    open(w);
    const LabelGrid* cells = textwritten::Cells.get();
    ASSERT_TRUE(cells);
    EXPECT_FALSE(cells->marks);
    EXPECT_EQ(cells->labelRect, (Rect{-50, -50, 100, 100}));
    EXPECT_FALSE(toggle->isOn());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pattern(w, k), nullptr) << k;
        EXPECT_EQ(numberPlace(w, k), (Vec2{0, 0})) << k;
    }
    EXPECT_EQ(setting(), -1);  // nothing stored until the player chooses
}

TEST_F(PatternAidTest, TheStoredSettingShowsEachNumbersPatternOnTheBoardAndItsButton) {
    SettingsStore::current().setInt(PatternAid::SettingKey, 1);
    PixelartWorld w;
    open(w);
    EXPECT_TRUE(toggle->isOn());
    const LabelGrid* cells = textwritten::Cells.get();
    ASSERT_TRUE(cells && cells->marks);
    EXPECT_EQ(cells->marks->sheet, CellPatterns::sheet());
    // The pattern sits above the number, which moves down to make room; both inside the cell.
    const Rect mark = cells->marks->rect, number = cells->labelRect;
    EXPECT_LT(number.center().y, 0);
    EXPECT_GT(mark.yMin(), number.center().y);
    EXPECT_LE(mark.yMax(), 50);
    EXPECT_GE(mark.xMin(), -50);
    EXPECT_LE(mark.xMax(), 50);
    // White counts as painted on the fresh layer, so only red (0) and pink (1) cells show.
    ASSERT_EQ(w.s.grid->ColorButtons.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        GameObject* p = pattern(w, k);
        ASSERT_TRUE(p) << k;
        EXPECT_TRUE(p->activeSelf());
        auto* img = p->getComponent<Image>();
        EXPECT_EQ(img->sprite, CellPatterns::sprite(k));
        EXPECT_FALSE(img->raycastTarget);  // the button still takes the tap
        // Drawn in the number's own colour: white on the dark red, black on white.
        GameObject* b = w.s.grid->ColorButtons[static_cast<std::size_t>(k)].get();
        EXPECT_EQ(img->color, b->getComponentInChildren<Text>(true)->color) << k;
        EXPECT_GT(numberPlace(w, k).y, 0) << k;
    }
    EXPECT_NE(CellPatterns::sprite(0), CellPatterns::sprite(1));
}

TEST_F(PatternAidTest, TheMenuToggleSwitchesItBothWaysAndStoresTheChoice) {
    PixelartWorld w;
    open(w);
    LabelGrid* cells = textwritten::Cells.get();
    const Rect before = cells->labelRect;
    // Each order twice: on, on again, off, off again, on.
    struct Step {
        bool on;
    };
    for (Step s : {Step{true}, Step{true}, Step{false}, Step{false}, Step{true}}) {
        toggle->setIsOn(s.on);
        w.world.step();
        EXPECT_EQ(setting(), s.on ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(cells->marks), s.on);
        for (int k = 0; k < 3; ++k) {
            GameObject* p = pattern(w, k);
            EXPECT_EQ(p && p->activeSelf(), s.on) << k;
            EXPECT_EQ(numberPlace(w, k).y, s.on ? PatternAid::ButtonNumberRise : 0) << k;
        }
        const Rect expected{before.x, before.y - (s.on ? PatternAid::NumberDrop : 0), before.width,
                            before.height};
        EXPECT_EQ(cells->labelRect, expected);
    }
    // A painted cell's number and pattern go together: the aid keeps to the shown flags.
    w.choose(0);
    w.tapCell(0, 0);
    EXPECT_FALSE(cells->shown(0));
    EXPECT_TRUE(cells->marks);
}

TEST_F(PatternAidTest, TheNextVisitOpensWithTheStoredChoice) {
    {
        PixelartWorld w;
        open(w);
        toggle->setIsOn(true);
        w.world.step();
    }
    PixelartRig::resetShared();
    PixelartWorld again;
    open(again);
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(textwritten::Cells);
    EXPECT_TRUE(textwritten::Cells->marks);
    EXPECT_TRUE(pattern(again, 1) && pattern(again, 1)->activeSelf());
}

}  // namespace
}  // namespace glim
