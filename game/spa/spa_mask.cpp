// Spa: the face mask: taking up and putting down the brush, finishing the mask, the wash that
// fades the blemishes, and the next mask picture.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/spa/object_movement.h"
#include "game/spa/paint_controller.h"
#include "game/spa/spa.h"
#include "game/spa/spa_tools.h"

namespace glim {

using namespace spa_tools;

namespace {

// Carries a face mask from painting to washing. Taking up the brush clears brushUsed so the
// painter may paint, and putting it down or finishing the mask sets it again. The shower then
// lowers the mask's alpha, the progress fill and one blemish set together, all by this step, so
// full alpha is gone after about 200 effective calls. Between passes updateFaceMat hands the
// painter its next picture; usedMaskBrushes picks the blemishes and useableMaskMat the picture,
// and the two counts advance separately.
constexpr float WashStep = 0.005f;

}  // namespace

void Spa::EnableBrushMasking(Ref<GameObject> brush) {
    GameObject* b = brush.get();
    if (!b) return;
    closeEyes();
    brushUsed = false;
    setImageAlpha(b, 1);
    GameObject* item = b->parent();
    // Child 0 of the item is hidden while the brush is in use; DisableBrush shows it again and
    // makes the brush transparent.
    setChildActive(item, 0, false);
    Tween::rotateTo(*b, {0, 0, 90}, {.time = 0.5f, .easing = Ease::Linear});
    if (item) {
        // The item pulsed while it was next; a pulse left running would rescale the mask's brush
        // under the finger.
        Tween::stop(*item);
        // Stopping the pulse leaves the scale it had reached, so the size is set after the stop.
        item->transform().setLocalScale({1, 1, 1});
    }
    zoomCamera(3);
    GameObject* bar = progressBar.size() > 0 ? progressBar[0].get() : nullptr;
    GameObject* mark = progressBar.size() > 1 ? progressBar[1].get() : nullptr;
    if (bar && mark)
        Tween::moveTo(*bar, mark->transform().position(), {.time = 0.5f, .easing = Ease::Spring});
}

void Spa::YellowBrushUsed(Ref<GameObject> brush) {
    GameObject* b = brush.get();
    if (!b) return;
    openEyes();
    brushUsed = true;
    // With the handler and the collider both off, the finished brush cannot be taken up for
    // another stroke.
    if (auto* handler = b->getComponent<ObjectMovement>()) handler->setEnabled(false);
    setBoxCollider2DEnabled(b, false);
    setChildActive(b->parent(), 2, true);
    ++CurrentItemNum;
    ActivateNextItem(CurrentItemNum);
}

void Spa::DisableBrush(Ref<GameObject> brush) {
    // Set before the null check, so painting stops even when the brush object is gone.
    brushUsed = true;
    GameObject* b = brush.get();
    if (!b) return;
    Tween::rotateTo(*b, {0, 0, 0}, {.time = 0.3f, .easing = Ease::Linear});
    setChildActive(b->parent(), 0, true);
    setImageAlpha(b, 0);
    zoomCamera(5);
}

// With one wash counted the freckles fade, with two the dark eyes. From three on the result is
// null, and a wash still lowers the mask and the progress.
GameObject* Spa::blemishesToFade() const {
    switch (usedMaskBrushes) {
        case 0:
            return dust.get();
        case 1:
            return frackles.get();
        case 2:
            return darkEyes.get();
        default:
            return nullptr;
    }
}

void Spa::UsingShowerForMask(Ref<GameObject> maskShower) {
    GameObject* s = maskShower.get();
    GameObject* water = s ? s->child(0) : nullptr;
    GameObject* nozzle = water ? water->child(1) : nullptr;
    Camera* cam = Camera::main();
    if (!nozzle || !cam) return;
    // The nozzle's world point is turned into a screen point and back into a ray, so the test
    // covers what lies under the nozzle as the camera sees it.
    const Vec3 screen = cam->worldToScreenPoint(nozzle->transform().position());
    RaycastHit hit;
    // Any 3D collider on the ray counts, since the hit itself is not examined. Without one, this
    // call washes nothing.
    if (!Physics::raycast(cam->screenPointToRay(screen), hit)) return;
    if (MeshRenderer* mask = maskMat.get())
        if (std::shared_ptr<Material> m = mask->material())
            m->color = Color{1, 1, 1, std::max(0.0f, m->color.a - WashStep)};
    // The step is per call, not per second, so the speed of the wash follows how often this method
    // is called. The setter keeps the fill from going below 0.
    setProgressFill(progressFill() - WashStep);
    if (GameObject* set = blemishesToFade())
        for (int i = 0; i < set->childCount(); ++i)
            if (auto* sprite = set->child(i)->getComponent<SpriteRenderer>())
                sprite->color = Color{1, 1, 1, std::max(0.0f, sprite->color.a - WashStep)};
}

void Spa::updateFaceMat() {
    // The index moves on even when the material is then refused, so a bad entry is passed over
    // next time. With three materials, the fourth call finds index 3 and reports that there are no
    // more.
    const int next = useableMaskMat++;
    if (next < 0 || next >= static_cast<int>(maskmaterials.size())) {
        log::info("No more mask");
        return;
    }
    const std::shared_ptr<Material>& m = maskmaterials[static_cast<std::size_t>(next)];
    // Without its picture a pass could never be painted to the end; the current one stays.
    if (!m || !m->mainTexture) {
        log::warning("Spa: mask material {} has no picture; the mask keeps the one before", next);
        return;
    }
    PaintController* painter = PaintController::Instance.get();
    MeshRenderer* reference = painter ? painter->referenceTexMR.get() : nullptr;
    if (!reference) {
        log::warning("Spa: there is no mask painter to take mask material {}", next);
        return;
    }
    // The picture goes to the painter's reference renderer; maskMat, whose alpha the wash lowers,
    // is not touched here.
    reference->setSharedMaterial(m);
}

}  // namespace glim
