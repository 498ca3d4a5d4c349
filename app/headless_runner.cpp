// Running the game without a window: fixed frames, scripted input, pictures and dumps.
#include "app/headless_runner.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/frame_screen_capture.h"
#include "app/frame_target.h"
#include "app/game_session.h"
#include "app/renderer.h"
#include "app/state_dump.h"
#include "app/stop_signals.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/services/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace glim::app {

namespace {
// The finger a script drives, as the mouse would in a window.
constexpr int ScriptFinger = 0;
}  // namespace

// Steps the game session by a fixed frame time with no window, feeds it scripted finger and key
// input, and writes pictures and state dumps. runHeadless builds the session, the offscreen target
// and the renderer, hands them to a HeadlessRunner, plays the script, then the timed frames, and
// last writes the outputs asked for. Script commands act on the game through its Input, and a
// frame is stepped after each change so the game can react to it. All stepping goes through
// frame(), which looks for a quit request or stop signal before and after. A session that failed
// to start is not stepped.
HeadlessRunner::HeadlessRunner(GameSession& session, FrameTarget* target, SceneRenderer* renderer,
                               double dt)
    : session_(session), target_(target), renderer_(renderer), dt_(dt) {}

bool HeadlessRunner::quit() const {
    return session_.quitRequested() || stopSignal() != 0;
}

int HeadlessRunner::framesFor(double seconds) const {
    // Spans are checked against the limit before a run starts; this only keeps the count sane.
    return framesForSpan(seconds, dt_).value_or(MaxFrames);
}

// Once the run is to stop, no frame is stepped. A frame in which the game asks to quit has been
// stepped and counted, yet gives false, so callers stop right after it.
bool HeadlessRunner::frame() {
    if (quit()) return false;
    session_.frame(static_cast<float>(dt_));
    ++framesRun_;
    return !quit();
}

// With a count of 0 no frame runs, and the result only tells whether the game is still going.
bool HeadlessRunner::runFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!frame()) return false;
    return !quit();
}

bool HeadlessRunner::runSeconds(double seconds) {
    return runFrames(framesFor(seconds));
}

// Press and lift get a frame each, so the game has one whole frame with the finger down. If it
// quits in the first, the lift is not fed.
bool HeadlessRunner::tap(Vec2 p) {
    Input& in = session_.runtime().input();
    pointer_ = p;
    in.feedPointerDown(ScriptFinger, p);
    if (!frame()) return false;
    in.feedPointerUp(ScriptFinger, p);
    return frame();
}

// With drawing on and at least one frame run, the target already holds the latest picture and is
// written as it stands; otherwise the picture is drawn here first, without stepping the game.
bool HeadlessRunner::writeScreenshot(const std::filesystem::path& file) {
    if (!target_ || !renderer_) {
        log::error("No frame to write to '{}': nothing is drawn in this run", file.string());
        return false;
    }
    // Before the first frame there is no picture yet; without drawing, none at all.
    if (framesRun_ == 0 || !drawsEveryFrame_) {
        EventSystem::get().applyLayout();
        renderer_->drawFrame();
    }
    if (!target_->writePng(file)) return false;
    log::info("Wrote screenshot '{}'", file.string());
    return true;
}

bool HeadlessRunner::writeDump(const std::filesystem::path& file) {
    if (!writeStateDump(session_.runtime(), file)) return false;
    log::info("Wrote state dump '{}'", file.string());
    return true;
}

// A UI element is clicked at the centre of its screen rectangle, another object where the main
// camera projects its position. `out` is set only on success and `error` only on failure.
bool HeadlessRunner::findClickPoint(const std::string& path, Vec2& out, std::string& error) const {
    GameObject* g = GameObject::find(path);
    if (!g) {
        error = "no active object '" + path + "'";
        return false;
    }
    if (auto* rt = g->getComponent<RectTransform>()) {
        Rect r = rt->screenRect();
        if (r.width <= 0 && r.height <= 0) {
            error = "'" + path + "' is not on screen";
            return false;
        }
        out = r.center();
        return true;
    }
    Camera* cam = Camera::main();
    if (!cam) {
        error = "'" + path + "' is not a UI element and there is no main camera";
        return false;
    }
    Vec3 s = cam->worldToScreenPoint(g->transform().position());
    out = s.xy();
    return true;
}

