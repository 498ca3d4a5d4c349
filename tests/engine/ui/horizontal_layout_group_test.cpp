// HorizontalLayoutGroup: a row of the active children, and a strip that fits them.
#include <gtest/gtest.h>

#include "engine/ui/horizontal_layout_group.h"
#include "ui_fixture.h"

namespace glim {
namespace {

struct HorizontalLayoutGroupTest : test::UiTest {};

TEST_F(HorizontalLayoutGroupTest, ActiveChildrenLineUpAndTheStripFitsThem) {
    GameObject& strip = element("Strip", canvas, {100, 100, 1000, 60});
    auto& row = strip.addComponent<HorizontalLayoutGroup>();
    row.spacing = 5;
    row.padding = 10;
    row.fitWidth = true;
    auto& first = *element("0", &strip, {500, 0, 90, 40}).getComponent<RectTransform>();
    element("Hidden", &strip, {0, 0, 90, 40}).setActive(false);
    auto& second = *element("1", &strip, {0, 0, 90, 40}).getComponent<RectTransform>();
    second.setPivot({0.5f, 0.5f});  // the pivot does not change where it goes
    w.step();

    EXPECT_EQ(first.screenRect(), Rect(110, 110, 90, 40));
    EXPECT_EQ(second.screenRect(), Rect(205, 110, 90, 40));
    EXPECT_EQ(strip.getComponent<RectTransform>()->rect().width, 10 + 90 + 5 + 90 + 10);

    // A button copied in by code joins the row by the next frame.
    auto& third = *element("2", &strip, {0, 0, 90, 40}).getComponent<RectTransform>();
    w.step();
    EXPECT_EQ(third.screenRect(), Rect(300, 110, 90, 40));
    EXPECT_EQ(strip.getComponent<RectTransform>()->rect().width, 10 + 3 * 90 + 2 * 5 + 10);
}

}  // namespace
}  // namespace glim
