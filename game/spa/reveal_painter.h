// RevealPainter: copies a reference picture into a canvas texture under a dragged brush tip.
//
// Four painters share it: PaintController (the spa's face mask, which also counts and completes)
// and EyeShadePaint, MakeupPaint and BlushPaint (the make-up brushes, plain copying). Each class
// keeps its own static Instance, the one created last, through which its driver reaches it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture2d.h"
#include "engine/meta/type_registry.h"

namespace glim {

class RevealPainter : public Behaviour {
  public:
    /// Half the footprint's extent in the window walked around the brush pixel.
    static constexpr int WindowReach = 20;
    /// The footprint: |dx| + |dy| below 20, |dx| and |dy| at most 14 (661 pixels inside a canvas).
    static constexpr int DiagonalLimit = 20;
    static constexpr int AxisLimit = 14;

    /// The canvas surface; its material's main texture is painted into, its colour tints it.
    Ref<MeshRenderer> texMR;
    /// The reference surface; its material's main texture is the picture revealed.
    Ref<MeshRenderer> referenceTexMR;
    /// The textures as last read from the two materials.
    std::shared_ptr<Texture2D> tex;
    std::shared_ptr<Texture2D> referenceTex;
    /// Brush-tip screen point copied from the driver this frame (pixels; z is depth, unused).
    Vec3 mousePos{};

    /// Copies the whole reference into the canvas and shows it untinted. Does nothing until a
    /// frame has read both textures.
    void CompleteRemainingPixel();

    /// One footprint of `referenceTex` copied into `tex` around pixel (x, y), clipped to the
    /// canvas and uploaded once. Returns how many pixels changed colour where the reference is
    /// not transparent (a change of alpha alone does not count).
    static int revealFootprint(Texture2D& tex, const Texture2D& referenceTex, int x, int y);

  protected:
    /// Casts the main camera's ray through mousePos, reads both textures afresh and turns the
    /// hit's texture coordinate into a canvas pixel. False when nothing is hit or a texture is
    /// missing: nothing is painted this frame.
    bool aimBrush(int& x, int& y);
    /// Gives the canvas the reference surface's tint, opaque.
    void tintCanvasLikeReference();

    /// The fields every painter shows to scene files.
    template <class T>
    static void describeSurfaces(TypeBuilder<T>& t) {
        t.field("texMR", &RevealPainter::texMR)
            .field("referenceTexMR", &RevealPainter::referenceTexMR)
            .field("tex", &RevealPainter::tex)
            .field("referenceTex", &RevealPainter::referenceTex)
            .field("mousePos", &RevealPainter::mousePos)
            .method("CompleteRemainingPixel", &RevealPainter::CompleteRemainingPixel);
    }
};

}  // namespace glim