// False means the command failed and `error` says why. A quit in the middle of a command is not a
// failure: it gives true, and run() notices the quit before the next command.
bool HeadlessRunner::runCommand(const ScriptCommand& c, std::string& error) {
    Input& in = session_.runtime().input();
    switch (c.op) {
        case ScriptOp::Wait:
            runSeconds(c.seconds);
            return true;
        case ScriptOp::Frames:
            runFrames(c.frames);
            return true;
        case ScriptOp::Tap:
            tap(c.from);
            return true;
        case ScriptOp::Press:
            // Remembered because a release carries no position of its own: it lifts the finger
            // where the last press, move, tap or drag step left it.
            pointer_ = c.from;
            in.feedPointerDown(ScriptFinger, c.from);
            frame();
            return true;
        case ScriptOp::Move:
            pointer_ = c.from;
            in.feedPointerMove(ScriptFinger, c.from);
            frame();
            return true;
        case ScriptOp::Release:
            in.feedPointerUp(ScriptFinger, pointer_);
            frame();
            return true;
        case ScriptOp::Drag: {
            in.feedPointerDown(ScriptFinger, c.from);
            if (!frame()) return true;
            // At least one step, so even a drag of no duration moves to its end before lifting.
            // With n = 4, a drag from x 0 to x 100 moves to 25, 50, 75 and 100; with the press and
            // the lift that makes n + 2 frames.
            int n = std::max(1, framesFor(c.seconds));
            for (int i = 1; i <= n; ++i) {
                float t = static_cast<float>(i) / static_cast<float>(n);
                pointer_ = c.from + (c.to - c.from) * t;
                in.feedPointerMove(ScriptFinger, pointer_);
                if (!frame()) return true;
            }
            in.feedPointerUp(ScriptFinger, c.to);
            frame();
            return true;
        }
        case ScriptOp::Key:
            in.feedKeyTap(c.key);
            frame();
            return true;
        case ScriptOp::Click: {
            Vec2 p;
            if (!findClickPoint(c.text, p, error)) return false;
            log::info("click '{}' at ({}, {})", c.text, p.x, p.y);
            tap(p);
            return true;
        }
        case ScriptOp::Setting: {
            int v;
            // A value that reads as an integer is stored as one, any other as text.
            if (isIntegerText(c.value, &v))
                SettingsStore::current().setInt(c.text, v);
            else
                SettingsStore::current().setString(c.text, c.value);
            return true;
        }
        case ScriptOp::Screenshot:
            if (!writeScreenshot(c.text)) {
                error = "cannot write '" + c.text + "'";
                return false;
            }
            return true;
        case ScriptOp::Dump:
            if (!writeDump(c.text)) {
                error = "cannot write '" + c.text + "'";
                return false;
            }
            return true;
        case ScriptOp::ExpectLog:
            // Looks only at what is logged by now and steps no frame; wait-log is the one that
            // lets the game go on.
            if (!log::contains(c.text)) {
                error = "no log line so far contains '" + c.text + "'";
                return false;
            }
            return true;
        case ScriptOp::WaitLog: {
            // Real time, not game time: what it waits for (a network answer) runs on a clock of
            // its own, and the frames go on meanwhile.
            const auto start = std::chrono::steady_clock::now();
            const auto limit = std::chrono::duration<double>(c.seconds);
            int frames = 0;
            // The log is checked before the clock, so a line that is already there passes with 0
            // frames. The limit is tested once per frame, so a slow frame can overrun it. A quit
            // while waiting ends the command without an error.
            while (!log::contains(c.text)) {
                if (std::chrono::steady_clock::now() - start > limit) {
                    error = "no log line contained '" + c.text + "' within " +
                            std::to_string(c.seconds) + " s (" + std::to_string(frames) +
                            " frames)";
                    return false;
                }
                if (!frame()) return true;
                ++frames;
            }
            log::info("wait-log: '{}' after {} frames", c.text, frames);
            return true;
        }
    }
    return true;
}

// Stops at the first command that fails, leaving the later ones unrun.
int HeadlessRunner::run(const Script& script, const std::string& scriptName) {
    for (const ScriptCommand& c : script.commands) {
        if (quit()) {
            log::info("{}:{}: the game quit; the rest of the script is skipped", scriptName,
                      c.line);
            return 0;
        }
        std::string error;
        if (!runCommand(c, error)) {
            log::error("{}:{}: {}: {}", scriptName, c.line, opName(c.op), error);
            return 1;
        }
    }
    return 0;
}

}  // namespace glim::app

