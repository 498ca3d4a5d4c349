// The colour-by-number puzzle: a 128 x 128 picture of 64 colours (16,384 number labels), and a
// 256 x 256 one for the build. Building the 128 one must take under a quarter of a 60 Hz frame,
// the 256 one under a frame; its check is measured against a plain loop
// over the same pixels (both textures read, opaque cells counted, colours compared); a tap paint
// with its texture upload (a copy of the changed rectangle) is measured against 1% of a frame.
// The frame figures are the counters "of_a_frame" (time / 16.7 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label_grid.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/pixelart/color_key.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"

namespace glim {
namespace {

constexpr int Side = 128;
constexpr double FrameSeconds = 1.0 / 60.0;

/// 64 colours: four levels a channel (tenths 0, 3, 6 and 10), in stripes of 4 x 4 blocks.
std::shared_ptr<Texture2D> picture64(bool oneColour = false, int side = Side) {
    auto t = Texture2D::create(side, side);
    const std::uint8_t levels[4] = {0, 77, 153, 255};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            int k = oneColour ? 5 : ((x / 4) + (y / 4) * 7) % 64;
            t->setPixel32(x, y, {levels[k % 4], levels[k / 4 % 4], levels[k / 16], 255});
        }
    t->apply();
    return t;
}

/// Times the measured part of each iteration, to report it as a share of a 60 Hz frame.
class FrameShare {
  public:
    void start() { begin_ = std::chrono::steady_clock::now(); }
    void stop() { total_ += std::chrono::steady_clock::now() - begin_; }
    void report(benchmark::State& state) const {
        double perIteration =
            std::chrono::duration<double>(total_).count() /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["of_a_frame"] = perIteration / FrameSeconds;
    }

  private:
    std::chrono::steady_clock::time_point begin_;
    std::chrono::steady_clock::duration total_{};
};

GameObject& make(const char* name, GameObject* parent = nullptr) {
    return GameObject::create(name, parent);
}

/// The pixel-art scene's parts the puzzle needs, built in code.
struct Puzzle {
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<CodeSceneSource> source = std::make_shared<CodeSceneSource>();
    textwritten* grid = nullptr;
    PaintingScript* painting = nullptr;
    SpriteRenderer* picture = nullptr;
    SpriteRenderer* layer = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Texture2D> pictureTex;

    explicit Puzzle(bool oneColour = false, int side = Side)
        : pictureTex(picture64(oneColour, side)) {
        log::setEcho(false);
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        runtime = std::make_unique<Runtime>();
        runtime->scenes().addSource(source);
        source->add("Pixelart", [this](Scene&) { build(); });
    }
    ~Puzzle() {
        runtime.reset();
        textwritten::Cells = nullptr;
    }

    void build() {
        GameObject& cam = make("Camera");
        cam.transform().setLocalPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 70;
        GameObject& board = make("Board");
        picture = &make("Picture", &board).addComponent<SpriteRenderer>();
        layer = &make("Layer", &board).addComponent<SpriteRenderer>();
        GameObject& background = make("Background");
        painting = &background.addComponent<PaintingScript>();
        painting->ImageBoard = board;
        painting->pixleArtCam = camera;

        GameObject& canvas = make("TextCanvas");
        canvas.addComponent<RectTransform>().setSizeDelta({0, 0});
        canvas.addComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        GameObject& labels = make("Labels", &canvas);
        labels.transform().setLocalPosition({0.5f, 0.5f, 0});
        GameObject& label = make("Label", &labels);
        label.transform().setLocalScale({0.01f, 0.01f, 1});
        label.addComponent<RectTransform>();
        label.addComponent<Text>().alignment = TextAnchor::MiddleCenter;
        label.setActive(false);

        GameObject& ui = make("UI");
        ui.addComponent<RectTransform>();
        ui.addComponent<Canvas>();
        GameObject& strip = make("Palette", &ui);
        strip.addComponent<RectTransform>();
        GameObject& button = make("ColorButton", &strip);
        button.addComponent<RectTransform>().setSizeDelta({80, 80});
        button.addComponent<Image>();
        button.addComponent<Button>();
        make("Number", &button).addComponent<Text>();
        make("Done", &button).setActive(false);
        button.setActive(false);

        grid = &make("Controller").addComponent<textwritten>();
        grid->ColorButton = button;
        grid->textObj = label;
        grid->ImageBoard = board;
        grid->pixleArtCam = camera;
    }

