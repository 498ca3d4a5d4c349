// What the draw list lists for a canvas, without a window: images and labels in drawing order
// with their corners in frame pixels, the clips masks narrow, and only the children and label-grid
// cells that can reach the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/main_camera.h"
#include "support/test_world.h"
#include "support/ui_element.h"

namespace glim {
namespace {

// One canvas pixel per frame pixel; 100 frame pixels a world unit.
constexpr int W = 200, H = 400;

class CanvasItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        camera = &test::addMainCamera();
        camera->orthographicSize = H / 200.0f;
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    GameObject& overlay(const char* name, int order = 0) {
        auto& g = GameObject::create(name);
        g.addComponent<RectTransform>();
        auto& c = g.addComponent<Canvas>();
        c.referenceResolution = {static_cast<float>(W), static_cast<float>(H)};
        c.sortingOrder = order;
        return g;
    }
    static Image& image(GameObject& parent, const char* name, Rect r) {
        auto& img = test::placedElement(name, &parent, r).addComponent<Image>();
        img.color = Color::white();
        return img;
    }
    static Text& label(GameObject& parent, const char* name, Rect r, const char* text) {
        auto& t = test::placedElement(name, &parent, r).addComponent<Text>();
        t.text = text;
        t.setFontSize(20);
        return t;
    }
    const DrawList& build() {
        EventSystem::get().applyLayout();
        return builder.build(W, H);
    }
    static std::vector<std::string> names(const DrawList& list, CanvasRange r) {
        std::vector<std::string> out;
        for (int i = r.first; i < r.first + r.count; ++i)
            out.push_back(
                list.canvasItems[static_cast<std::size_t>(i)].source->gameObject().name());
        return out;
    }

