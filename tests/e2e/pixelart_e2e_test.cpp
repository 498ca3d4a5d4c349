// The real binary, headless, on the colouring scene: a whole picture coloured by scripted taps
// unlocks its dress-up item; half a picture left with the back key comes back on the next visit.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "binary_run.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/image_codec.h"
#include "engine/gfx/texture2d.h"
#include "support/webp_animation.h"

namespace {

namespace fs = std::filesystem;
using glim::Color32;

using glim::e2e::readFile;

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The picture of category 0, item 0: 6 x 5 cells of three colours around a clear corner, rows
// from the bottom. Item 0 is unlocked on a first run; the tests lock it first.
constexpr Color32 Pink{255, 128, 204, 255}, Plum{102, 26, 77, 255}, Sky{153, 204, 255, 255},
    None{0, 0, 0, 0};
const std::vector<Color32> Picture = {
    Plum, Plum, Plum, Plum, Plum, None,  //
    Plum, Pink, Pink, Pink, Plum, None,  //
    Plum, Pink, Sky,  Pink, Plum, Plum,  //
    Plum, Pink, Pink, Pink, Plum, Sky,   //
    Plum, Plum, Plum, Plum, Plum, Sky,
};
constexpr int Width = 6, Height = 5, Opaque = 28;
constexpr const char* LockedList = "1,0,0,1,1,0,1,1,1,1,1,1,1,1";
constexpr const char* UnlockedList = "0,0,0,1,1,0,1,1,1,1,1,1,1,1";

using glim::e2e::Outcome;
using glim::e2e::runBinary;

struct Cell {
    std::string number;
    double x, y;  ///< centre on the screen
};

class PixelartE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("glim-pixelart-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The game's content with this test's picture as PixelArt/0/0.
        fs::create_directories(dir / "content" / "PixelArt" / "0");
        for (const auto& e : fs::directory_iterator(fs::path(GLIM_SOURCE_DIR) / "content"))
            if (e.path().filename() != "PixelArt")
                fs::create_directory_symlink(e.path(), dir / "content" / e.path().filename());
        auto tex = glim::Texture2D::create(Width, Height);
        tex->setPixels32(Picture);
        auto png = tex->encodeToPNG();
        std::ofstream(dir / "content" / "PixelArt" / "0" / "0.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    /// The colouring scene, headless, on the test's content and data folder.
    Outcome play(const std::string& script, const std::string& data,
                 std::vector<std::string> extra = {}, double limitSeconds = 1e9) {
        fs::path scriptFile = dir / ("script-" + std::to_string(++runs) + ".txt");
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Pixelart",
                                         "--content",
                                         (dir / "content").string(),
                                         "--data-dir",
                                         (dir / data).string(),
                                         "--script",
                                         scriptFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return glim::e2e::waitBinary(dir, glim::e2e::startBinary(dir, args), limitSeconds);
    }

    /// Where each numbered cell shows on the screen, from a state dump of a first look.
    std::vector<Cell> cells() {
        Outcome r = play(
            "setting InitialControlDemo 1\nwait 0.2\ndump " + (dir / "look.json").string() + "\n",
            "data-look");
        EXPECT_EQ(r.status, 0) << r.err;
        auto dump = nlohmann::json::parse(readFile(dir / "look.json"));
        std::vector<Cell> out;
        for (const auto& o : dump["objects"]) {
            std::string path = o["path"];
            if (path.rfind("TextCanvas/Labels/", 0) != 0 || !o["active"] || o["text"] == "")
                continue;
            auto r = o["screenRect"];
            out.push_back({o["text"], r[0].get<double>() + r[2].get<double>() / 2,
                           r[1].get<double>() + r[3].get<double>() / 2});
        }
        return out;
    }
    /// Chooses each number on the palette and taps its cells; `share` of each number's cells.
    static std::string colouring(const std::vector<Cell>& cells, double share = 1) {
        std::map<std::string, std::vector<const Cell*>> byNumber;
        for (const Cell& c : cells) byNumber[c.number].push_back(&c);
        std::ostringstream s;
        s << "setting 0 " << LockedList << "\nsetting InitialControlDemo 1\nwait 0.2\n"
          << "click UI/Hint/GotIt\n";
        for (auto& [number, list] : byNumber) {
            s << "click UI/Palette/Content/" << number << "\n";
            std::size_t n = static_cast<std::size_t>(static_cast<double>(list.size()) * share);
            for (std::size_t i = 0; i < n; ++i)
                s << "tap " << list[i]->x << " " << list[i]->y << "\n";
        }
        return s.str();
    }

    fs::path dir;
    int runs = 0;
};

TEST_F(PixelartE2E, ColouringTheWholePictureUnlocksItsItem) {
    std::vector<Cell> where = cells();
    ASSERT_EQ(where.size(), static_cast<std::size_t>(Opaque));
    std::string script = colouring(where) +
                         "wait 1.2\nexpect-log CompletionCheck: " + std::to_string(Opaque) +
                         "::" + std::to_string(Opaque) + "\n";
    Outcome r = play(script, "data", {"--dump-settings"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One check at the start, then one per painted cell, the last one complete.
    EXPECT_NE(r.err.find("CompletionCheck: 0::28"), std::string::npos) << r.err;
    EXPECT_EQ(count(r.err, "CompletionCheck: "), 1 + Opaque);
    EXPECT_EQ(count(r.err, "CompletionCheck: 28::28"), 1);
    EXPECT_NE(r.out.find(std::string("0=") + UnlockedList + "\n"), std::string::npos) << r.out;
}

TEST_F(PixelartE2E, HalfAPictureLeftWithTheBackKeyComesBack) {
    std::vector<Cell> where = cells();
    ASSERT_EQ(where.size(), static_cast<std::size_t>(Opaque));
    Outcome first = play(colouring(where, 0.5) + "key Escape\nwait 0.2\n", "data");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("Saving Image"), std::string::npos);
    // 17 plum, 8 pink, 3 sky: 8 + 4 + 1 coloured.
    const int half = 13;
    EXPECT_NE(first.err.find("CompletionCheck: " + std::to_string(half) + "::28"),
              std::string::npos)
        << first.err;

    fs::path saved = dir / "data" / "0" / "0grey.png";
    std::string bytes = readFile(saved);
    auto img = glim::e2e::readPicture(saved);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, Width);
    int coloured = 0;
    for (std::size_t i = 0; i < img->pixels.size(); ++i)
        coloured += Picture[i].a == 255 && img->pixels[i] != Color32(255, 255, 255, 255);
    EXPECT_EQ(coloured, half);

    Outcome back = play("wait 0.3\nexpect-log CompletionCheck: " + std::to_string(half) +
                            "::28\nkey Escape\nwait 0.2\n",
                        "data", {"--dump-settings"});
    ASSERT_EQ(back.status, 0) << back.err;
    // Still locked: half a picture earns nothing.
    EXPECT_NE(back.out.find(std::string("0=") + LockedList + "\n"), std::string::npos) << back.out;
    EXPECT_EQ(readFile(saved), bytes);
}

// Undo and find as a player uses them: a few cells coloured and taken back, then the find
// button brings each remaining cell of a number to the middle of the screen to be tapped.
TEST_F(PixelartE2E, UndoTakesCellsBackAndFindLeadsToEachCellLeft) {
    std::vector<Cell> where = cells();
    ASSERT_EQ(where.size(), static_cast<std::size_t>(Opaque));
    std::vector<const Cell*> sky, plum;
    for (const Cell& c : where) {
        if (c.number == "2") sky.push_back(&c);
        if (c.number == "0") plum.push_back(&c);
    }
    ASSERT_EQ(sky.size(), 3u);
    auto tap = [](const Cell* c) {
        return "tap " + std::to_string(c->x) + " " + std::to_string(c->y) + "\n";
    };
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    std::string script =
        "setting InitialControlDemo 1\nwait 0.2\nclick UI/Hint/GotIt\n"
        "click UI/Palette/Content/2\n" +
        tap(sky[0]) + tap(sky[1]) + "click UI/Palette/Content/0\n" + tap(plum[0]) + "screenshot " +
        (shots / "painted.png").string() +
        "\nclick UI/Nav/Undo\nclick UI/Nav/Undo\nwait 0.1\nscreenshot " +
        (shots / "undone.png").string() + "\nclick UI/Palette/Content/2\n";
    for (int i = 0; i < 2; ++i)
        script += "click UI/Nav/Find\nwait 0.5\nscreenshot " +
                  (shots / ("found" + std::to_string(i) + ".png")).string() + "\ntap 540 960\n";
    script += "click UI/Nav/Find\nwait 0.2\nscreenshot " + (shots / "none_left.png").string() +
              "\ndump " + (dir / "found.json").string() + "\n";
    Outcome r = play(script, "data");
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(count(r.err, "Undo: 1 cells back"), 2) << r.err;
    EXPECT_NE(r.err.find("Undo: 1 cells back, 1::28 painted"), std::string::npos);
    EXPECT_EQ(count(r.err, "Find: 2 at cell"), 2) << r.err;
    EXPECT_NE(r.err.find("Find: no cell of 2 left to paint"), std::string::npos);
    // The taps after the finds painted the sky cells left, and nothing else.
    const std::string last = r.err.substr(r.err.rfind("CompletionCheck: "));
    EXPECT_EQ(last.substr(0, last.find('\n')), "CompletionCheck: 3::28");
    auto dump = nlohmann::json::parse(readFile(dir / "found.json"));
    const auto* done = glim::e2e::dumpedObject(dump, "UI/Palette/Content/2/Done");
    ASSERT_TRUE(done);
    EXPECT_TRUE((*done)["active"].get<bool>());
    const auto* message = glim::e2e::dumpedObject(dump, "UI/Message/Text");
    ASSERT_TRUE(message);
    EXPECT_EQ((*message)["text"], "Every 2 is painted!");
}

// The paper under the board grows past the screen as the view zooms in; drawing it must not
// need memory in proportion to its zoomed size (a pinch reaches size 2, where a whole scaled copy
// would take gigabytes).
TEST_F(PixelartE2E, ZoomingAllTheWayInNeedsNoMoreMemoryThanTheFirstView) {
    auto run = [&](int upPresses) {
        std::string script = "setting InitialControlDemo 1\nwait 0.2\n";
        for (int i = 0; i < upPresses; ++i) script += "key Up\n";
        script += "frames 20\nscreenshot " + (dir / "zoom.png").string() + "\n";
        return play(script, "data-zoom-" + std::to_string(upPresses), {}, 120);
    };
    Outcome first = run(0);
    Outcome nearest = run(200);  // well past the nearest zoom, size 2
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(nearest.status, 0) << nearest.err;  // -1: it hung (a whole copy is slow too)
    // What zooming in may add is the glyph pages of larger numbers, a dozen sizes at most.
    EXPECT_LT(nearest.maxResidentKb, first.maxResidentKb * 2)
        << first.maxResidentKb << " kB at the first view";
}

// The whole road: the dress-up's locked item opens its colouring picture over the make-up
// scene, and the back key saves it and returns to the dress-up.
TEST_F(PixelartE2E, ALockedDressOpensItsPictureOverTheDressUpAndBackSavesIt) {
    fs::path real = fs::path(GLIM_SOURCE_DIR) / "content";
    auto picture = glim::e2e::readPicture(real / "PixelArt" / "0" / "4.png");
    ASSERT_TRUE(picture);
    int opaque = 0;
    for (const Color32& c : picture->pixels) opaque += c.a >= 128;

    fs::path scriptFile = dir / "road.txt";
    std::ofstream(scriptFile)
        << "setting HouseAds.LoadDelay 0\nsetting InitialControlDemo 1\nwait 6\nclick Play\n"
           "wait 2\nclick DressUp\nwait 4\n"
           "click UICanvas/DressUpUI/DressUpBar/Viewport/Content/Group/Category0\nwait 2\n"
           "# item 4 of the dresses starts locked\n"
           "click UICanvas/DressUpUI/SidePanel/ItemScroll/Dresses/Item4\nwait 1\n"
           "click PopUpCanvas/UnlockPopUp/ColourIt\nwait 1\n"
           "expect-log CompletionCheck: \nkey Escape\nwait 1\ndump "
        << (dir / "back.json").string() << "\n";
    Outcome r = runBinary(
        dir, {"--headless", "--content", real.string(), "--data-dir", (dir / "data").string(),
              "--script", scriptFile.string(), "--dump-settings"});
    const std::string& log = r.err;
    const std::string& settings = r.out;
    ASSERT_EQ(r.status, 0) << log;

    // The picture of category 0, item 4: every opaque pixel is a cell to paint.
    EXPECT_NE(log.find("::" + std::to_string(opaque) + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Saving Image"), std::string::npos);
    auto layer = glim::e2e::readPicture(dir / "data" / "0" / "4grey.png");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->width, picture->width);
    EXPECT_EQ(layer->height, picture->height);

    auto dump = nlohmann::json::parse(readFile(dir / "back.json"));
    for (const auto& s : dump["scenes"]) EXPECT_NE(s["name"], "Pixelart");
    // Nothing was coloured: the list is as the first run wrote it.
    EXPECT_NE(("\n" + settings).find("\n0=0,0,0,1,1,0,1,1,1,1,1,1,1,1\n"), std::string::npos)
        << settings;
}

// After "Well done!" the time-lapse button plays the painting again on the board and saves it
// to the pictures: one frame before any paint, one per cell here (28 of them), the last one the
// finished picture as it is saved.
TEST_F(PixelartE2E, AFinishedPictureSavesItsTimeLapseToThePictures) {
    std::vector<Cell> where = cells();
    ASSERT_EQ(where.size(), static_cast<std::size_t>(Opaque));
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    std::string script =
        colouring(where) + "wait 1.2\nscreenshot " + (shots / "done.png").string() +
        "\nclick UI/Complete/TimeLapse\nwait 0.2\nscreenshot " + (shots / "start.png").string() +
        "\nwait 1.9\nscreenshot " + (shots / "half.png").string() + "\nwait 3.5\nscreenshot " +
        (shots / "end.png").string() +
        "\nexpect-log TimeLapse: saved timelapse_\nkey Escape\nwait 0.5\n";
    Outcome r = play(script, "data");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("TimeLapse: saved timelapse_"), std::string::npos) << r.err;

    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(dir / "data" / "Gallery" / "Velvetique"))
        saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".webp");
    std::string bytes = readFile(saved[0]);
    auto webp = glim::test::decodeWebPAnimation({bytes.begin(), bytes.end()});
    ASSERT_TRUE(webp);
    ASSERT_EQ(webp->frames.size(), static_cast<std::size_t>(1 + Opaque));
    EXPECT_EQ(webp->endsMs.back(), 5000) << "a few seconds";
    auto layer = glim::e2e::readPicture(dir / "data" / "0" / "0grey.png");
    ASSERT_TRUE(layer);
    const int scale = 512 / Width;
    ASSERT_EQ(webp->width, Width * scale);
    ASSERT_EQ(webp->height, Height * scale);
    int unlike = 0, unpainted = 0;
    for (int y = 0; y < webp->height; ++y)
        for (int x = 0; x < webp->width; ++x) {
            const auto cell =
                static_cast<std::size_t>((Height - 1 - y / scale) * Width + x / scale);
            unlike += webp->at(webp->frames.size() - 1, x, y) != layer->pixels[cell];
            unpainted += webp->at(0, x, y) != Color32(255, 255, 255, 255);
        }
    EXPECT_EQ(unlike, 0) << "the last frame is the finished picture";
    EXPECT_EQ(unpainted, 0) << "the first frame is the white page";
    // The order file went beside the layer.
    EXPECT_NE(readFile(dir / "data" / "0" / "0order.txt").find("cells 28\n"), std::string::npos);
}

