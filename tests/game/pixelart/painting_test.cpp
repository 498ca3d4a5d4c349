// Painting by hand: taps and their distance rule, the long press and the brush button, the
// pointer-to-pixel lookup at its edges, the menus, and saving and loading the paint layer.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gfx/image_codec.h"
#include "engine/services/screen_capture.h"
#include "engine/services/services.h"
#include "engine/services/share_sheet.h"
#include "game/capture/test.h"
#include "game/pixelart/progress_image.h"
#include "pixelart_rig.h"
#include "support/ui_element.h"

namespace glim {
namespace {

using test::PixelartRig;
using test::PixelartWorld;

// White is also what an unpainted layer cell reads as, so the tests use it to mean "not painted".
// Clear has alpha 0 and makes a spot of the picture that is no cell at all.
constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, White{255, 255, 255, 255},
    Clear{0, 0, 0, 0};

// A line counts once however often it holds the text, since the comparison adds 0 or 1. The count
// runs over everything captured so far, so a test that loops over several visits clears the log
// before each one.
int linesWith(std::string_view text) {
    int n = 0;
    for (auto& l : log::captured()) n += l.text.find(text) != std::string::npos;
    return n;
}

// The picture is filed under the category and item selected at that moment, so a test that wants
// others sets GlobalValues before calling withPicture or withRow. Both must come before open(),
// which builds the board from the picture. Numbers follow the order in which colours first appear:
// in a row of Red, Blue, Red the numbers are 0, 1, 0, and 0 is the one selected at the start.
struct Painting : ::testing::Test {
    PixelartRig rig;
    void withPicture(int w, int h, const std::vector<Color32>& px) {
        rig.addPicture(GlobalValues::selectedCatagory, GlobalValues::selectedItem,
                       *test::pictureOf(w, h, px));
    }
    void withRow(const std::vector<Color32>& px) {
        withPicture(static_cast<int>(px.size()), 1, px);
    }
};

// The "CompletionCheck:" lines serve as a counter of how often painting was really attempted:
// building the board logs one, and each cell painted here logs one more. A refused tap must not
// add to it.
TEST_F(Painting, ATapPaintsOnlyAShownCellOfTheSelectedNumber) {
    withRow({Red, Blue, Clear, Red});
    PixelartWorld w;
    w.open();
    w.tapCell(1, 0);  // number 1, but 0 is selected
    w.tapCell(2, 0);  // transparent
    EXPECT_EQ(w.layerPixel(1, 0), White);
    EXPECT_EQ(w.layerPixel(2, 0), White);
    EXPECT_EQ(linesWith("CompletionCheck:"), 1);  // only the build's

    w.tapCell(0, 0);
    EXPECT_EQ(w.layerPixel(0, 0), Red);
    EXPECT_FALSE(w.label(0, 0)->enabled());
    // One cell correct out of three: the picture has four pixels, but the transparent one is not
    // part of the total.
    EXPECT_EQ(linesWith("CompletionCheck: 1::3"), 1);
    // Already correct: its number is hidden, so the painter is not asked again.
    w.tapCell(0, 0);
    // Still the build's line and the first tap's. A third would mean the repeated tap had reached
    // the painter, even if the pixel and the count came out the same.
    EXPECT_EQ(linesWith("CompletionCheck:"), 2);
    EXPECT_EQ(textwritten::correctColors, 1);
}

TEST_F(Painting, APressAndReleaseUnderTwentyPixelsApartIsATap) {
    // The limit is strict: 19 pixels between press and release is still a tap, exactly 20 is not.
    // The press lies 10 pixels left of the spot and the release 9 or 10 right of it, so the two
    // passes differ by a single pixel.
    for (float apart : {19.0f, 20.0f}) {
        PixelartRig::resetShared();
        PixelartWorld w;
        withRow({Red});
        w.open();
        Vec2 c = w.cellOnScreen(0, 0);
        w.press(c - Vec2{10, 0});
        w.release(c - Vec2{10, 0} + Vec2{apart, 0});
        EXPECT_EQ(w.layerPixel(0, 0), apart < 20 ? Red : White) << apart;
    }
}

TEST_F(Painting, ATapEndingOnAPaletteButtonPaintsNothing) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    Vec2 c = w.cellOnScreen(0, 0);
    w.press(c);
    // The button is selected between press and release, while the finger itself never leaves the
    // cell. The distance is zero, so only the selected object can be the reason that nothing is
    // painted.
    EventSystem::get().setSelectedGameObject(w.s.grid->ColorButtons[0].get());
    w.release(c);
    EXPECT_EQ(w.layerPixel(0, 0), White);
}

// The layer stays white unless the board takes the pointer, so counting red pixels over the whole
// layer also catches a cell painted somewhere other than under the finger.
TEST_F(Painting, ATapOrLongPressOnTheInterfaceNeverReachesTheBoard) {
    withPicture(40, 30, std::vector<Color32>(1200, Red));  // a cell of number 0 under every spot
    PixelartWorld w;
    w.open();
    // A button over the board that goes away when tapped, as the hint's "got it" does.
    GameObject& over = test::placedElement("Over", GameObject::find("UI"), {440, 860, 200, 200});
    over.addComponent<Image>();
    // The listener hides its own button during the click. The board must still treat that tap as
    // taken, even though nothing covers the spot any more once the click has been handled.
    Ref<GameObject> overRef(over);
    over.addComponent<Button>().onClick.addListener([overRef] { overRef->setActive(false); });
    auto painted = [&] {
        int n = 0;
        for (const Color32& c : w.s.layer->sprite->texture()->getPixels32()) n += c == Red;
        return n;
    };
    // The middle of the 200 x 200 button: 440 + 100 across and 860 + 100 down its other axis.
    const Vec2 spot{540, 960};
    w.tap(spot);
    EXPECT_FALSE(over.activeSelf());  // the button had the tap
    EXPECT_EQ(painted(), 0);

    over.setActive(true);
    w.press(spot);
    // Twice the fifteen frames a long press needs, so brush mode would have started by now if the
    // board were counting this hold.
    w.world.step(30);
    EXPECT_FALSE(w.s.painting->BrushEnable);
    w.release(spot);
    EXPECT_EQ(painted(), 0);

    // The same spot without the button paints one cell. This shows that the zeros above came from
    // the button and not from a spot with nothing to paint.
    over.setActive(false);
    w.tap(spot);  // nothing in the way now
    EXPECT_EQ(painted(), 1);
}

// The press itself runs a frame, so it counts as the first of the fifteen. Brush mode and panning
// exclude each other: the pan component is off exactly while the brush is on, otherwise a stroke
// would drag the board along with it.
TEST_F(Painting, HoldingStillForFifteenFramesStartsBrushModeUntilTheFingerLifts) {
    withRow({Red, Red});
    PixelartWorld w;
    w.open();
    Vec2 c = w.cellOnScreen(0, 0);
    w.press(c);        // frame 1 of the hold
    w.world.step(13);  // frame 14
    EXPECT_FALSE(w.s.painting->BrushEnable);
    EXPECT_FALSE(w.s.brushIcon->activeSelf());
    w.world.step();  // frame 15
    EXPECT_TRUE(w.s.painting->BrushEnable);
    EXPECT_TRUE(w.s.brushIcon->activeSelf());
    EXPECT_FALSE(w.s.pan->enabled());
    EXPECT_TRUE(log::contains(LogLevel::Error, "Paingting"));
    w.release(c);
    EXPECT_FALSE(w.s.painting->BrushEnable);
    EXPECT_FALSE(w.s.brushIcon->activeSelf());
    EXPECT_TRUE(w.s.pan->enabled());
    // Lifting the finger must clear the counter. Left at fifteen, it would carry over into the
    // next hold.
    EXPECT_EQ(w.s.painting->timeCheck, 0);
}

TEST_F(Painting, FramesAwayFromThePressSpotNeitherCountNorRestartTheLongPress) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    Vec2 c = w.cellOnScreen(0, 0);
    w.press(c);
    w.world.step(9);            // 10 frames counted
    w.moveTo(c + Vec2{30, 0});  // away: not counted
    w.world.step(3);
    // The press and nine steps make 10. The move away runs a frame of its own and three more
    // follow, but none of the four is counted because the finger is 30 pixels from where it was
    // pressed.
    EXPECT_EQ(w.s.painting->timeCheck, 10);
    w.moveTo(c + Vec2{5, 0});  // back within 10 pixels
    w.world.step(3);
    // Counting goes on from 10 rather than from zero: the move back is one frame and the three
    // steps make 14. The next frame is the fifteenth and starts the brush.
    EXPECT_EQ(w.s.painting->timeCheck, 14);
    w.world.step();
    EXPECT_TRUE(w.s.painting->BrushEnable);
}

