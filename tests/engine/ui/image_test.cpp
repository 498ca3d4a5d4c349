// Image: the fill amount and what each fill method shows, and aspect-preserving fits.
#include <gtest/gtest.h>

#include <cmath>

#include "ui_fixture.h"

namespace glim {
namespace {

struct ImageTest : test::UiTest {};

TEST_F(ImageTest, FillAmountIsClampedAndDecidesWhatShows) {
    Image& bar = image("Bar", canvas, {0, 0, 100, 10});
    for (auto [given, kept] : {std::pair{0.4f, 0.4f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}}) {
        bar.setFillAmount(given);
        EXPECT_EQ(bar.fillAmount(), kept) << given;
    }

    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        Vec2 point;  // 0..1 across the image
        bool shown;
    };
    // With a fill of 0.25.
    const Case cases[] = {
        {FillMethod::None, 0, true, {0.9f, 0.9f}, true},
        {FillMethod::Horizontal, 0, true, {0.2f, 0.5f}, true},
        {FillMethod::Horizontal, 0, true, {0.3f, 0.5f}, false},
        {FillMethod::Horizontal, 1, true, {0.8f, 0.5f}, true},
        {FillMethod::Horizontal, 1, true, {0.7f, 0.5f}, false},
        {FillMethod::Vertical, 0, true, {0.5f, 0.2f}, true},
        {FillMethod::Vertical, 1, true, {0.5f, 0.2f}, false},
        // Radial from the bottom: a quarter turn clockwise covers the bottom-left quadrant.
        {FillMethod::Radial360, 0, true, {0.2f, 0.3f}, true},
        {FillMethod::Radial360, 0, true, {0.8f, 0.3f}, false},
        {FillMethod::Radial360, 0, false, {0.8f, 0.3f}, true},
        {FillMethod::Radial360, 2, true, {0.8f, 0.7f}, true},
    };
    bar.setFillAmount(0.25f);
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.fillClockwise = c.clockwise;
        EXPECT_EQ(bar.isFilledAt(c.point), c.shown)
            << static_cast<int>(c.method) << " origin " << c.origin << " at " << c.point.x << ","
            << c.point.y;
    }

    // A right-to-left bar draws the right quarter of its sprite.
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = 1;
    Rect local, uv;
    ASSERT_TRUE(bar.filledRect(local, uv));
    EXPECT_FLOAT_EQ(local.x, 75);
    EXPECT_FLOAT_EQ(local.width, 25);
    EXPECT_FLOAT_EQ(uv.x, 0.75f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
    auto tex = Texture2D::create(200, 100);
    Image& pic = image("Picture", canvas, {0, 0, 100, 100});  // pivot at the bottom left
    pic.sprite = Sprite::fromTexture(tex);
    EXPECT_EQ(pic.drawRect(), Rect(0, 0, 100, 100));
    pic.preserveAspect = true;
    EXPECT_EQ(pic.drawRect(), Rect(0, 0, 100, 50));
    pic.rectTransform()->setPivot({0.5f, 0.5f});
    EXPECT_EQ(pic.drawRect(), Rect(-50, -25, 100, 50));
}

}  // namespace
}  // namespace glim
