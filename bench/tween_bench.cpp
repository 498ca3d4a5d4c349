// Stepping 10,000 running tweens, against a hand-written loop that does the same easing work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace glim {
namespace {

// Times one step of 10,000 engine tweens against a plain array loop. Both benchmarks take their
// end points from the same two functions and report TweenCount items per iteration, so their item
// rates compare directly. The engine run needs a runtime, a loaded scene and one full frame before
// its timed loop, while the hand loop needs only two vectors.
constexpr int TweenCount = 10000;
constexpr float FrameTime = 1.0f / 60.0f;

// Lays the objects out on a 100 by 100 grid: i = 250 starts at (50, 2, 0) and, through targetOf,
// ends at (53, 0, 1).
Vec3 startOf(int i) {
    return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
}
Vec3 targetOf(int i) {
    return startOf(i) + Vec3{3, -2, 1};
}

void TweenSystemStep(benchmark::State& state) {
    log::setEcho(false);
    Runtime runtime;
    auto source = std::make_shared<CodeSceneSource>();
    source->add("Bench", [](Scene&) {});
    runtime.scenes().addSource(source);
    runtime.scenes().loadScene("Bench");
    for (int i = 0; i < TweenCount; ++i) {
        GameObject& g = GameObject::create("T");
        g.transform().setPosition(startOf(i));
        Tween::moveTo(g, targetOf(i), {.loopType = LoopType::PingPong});
    }
    runtime.frame(FrameTime);  // past the frame the tweens were made in
    TweenSystem& system = runtime.system<TweenSystem>();
    if (system.activeCount() != TweenCount) state.SkipWithError("tweens did not register");
    for (auto _ : state) {
        // Steps the tween system directly, because a whole runtime.frame() would add the rest of
        // the frame to the timing.
        system.step();
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(system.activeCount());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(TweenSystemStep)->Unit(benchmark::kMicrosecond);

// The floor: the same easing and interpolation over plain arrays, with a ping-pong clock.
void TweenHandLoop(benchmark::State& state) {
    struct Item {
        Vec3 from, to;
        double elapsed = 0;
        bool back = false;
    };
    std::vector<Item> items(TweenCount);
    std::vector<Vec3> positions(TweenCount);
    for (int i = 0; i < TweenCount; ++i) items[i] = {startOf(i), targetOf(i)};
    for (auto _ : state) {
        for (int i = 0; i < TweenCount; ++i) {
            Item& it = items[i];
            it.elapsed += FrameTime;
            // Subtracting a second instead of resetting to zero keeps the overshoot: 1.01 becomes
            // 0.01 of the next leg. One subtraction is enough, since a step is only 1/60.
            if (it.elapsed >= 1.0) {
                it.elapsed -= 1.0;
                it.back = !it.back;
            }
            float f = static_cast<float>(it.elapsed);
            // On the way back f = 0.25 is eased as 0.75, which retraces the same curve in reverse.
            positions[i] = interpolate(it.from, it.to, ease(Ease::OutExpo, it.back ? 1 - f : f));
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(TweenHandLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
