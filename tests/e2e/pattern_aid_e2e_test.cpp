// The real binary, headless, on the shipped picture whose colours come nearest for colour-blind
// players: the aid switched on in the tool menu marks every numbered cell beside its number,
// comes back on the next visit, and switched off leaves the board exactly as it was.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "binary_run.h"

namespace {

namespace fs = std::filesystem;
using glim::e2e::Outcome;

// Runs the game on a private content folder and compares screenshots pixel by pixel between runs.
// SetUp builds the folder, play() writes a script and starts a fresh process on it, and
// differing() measures what changed between two pictures. The runs of one test share a data
// folder, so a setting left by one run is what the next one starts with, unless the test deletes
// that folder in between.
class PatternAidE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("glim-pattern-aid-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The game's content, with the shipped picture 3/7 as the one the scene opens (0/0).
        fs::create_directories(dir / "content" / "PixelArt" / "0");
        const fs::path source = fs::path(GLIM_SOURCE_DIR) / "content";
        // PixelArt is left out of the links because it already exists here as a real folder;
        // through a link, the copy below would land in the source tree.
        for (const auto& e : fs::directory_iterator(source))
            if (e.path().filename() != "PixelArt")
                fs::create_directory_symlink(e.path(), dir / "content" / e.path().filename());
        fs::copy_file(source / "PixelArt" / "3" / "7.png",
                      dir / "content" / "PixelArt" / "0" / "0.png");
    }
    void TearDown() override {
        // After a failure the scripts, screenshots and dump stay on disk to be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The shared opening steps put the runs in the same state, hint dismissed and number 2 chosen,
    // so their screenshots can be compared exactly.
    Outcome play(const std::string& script, std::vector<std::string> extra = {}) {
        fs::path file = dir / ("script-" + std::to_string(++runs) + ".txt");
        // The temporary stream closes at the end of this statement, so the script is complete
        // before the binary reads it.
        std::ofstream(file) << "setting InitialControlDemo 1\nwait 0.3\nclick UI/Hint/GotIt\n"
                            << "click UI/Palette/Content/2\n"
                            << script;
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Pixelart",
                                         "--content",
                                         (dir / "content").string(),
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--script",
                                         file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return glim::e2e::runBinary(dir, args);
    }
    std::string shot(const std::string& name) const {
        return "screenshot " + (dir / (name + ".png")).string() + "\n";
    }

    fs::path dir;
    int runs = 0;
};

// A toggle: the same lines switch the aid on or off, depending on its state before. The second
// menu click closes the menu again, to keep it out of the next screenshot.
const std::string SwitchAid =
    "click UI/Nav/MenuButton\nwait 0.4\nclick UI/Nav/Menu/Patterns\nclick UI/Nav/MenuButton\n"
    "wait 0.4\n";

// Counts unequal pixels in the half-open box, clamped to the bounds of a. Both pictures must have
// the same size, as one index serves both.
int differing(const glim::image_codec::Image& a, const glim::image_codec::Image& b, int x0, int y0,
              int x1, int y1) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, a.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a.width); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
            n += !(a.pixels[i] == b.pixels[i]);
        }
    return n;
}

TEST_F(PatternAidE2E, TheMenuToggleMarksEveryCellComesBackNextTimeAndLeavesNoTraceWhenOff) {
    Outcome off = play(shot("off") + "dump " + (dir / "look.json").string() + "\n");
    ASSERT_EQ(off.status, 0) << off.err;
    // The next run must start without anything the first one stored.
    fs::remove_all(dir / "data");

    Outcome on = play(SwitchAid + shot("on") + SwitchAid + shot("off-again"), {"--dump-settings"});
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_NE(on.out.find("ColourBlindAid=0\n"), std::string::npos) << on.out;
    // The run before ended with the aid off, so one toggle here leaves it on for the reopened run,
    // which doesn't touch the menu.
    Outcome left = play(SwitchAid + "key Escape\nwait 0.2\n", {"--dump-settings"});
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_NE(left.out.find("ColourBlindAid=1\n"), std::string::npos) << left.out;
    Outcome back = play(shot("reopened"));
    ASSERT_EQ(back.status, 0) << back.err;

    auto offShot = glim::e2e::readPicture(dir / "off.png"),
         onShot = glim::e2e::readPicture(dir / "on.png"),
         offAgain = glim::e2e::readPicture(dir / "off-again.png"),
         reopened = glim::e2e::readPicture(dir / "reopened.png");
    ASSERT_TRUE(offShot && onShot && offAgain && reopened);
    const int w = offShot->width, h = offShot->height;
    EXPECT_EQ(differing(*offShot, *offAgain, 0, 0, w, h), 0);
    EXPECT_EQ(differing(*onShot, *reopened, 0, 0, w, h), 0);

    // Every numbered cell wholly on the screen, clear of the interface, carries a mark.
    auto dump = nlohmann::json::parse(glim::e2e::readFile(dir / "look.json"));
    int cells = 0, marked = 0;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("TextCanvas/Labels/", 0) != 0 || !o["active"] || o["text"] == "") continue;
        auto r = o["screenRect"];
        const int x = r[0].get<int>(), y = r[1].get<int>(), cw = r[2].get<int>(),
                  ch = r[3].get<int>();
        // Below the top bar and above the palette strip.
        if (x < 0 || x + cw > w || y < 260 || y + ch > 1650) continue;
        ++cells;
        // More than a thirtieth of the cell's pixels must differ: for a 60 by 60 cell, over 120.
        marked += differing(*offShot, *onShot, x, y, x + cw, y + ch) > cw * ch / 30;
    }
    // Without this, a filter that skipped all labels would pass the next check as 0 equals 0.
    EXPECT_GT(cells, 100);
    EXPECT_EQ(marked, cells);
    // The palette buttons carry theirs too.
    EXPECT_GT(differing(*offShot, *onShot, 0, 60, w, 140), 500);
}

}  // namespace