TEST_F(Painting, ABrushStrokePaintsOnlyTheSelectedNumberAcrossARow) {
    withRow({Red, Blue, Red, Red, Blue, Red});
    PixelartWorld w;
    w.open();
    Vec2 start = w.cellOnScreen(0, 0), end = w.cellOnScreen(5, 0);
    w.press(start);
    // Fourteen steps after the press frame complete the fifteen of the long press; the finger must
    // not move before that.
    w.world.step(14);
    ASSERT_TRUE(w.s.painting->BrushEnable);
    Vec3 camera = w.s.camera->transform().position();
    // The finger covers five cells in ten moves, half a cell each, so every second move lands on a
    // cell's own spot: i = 4 is cell 2, i = 8 is cell 4. Larger moves could jump over a cell, and
    // the test would then depend on how the gap is filled.
    for (int i = 1; i <= 10; ++i) w.moveTo(start + (end - start) * (i / 10.0f));
    w.release(end);
    EXPECT_EQ(w.s.camera->transform().position(), camera);  // no panning while brushing
    for (int x : {0, 2, 3, 5}) EXPECT_EQ(w.layerPixel(x, 0), Red) << x;
    for (int x : {1, 4}) EXPECT_EQ(w.layerPixel(x, 0), White) << x;
    EXPECT_EQ(textwritten::correctColors, 4);
}

