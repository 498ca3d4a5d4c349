// Saving the look to the gallery and sharing it: captured without the UI canvas, the canvas back
// 0.2 s later, and what the player is told when the gallery refuses or the picture never comes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/gfx/screen.h"
#include "engine/services/app_info.h"
#include "engine/services/gallery.h"
#include "engine/services/screen_capture.h"
#include "engine/services/share_sheet.h"
#include "engine/store/data_folder.h"
#include "game/makeup/make_up_rig.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using test::object;

/// Whether the brush cup or the lens tray is drawn.
bool toolsShown() {
    // Inactive objects are searched as well, and a tool counts as shown only if its parents are
    // active too. Hiding the plate they hang on therefore hides both.
    for (const char* name : {"BrushHolder", "LensTray"})
        if (GameObject* g = GameObject::findIncludingInactive(name); g && g->activeInHierarchy())
            return true;
    return false;
}

/// Stands for the screen: a solid picture, noting whether the UI canvas and the salon tools were
/// up when read.
struct CanvasWatchingCapture : ScreenCapture {
    // An opaque colour the tests look for in the saved or shared file, to prove that the picture
    // came from this capture.
    Color32 colour{10, 200, 30, 255};
    std::vector<bool> canvasShown, toolsShown;
    std::shared_ptr<Texture2D> capture(RectInt area) override {
        // Looked up during the capture itself, so the note tells what was on screen when the
        // picture was taken, not before or after.
        GameObject* canvas = GameObject::findIncludingInactive("MakeUpCanvas");
        canvasShown.push_back(canvas && canvas->activeSelf());
        // The qualified name is needed because the vector member of the same name hides the free
        // function here.
        toolsShown.push_back(glim::toolsShown());
        auto t = Texture2D::create(area.width, area.height);
        t->setPixels32(std::vector<Color32>(static_cast<std::size_t>(area.area()), colour));
        t->apply();
        return t;
    }
};

// Puts recorders in place of the gallery, the share sheet and the screen, and gives each test its
// own data folder and a 12 x 20 screen. SaveSS() and ShareSS() hide the canvas at once and take
// the picture in the next frame, and the canvas returns after 0.2 s. The tests step through these
// moments and look at what the recorders received.
struct MakeUpCapture : test::MakeUpScene {
    fs::path data;
    std::shared_ptr<RecordingGallery> gallery = std::make_shared<RecordingGallery>();
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<CanvasWatchingCapture> screen = std::make_shared<CanvasWatchingCapture>();

