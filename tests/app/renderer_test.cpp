// Drawing a frame offscreen: where things land, what covers what, culling, changed-rectangle
// uploads, fills, text and sparkles, read back from the frame's pixels.
#include "app/renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/main_camera.h"
#include "support/test_world.h"
#include "support/ui_element.h"

namespace glim::app {
namespace {

// A small screen keeps the software renderer quick; 100 pixels a world unit.
constexpr int W = 216, H = 384;
const Color Sky{0, 0, 1, 1};

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        camera = &test::addMainCamera();
        camera->orthographicSize = H / 200.0f;
        camera->backgroundColor = Sky;
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    /// A picture split down the middle: `left` on the left half, `right` on the right.
    static std::shared_ptr<Texture2D> halves(int tw, int th, Color left, Color right) {
        auto t = Texture2D::create(tw, th, left);
        for (int y = 0; y < th; ++y)
            for (int x = tw / 2; x < tw; ++x) t->setPixel(x, y, right);
        t->apply();
        return t;
    }
    SpriteRenderer& sprite(const char* name, std::shared_ptr<Texture2D> tex, Vec3 pos) {
        auto& g = GameObject::create(name);
        g.transform().setPosition(pos);
        auto& r = g.addComponent<SpriteRenderer>();
        r.sprite = Sprite::fromTexture(std::move(tex));
        return r;
    }
    GameObject& canvas() {
        auto& g = GameObject::create("Canvas");
        g.addComponent<RectTransform>();
        // One canvas pixel per screen pixel on the small screen.
        g.addComponent<Canvas>().referenceResolution = {static_cast<float>(W),
                                                        static_cast<float>(H)};
        return g;
    }
    /// A UI element covering the logical screen rectangle r.
    static GameObject& element(GameObject& parent, Rect r) {
        return test::placedElement("Element", &parent, r);
    }

    void draw() {
        EventSystem::get().applyLayout();
        renderer.drawFrame();
        pixels = target.readPixels();
    }
    /// The frame's pixel at logical (x, y), origin bottom left.
    Color32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y * W + x)]; }
    static bool near(Color32 a, Color b, int tol = 3) {
        Color32 c = b.to32();
        return std::abs(a.r - c.r) <= tol && std::abs(a.g - c.g) <= tol &&
               std::abs(a.b - c.b) <= tol;
    }

    test::TestWorld w;
    Camera* camera = nullptr;
    OffscreenTarget target{W, H};
    SceneRenderer renderer{target};
    std::vector<Color32> pixels;
};

TEST_F(RendererTest, SpriteLandsWhereTheCameraSeesIt) {
    // 20 x 10 pixels at 100 pixels a unit, centred on world (0.5, 0.3): screen (158, 222).
    sprite("Red", Texture2D::create(20, 10, Color::red()), {0.5f, 0.3f, 0});
    draw();
    EXPECT_TRUE(near(at(158, 222), Color::red()));
    EXPECT_TRUE(near(at(149, 218), Color::red()));
    EXPECT_TRUE(near(at(170, 222), Sky));
    EXPECT_TRUE(near(at(158, 230), Sky));
    EXPECT_EQ(renderer.stats().sprites, 1);
}

TEST_F(RendererTest, SortingOrderThenDistanceDecideWhatIsOnTop) {
    auto& low = sprite("Low", Texture2D::create(40, 40, Color::red()), {-0.5f, 0, 0});
    auto& high = sprite("High", Texture2D::create(40, 40, Color::green()), {-0.5f, 0, 5});
    high.sortingOrder = 1;  // on top although farther away
    low.sortingOrder = 0;
    auto& far = sprite("Far", Texture2D::create(40, 40, Color::red()), {0.5f, 0, 5});
    auto& nearer = sprite("Near", Texture2D::create(40, 40, Color::white()), {0.5f, 0, 1});
    (void)far;
    (void)nearer;
    draw();
    EXPECT_TRUE(near(at(58, 192), Color::green()));
    EXPECT_TRUE(near(at(158, 192), Color::white()));
}