TEST_F(Painting, InButtonModeTheBrushButtonTogglesBrushModeAndItsIcon) {
    // Stored 0 means the brush button, 1 the long press. It has to be set before open(), because
    // the toggles and the button take their first state from it.
    SettingsStore::current().setInt("BrushControl", 0);
    withRow({Red, Red});
    PixelartWorld w;
    w.open();
    EXPECT_TRUE(w.s.brushButton->activeSelf());
    EXPECT_FALSE(w.s.toggles[0]->isOn());
    EXPECT_TRUE(w.s.toggles[1]->isOn());
    w.s.painting->ToggleBrsuh(w.s.brushButtonImage);
    EXPECT_TRUE(w.s.painting->BrushEnable);
    EXPECT_FALSE(w.s.pan->enabled());
    EXPECT_EQ(w.s.brushButtonImage->sprite, w.s.icons[1]);
    // A held finger does not start brush mode here; the button's mode paints as it moves.
    Vec2 c = w.cellOnScreen(1, 0);
    w.press(c);
    // Checked while the finger is still down. After the release a plain tap would have painted the
    // cell too, and the test could not tell the two apart.
    EXPECT_EQ(w.layerPixel(1, 0), Red);
    w.release(c);
    w.s.painting->ToggleBrsuh(w.s.brushButtonImage);
    EXPECT_FALSE(w.s.painting->BrushEnable);
    EXPECT_TRUE(w.s.pan->enabled());
    EXPECT_EQ(w.s.brushButtonImage->sprite, w.s.icons[0]);
}

// The two toggles act as a pair: turning one on turns the other off, sets the mode and stores it
// at once, without leaving the scene.
TEST_F(Painting, TheControlsToggleSwitchesAndStoresTheBrushMode) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    ASSERT_TRUE(w.s.painting->LongPress_BrushButton);
    w.s.toggles[1]->setIsOn(true);  // the button-mode toggle
    EXPECT_FALSE(w.s.toggles[0]->isOn());
    EXPECT_FALSE(w.s.painting->LongPress_BrushButton);
    // The fallback of 1 is the opposite of the expected value, so the check fails if nothing was
    // stored.
    EXPECT_EQ(SettingsStore::current().getInt("BrushControl", 1), 0);
    EXPECT_TRUE(w.s.brushButton->activeSelf());
    w.s.toggles[0]->setIsOn(true);
    EXPECT_TRUE(w.s.painting->LongPress_BrushButton);
    EXPECT_EQ(SettingsStore::current().getInt("BrushControl", 1), 1);
    EXPECT_FALSE(w.s.brushButton->activeSelf());

    // Tapping the ticked box confirms it: it stays ticked, the mode stays, and the panel closes.
    for (int ticked : {0, 1}) {
        w.s.toggles[static_cast<std::size_t>(ticked)]->setIsOn(true);
        // The panel is put at full size by hand, after the toggle has been set, so that the click
        // below is what has to close it.
        w.s.settingPanel->transform().setLocalScale({1, 1, 1});
        PointerEventData tap;
        // A lone toggle would flip to off when clicked. In this pair that would either leave
        // nothing ticked or switch the mode, so a click on the ticked box has to keep everything
        // and only close the panel.
        w.s.toggles[static_cast<std::size_t>(ticked)]->onPointerClick(tap);
        EXPECT_TRUE(w.s.toggles[static_cast<std::size_t>(ticked)]->isOn()) << ticked;
        EXPECT_FALSE(w.s.toggles[static_cast<std::size_t>(1 - ticked)]->isOn()) << ticked;
        EXPECT_EQ(w.s.painting->LongPress_BrushButton, ticked == 0) << ticked;
        EXPECT_EQ(SettingsStore::current().getInt("BrushControl", 1), ticked == 0 ? 1 : 0);
        w.world.stepSeconds(2.1f);
        EXPECT_EQ(w.s.settingPanel->transform().localScale(), Vec3(0, 0, 0)) << ticked;
    }
}

