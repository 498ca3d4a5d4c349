// EyeShadePaint, MakeupPaint, BlushPaint: paint at the make-up controller's brush tip while their
// brush is dragged.
#include "game/spa/makeup_painters.h"

#include "engine/gfx/camera.h"
#include "game/shell/brush_tip_source.h"

namespace glim {

// Paints with three make-up brushes that share all their work in BrushPainter and differ in type
// and in their own Instance. While a brush is in use, each update takes the tip position from the
// main camera's object, has aimBrush turn it into x and y, and passes these to Paint, which tints
// the canvas and then reveals the brush's footprint.
Ref<EyeShadePaint> EyeShadePaint::Instance;
Ref<MakeupPaint> MakeupPaint::Instance;
Ref<BlushPaint> BlushPaint::Instance;

void BrushPainter::update() {
    if (!isusingbrush) return;
    Camera* cam = Camera::main();
    auto* driver = cam ? cam->gameObject().getComponent<BrushTipSource>() : nullptr;
    // Without a main camera or a tip source on it, this update paints nothing and mousePos keeps
    // its last value.
    if (!driver) return;
    mousePos = driver->brushTip();
    int x = 0, y = 0;
    // x and y count only when aimBrush returns true; otherwise the stroke is left out.
    if (aimBrush(x, y)) Paint(tex, referenceTex, x, y);
}

void BrushPainter::Paint(const std::shared_ptr<Texture2D>& canvas,
                         const std::shared_ptr<Texture2D>& reference, int x, int y) {
    if (!canvas || !reference) return;
    tintCanvasLikeReference();
    revealFootprint(*canvas, *reference, x, y);
}

void EyeShadePaint::awake() {
    Instance = this;
}
void MakeupPaint::awake() {
    Instance = this;
}
void BlushPaint::awake() {
    Instance = this;
}

void EyeShadePaint::describe(TypeBuilder<EyeShadePaint>& t) {
    describeBrush(t);
}
void MakeupPaint::describe(TypeBuilder<MakeupPaint>& t) {
    describeBrush(t);
}
void BlushPaint::describe(TypeBuilder<BlushPaint>& t) {
    describeBrush(t);
}

GLIM_REGISTER(EyeShadePaint);
GLIM_REGISTER(MakeupPaint);
GLIM_REGISTER(BlushPaint);

}  // namespace glim
