// Colour parsing and formatting.
#include "engine/gfx/color.h"

#include <cstdio>

namespace glim {

namespace {
// Gives 0..15, or -1 for any other character, which callers must test before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make a byte: "8F" is 8 * 16 + 15 = 143.
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color32(bytes[0], bytes[1], bytes[2], bytes[3]).toColor();
}

std::string Color::toHex() const {
    Color32 c = to32();
    // Room for '#', eight digits and the terminating zero. Channels are rounded to bytes first, so
    // 0.5 prints as 80 and reads back as 128 / 255.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

// Writes to out only once the whole value has been accepted; after an error it keeps the colour it
// had, which the Color32 codec relies on.
void FieldCodec<Color>::read(const nlohmann::json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        if (auto c = Color::fromHex(j.get<std::string>()))
            out = *c;
        else
            ctx.error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" +
                      j.get<std::string>() + "\"");
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        ctx.error(
            "expected a colour [r, g, b] or [r, g, b, a] with channels 0..1, or \"#RRGGBB(AA)\"");
        return;
    }
    // A three-number array leaves the last entry at 1, so the colour is opaque.
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error("expected numbers in the colour array");
            return;
        }
        v[i] = j[i].get<float>();
        if (v[i] < 0 || v[i] > 1) {
            // Most often a colour written in 0..255 by mistake.
            ctx.error("colour channels are 0..1, got " + j.dump());
            return;
        }
    }
    out = {v[0], v[1], v[2], v[3]};
}

}  // namespace glim
