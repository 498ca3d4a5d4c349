// What saving the colouring's paint layer costs: the whole save as leaving waits for it (encode,
// atomic write with its syncs, the paint order beside it), and the share of it the frame pays
// when the paint is written as the player goes (the layer and order copied and handed to the
// writer's thread), against the layer's PNG encode alone in the same run, for the largest shipped
// picture (48 x 32), a 128 x 128 one and the largest the game opens (256 x 256), half painted.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/gfx/texture2d.h"
#include "engine/store/data_folder.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/progress_keeper.h"
#include "game/pixelart/progress_writer.h"
#include "game/pixelart/texture_list_new.h"

namespace glim {
namespace {

std::shared_ptr<Texture2D> halfPainted(int side) {
    const int w = side, h = side == 48 ? 32 : side;
    auto t = Texture2D::create(w, h);
    std::vector<Color32> px(static_cast<std::size_t>(w * h), Color32{255, 255, 255, 255});
    for (std::size_t i = 0; i < px.size(); i += 2)
        px[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 3), 90, 255};
    t->setPixels32(px);
    t->apply();
    return t;
}

struct KeptLayerRig {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("glim-bench-keeper-" + std::to_string(::getpid()));
    Runtime runtime;  // the saver is a scene object
    std::shared_ptr<Texture2D> layer;
    explicit KeptLayerRig(int side) {
        std::filesystem::create_directories(dir);
        DataFolder::setCurrent(dir);
        TextureListNew::selectedCategory = "0";
        TextureListNew::selectedimage = 0;
        layer = halfPainted(side);
        PaintOrder::open(PaintOrder::path(dir, 0, 0), layer->width(), layer->height());
    }
    ~KeptLayerRig() {
        ProgressWriter::current().finish();
        std::filesystem::remove_all(dir);
    }
};

void BM_KeptLayerSave(benchmark::State& state) {
    KeptLayerRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ProgressKeeper::saveLayer(rig.layer));
}
BENCHMARK(BM_KeptLayerSave)->Arg(48)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

// The frame's share of a save made while painting; the write itself is let land untimed.
void BM_KeptLayerHandOver(benchmark::State& state) {
    KeptLayerRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProgressKeeper::saveLayerSoon(rig.layer));
        state.PauseTiming();
        ProgressWriter::current().finish();
        state.ResumeTiming();
    }
}
// A bounded count: each untimed wait for the write is a whole save.
BENCHMARK(BM_KeptLayerHandOver)
    ->Arg(48)
    ->Arg(128)
    ->Arg(256)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// Baseline: the layer's PNG alone.
void BM_KeptLayerBaselineEncode(benchmark::State& state) {
    auto layer = halfPainted(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::uint8_t> png = layer->encodeToPNG();
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(BM_KeptLayerBaselineEncode)->Arg(48)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