    test::TestWorld w;
    Camera* camera = nullptr;
    DrawListBuilder builder;
};

TEST_F(CanvasItemsTest, ImagesAndLabelsComeParentFirstWithTheirCornersOnTheFrame) {
    auto& back = overlay("Back", 2);
    auto& front = overlay("Front", 1);
    auto& panel = image(back, "Panel", {10, 20, 100, 50});
    label(panel.gameObject(), "Caption", {5, 5, 80, 30}, "Hi");
    image(panel.gameObject(), "Icon", {60, 10, 20, 20}).color = {1, 0, 0, 0.5f};
    image(back, "Clear", {0, 0, 50, 50}).color = {1, 1, 1, 0};  // shows nothing
    label(front, "Title", {0, 300, 200, 60}, "Glimmerly");
    auto& fill = image(front, "Pie", {100, 100, 40, 40});
    fill.fillMethod = FillMethod::Radial360;
    fill.setFillAmount(0.3f);

    const DrawList& list = build();
    ASSERT_EQ(list.overlays.size(), 2u);
    EXPECT_EQ(list.overlays[0].canvas, front.getComponent<Canvas>()) << "lower sorting order first";
    EXPECT_EQ(names(list, list.overlays[0].items), (std::vector<std::string>{"Title", "Pie"}));
    EXPECT_EQ(names(list, list.overlays[1].items),
              (std::vector<std::string>{"Panel", "Caption", "Icon"}));

    const CanvasRange b = list.overlays[1].items;
    const CanvasItem& quad = list.canvasItems[static_cast<std::size_t>(b.first)];
    EXPECT_EQ(quad.kind, CanvasItem::Kind::Quad);
    // Its bottom left at (10, 20) from the screen's bottom left: frame row 400 - 20.
    EXPECT_FLOAT_EQ(quad.corners[0].x, 10);
    EXPECT_FLOAT_EQ(quad.corners[0].y, 380);
    EXPECT_FLOAT_EQ(quad.corners[2].x, 110);
    EXPECT_FLOAT_EQ(quad.corners[2].y, 330);
    const CanvasItem& caption = list.canvasItems[static_cast<std::size_t>(b.first + 1)];
    EXPECT_EQ(caption.kind, CanvasItem::Kind::Label);
    EXPECT_EQ(*caption.text, "Hi");
    EXPECT_EQ(caption.fontSize, 20);
    EXPECT_FLOAT_EQ(caption.rect.width, 80);
    EXPECT_EQ(list.canvasItems[static_cast<std::size_t>(b.first + 2)].color.a, 0.5f);

    const CanvasItem& pie =
        list.canvasItems[static_cast<std::size_t>(list.overlays[0].items.first + 1)];
    EXPECT_EQ(pie.kind, CanvasItem::Kind::Fan);
    ASSERT_GE(pie.count, 3);
    // The fan starts at the image's centre.
    const FanVertex& centre = list.fanVertices[static_cast<std::size_t>(pie.first)];
    EXPECT_FLOAT_EQ(centre.position.x, 120);
    EXPECT_FLOAT_EQ(centre.position.y, 280);
}

TEST_F(CanvasItemsTest, MasksNarrowTheClipAndWhatLiesOutsideItIsLeftOut) {
    auto& c = overlay("Canvas");
    auto& window = test::placedElement("Window", &c, {20, 300, 40, 40});
    window.addComponent<RectMask2D>();
    image(window, "Inside", {10, 10, 100, 100});
    image(window, "Beyond", {60, 60, 20, 20});  // wholly outside the window
    label(window, "FarLabel", {200, 200, 40, 30}, "x");
    image(c, "Offscreen", {400, 0, 20, 20});

    const DrawList& list = build();
    ASSERT_EQ(list.overlays.size(), 1u);
    EXPECT_EQ(names(list, list.overlays[0].items), (std::vector<std::string>{"Inside"}));
    const CanvasItem& inside =
        list.canvasItems[static_cast<std::size_t>(list.overlays[0].items.first)];
    // The window's rectangle in frame pixels: x 20..60, rows 400 - 340 .. 400 - 300.
    EXPECT_EQ(inside.clip.x, 20);
    EXPECT_EQ(inside.clip.y, 60);
    EXPECT_EQ(inside.clip.w, 40);
    EXPECT_EQ(inside.clip.h, 40);
    EXPECT_EQ(list.culled, 3);
}

TEST_F(CanvasItemsTest, ALabelGridListsTheShownCellsInViewEachWhereItsLabelStands) {
    // A world canvas under the main camera, the grid's cells one world unit apart.
    auto& canvas = GameObject::create("Board");
    canvas.addComponent<RectTransform>().setSizeDelta({0, 0});
    canvas.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    auto& holder = GameObject::create("Labels", &canvas);
    auto& grid = holder.addComponent<LabelGrid>();
    grid.fontSize = 40;
    grid.labelScale = {0.01f, 0.01f, 1};
    grid.labelRect = {-50, -50, 100, 100};
    grid.reset(40, 30, 1, 20, 15);
    for (std::size_t n = 0; n < grid.size(); ++n) grid.setNumber(n, static_cast<int>(n % 9));
    grid.setShown(15 * 40 + 20, false);  // the cell at the middle is painted

    auto cells = [&](const DrawList& list) {
        std::vector<std::string> out;
        const DrawItem* board = nullptr;
        for (const DrawItem& it : list.passes.at(0).items)
            if (it.kind == DrawItem::Kind::WorldCanvas) board = &it;
        if (!board) return out;
        for (int i = board->canvas.first; i < board->canvas.first + board->canvas.count; ++i) {
            const CanvasItem& c = list.canvasItems[static_cast<std::size_t>(i)];
            // Which cell: where its label's centre lands, back in world units.
            FramePoint p;
            c.map.map({0, 0, 0}, p);
            const float x = (p.x - W / 2.0f) / 100, y = (H / 2.0f - p.y) / 100;
            out.push_back(std::to_string(static_cast<int>(std::lround(x))) + "," +
                          std::to_string(static_cast<int>(std::lround(y))) + "=" + *c.text);
        }
        return out;
    };
    // The view is 2 x 4 units round the middle; a label reaches 0.9 of a unit from its cell
    // (half its rectangle and its font size): the cells within one column and two rows of the
    // middle, less the painted one.
    std::vector<std::string> expected;
    for (int y = -2; y <= 2; ++y)
        for (int x = -1; x <= 1; ++x)
            if (x != 0 || y != 0)
                expected.push_back(std::to_string(x) + "," + std::to_string(y) + "=" +
                                   std::to_string(((y + 15) * 40 + x + 20) % 9));
    std::vector<std::string> seen = cells(build());
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(build().culled, static_cast<int>(grid.size()) - 15);

    // Unculled, every shown cell is listed.
    builder.setCulling(false);
    EXPECT_EQ(cells(build()).size(), grid.size() - 1);
}

TEST_F(CanvasItemsTest, AnElementWithManyChildrenListsOnlyThoseInView) {
    auto& c = overlay("Canvas");
    auto& column = test::placedElement("Column", &c, {0, 0, 200, 400});
    // 300 images in a column running far above the screen, 20 px each.
    for (int i = 0; i < 300; ++i)
        image(column, ("Row" + std::to_string(i)).c_str(), {0, static_cast<float>(i * 20), 10, 10});
    build();  // the first frame lays the rows out and indexes them
    const DrawList& list = build();
    ASSERT_EQ(list.overlays.size(), 1u);
    // Rows 0 to 19, and row 20 touching the top edge.
    EXPECT_EQ(list.overlays[0].items.count, 21);
    EXPECT_EQ(names(list, list.overlays[0].items).back(), "Row20");
    EXPECT_EQ(list.culled, 279) << "the other rows are never visited";
}

}  // namespace
}  // namespace glim
