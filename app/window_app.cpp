// The window loop: events in, a frame of measured (capped) time, the logical frame scaled out.
#include "app/window_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "app/command_line.h"
#include "app/frame_screen_capture.h"
#include "app/frame_target.h"
#include "app/game_session.h"
#include "app/input_mapper.h"
#include "app/renderer.h"
#include "app/sdl_audio_backend.h"
#include "app/state_dump.h"
#include "app/stop_signals.h"
#include "app/window_frame.h"
#include "app/window_identity.h"
#include "engine/core/log.h"
#include "engine/gfx/screen.h"
#include "engine/services/services.h"

namespace glim::app {

namespace {

// The 540 x 960 start size is 9:16 upright, the same shape as the 135 x 240 minimum set in
// runWindow. Both are in window units; on a high-DPI display the output can have more pixels than
// that.
constexpr int WindowWidth = 540;
constexpr int WindowHeight = 960;
/// Longest frame time the game sees: a stall (a dragged window, a breakpoint) is not a jump.
constexpr double MaxFrameSeconds = 0.1;

/// The logical frame as a render-target texture of the window's renderer.
class WindowTarget : public FrameTarget {
  public:
    // The constructor can leave the target without a texture; ok() tells, and the window loop asks
    // it before showing the frame.
    WindowTarget(SDL_Renderer* r, int w, int h) : renderer_(r), width_(w), height_(h) {
        recreate();
    }
    SDL_Renderer* renderer() override { return renderer_; }
    // With no texture this selects the window itself, since a null target means the default one in
    // SDL.
    void bind() override { SDL_SetRenderTarget(renderer_, texture_.get()); }
    int width() const override { return width_; }
    int height() const override { return height_; }
    SDL_Texture* texture() const { return texture_.get(); }
    bool ok() const { return texture_ != nullptr; }
    // Used at construction and again after a device reset. The scale mode belongs to the texture,
    // so each new one must be given it again.
    void recreate() {
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_TARGET, width_, height_));
        if (!texture_)
            log::error("Cannot make the frame texture: {}", SDL_GetError());
        else
            SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    }

  private:
    // Borrowed, not owned: the renderer has to outlive this object, because the texture belongs to
    // it.
    SDL_Renderer* renderer_;
    int width_, height_;
    TexturePtr texture_;
};

}  // namespace

