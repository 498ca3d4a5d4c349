// Painting a brush patch into a large texture and uploading only the changed rectangle, against
// painting the same patch and uploading the whole texture (what a renderer without change
// tracking must do).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/texture2d.h"

namespace glim {
namespace {

constexpr int Size = 2048;
constexpr int Patch = 41;  // a brush footprint of radius 20

struct Canvas {
    std::shared_ptr<Texture2D> canvas = Texture2D::create(Size, Size);
    std::shared_ptr<Texture2D> reference =
        Texture2D::create(Size, Size, Color{0.9f, 0.5f, 0.7f, 1});
    std::vector<std::uint8_t> staging =
        std::vector<std::uint8_t>(static_cast<std::size_t>(Size) * Size * 4);
    int step = 0;
    bool perPixel = false;  // one pixel at a time, as a brush with a round footprint paints

    Canvas() {
        log::setEcho(false);
        canvas->takeDirtyRect();
    }
    // Copies the reference texels (bytes, as a reveal brush does) under a patch that sweeps over
    // the canvas in strokes, moving 7 pixels a frame like a dragged brush.
    void paint() {
        constexpr int Span = Size - 200;
        int travelled = step * 7;
        int cx = 100 + travelled % Span, cy = 100 + (travelled / Span * 29) % Span;
        ++step;
        if (perPixel) {
            for (int y = cy - Patch / 2; y <= cy + Patch / 2; ++y)
                for (int x = cx - Patch / 2; x <= cx + Patch / 2; ++x)
                    canvas->setPixel32(x, y, reference->getPixel32(x, y));
        } else {
            canvas->copyBlockFrom(*reference, cx - Patch / 2, cy - Patch / 2, Patch, Patch);
        }
        canvas->apply();
    }
};

void PaintUploadDirtyRect(benchmark::State& state) {
    Canvas c;
    c.perPixel = state.range(0) != 0;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        c.paint();
        RectInt r = c.canvas->takeDirtyRect();
        const std::uint8_t* src = c.canvas->data();
        std::size_t rowBytes = static_cast<std::size_t>(r.width) * 4;
        for (int y = 0; y < r.height; ++y)
            std::memcpy(c.staging.data() + y * rowBytes,
                        src + (static_cast<std::size_t>(r.y + y) * Size + r.x) * 4, rowBytes);
        bytes += static_cast<std::int64_t>(rowBytes) * r.height;
        benchmark::DoNotOptimize(c.staging.data());
        benchmark::ClobberMemory();
    }
    state.counters["uploadBytes"] =
        benchmark::Counter(static_cast<double>(bytes) / state.iterations());
}
BENCHMARK(PaintUploadDirtyRect)->ArgName("perPixel")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baseline: the same painting, then all 2048 x 2048 pixels go to the staging buffer.
void PaintUploadWholeTexture(benchmark::State& state) {
    Canvas c;
    c.perPixel = state.range(0) != 0;
    const std::size_t all = static_cast<std::size_t>(Size) * Size * 4;
    for (auto _ : state) {
        c.paint();
        c.canvas->takeDirtyRect();
        std::memcpy(c.staging.data(), c.canvas->data(), all);
        benchmark::DoNotOptimize(c.staging.data());
        benchmark::ClobberMemory();
    }
    state.counters["uploadBytes"] = benchmark::Counter(static_cast<double>(all));
}
BENCHMARK(PaintUploadWholeTexture)
    ->ArgName("perPixel")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
