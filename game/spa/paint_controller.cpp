// PaintController: the face mask, painted while the spa controller has the brush taken up.
#include "game/spa/paint_controller.h"

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "game/spa/spa.h"

namespace glim {

Ref<PaintController> PaintController::Instance;

void PaintController::awake() {
    Instance = this;
}

void PaintController::update() {
    Spa* spa = Spa::fromMainCamera();
    if (!spa || spa->brushUsed) return;
    mousePos = spa->brushTipPos;
    int x = 0, y = 0;
    if (aimBrush(x, y)) {
        Paint(tex, referenceTex, x, y);
        return;
    }
    // Without its picture the mask could never be finished, and the spa would stop here.
    if (tex && !referenceTex && referenceTexMR && referenceTexMR->sharedMaterial()) {
        if (!plainMask_ || plainMask_->width() != tex->width() ||
            plainMask_->height() != tex->height()) {
            log::warning("PaintController: the mask has no picture; it is painted plain white");
            plainMask_ =
                Texture2D::create(tex->width(), tex->height(), Color::white(), "PlainMask");
        }
        referenceTexMR->sharedMaterial()->mainTexture = plainMask_;
    }
}

void PaintController::Paint(const std::shared_ptr<Texture2D>& canvas,
                            const std::shared_ptr<Texture2D>& reference, int x, int y) {
    if (!canvas || !reference) return;
    Spa* spa = Spa::fromMainCamera();
    if (!spa) return;
    if (spa->progressFill() > CompletionFill) {
        CompleteRemainingPixel();
        spa->setProgressFill(1);
        return;
    }
    tintCanvasLikeReference();
    // The bar shows the count as it stood before this footprint.
    spa->setProgressFill(static_cast<float>(counter) / PixelsForFullMask);
    counter += revealFootprint(*canvas, *reference, x, y);
}

void PaintController::describe(TypeBuilder<PaintController>& t) {
    describeSurfaces(t);
    t.field("counter", &PaintController::counter);
}

GLIM_REGISTER(PaintController);

}  // namespace glim
