// Text: a UI label drawn in a font, aligned in its rectangle.
#pragma once

#include <string>

#include "engine/meta/field_codec.h"
#include "engine/ui/graphic.h"

namespace glim {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Not a raycast target unless the scene marks it, so labels never take a press from the
/// button under them.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Canvas pixels (world units on world canvases). A setter, because the size decides how far
    /// a label may spill out of its rectangle, which the renderer's culling caches depend on.
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) {
        if (size == fontSize_) return;
        fontSize_ = size;
        markOwnerChanged();
    }
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Font family name.
    std::string font = "DejaVu Sans";

    /// 0, 0.5 or 1 across and up the rectangle for the alignment (e.g. MiddleCenter is 0.5, 0.5).
    static Vec2 alignmentPoint(TextAnchor a);

    static void describe(TypeBuilder<Text>& t);

  private:
    int fontSize_ = 36;
};

template <>
struct FieldCodec<TextAnchor> {
    static const char* kind() { return "text alignment (\"UpperLeft\" .. \"LowerRight\")"; }
    static void read(const nlohmann::json& j, TextAnchor& out, FieldContext& ctx);
};

}  // namespace glim
