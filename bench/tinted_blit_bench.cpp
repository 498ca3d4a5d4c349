// One full-screen layer (1080 x 1920, every alpha) fading in over the frame: blended by SDL's own
// blitter (SDL_BlitSurface with an alpha and colour modulation, as SDL's software renderer does)
// against ours, which gives the same bytes. "Untinted" is SDL's blend of the same layer without
// modulation (its other, faster blitter), for scale.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/sdl_handles.h"
#include "app/tinted_blit.h"

namespace {

using namespace glim::app;

constexpr int W = 1080, H = 1920;

struct Layers {
    SurfacePtr layer{SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32)};
    SurfacePtr frame{SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32)};
    Layers() {
        auto* px = static_cast<std::uint32_t*>(layer->pixels);
        for (std::size_t i = 0; i < static_cast<std::size_t>(W) * H; ++i)
            px[i] = static_cast<std::uint32_t>(i * 2654435761u);
        std::memset(frame->pixels, 0x80, static_cast<std::size_t>(frame->pitch) * H);
    }
};

void BM_FadingLayer(benchmark::State& state, int way) {
    Layers l;
    const SDL_Color tint{255, 240, 230, 128};
    SDL_SetSurfaceBlendMode(l.layer.get(), SDL_BLENDMODE_BLEND);
    if (way != 2) {
        SDL_SetSurfaceColorMod(l.layer.get(), tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(l.layer.get(), tint.a);
    }
    for (auto _ : state) {
        if (way == 1)
            blitLikeSdl(*l.layer, {0, 0, W, H}, *l.frame, {0, 0}, {0, 0, W, H}, tint,
                        SDL_BLENDMODE_BLEND);
        else
            SDL_BlitSurface(l.layer.get(), nullptr, l.frame.get(), nullptr);
        benchmark::DoNotOptimize(l.frame->pixels);
    }
}

BENCHMARK_CAPTURE(BM_FadingLayer, Sdl, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FadingLayer, Ours, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FadingLayer, UntintedSdl, 2)->Unit(benchmark::kMillisecond);

}  // namespace