TEST_F(Painting, ThePointerLookupHoldsAtTheViewportEdgeAndTruncatesTowardsTheEdgeCells) {
    // 16 x 4 cells, wider than the 11.25 units the camera sees across.
    withPicture(16, 4, std::vector<Color32>(64, Red));
    PixelartWorld w;
    w.open();
    Transform& cam = w.s.camera->transform();
    struct Case {
        float cameraX;
        Vec2 at;  ///< world point, or a screen point when `screen`
        bool screen;
        bool found;
        Vec2 pixel;
    };
    // The picture is centred on the origin, so it spans -8 to 8 across and -2 to 2 upwards, and a
    // pixel is the world point plus (8, 2), truncated towards zero. World 7.625 gives 15.625,
    // column 15. World -8.5 gives -0.5, which truncates to column 0 although it lies outside the
    // picture. World y 2.2 gives row 4, past the last row 3.
    const Case cases[] = {
        // The right screen edge (viewport x = 1.0) at world x 7.625 is still looked up.
        {2, {1080, 960}, true, true, {15, 2}},
        {2, {1080.5f, 960}, true, false, {}},
        // Less than a cell left of or below the picture truncates to column or row 0.
        {-3, {-8.5f, -1.5f}, false, true, {0, 0}},
        {-3, {-3.5f, -2.5f}, false, true, {4, 0}},
        // More than a cell out, or above the top edge, finds nothing.
        {-3, {-9.2f, 0.5f}, false, false, {}},
        {-3, {0.5f, 2.2f}, false, false, {}},
    };
    for (const Case& c : cases) {
        // The camera moves first, since worldToScreenPoint below depends on where it stands. Half
        // of the 11.25 visible units is 5.625, so with the camera at x = 2 the right screen edge
        // is at 7.625.
        cam.setPosition({c.cameraX, 0, -10});
        Vec2 screen = c.screen ? c.at : w.s.camera->worldToScreenPoint(c.at).xy();
        w.world.input().feedPointerMove(0, screen);
        // The lookup takes no position and reads the current pointer, so the fed move needs a
        // frame to arrive before the call.
        w.world.step();
        Color colour;
        // Starts at a value no case expects. A refused lookup must therefore reset the pixel
        // itself, not merely leave the caller's value alone.
        Vec2 pixel{-1, -1};
        EXPECT_EQ(w.s.painting->GetSpritePixelColorUnderMousePointer(w.s.layer, colour, pixel),
                  c.found)
            << c.at.x << "," << c.at.y;
        EXPECT_EQ(pixel, c.pixel) << c.at.x << "," << c.at.y;
    }
    // A tap there paints that edge cell.
    cam.setPosition({-3, 0, -10});
    w.tap(w.s.camera->worldToScreenPoint({-8.5f, -1.5f}).xy());
    EXPECT_EQ(w.layerPixel(0, 0), Red);
}

TEST_F(Painting, TheControlsPanelOpensByItselfOnlyTheFirstTime) {
    withRow({Red});
    {
        PixelartWorld w;
        w.open();
        // Stored as soon as the scene opens, before the panel has been seen in full, so a visit
        // that is cut short still counts as the first.
        EXPECT_EQ(SettingsStore::current().getInt("InitialControlDemo"), 1);
        w.world.stepSeconds(2.1f);
        EXPECT_EQ(w.s.settingPanel->transform().localScale(), Vec3(1, 1, 1));
        // One panel at a time: the hint comes once the controls have gone.
        EXPECT_FALSE(w.s.hint->activeSelf());
        w.s.toggles[0]->setIsOn(false);  // a choice closes the controls
        // Closing takes longer than a second. The hint must wait for the whole of it, so it is
        // still hidden here and shows only after 2.1 seconds in all.
        w.world.stepSeconds(1);
        EXPECT_FALSE(w.s.hint->activeSelf());
        w.world.stepSeconds(1.1f);
        EXPECT_EQ(w.s.settingPanel->transform().localScale(), Vec3(0, 0, 0));
        EXPECT_TRUE(w.s.hint->activeSelf());
    }
    // The first world is gone by the end of its block, but the settings stay because nothing
    // resets them in between. That is what makes this a second visit.
    PixelartWorld again;
    again.open();
    again.world.stepSeconds(2.1f);
    EXPECT_EQ(again.s.settingPanel->transform().localScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(again.s.hint->activeSelf());
}

TEST_F(Painting, TwoQuickBackPressesSaveAndLeaveOnce) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    w.world.tapKey(Key::Escape);
    w.world.step();
    // This press arrives while the first is still being carried out. It must start neither a
    // second save nor a second scene change.
    w.world.tapKey(Key::Escape);
    w.world.step(3);
    EXPECT_EQ(linesWith("Saving Image"), 1);
    EXPECT_FALSE(w.world.scenes().isLoaded("Pixelart"));
    EXPECT_TRUE(w.world.scenes().isLoaded("MakeUp"));
}

