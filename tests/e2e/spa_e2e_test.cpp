// The real binary, headless, plays the spa: from the home and selection screens into the spa and
// through its five tool groups by dragging every tool (tests/e2e/spa_playthrough.txt), to the
// rating prompt, or straight to the done tick once the player has rated; and leaving it with the
// back key, the exit pop-up and the house advert in front of the selection screen.
//
// Only the frames the script takes a picture of are drawn, which keeps a debug build's software
// frames affordable; the game plays the same. The script's movements are written one a frame
// where a count of them matters, so it plays alike at any frame time (run it by hand as its
// first lines say).
#include <gtest/gtest.h>

#include "binary_run.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using e2e::dumpedObject;

const fs::path Playthrough = fs::path(GLIM_SOURCE_DIR) / "tests/e2e/spa_playthrough.txt";

struct SpaRun {
    fs::path dir;
    e2e::Outcome outcome;
    std::string log;

    explicit SpaRun(const std::string& name) {
        dir =
            fs::temp_directory_path() / ("glim-e2e-spa-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SpaRun() {
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
    /// Runs `script` (written to the run's folder) with the run's folder as working folder.
    void run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        outcome = e2e::runBinary(
            dir,
            {"--headless", "--content", std::string(GLIM_SOURCE_DIR) + "/content", "--data-dir",
             (dir / "data").string(), "--script", (dir / "script.txt").string(),
             "--draw-shots-only", "--log", (dir / "game.log").string(), "--dump-settings"},
            dir);
        log = e2e::readFile(dir / "game.log");
    }
    nlohmann::json dump(const char* name) const {
        return nlohmann::json::parse(e2e::readFile(dir / name));
    }
    int count(const std::string& line) const {
        int n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
};

/// An object's scale in the world (as the dump gives it).
double scaleOf(const nlohmann::json& dump, const std::string& path) {
    const auto* o = dumpedObject(dump, path);
    return o ? (*o)["scale"][0].get<double>() : -1;
}

/// The tick's own scale: the HUD canvas it sits on is scaled too.
double tickScale(const nlohmann::json& dump) {
    return scaleOf(dump, "HudCanvas/TickButton") / scaleOf(dump, "HudCanvas");
}

void expectPlayedToTheEnd(const SpaRun& r) {
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.err;
    // Every group ends: four exchanges of the lower panel and a white flash at each of the five
    // ends; every mask and foam wash was dried to the fifteenth drop.
    EXPECT_EQ(r.count("Moving Animation"), 4) << r.log;
    EXPECT_EQ(r.count("Flash Light off"), 5);
    EXPECT_EQ(r.count("Shower Disabled"), 5) << "three mask washes and two foam washes";
    EXPECT_EQ(r.count("Setting Pos"), 5 * 15);
    EXPECT_EQ(r.count("Collding"), 2) << "both slices settled on her eyes";
    for (const char* shot :
         {"spa-start.png", "spa-group0.png", "spa-group1.png", "spa-cucumbers.png",
          "spa-group2.png", "spa-group3.png", "spa-foam.png", "spa-end.png"})
        EXPECT_TRUE(fs::exists(r.dir / shot)) << shot;
}

TEST(SpaE2E, PlaysEveryGroupToTheEndAndAsksForARating) {
    SpaRun r("rate");
    r.run(e2e::readFile(Playthrough) +
          "dump end.json\n"
          "click PopUpCanvas/RatePrompt/Later\n"
          "wait 2.5\n"
          "screenshot spa-tick.png\n"
          "dump tick.json\n");
    expectPlayedToTheEnd(r);
    auto end = r.dump("end.json");
    EXPECT_NEAR(scaleOf(end, "PopUpCanvas/RatePrompt"), 1.0, 0.05) << "the rating prompt is up";
    EXPECT_NEAR(tickScale(end), 0.0, 0.01);
    auto tick = r.dump("tick.json");
    EXPECT_NEAR(scaleOf(tick, "PopUpCanvas/RatePrompt"), 0.0, 0.01);
    EXPECT_GT(tickScale(tick), 0.95) << "the tick follows, pulsing";
    EXPECT_EQ(r.outcome.out.find("isRated=1"), std::string::npos) << "\"Later\" does not rate";
}

TEST(SpaE2E, OnceRatedTheEndShowsTheTickStraightAway) {
    SpaRun r("rated");
    r.run("setting isRated 1\n" + e2e::readFile(Playthrough) + "dump end.json\n");
    expectPlayedToTheEnd(r);
    auto end = r.dump("end.json");
    EXPECT_NEAR(scaleOf(end, "PopUpCanvas/RatePrompt"), 0.0, 0.01) << "no rating prompt";
    EXPECT_GT(tickScale(end), 0.95) << "the tick, pulsing";
}

TEST(SpaE2E, TheBackKeyAsksAndYesLeavesForTheSelectionBehindAnAdvert) {
    SpaRun r("exit");
    r.run(
        "setting HouseAds.LoadDelay 0\n"
        "wait 4\nclick Play\nwait 1.5\nclick Canvas/Spa\nwait 2.5\n"
        "key Escape\nwait 1.2\n"
        "screenshot spa-exit.png\ndump asked.json\n"
        "# the back key again leaves it open\n"
        "key Escape\nwait 1.2\ndump again.json\n"
        "click PopUpCanvas/ExitPopUp/Yes\nwait 0.5\n"
        "screenshot spa-left.png\ndump left.json\n");
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.err;
    EXPECT_NEAR(scaleOf(r.dump("asked.json"), "PopUpCanvas/ExitPopUp"), 1.0, 0.05);
    EXPECT_NEAR(scaleOf(r.dump("again.json"), "PopUpCanvas/ExitPopUp"), 1.0, 0.05);
    auto left = r.dump("left.json");
    EXPECT_NE(dumpedObject(left, "HouseFullScreenAdvert"), nullptr) << "the house advert is up";
    EXPECT_NE(dumpedObject(left, "Canvas/Spa"), nullptr) << "over the selection screen";
    EXPECT_EQ(dumpedObject(left, "ToolCanvas/LowerPanel"), nullptr) << "the spa is gone";
    EXPECT_TRUE(fs::exists(r.dir / "spa-exit.png") && fs::exists(r.dir / "spa-left.png"));
}

}  // namespace
}  // namespace glim
