// Drawing a 128 x 128 grid of number labels (a colour-by-number board) with the software renderer:
// zoomed in so that about a tenth of the labels are on screen, against the whole board on screen.
// Children of the board off screen are never visited (the renderer keeps an index of where they
// lie), so the zoomed frame should cost well under a third of the whole one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "app/frame_target.h"
#include "app/renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace glim;

constexpr int Cells = 128;
constexpr float Aspect = 1080.0f / 1920.0f;
// The board (128 units wide) just fits the screen's width.
constexpr float WholeBoardSize = Cells * 0.5f / Aspect;
// A view of (2 size aspect) x (2 size) units holds a tenth of the 128 x 128 cells.
const float ZoomedSize = std::sqrt(Cells * Cells / 10.0f / (4 * Aspect));

struct Board {
    Board() {
        log::setEcho(false);
        Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
        runtime = std::make_unique<Runtime>();
        auto source = std::make_shared<CodeSceneSource>();
        source->add("Board", [](Scene&) {});
        runtime->scenes().addSource(source);
        runtime->scenes().loadScene("Board");

        auto& cam = GameObject::create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();

        // A world canvas at a hundredth of a unit per canvas pixel: a cell is 100 x 100 pixels.
        auto& canvasObject = GameObject::create("Board");
        canvasObject.transform().setLocalScale({0.01f, 0.01f, 1});
        auto& rt = canvasObject.addComponent<RectTransform>();
        rt.setSizeDelta({Cells * 100.0f, Cells * 100.0f});
        auto& canvas = canvasObject.addComponent<Canvas>();
        canvas.renderMode = RenderMode::WorldSpace;
        for (int y = 0; y < Cells; ++y)
            for (int x = 0; x < Cells; ++x) {
                auto& cell = GameObject::create("Cell", &canvasObject);
                auto& c = cell.addComponent<RectTransform>();
                c.setAnchorMin({0, 0});
                c.setAnchorMax({0, 0});
                c.setPivot({0, 0});
                c.setSizeDelta({100, 100});
                c.setAnchoredPosition({x * 100.0f, y * 100.0f});
                auto& t = cell.addComponent<Text>();
                t.text = std::to_string(1 + (x * 7 + y * 3) % 24);
                t.setFontSize(60);
                t.alignment = TextAnchor::MiddleCenter;
                t.color = {0.2f, 0.2f, 0.3f, 1};
            }
        runtime->frame(1.0f / 60);
        target =
            std::make_unique<app::OffscreenTarget>(Screen::DefaultWidth, Screen::DefaultHeight);
        renderer = std::make_unique<app::SceneRenderer>(*target);
    }

    std::unique_ptr<Runtime> runtime;
    Camera* camera = nullptr;
    std::unique_ptr<app::OffscreenTarget> target;
    std::unique_ptr<app::SceneRenderer> renderer;
};

Board& board() {
    static Board b;
    return b;
}

void drawAt(benchmark::State& state, float orthographicSize, bool culling = true) {
    Board& b = board();
    b.camera->orthographicSize = orthographicSize;
    b.renderer->setCulling(culling);
    b.renderer->drawFrame();  // glyphs of this zoom into the atlas before timing
    for (auto _ : state) {
        b.renderer->drawFrame();
        benchmark::ClobberMemory();
    }
    const auto& s = b.renderer->stats();
    state.counters["glyphs"] = s.glyphs;
    b.renderer->setCulling(true);
}

void BM_NumberGrid_WholeBoardOnScreen(benchmark::State& state) {
    drawAt(state, WholeBoardSize);
}
void BM_NumberGrid_ZoomedToATenth(benchmark::State& state) {
    drawAt(state, ZoomedSize);
}
// Baseline: the zoomed view with every label laid out and drawn (the clip throws the pixels away).
void BM_NumberGrid_ZoomedToATenth_NoCulling(benchmark::State& state) {
    drawAt(state, ZoomedSize, false);
}

// The two views drawn in turn, each timed, so that both see the same machine (this one's speed
// drifts by tens of percent between runs): the figure to read is `zoomed_over_whole`.
void BM_NumberGrid_ZoomedAgainstWholeInTurn(benchmark::State& state) {
    Board& b = board();
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> whole{}, zoomed{};
    for (float size : {WholeBoardSize, ZoomedSize}) {
        b.camera->orthographicSize = size;
        b.renderer->drawFrame();
    }
    for (auto _ : state) {
        b.camera->orthographicSize = WholeBoardSize;
        auto t0 = Clock::now();
        b.renderer->drawFrame();
        auto t1 = Clock::now();
        b.camera->orthographicSize = ZoomedSize;
        b.renderer->drawFrame();
        auto t2 = Clock::now();
        benchmark::ClobberMemory();
        whole += t1 - t0;
        zoomed += t2 - t1;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["whole_ms"] = whole.count() / n;
    state.counters["zoomed_ms"] = zoomed.count() / n;
    state.counters["zoomed_over_whole"] = zoomed.count() / whole.count();
}

BENCHMARK(BM_NumberGrid_WholeBoardOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberGrid_ZoomedToATenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberGrid_ZoomedToATenth_NoCulling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberGrid_ZoomedAgainstWholeInTurn)->Unit(benchmark::kMillisecond);

}  // namespace