TEST_F(Painting, BackClosesTheOpenControlsPanelAndOnlyThenLeaves) {
    withRow({Red});
    for (bool firstVisit : {true, false}) {
        SCOPED_TRACE(firstVisit ? "opened by itself" : "opened from the menu");
        PixelartRig::resetShared();
        log::clearCaptured();
        PixelartWorld w;
        w.open();
        if (!firstVisit) w.s.painting->showSettingPanel();
        // Half a second is less than the tests allow for the panel to reach full size, so back has
        // to work on a panel that is still opening.
        w.world.stepSeconds(0.5f);
        w.world.tapKey(Key::Escape);
        // Three frames are enough for a leave, as the second press below shows, so a scene still
        // loaded after them means that this press was used up by the panel.
        w.world.step(3);
        EXPECT_TRUE(w.world.scenes().isLoaded("Pixelart"));
        EXPECT_EQ(linesWith("Saving Image"), 0);
        w.world.stepSeconds(2.1f);
        EXPECT_EQ(w.s.settingPanel->transform().localScale(), Vec3(0, 0, 0));
        EXPECT_TRUE(w.s.hint->activeSelf());

        w.world.tapKey(Key::Escape);
        w.world.step(3);
        EXPECT_EQ(linesWith("Saving Image"), 1);
        EXPECT_FALSE(w.world.scenes().isLoaded("Pixelart"));
    }
}

// A save from the menu shares its work with the one made on leaving. It must end in a state where
// another save can start, or the cell painted afterwards would be lost.
TEST_F(Painting, SavingFromTheMenuStaysAndALaterBackPressSavesAgain) {
    SettingsStore::current().setInt("InitialControlDemo",
                                    1);  // no controls panel for back to close
    withRow({Red, Red});
    PixelartWorld w;
    w.open();
    w.tapCell(0, 0);
    w.s.painting->SaveImageToGallery();
    w.world.step(2);
    EXPECT_TRUE(w.world.scenes().isLoaded("Pixelart"));
    EXPECT_TRUE(w.s.messagePanel->activeSelf());  // "Saved!"
    w.world.stepSeconds(1.6f);
    EXPECT_FALSE(w.s.messagePanel->activeSelf());
    // Read before the second cell is painted: the file holds the board as it was when the menu
    // save ran, one cell red and one still white.
    auto first = ProgressImage::read(rig.savedFile(0, 0), 2, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixel32(0, 0), Red);
    EXPECT_EQ(first->getPixel32(1, 0), White);
    w.tapCell(1, 0);
    w.world.tapKey(Key::Escape);
    w.world.step(3);
    EXPECT_EQ(linesWith("Saving Image"), 2);
    EXPECT_FALSE(w.world.scenes().isLoaded("Pixelart"));
    EXPECT_EQ(ProgressImage::read(rig.savedFile(0, 0), 2, 1)->getPixel32(1, 0), Red);
}

TEST_F(Painting, ASaveThatCannotBeWrittenSaysNothingSaved) {
    withRow({Red});
    // A plain file named like the category folder makes it impossible to create the folder, so the
    // write fails whatever rights the test runs with.
    test::writeBytes(rig.root / "data" / "0", {1});  // a file where the folder must go
    PixelartWorld w;
    w.open();
    w.s.painting->SaveImageToGallery();
    w.world.step(2);
    EXPECT_FALSE(std::filesystem::exists(rig.savedFile(0, 0)));
    EXPECT_FALSE(w.s.messagePanel->activeSelf());
}

TEST_F(Painting, ShareHandsTheScreenToTheSharingServiceWithoutTheMenu) {
    withRow({Red});
    auto sheet = std::make_shared<RecordingShareSheet>();
    Services::set<ShareSheet>(sheet);
    auto screen = std::make_shared<FixedScreenCapture>(Texture2D::create(1080, 1920));
    Services::set<ScreenCapture>(screen);
    PixelartWorld w;
    Camera::main()->gameObject().addComponent<glim::Test>();  // as the make-up scene holds it
    w.open();
    // The menu is opened first. Its height of zero afterwards then shows that sharing closed it,
    // not that it was never open.
    w.s.menuPanel->transform().setLocalScale({1, 1, 1});
    w.s.painting->shareImage();
    w.world.stepSeconds(0.5f);
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].subject, glim::Test::Subject);
    EXPECT_TRUE(std::filesystem::exists(sheet->shared[0].file));
    EXPECT_EQ(w.s.menuPanel->transform().localScale().y, 0);
    EXPECT_FALSE(w.s.messagePanel->activeSelf());
    Services::reset<ShareSheet>();
    Services::reset<ScreenCapture>();
}

TEST_F(Painting, ShareSaysItIsNotAvailableAndSaveStillSaysSaved) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    // The text is looked up anew on each call, because both messages use the same panel. Passing
    // true includes inactive children, so the lookup does not depend on the panel being shown.
    auto message = [&] { return w.s.messagePanel->getComponentInChildren<Text>(true)->text; };
    w.s.painting->shareImage();
    w.world.step();
    EXPECT_TRUE(w.s.messagePanel->activeSelf());
    EXPECT_EQ(message(), PaintingScript::ShareUnavailableText);
    // Saved while the other message is still up: the new text has to replace it, and the panel
    // must still go away by itself afterwards.
    w.s.painting->SaveImageToGallery();
    w.world.step(2);
    EXPECT_TRUE(w.s.messagePanel->activeSelf());
    EXPECT_EQ(message(), "Saved!");
    w.world.stepSeconds(1.6f);
    EXPECT_FALSE(w.s.messagePanel->activeSelf());
}

