// Image: fitted and filled rectangles of its sprite.
#include "engine/ui/image.h"

#include <cmath>

#include "engine/meta/type_registry.h"
#include "engine/ui/enum_codec.h"
#include "engine/ui/rect_transform.h"

namespace glim {

void Image::setFillAmount(float amount) {
    // Written as a negation because comparisons with NaN are false, which sends NaN here as well.
    if (!(amount > 0)) amount = 0;
    fillAmount_ = amount > 1 ? 1 : amount;
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Zero heights would divide by zero below, so they get the plain rectangle.
    if (!preserveAspect || !sprite || sprite->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite->rect().width / sprite->rect().height;
    float rectRatio = r.width / r.height;
    Vec2 pivot = rt->pivot();
    // The wider sprite keeps the full width: ratio 4 in a 200 by 100 rectangle gives height 50,
    // and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Rectangle and texture coordinates are cut by the same share, so the sprite is uncovered, not
// squeezed. Filling 0.25 from the far side of a width of 100 moves x by 75 and leaves width 25.
bool Image::filledRect(Rect& local, Rect& uv) const {
    local = drawRect();
    uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
    float a = fillAmount();
    bool fromFar = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::None:
            return true;
        case FillMethod::Horizontal:
            if (fromFar) {
                local.x += local.width * (1 - a);
                uv.x += uv.width * (1 - a);
            }
            local.width *= a;
            uv.width *= a;
            return true;
        case FillMethod::Vertical:
            if (fromFar) {
                local.y += local.height * (1 - a);
                uv.y += uv.height * (1 - a);
            }
            local.height *= a;
            uv.height *= a;
            return true;
        case FillMethod::Radial360:
            // The outputs still hold the whole, uncut rectangle.
            return false;
    }
    return true;
}

bool Image::isFilledAt(Vec2 n) const {
    float a = fillAmount();
    bool fromFar = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::None:
            return true;
        case FillMethod::Horizontal:
            return fromFar ? n.x >= 1 - a : n.x <= a;
        case FillMethod::Vertical:
            return fromFar ? n.y >= 1 - a : n.y <= a;
        case FillMethod::Radial360: {
            // The ends are settled first; otherwise points exactly on the start line would show at
            // 0.
            if (a >= 1) return true;
            if (a <= 0) return false;
            // Degrees of the point around the centre, counter-clockwise from +x.
            float angle = std::atan2(n.y - 0.5f, n.x - 0.5f) * Rad2Deg;
            static constexpr float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            // The double remainder keeps negative origins in range: -1 becomes 3.
            float start = startAngles[((fillOrigin % 4) + 4) % 4];
            float swept = fillClockwise ? start - angle : angle - start;
            swept = std::fmod(swept, 360.0f);
            // fmod keeps the sign, so negative sweeps are wrapped. Clockwise from the bottom
            // (-90), a point to the right (0) gives -90, hence 270, and shows from 0.75 on.
            if (swept < 0) swept += 360;
            return swept <= a * 360;
        }
    }
    return true;
}

void FieldCodec<FillMethod>::read(const nlohmann::json& j, FillMethod& out, FieldContext& ctx) {
    // The order must match FillMethod, as readEnum turns the position into the value.
    static constexpr std::array<const char*, 4> names{"None", "Horizontal", "Vertical",
                                                      "Radial360"};
    detail::readEnum(j, out, ctx, names);
}

void Image::describe(TypeBuilder<Image>& t) {
    // Loading writes fillAmount_ directly, bypassing setFillAmount, which is why fillAmount()
    // clamps on reading.
    t.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_)
        .field("preserveAspect", &Image::preserveAspect);
}

GLIM_REGISTER(Image);

}  // namespace glim
