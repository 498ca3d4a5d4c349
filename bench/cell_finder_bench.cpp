// Finding the last cell of a number on a 128 x 128 picture of 64 numbers (16,384 cells, every
// one painted but one), against a plain scan of the board for the nearest cell of that number
// still showing its label, in the same run. "Nearest" is the finder's search alone, "Press" the
// whole find button (search, camera tween started), "FirstPress" one that must first sort the
// board into its per-number sets (as the first press of a visit does). The frame figures are the
// counters "of_a_frame" (time / 16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/label_grid.h"
#include "game/pixelart/cell_finder.h"
#include "game/pixelart/remaining_cells.h"
#include "game/pixelart/texture_list_new.h"
#include "game/pixelart/textwritten.h"

namespace glim {
namespace {

constexpr int Side = 128;
constexpr int Number = 5;
/// The one cell still to paint: far from the middle, where the camera starts.
constexpr int LastX = 120, LastY = 3;
constexpr double FrameSeconds = 1.0 / 60.0;

/// A board of 64 numbers in stripes of 4 x 4 blocks with every cell painted but one.
struct Board {
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<CodeSceneSource> source = std::make_shared<CodeSceneSource>();
    LabelGrid* grid = nullptr;
    Camera* camera = nullptr;
    CellFinder* finder = nullptr;

    Board() {
        log::setEcho(false);
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        runtime = std::make_unique<Runtime>();
        runtime->scenes().addSource(source);
        source->add("Pixelart", [this](Scene&) { build(); });
        runtime->scenes().loadScene("Pixelart");
        runtime->frame(static_cast<float>(FrameSeconds));
    }
    ~Board() {
        runtime.reset();
        textwritten::Cells = nullptr;
        textwritten::textTable.clear();
    }

    void build() {
        GameObject& cam = GameObject::create("Camera");
        cam.transform().setLocalPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 70;
        GameObject& board = GameObject::create("Board");
        GameObject::create("Picture", &board);
        auto& layer = GameObject::create("Layer", &board).addComponent<SpriteRenderer>();
        layer.sprite = TextureListNew::layerSprite(Texture2D::create(Side, Side, Color::white()));
        grid = &GameObject::create("Labels").addComponent<LabelGrid>();
        grid->reset(Side, Side, 1, Side / 2, Side / 2);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const auto n = static_cast<std::size_t>(y * Side + x);
                grid->setNumber(n, ((x / 4) + (y / 4) * 7) % 64);
                grid->setShown(n, false);
            }
        const auto last = static_cast<std::size_t>(LastY * Side + LastX);
        grid->setNumber(last, Number);
        grid->setShown(last, true);
        textwritten::Cells = grid;
        textwritten::textTable.clear();
        textwritten::textTable[std::to_string(Number)] = 1;
        textwritten::FinalTxtIndex = Number;
        finder = &GameObject::create("Controller").addComponent<CellFinder>();
        finder->pixleArtCam = camera;
        finder->ImageBoard = board;
    }
};

/// Where the camera looks from, in cells: the middle of the board.
constexpr Vec2 From{Side / 2.0f, Side / 2.0f};

void check(benchmark::State& state, long found) {
    if (found != LastY * Side + LastX) state.SkipWithError("the last cell was not found");
}

void report(benchmark::State& state, std::chrono::steady_clock::duration total) {
    const double perIteration =
        std::chrono::duration<double>(total).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["of_a_frame"] = perIteration / FrameSeconds;
}

// The baseline: every cell of the board looked at for the selected number still showing.
void ScanForLastCell128(benchmark::State& state) {
    Board b;
    const LabelGrid& grid = *b.grid;
    long found = RemainingCells::None;
    for (auto _ : state) {
        found = RemainingCells::None;
        float best = 0;
        for (std::size_t n = 0; n < grid.size(); ++n) {
            if (grid.number(n) != Number || !grid.shown(n)) continue;
            const float dx = static_cast<float>(n % Side) + 0.5f - From.x;
            const float dy = static_cast<float>(n / Side) + 0.5f - From.y;
            const float d = dx * dx + dy * dy;
            if (found == RemainingCells::None || d < best) {
                found = static_cast<long>(n);
                best = d;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    check(state, found);
}

void NearestLastCell128(benchmark::State& state) {
    Board b;
    RemainingCells remaining;
    remaining.rebuild(*b.grid);
    const std::vector<std::uint8_t> none;
    long found = RemainingCells::None;
    for (auto _ : state) {
        found = remaining.nearest(Number, From, none);
        benchmark::DoNotOptimize(found);
    }
    check(state, found);
}

/// The find button: `fresh` drops the finder's sets first, as a new visit has none.
void Press(benchmark::State& state, bool fresh) {
    Board b;
    b.finder->Find();  // sorts the board once
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        state.PauseTiming();
        if (fresh) {
            // A finder made now has no sets yet.
            destroy(&b.finder->gameObject());
            b.runtime->frame(static_cast<float>(FrameSeconds));
            b.finder = &GameObject::create("Controller").addComponent<CellFinder>();
            b.finder->pixleArtCam = b.camera;
            b.finder->ImageBoard = GameObject::find("Board");
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        b.finder->Find();
        total += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        // The frame in which the tweens start (and end the ones before them).
        b.runtime->frame(static_cast<float>(FrameSeconds));
        state.ResumeTiming();
    }
    check(state, b.finder->lastFound());
    report(state, total);
}

BENCHMARK(ScanForLastCell128)->Unit(benchmark::kMicrosecond);
BENCHMARK(NearestLastCell128)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Press, Press128, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Press, FirstPress128, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