TEST_F(RendererTest, FlippedAndRotatedSpritesShowTheRightSide) {
    auto tex = halves(40, 20, Color::red(), Color::green());
    auto& plain = sprite("Plain", tex, {-0.5f, 1, 0});
    auto& flipped = sprite("Flipped", tex, {0.5f, 1, 0});
    flipped.flipX = true;
    // A quarter turn anticlockwise puts the left (red) half at the bottom.
    auto& turned = sprite("Turned", tex, {0, -1, 0});
    turned.transform().setEulerAngles({0, 0, 90});
    // A negative scale mirrors like flipX.
    auto& mirrored = sprite("Mirrored", tex, {0.5f, -0.2f, 0});
    mirrored.transform().setLocalScale({-1, 1, 1});
    (void)plain;
    draw();
    EXPECT_TRUE(near(at(48, 292), Color::red()));
    EXPECT_TRUE(near(at(68, 292), Color::green()));
    EXPECT_TRUE(near(at(148, 292), Color::green()));
    EXPECT_TRUE(near(at(168, 292), Color::red()));
    EXPECT_TRUE(near(at(108, 82), Color::red()));
    EXPECT_TRUE(near(at(108, 102), Color::green()));
    EXPECT_TRUE(near(at(148, 172), Color::green()));
    EXPECT_TRUE(near(at(168, 172), Color::red()));
}

TEST_F(RendererTest, CullsWhatTheCameraCannotSee) {
    auto tex = Texture2D::create(10, 10, Color::red());
    for (int i = 0; i < 20; ++i) sprite("Off", tex, {50.0f + static_cast<float>(i), 0, 0});
    sprite("On", tex, {0, 0, 0});
    // A camera that sees only layer 0 skips layer 3.
    auto& hidden = sprite("Hidden", tex, {0.5f, 0.5f, 0});
    hidden.gameObject().setLayer(3);
    camera->cullingMask = 1u;
    draw();
    EXPECT_EQ(renderer.stats().sprites, 1);
    EXPECT_EQ(renderer.stats().culled, 20);
    EXPECT_TRUE(near(at(158, 242), Sky));
}

TEST_F(RendererTest, UploadsOnlyTheChangedRectangle) {
    auto tex = Texture2D::create(64, 64, Color::white());
    sprite("Canvas", tex, {0, 0, 0});
    draw();
    renderer.textures().resetStats();

    // Unchanged: nothing goes up. Written but not applied: nothing either.
    tex->setPixels(8, 4, 3, 2, std::vector<Color>(6, Color::red()));
    draw();
    EXPECT_EQ(renderer.textures().stats().uploads, 0);
    EXPECT_TRUE(near(at(108 - 32 + 9, 192 - 32 + 5), Color::white()));

    tex->apply();
    draw();
    EXPECT_EQ(renderer.textures().stats().uploads, 1);
    EXPECT_EQ(renderer.textures().stats().pixelsUploaded, 6);
    EXPECT_EQ(renderer.textures().stats().lastUpload, (RectInt{8, 4, 3, 2}));
    // Texture pixel (9, 5) from the bottom left of a 64 x 64 sprite centred on screen (108, 192).
    EXPECT_TRUE(near(at(108 - 32 + 9, 192 - 32 + 5), Color::red()));
    EXPECT_TRUE(near(at(108 - 32 + 12, 192 - 32 + 5), Color::white()));

    // Two writes in one apply go up as their bounding rectangle.
    tex->setPixel(0, 0, Color::blue());
    tex->setPixel(5, 60, Color::blue());
    tex->apply();
    draw();
    EXPECT_EQ(renderer.textures().stats().lastUpload, (RectInt{0, 0, 6, 61}));
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    auto& g = GameObject::create("Left Camera");
    g.transform().setPosition({0, 0, -10});
    auto& left = g.addComponent<Camera>();
    left.depth = 1;
    left.rect = {0, 0, 0.5f, 1};
    left.backgroundColor = Color::red();
    camera->depth = 0;
    draw();
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_TRUE(near(at(50, 100), Color::red()));
    EXPECT_TRUE(near(at(160, 100), Sky));

    left.depth = -1;  // now the full-screen camera clears over it
    // Something only the hidden camera sees, over the whole frame.
    SpriteRenderer& hidden = sprite("Hidden", halves(4, 4, Color::green(), Color::green()), {});
    hidden.transform().setLocalScale({100, 100, 1});
    hidden.gameObject().setLayer(8);
    left.cullingMask = 1 << 8;
    camera->cullingMask = ~(1 << 8);
    draw();
    EXPECT_TRUE(near(at(50, 100), Sky));
    // What it would have drawn is not drawn at all, not merely painted over.
    EXPECT_EQ(renderer.stats().cameras, 1);
    EXPECT_EQ(renderer.stats().hiddenCameras, 1);
    EXPECT_EQ(renderer.stats().sprites, 0);

    // A later camera that clears only its viewport, or nothing, hides nothing.
    left.depth = 1;
    left.clearFlags = CameraClearFlags::Depth;
    left.rect = {0, 0, 1, 1};
    draw();
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_EQ(renderer.stats().hiddenCameras, 0);
    EXPECT_TRUE(near(at(50, 192), Color::green()));
}

