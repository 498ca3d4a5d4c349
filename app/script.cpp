// Parsing headless input scripts line by line, collecting every error before anything runs.
#include "app/script.h"

#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace glim::app {

namespace {

// Turns script text into checked commands, gathering an error per bad line instead of stopping at
// the first. parseScript cuts the text into lines, a LineParser fills one ScriptCommand from each,
// and checkPointer follows the pressed state from line to line; a command is stored only when both
// accept it. checkSpans is a separate, later pass because it needs the frame time. Names, words
// and rests are views into the caller's text, so what a command keeps is copied into its own
// strings.
constexpr double MaxWaitLogSeconds = 600;

std::string_view trim(std::string_view s) {
    // The carriage return is in the set so that lines ending in CR LF parse like the others.
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

/// Splits off the first word; `rest` keeps the remainder, trimmed.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
    // Expects text without leading blanks, as trim leaves it; a leading blank would yield an empty
    // first word.
    auto end = s.find_first_of(" \t");
    if (end == std::string_view::npos) {
        rest = {};
        return s;
    }
    rest = trim(s.substr(end));
    return s.substr(0, end);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        std::string_view rest;
        out.push_back(firstWord(s, rest));
        s = rest;
    }
    return out;
}

std::optional<double> number(std::string_view w) {
    double v;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up, so "1.5s" is refused. from_chars also reads "inf" and "nan",
    // which the isfinite test turns away.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parses one line into cmd. Failing methods set error and return false, so parse can hand their
// result straight back. By then cmd may be half filled, and parseScript drops it.
struct LineParser {
    ScriptCommand& cmd;
    std::string_view name;
    std::string_view rest;
    std::string error;

    bool fail(std::string why) {
        error = std::string(name) + ": " + why;
        return false;
    }

    // `out` needs room for `count` values. When a later word is bad, the ones before it have
    // already been written.
    bool numbers(std::size_t count, const char* usage, double* out) {
        auto w = words(rest);
        if (w.size() != count) return fail(std::string("expects ") + usage);
        for (std::size_t i = 0; i < count; ++i) {
            auto v = number(w[i]);
            if (!v)
                return fail("'" + std::string(w[i]) + "' is not a number (expects " + usage + ")");
            out[i] = *v;
        }
        return true;
    }

    bool point(Vec2& p) {
        double v[2];
        if (!numbers(2, "X Y", v)) return false;
        p = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        return true;
    }

    bool textArg(const char* usage) {
        if (rest.empty()) return fail(std::string("expects ") + usage);
        cmd.text = std::string(rest);
        return true;
    }

    bool nothing() {
        if (!rest.empty()) return fail("takes no arguments");
        return true;
    }

    bool parse() {
        if (name == "wait") {
            cmd.op = ScriptOp::Wait;
            if (!numbers(1, "SECONDS", &cmd.seconds)) return false;
            if (cmd.seconds < 0) return fail("seconds must not be negative");
            return true;
        }
        if (name == "frames") {
            cmd.op = ScriptOp::Frames;
            auto w = words(rest);
            int n = -1;
            // The word count is tested first, since w[0] exists only when there is a word.
            if (w.size() != 1 || !isIntegerText(w[0], &n) || n < 0 || n > MaxFrames)
                return fail("expects a whole number of frames from 0 to " +
                            std::to_string(MaxFrames));
            cmd.frames = n;
            return true;
        }
        // The comma operator sets the op first and then returns the result of the argument check;
        // the one-line commands below work the same way.
        if (name == "tap") return cmd.op = ScriptOp::Tap, point(cmd.from);
        if (name == "press") return cmd.op = ScriptOp::Press, point(cmd.from);
        if (name == "move") return cmd.op = ScriptOp::Move, point(cmd.from);
        if (name == "release") return cmd.op = ScriptOp::Release, nothing();
        if (name == "drag") {
            cmd.op = ScriptOp::Drag;
            double v[5];
            if (!numbers(5, "X1 Y1 X2 Y2 SECONDS", v)) return false;
            if (v[4] < 0) return fail("seconds must not be negative");
            cmd.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            cmd.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            cmd.seconds = v[4];
            return true;
        }
        if (name == "key") {
            cmd.op = ScriptOp::Key;
            auto w = words(rest);
            if (w.size() != 1) return fail("expects one key name");
            cmd.key = keyFromName(w[0]);
            if (cmd.key == Key::Unknown)
                return fail("unknown key '" + std::string(w[0]) +
                            "' (Escape, Back, A, Space, Return, Up, Down, Left, Right)");
            cmd.text = std::string(w[0]);
            return true;
        }
        if (name == "click") return cmd.op = ScriptOp::Click, textArg("an object path or name");
        if (name == "setting") {
            cmd.op = ScriptOp::Setting;
            std::string_view value;
            // The value is the whole remainder, so it may hold blanks: "setting title two words"
            // gives the key "title" and the value "two words".
            std::string_view key = firstWord(rest, value);
            if (key.empty() || value.empty()) return fail("expects KEY VALUE");
            cmd.text = std::string(key);
            cmd.value = std::string(value);
            return true;
        }
        if (name == "screenshot") return cmd.op = ScriptOp::Screenshot, textArg("a file name");
        if (name == "dump") return cmd.op = ScriptOp::Dump, textArg("a file name");
        if (name == "expect-log") return cmd.op = ScriptOp::ExpectLog, textArg("the text to find");
        if (name == "wait-log") {
            cmd.op = ScriptOp::WaitLog;
            std::string_view text;
            std::string_view limit = firstWord(rest, text);
            auto seconds = number(limit);
            // With no arguments `limit` is empty, which number refuses, so a missing limit and a
            // missing text end in the same message.
            if (!seconds || text.empty()) return fail("expects SECONDS TEXT");
            // Zero is refused here, unlike for wait. The message spells out 600, so it has to
            // change together with MaxWaitLogSeconds.
            if (*seconds <= 0 || *seconds > MaxWaitLogSeconds)
                return fail("seconds must be above 0 and at most 600");
            cmd.seconds = *seconds;
            cmd.text = std::string(text);
            return true;
        }
        error = "unknown command '" + std::string(name) + "'";
        return false;
    }

    // Checks the command against the pointer state left by the lines before it, and updates `held`
    // for press and release alone. Tap, drag and click need the pointer up and leave it so.
    bool checkPointer(bool& held) {
        switch (cmd.op) {
            case ScriptOp::Press:
                if (held) return fail("the pointer is already down (release it first)");
                held = true;
                return true;
            case ScriptOp::Move:
                if (!held) return fail("the pointer is not down (press first)");
                return true;
            case ScriptOp::Release:
                if (!held) return fail("the pointer is not down (press first)");
                held = false;
                return true;
            case ScriptOp::Tap:
            case ScriptOp::Drag:
            case ScriptOp::Click:
                if (held) return fail("the pointer is already down (release it first)");
                return true;
            default:
                return true;
        }
    }
};

}  // namespace

