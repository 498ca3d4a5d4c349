// Color (float channels 0..1) and Color32 (RGBA8), their conversions and scene-file reading.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/meta/field_codec.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace glim {

struct Color32;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    /// Transparent black.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Channel by channel (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }

    /// t is clamped to 0..1.
    static constexpr Color lerp(Color x, Color y, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return lerpUnclamped(x, y, t);
    }
    static constexpr Color lerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    /// Every channel within eps.
    static bool approximately(Color x, Color y, float eps = 1e-4f) {
        return std::fabs(x.r - y.r) <= eps && std::fabs(x.g - y.g) <= eps &&
               std::fabs(x.b - y.b) <= eps && std::fabs(x.a - y.a) <= eps;
    }

    /// Each channel clamped to 0..1, then round(v * 255).
    Color32 to32() const;
    /// "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing when the text is not one.
    static std::optional<Color> fromHex(std::string_view text);
    /// "#RRGGBBAA".
    std::string toHex() const;
};

static_assert(sizeof(Color) == 4 * sizeof(float) && std::is_standard_layout_v<Color>,
              "Color is four packed floats, loaded as one vector");

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    /// Each channel v / 255.
    constexpr Color toColor() const;
    static Color32 from(Color c) { return c.to32(); }
};
static_assert(sizeof(Color32) == 4, "Color32 is the RGBA8 pixel layout");

/// One float channel to a byte: round(v * 255) (halves to even, as float rounding does) after
/// clamping to 0..1; NaN reads as 0.
inline std::uint8_t channelToByte(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;
#if defined(__SSE2__)
    return static_cast<std::uint8_t>(_mm_cvtss_si32(_mm_set_ss(v * 255.0f)));
#else
    return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
#endif
}

namespace detail {
/// A pixel's four bytes (r, g, b, a in memory order) as a float colour, each byte / 255.
inline Color unpackPixel(std::uint32_t word) {
#if defined(__SSE2__)
    // Four channels at once; a correctly rounded division gives exactly byte / 255.
    __m128i v = _mm_cvtsi32_si128(static_cast<int>(word));
    __m128i z = _mm_setzero_si128();
    v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(v, z), z);
    __m128 f = _mm_div_ps(_mm_cvtepi32_ps(v), _mm_set1_ps(255.0f));
    Color c;
    _mm_storeu_ps(reinterpret_cast<float*>(&c), f);
    return c;
#else
    Color32 c = std::bit_cast<Color32>(word);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
#endif
}
}  // namespace detail

constexpr Color Color32::toColor() const {
    if (std::is_constant_evaluated()) return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return detail::unpackPixel(std::bit_cast<std::uint32_t>(*this));
}

inline Color32 Color::to32() const {
#if defined(__SSE2__)
    // All four channels at once: pixel writes are the inner loop of every painter.
    __m128 v = _mm_loadu_ps(reinterpret_cast<const float*>(this));
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));  // NaN -> 0
    __m128i i = _mm_cvtps_epi32(_mm_mul_ps(v, _mm_set1_ps(255.0f)));
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return std::bit_cast<Color32>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(i)));
#else
    return {channelToByte(r), channelToByte(g), channelToByte(b), channelToByte(a)};
#endif
}

/// A colour in a scene file: [r, g, b, a] or [r, g, b] with channels 0..1, or "#RRGGBB(AA)".
template <>
struct FieldCodec<Color> {
    static const char* kind() { return "colour [r, g, b(, a)] (0..1) or \"#RRGGBB(AA)\""; }
    static void read(const nlohmann::json& j, Color& out, FieldContext& ctx);
};

template <>
struct FieldCodec<Color32> {
    static const char* kind() { return "colour [r, g, b(, a)] (0..1) or \"#RRGGBB(AA)\""; }
    static void read(const nlohmann::json& j, Color32& out, FieldContext& ctx) {
        Color c = out.toColor();
        FieldCodec<Color>::read(j, c, ctx);
        out = c.to32();
    }
};

}  // namespace glim
