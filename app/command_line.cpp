// Reading glimmerly's command line, and its --help text.
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>

namespace glim::app {

namespace {

// The whole text must be one number: from_chars skips no leading spaces and stops at the first
// character it can't use, so "1.5s" reads 1.5 and then fails p == end. `out` may already be
// written when this returns false, so callers go by the result alone.
bool parseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan"; isfinite turns them away so the range checks in the
    // callers only meet ordinary numbers.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// `Int` sets the range: a number too large for it comes back as an error code, not wrapped. With
// an unsigned `Int` a minus sign is refused too; with int, "-1" parses and the caller has to check
// the sign.
template <class Int>
bool parseInt(std::string_view text, Int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// The pointer to member lets one loop in parseCommandLine set whichever bool a row names. `name`
// carries its dashes because it is compared with the argument as typed.
struct Flag {
    const char* name;
    bool Options::*member;
};

constexpr Flag Flags[] = {
    {"--headless", &Options::headless},
    {"--dump-settings", &Options::dumpSettings},
    {"--software", &Options::software},
    {"--network", &Options::network},
    {"--version", &Options::version},
    {"--help", &Options::help},
    {"--draw-shots-only", &Options::drawShotsOnly},
};

using ValueReader = std::function<std::string(Options&, const std::string&)>;

// `read` stores the value and returns an empty string, or returns the reason it was refused. The
// reason is a phrase that follows the option's name, as in "--dt expects seconds in (0, 1] (got
// '2')".
struct ValueOption {
    const char* name;
    ValueReader read;
};

// Makes the reader for a plain string option. `member` is captured by value because the lambda
// outlives this call. An empty value is refused, so "--log=" is an error and not a way to unset
// the option.
ValueReader text(std::string Options::*member) {
    return [member](Options& o, const std::string& v) -> std::string {
        if (v.empty()) return "needs a value";
        o.*member = v;
        return {};
    };
}

const std::vector<ValueOption>& valueOptions() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<ValueOption> options = {
        {"--data-dir", text(&Options::dataDir)},
        {"--content", text(&Options::contentDir)},
        {"--scene",
         [](Options& o, const std::string& v) -> std::string {
             if (v.empty()) return "needs a value";
             // Only the form of the name is checked here; whether such a scene exists is found out
             // in GameSession::start.
             if (!isSceneName(v))
                 return "expects the name of a scene in the content's scenes folder, not a path";
             o.scene = v;
             return {};
         }},
        {"--script", text(&Options::script)},
        {"--screenshot", text(&Options::screenshot)},
        {"--dump", text(&Options::dump)},
        {"--log", text(&Options::log)},
        {"--seconds",
         [](Options& o, const std::string& v) -> std::string {
             double s;
             // The parse has to come first: `s` is uninitialised until it succeeds, and || stops
             // before the comparison when it fails. Zero is accepted and leaves `seconds` set,
             // which differs from not giving the option.
             if (!parseDouble(v, s) || s < 0) return "expects a number of seconds >= 0";
             o.seconds = s;
             return {};
         }},
        {"--frames",
         [](Options& o, const std::string& v) -> std::string {
             int n;
             // Both limits are included. Text too large for an int already fails in parseInt, so
             // the comparison with MaxFrames never sees a wrapped number.
             if (!parseInt(v, n) || n < 0 || n > MaxFrames)
                 return "expects a whole number of frames from 0 to " + std::to_string(MaxFrames);
             o.frames = n;
             return {};
         }},
        {"--dt",
         [](Options& o, const std::string& v) -> std::string {
             double s;
             // Zero is excluded because framesForSpan divides by the frame time.
             if (!parseDouble(v, s) || s <= 0 || s > 1) return "expects seconds in (0, 1]";
             o.dt = s;
             return {};
         }},
        {"--seed",
         [](Options& o, const std::string& v) -> std::string {
             std::uint64_t n;
             // `n` is unsigned and 64 bits wide, so parseInt itself refuses "-1" and anything
             // above the type's maximum.
             if (!parseInt(v, n)) return "expects a whole number >= 0";
             o.seed = n;
             return {};
         }},
    };
    return options;
}

// Holds the checks that need more than one option, run once every argument is read because --dt
// may come after --seconds. For example, 100000 seconds at 1/60 is 6,000,000 frames and passes;
// with --dt 0.001 it is 100,000,000 and is refused.
std::string checkTogether(const Options& o) {
    // Tests whether the options were given, not their values, so "--seconds 0 --frames 0" is
    // refused as well.
    if (o.seconds && o.frames) return "give --seconds or --frames, not both";
    if (o.seconds && !framesForSpan(*o.seconds, o.dt))
        return "--seconds " + std::to_string(*o.seconds) + " at a frame time of " +
               std::to_string(o.dt) + " s is more than " + std::to_string(MaxFrames) + " frames";
    return {};
}

}  // namespace

// Kept apart from parseCommandLine, which never looks at the disk. The error_code overloads make a
// missing or unreadable folder come back as false instead of an exception.
std::string checkContentFolder(const Options& o) {
    if (o.contentDir.empty()) return {};
    std::error_code ec;
    if (!std::filesystem::is_directory(o.contentDir, ec))
        return "--content '" + o.contentDir + "' is not a folder";
    if (!std::filesystem::is_directory(std::filesystem::path(o.contentDir) / "scenes", ec))
        return "--content '" + o.contentDir + "' holds no scenes folder";
    return {};
}

std::optional<int> framesForSpan(double seconds, double dt) {
    // Written as a negation so that NaN, for which every comparison is false, also gives 0 frames.
    if (!(seconds > 0)) return 0;
    // A hair under a whole number of frames counts as that number (0.1 s at 1/60 is 6 frames).
    double frames = std::ceil(seconds / dt - 1e-6);
    // Must come before the cast: converting a double that doesn't fit in an int is undefined. The
    // negated form also refuses NaN, and a tiny `dt` that drives the quotient to infinity ends
    // here too.
    if (!(frames <= MaxFrames)) return std::nullopt;
    // The small allowance above can pull a very short span down to zero: 1e-9 s at 1/60 gives 6e-8
    // - 1e-6, which rounds up to 0. max turns that into one frame.
    return std::max(1, static_cast<int>(frames));
}

// Both slash styles are refused on every platform, so "sub/Home" and "sub\Home" fail alike. A NUL
// is refused because a std::string can hold one while C file calls would stop reading the name
// there.
bool isSceneName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Stops at the first problem, leaving in `options` whatever was read before it, so callers must
// look at ok() first. An option given twice keeps its last value: "--frames 10 --frames 20" runs
// 20.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        bool hasInlineValue = false;
        // rfind with position 0 only tests the start of the argument. The split is at the first
        // '=', so "--script=a=b" gives the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasInlineValue = true;
        }

        bool handled = false;
        for (const Flag& f : Flags) {
            if (name != f.name) continue;
            // "--headless=false" is an error; without this test the flag would be switched on
            // despite its value.
            if (hasInlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            o.*f.member = true;
            handled = true;
        }
        if (handled) continue;

        for (const ValueOption& v : valueOptions()) {
            // The loop runs on after a match, so names in the table must stay unique: a second row
            // with the same name would take yet another argument as its value.
            if (name != v.name) continue;
            if (!hasInlineValue) {
                if (i + 1 >= args.size()) {
                    result.error = name + " needs a value";
                    return result;
                }
                // Takes the next argument whatever it looks like and steps past it, so the outer
                // loop doesn't read it as an option. "--seconds -1" therefore reaches the reader
                // and gets its range message.
                value = args[++i];
            }
            if (std::string why = v.read(o, value); !why.empty()) {
                result.error = name + " " + why + " (got '" + value + "')";
                return result;
            }
            handled = true;
        }
        // Bare words end up here as well, since there are no positional arguments. The message
        // shows `arg`, with any "=value" part, as it was typed.
        if (!handled) {
            result.error = "unknown option '" + arg + "' (see --help)";
            return result;
        }
    }
    // An empty result here is what makes ok() true.
    result.error = checkTogether(o);
    return result;
}