    void SetUp() override {
        MakeUpScene::SetUp();
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process.
        static int n = 0;
        data = fs::temp_directory_path() /
               ("glim-makeup-capture-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(data);
        fs::create_directories(data);
        DataFolder::setCurrent(data);
        Screen::setSize(12, 20);
        // The services are set before open(), so the scene finds the recorders from its first
        // frame. The plate used below exists only after open().
        Services::set<Gallery>(gallery);
        Services::set<ShareSheet>(sheet);
        Services::set<ScreenCapture>(screen);
        open();
        // As in the scene, the brush cup and the lens tray stand on the lens plate.
        for (const char* tool : {"BrushHolder", "LensTray"})
            object(tool).setParent(makeUp().eyeBallPlate.get());
    }
    void TearDown() override {
        // Services and screen size belong to the whole process and would otherwise carry over into
        // later tests.
        Services::reset<Gallery>();
        Services::reset<ShareSheet>();
        Services::reset<ScreenCapture>();
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        // The error code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    static bool canvasShown() { return object("MakeUpCanvas").activeSelf(); }
    static std::string toastText() { return object("Toast/Label").getComponent<Text>()->text; }
    // Inside a fixture the plain name Test means the googletest base class, hence the
    // qualification.
    glim::Test& share() { return *object("Main Camera").getComponent<glim::Test>(); }
    static std::shared_ptr<Texture2D> solid(Color32 c) {
        auto t = Texture2D::create(2, 2);
        t->setPixels32(std::vector<Color32>(4, c));
        t->apply();
        return t;
    }
    // The name is fixed, so a new share overwrites the picture of the one before.
    fs::path sharedFile() const { return data / "screenshot.png"; }
    /// The first pixel of the shared file.
    Color32 sharedColour() const {
        // An unreadable or absent file gives a default colour instead of a null dereference, and
        // the comparison in the test then fails.
        auto t = Texture2D::loadFile(sharedFile().string());
        return t ? t->getPixel32(0, 0) : Color32{};
    }
    static std::string expectedText() {
        return "Choose a perfect Princess' style.\nhttps://play.google.com/store/apps/details?id=" +
               AppInfo::packageIdentifier() + "\n";
    }
};

TEST_F(MakeUpCapture, TheSavedLookIsDrawnWithoutTheCanvasWhichComesBackWithTheToast) {
    makeUp().SaveSS();
    // The canvas goes in the call itself, one frame ahead of the capture, so that the captured
    // frame is drawn without it.
    EXPECT_FALSE(canvasShown());
    world.step();
    ASSERT_EQ(screen->canvasShown, std::vector<bool>{false});
    ASSERT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(gallery->saved[0].album, "Velvetique");
    // rfind() with position 0 tests for a prefix: 0 means the name starts with "img_".
    EXPECT_EQ(gallery->saved[0].fileName.rfind("img_", 0), 0u);
    EXPECT_EQ(fs::path(gallery->saved[0].fileName).extension(), ".png");
    auto saved = Texture2D::decode(gallery->saved[0].bytes);
    ASSERT_TRUE(saved);
    // Width 12 is that of the screen set in SetUp(), so the whole screen was captured.
    EXPECT_EQ(saved->width(), 12);
    EXPECT_EQ(saved->getPixel32(3, 3), screen->colour);
    // Taking the picture does not bring the canvas back; the 0.2 s wait does.
    EXPECT_FALSE(canvasShown());

    world.stepSeconds(0.2f);
    EXPECT_TRUE(canvasShown());
    EXPECT_EQ(toastText(), "Image Successfully Save To Gallery");
}

TEST_F(MakeUpCapture, TheBrushCupAndLensCaseStayOutOfSavedAndSharedLooks) {
    // With an item panel open they stand beside her; closed, they wait off screen.
    ASSERT_TRUE(toolsShown());
    // The share starts one frame into the save, well before its 0.2 s are over. Both captures must
    // lack the tools, and the two overlapping waits must still end with canvas and tools shown.
    makeUp().SaveSS();
    world.step();
    makeUp().ShareSS();  // before the cup is back
    world.step();
    EXPECT_EQ(screen->toolsShown, (std::vector<bool>{false, false}));
    EXPECT_EQ(sheet->shared.size(), 1u);
    world.stepSeconds(0.3f);
    EXPECT_TRUE(toolsShown()) << "the cup comes back with the canvas";
    EXPECT_TRUE(canvasShown());

    // In dress-up mode the plate stays hidden after a save.
    GlobalValues::selectedSceneToUse = 1;
    // This hides the plate before the save begins, so the return of the canvas must not switch the
    // plate on as well.
    makeUp().SettingDressUpPanel();
    makeUp().SaveSS();
    world.stepSeconds(0.3f);
    EXPECT_FALSE(toolsShown());
    EXPECT_TRUE(canvasShown());
}

TEST_F(MakeUpCapture, ARefusedSaveSaysSo) {
    gallery->refuse = true;
    makeUp().SaveSS();
    // A refusal follows the same timing as a success: the canvas returns, and only the toast and
    // the log differ.
    world.stepSeconds(0.25f);
    EXPECT_TRUE(canvasShown());
    EXPECT_EQ(toastText(), "Image Could Not Be Saved To Gallery");
    EXPECT_TRUE(world.logged("the gallery did not take"));
}

TEST_F(MakeUpCapture, ABrushDragStartingDuringASaveStillBringsTheCanvasBack) {
    makeUp().SaveSS();
    world.step();
    // One frame after the save began its wait is far from over, yet the canvas and the toast have
    // to be there as soon as this call returns.
    makeUp().ClosedEyes(true);
    EXPECT_TRUE(canvasShown());
    EXPECT_EQ(toastText(), "Image Successfully Save To Gallery");
}

TEST_F(MakeUpCapture, TheSharedLookIsDrawnWithoutTheCanvasAndSentWithTheStoreLink) {
    makeUp().ShareSS();
    EXPECT_FALSE(canvasShown());
    // The capture, the file and the hand-over to the share sheet all happen within this one frame.
    world.step();
    ASSERT_EQ(screen->canvasShown, std::vector<bool>{false});
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].file, sharedFile());
    EXPECT_EQ(sheet->shared[0].subject, "Glimmerly");
    EXPECT_EQ(sheet->shared[0].text, expectedText());
    EXPECT_EQ(sharedColour(), screen->colour);
    EXPECT_TRUE(world.logged("share: " + sharedFile().string() + " | Glimmerly | Choose"));
    world.stepSeconds(0.2f);
    EXPECT_TRUE(canvasShown());
}

