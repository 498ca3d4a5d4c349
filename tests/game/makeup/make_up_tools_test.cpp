// The make-up tools a child drags and taps: brushes (their drags, eyes and return), eyebrows,
// lipstick with its fade and the lip animation, lenses and the eyes' blinking.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/makeup/make_up_rig.h"

namespace glim {
namespace {

using test::object;

struct MakeUpTools : test::MakeUpScene {
    Vec2 pointer_{};

    static Vec2 screenOf(Vec3 world) {
        Vec3 p = Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    void press(Vec3 world) {
        pointer_ = screenOf(world);
        this->world.input().feedPointerDown(0, pointer_);
        this->world.step();
    }
    /// Moves the held pointer to a world point in a few frames (the camera may zoom meanwhile).
    void moveTo(Vec3 world, int frames = 8) {
        Vec2 from = pointer_;
        for (int i = 1; i <= frames; ++i) {
            Vec2 to = screenOf(world);
            float t = static_cast<float>(i) / static_cast<float>(frames);
            pointer_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            this->world.input().feedPointerMove(0, pointer_);
            this->world.step();
        }
    }
    void release() {
        this->world.input().feedPointerUp(0, pointer_);
        this->world.step();
    }
    void drag(Vec3 from, Vec3 to) {
        press(from);
        moveTo(to);
        release();
    }
    /// Presses item n of one of the make-up panel's item groups.
    static void choose(const std::string& group, int n) {
        test::tap(*object("MakeUpItems/" + group).child(n));
    }
    static bool eyesOpen() {
        return object("OpenEyes").activeSelf() && !object("ClosedEyes").activeSelf();
    }
    static bool eyesClosed() {
        return !object("OpenEyes").activeSelf() && object("ClosedEyes").activeSelf();
    }
    static std::string spriteOf(std::string_view path) {
        auto* r = object(path).getComponent<SpriteRenderer>();
        return r && r->sprite ? r->sprite->name() : "";
    }
    static int logged(std::string_view text) {
        int n = 0;
        for (const LogLine& l : log::captured()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    static std::array<bool, 3> lipShapes() {
        return {object("Lips/Lips0").activeSelf(), object("Lips/Lips1").activeSelf(),
                object("Lips/Lips2").activeSelf()};
    }
    static bool draggable(std::string_view path) {
        return object(path).getComponent<BrushMovement>()->enabled();
    }
    /// Lens button 0 (lens number 1) pressed and the tray settled on screen.
    void bringLenses(int button = 0) {
        choose("LensItems", button);
        world.stepSeconds(0.8f);
    }
};

constexpr Vec3 WorkingPoint{3, -1, 0};
constexpr Vec3 Face{0, -0.5f, 0};

TEST_F(MakeUpTools, EachBrushClosesOrHoldsTheEyesWhileDraggedAndFliesBackToTheWorkingPoint) {
    struct Case {
        const char* items;
        const char* brush;
        bool eyesClosedWhileDragged;
        float restAngle, dragAngle;
    };
    for (const Case& c : {Case{"EyeShadeItems", "BrushHolder/EyeShadeBrush", true, 22, 0},
                          Case{"LashesItems", "BrushHolder/LashesBrush", false, 120, 85},
                          Case{"BlushItems", "BrushHolder/BlushBrush", true, 110, 80}}) {
        SCOPED_TRACE(c.items);
        test::MakeUpRig::resetCrossSceneState();
        open();
        choose(c.items, 1);
        world.stepSeconds(0.7f);
        GameObject& brush = object(c.brush);
        ASSERT_TRUE(brush.activeSelf());
        EXPECT_LT(Vec3::distance(brush.transform().position(), WorkingPoint), 1e-3f);
        EXPECT_NEAR(brush.transform().localEulerAngles().z, c.restAngle, 1e-3f);

        press(WorkingPoint);
        moveTo(WorkingPoint + Vec3{0, 0.2f, 0}, 2);  // past the drag threshold
        world.stepSeconds(0.3f);                     // the zoom settles
        moveTo(Face);
        EXPECT_EQ(eyesClosed(), c.eyesClosedWhileDragged);
        EXPECT_EQ(eyesOpen(), !c.eyesClosedWhileDragged);
        EXPECT_EQ(brush.transform().localScale(), (Vec3{1.1f, 1.1f, 1.1f}));
        EXPECT_NEAR(brush.transform().localEulerAngles().z, c.dragAngle, 1e-3f);
        EXPECT_FALSE(object("BrushHolder").getComponent<Image>()->enabled());
        for (const char* cam : {"Main Camera", "PaintCam", "HairsCam", "FrontCam"})
            EXPECT_NEAR(this->cam(cam).orthographicSize, 3, 0.01f) << cam;
        // The painters look through the tip of the brush where it is now.
        Vec3 tip = Camera::main()->worldToScreenPoint(brush.child(0)->transform().position());
        EXPECT_LT(Vec3::distance(makeUp().brushTipPos, tip), 1e-3f);
        EXPECT_LT(Vec3::distance(brush.transform().position(), Face), 0.05f);

        release();
        EXPECT_FALSE(draggable(c.brush));
        world.stepSeconds(0.75f);
        EXPECT_TRUE(eyesOpen());
        EXPECT_TRUE(draggable(c.brush));
        EXPECT_LT(Vec3::distance(brush.transform().position(), WorkingPoint), 1e-3f);
        EXPECT_NEAR(brush.transform().localEulerAngles().z, c.restAngle, 1e-3f);
        EXPECT_EQ(brush.transform().localScale(), (Vec3{1, 1, 1}));
        EXPECT_TRUE(object("BrushHolder").getComponent<Image>()->enabled());
        for (const char* cam : {"Main Camera", "PaintCam", "HairsCam", "FrontCam"})
            EXPECT_NEAR(this->cam(cam).orthographicSize, 5, 0.01f) << cam;
    }
}

TEST_F(MakeUpTools, OnlyTheDraggedBrushsPainterPaintsItsChosenPictureUnderTheTip) {
    struct Case {
        const char* items;
        const char* path;
        int painter;  // 0 eye shade, 1 lashes, 2 blush
        Color32 colour;
    };
    for (const Case& c : {Case{"EyeShadeItems", "Eye Shades/2", 0, test::EyeShadeColour},
                          Case{"LashesItems", "Eye Lashes/2", 1, test::LashesColour},
                          Case{"BlushItems", "Blush/2", 2, test::BlushColour}}) {
        SCOPED_TRACE(c.items);
        open();
        const std::array<BrushPainter*, 3> painters = {
            EyeShadePaint::Instance.get(), MakeupPaint::Instance.get(), BlushPaint::Instance.get()};
        const std::array<std::shared_ptr<Texture2D>, 3> canvases = {
            makeUp().refEyeShadeTex, makeUp().eyeLashesTex[0], makeUp().refBlushTex};
        auto painted = [&](int i) {
            int n = 0;
            for (Color32 p : canvases[static_cast<std::size_t>(i)]->getPixels32())
                n += p == c.colour;
            return n;
        };
        choose(c.items, 2);
        world.stepSeconds(0.7f);
        EXPECT_EQ(painters[static_cast<std::size_t>(c.painter)]
                      ->referenceTexMR->sharedMaterial()
                      ->mainTexture,
                  Texture2D::load(c.path));

        // Resting over the face paints nothing: no brush is in use.
        makeUp().brushTipPos = Camera::main()->worldToScreenPoint(Face);
        world.step(3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(painted(i), 0) << i;

        press(WorkingPoint);
        moveTo(Face);
        world.step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(painters[static_cast<std::size_t>(i)]->isusingbrush, i == c.painter) << i;
            if (i == c.painter)
                EXPECT_GT(painted(i), 100) << i;
            else
                EXPECT_EQ(painted(i), 0) << i;
        }
        release();
        const int after = painted(c.painter);
        EXPECT_FALSE(painters[static_cast<std::size_t>(c.painter)]->isusingbrush);
        makeUp().brushTipPos = Camera::main()->worldToScreenPoint({1.5f, 1.5f, 0});
        world.step(3);
        EXPECT_EQ(painted(c.painter), after);
    }
}

TEST_F(MakeUpTools, BrushItemsShowTheirBrushAndKeepTheItem) {
    open();
    choose("LashesItems", 2);
    world.stepSeconds(0.7f);
    EXPECT_FALSE(object("BrushHolder/EyeShadeBrush").activeSelf());
    EXPECT_TRUE(object("BrushHolder/LashesBrush").activeSelf());
    EXPECT_EQ(makeUp().selectedEyeLashes, 2);
    EXPECT_EQ(makeUp().brushType, 1);
    EXPECT_EQ(object("BrushHolder/LashesBrush").getComponent<Image>()->sprite->name(), "lash2");
    EXPECT_EQ(positionOf("BrushHolder"), positionOf("BrushOnScreen"));

    // A second item while the panel stays open swaps the holder off and back on screen, and the
    // lashes icon follows after 0.3 s.
    choose("LashesItems", 0);
    world.stepSeconds(0.25f);
    EXPECT_LT(positionOf("BrushHolder").y, -10);
    EXPECT_EQ(object("BrushHolder/LashesBrush").getComponent<Image>()->sprite->name(), "lash2");
    world.stepSeconds(0.1f);
    EXPECT_EQ(object("BrushHolder/LashesBrush").getComponent<Image>()->sprite->name(), "lash0");
    world.stepSeconds(0.4f);
    EXPECT_EQ(positionOf("BrushHolder"), positionOf("BrushOnScreen"));

    // Closing the panel sends the holder away and the next item brings it in again.
    makeUp().Panel();
    world.stepSeconds(0.5f);
    EXPECT_EQ(positionOf("BrushHolder"), positionOf("BrushOffScreen"));
    EXPECT_FALSE(makeUp().isBrushCalled);
    // Every brush is back in the holder, none left where the holder stood, none waiting to move.
    for (const char* b : {"EyeShadeBrush", "LashesBrush", "BlushBrush"}) {
        GameObject& brush = object(std::string("BrushHolder/") + b);
        EXPECT_LT(Vec3::distance(brush.transform().position(), positionOf("BrushHolder/Rest")),
                  1e-3f)
            << b;
        EXPECT_EQ(Tween::count(brush), 0) << b;
    }
    choose("BlushItems", 1);
    EXPECT_TRUE(makeUp().isBrushCalled);
    EXPECT_EQ(makeUp().selectedBlush, 1);
}

TEST_F(MakeUpTools, ABrushPutAwayWhileHiddenComesToTheWorkingPointWhenNextChosen) {
    open();
    choose("EyeShadeItems", 0);
    world.stepSeconds(0.7f);
    // Closing the panel puts every brush back in the holder, the hidden ones too.
    makeUp().Panel();
    world.stepSeconds(0.5f);
    choose("BlushItems", 0);
    world.stepSeconds(0.7f);
    EXPECT_LT(Vec3::distance(positionOf("BrushHolder/BlushBrush"), WorkingPoint), 1e-3f);

    // A second item tapped while the brush arrives leaves its turn alone, and the brush ends at
    // the working point once the holder is back.
    makeUp().Panel();
    world.stepSeconds(0.5f);
    choose("BlushItems", 0);
    world.step(2);
    choose("BlushItems", 1);
    world.stepSeconds(1.2f);
    EXPECT_NEAR(object("BrushHolder/BlushBrush").transform().localEulerAngles().z, 110, 1e-2f);
    EXPECT_EQ(positionOf("BrushHolder"), positionOf("BrushOnScreen"));
    EXPECT_LT(Vec3::distance(positionOf("BrushHolder/BlushBrush"), WorkingPoint), 1e-3f);
}

TEST_F(MakeUpTools, ABrushTakenUpOnItsWayToTheWorkingPointComesBackToIt) {
    // Where the first drag of a visit starts is every brush's home: caught on its way in, the
    // brushes would all stand beside the cup for the rest of the visit.
    open();
    choose("EyeShadeItems", 0);
    world.stepSeconds(0.2f);
    GameObject& brush = object("BrushHolder/EyeShadeBrush");
    const Vec3 caught = brush.transform().position();
    ASSERT_GT(Vec3::distance(caught, WorkingPoint), 0.1f) << "still on its way";
    press(caught);
    moveTo(caught + Vec3{0, 0.2f, 0}, 2);
    moveTo(Face);
    EXPECT_LT(Vec3::distance(brush.transform().position(), Face), 0.05f) << "follows the finger";
    release();
    world.stepSeconds(0.75f);
    EXPECT_LT(Vec3::distance(brush.transform().position(), WorkingPoint), 1e-3f);
    EXPECT_EQ(makeUp().initialPos, WorkingPoint);
}

TEST_F(MakeUpTools, ABrushDraggedBeforeTheFirstHasReturnedStillGoesBackToTheFirstSavedPlace) {
    open();
    choose("EyeShadeItems", 0);
    world.stepSeconds(0.7f);
    drag(WorkingPoint, Face);
    EXPECT_EQ(makeUp().initialPos, WorkingPoint);
    // The blush brush comes in with the holder, at its rest point, not at the working point.
    choose("BlushItems", 0);
    world.stepSeconds(0.7f);
    Vec3 blushAt = object("BrushHolder/BlushBrush").transform().position();
    ASSERT_GT(Vec3::distance(blushAt, WorkingPoint), 0.5f);
    drag(blushAt, Face);
    world.stepSeconds(0.6f);
    EXPECT_LT(Vec3::distance(positionOf("BrushHolder/BlushBrush"), WorkingPoint), 1e-3f);
    // A lens drag keeps its own start: brushes still return to the first saved place.
    bringLenses();
    drag(positionOf("LensTray/Lens0"), {0, -3, 0});
    EXPECT_EQ(makeUp().initialPos, WorkingPoint);
}

TEST_F(MakeUpTools, ABrushPutAwayInTheMiddleOfItsDragStopsPaintingAndLetsTheEyesOpen) {
    open();
    choose("EyeShadeItems", 0);
    world.stepSeconds(0.7f);
    press(WorkingPoint);
    moveTo(Face);
    ASSERT_TRUE(EyeShadePaint::Instance->isusingbrush);
    choose("LashesItems", 0);  // a second finger; the eye-shade brush goes away under the first
    EXPECT_FALSE(EyeShadePaint::Instance->isusingbrush);
    world.stepSeconds(1);
    EXPECT_TRUE(eyesOpen());
    EXPECT_NEAR(cam("Main Camera").orthographicSize, 5, 0.01f);
    release();
    EXPECT_FALSE(EyeShadePaint::Instance->isusingbrush);
}

TEST_F(MakeUpTools, ABrushOrLensLetGoAfterThePanelClosedGoesAwayWithItsHolder) {
    struct Case {
        const char* items;
        int item;
        const char* dragged;
        const char* holder;
    };
    for (const Case& c : {Case{"EyeShadeItems", 0, "BrushHolder/EyeShadeBrush", "BrushHolder"},
                          Case{"LensItems", 0, "LensTray/Lens0", "LensTray"}}) {
        SCOPED_TRACE(c.dragged);
        open();
        choose(c.items, c.item);
        world.stepSeconds(0.8f);
        GameObject& dragged = object(c.dragged);
        const Vec3 home = dragged.transform().localPosition();
        press(dragged.transform().position());
        moveTo({0, -3, 0});
        makeUp().LowerSelectionButton();  // a second finger closes the panel
        world.stepSeconds(0.6f);
        release();
        world.stepSeconds(0.6f);
        EXPECT_EQ(positionOf(c.holder), positionOf("BrushOffScreen"));
        EXPECT_LT(Vec3::distance(dragged.transform().localPosition(),
                                 std::string(c.holder) == "BrushHolder"
                                     ? object("BrushHolder/Rest").transform().localPosition()
                                     : home),
                  1e-3f);
    }
}

TEST_F(MakeUpTools, ClosingThePanelWhileLensesAreOnTheirWayLeavesTheLensButtonsWorking) {
    open();
    choose("LensItems", 0);
    world.stepSeconds(0.1f);
    makeUp().LowerSelectionButton();
    world.stepSeconds(1.5f);
    for (const char* b : {"Blue", "Green", "Plain"})
        EXPECT_TRUE(object(std::string("MakeUpItems/LensItems/") + b)
                        .getComponent<Button>()
                        ->interactable())
            << b;
    EXPECT_EQ(positionOf("LensTray"), positionOf("BrushOffScreen"));
}

TEST_F(MakeUpTools, EyebrowsChangeAtOnce) {
    open();
    choose("BrowItems", 2);
    EXPECT_EQ(spriteOf("Brows"), "2");
    EXPECT_EQ(makeUp().SelectedEyeBrows, 2);
}

TEST_F(MakeUpTools, TheLipsAnimateOnEveryThirdRequestFromBrushesLensesAndDressUp) {
    open();
    // A brush drag: the request comes 0.8 s after its end.
    choose("EyeShadeItems", 0);
    world.stepSeconds(0.7f);
    drag(WorkingPoint, Face);
    world.stepSeconds(1);
    EXPECT_EQ(makeUp().canLipsAnimat, 1);
    // A lens put into an eye.
    bringLenses();
    drag(positionOf("LensTray/Lens0"), positionOf("EyeL"));
    world.stepSeconds(2);
    EXPECT_EQ(makeUp().canLipsAnimat, 2);
    EXPECT_EQ(logged("Got it lips"), 0);
    // A dress-up change is the third.
    test::tap(item(0, 1));
    EXPECT_EQ(logged("Got it lips"), 1);
    EXPECT_EQ(logged("Payng sound"), 1);
    EXPECT_EQ(makeUp().canLipsAnimat, 0);
    world.stepSeconds(0.4f);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{false, false, true}));
    world.stepSeconds(1);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(MakeUpTools, ALipstickChosenDuringTheLipAnimationStopsItAndFadesIn) {
    open();
    for (int i = 0; i < 3; ++i) makeUp().LipsAnimationStart();
    world.stepSeconds(0.35f);
    ASSERT_EQ(lipShapes(), (std::array<bool, 3>{false, false, true}));
    makeUp().CallLipsAnimation();  // pending; the lipstick drops it
    int lipSounds = test::playsOf("Lips", "Sounds/sparkle");

    choose("LipstickItems", 1);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(spriteOf("Lips/Lips0"), "1");
    EXPECT_EQ(spriteOf("Lips/Lips2"), "11");
    EXPECT_EQ(spriteOf("Lips/Lips1/Fade"), "21");
    GameObject& group = object("MakeUpItems/LipstickItems");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group.child(i)->getComponent<Button>()->interactable()) << i;
    EXPECT_EQ(group.child(1)->transform().localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(group.child(0)->transform().localScale(), (Vec3{1, 1, 1}));
    for (const char* ps : {"LipSparkles/SparklesA", "LipSparkles/SparklesB"}) {
        auto* sparkles = object(ps).getComponent<ParticleSystem>();
        EXPECT_EQ(sparkles->startColor, Color(1, 0, 1, 1));
        EXPECT_TRUE(sparkles->isPlaying());
    }

    world.stepSeconds(0.5f);
    EXPECT_NEAR(object("Lips/Lips1/Fade").getComponent<SpriteRenderer>()->color.a, 0.5f, 0.05f);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{false, true, false}));  // the old one is gone
    EXPECT_FALSE(group.child(2)->getComponent<Button>()->interactable());