TEST_F(RendererTest, ImageFillsMatchWhatTheImageSaysIsFilled) {
    auto& c = canvas();
    auto& bar = element(c, {10, 300, 100, 40}).addComponent<Image>();
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.25f);
    auto& pie = element(c, {40, 60, 120, 120}).addComponent<Image>();
    pie.color = Color::white();
    pie.fillMethod = FillMethod::Radial360;
    pie.fillOrigin = 0;
    pie.setFillAmount(0.3f);
    draw();

    EXPECT_TRUE(near(at(20, 320), Color::white()));
    EXPECT_TRUE(near(at(40, 320), Sky));

    int checked = 0;
    for (int y = 62; y < 178; y += 3)
        for (int x = 42; x < 158; x += 3) {
            Vec2 n{(static_cast<float>(x) + 0.5f - 40) / 120,
                   (static_cast<float>(y) + 0.5f - 60) / 120};
            // Skip the pie's two straight edges and its centre, where one pixel may go either way.
            float angle = std::atan2(n.y - 0.5f, n.x - 0.5f) * Rad2Deg;
            float swept = std::fmod(-90 - angle + 720, 360.0f);
            if (std::min(swept, 360 - swept) < 4 || std::fabs(swept - 108) < 4) continue;
            if (std::hypot(n.x - 0.5f, n.y - 0.5f) < 0.05f) continue;
            EXPECT_EQ(near(at(x, y), Color::white()), pie.isFilledAt(n)) << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 1000);
}

TEST_F(RendererTest, ImagesBlendByTheirAlphaWithOrWithoutAPicture) {
    // An eighth-opaque white over blue: a fade's first step must barely show.
    auto& c = canvas();
    auto& plain = element(c, {0, 0, W / 2.0f, H}).addComponent<Image>();
    plain.color = Color(1, 1, 1, 0.125f);
    auto& pictured = element(c, {W / 2.0f, 0, W / 2.0f, H}).addComponent<Image>();
    pictured.sprite = Sprite::fromTexture(Texture2D::create(8, 8, Color::white()));
    pictured.color = Color(1, 1, 1, 0.125f);
    const Color blended{0.125f, 0.125f, 1, 1};
    draw();
    EXPECT_TRUE(near(at(50, 200), blended, 4));
    EXPECT_TRUE(near(at(160, 200), blended, 4));

    plain.color = Color(1, 1, 1, 1);
    draw();
    EXPECT_TRUE(near(at(50, 200), Color::white()));
}

