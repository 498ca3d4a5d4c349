// ScrollRect: dragging the content, keeping it inside the view, normalised positions, and the
// mask that hides what is scrolled away.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace glim {
namespace {

/// A 600 x 300 view at (100, 100) on a strip of content 1500 wide, with two item buttons.
struct ScrollRectTest : test::UiTest {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicksA = 0, clicksB = 0;

    void SetUp() override {
        UiTest::SetUp();
        GameObject& view = image("View", canvas, {100, 100, 600, 300}).gameObject();
        view.addComponent<RectMask2D>();
        scroll = &view.addComponent<ScrollRect>();
        scroll->vertical = false;
        content = element("Content", &view, {0, 0, 1500, 300}).getComponent<RectTransform>();
        scroll->content = content;
        image("A", &content->gameObject(), {50, 50, 200, 200})
            .gameObject()
            .addComponent<Button>()
            .onClick.addListener([this] { ++clicksA; });
        image("B", &content->gameObject(), {700, 50, 200, 200})
            .gameObject()
            .addComponent<Button>()
            .onClick.addListener([this] { ++clicksB; });
    }
    float contentLeft() { return content->screenRect().x; }
    void drag(Vec2 from, Vec2 to) {
        press(from);
        moveTo(from + Vec2(to.x > from.x ? 20.0f : -20.0f,
                           0));  // past the threshold: the drag begins here
        moveTo(to);
        release(to);
    }
};

TEST_F(ScrollRectTest, DraggingScrollsTheContentWithoutClickingItsItems) {
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    drag({300, 200}, {80, 200});  // starts on item A; 200 px past where the drag began
    EXPECT_EQ(clicksA, 0);
    EXPECT_NEAR(contentLeft(), -100, 1e-3);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0f / 900.0f, 1e-5);
    EXPECT_NEAR(content->screenRect().y, 100, 1e-3) << "not scrolled vertically";

    // Item B is now at 600..800 on screen: hit inside the view, hidden outside it.
    tap({650, 200});
    EXPECT_EQ(clicksB, 1);
    tap({750, 200});
    EXPECT_EQ(clicksB, 1);

    tap({120, 200});  // item A is at -50..150 now, and the view begins at 100
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ScrollRectTest, ContentStaysInsideTheView) {
    drag({600, 200}, {-2000, 200});
    EXPECT_NEAR(contentLeft(), 700 - 1500, 1e-3) << "right edges meet";
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5);
    drag({200, 200}, {2500, 200});
    EXPECT_NEAR(contentLeft(), 100, 1e-3) << "left edges meet";

    scroll->setHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentLeft(), 100 - 450, 1e-3);
    scroll->setHorizontalNormalizedPosition(3);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5);

    // Content no wider than the view does not move.
    content->setWidth(500);
    scroll->setHorizontalNormalizedPosition(0);
    float left = contentLeft();
    drag({300, 200}, {100, 200});
    EXPECT_EQ(contentLeft(), left);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace glim