    world.stepSeconds(0.55f);
    EXPECT_EQ(spriteOf("Lips/Lips1"), "21");
    EXPECT_EQ(object("Lips/Lips1/Fade").getComponent<SpriteRenderer>()->color.a, 0);
    EXPECT_TRUE(group.child(2)->getComponent<Button>()->interactable());

    // 0.15 s later the lips blink six times, from shape 0 to shape 1, with the lip sound.
    world.stepSeconds(0.2f);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(test::playsOf("Lips", "Sounds/sparkle"), lipSounds + 1);
    world.stepSeconds(0.15f);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{false, true, false}));
    world.stepSeconds(1);
    EXPECT_EQ(lipShapes(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(makeUp().canLipsAnimat, 0);  // the pending request was dropped
}

TEST_F(MakeUpTools, WithTheSoundOffTheLipsMakeNoSound) {
    SettingsStore::current().setInt("Sound", 0);
    open();
    choose("LipstickItems", 0);
    world.stepSeconds(1.5f);
    for (int i = 0; i < 3; ++i) makeUp().LipsAnimationStart();
    EXPECT_EQ(test::playsOf("Lips", "Sounds/sparkle"), 0);
    EXPECT_EQ(logged("Got it lips"), 1);
    EXPECT_EQ(logged("Payng sound"), 0);
}

TEST_F(MakeUpTools, LensesGoIntoTheEyesOneAtATimeAndNoThirdUntilAButtonIsPressed) {
    open();
    bringLenses();
    EXPECT_EQ(positionOf("LensTray"), positionOf("BrushOnScreen"));
    GameObject& lens0 = object("LensTray/Lens0");
    EXPECT_EQ(lens0.getComponent<Image>()->sprite->name(), "blue");
    EXPECT_TRUE(object("EyeL").getComponent<Collider2D>()->enabled());
    EXPECT_TRUE(object("MakeUpItems/LensItems/Green").getComponent<Button>()->interactable());

    // Dropped away from the eyes, it flies back to where its drag began, turned -30 about x.
    const Vec3 home = lens0.transform().position();
    press(home);
    moveTo({0, -3, 0});
    EXPECT_FALSE(draggable("LensTray/Lens1"));
    EXPECT_TRUE(eyesOpen());
    release();
    world.stepSeconds(0.2f);
    EXPECT_FALSE(draggable("LensTray/Lens0"));
    world.stepSeconds(0.35f);
    EXPECT_LT(Vec3::distance(lens0.transform().position(), home), 1e-3f);
    EXPECT_NEAR(lens0.transform().localEulerAngles().x, -30, 1e-3f);
    EXPECT_TRUE(draggable("LensTray/Lens0"));
    EXPECT_TRUE(draggable("LensTray/Lens1"));

    // Onto the left eye: the eye shows the lens and takes no other; the lens is gone.
    press(home);
    moveTo(positionOf("EyeL"));
    world.step();
    EXPECT_EQ(spriteOf("EyeL"), "blue");
    EXPECT_EQ(scaleOf("EyeL"), (Vec3{0.73f, 0.67f, 0}));
    EXPECT_FALSE(object("EyeL").getComponent<Collider2D>()->enabled());
    EXPECT_FALSE(lens0.getComponent<Image>()->enabled());
    EXPECT_FALSE(lens0.getComponent<Collider2D>()->enabled());
    release();
    world.stepSeconds(1.5f);

    drag(positionOf("LensTray/Lens1"), positionOf("EyeR"));
    world.stepSeconds(1.5f);
    EXPECT_EQ(spriteOf("EyeR"), "blue");

    // Nothing is left to drag: a press where a lens lay starts no drag.
    object("EyeL").getComponent<SpriteRenderer>()->sprite.reset();
    drag(home, positionOf("EyeL"));
    EXPECT_EQ(spriteOf("EyeL"), "");

    // A lens button brings a new pair, and the eyes take lenses again.
    bringLenses(1);
    drag(home, positionOf("EyeL"));
    EXPECT_EQ(spriteOf("EyeL"), "green");
}

TEST_F(MakeUpTools, ALensInAnEyeBlinksTheEyesFourTimesThenTheUsualWay) {
    open();
    bringLenses();
    press(positionOf("LensTray/Lens0"));
    moveTo({-1.2f, 0.9f, 0});  // just below the eye
    ASSERT_EQ(spriteOf("EyeL"), "");
    int closings = 0;
    bool wasClosed = false;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s
        if (frame == 0)
            moveTo(positionOf("EyeL"), 1);
        else
            world.step();
        bool closed = object("ClosedEyes").activeSelf();
        closings += closed && !wasClosed;
        wasClosed = closed;
    }
    EXPECT_EQ(closings, 4);
    EXPECT_EQ(makeUp().eyeBlinkingCount, 0);
    EXPECT_TRUE(makeUp().isInvoking("BlinkEyeStart"));
    release();

    // A brush closing the eyes halfway through the quick blinks does not shorten the next ones.
    makeUp().BlinkEyesFastly();
    world.stepSeconds(0.35f);
    makeUp().ClosedEyes(true);
    makeUp().ClosedEyes(false);
    world.stepSeconds(2);
    makeUp().BlinkEyesFastly();
    closings = 0;
    wasClosed = false;
    for (int frame = 0; frame < 75; ++frame) {  // 1.25 s
        world.step();
        bool closed = object("ClosedEyes").activeSelf();
        closings += closed && !wasClosed;
        wasClosed = closed;
    }
    EXPECT_EQ(closings, 4);
}

TEST_F(MakeUpTools, ALensButtonWhoseSpriteNamesNoLensIsAWarningAndChangesNothing) {
    open();
    choose("LensItems", 2);
    world.stepSeconds(0.8f);
    EXPECT_TRUE(world.logged("names no lens"));
    EXPECT_EQ(positionOf("LensTray"), positionOf("BrushOffScreen"));
    EXPECT_TRUE(object("MakeUpItems/LensItems/Blue").getComponent<Button>()->interactable());
    EXPECT_FALSE(object("LensTray/Lens0").getComponent<Image>()->enabled());
}

TEST_F(MakeUpTools, TheEyesBlinkFirstAfterSevenSeconds) {
    open();
    world.stepSeconds(6.9f);
    EXPECT_TRUE(eyesOpen());
    world.stepSeconds(0.15f);
    EXPECT_FALSE(object("OpenEyes").activeSelf());
    EXPECT_TRUE(object("ClosedEyes").activeSelf());
    EXPECT_TRUE(object("LashesLid").activeSelf());
    world.stepSeconds(0.2f);
    EXPECT_TRUE(eyesOpen());
    EXPECT_FALSE(object("LashesLid").activeSelf());
}

TEST_F(MakeUpTools, HoldingTheEyesStopsABlinkHalfDone) {
    open();
    world.stepSeconds(7.05f);
    ASSERT_TRUE(object("ClosedEyes").activeSelf());
    makeUp().DontBlickEyes(true);
    world.stepSeconds(5);
    EXPECT_TRUE(eyesOpen());
    makeUp().ClosedEyes(true);
    world.stepSeconds(5);
    EXPECT_TRUE(eyesClosed());
    makeUp().ClosedEyes(false);  // they open after a blink 0.5 s later
    world.stepSeconds(0.4f);
    EXPECT_TRUE(eyesClosed());
    world.stepSeconds(0.35f);
    EXPECT_TRUE(eyesOpen());
}

}  // namespace
}  // namespace glim
