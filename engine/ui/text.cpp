// Text: alignment and scene fields.
#include "engine/ui/text.h"

#include "engine/meta/type_registry.h"
#include "engine/ui/enum_codec.h"

namespace glim {

// Turns the nine anchors into fractions of the rectangle and reads them by name. The enum runs row
// by row from the top, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across and 7 / 3 =
// 2 gives 0 up.
Vec2 Text::alignmentPoint(TextAnchor a) {
    int i = static_cast<int>(a);
    // A value outside the enum is treated as UpperLeft.
    if (i < 0 || i > 8) i = 0;
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

void FieldCodec<TextAnchor>::read(const nlohmann::json& j, TextAnchor& out, FieldContext& ctx) {
    static constexpr std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
    detail::readEnum(j, out, ctx, names);
}

void Text::describe(TypeBuilder<Text>& t) {
    t.base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font);
}

GLIM_REGISTER(Text);

}  // namespace glim
