// The easing curves: the usual polynomial, sine, expo, circ, back, bounce and elastic families,
// plus linear and an overshooting spring.
#include "engine/tween/easing.h"

#include <cmath>

namespace glim {
namespace {

// Maps a tween's progress to the fraction of the way covered, through a switch that picks one
// formula per curve. Progress at or beyond either end is answered before the switch, so the
// formulas see only values strictly between 0 and 1. The In, Out and InOut variants are mostly one
// shape used forwards, mirrored, or squeezed into two halves that meet at 0.5. Back, elastic and
// spring curves leave the 0 to 1 range on the way, so callers must accept such results.
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack ends at BackC3 - BackC1 = 1. With these values it dips to
// about -0.1 near t = 0.42.
constexpr float BackC3 = BackC1 + 1.0f;
// One swing takes 3 units of 10t, or 0.3 of the tween. At t = 1 the InElastic angle is -0.75 *
// 2π/3 = -π/2, which makes the curve end at 1.
constexpr float ElasticC4 = 2.0f * Pi / 3.0f;
// At t = 0.5 the InOutElastic angle is -1.125 * 2π/4.5 = -π/2, so both halves give 0.5 there.
constexpr float ElasticC5 = 2.0f * Pi / 4.5f;

// Plain multiplication keeps the sign of a negative base, which OutBack needs for t - 1. An
// exponent of 0 gives 1.
float powi(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float inPow(float t, int n) {
    return powi(t, n);
}
float outPow(float t, int n) {
    return 1.0f - powi(1.0f - t, n);
}
// The factor 2^(n-1) makes the first half reach 0.5 at the middle. For n = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOutPow(float t, int n) {
    if (t < 0.5f) return powi(2.0f, n - 1) * powi(t, n);
    return 1.0f - powi(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas that meet at height 1. N equals D squared, so the first reaches 1 exactly at t =
// 1/D; changing one constant alone would tear the pieces apart.
float outBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) return N * t * t;
    if (t < 2.0f / D) {
        // Moves the lowest point of this arc to zero. For t = 0.5 the shifted value is about
        // -0.0455, and the result is 0.0156 + 0.75 = 0.7656.
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// Needs t within 0 to 1: a negative u would make the fractional power NaN. The sine speeds up with
// t while the power of u fades it out; t = 0.5 already gives about 1.05, and t = 1 would give 1.
float spring(float t) {
    float u = 1.0f - t;
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) *
           (1.0f + 1.2f * u);
}

}  // namespace

// Negative and NaN progress both give 0, since the first test is written as a negation.
float ease(Ease curve, float t) {
    // The ends are fixed here once, so no curve's rounding can make a tween miss its start or
    // target (sine and expo would otherwise be off by a hair at one end).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A new curve needs a case here and another in easeName; a value without one falls through to
    // the linear result at the end.
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::Spring:
            return spring(t);
        case Ease::InQuad:
            return inPow(t, 2);
        case Ease::OutQuad:
            return outPow(t, 2);
        case Ease::InOutQuad:
            return inOutPow(t, 2);
        case Ease::InCubic:
            return inPow(t, 3);
        case Ease::OutCubic:
            return outPow(t, 3);
        case Ease::InOutCubic:
            return inOutPow(t, 3);
        case Ease::InQuart:
            return inPow(t, 4);
        case Ease::OutQuart:
            return outPow(t, 4);
        case Ease::InOutQuart:
            return inOutPow(t, 4);
        case Ease::InQuint:
            return inPow(t, 5);
        case Ease::OutQuint:
            return outPow(t, 5);
        case Ease::InOutQuint:
            return inOutPow(t, 5);
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        // Both halves give 0.5 at the middle, where each exponent is 0.
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        // Each branch keeps its root's argument from going negative: 4t² stays below 1 before the
        // middle, and -2t + 2 is at most 1 from there on.
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - powi(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InBack:
            return BackC3 * t * t * t - BackC1 * t * t;
        case Ease::OutBack:
            return 1.0f + BackC3 * powi(t - 1.0f, 3) + BackC1 * powi(t - 1.0f, 2);
        // BackC2 is the larger overshoot used for the halves, whose result is divided by 2: t =
        // 0.25 gives about -0.2 / 2 = -0.1.
        case Ease::InOutBack:
            return t < 0.5f ? (powi(2.0f * t, 2) * ((BackC2 + 1.0f) * 2.0f * t - BackC2)) / 2.0f
                            : (powi(2.0f * t - 2.0f, 2) *
                                   ((BackC2 + 1.0f) * (t * 2.0f - 2.0f) + BackC2) +
                               2.0f) /
                                  2.0f;
        case Ease::InBounce:
            // OutBounce turned around in both directions: t = 0.5 gives 1 - 0.7656 = 0.2344.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Runs the bounce backwards in the first half and forwards in the second, each at
            // double speed and half height: t = 0.75 gives (1 + 0.7656) / 2 = 0.8828.
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticC4);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticC4) + 1.0f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * ElasticC5)) /
                                  2.0f
                            : (std::exp2(-20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * ElasticC5)) /
                                      2.0f +
                                  1.0f;
    }
    return t;
}

// Returns string literals, which stay valid for the whole run and must not be freed. A value
// outside the listed curves gives "?", never null.
const char* easeName(Ease curve) {
    switch (curve) {
        case Ease::Linear:
            return "Linear";
        case Ease::Spring:
            return "Spring";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
    }
    return "?";
}

}  // namespace glim
