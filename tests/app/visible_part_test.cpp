// A scaled sprite running past the frame is drawn from the part of it that shows: the frame must
// be the very pixels SDL gives when it stretches the whole sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "app/renderer.h"
#include "app/sdl_handles.h"
#include "engine/core/random.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite_renderer.h"
#include "support/main_camera.h"
#include "support/test_world.h"

namespace glim::app {
namespace {

constexpr int W = 216, H = 384;

/// Noise with every alpha, so any sampling or blending slip shows.
std::shared_ptr<Texture2D> noise(int w, int h, std::uint32_t seed, bool opaque = false) {
    auto t = Texture2D::create(w, h);
    std::uint32_t s = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            t->setPixel32(x, y,
                          {static_cast<std::uint8_t>(s >> 24), static_cast<std::uint8_t>(s >> 16),
                           static_cast<std::uint8_t>(s >> 8),
                           opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(s >> 3)});
        }
    t->apply();
    return t;
}

/// Noise inside a clear margin of `clear` pixels.
std::shared_ptr<Texture2D> framed(int w, int h, int clear) {
    auto t = noise(w, h, 5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < clear || y < clear || x >= w - clear || y >= h - clear)
                t->setPixel32(x, y, {200, 100, 50, 0});
    t->apply();
    return t;
}

struct Case {
    const char* name;
    int tw, th;
    FilterMode filter;
    Vec3 position;  ///< world units, 100 frame pixels each
    Vec3 scale;
    float turn = 0;
    bool flipX = false, flipY = false;
    Color tint = Color::white();
    bool opaque = false;
    int clearMargin = 0;        ///< a picture with clear pixels round it
    Rect viewport{0, 0, 1, 1};  ///< the camera's part of the frame
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class VisiblePartTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        Screen::setSize(W, H);
        w.emptyScene();
        Camera& cam = test::addMainCamera();
        cam.orthographicSize = H / 200.0f;
        cam.backgroundColor = {0.1f, 0.5f, 0.3f, 1};
    }
    void TearDown() override { Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    std::vector<Color32> frame(bool clipped) {
        OffscreenTarget target{W, H};
        SceneRenderer renderer{target};
        renderer.setShortcuts(clipped);
        renderer.drawFrame();
        return target.readPixels();
    }

    test::TestWorld w;
};

TEST_P(VisiblePartTest, FrameIsTheSameAsStretchingTheWholeSprite) {
    const Case& c = GetParam();
    auto tex =
        c.clearMargin > 0 ? framed(c.tw, c.th, c.clearMargin) : noise(c.tw, c.th, 7, c.opaque);
    tex->setFilterMode(c.filter);
    auto& g = GameObject::create("Sprite");
    g.transform().setPosition(c.position);
    g.transform().setLocalScale(c.scale);
    g.transform().setLocalEulerAngles({0, 0, c.turn});
    Camera::main()->rect = c.viewport;
    auto& r = g.addComponent<SpriteRenderer>();
    r.sprite = Sprite::fromTexture(tex);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    r.color = c.tint;
    // A second, smaller one over it: what the first leaves behind is blended into.
    auto& top = GameObject::create("Top");
    top.transform().setPosition(c.position + Vec3{0.3f, -0.2f, -1});
    top.transform().setLocalScale(c.scale * 0.6f);
    top.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(noise(9, 13, 3));

    std::vector<Color32> whole = frame(false), clipped = frame(true);
    ASSERT_EQ(whole.size(), clipped.size());
    int differing = 0, firstAt = -1;
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (!(whole[i] == clipped[i])) {
            if (firstAt < 0) firstAt = static_cast<int>(i);
            ++differing;
        }
    EXPECT_EQ(differing, 0) << "first at x " << firstAt % W << ", y " << firstAt / W;
    // Something was drawn at all: the sprite covers most of the frame.
    int background = 0;
    for (const Color32& p : clipped) background += p == Color32{26, 128, 77, 255};
    if (c.tint.a > 0) {
        EXPECT_LT(background, W * H * 19 / 20);
    }
}

// A camera drawing into part of the frame: a scaled copy inside the frame that its clip cuts is
// resampled by SDL, one wholly inside the clip is not; both come out as SDL draws them.
TEST_F(VisiblePartTest, CopiesInsideTheFrameAndAroundTheClipAreTheSamePixels) {
    Camera::main()->rect = {0.1f, 0.15f, 0.7f, 0.6f};
    for (Vec3 at : {Vec3{0.07f, 0.03f, 0}, Vec3{-1.1f, 0.3f, 0}, Vec3{0.4f, -1.7f, 0}}) {
        auto& g = GameObject::create("Sprite");
        g.transform().setPosition(at);
        g.transform().setLocalScale({2.3f, 3.9f, 1});
        g.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(noise(37, 23, 19));
        std::vector<Color32> asItComes = frame(false), shortcut = frame(true);
        int differing = 0;
        for (std::size_t i = 0; i < asItComes.size(); ++i)
            differing += !(asItComes[i] == shortcut[i]);
        EXPECT_EQ(differing, 0) << at.x << ", " << at.y;
        destroy(&g);
        w.step();
    }
}

// A pixel-art picture zoomed far in (480 frame pixels a texel, far past the frame): every texel
// starts where its grid line is, however far from the picture's edge. SDL's 16.16 walk would
// fall 36 pixels behind here.
TEST_F(VisiblePartTest, ANearestPictureZoomedFarInKeepsItsTexelsOnTheirGrid) {
    auto tex = Texture2D::create(40, 1);
    for (int x = 0; x < 40; ++x)
        tex->setPixel32(x, 0, x % 2 ? Color32{250, 0, 0, 255} : Color32{0, 0, 250, 255});
    tex->apply();
    tex->setFilterMode(FilterMode::Point);
    auto& g = GameObject::create("Picture");
    // 40 texels of 480 px; its left edge 9,000 px left of the frame's.
    const float left = -9000;
    g.transform().setPosition({(left + 40 * 480 / 2.0f - W / 2.0f) / 100, 0, 0});
    g.transform().setLocalScale({480, 500, 1});
    g.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(tex);
    const std::vector<Color32> shot = frame(true);
    const std::size_t row = static_cast<std::size_t>(H / 2) * W;
    std::vector<int> changes;
    for (int x = 1; x < W; ++x)
        if (!(shot[row + static_cast<std::size_t>(x)] ==
              shot[row + static_cast<std::size_t>(x - 1)]))
            changes.push_back(x);
    // Texel 19 starts 19 x 480 = 9,120 px from the picture's edge: frame column 120.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 120, 1);
    EXPECT_EQ(shot[row + 60].b, 250) << "texel 18";
    EXPECT_EQ(shot[row + 180].r, 250) << "texel 19";
}

// A part kept from the frame before is drawn again as it was, and stretched anew once the
// picture or the place changes.
TEST_F(VisiblePartTest, KeptPartsFollowChangesToThePictureAndThePlace) {
    auto tex = noise(37, 23, 11);
    auto& g = GameObject::create("Sprite");
    g.transform().setLocalScale({8.3f, 12.9f, 1});
    g.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(tex);
    OffscreenTarget target{W, H};
    SceneRenderer renderer{target};
    auto expectSameAsWhole = [&](const char* when) {
        renderer.drawFrame();
        std::vector<Color32> kept = target.readPixels(), whole = frame(false);
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += !(whole[i] == kept[i]);
        EXPECT_EQ(differing, 0) << when;
    };
    expectSameAsWhole("first frame");
    expectSameAsWhole("unchanged");
    for (int x = 0; x < 37; ++x) tex->setPixel32(x, 11, {255, 0, 0, 255});
    tex->apply();
    expectSameAsWhole("a row painted");
    g.transform().setPosition({0.013f, -0.31f, 0});
    expectSameAsWhole("moved");
    g.getComponent<SpriteRenderer>()->flipX = true;
    expectSameAsWhole("mirrored");
}

// Opaque pictures copied one to one are copied without blending: the same pixels, inside the
// frame and across its edge; a faded one is still blended.
TEST_F(VisiblePartTest, OpaqueOneToOneCopiesAreTheSamePixels) {
    for (Vec3 at : {Vec3{0.013f, -0.27f, 0}, Vec3{-1.5f, 0.4f, 0}, Vec3{0.6f, 1.9f, 0}})
        for (Color tint : {Color::white(), Color{1, 1, 1, 0.6f}, Color{0.3f, 0.9f, 0.5f, 1}}) {
            auto& g = GameObject::create("Opaque");
            g.transform().setPosition(at);
            auto& r = g.addComponent<SpriteRenderer>();
            r.sprite = Sprite::fromTexture(noise(120, 90, 9, true));
            r.color = tint;
            std::vector<Color32> asItComes = frame(false), shortcut = frame(true);
            int differing = 0;
            for (std::size_t i = 0; i < asItComes.size(); ++i)
                differing += !(asItComes[i] == shortcut[i]);
            EXPECT_EQ(differing, 0)
                << at.x << ", " << at.y << " tinted " << tint.r << ", " << tint.a;
            destroy(&g);
            w.step();
        }
}

// A tinted picture copied one to one is blended by our blend, not SDL's: the same pixels inside
// the frame, across its edges, at fractional places and cut by the camera's part of the frame.
TEST_F(VisiblePartTest, TintedOneToOneCopiesAreTheSamePixels) {
    const Color tints[] = {{1, 1, 1, 0.5f}, {0.2f, 0.7f, 1, 1}, {0.9f, 0.1f, 0.4f, 0.3f}};
    const Vec3 places[] = {
        {0.013f, -0.27f, 0}, {-1.5f, 0.4f, 0}, {0.6f, 1.9f, 0}, {0.2f, -1.7f, 0}};
    for (const Rect& viewport : {Rect{0, 0, 1, 1}, Rect{0.2f, 0.3f, 0.5f, 0.45f}})
        for (const Vec3& at : places)
            for (const Color& tint : tints) {
                // A part of the frame at 100 pixels a unit still: copies stay one to one.
                Camera::main()->rect = viewport;
                Camera::main()->orthographicSize = H * viewport.height / 200.0f;
                auto& g = GameObject::create("Tinted");
                g.transform().setPosition(at);
                auto& r = g.addComponent<SpriteRenderer>();
                r.sprite = Sprite::fromTexture(noise(121, 87, 19));
                r.color = tint;
                const std::vector<Color32> sdl = frame(false), ours = frame(true);
                int differing = 0;
                for (std::size_t i = 0; i < sdl.size(); ++i) differing += !(sdl[i] == ours[i]);
                EXPECT_EQ(differing, 0) << at.x << ", " << at.y << " tint " << tint.r << ", "
                                        << tint.a << " viewport " << viewport.x;
                destroy(&g);
                w.step();
            }
}

// Why a turned copy still goes to SDL whole: SDL turns the whole stretched rectangle about its
// centre, on a grid of its own, so the visible part of it cannot be handed over as a smaller
// copy. Here the right half of a sprite (its own half of the texture, at the same scale, its
// centre moved along the sprite) is the very pixels of the whole sprite's right half when
// upright, and not when turned.
TEST_F(VisiblePartTest, ATurnedCopyCannotBeCutToItsVisiblePart) {
    constexpr int Tw = 40, Th = 24;
    auto halves = [&](double angle, SDL_ScaleMode mode) {
        OffscreenTarget whole{W, H}, half{W, H};
        std::vector<std::uint32_t> px(Tw * Th);
        std::uint32_t seed = 29;
        for (auto& p : px) p = (seed = seed * 1664525u + 1013904223u) | 0xff000000u;
        auto draw = [&](OffscreenTarget& t, const SDL_Rect& src, const SDL_FRect& dst) {
            TexturePtr tex(SDL_CreateTexture(t.renderer(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, Tw, Th));
            SDL_UpdateTexture(tex.get(), nullptr, px.data(), Tw * 4);
            SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex.get(), mode);
            SDL_RenderCopyExF(t.renderer(), tex.get(), &src, &dst, angle, nullptr, SDL_FLIP_NONE);
            SDL_RenderFlush(t.renderer());
        };
        // 400 x 240 frame pixels round (20, 190): the left half runs past the frame.
        const float cx = 20, cy = 190, w = 400, h = 240;
        draw(whole, {0, 0, Tw, Th}, {cx - w / 2, cy - h / 2, w, h});
        const double a = angle * 3.14159265358979 / 180;
        const float hx = cx + static_cast<float>(std::cos(a)) * w / 4,
                    hy = cy + static_cast<float>(std::sin(a)) * w / 4;
        draw(half, {Tw / 2, 0, Tw / 2, Th}, {hx - w / 4, hy - h / 2, w / 2, h});
        // Pixels the half covers (well inside it) that differ from the whole's.
        const std::vector<Color32> a0 = whole.readPixels(), a1 = half.readPixels();
        int covered = 0, differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - hx,
                            dy = static_cast<float>(H - 1 - y) + 0.5f - hy;
                const float along = dx * static_cast<float>(std::cos(a)) +
                                    dy * static_cast<float>(std::sin(a)),
                            across = -dx * static_cast<float>(std::sin(a)) +
                                     dy * static_cast<float>(std::cos(a));
                if (std::fabs(along) > w / 4 - 3 || std::fabs(across) > h / 2 - 3) continue;
                ++covered;
                const std::size_t i = static_cast<std::size_t>(y * W + x);
                differing += !(a0[i] == a1[i]);
            }
        EXPECT_GT(covered, 10000);
        return differing;
    };
    EXPECT_EQ(halves(0, SDL_ScaleModeNearest), 0);
    EXPECT_GT(halves(17, SDL_ScaleModeNearest), 1000);
    EXPECT_GT(halves(17, SDL_ScaleModeLinear), 1000);
}

