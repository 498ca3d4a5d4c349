// HeadlessRunner: steps the game at a fixed frame time, follows an input script, and writes
// screenshots, state dumps and the settings.
#pragma once

#include <filesystem>
#include <string>

#include "app/script.h"
#include "engine/core/math.h"

namespace glim::app {

struct Options;
class GameSession;
class FrameTarget;
class SceneRenderer;

class HeadlessRunner {
  public:
    /// `renderer` may be null (nothing is drawn; screenshots fail).
    HeadlessRunner(GameSession& session, FrameTarget* target, SceneRenderer* renderer, double dt);

    /// Runs the commands in order; 0 when all ran (or the game quit on the way), 1 when a
    /// command failed (the message is logged as an error, naming `scriptName` and the line).
    int run(const Script& script, const std::string& scriptName);
    /// Runs up to `frames` frames; false when the game asked to quit.
    bool runFrames(int frames);
    bool runSeconds(double seconds);

    /// Off: frames are stepped without drawing and a screenshot draws the frame it writes.
    void setDrawsEveryFrame(bool on) { drawsEveryFrame_ = on; }

    bool writeScreenshot(const std::filesystem::path& file);
    bool writeDump(const std::filesystem::path& file);

    int framesRun() const { return framesRun_; }
    bool quit() const;

    /// Frames a span of game time takes at this frame time (at least 1 for a positive span).
    int framesFor(double seconds) const;

  private:
    bool frame();
    bool runCommand(const ScriptCommand& cmd, std::string& error);
    bool tap(Vec2 p);
    bool findClickPoint(const std::string& path, Vec2& out, std::string& error) const;

    GameSession& session_;
    FrameTarget* target_;
    SceneRenderer* renderer_;
    double dt_;
    int framesRun_ = 0;
    bool drawsEveryFrame_ = true;
    Vec2 pointer_;
};

/// A whole headless run from the command line: start-up, the script (already checked) or the
/// timed run, then the outputs asked for. `demoFolder` non-empty: also a screenshot there every
/// second of game time. Returns the exit status.
int runHeadless(const Options& options, const Script* script,
                const std::filesystem::path& demoFolder = {});

}  // namespace glim::app