namespace glim::app {

int runHeadless(const Options& o, const Script* script, const std::filesystem::path& demoFolder) {
    // No display and no sound device, whatever the environment offers.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A failed start of SDL is only a warning: the run goes on, and if the target cannot be made
    // either, it does so without drawing.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) log::warning("SDL: {}", SDL_GetError());

    int status = 0;
    {
        SessionConfig cfg;
        cfg.dataDir = o.dataDir;
        cfg.contentDir = o.contentDir;
        cfg.startScene = o.scene;
        // A fixed default, so runs that name no seed all start from the same one.
        cfg.seed = o.seed.value_or(1);
        cfg.headless = true;
        cfg.realNetwork = o.network;
        // Declared before the target and the renderer, so it is destroyed after them. Whatever it
        // holds that refers to them must be taken out before this block ends.
        GameSession session(cfg);

        OffscreenTarget target(Screen::DefaultWidth, Screen::DefaultHeight);
        std::unique_ptr<SceneRenderer> renderer;
        if (target.ok()) renderer = std::make_unique<SceneRenderer>(target);

        StartResult started = session.start(nullptr);
        if (started != StartResult::Started) {
            // A start scene that is not there is a bad option; one that is broken, a failure.
            status = started == StartResult::NoSuchScene ? 2 : 1;
            std::cerr << "glimmerly: cannot start the scene '" << o.scene << "' (see the log)\n";
        }
        Services::set<ScreenCapture>(std::make_shared<FrameScreenCapture>(target));
        if (renderer && !o.drawShotsOnly)
            session.runtime().system<RenderPhase>().setDraw([&] { renderer->drawFrame(); });

        // A null target or renderer makes writeScreenshot fail with a logged error instead of
        // drawing.
        HeadlessRunner runner(session, target.ok() ? &target : nullptr, renderer.get(), o.dt);
        runner.setDrawsEveryFrame(!o.drawShotsOnly);
        if (script && status == 0) status = runner.run(*script, o.script);

        if (status == 0) {
            // A frame count in the options wins over a span in seconds. With neither, a run with a
            // script adds a span of 0 seconds, and one without a script takes DefaultRunSeconds.
            double seconds = o.seconds.value_or(script ? 0.0 : DefaultRunSeconds);
            int frames = o.frames.value_or(runner.framesFor(seconds));
            if (!demoFolder.empty()) {
                // The last step takes what remains: 150 frames at 60 per picture run as 60, 60 and
                // 30 and number their files 1, 2 and 3. The lower bound of 1 matters, since with
                // steps of 0 `done` would never advance.
                int perShot = std::max(1, runner.framesFor(1.0));
                int shot = 0;
                for (int done = 0; done < frames && !runner.quit();) {
                    int n = std::min(perShot, frames - done);
                    runner.runFrames(n);
                    done += n;
                    runner.writeScreenshot(demoFolder /
                                           (o.scene + "-" + std::to_string(++shot) + ".png"));
                }
            } else {
                runner.runFrames(frames);
            }
        }

        // Replaces any earlier status with 128 plus the signal number, as shells report it: signal
        // 15 gives 143.
        if (int signal = stopSignal()) {
            // Asked to stop: no outputs, only the settings (written as the session closes).
            log::info("Stopped by signal {} after {} frames", signal, runner.framesRun());
            status = 128 + signal;
        } else {
            // The outputs are tried even after a failed start or script. Their own failure sets
            // the status only while it is still 0, so the first cause is the one reported.
            if (!o.screenshot.empty() && !runner.writeScreenshot(o.screenshot) && status == 0)
                status = 1;
            if (!o.dump.empty() && !runner.writeDump(o.dump) && status == 0) status = 1;
        }
        if (o.dumpSettings) printSettings(std::cout);
        // The draw callback captures `renderer` by reference, and the session outlives that
        // variable, so the callback is cleared first.
        session.runtime().system<RenderPhase>().setDraw({});
        // The capture service was made from `target`, which ends with this block, so it is taken
        // out of the services before that.
        Services::reset<ScreenCapture>();
    }
    // Only after the block above, whose end destroys the session, renderer and target, so that
    // nothing of theirs is released after SDL has shut down.
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace glim::app
