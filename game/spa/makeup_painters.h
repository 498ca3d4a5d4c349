// EyeShadePaint, MakeupPaint, BlushPaint: the make-up brushes' reveal painters (no counting).
#pragma once

#include "engine/meta/type_registry.h"
#include "game/spa/reveal_painter.h"

namespace glim {

/// The make-up brushes' painters: paint while their own isusingbrush is set, at the make-up
/// controller's brushTipPos, without counting.
class BrushPainter : public RevealPainter {
  public:
    /// Set by the make-up controller while this painter's brush is dragged.
    bool isusingbrush = false;

    void update() override;
    void Paint(const std::shared_ptr<Texture2D>& tex,
               const std::shared_ptr<Texture2D>& referenceTex, int x, int y);

  protected:
    template <class T>
    static void describeBrush(TypeBuilder<T>& t) {
        describeSurfaces(t);
        t.field("isusingbrush", &BrushPainter::isusingbrush);
    }
};

class EyeShadePaint : public BrushPainter {
  public:
    /// The one created last.
    static Ref<EyeShadePaint> Instance;
    void awake() override;
    static void describe(TypeBuilder<EyeShadePaint>& t);
};

class MakeupPaint : public BrushPainter {
  public:
    /// The one created last.
    static Ref<MakeupPaint> Instance;
    void awake() override;
    static void describe(TypeBuilder<MakeupPaint>& t);
};

class BlushPaint : public BrushPainter {
  public:
    /// The one created last.
    static Ref<BlushPaint> Instance;
    void awake() override;
    static void describe(TypeBuilder<BlushPaint>& t);
};

}  // namespace glim
