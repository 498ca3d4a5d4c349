// The reveal painters: the footprint and its clipping, what counts as a revealed pixel, the
// completion threshold, and when each painter paints by itself.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "game/makeup/make_up.h"
#include "game/spa/makeup_painters.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"
#include "painter_rig.h"

namespace glim {
namespace {

struct RevealPainterTest : ::testing::Test {
    test::TestWorld world;
    test::PainterRig rig;
    Spa* spa = nullptr;
    PaintController* painter = nullptr;

    void SetUp() override {
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        world.emptyScene();
        rig.build();
        spa = &rig.camera->gameObject().addComponent<Spa>();
        spa->brushUsed = true;  // no painting until a test asks for it
        GameObject& p = GameObject::create("Painter");
        painter = &p.addComponent<PaintController>();
        painter->texMR = rig.canvas;
        painter->referenceTexMR = rig.reference;
        world.step();
    }
    void TearDown() override { SettingsStore::setCurrent(nullptr); }

    /// As a frame does: the textures read from the surfaces, then one footprint.
    void paint(int x, int y) {
        painter->tex = rig.canvasTex;
        painter->referenceTex = rig.referenceTex;
        painter->Paint(rig.canvasTex, rig.referenceTex, x, y);
    }
};

TEST_F(RevealPainterTest, FootprintIsAnOctagonOf661PixelsClippedAtTheEdges) {
    struct Case {
        int x, y;
        int pixels;
    };
    const int n = test::PainterRig::Size;
    for (Case c : {Case{50, 50, 661}, Case{0, 0, 180}, Case{5, 50, 490}, Case{n, 50, 316},
                   Case{50, n - 1, 345}, Case{n + 20, 50, 0}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        rig.canvasTex->fill(Color::clear());
        rig.canvasTex->apply();
        rig.canvasTex->takeDirtyRect();
        const auto version = rig.canvasTex->version();
        painter->counter = 0;
        paint(c.x, c.y);
        EXPECT_EQ(rig.paintedPixels(), c.pixels);
        EXPECT_EQ(painter->counter, c.pixels);
        // One upload, of no more than the footprint's square.
        EXPECT_EQ(rig.canvasTex->version(), version + (c.pixels ? 1 : 0));
        RectInt dirty = rig.canvasTex->takeDirtyRect();
        EXPECT_LE(dirty.width, 29);
        EXPECT_LE(dirty.height, 29);
    }
    // The octagon's rim: |dx| + |dy| at most 19, neither beyond 14.
    rig.canvasTex->fill(Color::clear());
    paint(50, 50);
    const Color32 p = test::PainterRig::Paint;
    EXPECT_EQ(rig.canvasTex->getPixel32(64, 55), p);
    EXPECT_NE(rig.canvasTex->getPixel32(64, 56), p);
    EXPECT_EQ(rig.canvasTex->getPixel32(50, 64), p);
    EXPECT_NE(rig.canvasTex->getPixel32(50, 65), p);
    EXPECT_NE(rig.canvasTex->getPixel32(65, 50), p);
    EXPECT_EQ(rig.canvasTex->getPixel32(36, 45), p);
}

TEST_F(RevealPainterTest, CountsOnlyVisibleColourChanges) {
    // Columns of the reference, left to right around x = 50: transparent, equal to the canvas,
    // different in alpha only, and really different.
    const Color32 canvasColour{10, 20, 30, 255};
    rig.canvasTex->fill(canvasColour.toColor());
    for (int y = 0; y < test::PainterRig::Size; ++y) {
        rig.referenceTex->setPixel32(45, y, Color32{0, 0, 0, 0});
        rig.referenceTex->setPixel32(46, y, canvasColour);
        rig.referenceTex->setPixel32(47, y, Color32{10, 20, 30, 128});
    }
    paint(50, 50);
    // 29 rows in each of the three columns are written but not counted.
    EXPECT_EQ(painter->counter, 661 - 3 * 29);
    EXPECT_EQ(rig.canvasTex->getPixel32(45, 50), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(rig.canvasTex->getPixel32(47, 50), (Color32{10, 20, 30, 128}));
    EXPECT_EQ(rig.canvasTex->getPixel32(50, 50), test::PainterRig::Paint);

    // Going over revealed pixels again neither changes nor counts anything.
    const int before = painter->counter;
    rig.canvasTex->takeDirtyRect();
    paint(50, 50);
    EXPECT_EQ(painter->counter, before);
    EXPECT_TRUE(rig.canvasTex->takeDirtyRect().empty());
}

TEST_F(RevealPainterTest, CompletesOnlyOnceTheFillIsAbove098) {
    struct Case {
        int counter;
        bool secondCallCompletes;
    };
    for (Case c : {Case{28420, false}, Case{28421, true}, Case{29500, true}}) {
        SCOPED_TRACE(c.counter);
        rig.canvasTex->fill(Color::clear());
        spa->setProgressFill(0);
        // A first call over pixels already revealed only writes the fill.
        rig.canvasTex->copyBlockFrom(*rig.referenceTex, 36, 36, 29, 29);
        painter->counter = c.counter;
        paint(50, 50);
        EXPECT_FLOAT_EQ(spa->progressFill(), std::min(1.0f, c.counter / 29000.0f));
        EXPECT_EQ(spa->progressFill() > 0.98f, c.secondCallCompletes);
        paint(10, 10);
        const bool completed =
            rig.paintedPixels() == test::PainterRig::Size * test::PainterRig::Size;
        EXPECT_EQ(completed, c.secondCallCompletes);
        if (completed) {
            EXPECT_EQ(spa->progressFill(), 1.0f);
            EXPECT_EQ(painter->counter, c.counter);  // completion leaves the count alone
            EXPECT_EQ(rig.canvas->sharedMaterial()->color, Color::white());
        } else {
            EXPECT_EQ(rig.canvasTex->getPixel32(10, 10), test::PainterRig::Paint);
            EXPECT_GT(painter->counter, c.counter);  // the next call will complete
        }
    }
}

TEST_F(RevealPainterTest, PaintingTintsTheCanvasLikeTheReferenceButOpaque) {
    paint(50, 50);
    EXPECT_EQ(rig.canvas->sharedMaterial()->color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(RevealPainterTest, CompletionWithoutTexturesReadByAFrameDoesNothing) {
    painter->CompleteRemainingPixel();
    EXPECT_EQ(rig.paintedPixels(), 0);
    EXPECT_EQ(rig.canvas->sharedMaterial()->color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(RevealPainterTest, PaintsEveryFrameUnderTheBrushTipWhileTheBrushIsTakenUp) {
    spa->brushTipPos = rig.screenOverPixel(30, 70);
    world.step();
    EXPECT_EQ(rig.paintedPixels(), 0);  // brush put down

    spa->brushUsed = false;
    world.step();
    EXPECT_EQ(rig.paintedPixels(), 661);
    EXPECT_EQ(rig.canvasTex->getPixel32(30, 70), test::PainterRig::Paint);
    EXPECT_EQ(painter->tex, rig.canvasTex);
    EXPECT_FLOAT_EQ(spa->progressFill(), 0);  // the bar shows the count before the footprint
    world.step();
    EXPECT_FLOAT_EQ(spa->progressFill(), 661 / 29000.0f);

    // Off the canvas, nothing is hit and nothing is painted.
    rig.canvasTex->fill(Color::clear());
    spa->brushTipPos = {5, 5, 0};
    world.step();
    EXPECT_EQ(rig.paintedPixels(), 0);

    // An exchanged reference material takes effect in the next frame that paints.
    auto other =
        Texture2D::create(test::PainterRig::Size, test::PainterRig::Size, Color{0, 1, 0, 1});
    rig.reference->setMaterial(Material::create(other));
    spa->brushTipPos = rig.screenOverPixel(50, 50);
    world.step();
    EXPECT_EQ(rig.canvasTex->getPixel32(50, 50), (Color32{0, 255, 0, 255}));
}

TEST_F(RevealPainterTest, TheLastPainterCreatedIsTheInstance) {
    EXPECT_EQ(PaintController::Instance.get(), painter);
    auto& second = GameObject::create("Second").addComponent<PaintController>();
    world.step();
    EXPECT_EQ(PaintController::Instance.get(), &second);
}

struct MakeupPainterTest : ::testing::Test {
    test::TestWorld world;
    test::PainterRig rig;
    MakeUp* makeUp = nullptr;

    void SetUp() override {
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        world.emptyScene();
        rig.build();
        makeUp = &rig.camera->gameObject().addComponent<MakeUp>();
        world.step();
    }
    void TearDown() override { SettingsStore::setCurrent(nullptr); }

    template <class P>
    void paintsOnlyWhileItsBrushIsInUse() {
        P& p = GameObject::create("Painter").template addComponent<P>();
        p.texMR = rig.canvas;
        p.referenceTexMR = rig.reference;
        world.step();
        EXPECT_EQ(P::Instance.get(), &p);
        makeUp->brushTipPos = rig.screenOverPixel(50, 50);
        world.step();
        EXPECT_EQ(rig.paintedPixels(), 0);
        p.isusingbrush = true;
        world.step();
        EXPECT_EQ(rig.paintedPixels(), 661);
        EXPECT_EQ(rig.canvas->sharedMaterial()->color, (Color{0.2f, 0.4f, 0.6f, 1}));
        // They never complete by themselves; asked to, they copy everything and show it untinted.
        p.CompleteRemainingPixel();
        EXPECT_EQ(rig.paintedPixels(), test::PainterRig::Size * test::PainterRig::Size);
        EXPECT_EQ(rig.canvas->sharedMaterial()->color, Color::white());
    }
};

TEST_F(MakeupPainterTest, EyeShadePaintPaintsOnlyWhileItsBrushIsInUse) {
    paintsOnlyWhileItsBrushIsInUse<EyeShadePaint>();
}
TEST_F(MakeupPainterTest, MakeupPaintPaintsOnlyWhileItsBrushIsInUse) {
    paintsOnlyWhileItsBrushIsInUse<MakeupPaint>();
}
TEST_F(MakeupPainterTest, BlushPaintPaintsOnlyWhileItsBrushIsInUse) {
    paintsOnlyWhileItsBrushIsInUse<BlushPaint>();
}

}  // namespace
}  // namespace glim
