// CameraController: pinch along the view axis, then the depth clamp and the overlay switch.
#include "game/pixelart/camera_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/meta/type_registry.h"

namespace glim {

void CameraController::update() {
    Runtime& rt = Runtime::current();
    const Input& in = rt.input();
    if (in.touchCount() == 2) TouchCount = 2;
    if (in.touchCount() == 1) TouchCount = 1;
    // The remembered count stays 2 after the fingers lift, so the present count is tested as well
    // before touches 0 and 1 are read.
    if (TouchCount != 2 || in.touchCount() < 2) return;
    const Touch& a = in.touch(0);
    const Touch& b = in.touch(1);
    if (a.phase != TouchPhase::Moved || b.phase != TouchPhase::Moved) return;
    float before = (a.position - a.deltaPosition - (b.position - b.deltaPosition)).length();
    float now = (a.position - b.position).length();
    // Spreading the fingers makes the step negative, which moves the camera forward. From 100 to
    // 120 apart at speed 0.5 and 0.02 s a frame: -20 / 10 * 0.5 * 0.02 * 50 = -1, so the camera
    // goes one unit ahead.
    float step = (before - now) / 10 * perspectiveZoomSpeed * rt.deltaTime() * 50;
    Transform& t = transform();
    t.setPosition(t.position() - t.forward() * step);
}

// Clamps after update() has moved the camera, so a pinch cannot leave it outside -100 to -5. At
// exactly -50 the grid is hidden.
void CameraController::lateUpdate() {
    Transform& t = transform();
    Vec3 p = t.position();
    zvalue = std::clamp(p.z, FarthestZ, NearestZ);
    t.setPosition({p.x, p.y, zvalue});
    const bool near = zvalue > DetailZ;
    if (GameObject* g = gridmanager.get()) g->setActive(near);
    if (GameObject* c = TextCanvas.get()) c->setActive(near);
}

void CameraController::describe(TypeBuilder<CameraController>& t) {
    t.field("perspectiveZoomSpeed", &CameraController::perspectiveZoomSpeed)
        .field("gridmanager", &CameraController::gridmanager)
        .field("TextCanvas", &CameraController::TextCanvas);
}

GLIM_REGISTER(CameraController);

}  // namespace glim
