// MakeUp: the brush holder and its three brushes, brush drags, and the eyebrows.
#include <string>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "game/makeup/brush_movement.h"
#include "game/makeup/make_up.h"
#include "game/makeup/make_up_painters.h"
#include "game/makeup/make_up_parts.h"

namespace glim {

using namespace make_up_parts;
using make_up_painters::Brush;

namespace {

constexpr int LashesBrush = 1;
/// Camera size while something is dragged over the face, and at rest.
constexpr float ZoomedIn = 3, ZoomedOut = 5;

Vec3 withZ(Vec3 euler, float z) {
    return {euler.x, euler.y, z};
}

void showHolderImage(GameObject* brush, bool on) {
    if (GameObject* holder = brush ? brush->parent() : nullptr) Picture(holder).setEnabled(on);
}

}  // namespace

int MakeUp::pressedItem(const char* what) const {
    GameObject* pressed = EventSystem::get().currentSelectedGameObject();
    if (!pressed) {
        log::warning("MakeUp: {} chosen without a pressed item button; nothing changes", what);
        return -1;
    }
    return pressed->siblingIndex();
}

// [SECTION] choosing a brush item

void MakeUp::EyeShade() {
    chooseBrush(22, 0, 0, pressedItem("an eye shade"), "Eye Shades/");
}

void MakeUp::EyeLashes() {
    chooseBrush(120, 85, LashesBrush, pressedItem("a lashes style"), "Eye Lashes/");
}

void MakeUp::Blush() {
    chooseBrush(110, 80, 2, pressedItem("a blush"), "Blush/");
}

void MakeUp::chooseBrush(float restAngle, float dragAngle, int type, int item,
                         const char* reference) {
    if (item < 0) return;
    GameObject* holder = entry(brushBase, 0);
    // A brush put away while hidden kept that tween paused until now; left to run, it would start
    // after the trip to the working point and send the brush back to its rest. One already shown
    // (a second item tapped while it arrives) keeps its trip.
    GameObject* chosen = holder ? holder->child(type) : nullptr;
    const bool wasHidden = chosen && !chosen->activeSelf();
    // Brushes go away before the angles change: one still being dragged ends its drag as the
    // brush it is.
    if (holder)
        for (int i = 0; i + 1 < holder->childCount(); ++i) holder->child(i)->setActive(false);
    brushAngle = restAngle;
    brushAngleToDrag = dragAngle;

    if (!holder) {
        log::warning("MakeUp: there is no brush holder");
    } else {
        if (GameObject* brush = chosen; brush && type + 1 < holder->childCount()) {
            brush->setActive(true);
            if (wasHidden) Tween::stop(*brush);
        } else
            log::warning("MakeUp: the brush holder has no brush {}", type);
    }

    (type == 0 ? selectedEyeShade : type == LashesBrush ? selectedEyeLashes : selectedBlush) = item;
    brushType = type;

    if (isBrushCalled) {
        swapBrush();
    } else {
        showBrush();
        isBrushCalled = true;
    }

    const std::string path = reference + std::to_string(item);
    if (auto picture = Texture2D::load(path))
        make_up_painters::setReference(static_cast<Brush>(type), std::move(picture));
    else
        log::warning("MakeUp: there is no picture \"{}\" to paint with", path);
}

GameObject* MakeUp::activeBrush() const {
    GameObject* holder = entry(brushBase, 0);
    GameObject* brush = childOf(holder, brushType);
    return brush && brush->activeSelf() ? brush : nullptr;
}

void MakeUp::lashesIcon() {
    GameObject* brush = activeBrush();
    if (!brush || brushType != LashesBrush) return;
    if (selectedEyeLashes < 0 ||
        static_cast<std::size_t>(selectedEyeLashes) >= lashesIcons.size()) {
        log::warning("MakeUp: there is no lashes icon {}", selectedEyeLashes);
        return;
    }
    Picture(brush).setSprite(lashesIcons[static_cast<std::size_t>(selectedEyeLashes)]);
}

void MakeUp::showBrush() {
    lashesIcon();
    GameObject* holder = entry(brushBase, 0);
    GameObject* onScreen = entry(brushBase, 1);
    if (!holder || !onScreen) {
        log::warning("MakeUp: the brush holder or its on-screen anchor is missing");
        return;
    }
    Tween::moveTo(*holder, onScreen->transform().position(),
                  {.time = 0.3f, .easing = Ease::Spring});
    GameObject* brush = activeBrush();
    if (!brush) return;
    if (GameObject* workingPoint = onScreen->child(0))
        Tween::moveTo(*brush, workingPoint->transform().position(),
                      {.time = 0.3f, .delay = 0.1f, .easing = Ease::Spring});
    else
        log::warning("MakeUp: the on-screen anchor has no working point (child 0)");
    Tween::rotateTo(*brush, withZ(brush->transform().localEulerAngles(), brushAngle),
                    {.time = 0.4f, .delay = 0.2f, .easing = Ease::Linear});
}

void MakeUp::swapBrush() {
    GameObject* holder = entry(brushBase, 0);
    GameObject* onScreen = entry(brushBase, 1);
    GameObject* offScreen = entry(brushBase, 2);
    if (holder && onScreen && offScreen) {
        Tween::moveTo(*holder, offScreen->transform().position(),
                      {.time = 0.3f, .easing = Ease::Linear});
        Tween::moveTo(*holder, onScreen->transform().position(),
                      {.time = 0.3f, .delay = 0.3f, .easing = Ease::Linear});
        // A brush still on its way in (an item tapped again at once) would be carried off with
        // the holder and left aside when it comes back; it goes to the working point once more.
        GameObject* brush = activeBrush();
        GameObject* workingPoint = onScreen->child(0);
        if (brush && workingPoint && Tween::isRunning(*brush))
            Tween::moveTo(*brush, workingPoint->transform().position(),
                          {.time = 0.3f, .delay = 0.6f, .easing = Ease::Spring});
    } else {
        log::warning("MakeUp: the brush holder or one of its anchors is missing");
    }
    invoke("SelectedBrushToUse", 0.3f);
}

void MakeUp::SelectedBrushToUse() {
    lashesIcon();
}

// [SECTION] brush drags

void MakeUp::zoomCameras(float size, float time) {
    struct Zoom {
        Camera* camera;
        const char* step;
    };
    Camera* main = getComponent<Camera>();
    if (!main) main = Camera::main();
    const Zoom zooms[] = {{hairsCam.get(), "HairsCam"},
                          {mostfront.get(), "mostFrontCam"},
                          {paintCam.get(), "PaintCamGetValue"},
                          {main, "GetValue"}};
    // A new zoom replaces one still running, so that the two never fight over a camera.
    Tween::stopByName(gameObject(), "Zoom");
    for (const Zoom& z : zooms) {
        if (!z.camera) continue;
        Tween::valueTo(gameObject(), z.camera->orthographicSize, size,
                       {.time = time, .easing = Ease::OutExpo, .onUpdate = z.step, .name = "Zoom"});
    }
}

void MakeUp::BeginDragBrush(GameObject* brush) {
    if (!brush) return;
    // Taken up on its way to the working point, the brush follows the finger from here on, and
    // the working point is its home: where it was caught would be every brush's home for the
    // rest of the visit, beside the cup.
    bool onItsWay = false;
    for (Tween* t : brush->getComponents<Tween>())
        if (t->isAlive() && t->kind() == TweenKind::Move) {
            t->stop();
            onItsWay = true;
        }
    if (!isBrushPosSave) {
        GameObject* workingPoint = childOf(entry(brushBase, 1), 0);
        initialPos = onItsWay && workingPoint ? workingPoint->transform().position()
                                              : brush->transform().position();
        isBrushPosSave = true;
    }
    brush->transform().setLocalScale({1.1f, 1.1f, 1.1f});
    Tween::rotateTo(*brush, withZ(brush->transform().localEulerAngles(), brushAngleToDrag),
                    {.time = 0.3f, .easing = Ease::Linear});
    zoomCameras(ZoomedIn, 0.3f);

    Brush painter = make_up_painters::brushForDragAngle(brushAngleToDrag);
    if (painter == Brush::Lashes)
        DontBlickEyes(true);
    else
        ClosedEyes(true);
    make_up_painters::setPainting(painter, true);
    showHolderImage(brush, false);
}

void MakeUp::EndDragBrush(GameObject* brush) {
    if (!brush) return;
    brush->transform().setLocalScale({1, 1, 1});
    setBrushMovement(brush, false);
    zoomCameras(ZoomedOut, 0.3f);
    GameObject* holder = brush->parent();
    GameObject* rest =
        holder && holder->childCount() > 0 ? holder->child(holder->childCount() - 1) : nullptr;
    if (isBrushCalled || !rest) {
        Tween::moveTo(*brush, initialPos, {.time = 0.3f, .easing = Ease::Linear});
        Tween::rotateTo(*brush, withZ(brush->transform().localEulerAngles(), brushAngle),
                        {.time = 0.3f, .easing = Ease::Linear});
    } else {
        // The panel closed during the drag and the holder has left: the brush goes back into it,
        // as the others did, instead of standing alone at the working point.
        Tween::moveTo(*brush, rest->transform().localPosition(),
                      {.time = 0.3f, .easing = Ease::Linear, .local = true});
        Tween::rotateTo(*brush, withZ(brush->transform().localEulerAngles(), 0),
                        {.time = 0.3f, .easing = Ease::Linear});
    }

    Brush painter = make_up_painters::brushForDragAngle(brushAngleToDrag);
    if (painter == Brush::Lashes)
        DontBlickEyes(false);
    else
        ClosedEyes(false);
    make_up_painters::setPainting(painter, false);
    showHolderImage(brush, true);
    startRoutine(BrushBack(brush));
}

Routine MakeUp::BrushBack(Ref<GameObject> brush) {
    co_await waitSeconds(0.5f);
    setBrushMovement(brush.get(), true);
    CallLipsAnimation();
}

// [SECTION] eyebrows

void MakeUp::Eyebrows() {
    int n = pressedItem("eyebrows");
    if (n < 0) return;
    SelectedEyeBrows = n;
    SpriteRenderer* brows = EyeBrow.get();
    if (!brows) {
        log::warning("MakeUp: there are no eyebrows to change");
        return;
    }
    const std::string path = "Eyebrow/" + std::to_string(n);
    if (auto sprite = Sprite::load(path))
        brows->sprite = std::move(sprite);
    else
        log::warning("MakeUp: there is no eyebrow sprite \"{}\"", path);
}

}  // namespace glim
