// The real binary, headless, on the demo scene: scripted taps, dumps, repeatable screenshots, and
// the exit statuses of bad options, bad scripts and failed expectations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "binary_run.h"
#include "engine/gfx/image_codec.h"

namespace {

namespace fs = std::filesystem;

using glim::e2e::Outcome;
using glim::e2e::readFile;

// Runs the real binary as a child process per call and judges it by what it leaves behind: exit
// status, captured output and files. demo() puts the fixed options in front and goes through run()
// to runBinary, which blocks until the child ends. Runs in one test share a folder, so each
// overwrites the last stdout.txt and stderr.txt, while the returned Outcome keeps its own copy.
// The tests expect status 0 for success, 1 for a script step that fails while the game runs, and 2
// for input that is refused.
class DemoE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // separates tests within one process.
        dir = fs::temp_directory_path() /
              ("glim-e2e-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed test leaves its folder behind, and a later process can get the same id, so old
        // files are cleared before the folder is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, with its scripts, dumps, pictures and captured output.
        if (!HasFailure()) fs::remove_all(dir);
    }

    fs::path write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The unnamed stream is closed at the end of this statement, so the text is flushed before
        // a child opens the file.
        std::ofstream(p) << text;
        return p;
    }

    /// Runs glimmerly with the arguments (no shell), collecting its exit status and output.
    Outcome run(std::vector<std::string> args) {
        // No work folder is passed, so the child inherits the test program's current folder. Paths
        // in scripts and options are therefore built from dir.
        return glim::e2e::runBinary(dir, std::move(args));
    }
    /// The demo scene, headless, with a fresh data folder inside the test's folder.
    Outcome demo(std::vector<std::string> extra, const std::string& data = "data") {
        // Runs that name the same data folder see each other's stored state; a test needing a
        // fresh start for a second run must pass another name.
        std::vector<std::string> args = {"--headless",
                                         "--scene",
                                         "Demo",
                                         "--content",
                                         std::string(GLIM_SOURCE_DIR) + "/content",
                                         "--data-dir",
                                         (dir / data).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }
    // The result points into dump, so dump must outlive it.
    static const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
        return glim::e2e::dumpedObject(dump, path);
    }

    fs::path dir;
};

TEST_F(DemoE2E, TappingTheButtonChangesTheMessage) {
    // The dumps bracket the first press: before.json has none, after-one.json has the press by
    // name, and end.json, from the --dump option, also has the tap at 540 400.
    fs::path script = write("tap.txt",
                            "# press the demo button by name, then by its place on screen\n"
                            "wait 0.2\n"
                            "dump " +
                                (dir / "before.json").string() +
                                "\n"
                                "click Canvas/Button\n"
                                "expect-log Greet 1\n"
                                "dump " +
                                (dir / "after-one.json").string() +
                                "\n"
                                "tap 540 400\n"
                                "wait 0.1\n");
    Outcome r = demo({"--script", script.string(), "--dump", (dir / "end.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;

    auto before = nlohmann::json::parse(readFile(dir / "before.json"));
    auto one = nlohmann::json::parse(readFile(dir / "after-one.json"));
    auto end = nlohmann::json::parse(readFile(dir / "end.json"));
    ASSERT_TRUE(object(before, "Canvas/Message"));
    EXPECT_EQ((*object(before, "Canvas/Message"))["text"], "Tap the button!");
    EXPECT_EQ((*object(one, "Canvas/Message"))["text"], "Hello, princess!");
    EXPECT_EQ((*object(end, "Canvas/Message"))["text"], "Hello again! x2");

    EXPECT_EQ(end["activeScene"], "Demo");
    const auto* star = object(end, "Star");
    ASSERT_TRUE(star);
    EXPECT_EQ((*star)["sprite"], "star");
    EXPECT_EQ((*star)["active"], true);
    // The star bobs: it is not where the scene put it.
    EXPECT_NE((*star)["position"][1].get<double>(), 1.2);
    EXPECT_GT(end["frame"].get<int>(), one["frame"].get<int>());
}

TEST_F(DemoE2E, TheSameScriptTwiceGivesTheSamePicture) {
    // Each round has its own data folder, so the second run cannot start from something the first
    // one stored.
    for (std::string name : {"a", "b"}) {
        fs::path script = write("shots-" + name + ".txt",
                                "wait 0.3\n"
                                "click Canvas/Button\n"
                                "wait 0.2\n"
                                "screenshot " +
                                    (dir / ("mid-" + name + ".png")).string() +
                                    "\n"
                                    "drag 200 1200 800 1300 0.2\n");
        Outcome r =
            demo({"--script", script.string(), "--screenshot", (dir / (name + ".png")).string()},
                 "data-" + name);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    std::string endA = readFile(dir / "a.png"), endB = readFile(dir / "b.png");
    // readFile gives an empty string for a missing file, and two missing pictures would compare
    // equal.
    ASSERT_FALSE(endA.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing the raw PNG bytes, as EXPECT_EQ
    // would.
    EXPECT_TRUE(endA == endB);
    EXPECT_TRUE(readFile(dir / "mid-a.png") == readFile(dir / "mid-b.png"));
    // Drawing only the frames that are written plays and pictures the game just the same.
    fs::path script =
        write("shots-c.txt", "wait 0.3\nclick Canvas/Button\nwait 0.2\nscreenshot " +
                                 (dir / "mid-c.png").string() + "\ndrag 200 1200 800 1300 0.2\n");
    Outcome c = demo({"--script", script.string(), "--screenshot", (dir / "c.png").string(),
                      "--draw-shots-only"},
                     "data-c");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(readFile(dir / "c.png") == endA);
    EXPECT_TRUE(readFile(dir / "mid-c.png") == readFile(dir / "mid-a.png"));
    // The two moments must differ, or the equalities above would also hold for a picture that
    // never changes.
    EXPECT_FALSE(readFile(dir / "mid-a.png") == endA);

    // A whole logical screen, and a picture rather than a blank frame.
    std::vector<std::uint8_t> bytes(endA.begin(), endA.end());
    auto img = glim::image_codec::decode(bytes, "screenshot", 4096);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1080);
    EXPECT_EQ(img->height, 1920);
    // Counts samples that differ from the first entry, not different colours: two equal samples
    // both count. A frame of one colour gives 0.
    std::size_t distinct = 0;
    for (std::size_t i = 1; i < img->pixels.size(); i += 997)
        if (!(img->pixels[i] == img->pixels[0])) ++distinct;
    EXPECT_GT(distinct, 100u);
}

TEST_F(DemoE2E, BadScriptsStopBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nfly 3 4\n", "line 2: unknown command 'fly'"},
        {"# hi\n\nwait 1\ntap 10\n", "line 4: tap: expects X Y"},
        {"key Home\n", "line 1: key: unknown key 'Home'"},
        {"press 1 1\nwait 1\nfrmes 2\nrelease\nmove 3 3\n", "line 3: unknown command 'frmes'"},
        {"press 1 1\nwait 1\nfrmes 2\nrelease\nmove 3 3\n",
         "line 5: move: the pointer is not down"},
    };
    int n = 0;
    for (const Case& c : cases) {
        fs::path script = write("bad" + std::to_string(++n) + ".txt", c.script);
        // A separate folder per case lets the check below speak for this run alone.
        std::string data = "data-" + std::to_string(n);
        Outcome r = demo({"--script", script.string()}, data);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(script.string() + ": " + c.error), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / data)) << "the game started anyway";
    }
    Outcome missing = demo({"--script", (dir / "nope.txt").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("nope.txt"), std::string::npos);
}

TEST_F(DemoE2E, UnknownOptionsAndBadValuesExitWithTwo) {
    // The first element spells out its type because the loop variable's list type is deduced from
    // it; the others are then converted. They cover an unknown option, a value that is no number
    // and a missing value.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--fly"}, {"--frames", "lots"}, {"--scene"}}) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
    }
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
    Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.out.rfind("glimmerly ", 0), 0u);
}

