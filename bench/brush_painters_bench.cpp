// One frame of brushing: the make-up scene's three painters (one brush in use, the other two idle
// and casting no ray) against the spa's single face-mask painter, each driven by its real
// controller on the main camera, with the brush tip circling over a 512 x 512 canvas.
//
// Runs:
//   SpaMaskPainterFrame      the baseline: the spa controller and its one painter
//   MakeUpBrushFrame         the make-up controller and its three painters, one painting
// MakeUpBrushFrame / SpaMaskPainterFrame is what the make-up's extra painters and controller
// cost a brushing frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/store/settings_store.h"
#include "game/makeup/make_up.h"
#include "game/spa/makeup_painters.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"

namespace glim {
namespace {

constexpr int CanvasSide = 512;
constexpr float QuadSide = 4;
constexpr float FrameTime = 1.0f / 60.0f;

/// A canvas quad over the face with its own reference surface, painted by `Painter`.
template <class Painter>
Painter& painterOver(float z) {
    GameObject& canvas = GameObject::create("Canvas");
    canvas.transform().setPosition({0, 0, z});
    canvas.addComponent<MeshFilter>().mesh = Mesh::quad(QuadSide, QuadSide);
    canvas.addComponent<MeshCollider>();
    auto& surface = canvas.addComponent<MeshRenderer>();
    surface.setMaterial(
        Material::create(Texture2D::create(CanvasSide, CanvasSide, Color::clear())));
    GameObject& reference = GameObject::create("Reference");
    reference.transform().setPosition({40, 0, 0});
    auto& picture = reference.addComponent<MeshRenderer>();
    picture.setMaterial(
        Material::create(Texture2D::create(CanvasSide, CanvasSide, Color(0.8f, 0.3f, 0.5f, 1))));
    auto& painter = canvas.addComponent<Painter>();
    painter.texMR = surface;
    painter.referenceTexMR = picture;
    return painter;
}

Camera& mainCamera() {
    GameObject& g = GameObject::create("Main Camera");
    g.setTag("MainCamera");
    g.transform().setPosition({0, 0, -10});
    auto& cam = g.addComponent<Camera>();
    cam.orthographicSize = 3;
    return cam;
}

/// The tip circles over the middle of the canvas, one step a frame.
Vec3 tipAt(const Camera& cam, int frame) {
    float a = static_cast<float>(frame) * 0.05f;
    return cam.worldToScreenPoint({std::cos(a), std::sin(a), 0});
}

enum class Driver { Spa, MakeUp };

void brushFrames(benchmark::State& state, Driver which) {
    log::setEcho(false);
    SettingsStore::setCurrent(SettingsStore::openInMemory());
    Runtime runtime;
    Camera* cam = nullptr;
    Spa* spa = nullptr;
    MakeUp* makeUp = nullptr;
    auto source = std::make_shared<CodeSceneSource>();
    source->add("Bench", [&](Scene&) {
        cam = &mainCamera();
        if (which == Driver::Spa) {
            spa = &cam->gameObject().addComponent<Spa>();
            painterOver<PaintController>(0);
        } else {
            makeUp = &cam->gameObject().addComponent<MakeUp>();
            painterOver<EyeShadePaint>(0);
            painterOver<MakeupPaint>(0.01f).isusingbrush = true;
            painterOver<BlushPaint>(0.02f);
        }
    });
    runtime.scenes().addSource(source);
    runtime.scenes().loadScene("Bench");
    runtime.frame(FrameTime);
    log::clearCaptured();

    int frame = 0;
    for (auto _ : state) {
        Vec3 tip = tipAt(*cam, ++frame);
        if (spa) {
            spa->brushTipPos = tip;
            spa->brushUsed = false;
        } else {
            makeUp->brushTipPos = tip;
        }
        runtime.frame(FrameTime);
    }
    // A painter that paints nothing would make the comparison meaningless.
    BrushPainter* brush = MakeupPaint::Instance.get();
    const auto& painted = spa ? PaintController::Instance->tex : brush->tex;
    if (!painted || painted->getPixel32(CanvasSide / 2 + CanvasSide / 4, CanvasSide / 2).a == 0)
        state.SkipWithError("the brush painted nothing");
    SettingsStore::setCurrent(nullptr);
}

void SpaMaskPainterFrame(benchmark::State& state) {
    brushFrames(state, Driver::Spa);
}
void MakeUpBrushFrame(benchmark::State& state) {
    brushFrames(state, Driver::MakeUp);
}

BENCHMARK(SpaMaskPainterFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(MakeUpBrushFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glim