TEST_F(RendererTest, TurnedNestedElementsAndMasksDrawWhereTheUiHitsThem) {
    auto& c = canvas();
    auto& panel = element(c, {60, 120, 100, 100});
    panel.transform().setLocalScale({1.2f, 0.8f, 1});
    panel.transform().setLocalEulerAngles({0, 0, 25});
    auto& card = element(panel, {20, 10, 50, 70});
    card.transform().setLocalEulerAngles({0, 0, -60});
    auto& img = card.addComponent<Image>();
    img.color = Color::white();
    // A mask cuts a second image down to its own rectangle.
    auto& window = element(c, {20, 300, 40, 40});
    window.addComponent<RectMask2D>();
    auto& big = element(window, {-30, -30, 100, 100}).addComponent<Image>();
    big.color = Color::green();
    draw();

    RectTransform* rt = card.getComponent<RectTransform>();
    int inside = 0, mismatches = 0;
    for (int y = 60; y < 300; y += 2)
        for (int x = 0; x < W; x += 2) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            bool hit = rt->containsScreenPoint(p);
            // Pixels on the edge may go either way.
            bool edge = rt->containsScreenPoint(p + Vec2{1.5f, 0}) != hit ||
                        rt->containsScreenPoint(p - Vec2{1.5f, 0}) != hit ||
                        rt->containsScreenPoint(p + Vec2{0, 1.5f}) != hit ||
                        rt->containsScreenPoint(p - Vec2{0, 1.5f}) != hit;
            if (edge) continue;
            inside += hit;
            if (near(at(x, y), Color::white()) != hit) ++mismatches;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(mismatches, 0);

    EXPECT_TRUE(near(at(40, 320), Color::green()));
    EXPECT_TRUE(near(at(15, 320), Sky));
    EXPECT_TRUE(near(at(65, 320), Sky));
    EXPECT_TRUE(near(at(40, 345), Sky));
}

TEST_F(RendererTest, ImagesShowTheirPictureUprightAndFitted) {
    // Top half red, bottom half green (rows from the bottom).
    auto tex = Texture2D::create(20, 40, Color::green());
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 20; ++x) tex->setPixel(x, y, Color::red());
    tex->apply();
    auto& c = canvas();
    auto& plain = element(c, {10, 100, 40, 80}).addComponent<Image>();
    plain.sprite = Sprite::fromTexture(tex);
    // Fitted into a wide rectangle: 40 tall, 20 wide, placed by the pivot (the left edge here).
    auto& fitted = element(c, {100, 100, 100, 40}).addComponent<Image>();
    fitted.sprite = Sprite::fromTexture(tex);
    fitted.preserveAspect = true;
    draw();
    EXPECT_TRUE(near(at(30, 170), Color::red()));
    EXPECT_TRUE(near(at(30, 110), Color::green()));
    EXPECT_TRUE(near(at(110, 135), Color::red()));
    EXPECT_TRUE(near(at(110, 105), Color::green()));
    EXPECT_TRUE(near(at(125, 120), Sky));
    EXPECT_TRUE(near(at(175, 120), Sky));
}

TEST_F(RendererTest, TextInksInsideItsRectangleByAlignment) {
    auto& c = canvas();
    auto& left = element(c, {10, 250, 196, 60}).addComponent<Text>();
    left.text = "Hi";
    left.setFontSize(40);
    left.color = Color::black();
    left.alignment = TextAnchor::MiddleLeft;
    auto& right = element(c, {10, 150, 196, 60}).addComponent<Text>();
    right.text = "Hi";
    right.setFontSize(40);
    right.color = Color::black();
    right.alignment = TextAnchor::MiddleRight;
    draw();
    EXPECT_EQ(renderer.stats().glyphs, 4);

    auto inkSpan = [&](int y0, int y1, int& minX, int& maxX) {
        minX = W, maxX = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x)
                if (at(x, y).b < 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
    };
    int l0, l1, r0, r1;
    inkSpan(250, 310, l0, l1);
    inkSpan(150, 210, r0, r1);
    ASSERT_GE(l1, 0);
    ASSERT_GE(r1, 0);
    EXPECT_GE(l0, 10);
    EXPECT_LT(l0, 20);
    EXPECT_LE(r1, 206);
    EXPECT_GT(r1, 196);
    EXPECT_NEAR(l1 - l0, r1 - r0, 1);  // the same word, moved
    // Nothing outside the two rectangles.
    int s0, s1;
    inkSpan(0, 140, s0, s1);
    EXPECT_EQ(s1, -1);
}