TEST_F(DemoE2E, AFailedExpectationOrMissingObjectExitsWithOne) {
    fs::path expect = write("expect.txt", "frames 2\nexpect-log Greet 1\n");
    Outcome r = demo({"--script", expect.string(), "--dump", (dir / "d.json").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("expect.txt:2: expect-log: no log line so far contains 'Greet 1'"),
              std::string::npos)
        << r.err;
    // The outputs asked for are still written, to see what went wrong.
    EXPECT_TRUE(fs::exists(dir / "d.json"));

    // Whether an object exists is known only once the scene runs, so this too ends with 1 rather
    // than 2.
    fs::path click = write("click.txt", "click Canvas/Nothing\n");
    Outcome c = demo({"--script", click.string()}, "data-click");
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("click.txt:1: click: no active object 'Canvas/Nothing'"),
              std::string::npos)
        << c.err;
}

TEST_F(DemoE2E, AMissingSceneContentOrScriptIsAClearErrorAndExitsWithTwo) {
    fs::path log = dir / "run.log";
    // Uses run() because demo() already fixes the scene. The message is looked for in the file
    // given to --log.
    Outcome r = run({"--headless", "--scene", "Nowhere", "--frames", "3", "--data-dir",
                     (dir / "data").string(), "--log", log.string()});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(readFile(log).find("[error] There is no scene 'Nowhere'"), std::string::npos);

    // A folder with a script's name exists but cannot be read as one, unlike the missing script
    // tested earlier.
    fs::create_directories(dir / "folder.txt");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--content", "/nonexistent"}, "--content '/nonexistent' is not a folder"},
        {{"--content", dir.string()}, "holds no scenes folder"},
        {{"--script", (dir / "folder.txt").string()}, "is a folder, not a file"},
        {{"--scene", "../../etc/passwd"}, "--scene expects the name of a scene"},
        {{"--seconds", "1e12"}, "more than 10000000 frames"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // All cases share data-bad because none may create it; once one does, the later cases fail
        // as well.
        args.insert(args.end(), {"--headless", "--data-dir", (dir / "data-bad").string()});
        Outcome bad = run(args);
        EXPECT_EQ(bad.status, 2) << c.args[0];
        EXPECT_NE(bad.err.find(c.error), std::string::npos) << bad.err;
        EXPECT_FALSE(fs::exists(dir / "data-bad")) << "the game started anyway";
    }
    // A wait too long for the frame time is refused with its line before anything starts.
    fs::path wait = write("wait.txt", "frames 1\nwait 1e12\n");
    Outcome w = demo({"--script", wait.string()}, "data-wait");
    EXPECT_EQ(w.status, 2);
    EXPECT_NE(w.err.find("wait.txt: line 2: wait:"), std::string::npos) << w.err;
}

TEST_F(DemoE2E, SettingsFromAScriptAreStoredAndListed) {
    // The value runs to the end of the line, so "Snow White" keeps its space.
    fs::path script =
        write("settings.txt", "setting Sound 1\nsetting Name Snow White\nsetting Price 2.5\n");
    Outcome r = demo({"--script", script.string(), "--dump-settings"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Sound=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Name=Snow White\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Price=2.5\n"), std::string::npos) << r.out;

    // They outlive the run.
    Outcome again = demo({"--frames", "1", "--dump-settings"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("Name=Snow White\n"), std::string::npos) << again.out;
}

}  // namespace