// The spellings have to match those compared in LineParser::parse, as checkSpans puts them into
// its messages. The final "?" is reached only by a value outside the enum.
const char* opName(ScriptOp op) {
    switch (op) {
        case ScriptOp::Wait:
            return "wait";
        case ScriptOp::Frames:
            return "frames";
        case ScriptOp::Tap:
            return "tap";
        case ScriptOp::Press:
            return "press";
        case ScriptOp::Move:
            return "move";
        case ScriptOp::Release:
            return "release";
        case ScriptOp::Drag:
            return "drag";
        case ScriptOp::Key:
            return "key";
        case ScriptOp::Click:
            return "click";
        case ScriptOp::Setting:
            return "setting";
        case ScriptOp::Screenshot:
            return "screenshot";
        case ScriptOp::Dump:
            return "dump";
        case ScriptOp::ExpectLog:
            return "expect-log";
        case ScriptOp::WaitLog:
            return "wait-log";
    }
    return "?";
}

bool isIntegerText(std::string_view text, int* value) {
    if (text.empty()) return false;
    // from_chars takes no plus sign, so one is removed first; a plus alone leaves nothing and is
    // refused.
    std::string_view digits = text.front() == '+' ? text.substr(1) : text;
    if (digits.empty() || digits.front() == '+') return false;
    int v;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // Refuses trailing characters ("12x") and values too large for an int (3000000000). `value` is
    // written only on success, so a caller's default survives a failure.
    if (ec != std::errc() || p != digits.data() + digits.size()) return false;
    if (value) *value = v;
    return true;
}

Script parseScript(std::string_view text) {
    Script script;
    // The pointer's state is known line by line, so a move without a press is caught here too.
    bool held = false;
    std::size_t pos = 0;
    for (int lineNo = 1;; ++lineNo) {
        auto nl = text.find('\n', pos);
        std::string_view line = trim(
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        if (!line.empty() && line.front() != '#') {
            ScriptCommand cmd;
            cmd.line = lineNo;
            LineParser p{cmd, {}, {}, {}};
            p.name = firstWord(line, p.rest);
            // checkPointer runs only for a line that parsed. A press with bad coordinates thus
            // leaves `held` false, and a move after it is reported as well.
            if (p.parse() && p.checkPointer(held))
                script.commands.push_back(std::move(cmd));
            else
                script.errors.push_back("line " + std::to_string(lineNo) + ": " + p.error);
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return script;
}

void checkSpans(Script& script, double dt) {
    for (const ScriptCommand& c : script.commands) {
        // The other commands are passed over: frames was limited while parsing, and wait-log
        // counts real time. New errors go behind those of parseScript, so the list need not be in
        // line order.
        if (c.op != ScriptOp::Wait && c.op != ScriptOp::Drag) continue;
        if (framesForSpan(c.seconds, dt)) continue;
        script.errors.push_back("line " + std::to_string(c.line) + ": " + opName(c.op) + ": " +
                                std::to_string(c.seconds) + " seconds at a frame time of " +
                                std::to_string(dt) + " s is more than " +
                                std::to_string(MaxFrames) + " frames");
    }
}

bool loadScriptFile(const std::string& path, Script& out, std::string& error) {
    std::error_code ec;
    // Tested before opening, because on some systems a folder opens as a stream without an error.
    // The error_code overload keeps a bad path from throwing.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script '" + path + "' is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    std::stringstream text;
    // An empty file inserts nothing and sets failbit on `text`, but only `in` is tested, so it
    // gives a script with no commands and no errors.
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the script '" + path + "'";
        return false;
    }
    // Bad lines are not a failure here: the result is true and the caller must look at out.ok().
    // The temporary string may go afterwards, since Script holds copies.
    out = parseScript(text.str());
    return true;
}

}  // namespace glim::app