// The play-through QA found: on the first visit the controls panel opens by itself, and the back
// key left the colouring with it up. Back closes the panel; the next back leaves and saves.
TEST_F(PixelartE2E, OnTheFirstVisitBackClosesTheControlsPanelBeforeItLeaves) {
    fs::path real = fs::path(GLIM_SOURCE_DIR) / "content";
    fs::path scriptFile = dir / "first-visit.txt";
    std::ofstream(scriptFile)
        << "setting HouseAds.LoadDelay 0\nwait 6\nclick Play\nwait 2\nclick DressUp\nwait 4\n"
           "click UICanvas/DressUpUI/DressUpBar/Viewport/Content/Group/Category0\nwait 2\n"
           "click UICanvas/DressUpUI/SidePanel/ItemScroll/Dresses/Item3\nwait 1\n"
           "click PopUpCanvas/UnlockPopUp/ColourIt\nwait 1\nkey Escape\nwait 2.5\ndump "
        << (dir / "closed.json").string() << "\nkey Escape\nwait 1\ndump "
        << (dir / "left.json").string() << "\n";
    Outcome r = runBinary(dir, {"--headless", "--content", real.string(), "--data-dir",
                                (dir / "data").string(), "--script", scriptFile.string()});
    ASSERT_EQ(r.status, 0) << r.err;

    auto closed = nlohmann::json::parse(readFile(dir / "closed.json"));
    bool open = false;
    for (const auto& s : closed["scenes"]) open = open || s["name"] == "Pixelart";
    EXPECT_TRUE(open) << "the first back press left the colouring";
    const auto* panel = glim::e2e::dumpedObject(closed, "UI/Controls");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["scale"][0].get<double>(), 0) << (*panel)["scale"];  // closed
    EXPECT_EQ(count(r.err, "Saving Image"), 1);  // only the second press saved

    auto left = nlohmann::json::parse(readFile(dir / "left.json"));
    for (const auto& s : left["scenes"]) EXPECT_NE(s["name"], "Pixelart");
    EXPECT_TRUE(fs::exists(dir / "data" / "0" / "3grey.png"));
}

}  // namespace