TEST_F(Painting, TheSavedLayerComesBackPixelForPixel) {
    SettingsStore::current().setInt("InitialControlDemo",
                                    1);  // no controls panel for back to close
    // Set before the picture is added, since it is filed under these. Values other than 0 and two
    // different ones show that the save path uses both, and in the right order.
    GlobalValues::selectedCatagory = 3;
    GlobalValues::selectedItem = 5;
    // The bottom row comes first, so cell (1, 1) is entry 1 * 3 + 1 = 4, which is Red and takes
    // the selected number 0, as does cell (0, 0).
    withPicture(3, 2, {Red, Blue, Red, {10, 200, 30, 255}, Red, Blue});
    std::vector<Color32> before;
    {
        PixelartWorld w;
        w.open();
        w.tapCell(0, 0);
        w.tapCell(1, 1);
        before = w.s.layer->sprite->texture()->getPixels32();
        w.world.tapKey(Key::Escape);
        w.world.step(3);
    }
    ASSERT_TRUE(std::filesystem::exists(rig.savedFile(3, 5)));
    EXPECT_FALSE(std::filesystem::exists(rig.root / "data" / "3" / "5grey.png.tmp"));
    PixelartWorld again;
    again.open();
    EXPECT_EQ(again.s.layer->sprite->texture()->getPixels32(), before);
    EXPECT_EQ(again.s.layer->sprite->texture()->filterMode(), FilterMode::Point);
    // Counted again from the loaded layer. Nothing resets the shared count between the visits, so
    // adding to the old one would give 4.
    EXPECT_EQ(textwritten::correctColors, 2);
    EXPECT_FALSE(again.label(0, 0)->enabled());
    EXPECT_FALSE(again.label(1, 1)->enabled());
}

TEST_F(Painting, AnEmptyCorruptTruncatedOrWrongSizeSaveStartsAFreshLayerAndIsKept) {
    SettingsStore::current().setInt("InitialControlDemo",
                                    1);  // no controls panel for back to close
    // Every cell painted in the right colour. If any part of a bad save were used, red would show
    // up on a layer that must be all white.
    auto good = test::pictureOf(2, 2, {Red, Red, Red, Red})->encodeToPNG();
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        // An empty file holds nothing worth keeping, so only the cases with some content expect a
        // copy beside the save.
        bool keptAside;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"corrupt", {'n', 'o', 't', ' ', 'p', 'n', 'g'}, true},
        {"truncated", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}, true},
        {"wrong size", test::pictureOf(3, 2, std::vector<Color32>(6, Red))->encodeToPNG(), true},
    };
    for (const Case& c : cases) {
        PixelartRig::resetShared();
        log::clearCaptured();
        // Files set aside by the case before would otherwise be counted again for this one.
        std::filesystem::remove_all(rig.root / "data" / "0");
        withPicture(2, 2, {Red, Red, Red, Red});
        test::writeBytes(rig.savedFile(0, 0), c.bytes);
        PixelartWorld w;
        w.open();
        ASSERT_TRUE(w.s.layer->sprite) << c.name;
        EXPECT_EQ(w.s.layer->sprite->texture()->getPixels32(), std::vector<Color32>(4, White))
            << c.name;
        std::vector<std::filesystem::path> aside;
        for (auto& e : std::filesystem::directory_iterator(rig.root / "data" / "0"))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                aside.push_back(e.path());
        EXPECT_EQ(aside.size(), c.keptAside ? 1u : 0u) << c.name;
        if (!aside.empty()) {
            // What was set aside is the player's own file byte for byte, not a re-encoded or
            // shortened copy.
            EXPECT_EQ(test::readBytes(aside[0]), c.bytes) << c.name;
            EXPECT_TRUE(log::contains(LogLevel::Warning, "0grey.png")) << c.name;
        }
        // Leaving writes a good file again.
        w.world.tapKey(Key::Escape);
        w.world.step(3);
        EXPECT_TRUE(ProgressImage::read(rig.savedFile(0, 0), 2, 2)) << c.name;
    }
}

