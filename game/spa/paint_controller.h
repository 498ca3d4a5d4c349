// PaintController: the spa's face-mask painter, which also counts revealed pixels and completes.
#pragma once

#include "game/spa/reveal_painter.h"

namespace glim {

/// The spa's face-mask painter. Paints while the spa controller's brushUsed is false, counts
/// newly revealed pixels, shows counter / 29000 as the progress fill, completes above 0.98.
class PaintController : public RevealPainter {
  public:
    /// The count that shows as a full progress bar.
    static constexpr float PixelsForFullMask = 29000.0f;
    /// A fill above this completes the mask.
    static constexpr float CompletionFill = 0.98f;

    /// The one created last.
    static Ref<PaintController> Instance;
    /// Changed pixels counted since the spa controller last set it to 0.
    int counter = 0;

    void awake() override;
    void update() override;
    /// One brush footprint at canvas pixel (x, y), with the count and the progress fill.
    void Paint(const std::shared_ptr<Texture2D>& tex,
               const std::shared_ptr<Texture2D>& referenceTex, int x, int y);

    static void describe(TypeBuilder<PaintController>& t);

  private:
    /// Stands in for a mask picture that is missing, so the mask can still be finished.
    std::shared_ptr<Texture2D> plainMask_;
};

}  // namespace glim