// The text is written by hand, apart from the tables above. A new option, or a change to
// MaxFrames, DefaultRunSeconds or a default in Options, has to be repeated here.
std::string helpText() {
    return R"(Usage: glimmerly [options]

Plays Glimmerly in a window. With --headless it runs without a window or sound
device, steps the game at a fixed frame time, and can follow a script of input
and write screenshots and a state dump. --script, --seconds and --frames imply
--headless. With no display ($DISPLAY and $WAYLAND_DISPLAY unset) a plain run
plays the headless demo instead and writes a screenshot a second of game time to
build/screenshots/ under the current folder.

Options:
  --headless          run without a window or sound device
  --data-dir DIR      persistent data folder (default $XDG_DATA_HOME/glimmerly,
                      else ~/.local/share/glimmerly)
  --content DIR       content root holding scenes/ and the art (default: the
                      installed share/glimmerly beside the program's folder, else
                      the build tree's content)
  --scene NAME        start scene (default Home)
  --seconds S         headless: seconds of game to run (default 5; with a script:
                      extra time after it, default none)
  --frames N          headless: frames to run instead of --seconds
  --dt SECONDS        headless: frame time (default 1/60)
  --seed N            seed of the game's random draws (headless default 1; a
                      window run seeds from the clock unless given)
  --script FILE       headless: follow the input script in FILE (see below)
  --screenshot FILE   write a PNG of the last frame at the end
  --dump FILE         write the loaded scenes and objects as JSON at the end
  --log FILE          write every log line, with its level, to FILE
  --dump-settings     print every settings key and value at exit (key=value)
  --software          window: draw with the software renderer
  --draw-shots-only   headless: draw only the frames a screenshot is taken of
                      (long scripts run faster; the game plays the same)
  --network           headless: send HTTP requests for real (the connectivity
                      probe); by default a stand-in answers every one as online
  --version           print the version and exit
  --help              print this text and exit

Script lines (one command per line; lines starting with # are comments).
Coordinates are logical screen pixels (1080 x 1920), origin bottom left.
  wait SECONDS            run frames for this much game time
  frames N                run N frames
  tap X Y                 press and release (two frames)
  press X Y               put the pointer down and hold it (one frame)
  move X Y                move the held pointer (one frame)
  release                 lift the pointer where it is (one frame)
  drag X1 Y1 X2 Y2 S      press, move in a straight line for S seconds, release
  key NAME                tap a key: Escape (or Back), A, Space, Return, Up,
                          Down, Left, Right
  click PATH              tap the centre of an object, found by hierarchy path
                          ("Canvas/Play") or name: a UI element's rectangle, or
                          an object's position through the main camera
  setting KEY VALUE       write a setting (an integer when VALUE is one, else
                          the text)
  screenshot FILE         write a PNG of the current frame
  dump FILE               write the state dump as JSON
  expect-log TEXT         fail (exit 1) unless some log line so far holds TEXT
  wait-log SECONDS TEXT   run frames until a log line holds TEXT; fail (exit 1)
                          after SECONDS of real time (at most 600)

A run, and each wait, drag or frames line, is at most 10,000,000 frames; longer
ones are refused.

Exit status: 0 done; 1 a script expectation or step failed, the start scene has
errors, or no game content was found; 2 bad options or script (errors name the
line, and nothing runs), or no such start scene.
)";
}

}  // namespace glim::app