// Found by fault injection: what stands where the save goes, links out of the data folder, and a
// saved layer far larger than its picture.
TEST_F(Painting, WhatIsInTheWayOfTheSaveIsSetAsideAndLinksOutAreNeverFollowed) {
    SettingsStore::current().setInt("InitialControlDemo",
                                    1);  // no controls panel for back to close
    namespace fs = std::filesystem;
    const fs::path outside = rig.root / "outside";
    const fs::path data = rig.root / "data";
    const auto theirs = test::pictureOf(2, 2, {Red, Red, Red, Red})->encodeToPNG();
    struct Case {
        const char* name;
        std::function<void()> setUp;
        bool saves;  ///< leaving writes a real file in the data folder
    };
    const Case cases[] = {
        {"a folder named like the save",
         [&] {
             fs::create_directories(rig.savedFile(0, 0));
             test::writeBytes(rig.savedFile(0, 0) / "note", {1});
         },
         true},
        {"the save a link to a picture outside",
         [&] {
             fs::create_directories(data / "0");
             fs::create_symlink(outside / "0grey.png", rig.savedFile(0, 0));
         },
         true},
        {"the category folder a link outside",
         [&] { fs::create_directory_symlink(outside, data / "0"); }, false},
        {"a saved layer of 600 MB",
         [&] {
             fs::create_directories(data / "0");
             test::writeBytes(rig.savedFile(0, 0), theirs);
             // The file is stretched, not rewritten, so it still begins with a complete, valid
             // PNG. Only its size gives a reason to refuse it.
             fs::resize_file(rig.savedFile(0, 0), 600u << 20);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelartRig::resetShared();
        log::clearCaptured();
        // remove_all deletes a link itself and not what it points to, so clearing the folder after
        // the linked case leaves the outside folder for the next line to remove.
        fs::remove_all(data / "0");
        fs::remove_all(outside);
        fs::create_directories(outside);
        test::writeBytes(outside / "0grey.png", theirs);
        withPicture(2, 2, {Red, Red, Red, Red});
        c.setUp();

        PixelartWorld w;
        w.open();
        ASSERT_TRUE(w.s.layer->sprite);
        EXPECT_EQ(w.s.layer->sprite->texture()->getPixels32(), std::vector<Color32>(4, White))
            << "a fresh layer, nothing read from outside";
        w.world.tapKey(Key::Escape);
        w.world.step(3);
        EXPECT_EQ(test::readBytes(outside / "0grey.png"), theirs) << "outside was changed";
        if (c.saves) {
            // symlink_status looks at the entry itself. A plain status call would follow a link
            // that was left in place and report the regular file behind it.
            EXPECT_EQ(fs::symlink_status(rig.savedFile(0, 0)).type(), fs::file_type::regular);
            EXPECT_TRUE(ProgressImage::read(rig.savedFile(0, 0), 2, 2));
            // Counts names that begin with "0grey.png.". The final dot leaves out the new save
            // itself, and nothing is assumed about the rest of the name.
            int aside = 0;
            for (auto& e : fs::directory_iterator(data / "0"))
                aside += e.path().filename().string().rfind("0grey.png.", 0) == 0;
            EXPECT_EQ(aside, 1) << "what was in the way is kept";
        } else {
            EXPECT_TRUE(log::contains(LogLevel::Error, "leads outside the data folder"));
        }
    }
}

TEST_F(Painting, APictureLinkedFromOutsideTheContentIsNotColoured) {
    namespace fs = std::filesystem;
    const fs::path secret = rig.root / "secret.png";
    test::writeBytes(secret, test::pictureOf(2, 1, {Red, Blue})->encodeToPNG());
    fs::create_directories(rig.root / "content" / "PixelArt" / "0");
    fs::create_symlink(secret, rig.root / "content" / "PixelArt" / "0" / "0.png");
    PixelartWorld w;
    w.open();
    EXPECT_TRUE(log::contains(LogLevel::Error, "leads outside the content folder"));
    EXPECT_TRUE(PixelartRig::cellCount() == 0);
    EXPECT_FALSE(w.s.layer->sprite);

    // A link that stays inside the content is still content.
    fs::remove(rig.root / "content" / "PixelArt" / "0" / "0.png");
    fs::copy_file(secret, rig.root / "content" / "PixelArt" / "1.png");
    fs::create_symlink(rig.root / "content" / "PixelArt" / "1.png",
                       rig.root / "content" / "PixelArt" / "0" / "0.png");
    // The first attempt asked for the same picture path, so its outcome is cleared from the cache
    // before the path is tried again with the new link.
    Resources::clearCache();
    PixelartRig::resetShared();
    PixelartWorld inside;
    inside.open();
    EXPECT_EQ(PixelartRig::cellCount(), 2u);
}

TEST_F(Painting, APictureLargerThanTheLimitIsRefusedBeforeAnythingIsBuilt) {
    // One pixel too wide at 257 x 2. The height and the 514 pixels in all are small, so it is the
    // single side that breaks the limit.
    withPicture(TextureListNew::MaxPictureSide + 1, 2,
                std::vector<Color32>(2 * (TextureListNew::MaxPictureSide + 1), Red));
    PixelartWorld w;
    w.open();
    EXPECT_TRUE(log::contains(LogLevel::Error, "pictures to colour are at most 256 x 256"));
    EXPECT_FALSE(w.s.layer->sprite) << "no paint layer";
    EXPECT_TRUE(PixelartRig::cellCount() == 0) << "no cells";
    // A refused picture must not trap the player: back still leaves, although there is no layer to
    // save.
    w.world.tapKey(Key::Escape);
    w.world.step(3);
    EXPECT_FALSE(w.world.scenes().isLoaded("Pixelart"));

    // The largest side allowed is coloured as usual.
    PixelartRig::resetShared();
    withPicture(TextureListNew::MaxPictureSide, 1,
                std::vector<Color32>(TextureListNew::MaxPictureSide, Red));
    PixelartWorld fits;
    fits.open();
    EXPECT_EQ(PixelartRig::cellCount(), 256u);
}

TEST_F(Painting, AMissingPictureLeavesTheBackKeyWorkingAndTheSaveUntouched) {
    GlobalValues::selectedCatagory = 4;
    GlobalValues::selectedItem = 9;
    test::writeBytes(rig.savedFile(4, 9), {1, 2, 3});
    // The flag is static and outlives a scene. If it were still believed here, back could be taken
    // for a press during a save that is already running.
    PaintingScript::textureSaving = true;  // as an earlier visit leaves it
    PixelartWorld w;
    w.open();
    EXPECT_TRUE(log::contains(LogLevel::Error, "PixelArt/4/9"));
    w.world.tapKey(Key::Escape);
    w.world.step(3);
    EXPECT_FALSE(w.world.scenes().isLoaded("Pixelart"));
    // Without a picture there is no layer, so leaving has nothing to write. These three bytes are
    // no image at all, which also shows that the file was neither replaced nor set aside as
    // damaged.
    EXPECT_EQ(test::readBytes(rig.savedFile(4, 9)), (std::vector<std::uint8_t>{1, 2, 3}));
}

// Each axis is decided on its own: 31 x 40 shifts only sideways, 31 x 31 both ways, 32 x 32 not at
// all.
TEST_F(Painting, OddSidesMoveTheBoardHalfACell) {
    struct Case {
        int w, h;
        Vec3 board;
    };
    for (Case c :
         {Case{31, 40, {0.5f, 0, 0}}, Case{32, 32, {0, 0, 0}}, Case{31, 31, {0.5f, 0.5f, 0}}}) {
        PixelartRig::resetShared();
        withPicture(c.w, c.h, std::vector<Color32>(static_cast<std::size_t>(c.w * c.h), Red));
        PixelartWorld w;
        w.open();
        EXPECT_EQ(w.s.board->transform().position(), c.board) << c.w << "x" << c.h;
    }
}

TEST_F(Painting, TheNavigationPanelFollowsItsMarkWhileABannerShows) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    GameObject& mark = test::object("Mark", nullptr, {3, 4, 0});
    GameObject& panel = test::object("Nav", nullptr, {0, -4, 0});
    // The first of the pair is the mark to follow, the second the panel that moves. The frame
    // before the banner shows that the panel keeps its own place until then.
    w.s.loader->navigationPanel = {mark.transform(), panel.transform()};
    w.world.step();
    EXPECT_EQ(panel.transform().position(), Vec3(0, -4, 0));
    Ads_Script::Banner_Shown = true;
    w.world.step();
    EXPECT_EQ(panel.transform().position(), Vec3(3, 4, 0));
}

TEST_F(Painting, TheMenuOpensAndClosesInTenStepsAndDayTurnsToNight) {
    withRow({Red});
    PixelartWorld w;
    w.open();
    Image& arrow = test::object("Arrow").addComponent<Image>();
    w.s.painting->ToggleMenu(&arrow);
    EXPECT_EQ(arrow.sprite, w.s.icons[3]);
    w.world.stepSeconds(0.3f);
    // Compared exactly, so the last step has to land on 1. Adding 0.1f ten times in single
    // precision gives slightly more than that.
    EXPECT_EQ(w.s.menuPanel->transform().localScale().y, 1.0f);
    w.s.painting->ToggleMenu(&arrow);
    EXPECT_EQ(arrow.sprite, w.s.icons[2]);
    w.world.stepSeconds(0.3f);
    EXPECT_EQ(w.s.menuPanel->transform().localScale().y, 0.0f);

    Image& moon = test::object("DayNight").addComponent<Image>();
    auto& background = *w.s.painting->getComponent<SpriteRenderer>();
    w.s.painting->DayNightToggle(&moon);
    // The first call turns to night, so the scene starts by day. The second must restore exact
    // white, because the colour tints the background sprite.
    EXPECT_EQ(background.color.to32(), Color32(45, 53, 72, 255));
    EXPECT_EQ(moon.sprite, w.s.icons[5]);
    w.s.painting->DayNightToggle(&moon);
    EXPECT_EQ(background.color, Color::white());
    EXPECT_EQ(moon.sprite, w.s.icons[4]);
}

}  // namespace
}  // namespace glim
