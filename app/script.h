// Headless input scripts: the commands, and the parser that checks a whole script before it runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/math.h"

namespace glim::app {

enum class ScriptOp {
    Wait,
    Frames,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Key,
    Click,
    Setting,
    Screenshot,
    Dump,
    ExpectLog,
    WaitLog,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    /// 1-based line in the script file.
    int line = 0;
    /// wait, drag: seconds of game time; wait-log: seconds of real time.
    double seconds = 0;
    /// frames.
    int frames = 0;
    /// tap, press, move: the point; drag: from here ...
    Vec2 from;
    /// ... to here.
    Vec2 to;
    glim::Key key = glim::Key::Unknown;
    /// click: object path; setting: key; screenshot, dump: file; expect-log, wait-log: text.
    std::string text;
    /// setting: the value as written.
    std::string value;
};

struct Script {
    std::vector<ScriptCommand> commands;
    /// "line N: what is wrong", one per bad line; the script runs only when this is empty.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

Script parseScript(std::string_view text);
/// Adds an error for each wait or drag that would take more frames than a run may (MaxFrames) at
/// frame time `dt`; the frame time is known only once the whole command line is read.
void checkSpans(Script& script, double dt);
/// Reads and parses a script file; false with `error` set when it is not a file that can be read.
bool loadScriptFile(const std::string& path, Script& out, std::string& error);

/// The command as scripts spell it ("expect-log").
const char* opName(ScriptOp op);

/// True when the text is a whole decimal integer that fits in 32 bits ("setting" stores it as one).
bool isIntegerText(std::string_view text, int* value = nullptr);

}  // namespace glim::app
