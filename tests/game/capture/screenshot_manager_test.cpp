// Picture files in the data folder, screen grabs and the gallery hand-over, with the device
// services replaced by test ones.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/screen.h"
#include "engine/services/gallery.h"
#include "engine/services/gallery_plugin.h"
#include "engine/services/screen_capture.h"
#include "engine/services/services.h"
#include "engine/store/data_folder.h"
#include "game/capture/screenshot_manager.h"
#include "support/test_world.h"

namespace glim {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty vector, the same as an empty file, so a comparison
// with real picture bytes fails instead of throwing. The stream-buffer iterators copy raw bytes;
// formatted reading would drop bytes that look like blanks.
std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Red follows the column and green the row, so a swapped or flipped axis shows up: at 3 x 2 the
// reds are 0, 60, 120 and the greens 0, 90. On larger pictures the casts wrap, so column 5 gives
// 300 - 256 = 44. The left column is half transparent, which lets the tests see whether alpha
// survives a save or is made opaque by a grab.
std::shared_ptr<Texture2D> sample(int w = 3, int h = 2) {
    auto t = Texture2D::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel32(x, y,
                          {static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 90),
                           200, static_cast<std::uint8_t>(x == 0 ? 128 : 255)});
    t->apply();
    return t;
}

// Gives each test its own folder tree, a 40 x 30 screen and an empty scene, and collects what the
// two static "saved" events report. Services that a test installs are put back by the destructor,
// so a test can replace them freely.
struct Capture : ::testing::Test {
    fs::path root;
    test::TestWorld world;
    std::vector<std::string> imageSaved, screenshotSaved;
    // Handles of the two subscriptions. The destructor needs them because the events are static
    // and outlive the fixture that the handlers point to.
    int imageSub = 0, shotSub = 0;

