// One frame with 100 updating behaviours, with and without 20,000 idle objects beside them:
// objects with no per-frame work must cost the frame loop nothing.
//
// Runs:
//   FrameUpdatersOnly               the baseline: the 100 updaters alone, made in one go
//   FrameUpdatersIdleDestroyed      updaters made among the idle objects, which are then
//                                   destroyed: the same updaters at the same addresses, alone
//   FrameUpdatersAmongIdleObjects   updaters made among the 20,000 idle objects
//   FrameUpdatersBeforeIdleObjects  the 100 updaters made first, then the 20,000 idle objects
// AmongIdle / IdleDestroyed is what idle objects cost the frame loop itself; AmongIdle /
// UpdatersOnly adds the cost of updaters spread thinly over a larger heap (cache and TLB), which
// BeforeIdle / UpdatersOnly leaves out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace glim {
namespace {

constexpr int UpdaterCount = 100;
constexpr int IdleCount = 20000;
constexpr float FrameTime = 1.0f / 60.0f;

struct Drifter : Behaviour {
    int frames = 0;
    void update() override {
        ++frames;
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({p.x + 0.01f, p.y, p.z});
    }
    void lateUpdate() override { frames += 0; }
};

// Has lifecycle callbacks but no per-frame work.
struct Decoration : Behaviour {
    bool awoken = false;
    void awake() override { awoken = true; }
};

enum class Layout { UpdatersOnly, IdleDestroyed, AmongIdle, BeforeIdle };

/// Idle objects are made between the updaters, as in a loaded scene. Every fourth idle object
/// carries a Decoration; every third is the child of the one before.
void buildScene(Layout layout, std::vector<GameObject*>& idleRoots) {
    GameObject* last = nullptr;
    int made = 0;
    auto makeIdle = [&](int count) {
        for (int i = 0; i < count; ++i, ++made) {
            GameObject& g = GameObject::create("Idle", made % 3 == 2 ? last : nullptr);
            if (!g.parent()) idleRoots.push_back(&g);
            if (made % 4 == 0) g.addComponent<Decoration>();
            last = &g;
        }
    };
    const bool between = layout == Layout::IdleDestroyed || layout == Layout::AmongIdle;
    for (int u = 0; u < UpdaterCount; ++u) {
        GameObject::create("Drifter").addComponent<Drifter>();
        if (between) makeIdle(IdleCount / UpdaterCount);
    }
    if (layout == Layout::BeforeIdle) makeIdle(IdleCount);
}

void runFrames(benchmark::State& state, Layout layout) {
    log::setEcho(false);
    Runtime runtime;
    std::vector<GameObject*> idleRoots;
    auto source = std::make_shared<CodeSceneSource>();
    source->add("Bench", [&](Scene&) { buildScene(layout, idleRoots); });
    runtime.scenes().addSource(source);
    runtime.scenes().loadScene("Bench");
    runtime.frame(FrameTime);
    if (layout == Layout::IdleDestroyed)
        for (GameObject* g : idleRoots) destroy(g);
    // Past the first frames, where new behaviours start and report that they have no update.
    for (int i = 0; i < 3; ++i) runtime.frame(FrameTime);
    std::size_t objects = Object::liveCount();
    for (auto _ : state) {
        runtime.frame(FrameTime);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetItemsProcessed(state.iterations() * UpdaterCount);
}

void FrameUpdatersOnly(benchmark::State& state) {
    runFrames(state, Layout::UpdatersOnly);
}
void FrameUpdatersIdleDestroyed(benchmark::State& state) {
    runFrames(state, Layout::IdleDestroyed);
}
void FrameUpdatersAmongIdleObjects(benchmark::State& state) {
    runFrames(state, Layout::AmongIdle);
}
void FrameUpdatersBeforeIdleObjects(benchmark::State& state) {
    runFrames(state, Layout::BeforeIdle);
}

// The machine is shared: the fastest repetition is the steadiest figure.
double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(FrameUpdatersOnly)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);
BENCHMARK(FrameUpdatersIdleDestroyed)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(FrameUpdatersAmongIdleObjects)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(FrameUpdatersBeforeIdleObjects)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

}  // namespace
}  // namespace glim
