// testPan: input first, then the view switch by zoom level.
#include "game/pixelart/test_pan.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/pixelart/painting_script.h"
#include "game/pixelart/textwritten.h"

namespace glim {

// Turns touch or mouse input into camera movement and zoom, then picks the view that fits the
// resulting zoom. Each update runs one input handler, which passes screen positions to PanCamera
// and pinch or wheel amounts to ZoomCamera. switchView then reads the camera's orthographic size
// and shows or hides the grid lines and number canvas. The gesture fields carry the last positions
// from frame to frame, so movement is measured as a difference.
float testPan::PanSpeed = 20;
float testPan::ZoomSpeedTouch = 0.1f;
float testPan::ZoomSpeedMouse = 0.5f;
// Lower limit first, as the clamp in ZoomCamera expects. DetailSize must lie between the two for
// both views to be reachable.
std::array<float, 2> testPan::ZoomBounds = {2, 85};

void testPan::awake() {
    cam = getComponent<Camera>();
}

void testPan::update() {
    if (!Runtime::current().input().touchSupported())
        HandleMouse();
    else
        HandleTouch();
    // Runs after the input so that the view matches the zoom of this same frame.
    switchView();
}

void testPan::HandleTouch() {
    const Input& in = Runtime::current().input();
    const int count = in.touchCount();
    if (count == 2) {
        Vec2 now[2] = {in.touch(0).position, in.touch(1).position};
        if (wasZoomingLastFrame) {
            // Fingers spreading from 200 to 230 pixels apart give 30, which at speed 0.1 shrinks
            // the orthographic size by 3. The first two-finger frame only records positions, as
            // there is no earlier distance to compare.
            float offset = Vec2::distance(now[0], now[1]) -
                           Vec2::distance(lastZoomPositions[0], lastZoomPositions[1]);
            ZoomCamera(offset, ZoomSpeedTouch);
        } else {
            wasZoomingLastFrame = true;
        }
        lastZoomPositions = {now[0], now[1]};
        return;
    }
    wasZoomingLastFrame = false;
    if (count != 1) return;
    const Touch& t = in.touch(0);
    if (t.phase == TouchPhase::Began) {
        lastPanPosition = t.position;
        panFingerId = t.fingerId;
        // Decided once at the press and kept for the whole gesture, so a drag that starts on the
        // UI does not pan after leaving it.
        panOnUI_ = EventSystem::get().pressTakenByUI(t.fingerId);
        return;
    }
    if (t.fingerId != panFingerId || t.phase != TouchPhase::Moved || panOnUI_) return;
    if (GameObject* selected = EventSystem::get().currentSelectedGameObject()) {
        if (selected->compareTag("ColorButton")) return;
        log::info("selected: {}", selected->name());
        log::info("selected tag: {}", selected->tag());
    }
    PanCamera(t.position);
}

void testPan::HandleMouse() {
    const Input& in = Runtime::current().input();
    if (in.pointerDown()) {
        lastPanPosition = in.pointerPosition();
        panOnUI_ = EventSystem::get().pressTakenByUI(0);
    } else if (in.pointerHeld() && !panOnUI_) {
        PanCamera(in.pointerPosition());
    }
    ZoomCamera(in.axis("Mouse ScrollWheel"), ZoomSpeedMouse);
}

void testPan::PanCamera(Vec3 newPanPosition) {
    Camera* c = cam.get();
    if (!c) return;
    Vec2 from = lastPanPosition.xy(), to = newPanPosition.xy();
    // lastPanPosition is left alone here, so slow drags add up: at 6 pixels a frame the first
    // frame does nothing and the second moves by all 12.
    if (Vec2::distance(from, to) <= PanThreshold) return;
    Rect px = c->pixelRect();
    // Old minus new moves the camera against the drag, so the picture follows the finger. Dragging
    // 100 pixels right on a 1000 pixel wide view gives -0.1 * 20 = -2 world units.
    Vec2 offset = from - to;
    Vec2 move{px.width > 0 ? offset.x / px.width * PanSpeed : 0,
              px.height > 0 ? offset.y / px.height * PanSpeed : 0};
    Transform& t = transform();
    Vec3 p = t.position() + Vec3{move.x, move.y, 0};
    p.x = std::clamp(p.x, -textwritten::tempwidth / 2, textwritten::tempwidth / 2);
    p.y = std::clamp(p.y, -textwritten::tempheight / 2, textwritten::tempheight / 2);
    t.setPosition(p);
    lastPanPosition = newPanPosition;
}

void testPan::ZoomCamera(float offset, float speed) {
    Camera* c = cam.get();
    if (!c || offset == 0) return;
    // A positive offset zooms in, since a smaller orthographic size shows less of the world.
    c->orthographicSize =
        std::clamp(c->orthographicSize - offset * speed, ZoomBounds[0], ZoomBounds[1]);
}

void testPan::switchView() {
    PaintingScript* p = painting.get();
    SpriteRenderer* layer = p ? p->fillRenderer.get() : nullptr;
    Camera* c = cam.get();
    if (!layer || !c) return;
    const bool detail = c->orthographicSize < DetailSize;
    // The lines go, not their manager: it zooms by the arrow keys and must keep running while
    // zoomed out, or the view could not be brought back in.
    if (GameObject* g = gridmanager.get())
        for (int i = 0; i < g->childCount(); ++i) g->child(i)->setActive(detail);
    if (GameObject* tc = TextCanvas.get())
        if (auto* canvas = tc->getComponent<Canvas>()) canvas->setEnabled(detail);
    colortemp = layer->color;
    // Only the alpha changes; the layer's red, green and blue are carried over from its current
    // colour.
    colortemp.a = detail ? 1.0f : textwritten::opacity;
    layer->color = colortemp;
}

void testPan::describe(TypeBuilder<testPan>& t) {
    // cam is not registered as a field because awake fills it from the object's own Camera.
    t.field("gridmanager", &testPan::gridmanager)
        .field("TextCanvas", &testPan::TextCanvas)
        .field("painting", &testPan::painting)
        .method("HandleTouch", &testPan::HandleTouch)
        .method("HandleMouse", &testPan::HandleMouse);
}

GLIM_REGISTER(testPan);

}  // namespace glim