TEST_F(MakeUpCapture, SharingTwiceReplacesTheFileAndEachShareSendsItsOwnPicture) {
    // Given a picture, the share is sent inside the call, so two shares are recorded without a
    // frame in between. The file then holds the second, blue one.
    share().ShareScreenshotWithText(solid({255, 0, 0, 255}));
    share().ShareScreenshotWithText(solid({0, 0, 255, 255}));
    ASSERT_EQ(sheet->shared.size(), 2u);
    EXPECT_EQ(sharedColour(), (Color32{0, 0, 255, 255}));

    // A share that waits for the next frame is not answered by the file an earlier share left,
    // and gives way to a later share in the same frame, whose picture stays.
    share().ShareScreenshotWithText(nullptr);
    EXPECT_EQ(sheet->shared.size(), 2u);
    // With null the screen is captured in a later frame. The count of 2 just before shows that the
    // blue file still on disk was not sent in its place.
    world.step(3);
    ASSERT_EQ(sheet->shared.size(), 3u);
    EXPECT_EQ(sharedColour(), screen->colour);

    share().ShareScreenshotWithText(nullptr);
    // Replaces the waiting share: the count goes from 3 to 4, not 5, and the yellow picture is not
    // overwritten by a late capture.
    share().ShareScreenshotWithText(solid({255, 255, 0, 255}));
    world.stepSeconds(1);
    EXPECT_EQ(sheet->shared.size(), 4u);
    EXPECT_EQ(sharedColour(), (Color32{255, 255, 0, 255}));
}

TEST_F(MakeUpCapture, AShareWhoseFileNeverComesGivesUpWithAToast) {
    // Without a capture service no picture gets written, so the share waits for a file that does
    // not arrive.
    Services::reset<ScreenCapture>();
    // A leftover from before must not pass for the awaited picture; it is gone by the time the
    // wait is checked.
    std::ofstream(sharedFile()) << "an old picture";
    makeUp().ShareSS();
    world.stepSeconds(4.5f);
    EXPECT_TRUE(sheet->shared.empty());
    EXPECT_FALSE(fs::exists(sharedFile()));
    // By 5.5 s in all the share has given up, logged it and told the player.
    world.stepSeconds(1);
    EXPECT_TRUE(sheet->shared.empty());
    EXPECT_TRUE(world.logged("the picture to share never came"));
    EXPECT_EQ(toastText(), "Image Could Not Be Shared");
    EXPECT_TRUE(canvasShown());
}

TEST_F(MakeUpCapture, ThePlaceholderShareAndClearingTheSavedPictures) {
    share().Screenshot();
    world.step();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].subject, "Subject goes here");
    EXPECT_EQ(sheet->shared[0].text, "Hello world!");
    const std::string name = sheet->shared[0].file.filename().string();
    // The name holds the current time, so only its length is compared: 10 for the date, 1 for the
    // underscore, 8 for the time and 15 for the ending, 34 in all.
    EXPECT_EQ(name.size(), std::string("dd-MM-yyyy_HH:mm:ss_screenshot.png").size()) << name;
    EXPECT_TRUE(fs::exists(sheet->shared[0].file));

    // The clearing must spare a .png in a subfolder, where colouring progress lies, and a file of
    // another type beside the screenshots. Both the dated picture and the shared one have to go.
    fs::create_directories(data / "3");
    std::ofstream(data / "3" / "5grey.png") << "progress";
    std::ofstream(data / "notes.txt") << "kept";
    share().ShareScreenshotWithText(solid({1, 2, 3, 255}));
    share().Clear_SavedScreenShots();
    std::vector<std::string> left;
    for (auto& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file()) left.push_back(fs::relative(e.path(), data).string());
    // A directory iterator promises no order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"3/5grey.png", "notes.txt"}));
}

}  // namespace
}  // namespace glim
