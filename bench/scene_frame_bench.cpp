// Every scene's whole frame (update and drawing) headless in the real renderer, on the real
// content, against a full-screen alpha-blended copy timed in the same run: the counter "copies"
// is a scene frame in such copies, "ms" its time. The frame budget at 60 Hz is 16.7 ms.
//
// The colouring board runs over the dress-up with a generated picture of 64 colours (sides 32,
// 128 and 256), each at three zooms: zoomed in to the limit, the scene's own, and zoomed out to
// the limit (the same limits for every side). "peak_MB"
// is the process's highest resident memory while the scene ran (the high-water mark is reset
// before each scene), "rss_MB" what it holds after.
//
// Start-up: the time from nothing to the make-up scene's first frame drawn, without the art cache
// ("NoCache", every picture rasterised as before the cache), with it empty ("Cold") and filled
// by an earlier run ("Warm"), against the same copy.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/frame_target.h"
#include "app/game_session.h"
#include "app/renderer.h"
#include "app/svg_pictures.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/services/services.h"
#include "engine/store/settings_store.h"
#include "engine/ui/label_grid.h"
#include "game/common/global_values.h"
#include "game/dressup/dressup.h"
#include "game/pixelart/pattern_aid.h"
#include "game/pixelart/textwritten.h"
#include "game/spa/spa.h"

namespace glim {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float Dt = 1.0f / 60;

/// A scratch folder for this process: data, content with a generated picture, the art cache.
struct Scratch {
    fs::path dir;
    Scratch() {
        dir = fs::temp_directory_path() / ("glim-scene-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "cache");
        // Later runs of the same process find the art they rasterised (a warm cache).
        ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        log::setEcho(false);
    }
    ~Scratch() {
        TTF_Quit();
        SDL_Quit();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    /// The game's content with a `side` x `side` picture of 64 colours as PixelArt/0/0.
    fs::path contentWithPicture(int side) {
        fs::path root = dir / ("content-" + std::to_string(side));
        if (fs::exists(root)) return root;
        fs::create_directories(root / "PixelArt" / "0");
        for (const auto& e : fs::directory_iterator(Resources::root()))
            if (e.path().filename() != "PixelArt")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        auto tex = Texture2D::create(side, side);
        const std::uint8_t levels[4] = {0, 77, 153, 255};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                int k = ((x / 4) + (y / 4) * 7) % 64;
                tex->setPixel32(x, y, {levels[k % 4], levels[k / 4 % 4], levels[k / 16], 255});
            }
        auto png = tex->encodeToPNG();
        std::ofstream(root / "PixelArt" / "0" / "0.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
        return root;
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

/// Resident memory in MB from /proc/self/status ("VmRSS" or "VmHWM").
double memoryMB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key) + 1) / 1024;
    return 0;
}
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A running game on a scratch data folder, drawn offscreen by the real renderer.
struct Game {
    app::OffscreenTarget target{Screen::DefaultWidth, Screen::DefaultHeight};
    std::unique_ptr<app::SceneRenderer> renderer;
    std::unique_ptr<app::GameSession> session;
    bool drawing = false;

    Game(const std::string& scene, const fs::path& content = {}) {
        static int runs = 0;
        app::SessionConfig cfg;
        cfg.dataDir = (scratch().dir / ("data-" + std::to_string(++runs))).string();
        if (!content.empty()) cfg.contentDir = content.string();
        cfg.startScene = scene;
        session = std::make_unique<app::GameSession>(cfg);
        renderer = std::make_unique<app::SceneRenderer>(target);
        session->start(nullptr);
        session->runtime().system<app::RenderPhase>().setDraw([this] {
            if (drawing) renderer->drawFrame();
        });
    }
    ~Game() {
        session->runtime().system<app::RenderPhase>().setDraw({});
        session.reset();
        textwritten::Cells = nullptr;
    }
    /// Frames without drawing, so fades and the start-up adverts settle.
    void settle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) session->frame(Dt);
    }
    void frame() { session->frame(Dt); }
};