// A paint canvas with nothing on it yet is not drawn; once painted it shows, drawn as before.
TEST_F(VisiblePartTest, ClearCanvasMeshIsLeftOutUntilPainted) {
    auto under = noise(40, 30, 13);
    auto& back = GameObject::create("Under");
    back.transform().setLocalScale({3, 4, 1});
    back.addComponent<SpriteRenderer>().sprite = Sprite::fromTexture(under);
    auto canvas = Texture2D::create(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) canvas->setPixel32(x, y, {250, 20, 90, 0});
    canvas->apply();
    auto& g = GameObject::create("Canvas");
    g.transform().setPosition({0.11f, -0.07f, -1});
    g.transform().setLocalScale({1.9f, 2.7f, 1});
    auto mesh = Mesh::quad();
    mesh->setColors({Color::white(), {1, 0.5f, 0.5f, 1}, Color::white(), {0.2f, 1, 1, 0.7f}});
    g.addComponent<MeshFilter>().mesh = mesh;
    g.addComponent<MeshRenderer>().setSharedMaterial(Material::create(canvas, Color::white()));

    auto differingPixels = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += !(a[i] == b[i]);
        return n;
    };
    OffscreenTarget target{W, H};
    SceneRenderer kept{target};  // one renderer across frames, as the game draws
    kept.drawFrame();
    const std::vector<Color32> clearFrame = target.readPixels();
    EXPECT_EQ(differingPixels(clearFrame, frame(false)), 0) << "clear canvas";

    for (int y = 10; y < 30; ++y)
        for (int x = 20; x < 50; ++x) canvas->setPixel32(x, y, {250, 20, 90, 200});
    canvas->apply();
    kept.drawFrame();
    const std::vector<Color32> painted = target.readPixels();
    EXPECT_EQ(differingPixels(painted, frame(false)), 0) << "painted canvas";
    EXPECT_GT(differingPixels(painted, clearFrame), 20 * 30) << "the paint shows";
}

