// One frame of the spa's mask painting on a 1024 x 1024 canvas, against uploading that whole
// canvas, timed in the same run through the renderer's texture cache on a software renderer.
//
// Runs:
//   RevealPaintFrame     the frame: the spa controller and its painter step (the brush-tip ray
//                        cast, the 661-pixel footprint copied from the reference), then the cache
//                        uploads the rectangle that changed
//   WholeCanvasUpload    the baseline: the same cache uploading all 1024 x 1024 pixels, as a
//                        renderer that tracks no changes would every painted frame
// RevealPaintFrame / WholeCanvasUpload should stay at most 1/20, and the frame under 1 % of a
// 16.7 ms frame (167 us). "uploaded_px" is the pixels sent per iteration.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "app/frame_target.h"
#include "app/texture_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/store/settings_store.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"

namespace glim {
namespace {

constexpr int Side = 1024;
constexpr float QuadSide = 4;
constexpr float FrameTime = 1.0f / 60.0f;

/// A runtime holding the spa controller on the main camera and its painter over a canvas quad,
/// and a software renderer's texture cache that has the canvas uploaded once.
struct MaskRig {
    Runtime runtime;
    Camera* camera = nullptr;
    Spa* spa = nullptr;
    PaintController* painter = nullptr;
    std::shared_ptr<Texture2D> canvas;
    app::OffscreenTarget target{64, 64};
    std::unique_ptr<app::TextureCache> cache;
    int step = 0;
    std::shared_ptr<Texture2D> otherPicture =
        Texture2D::create(Side, Side, Color{0.55f, 0.85f, 0.45f, 1}, "mask2");

    MaskRig() {
        log::setEcho(false);
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        SettingsStore::setCurrent(SettingsStore::openInMemory());
        auto source = std::make_shared<CodeSceneSource>();
        source->add("Bench", [this](Scene&) {
            GameObject& cam = GameObject::create("Main Camera");
            cam.setTag("MainCamera");
            cam.transform().setPosition({0, 0, -10});
            camera = &cam.addComponent<Camera>();
            camera->orthographicSize = 3;
            spa = &cam.addComponent<Spa>();
            canvas = Texture2D::create(Side, Side, Color::clear(), "canvas");
            GameObject& surface = GameObject::create("MaskCanvas");
            surface.addComponent<MeshFilter>().mesh = Mesh::quad(QuadSide, QuadSide);
            surface.addComponent<MeshCollider>();
            auto& shown = surface.addComponent<MeshRenderer>();
            shown.setMaterial(Material::create(canvas));
            GameObject& reference = GameObject::create("MaskReference");
            reference.transform().setPosition({40, 0, 0});
            auto& picture = reference.addComponent<MeshRenderer>();
            picture.setMaterial(Material::create(
                Texture2D::create(Side, Side, Color{0.95f, 0.8f, 0.35f, 1}, "mask")));
            painter = &surface.addComponent<PaintController>();
            painter->texMR = shown;
            painter->referenceTexMR = picture;
        });
        runtime.scenes().addSource(source);
        runtime.scenes().loadScene("Bench");
        runtime.frame(FrameTime);
        cache = std::make_unique<app::TextureCache>(target.renderer());
        cache->get(canvas);
        log::clearCaptured();
    }
    ~MaskRig() { SettingsStore::setCurrent(nullptr); }

    /// The tip sweeps the canvas in rows, moving 6 canvas pixels a frame like a dragged brush.
    /// Each sweep reveals the other of two pictures, so that every footprint changes pixels.
    Vec3 nextTip() {
        constexpr int Across = (Side - 60) / 6;
        constexpr int Sweep = Across * ((Side - 60) / 29);
        int i = step++ % Sweep;
        if (i == 0) {
            auto& material = *painter->referenceTexMR->sharedMaterial();
            std::swap(material.mainTexture, otherPicture);
        }
        float u = (30.0f + static_cast<float>(i % Across) * 6) / Side;
        float v = (30.0f + static_cast<float>(i / Across * 29)) / Side;
        return camera->worldToScreenPoint({(u - 0.5f) * QuadSide, (v - 0.5f) * QuadSide, 0});
    }
};

void RevealPaintFrame(benchmark::State& state) {
    MaskRig rig;
    long long pixels = 0;
    for (auto _ : state) {
        rig.spa->brushTipPos = rig.nextTip();
        rig.spa->brushUsed = false;
        // Kept below the mark where the painter would complete the whole mask instead.
        rig.painter->counter = 0;
        rig.runtime.frame(FrameTime);
        rig.cache->resetStats();
        benchmark::DoNotOptimize(rig.cache->get(rig.canvas));
        pixels += rig.cache->stats().pixelsUploaded;
    }
    state.counters["uploaded_px"] = static_cast<double>(pixels) / state.iterations();
    // The first footprint lies around pixel (30, 30).
    if (rig.canvas->getPixel32(30, 30).a == 0) state.SkipWithError("nothing was painted");
}

void WholeCanvasUpload(benchmark::State& state) {
    MaskRig rig;
    long long pixels = 0;
    for (auto _ : state) {
        // A change published without its rectangle: the cache sends every pixel.
        rig.canvas->setPixel32(0, 0, rig.canvas->getPixel32(0, 0));
        rig.canvas->apply();
        rig.canvas->takeDirtyRect();
        rig.cache->resetStats();
        benchmark::DoNotOptimize(rig.cache->get(rig.canvas));
        pixels += rig.cache->stats().pixelsUploaded;
    }
    state.counters["uploaded_px"] = static_cast<double>(pixels) / state.iterations();
}

BENCHMARK(RevealPaintFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeCanvasUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
