// Command-line options of glimmerly: window or headless run, content, time, script and outputs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glim::app {

struct Options {
    bool headless = false;
    /// Persistent data folder; empty = the platform default.
    std::string dataDir;
    /// Content root; empty = found beside the program (see content_location.h).
    std::string contentDir;
    std::string scene = "Home";
    /// How long to run when no script drives the run (with a script: extra time after it).
    std::optional<double> seconds;
    std::optional<int> frames;
    /// Seconds of one headless frame.
    double dt = 1.0 / 60.0;
    std::optional<std::uint64_t> seed;
    std::string script;
    std::string screenshot;
    std::string dump;
    std::string log;
    bool dumpSettings = false;
    /// Window mode: draw with the software renderer (the same pixels as headless runs).
    bool software = false;
    /// Headless: draw only the frames a screenshot is written of; the game runs the same.
    bool drawShotsOnly = false;
    /// Headless: use the real HTTP client instead of the stand-in that answers "online".
    bool network = false;
    bool version = false;
    bool help = false;
};

struct CommandLine {
    Options options;
    /// Empty when the arguments were understood.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name. Values follow their option as the next argument
/// or after '=' ("--frames 10", "--frames=10"). Also refused: a run longer than MaxFrames and a
/// scene given as a path.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// Empty when --content is unset or names a folder holding a scenes folder; else the error.
std::string checkContentFolder(const Options& options);

/// The text of --help.
std::string helpText();

/// Seconds of the run when there is no script and no --seconds/--frames.
inline constexpr double DefaultRunSeconds = 5.0;

/// Most frames a run, or one script command, may ask for: 46 hours of game at 60 frames a
/// second. Larger spans are refused before anything runs rather than cut short.
inline constexpr int MaxFrames = 10'000'000;

/// Frames `seconds` of game time take at frame time `dt` (at least 1 for a positive span);
/// nothing when that is more than MaxFrames.
std::optional<int> framesForSpan(double seconds, double dt);

/// True for a scene name: one file name of the scenes folder, never a path.
bool isSceneName(const std::string& name);

}  // namespace glim::app