// Sets up window, renderer, frame target and session in that order, then loops over events, game
// frame and presentation. Returns 0 after a normal end, 1 on a failure, 2 when the start scene
// does not exist, and 128 plus the signal number when a signal stopped it.
int runWindow(const Options& o) {
    // Mouse input is not repeated as touch events, while a touch also arrives as mouse events.
    // Android's back button comes in as a key press instead of leaving the game.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    nameForDesktop();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "glimmerly: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    // The block below ends before TTF_Quit and SDL_Quit, so everything declared in it is destroyed
    // while SDL is still running.
    int status = 0;
    {
        WindowPtr window(SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, WindowWidth, WindowHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) {
            std::cerr << "glimmerly: cannot open a window: " << SDL_GetError() << "\n";
            SDL_Quit();
            return 1;
        }
        SDL_SetWindowMinimumSize(window.get(), 135, 240);
        setWindowIcon(window.get(), o.contentDir);
        RendererPtr sdl;
        if (!o.software)
            sdl.reset(SDL_CreateRenderer(
                window.get(), -1,
                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
        bool vsync = sdl != nullptr;
        if (!sdl)
            sdl.reset(SDL_CreateRenderer(window.get(), -1,
                                         SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
        if (!sdl) {
            std::cerr << "glimmerly: cannot draw in the window: " << SDL_GetError() << "\n";
            // Destroyed by hand because this return calls SDL_Quit before the block's own
            // destructors would run.
            window.reset();
            SDL_Quit();
            return 1;
        }
        // Drawn by the window's (GPU) renderer into a frame texture; without one (or with
        // --software), drawn on the CPU exactly as headless runs draw, then shown through a
        // streaming texture.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl.get(), &info);
        // The flags are checked as well as the option, since the fallback above may have given a
        // software renderer without --software.
        bool cpu = o.software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        std::unique_ptr<WindowTarget> gpuFrame;
        std::unique_ptr<OffscreenTarget> cpuFrame;
        TexturePtr shown;
        if (!cpu) {
            gpuFrame = std::make_unique<WindowTarget>(sdl.get(), Screen::DefaultWidth,
                                                      Screen::DefaultHeight);
        } else {
            cpuFrame =
                std::make_unique<OffscreenTarget>(Screen::DefaultWidth, Screen::DefaultHeight);
            shown.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STREAMING, Screen::DefaultWidth,
                                          Screen::DefaultHeight));
        }
        // Exactly one of the two frames exists here. Both are declared before the scene renderer
        // and the session, so they are destroyed after them.
        FrameTarget& target = cpuFrame ? static_cast<FrameTarget&>(*cpuFrame) : *gpuFrame;
        auto renderer = std::make_unique<SceneRenderer>(target);

        SessionConfig cfg;
        cfg.dataDir = o.dataDir;
        cfg.contentDir = o.contentDir;
        cfg.startScene = o.scene;
        // A given seed makes the run repeatable; otherwise the clock supplies one.
        cfg.seed = o.seed.value_or(static_cast<std::uint64_t>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        cfg.headless = false;
        GameSession session(cfg);
        StartResult started = session.start(SdlAudioBackend::open());
        // A failed start does not return: the loop is skipped because status is not 0, and the
        // shared ending below still runs.
        if (started != StartResult::Started) {
            status = started == StartResult::NoSuchScene ? 2 : 1;
            std::cerr << "glimmerly: cannot start the scene '" << o.scene << "' (see the log)\n";
        }
        Runtime& rt = session.runtime();
        Services::set<ScreenCapture>(std::make_shared<FrameScreenCapture>(target));
        rt.system<RenderPhase>().setDraw([&] { renderer->drawFrame(); });

        InputMapper mapper;
        auto updateSizes = [&] {
            int ww, wh;
            // Window units, not output pixels, because SDL reports mouse positions in them.
            SDL_GetWindowSize(window.get(), &ww, &wh);
            mapper.setWindowSize(ww, wh, Screen::DefaultWidth, Screen::DefaultHeight);
        };
        updateSizes();

        Uint64 freq = SDL_GetPerformanceFrequency();
        // Taken after the session has started, so loading time does not count towards the first
        // frame.
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = status == 0;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    running = false;
                } else if (e.type == SDL_WINDOWEVENT) {
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSizes();
                    // Releases that happen while another window has the focus may never be
                    // reported here, so whatever is held is let go now.
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) mapper.releaseAll(rt.input());
                } else if (e.type == SDL_RENDER_DEVICE_RESET && gpuFrame) {
                    // A device reset loses the textures, so both the scene's and the frame's have
                    // to be made again.
                    renderer->resetTextures();
                    gpuFrame->recreate();
                } else {
                    mapper.handle(e, rt.input());
                }
            }
            if (!running) break;

            Uint64 now = SDL_GetPerformanceCounter();
            // A stall of 0.25 s reaches the game as 0.1 s. As `last` takes the real time, the
            // other 0.15 s is dropped, not caught up later.
            double dt = std::min(MaxFrameSeconds,
                                 static_cast<double>(now - last) / static_cast<double>(freq));
            last = now;
            session.frame(static_cast<float>(dt));

            // Stays null when there is no usable texture; the window is then only cleared to
            // black.
            SDL_Texture* frame = nullptr;
            if (cpuFrame && shown) {
                SDL_Surface* px = cpuFrame->surface();
                SDL_UpdateTexture(shown.get(), nullptr, px->pixels, px->pitch);
                frame = shown.get();
            } else if (gpuFrame && gpuFrame->ok()) {
                frame = gpuFrame->texture();
            }
            drawFrameToWindow(sdl.get(), frame, Screen::DefaultWidth, Screen::DefaultHeight);
            SDL_RenderPresent(sdl.get());

            if (session.quitRequested() || stopSignal() != 0) running = false;
            if (!vsync) {
                // About 60 frames a second without a display's pacing.
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                               static_cast<double>(freq);
                // A frame that took 6 ms leaves 10.67 ms, cut to a 10 ms delay.
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
        }

        // A signal replaces any earlier status, as in 130 for SIGINT (2), and skips the screenshot
        // and the dump.
        if (int signal = stopSignal()) {
            log::info("Stopped by signal {}", signal);
            status = 128 + signal;
        } else {
            if (!o.screenshot.empty() && !target.writePng(o.screenshot)) status = 1;
            if (!o.dump.empty() && !writeStateDump(rt, o.dump)) status = 1;
        }
        if (o.dumpSettings) printSettings(std::cout);
        // The draw callback and the capture service refer to locals of this block, so both are
        // withdrawn before those are destroyed.
        rt.system<RenderPhase>().setDraw({});
        Services::reset<ScreenCapture>();
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}

}  // namespace glim::app
