// The command line: values in both spellings, defaults, and the errors that stop a run.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace glim::app {
namespace {

// Feeds argument lists straight to parseCommandLine and checks the options or the error that come
// back, without starting a program. Good lists must fill the matching fields, an empty list must
// give the defaults, and bad ones must fail with a message that names the culprit. The last two
// tests cover framesForSpan, which turns a span of seconds into a frame count up to MaxFrames, and
// the help text.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // The list mixes "--name value" with "--name=value", and puts flags that take no value at both
    // ends, so a flag must not swallow the argument after it.
    CommandLine cl = parseCommandLine({"--headless", "--data-dir", "/tmp/d", "--content=/c",
                                       "--scene", "Demo", "--frames=12", "--dt", "0.02", "--seed",
                                       "42", "--script", "s.txt", "--screenshot", "a.png",
                                       "--dump=d.json", "--log", "l.txt", "--dump-settings"});
    // The field checks below mean nothing after a failed parse, so the test stops here and prints
    // the parser's own message.
    ASSERT_TRUE(cl.ok()) << cl.error;
    const Options& o = cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_EQ(o.frames, 12);
    // A run length is given in frames or in seconds, not both, so asking for 12 frames leaves the
    // seconds unset.
    EXPECT_FALSE(o.seconds);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.dump, "d.json");
    EXPECT_EQ(o.log, "l.txt");
    EXPECT_TRUE(o.dumpSettings);
}

TEST(CommandLine, DefaultsWithNoArguments) {
    CommandLine cl = parseCommandLine({});
    ASSERT_TRUE(cl.ok());
    EXPECT_FALSE(cl.options.headless);
    EXPECT_EQ(cl.options.scene, "Home");
    EXPECT_DOUBLE_EQ(cl.options.dt, 1.0 / 60.0);
    // The seed and both run lengths stay empty rather than zero, so a caller can tell "not given"
    // from a given value.
    EXPECT_FALSE(cl.options.seed);
    EXPECT_FALSE(cl.options.seconds);
    EXPECT_FALSE(cl.options.frames);
}

TEST(CommandLine, RejectsBadArgumentsNamingThem) {
    // One bad argument list and a piece of text its error must contain; the rest of the wording is
    // free to change.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The frame limit is checked on the span divided by the time step, whichever comes first on
    // the line: 10 s at 1e-9 s is 1e10 frames in both orders. At the default step, 3.6e7 s is
    // 2.16e9 frames, just past what a signed 32-bit count can hold.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"headless"}, "headless"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene="}, "--scene"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "2.5"}, "--frames"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "5"}, "--dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--seconds", "1", "--frames", "2"}, "not both"},
        // Spans a frame count cannot hold are refused, not wrapped round into a frame or two.
        {{"--seconds", "1e12"}, "more than 10000000 frames"},
        {{"--seconds", "3.6e7"}, "more than 10000000 frames"},
        {{"--dt", "1e-9", "--seconds", "10"}, "more than 10000000 frames"},
        {{"--seconds", "10", "--dt", "1e-9"}, "more than 10000000 frames"},
        {{"--frames", "10000001"}, "--frames"},
        {{"--scene", "../../etc/passwd"}, "not a path"},
        {{"--scene", "scenes/Home"}, "not a path"},
        {{"--scene", ".."}, "not a path"},
    };
    for (const Case& c : cases) {
        CommandLine cl = parseCommandLine(c.args);
        EXPECT_FALSE(cl.ok()) << c.args[0];
        EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << cl.error;
    }
}

TEST(CommandLine, LongRunsUpToTheFrameLimitAreRunAsAsked) {
    CommandLine hour = parseCommandLine({"--seconds", "3600"});
    ASSERT_TRUE(hour.ok()) << hour.error;
    // 3600 s at 60 frames a second is 216,000 frames, far below the limit.
    EXPECT_EQ(framesForSpan(3600, 1.0 / 60), 216000);
    // 10,000,000 frames at 1/60 s is 166,666.67 s: the last whole frame fits, the next does not.
    EXPECT_EQ(framesForSpan(MaxFrames / 60.0, 1.0 / 60), MaxFrames);
    // One second more is 60 frames over the limit, and the answer is empty instead of a clamped
    // count.
    EXPECT_EQ(framesForSpan(MaxFrames / 60.0 + 1, 1.0 / 60), std::nullopt);
    EXPECT_EQ(framesForSpan(0.001, 1.0 / 60), 1) << "a positive span is at least a frame";
    // The limit itself is accepted; 10000001 is among the rejected cases above.
    EXPECT_TRUE(parseCommandLine({"--frames", "10000000"}).ok());
}

TEST(CommandLine, HelpListsEveryOptionAndScriptCommand) {
    std::string help = helpText();
    // Each word is looked for on its own, so the help may be reordered or reworded as long as the
    // names stay; a failure prints the missing one.
    for (const char* word : {"--headless",
                             "--data-dir",
                             "--content",
                             "--scene",
                             "--seconds",
                             "--frames",
                             "--dt",
                             "--seed",
                             "--script",
                             "--screenshot",
                             "--dump",
                             "--log",
                             "--dump-settings",
                             "--version",
                             "--help",
                             "wait",
                             "frames N",
                             "tap",
                             "press",
                             "move",
                             "release",
                             "drag",
                             "key",
                             "click",
                             "setting",
                             "screenshot FILE",
                             "dump FILE",
                             "expect-log"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace glim::app