    Capture() {
        // The process id keeps test programs running at the same time apart, and the counter
        // separates the fixtures within one process: the first root ends in "-0", the next in
        // "-1".
        static int n = 0;
        root = fs::temp_directory_path() /
               ("glim-capture-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // A process id can come round again, so a tree left by an earlier run is cleared before
        // the folder listings rely on an empty one.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        DataFolder::setCurrent(root / "data");
        Screen::setSize(40, 30);
        world.emptyScene();
        imageSub = ScreenshotManager::OnImageSaved.subscribe(
            [this](const std::string& s) { imageSaved.push_back(s); });
        shotSub = ScreenshotManager::OnScreenshotSaved.subscribe(
            [this](const std::string& s) { screenshotSaved.push_back(s); });
    }
    // The handlers hold this fixture's address, so they must be gone before its vectors are.
    // OnScreenshotTaken is cleared outright because a test subscribes a lambda that refers to its
    // own locals and keeps no handle for it.
    ~Capture() override {
        ScreenshotManager::OnImageSaved.unsubscribe(imageSub);
        ScreenshotManager::OnScreenshotSaved.unsubscribe(shotSub);
        ScreenshotManager::OnScreenshotTaken.clear();
        Services::reset<Gallery>();
        Services::reset<GalleryPlugin>();
        Services::reset<ScreenCapture>();
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A file that is missing or can't be decoded yields no pixels, so comparing with a real
    // picture fails as an ordinary expectation.
    static std::vector<Color32> decoded(const fs::path& file) {
        auto img = image_codec::decode(readFile(file), file.string(), 8192);
        return img ? img->pixels : std::vector<Color32>{};
    }
    // Directory order is unspecified, hence the sort. Subfolders are listed by name but not
    // entered, and a folder that doesn't exist makes the iterator throw, which fails the test.
    static std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Capture, SaveTempImageWritesAPngUnderTheNameWithoutBlanks) {
    auto tex = sample();
    EXPECT_TRUE(ScreenshotManager::SaveTempImage(tex.get(), "5 gr ey", "png", "3"));
    // "5 gr ey" loses both blanks and gains the extension, giving 5grey.png. The last argument,
    // "3", becomes the folder under the data folder, which SaveTempImage has to create itself.
    EXPECT_EQ(namesIn(root / "data" / "3"), std::vector<std::string>{"5grey.png"});
    EXPECT_EQ(decoded(root / "data" / "3" / "5grey.png"), tex->getPixels32());
    // The log text is matched letter for letter, spelling included, so the message and this line
    // have to change together.
    EXPECT_TRUE(log::contains("Directry SucessFully Created"));
    ASSERT_TRUE(ScreenshotManager::go);
    EXPECT_EQ(ScreenshotManager::go->name(), "ScreenshotManager");
}

TEST_F(Capture, NamesThatWouldLeaveTheirFolderAreRefused) {
    auto tex = sample();
    struct Case {
        std::string file, folder;
    };
    // Covers a step up, a nested folder, a path inside the file name, an empty file name, an empty
    // folder name and a bare "..".
    for (const Case& c : {Case{"x", "../outside"}, Case{"x", "a/b"}, Case{"../../evil", "3"},
                          Case{"", "3"}, Case{"x", ""}, Case{"x", ".."}}) {
        EXPECT_FALSE(ScreenshotManager::SaveTempImage(tex.get(), c.file, "png", c.folder))
            << c.file << " in " << c.folder;
    }
    // Both escapes would land here: "../outside" leads from data to root/outside, and "../../evil"
    // leads from data/3 to root/evil.png.
    EXPECT_EQ(namesIn(root), std::vector<std::string>{"data"});
    // Two of the refused cases name the valid folder "3". Its absence shows that the names are
    // checked before any folder is made.
    EXPECT_TRUE(namesIn(root / "data").empty());
    EXPECT_FALSE(ScreenshotManager::SaveTempImage(nullptr, "x", "png", "3"));
}

TEST_F(Capture, TheServiceIsOneObjectAndASecondOneRemovesItself) {
    ScreenshotManager& a = ScreenshotManager::Instance();
    EXPECT_EQ(&ScreenshotManager::Instance(), &a);
    GameObject& other = GameObject::create("Other");
    other.addComponent<ScreenshotManager>();
    // The second component is given a frame to notice that the place is taken. Its whole object
    // must then be gone, not just the component, while the first one stays registered.
    world.step();
    EXPECT_EQ(GameObject::find("Other"), nullptr);
    EXPECT_EQ(ScreenshotManager::instance.get(), &a);
}

TEST_F(Capture, AZeroRectangleGrabsTheWholeScreenForTheGalleryAndTheSubscriber) {
    auto screen = sample(40, 30);
    auto capture = std::make_shared<FixedScreenCapture>(screen);
    auto gallery = std::make_shared<RecordingGallery>();
    // One scripted answer is enough here: Saved on the first question ends the asking.
    auto plugin = std::make_shared<ScriptedGalleryPlugin>(std::vector<int>{GalleryPlugin::Saved});
    Services::set<ScreenCapture>(capture);
    Services::set<Gallery>(gallery);
    Services::set<GalleryPlugin>(plugin);
    std::shared_ptr<Texture2D> taken;
    ScreenshotManager::OnScreenshotTaken.subscribe(
        [&](std::shared_ptr<Texture2D> t) { taken = t; });

    // The empty braces make a rectangle of zeros, which stands for the full screen and must arrive
    // at the capture service as 0, 0, 40, 30.
    ScreenshotManager::SaveScreenshot("look", "Princess", "png", {});
    EXPECT_EQ(capture->captures, 0);  // at the end of the frame, once it is drawn
    world.step(3);
    EXPECT_EQ(capture->lastArea, RectInt(0, 0, 40, 30));
    ASSERT_EQ(gallery->saved.size(), 1u);
    EXPECT_EQ(gallery->saved[0].album, "Princess");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width(), 40);
    // The source pixel in this corner has alpha 128, so 255 can't come from a plain copy.
    EXPECT_EQ(taken->getPixel32(0, 0).a, 255);  // opaque, as a screen is
    const fs::path file = root / "data" / "Princess" / "look_KIVO.png";
    EXPECT_EQ(decoded(file).size(), 40u * 30u);
    // The result is reported half a second after the plug-in's answer, so 0.6 seconds is just
    // enough for a single question.
    world.stepSeconds(0.6f);
    // The plug-in and the event must get the same full path, and the plug-in must have been asked
    // exactly once.
    EXPECT_EQ(plugin->calls, std::vector<std::string>{file.string()});
    EXPECT_EQ(screenshotSaved, std::vector<std::string>{file.string()});
}

TEST_F(Capture, WithoutASubscriberTheGrabbedTextureIsLetGo) {
    // A weak pointer watches the texture without keeping it alive; a shared one here would itself
    // prevent the release being tested.
    std::weak_ptr<Texture2D> seen;
    struct Spy : ScreenCapture {
        std::shared_ptr<ScreenCapture> inner;
        std::weak_ptr<Texture2D>* seen;
        // Passes the request on and notes the returned texture. The local owner ends with the
        // call, so from then on the texture lives only as long as the code that asked for it, or
        // the inner service, holds it.
        std::shared_ptr<Texture2D> capture(RectInt a) override {
            auto t = inner->capture(a);
            *seen = t;
            return t;
        }
    };
    auto spy = std::make_shared<Spy>();
    spy->inner = std::make_shared<FixedScreenCapture>(sample(40, 30));
    spy->seen = &seen;
    Services::set<ScreenCapture>(spy);
    ScreenshotManager::SaveScreenshot("look", "Princess", "jpg", {2, 2, 10, 10});
    world.step(3);
    EXPECT_TRUE(seen.expired());
    // Not on a device with a gallery plug-in: the file is named but nothing is written.
    EXPECT_FALSE(fs::exists(root / "data" / "look_KIVO.jpg"));
    // No plug-in is installed by this test, and the event then carries the word DENIED in the
    // place where a path would be.
    EXPECT_EQ(screenshotSaved, std::vector<std::string>{"DENIED"});
}

TEST_F(Capture, TheGalleryIsAskedUntilItAnswersAtMostThirtyTimes) {
    struct Case {
        std::vector<int> answers;
        std::string reported;  ///< "" = the file's path
        std::size_t calls;
    };
    // The first script holds a single NotSaved yet 30 calls are expected, so it relies on the
    // plug-in repeating its last answer. The other two end early, on the third and second
    // question.
    const Case cases[] = {
        {{GalleryPlugin::NotSaved}, "TIMEOUT", 30},
        {{GalleryPlugin::NotSaved, GalleryPlugin::NotSaved, GalleryPlugin::Denied}, "DENIED", 3},
        {{GalleryPlugin::NotSaved, GalleryPlugin::Saved}, "", 2},
    };
    for (const Case& c : cases) {
        imageSaved.clear();
        auto plugin = std::make_shared<ScriptedGalleryPlugin>(c.answers);
        Services::set<GalleryPlugin>(plugin);
        auto tex = sample();
        // Waiting is measured on the world's own clock. The 20 seconds allowed by the loop leave
        // room for the longest case, which needs 15.5.
        double started = world.runtime().realtime();
        EXPECT_TRUE(ScreenshotManager::SaveImageGallery(tex.get(), "my look", "png"));
        while (imageSaved.empty() && world.runtime().realtime() - started < 20) world.step();
        EXPECT_EQ(plugin->calls.size(), c.calls);
        ASSERT_EQ(imageSaved.size(), 1u);
        // The first recorded call is read next, so an empty list has to stop the test here.
        ASSERT_FALSE(plugin->calls.empty());
        const std::string path = plugin->calls[0];
        EXPECT_EQ(imageSaved[0], c.reported.empty() ? path : c.reported);
        // Half a second of real time after each answer, and one more after giving up.
        double expected = 0.5 * static_cast<double>(c.calls + (c.reported == "TIMEOUT"));
        // For the time-out that is 0.5 * (30 + 1) = 15.5 seconds, for the denial 0.5 * 3 = 1.5 and
        // for the success 0.5 * 2 = 1.
        EXPECT_NEAR(world.runtime().realtime() - started, expected, 0.05);
        // The file is named after the product, lower case, with no blanks in the name.
        EXPECT_EQ(fs::path(path).parent_path(), root / "data" / "glimmerly");
        EXPECT_EQ(fs::path(path).filename().string().find(' '), std::string::npos);
        // The picture stays in the data folder whatever the gallery answered, even after a denial
        // or a time-out.
        EXPECT_EQ(decoded(path), tex->getPixels32());
    }
}

TEST_F(Capture, SaveImageWritesMyWorkAndReportsAMissingTempFolder) {
    auto tex = sample();
    // The fixture makes no Temp folder, so this first call meets the missing one: it still saves
    // and returns true, and the trouble appears only as a logged error.
    EXPECT_TRUE(ScreenshotManager::SaveImage(tex.get(), "dress", "unused", "png"));
    auto names = namesIn(root / "data" / "MyWork");
    ASSERT_EQ(names.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. What follows "dress_" is left open.
    EXPECT_EQ(names[0].rfind("dress_", 0), 0u);
    EXPECT_TRUE(log::contains(LogLevel::Error, "Temp"));

    fs::create_directories(root / "data" / "Temp");
    // The temporary file name is the picture's name plus "temp" and the extension. The unnamed
    // stream closes at the end of the statement, so the file is complete before SaveImage looks
    // for it.
    std::ofstream(root / "data" / "Temp" / "dresstemp.png") << "x";
    // A neighbour that must survive: the clean-up takes one named file and doesn't empty the
    // folder.
    std::ofstream(root / "data" / "Temp" / "keep.png") << "x";
    ScreenshotManager::SaveImage(tex.get(), "dress", "unused", "png");
    EXPECT_EQ(namesIn(root / "data" / "Temp"), std::vector<std::string>{"keep.png"});
    EXPECT_TRUE(log::contains("Temp image deleted sucessfully at path dresstemp.png"));
}

TEST_F(Capture, TheDesktopGalleryKeepsEveryPictureAndTheNamesInIt) {
    DesktopGallery gallery(root / "Pictures" / "Glimmerly");
    std::vector<std::uint8_t> png = sample()->encodeToPNG();
    EXPECT_TRUE(gallery.saveImage(png, "Looks", "a.png"));
    EXPECT_TRUE(gallery.saveImage(png, "Looks", "a.png"));
    // A second picture of the same name gets a number instead of replacing the first. The numbered
    // one sorts first because a blank comes before a full stop.
    EXPECT_EQ(namesIn(root / "Pictures" / "Glimmerly" / "Looks"),
              (std::vector<std::string>{"a (2).png", "a.png"}));
    EXPECT_FALSE(gallery.saveImage(png, "..", "a.png"));
    EXPECT_FALSE(gallery.saveImage(png, "Looks", "../a.png"));

    // The plug-in answers from its copy.
    DesktopGalleryPlugin plugin(root / "Pictures" / "Glimmerly");
    fs::create_directories(root / "data" / "Album");
    std::ofstream(root / "data" / "Album" / "shot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The album is taken from the file's parent folder, so data/Album/shot.png turns up as
    // Album/shot.png in the gallery, byte for byte.
    EXPECT_EQ(plugin.addImageToGallery((root / "data" / "Album" / "shot.png").string()),
              GalleryPlugin::Saved);
    EXPECT_EQ(readFile(root / "Pictures" / "Glimmerly" / "Album" / "shot.png"), png);
    EXPECT_EQ(plugin.addImageToGallery((root / "data" / "missing.png").string()),
              GalleryPlugin::Denied);
}

TEST_F(Capture, ThePicturesFolderComesFromTheUsersFolderSettings) {
    // Copies the value, since a later setenv may invalidate the pointer from getenv, and keeps
    // "not set" apart from "set to nothing".
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto home = keep("HOME"), config = keep("XDG_CONFIG_HOME");
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    // No settings file has been written yet, so the answer falls back to Pictures under HOME.
    EXPECT_EQ(Gallery::picturesFolder(), root / "home" / "Pictures");
    fs::create_directories(root / "config");
    // The reader has to pass over a comment and another folder's entry, and replace $HOME inside
    // the quotes, to arrive at home/Bilder.
    std::ofstream(root / "config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Gallery::picturesFolder(), root / "home" / "Bilder");
    // A variable that was not set must be removed again; setting it to an empty string would leave
    // a different environment.
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // The environment belongs to the whole process, so later tests would otherwise see these
    // folders. The checks above are EXPECTs, which don't return early, so this point is reached
    // even when one fails.
    restore("HOME", home);
    restore("XDG_CONFIG_HOME", config);
}

}  // namespace
}  // namespace glim