// An upright textured rectangle mesh in one colour is drawn as a sprite of its picture standing in
// the same place is, nearest texel as SDL's triangles take it: the same pixels as that sprite.
// SDL's own triangles sample up to a texel off in places (each triangle sets up its own
// fixed-point stepping) and round their edges their own way, so against them only the part of
// the frame covered is compared, within a pixel of the rectangle's edges.
TEST_F(VisiblePartTest, RectangleMeshIsDrawnAsItsSprite) {
    struct MeshCase {
        const char* name;
        FilterMode filter;
        Vec3 position, scale;
        Color tint;
    };
    const MeshCase cases[] = {
        {"inside", FilterMode::Bilinear, {0.13f, -0.21f, 0}, {1.7f, 2.3f, 1}, Color::white()},
        {"past every edge",
         FilterMode::Bilinear,
         {0.03f, 0.05f, 0},
         {5.9f, 9.1f, 1},
         Color::white()},
        {"point, tinted, see-through",
         FilterMode::Point,
         {-0.4f, 0.6f, 0},
         {2.9f, 3.3f, 1},
         {0.8f, 0.5f, 0.9f, 0.6f}},
        {"one to one", FilterMode::Bilinear, {-0.005f, 0.005f, 0}, {0.4f, 0.4f, 1}, Color::white()},
    };
    constexpr int Side = 40;
    const Color32 background{26, 128, 76, 255};
    for (const MeshCase& c : cases) {
        auto tex = noise(Side, Side, 17, true);
        tex->setFilterMode(c.filter);
        auto& g = GameObject::create("Canvas");
        g.transform().setPosition(c.position);
        g.transform().setLocalScale(c.scale);
        g.addComponent<MeshFilter>().mesh = Mesh::quad();
        g.addComponent<MeshRenderer>().setSharedMaterial(Material::create(tex, c.tint));
        const std::vector<Color32> triangles = frame(false), copied = frame(true);
        destroy(&g);
        w.step();

        auto twin = noise(Side, Side, 17, true);
        twin->setFilterMode(FilterMode::Point);
        auto& s = GameObject::create("Sprite");
        s.transform().setPosition(c.position);
        s.transform().setLocalScale(c.scale);
        auto& r = s.addComponent<SpriteRenderer>();
        r.sprite = Sprite::fromTexture(twin, static_cast<float>(Side));
        r.color = c.tint;
        const std::vector<Color32> sprite = frame(true);
        destroy(&s);
        w.step();

        // The rectangle in frame pixels (100 to a world unit, y down, centred frame).
        const float cx = W / 2.0f + c.position.x * 100, cy = H / 2.0f - c.position.y * 100;
        const float hw = c.scale.x * 50, hh = c.scale.y * 50;
        int asSprite = 0, coveredApart = 0, drawn = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * W + x);
                asSprite += copied[i] == sprite[i];
                const bool here = !(copied[i] == background);
                drawn += here;
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const bool nearEdge = std::fabs(std::fabs(px - cx) - hw) < 1.5f ||
                                      std::fabs(std::fabs(py - cy) - hh) < 1.5f;
                coveredApart += !nearEdge && here != !(triangles[i] == background);
            }
        EXPECT_EQ(asSprite, W * H) << c.name;
        EXPECT_EQ(coveredApart, 0) << c.name;
        EXPECT_GT(drawn, 400) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PastEveryEdge, VisiblePartTest,
    ::testing::Values(
        // Nearest copies inside the frame SDL stretches straight into it through its general
        // blitter (tinted or not); copies the camera's part of the frame cuts it resamples.
        Case{"InsidePointTinted",
             37,
             23,
             FilterMode::Point,
             {0.013f, 0.321f, 0},
             {1.3f, 2.1f, 1},
             0,
             false,
             false,
             {0.9f, 0.4f, 0.7f, 0.55f}},
        Case{"InsidePointShrunk", 370, 230, FilterMode::Point, {0.01f, 0.02f, 0}, {0.3f, 0.21f, 1}},
        Case{"InsideOpaqueTinted",
             37,
             23,
             FilterMode::Point,
             {0.113f, 0.021f, 0},
             {1.3f, 2.1f, 1},
             0,
             false,
             false,
             {0.9f, 0.4f, 0.7f, 1},
             true},
        Case{"InsideTheFrameCutByTheCamera",
             37,
             23,
             FilterMode::Point,
             {0.013f, 0.021f, 0},
             {9.46f, 19.6f, 1},
             0,
             false,
             false,
             Color::white(),
             false,
             0,
             {0.1f, 0.35f, 0.5f, 0.4f}},
        Case{"InsideTheFrameCutByTheCameraTinted",
             37,
             23,
             FilterMode::Bilinear,
             {0.013f, 0.021f, 0},
             {9.46f, 19.6f, 1},
             0,
             false,
             false,
             {0.9f, 0.4f, 0.7f, 0.55f},
             false,
             0,
             {0.1f, 0.35f, 0.5f, 0.4f}},
        Case{"LeftEdgeBilinear", 37, 23, FilterMode::Bilinear, {-0.8f, 0, 0}, {7.3f, 11.1f, 1}},
        Case{"RightEdgeBilinear", 37, 23, FilterMode::Bilinear, {0.9f, 0.1f, 0}, {7.3f, 11.1f, 1}},
        Case{"TopEdgePoint", 37, 23, FilterMode::Point, {0.05f, 1.3f, 0}, {6.4f, 13.7f, 1}},
        Case{"BottomEdgePoint", 37, 23, FilterMode::Point, {0, -1.4f, 0}, {6.4f, 13.7f, 1}},
        Case{"AllEdgesFractional",
             50,
             40,
             FilterMode::Bilinear,
             {0.0137f, -0.0291f, 0},
             {9.77f, 13.31f, 1}},
        Case{"AllEdgesPointFractional",
             50,
             40,
             FilterMode::Point,
             {0.0171f, 0.0333f, 0},
             {9.77f, 13.31f, 1}},
        Case{"ShrunkPastTheCorner",
             400,
             300,
             FilterMode::Bilinear,
             {0.9f, 1.7f, 0},
             {0.37f, 0.41f, 1}},
        Case{"OnePixelWide", 1, 19, FilterMode::Bilinear, {0.2f, 0.1f, 0}, {300, 31, 1}},
        Case{"TintedHalfSeeThrough",
             37,
             23,
             FilterMode::Bilinear,
             {0.5f, 0.5f, 0},
             {8.1f, 12.2f, 1},
             0,
             false,
             false,
             {0.9f, 0.4f, 0.7f, 0.55f}},
        Case{"OpaqueTinted",
             37,
             23,
             FilterMode::Bilinear,
             {0.5f, -0.5f, 0},
             {8.1f, 12.2f, 1},
             0,
             false,
             false,
             {0.6f, 0.8f, 0.9f, 1},
             true},
        Case{"OpaqueSeeThroughTint",
             37,
             23,
             FilterMode::Point,
             {0.5f, -0.5f, 0},
             {8.1f, 12.2f, 1},
             0,
             false,
             false,
             {1, 1, 1, 0.5f},
             true},
        Case{"ClearRoundTheEdge",
             40,
             60,
             FilterMode::Bilinear,
             {0.2f, 0.4f, 0},
             {9.3f, 11.7f, 1},
             0,
             false,
             false,
             Color::white(),
             false,
             9},
        Case{"ClearRoundTheEdgePoint",
             40,
             60,
             FilterMode::Point,
             {-0.3f, -0.1f, 0},
             {9.3f, 11.7f, 1},
             0,
             false,
             false,
             {0.5f, 0.9f, 0.3f, 0.8f},
             false,
             13},
        Case{"TintedClear",
             37,
             23,
             FilterMode::Bilinear,
             {0.5f, 0.5f, 0},
             {8.1f, 12.2f, 1},
             0,
             false,
             false,
             {1, 1, 1, 0}},
        Case{"Mirrored", 37, 23, FilterMode::Bilinear, {0.4f, 0, 0}, {7.3f, 11.1f, 1}, 0, true},
        Case{"MirroredBothWays",
             37,
             23,
             FilterMode::Point,
             {-0.4f, 0.3f, 0},
             {7.3f, 11.1f, 1},
             0,
             true,
             true},
        Case{"MirroredPointTinted",
             37,
             23,
             FilterMode::Point,
             {0.4f, -0.2f, 0},
             {7.3f, 11.1f, 1},
             0,
             true,
             false,
             {0.9f, 0.4f, 0.7f, 0.55f}},
        Case{"UpsideDownFractional",
             50,
             40,
             FilterMode::Bilinear,
             {0.0137f, -0.0291f, 0},
             {9.77f, 13.31f, 1},
             0,
             false,
             true},
        Case{"MirroredInside",
             37,
             23,
             FilterMode::Bilinear,
             {0.1f, 0.2f, 0},
             {3.1f, 5.2f, 1},
             0,
             true},
        Case{"MirroredBothWaysInsidePoint",
             37,
             23,
             FilterMode::Point,
             {0.1f, 0.2f, 0},
             {3.1f, 5.2f, 1},
             0,
             true,
             true},
        Case{"MirroredOpaque",
             37,
             23,
             FilterMode::Bilinear,
             {-0.3f, 0.4f, 0},
             {7.3f, 11.1f, 1},
             0,
             true,
             false,
             Color::white(),
             true},
        Case{"MirroredClearRoundTheEdge",
             40,
             60,
             FilterMode::Bilinear,
             {0.2f, 0.4f, 0},
             {9.3f, 11.7f, 1},
             0,
             true,
             false,
             Color::white(),
             false,
             9},
        Case{"Turned", 37, 23, FilterMode::Bilinear, {0.2f, 0.3f, 0}, {7.3f, 11.1f, 1}, 17},
        Case{"TurnedAQuarter", 37, 23, FilterMode::Point, {0.6f, 0, 0}, {7.3f, 11.1f, 1}, 90},
        // Wholly inside the frame: bilinear copies take the kept part too.
        Case{"InsideShrunk", 400, 300, FilterMode::Bilinear, {0.1f, 0.2f, 0}, {0.37f, 0.41f, 1}},
        Case{"InsideGrownFractional",
             37,
             23,
             FilterMode::Bilinear,
             {0.0137f, -0.0291f, 0},
             {4.13f, 2.77f, 1}},
        Case{"InsideTintedHalfSeeThrough",
             37,
             23,
             FilterMode::Bilinear,
             {-0.2f, 0.3f, 0},
             {3.1f, 5.2f, 1},
             0,
             false,
             false,
             {0.9f, 0.4f, 0.7f, 0.55f}},
        Case{"InsideOpaque",
             37,
             23,
             FilterMode::Bilinear,
             {0.1f, -0.5f, 0},
             {3.1f, 5.2f, 1},
             0,
             false,
             false,
             Color::white(),
             true},
        Case{"InsideClearRoundTheEdge",
             40,
             60,
             FilterMode::Bilinear,
             {0.2f, 0.4f, 0},
             {1.3f, 1.7f, 1},
             0,
             false,
             false,
             Color::white(),
             false,
             9},
        Case{"InsidePoint", 37, 23, FilterMode::Point, {0.1f, 0.2f, 0}, {3.1f, 5.2f, 1}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace glim::app
