// Script parsing: every command's arguments, and errors with their line numbers before anything
// runs.
#include "app/script.h"

#include <gtest/gtest.h>

namespace glim::app {
namespace {

TEST(Script, ParsesEveryCommandWithItsLine) {
    Script s = parseScript(
        "# a comment\n"
        "\n"
        "wait 0.5\n"
        "frames 3\n"
        "tap 540 400\n"
        "press 10 20\n"
        "  move 30.5 40\n"
        "release\n"
        "drag 1 2 3 4 0.25\n"
        "key back\n"
        "click Canvas/Play Button\n"
        "setting Sound 1\n"
        "setting Name Snow White\n"
        "screenshot out/a.png\n"
        "dump out/d.json\n"
        "expect-log Greet 1   \r\n");
    // The streamed message is evaluated only when the assertion fails, so errors[0] is not read
    // from an empty list on success.
    ASSERT_TRUE(s.ok()) << s.errors[0];
    // Must stop the test on a mismatch, because everything below indexes up to c[13].
    ASSERT_EQ(s.commands.size(), 14u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_EQ(c[2].from, (Vec2{540, 400}));
    EXPECT_EQ(c[3].op, ScriptOp::Press);
    EXPECT_EQ(c[4].from, (Vec2{30.5f, 40}));
    // The indented move still parses, and its line counts from the top of the text: it is the
    // fifth command but the seventh line.
    EXPECT_EQ(c[4].line, 7);
    EXPECT_EQ(c[5].op, ScriptOp::Release);
    EXPECT_EQ(c[6].from, (Vec2{1, 2}));
    EXPECT_EQ(c[6].to, (Vec2{3, 4}));
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.25);
    EXPECT_EQ(c[7].key, Key::Escape);
    EXPECT_EQ(c[8].text, "Canvas/Play Button");
    EXPECT_EQ(c[9].text, "Sound");
    EXPECT_EQ(c[9].value, "1");
    // Only the first word after the command is the key; the rest of the line, spaces included, is
    // the value.
    EXPECT_EQ(c[10].value, "Snow White");
    EXPECT_EQ(c[11].text, "out/a.png");
    EXPECT_EQ(c[12].op, ScriptOp::Dump);
    EXPECT_EQ(c[13].op, ScriptOp::ExpectLog);
    // The trailing spaces and carriage return are dropped, while the space inside the text stays.
    EXPECT_EQ(c[13].text, "Greet 1");
    EXPECT_EQ(c[13].line, 16);
}

TEST(Script, ReportsEveryBadLineByNumber) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // Each row pairs a bad line with a fragment its error must contain. The move and release rows
    // are well formed and fail only because no press came before them. A wait-log whose seconds
    // are not a number gets the usage message, unlike wait.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait: expects SECONDS"},
        {"wait soon", "'soon' is not a number"},
        {"wait -1", "must not be negative"},
        {"wait inf", "not a number"},
        {"frames 2.5", "whole number"},
        {"frames -1", "whole number"},
        {"tap 10", "tap: expects X Y"},
        {"tap 10 20 30", "expects X Y"},
        {"tap x 20", "'x' is not a number"},
        {"release now", "takes no arguments"},
        {"move 1 2", "not down"},
        {"release", "not down"},
        {"drag 1 2 3 4", "X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 4 -1", "must not be negative"},
        {"key Banana", "unknown key 'Banana'"},
        {"key", "one key name"},
        {"click", "an object path"},
        {"setting Sound", "KEY VALUE"},
        {"screenshot", "a file name"},
        {"expect-log", "the text to find"},
        {"wait-log", "expects SECONDS TEXT"},
        {"wait-log 5", "expects SECONDS TEXT"},
        {"wait-log soon done", "expects SECONDS TEXT"},
        {"wait-log 0 done", "above 0 and at most 600"},
        {"wait-log 1e12 done", "above 0 and at most 600"},
    };
    for (const Case& c : cases) {
        // Two good lines first, so the number must be counted, not assumed.
        Script s = parseScript(std::string("wait 1\n# note\n") + c.line + "\nframes 1\n");
        // Exactly one error means the good lines around the bad one add none, and parsing it
        // causes no follow-on error.
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(s.errors[0].rfind("line 3: ", 0), 0u) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.mentions), std::string::npos) << s.errors[0];
    }
}

// Parsing accepts all of these lines, since a span in seconds becomes a frame count only once the
// frame time is known. At 1/60 s, wait 3600 is 216,000 frames and passes; at 1e-9 s, wait 10 is
// 10,000,000,000 and is refused.
TEST(Script, WaitsAndDragsBeyondTheFrameLimitAreRefused) {
    struct Case {
        const char* line;
        double dt;
        bool ok;
    };
    const Case cases[] = {
        {"wait 1e12", 1.0 / 60, false},
        {"drag 1 2 3 4 1e12", 1.0 / 60, false},
        {"wait 10", 1e-9, false},
        {"wait 3600", 1.0 / 60, true},
        {"drag 1 2 3 4 60", 1.0 / 60, true},
    };
    for (const Case& c : cases) {
        Script s = parseScript(std::string("frames 1\n") + c.line + "\n");
        ASSERT_TRUE(s.ok()) << c.line;
        // Adds its errors to the same script, so ok() can turn false after a successful parse.
        checkSpans(s, c.dt);
        EXPECT_EQ(s.ok(), c.ok) << c.line;
        if (!c.ok) {
            ASSERT_EQ(s.errors.size(), 1u);
            EXPECT_EQ(s.errors[0].rfind("line 2: ", 0), 0u) << s.errors[0];
            EXPECT_NE(s.errors[0].find("more than 10000000 frames"), std::string::npos);
        }
    }
    // A frames count needs no frame time, so one past the limit already fails in the parser.
    EXPECT_FALSE(parseScript("frames 10000001\n").ok());
}

TEST(Script, CollectsAllErrorsAndFollowsThePointer) {
    Script s = parseScript(
        "press 1 1\n"
        "press 2 2\n"  // already down
        "tap 3 3\n"    // a tap while holding
        "release\n"
        "move 4 4\n"  // nothing held any more
        "bogus\n");
    ASSERT_EQ(s.errors.size(), 4u);
    EXPECT_NE(s.errors[0].find("line 2: press: the pointer is already down"), std::string::npos);
    EXPECT_NE(s.errors[1].find("line 3: tap"), std::string::npos);
    EXPECT_NE(s.errors[2].find("line 5: move: the pointer is not down"), std::string::npos);
    EXPECT_NE(s.errors[3].find("line 6: unknown command"), std::string::npos);
}

// The largest 32-bit int is accepted, and one more is reported as not an integer instead of
// wrapping.
TEST(Script, SettingValuesAreIntegersOnlyWhenWhollyIntegers) {
    struct Case {
        const char* text;
        bool integer;
        int value;
    };
    const Case cases[] = {{"0", true, 0},           {"-12", true, -12},
                          {"+7", true, 7},          {"2147483647", true, 2147483647},
                          {"2147483648", false, 0}, {"1.0", false, 0},
                          {"1e3", false, 0},        {"12abc", false, 0},
                          {"", false, 0},           {"+", false, 0},
                          {"0,1,1", false, 0},      {"--1", false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(isIntegerText(c.text, &v), c.integer) << c.text;
        // The value is compared only for accepted text; the 0 in the other rows is a filler.
        if (c.integer) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace glim::app