/// The baseline: one 1080 x 1920 texture, half transparent, blended over the whole frame.
class FullScreenCopy {
  public:
    explicit FullScreenCopy(app::OffscreenTarget& target) : target_(target) {
        SDL_Renderer* r = target.renderer();
        tex_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     target.width(), target.height()));
        std::vector<std::uint32_t> px(static_cast<std::size_t>(target.width()) * target.height());
        for (std::size_t i = 0; i < px.size(); ++i)
            px[i] = 0x80000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xffffffu);
        SDL_UpdateTexture(tex_.get(), nullptr, px.data(), target.width() * 4);
        SDL_SetTextureBlendMode(tex_.get(), SDL_BLENDMODE_BLEND);
    }
    void draw() {
        SDL_Renderer* r = target_.renderer();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, tex_.get(), nullptr, nullptr);
        SDL_RenderFlush(r);
    }

  private:
    app::OffscreenTarget& target_;
    app::TexturePtr tex_;
};

/// Times the scene's frames and the copy in turn, so both see the same machine.
void measure(benchmark::State& state, Game& game, const std::function<void()>& between = {}) {
    FullScreenCopy copy(game.target);
    game.drawing = true;
    game.frame();  // glyphs and textures made before timing
    game.frame();
    std::chrono::duration<double, std::milli> scene{}, base{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.frame();
        auto t1 = Clock::now();
        copy.draw();
        auto t2 = Clock::now();
        scene += t1 - t0;
        base += t2 - t1;
        if (between) between();
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = scene.count() / n;
    state.counters["copy_ms"] = base.count() / n;
    state.counters["copies"] = scene.count() / base.count();
    state.counters["peak_MB"] = memoryMB("VmHWM:");
    state.counters["rss_MB"] = memoryMB("VmRSS:");
    const auto& s = game.renderer->stats();
    state.counters["drawn"] = s.sprites;
    state.counters["glyphs"] = s.glyphs;
}

void BM_Scene(benchmark::State& state, const char* scene) {
    scratch();
    resetPeakMemory();
    Game game(scene);
    game.settle(6);
    measure(state, game);
}

/// The spa, once the content has its scene.
void BM_Spa(benchmark::State& state) {
    if (!fs::exists(Resources::root() / "scenes" / "Spa.json")) {
        state.SkipWithError("no Spa scene in the content yet");
        return;
    }
    BM_Scene(state, "Spa");
}

/// The spa during its close work (tweezer, pimples, painting the mask): the main camera zoomed
/// in to size 3, so her face and hair fill the screen. `prepare` sets the scene up further; false
/// skips the run.
void spaZoomed(benchmark::State& state, const std::function<bool()>& prepare = {},
               bool ownBlits = true) {
    if (!fs::exists(Resources::root() / "scenes" / "Spa.json")) {
        state.SkipWithError("no Spa scene in the content yet");
        return;
    }
    scratch();
    resetPeakMemory();
    Game game("Spa");
    game.settle(6);
    if (Camera* cam = Camera::main()) cam->orthographicSize = 3;
    if (prepare && !prepare()) return;
    game.renderer->setOwnBlits(ownBlits);
    measure(state, game);
}

void BM_SpaZoomed(benchmark::State& state) {
    spaZoomed(state);
}

/// The zoomed spa with paint on the mask canvas: the canvas is drawn, not left out as a clear one.
/// `asTriangles`: one corner's colour a shade off, so the canvas goes through SDL's triangles
/// rather than being copied as a rectangle (the cost it had before).
void BM_SpaMaskPainted(benchmark::State& state, bool asTriangles) {
    spaZoomed(state, [&] {
        GameObject* canvas = GameObject::find("MaskCanvas");
        auto* mr = canvas ? canvas->getComponent<MeshRenderer>() : nullptr;
        auto mat = mr ? mr->sharedMaterial() : nullptr;
        if (!mat || !mat->mainTexture) {
            state.SkipWithError("no mask canvas in the spa");
            return false;
        }
        Texture2D& tex = *mat->mainTexture;
        const int w = tex.width(), h = tex.height();
        for (int y = h / 4; y < h * 3 / 4; ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x) tex.setPixel32(x, y, {240, 200, 60, 200});
        tex.apply();
        if (asTriangles)
            if (auto* filter = canvas->getComponent<MeshFilter>(); filter && filter->mesh)
                filter->mesh->setColors(
                    {Color::white(), Color::white(), Color::white(), {1, 1, 1, 0.999f}});
        return true;
    });
}

void BM_MakeUp(benchmark::State& state, int mode) {
    scratch();
    resetPeakMemory();
    GlobalValues::selectedSceneToUse = mode;
    GlobalValues::isDirectlyUsingDressUp = mode == 1;
    Game game("MakeUp");
    game.settle(6);
    measure(state, game);
    GlobalValues::selectedSceneToUse = 0;
    GlobalValues::isDirectlyUsingDressUp = false;
}

/// Layers seen through a fade, tinted by their alpha. `ownBlits` false: blended by SDL's own
/// blitter as before ours (the same pixels), run next to it.
///
/// The dress-up half-way through changing the dress: the worn dress fading out over the
/// incoming one fading in.
void BM_DressCrossFade(benchmark::State& state, bool ownBlits) {
    scratch();
    resetPeakMemory();
    GlobalValues::selectedSceneToUse = 1;
    GlobalValues::isDirectlyUsingDressUp = true;
    Game game("MakeUp");
    game.settle(6);
    auto* dressup = GameObject::findObjectOfType<Dressup>();
    GameObject* dress = dressup ? dressup->modelDress.get() : nullptr;
    GameObject* incoming = dress ? dress->child(0) : nullptr;
    auto* worn = dress ? dress->getComponent<SpriteRenderer>() : nullptr;
    auto* next = incoming ? incoming->getComponent<SpriteRenderer>() : nullptr;
    if (!worn || !next || !worn->sprite) {
        state.SkipWithError("no dress layers in the dress-up");
    } else {
        if (!next->sprite) next->sprite = worn->sprite;
        worn->color = {1, 1, 1, 0.5f};
        next->color = {1, 1, 1, 0.5f};
        game.renderer->setOwnBlits(ownBlits);
        measure(state, game);
    }
    GlobalValues::selectedSceneToUse = 0;
    GlobalValues::isDirectlyUsingDressUp = false;
}

/// The zoomed spa half washed: the dirt and spot layers on her face faded to half.
void BM_SpaHalfWashed(benchmark::State& state, bool ownBlits) {
    spaZoomed(
        state,
        [&] {
            Spa* spa = Spa::fromMainCamera();
            SpriteRenderer* dirt = spa ? spa->Dirt.get() : nullptr;
            SpriteRenderer* spot = spa ? spa->Spot.get() : nullptr;
            if (!dirt || !spot) {
                state.SkipWithError("no dirt layers in the spa");
                return false;
            }
            dirt->color = {1, 1, 1, 0.5f};
            spot->color = {1, 1, 1, 0.5f};
            return true;
        },
        ownBlits);
}

/// The colouring board of a `side` picture over the dress-up, at an orthographic size (0: the
/// scene's own); `aid`: with the colour-blind aid's patterns beside the numbers; `pinching`: the
/// size changes every frame, through every size that shows the numbers (from `zoom` down to 2).
void BM_Colouring(benchmark::State& state, int side, float zoom, bool aid = false,
                  bool pinching = false) {
    fs::path content = scratch().contentWithPicture(side);
    resetPeakMemory();
    GlobalValues::selectedSceneToUse = 1;
    GlobalValues::isDirectlyUsingDressUp = true;
    GlobalValues::selectedCatagory = 0;
    GlobalValues::selectedItem = 0;
    Game game("MakeUp", content);
    game.settle(4);
    SettingsStore::current().setInt(PatternAid::SettingKey, aid ? 1 : 0);
    game.session->runtime().scenes().loadSceneAdditive("Pixelart");
    game.settle(1);
    Camera* board = nullptr;
    for (Camera* c : Camera::allCameras())
        if (c->gameObject().name() == "PixelArtCamera") board = c;
    if (zoom > 0 && board) board->orthographicSize = zoom;
    game.settle(0.1f);
    int step = 0;
    const auto pinch = [&] {
        // A fresh size each frame, 2 up to `zoom` and back.
        if (board) board->orthographicSize = 2 + (zoom - 2) * std::fabs(std::sin(0.05f * ++step));
    };
    measure(state, game, pinching ? std::function<void()>(pinch) : std::function<void()>{});
    state.counters["cells"] =
        static_cast<double>(textwritten::Cells ? textwritten::Cells->size() : 0);
    GlobalValues::selectedSceneToUse = 0;
    GlobalValues::isDirectlyUsingDressUp = false;
}

enum class Cache { None, Cold, Warm };

/// From nothing to the make-up scene's first frame: every picture rasterised and nothing kept
/// (as before the art cache), rasterised into an empty cache, or read from a filled one.
void BM_StartUpToMakeUp(benchmark::State& state, Cache mode) {
    scratch();
    fs::path cache = scratch().dir / "cache";
    const bool warm = mode == Cache::Warm;
    setSvgCacheFolder(mode == Cache::None ? fs::path{} : cache);
    {
        // The baseline, and art in the cache for the warm runs.
        Game first("MakeUp");
        first.drawing = true;
        first.frame();
    }
    std::chrono::duration<double, std::milli> total{}, base{};
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            fs::remove_all(cache);
            fs::create_directories(cache);
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        {
            Game game("MakeUp");
            game.drawing = true;
            game.frame();
            auto t1 = Clock::now();
            total += t1 - t0;
            FullScreenCopy copy(game.target);
            auto c0 = Clock::now();
            copy.draw();
            base += Clock::now() - c0;
        }
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ms"] = total.count() / n;
    state.counters["copies"] = total.count() / base.count();
    setSvgCacheFolder(cache);
}

BENCHMARK_CAPTURE(BM_Scene, Home, "Home")->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Scene, Selection, "Selection")->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_Spa)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SpaZoomed)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_SpaMaskPainted, Copied, false)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_SpaMaskPainted, AsTriangles, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_MakeUp, MakeUpMode, 0)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_MakeUp, DressUpMode, 1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_DressCrossFade, Ours, true)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_DressCrossFade, SdlBlits, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_SpaHalfWashed, Ours, true)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_SpaHalfWashed, SdlBlits, false)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side32, 32, 0.0f)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_Colouring, Side32ZoomedIn, 32, 2.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_Colouring, Side32ZoomedOut, 32, 85.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// Zoomed out as far as a 32 picture still covers the screen's width (the 128 and 256 ones still
// do at the 85 limit): with the same share of the screen under each picture, the three zoomed-out
// frames compare the boards, not how much paper shows around a small picture.
BENCHMARK_CAPTURE(BM_Colouring, Side32ZoomedOutFillingTheScreen, 32, 32.0f * 1920 / 1080 / 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_Colouring, Side128, 128, 0.0f)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_Colouring, Side128ZoomedIn, 128, 2.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_Colouring, Side128ZoomedOut, 128, 85.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_Colouring, Side256, 256, 0.0f)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Colouring, Side256ZoomedIn, 256, 2.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Colouring, Side256ZoomedOut, 256, 85.0f)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The colour-blind aid off and on, each pair in one run: the scene's own zoom, the farthest zoom
// that still shows the numbers (the most cells), and the nearest.
BENCHMARK_CAPTURE(BM_Colouring, Side128AidOff, 128, 0.0f, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side128AidOn, 128, 0.0f, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side128Size19AidOff, 128, 19.5f, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side128Size19AidOn, 128, 19.5f, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side128Size2AidOff, 128, 2.0f, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side128Size2AidOn, 128, 2.0f, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(BM_Colouring, Side128PinchAidOff, 128, 19.5f, false, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_Colouring, Side128PinchAidOn, 128, 19.5f, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_StartUpToMakeUp, NoCache, Cache::None)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpToMakeUp, Cold, Cache::Cold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpToMakeUp, Warm, Cache::Warm)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace glim
