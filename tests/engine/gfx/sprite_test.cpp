// Sprites cut from textures, and the sprite renderer's placement.
#include "engine/gfx/sprite.h"

#include <gtest/gtest.h>

#include "engine/gfx/sprite_renderer.h"
#include "support/test_world.h"
#include "tests/engine/gfx/field_reader.h"

namespace glim {
namespace {

TEST(Sprite, CutFromATexture) {
    log::setEcho(false);
    auto tex = Texture2D::create(200, 100, Color::white(), "sheet");
    auto s = Sprite::create(tex, {50, 20, 100, 60}, {0, 1}, 50);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture(), tex);
    EXPECT_EQ(s->size(), (Vec2{2, 1.2f}));
    // Pivot top left: the picture hangs down and to the right of the origin.
    EXPECT_EQ(s->localBounds(), (Rect{0, -1.2f, 2, 1.2f}));
    EXPECT_EQ(s->uvRect(), (Rect{0.25f, 0.2f, 0.5f, 0.6f}));

    // The whole texture, centred, at the default scale.
    auto whole = Sprite::fromTexture(tex);
    EXPECT_EQ(whole->rect(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(whole->localBounds(), (Rect{-1, -0.5f, 2, 1}));

    // A rectangle past the texture is clipped; bad scales and missing textures are refused.
    log::clearCaptured();
    auto over = Sprite::create(tex, {150, 50, 100, 100});
    EXPECT_EQ(over->rect(), (Rect{150, 50, 50, 50}));
    EXPECT_TRUE(log::contains(LogLevel::Warning, "clipped"));
    EXPECT_EQ(Sprite::create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}, 0)->pixelsPerUnit(), 100);
    EXPECT_EQ(Sprite::create(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST(Sprite, RendererBoundsFollowTheTransform) {
    test::TestWorld w;
    w.emptyScene();
    auto& g = GameObject::create("Flower");
    auto& sr = g.addComponent<SpriteRenderer>();
    EXPECT_EQ(sr.worldBounds(), Rect{});
    sr.sprite = Sprite::fromTexture(Texture2D::create(100, 50));
    g.transform().setPosition({3, -1, 0});
    g.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(sr.worldBounds(), (Rect{2, -1.5f, 2, 1}));
    g.transform().setLocalEulerAngles({0, 0, 90});
    Rect r = sr.worldBounds();
    EXPECT_NEAR(r.width, 1, 1e-5);
    EXPECT_NEAR(r.height, 2, 1e-5);

    EXPECT_EQ(test::readField(sr, "sortingOrder", 7), "");
    EXPECT_EQ(sr.sortingOrder, 7);
    EXPECT_EQ(test::readField(sr, "flipX", true), "");
    EXPECT_TRUE(sr.flipX);
    EXPECT_EQ(test::readField(sr, "sprite", nullptr), "");
    EXPECT_EQ(sr.sprite, nullptr);
    EXPECT_NE(test::readField(sr, "sprite", 12), "");
}

}  // namespace
}  // namespace glim