// Paint survives the game going without the back key: a stop signal (the system shutting down;
// the window's close ends the game the same way) writes it on the way out, and a kill once the
// paint was still for a moment finds it already on disk. The next run opens with it.
TEST_F(PixelartE2E, PaintSurvivesAStopSignalAndAKill) {
    std::vector<Cell> where = cells();
    ASSERT_EQ(where.size(), static_cast<std::size_t>(Opaque));
    std::vector<const Cell*> plum;
    for (const Cell& c : where)
        if (c.number == "0") plum.push_back(&c);
    auto at = [](const Cell& c) { return std::to_string(c.x) + " " + std::to_string(c.y); };
    struct Ending {
        int signal;
        const char* waitFor;  ///< in the log before the signal is sent
        /// A finger stays down on the board after the taps: nothing is written before the end.
        bool hold;
    };
    for (Ending e : {Ending{SIGTERM, "CompletionCheck: 4::28", true},
                     Ending{SIGKILL, "ProgressKeeper: paint written, 4::28", false}}) {
        SCOPED_TRACE(e.signal);
        const std::string data = "data-" + std::to_string(e.signal);
        std::string script = "setting InitialControlDemo 1\nwait 0.2\nclick UI/Hint/GotIt\n";
        for (int i = 0; i < 4; ++i)
            script += "tap " + at(*plum[static_cast<std::size_t>(i)]) + "\n";
        // On a cell already painted: the brush it starts paints nothing more.
        if (e.hold) script += "press " + at(*plum[3]) + "\n";
        script += "wait 600\n";
        fs::path scriptFile = dir / ("signal-" + std::to_string(e.signal) + ".txt");
        std::ofstream(scriptFile) << script;
        pid_t pid = glim::e2e::startBinary(
            dir, {"--headless", "--scene", "Pixelart", "--content", (dir / "content").string(),
                  "--data-dir", (dir / data).string(), "--script", scriptFile.string(),
                  // Short frames: the game's seconds pass slowly enough for the signal to come
                  // well before the keeper's longest wait under a held finger.
                  "--dt", "0.001"});
        auto logged = [&] { return readFile(dir / "stderr.txt").find(e.waitFor); };
        for (int i = 0; i < 1500 && logged() == std::string::npos; ++i) ::usleep(20'000);
        ASSERT_NE(logged(), std::string::npos) << readFile(dir / "stderr.txt");
        ::kill(pid, e.signal);
        Outcome ended = glim::e2e::waitBinary(dir, pid, 20);
        ASSERT_EQ(ended.status, 128 + e.signal) << ended.err;
        if (e.hold) {
            EXPECT_EQ(ended.err.find("paint written, 4::28"), std::string::npos)
                << "written before the signal: the signal's own save is not what kept it";
            EXPECT_NE(ended.err.find("ProgressKeeper: paint written, on the way out"),
                      std::string::npos)
                << ended.err;
        }

        Outcome again = play("wait 0.2\nexpect-log CompletionCheck: 4::28\n", data);
        EXPECT_EQ(again.status, 0) << again.err;
    }
}
