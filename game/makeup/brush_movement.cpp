// BrushMovement: the object follows the pointer in world space; a brush also reports its tip.
#include "game/makeup/brush_movement.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/meta/type_registry.h"
#include "game/makeup/brush_animation.h"
#include "game/makeup/make_up.h"

namespace glim {

// Drag events move the object under the pointer and pass the start and end of the drag to the
// MakeUp on the main camera, whose lens or brush methods are chosen by tag. The flag dragging_ is
// set only once that controller has been found, and onDrag and onEndDrag do nothing without it.
// Both onEndDrag and onDisable finish through endDrag, which clears the flag, so one drag is not
// reported as ended twice.
MakeUp* makeUpOnMainCamera(const char* who) {
    Camera* cam = Camera::main();
    MakeUp* m = cam ? cam->gameObject().getComponent<MakeUp>() : nullptr;
    if (!m) log::warning("{}: there is no make-up controller on the main camera", who);
    return m;
}

bool BrushMovement::isLens() const {
    return gameObject().compareTag("Eye Ball");
}

void BrushMovement::start() {
    playAnimation(false);
}

void BrushMovement::onBeginDrag(PointerEventData&) {
    MakeUp* m = makeUpOnMainCamera("BrushMovement");
    if (!m) return;
    dragging_ = true;
    if (isLens())
        m->BeginDragEyeBall(&gameObject());
    else
        m->BeginDragBrush(&gameObject());
}

void BrushMovement::onDrag(PointerEventData&) {
    Camera* cam = Camera::main();
    if (!cam || !dragging_) return;
    Vec2 pointer = Runtime::current().input().pointerPosition();
    mPosition = {pointer.x, pointer.y, 0};
    Vec3 world = cam->screenToWorldPoint(mPosition);
    worldPosition = {world.x, world.y};
    transform().setPosition({worldPosition.x, worldPosition.y, 0});
    if (!gameObject().compareTag("Brush")) return;
    if (MakeUp* m = makeUpOnMainCamera("BrushMovement")) {
        // The tip is child 0; a brush without children reports its own position instead. The point
        // is read after the move above, so it belongs to this event.
        GameObject* tip = gameObject().child(0);
        Vec3 at = tip ? tip->transform().position() : transform().position();
        m->brushTipPos = cam->worldToScreenPoint(at);
    }
    playAnimation(true);
}

void BrushMovement::onEndDrag(PointerEventData&) {
    if (dragging_) endDrag();
}

void BrushMovement::onDisable() {
    // Taken before the flag is cleared. If only the component is disabled and the object stays
    // active, the drag is dropped without telling the controller.
    const bool goneMidDrag = dragging_ && !gameObject().activeInHierarchy();
    dragging_ = false;
    if (goneMidDrag) endDrag();
}

void BrushMovement::endDrag() {
    // Cleared before the controller is called: should that call disable this object, onDisable
    // finds no drag left to end.
    dragging_ = false;
    if (MakeUp* m = makeUpOnMainCamera("BrushMovement")) {
        if (isLens())
            m->afterEyeBallDrag(&gameObject());
        else
            m->EndDragBrush(&gameObject());
    }
    playAnimation(false);
}

void BrushMovement::playAnimation(bool on) {
    if (auto* a = gameObject().getComponentInChildren<BrushAnimation>(true)) a->setEnabled(on);
}

void BrushMovement::describe(TypeBuilder<BrushMovement>&) {}

GLIM_REGISTER(BrushMovement);

}  // namespace glim
