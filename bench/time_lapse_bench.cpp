// The time-lapse of a finished 128 x 128 picture of 64 colours, painted number by number as a
// player does: the whole animated WebP (every frame scaled to 512 x 512, lossless) against one
// PNG of the finished picture at that size in the same run. Counters: the file's bytes and frames.
// The picture is striped (/stripes: 4 x 4 blocks, as drawn pictures have areas of one colour)
// or noise (/noise: every cell any of the 64 colours, the worst a picture can be); the argument
// is the encoder's effort (the game uses TimeLapse::Effort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/image_codec.h"
#include "game/pixelart/time_lapse_reel.h"

namespace glim {
namespace {

constexpr int Side = 128;

struct Finished {
    std::vector<Color32> pixels;
    std::vector<int> order;
};

Finished finished128(bool noise) {
    Finished f;
    unsigned seed = 12345;
    const std::uint8_t levels[4] = {0, 77, 153, 255};
    std::vector<int> number(Side * Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int k = noise ? static_cast<int>(seed >> 16) % 64 : ((x / 4) + (y / 4) * 7) % 64;
            number[static_cast<std::size_t>(y * Side + x)] = k;
            f.pixels.push_back({levels[k % 4], levels[k / 4 % 4], levels[k / 16], 255});
        }
    for (int k = 0; k < 64; ++k)
        for (int c = 0; c < Side * Side; ++c)
            if (number[static_cast<std::size_t>(c)] == k) f.order.push_back(c);
    return f;
}

void timeLapse(benchmark::State& state, bool noise) {
    Finished f = finished128(noise);
    TimeLapseReel reel(f.pixels, Side, Side, f.order);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> webp = reel.encodeWebP(static_cast<int>(state.range(0)));
        bytes = webp.size();
        benchmark::DoNotOptimize(webp.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = reel.frameCount();
}
void BM_TimeLapseWebP128_stripes(benchmark::State& state) {
    timeLapse(state, false);
}
void BM_TimeLapseWebP128_noise(benchmark::State& state) {
    timeLapse(state, true);
}
BENCHMARK(BM_TimeLapseWebP128_stripes)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeLapseWebP128_noise)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Baseline: one still of the finished picture at the saved size.
void BM_TimeLapseBaselinePNG512(benchmark::State& state) {
    Finished f = finished128(false);
    const int s = 512 / Side, w = Side * s;
    std::vector<Color32> big(static_cast<std::size_t>(w * w));
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x)
            big[static_cast<std::size_t>(y * w + x)] =
                f.pixels[static_cast<std::size_t>((y / s) * Side + x / s)];
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> png = image_codec::encodePNG(big.data(), w, w);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TimeLapseBaselinePNG512)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glim
