// Image: a UI element that draws a sprite (or a plain colour), whole or partly filled.
#pragma once

#include <memory>

#include "engine/gfx/sprite.h"
#include "engine/ui/graphic.h"

namespace glim {

enum class FillMethod {
    None,        ///< the whole sprite, whatever the fill amount
    Horizontal,  ///< a bar growing from the left (origin 0) or the right (origin 1)
    Vertical,    ///< a bar growing from the bottom (origin 0) or the top (origin 1)
    Radial360,   ///< a pie around the centre from the bottom, right, top or left (origin 0..3)
};

class Image : public Graphic {
  public:
    /// nullptr draws the rectangle in `color`.
    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    /// Radial fills only.
    bool fillClockwise = true;
    /// Draws the sprite at its own aspect ratio inside the rectangle, placed by the pivot.
    bool preserveAspect = false;

    /// 0..1; what shows of the sprite with a fill method.
    float fillAmount() const { return clamp01(fillAmount_); }
    /// Clamped to 0..1 (NaN reads as 0).
    void setFillAmount(float amount);

    /// The local rectangle the sprite covers (the element's rectangle, fitted with preserveAspect).
    Rect drawRect() const;
    /// The drawn part of drawRect() and its texture coordinates, for the rectangular fills (none,
    /// horizontal, vertical); false for radial fills, which the renderer draws with isFilledAt.
    bool filledRect(Rect& local, Rect& uv) const;
    /// Whether the point (0..1 across drawRect()) is drawn under the current fill.
    bool isFilledAt(Vec2 normalized) const;

    static void describe(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1;
};

template <>
struct FieldCodec<FillMethod> {
    static const char* kind() {
        return "fill method (\"None\", \"Horizontal\", \"Vertical\", \"Radial360\")";
    }
    static void read(const nlohmann::json& j, FillMethod& out, FieldContext& ctx);
};

}  // namespace glim
