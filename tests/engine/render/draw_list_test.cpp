// The frame's draw list without a window: which cameras draw, what each sees and in what order,
// what is culled, and where a sprite's corners land on the frame.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/main_camera.h"
#include "support/test_world.h"

namespace glim {
namespace {

// 100 frame pixels a world unit.
constexpr int W = 200, H = 400;

class DrawListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        main = &test::addMainCamera();
        main->orthographicSize = H / 200.0f;
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    SpriteRenderer& sprite(const char* name, Vec3 at, int order = 0) {
        auto& g = GameObject::create(name);
        g.transform().setPosition(at);
        auto& r = g.addComponent<SpriteRenderer>();
        r.sprite = Sprite::fromTexture(Texture2D::create(20, 10, Color::white()));
        r.sortingOrder = order;
        return r;
    }
    Camera& camera(const char* name, float depth) {
        auto& c = test::addMainCamera({0, 0, -10}, name);
        c.gameObject().setTag("Untagged");
        c.orthographicSize = H / 200.0f;
        c.depth = depth;
        return c;
    }
    static std::vector<std::string> names(const CameraPass& pass) {
        std::vector<std::string> out;
        for (const DrawItem& it : pass.items) out.push_back(it.component->gameObject().name());
        return out;
    }

    test::TestWorld w;
    Camera* main = nullptr;
    DrawListBuilder builder;
};

TEST_F(DrawListTest, ACameraClearingTheWholeFrameHidesTheOnesBeforeIt) {
    Camera& over = camera("Over", 5);
    const DrawList& hidden = builder.build(W, H);
    ASSERT_EQ(hidden.passes.size(), 1u);
    EXPECT_EQ(hidden.passes[0].camera, &over);
    EXPECT_EQ(hidden.hiddenCameras, 1);
    EXPECT_FALSE(hidden.clearFirst);

    struct Case {
        const char* what;
        CameraClearFlags flags;
        Rect viewport;
        std::size_t passes;
    };
    for (Case c : {Case{"clears only its half", CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, 2},
                   Case{"clears nothing", CameraClearFlags::Depth, {0, 0, 1, 1}, 2},
                   Case{"clears the whole frame", CameraClearFlags::Skybox, {0, 0, 1, 1}, 1}}) {
        over.clearFlags = c.flags;
        over.rect = c.viewport;
        EXPECT_EQ(builder.build(W, H).passes.size(), c.passes) << c.what;
    }
    // With no camera at all the frame starts black.
    over.setEnabled(false);
    main->setEnabled(false);
    const DrawList& none = builder.build(W, H);
    EXPECT_TRUE(none.passes.empty());
    EXPECT_TRUE(none.clearFirst);
}

TEST_F(DrawListTest, ItemsAreOrderedBySortingOrderThenDistanceThenSceneOrder) {
    sprite("FrontLow", {0, 0, -1}, 0);
    sprite("Back", {0, 0, 5}, 0);
    sprite("Top", {0, 0, 5}, 3);
    sprite("BackToo", {0, 0, 5}, 0);
    sprite("Bottom", {0, 0, -5}, -2);
    const DrawList& list = builder.build(W, H);
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(names(list.passes[0]),
              (std::vector<std::string>{"Bottom", "Back", "BackToo", "FrontLow", "Top"}));
}

TEST_F(DrawListTest, WhatACameraCannotSeeIsLeftOut) {
    sprite("Seen", {0, 0, 0});
    sprite("FarRight", {30, 0, 0});
    sprite("OtherLayer", {0, 0, 0}).gameObject().setLayer(4);
    sprite("Disabled", {0, 0, 0}).setEnabled(false);
    sprite("NoPicture", {0, 0, 0}).sprite = nullptr;
    main->cullingMask = ~(1 << 4);
    // A world canvas is drawn by the camera it names, and a screen overlay over everything.
    Camera& other = camera("Other", 1);
    other.clearFlags = CameraClearFlags::Depth;
    other.cullingMask = 0;
    auto& world = GameObject::create("WorldCanvas");
    world.addComponent<RectTransform>();
    auto& wc = world.addComponent<Canvas>();
    wc.renderMode = RenderMode::WorldSpace;
    wc.worldCamera = &other;
    other.cullingMask = 1;
    for (int order : {4, -1}) {
        auto& o = GameObject::create(order > 0 ? "OverlayHigh" : "OverlayLow");
        o.addComponent<RectTransform>();
        o.addComponent<Canvas>().sortingOrder = order;
    }

    const DrawList& list = builder.build(W, H);
    ASSERT_EQ(list.passes.size(), 2u);
    EXPECT_EQ(names(list.passes[0]), (std::vector<std::string>{"Seen"}));
    EXPECT_EQ(names(list.passes[1]), (std::vector<std::string>{"Seen", "WorldCanvas"}));
    EXPECT_EQ(list.culled, 2);  // FarRight, once for each camera
    ASSERT_EQ(list.overlays.size(), 2u);
    EXPECT_EQ(list.overlays[0].canvas->gameObject().name(), "OverlayLow");
    EXPECT_EQ(list.overlays[1].canvas->gameObject().name(), "OverlayHigh");
}

TEST_F(DrawListTest, SpriteCornersLandOnTheFrameWithFlipsApplied) {
    // 20 x 10 pixels at 100 a unit: 0.2 x 0.1 units about its centre, 0.5 units right of the
    // middle of the frame.
    SpriteRenderer& r = sprite("Sprite", {0.5f, 0, 0});
    const DrawList& list = builder.build(W, H);
    ASSERT_EQ(list.passes[0].items.size(), 1u);
    const DrawItem& it = list.passes[0].items[0];
    EXPECT_EQ(list.passes[0].clip.w, W);
    EXPECT_NEAR(it.corners[0].x, 140, 0.01);  // bottom left
    EXPECT_NEAR(it.corners[0].y, 205, 0.01);
    EXPECT_NEAR(it.corners[2].x, 160, 0.01);  // top right
    EXPECT_NEAR(it.corners[2].y, 195, 0.01);
    EXPECT_EQ(it.uv[0].x, 0);
    EXPECT_EQ(it.uv[1].x, 1);

    r.flipX = true;
    const DrawItem& flipped = builder.build(W, H).passes[0].items[0];
    // The same place, the picture read from its right edge.
    EXPECT_NEAR(flipped.corners[0].x, 140, 0.01);
    EXPECT_EQ(flipped.uv[0].x, 1);
    EXPECT_EQ(flipped.uv[1].x, 0);
}

// A mesh comes with its vertices on the frame, in the material's colour and texture placement,
// and its indices; sparkles come as squares round their particles, faded by their age.
TEST_F(DrawListTest, MeshesAndSparklesComeReadyToSubmit) {
    auto& g = GameObject::create("Canvas");
    g.transform().setPosition({-0.5f, 1, 0});
    auto mesh = Mesh::quad(0.4f, 0.2f);
    mesh->setColors({Color::white(), Color::red(), Color::white(), Color::white()});
    g.addComponent<MeshFilter>().mesh = mesh;
    auto mat = Material::create(Texture2D::create(4, 4, Color::white()), {1, 1, 1, 0.5f});
    mat->mainTextureScale = {2, 1};
    mat->mainTextureOffset = {0.25f, 0};
    g.addComponent<MeshRenderer>().setSharedMaterial(mat);
    // A mesh with nothing in it is not listed.
    auto& empty = GameObject::create("Empty");
    empty.addComponent<MeshFilter>().mesh = std::make_shared<Mesh>();
    empty.addComponent<MeshRenderer>();

    auto& fx = GameObject::create("Sparkles");
    fx.transform().setPosition({0.5f, -1, 0});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.startSpeed = 0;
    ps.startSize = 0.2f;
    ps.startColor = Color::white();
    ps.emit(3);
    // Out of the camera's sight: none of these are listed.
    auto& far = GameObject::create("Far");
    far.transform().setPosition({50, 0, 0});
    auto& away = far.addComponent<ParticleSystem>();
    away.startSpeed = 0;
    away.emit(4);

    const DrawList& list = builder.build(W, H);
    const CameraPass& pass = list.passes.at(0);
    EXPECT_EQ(names(pass), (std::vector<std::string>{"Canvas"}));
    const DrawItem& it = pass.items[0];
    EXPECT_EQ(it.texture, mat->mainTexture);
    EXPECT_FALSE(it.mesh.plainUv);
    ASSERT_EQ(it.mesh.vertexCount, 4);
    ASSERT_EQ(it.mesh.indexCount, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.meshIndices[static_cast<std::size_t>(it.mesh.firstIndex + i)],
                  mesh->indices()[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 4; ++i) {
        const MeshVertex& v = list.meshVertices[static_cast<std::size_t>(it.mesh.firstVertex + i)];
        const Vec3 local = mesh->vertices()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(v.inFront);
        // 100 pixels a unit from the middle of the frame, rows running down.
        EXPECT_NEAR(v.position.x, 100 + (local.x - 0.5f) * 100, 0.01) << i;
        EXPECT_NEAR(v.position.y, 200 - (local.y + 1) * 100, 0.01) << i;
        EXPECT_EQ(v.color.a, 0.5f);
        const Vec2 t = mesh->uv()[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(v.uv.x, t.x * 2 + 0.25f);
        EXPECT_FLOAT_EQ(v.uv.y, t.y);
    }
    EXPECT_EQ(list.meshVertices[static_cast<std::size_t>(it.mesh.firstVertex + 1)].color.g, 0);

    ASSERT_EQ(pass.sparkles.size(), 3u);
    for (const SparkleQuad& q : pass.sparkles) {
        // 0.2 units: 20 pixels a side, centred on the particle.
        EXPECT_NEAR((q.corners[0].x + q.corners[2].x) / 2, 150, 0.01);
        EXPECT_NEAR((q.corners[0].y + q.corners[2].y) / 2, 300, 0.01);
        EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 20, 0.01);
        EXPECT_LE(q.color.a, 1.0f);
    }
}

}  // namespace
}  // namespace glim