    /// A fresh scene with the picture and a white paint layer in place, the grid not yet built.
    void load() {
        runtime->scenes().loadScene("Pixelart");
        picture->sprite = TextureListNew::layerSprite(pictureTex);
        auto white = Texture2D::create(pictureTex->width(), pictureTex->height(), Color::white());
        layer->sprite = TextureListNew::layerSprite(white);
        painting->startPaint();
        runtime->frame(static_cast<float>(FrameSeconds));
    }
    /// The build runs in the frame after it is started.
    void buildGrid() {
        grid->startAlgorithm();
        runtime->frame(static_cast<float>(FrameSeconds));
    }
};

void BuildPicture(benchmark::State& state, int side) {
    Puzzle p(false, side);
    FrameShare share;
    for (auto _ : state) {
        state.PauseTiming();
        p.load();
        state.ResumeTiming();
        share.start();
        p.buildGrid();
        share.stop();
    }
    if (!textwritten::Cells ||
        textwritten::Cells->size() != static_cast<std::size_t>(side * side) ||
        p.grid->rgb.size() != 64)
        state.SkipWithError("the puzzle was not built");
    share.report(state);
}

// A frame of the built puzzle with nothing happening: what 16,384 labels cost every frame.
void IdleFrame128(benchmark::State& state) {
    Puzzle p;
    p.load();
    p.buildGrid();
    FrameShare share;
    for (auto _ : state) {
        share.start();
        p.runtime->frame(static_cast<float>(FrameSeconds));
        share.stop();
    }
    share.report(state);
}

void Check128(benchmark::State& state) {
    Puzzle p;
    p.load();
    p.buildGrid();
    for (auto _ : state) {
        textwritten::correctColors = textwritten::TotalColorsPixels = 0;
        textwritten::textTable.clear();
        p.grid->GreyCheckFun();
    }
    log::clearCaptured();
}

// The baseline: both textures read pixel by pixel, opaque cells counted, colours compared.
void PlainLoop128(benchmark::State& state) {
    auto picture = picture64();
    auto layer = Texture2D::create(Side, Side, Color::white());
    for (auto _ : state) {
        int total = 0, same = 0;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                Color c = picture->getPixel(x, y);
                if (c.a < 0.5f) continue;
                ++total;
                same += layer->getPixel(x, y) == c;
            }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(same);
    }
}

// One tap on a cell: the pointer-to-pixel lookup, the label check, the painter with both events
// and the completion check's log line, apply, and the front end's upload of the changed
// rectangle. Every cell has number 0, so each tap paints a fresh cell.
void TapPaint128(benchmark::State& state) {
    Puzzle p(true);
    p.load();
    p.buildGrid();
    std::vector<std::uint8_t> staging(static_cast<std::size_t>(Side) * Side * 4);
    p.layer->sprite->texture()->takeDirtyRect();
    FrameShare share;
    int cell = 0;
    for (auto _ : state) {
        if (cell == Side * Side - 1) {  // the last one would finish the picture: start again
            state.PauseTiming();
            p.load();
            p.buildGrid();
            cell = 0;
            state.ResumeTiming();
        }
        // Where the finger lands: the centre of the cell on the screen.
        Vec3 world{static_cast<float>(cell % Side) - Side / 2.0f + 0.5f,
                   static_cast<float>(cell / Side) - Side / 2.0f + 0.5f, 0};
        Vec3 screen = p.camera->worldToScreenPoint(world);
        share.start();
        Color colour;
        Vec2 pixel;
        Texture2D& tex = *p.layer->sprite->texture();
        if (p.painting->IntersectsSprite(p.layer, p.camera->screenPointToRay(screen), colour,
                                         pixel))
            p.painting->Brush(pixel, {});
        RectInt r = tex.takeDirtyRect();
        const std::uint8_t* src = tex.data();
        for (int y = 0; y < r.height; ++y)
            std::memcpy(staging.data() + static_cast<std::size_t>(y) * r.width * 4,
                        src + (static_cast<std::size_t>(r.y + y) * Side + r.x) * 4,
                        static_cast<std::size_t>(r.width) * 4);
        benchmark::DoNotOptimize(staging.data());
        share.stop();
        ++cell;
        if (cell % 4096 == 0) log::clearCaptured();
    }
    if (textwritten::correctColors == 0) state.SkipWithError("nothing was painted");
    share.report(state);
}

BENCHMARK_CAPTURE(BuildPicture, 128, 128)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BuildPicture, 256, 256)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(IdleFrame128)->Unit(benchmark::kMillisecond);
BENCHMARK(Check128)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop128)->Unit(benchmark::kMicrosecond);
BENCHMARK(TapPaint128)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