TEST_F(RendererTest, MirroredTextIsDrawnMirrored) {
    auto& c = canvas();
    auto& holder = element(c, {40, 200, 136, 60});
    holder.transform().setLocalScale({-1, 1, 1});  // mirrored about the holder's left edge
    auto& label = element(holder, {0, 0, 136, 60}).addComponent<Text>();
    label.text = "L";
    label.setFontSize(48);
    label.color = Color::black();
    label.alignment = TextAnchor::MiddleLeft;
    draw();
    EXPECT_EQ(renderer.stats().glyphs, 1);
    // The L's upright stroke was at its left; mirrored, it is the rightmost ink, left of x = 40.
    int minX = W, maxX = -1;
    for (int y = 200; y < 260; ++y)
        for (int x = 0; x < W; ++x)
            if (at(x, y).b < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_LE(maxX, 40);
    EXPECT_GT(maxX, 25);
    // The foot of the L runs left from the stroke, near the bottom of the glyph.
    int footLeft = W;
    for (int y = 200; y < 260; ++y) {
        int left = W, right = -1;
        for (int x = 0; x < W; ++x)
            if (at(x, y).b < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right >= 0 && right - left > 15) footLeft = std::min(footLeft, left);
    }
    EXPECT_LT(footLeft, maxX - 15);
}

TEST_F(RendererTest, LongTextWrapsToTheRectangleWidth) {
    auto& c = canvas();
    auto& t = element(c, {10, 100, 120, 200}).addComponent<Text>();
    t.text = "one two three four";
    t.setFontSize(24);
    t.color = Color::black();
    draw();
    int maxX = -1, rows = 0;
    bool inRow = false;
    for (int y = H - 1; y >= 0; --y) {
        bool ink = false;
        for (int x = 0; x < W; ++x)
            if (at(x, y).b < 128) {
                ink = true;
                maxX = std::max(maxX, x);
            }
        if (ink && !inRow) ++rows;
        inRow = ink;
    }
    EXPECT_LT(maxX, 130);
    EXPECT_GE(rows, 2);
}

TEST_F(RendererTest, SparklesAndLinesShow) {
    auto& fx = GameObject::create("Sparkles");
    fx.transform().setPosition({-0.5f, 0.5f, 0});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.startSpeed = 0;
    ps.startSize = 0.3f;
    ps.startColor = Color::white();
    ps.emit(5);

    auto& line = GameObject::create("Line");
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{0, -1, 0}, {1, -1, 0}});
    mesh->setIndices({0, 1}, MeshTopology::Lines);
    line.addComponent<MeshFilter>().mesh = mesh;
    line.addComponent<MeshRenderer>().setSharedMaterial(Material::create(nullptr, Color::green()));
    draw();
    EXPECT_EQ(renderer.stats().particles, 5);
    EXPECT_TRUE(near(at(58, 242), Color::white(), 40));
    // The line runs along logical y = 92, the edge between two pixel rows.
    EXPECT_TRUE(near(at(158, 92), Color::green(), 40) || near(at(158, 91), Color::green(), 40));
    EXPECT_TRUE(near(at(158, 96), Sky));
}

}  // namespace
}  // namespace glim::app
