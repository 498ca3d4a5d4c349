// Easing curves: how a tween's progress (0..1 of its time) maps to progress along its path.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace glim {

enum class Ease : std::uint8_t {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// Every curve, in declaration order (for tables and tools).
inline constexpr Ease AllEases[] = {
    Ease::Linear,     Ease::Spring,       Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad,
    Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,     Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,      Ease::OutQuint,   Ease::InOutQuint,  Ease::InSine,
    Ease::OutSine,    Ease::InOutSine,    Ease::InExpo,     Ease::OutExpo,     Ease::InOutExpo,
    Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,      Ease::OutBack,
    Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic,
};

/// The curve's value at progress t; t is clamped to [0, 1], and 0 -> 0, 1 -> 1 exactly.
/// Back, elastic and spring leave [0, 1] in between (they overshoot).
float ease(Ease curve, float t);

/// a + (b - a) * e, but exactly a at e = 0 and exactly b at e = 1 (the plain formula can miss b
/// by a rounding step, and a tween must land on its target).
inline float interpolate(float a, float b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return a + (b - a) * e;
}
inline Vec3 interpolate(Vec3 a, Vec3 b, float e) {
    return {interpolate(a.x, b.x, e), interpolate(a.y, b.y, e), interpolate(a.z, b.z, e)};
}

/// The eased value between `from` and `to` at progress t.
inline float ease(Ease curve, float from, float to, float t) {
    return interpolate(from, to, ease(curve, t));
}
inline Vec3 ease(Ease curve, Vec3 from, Vec3 to, float t) {
    return interpolate(from, to, ease(curve, t));
}

/// The enumerator's name without the type ("OutExpo"), for logs and test names.
const char* easeName(Ease curve);

}  // namespace glim
