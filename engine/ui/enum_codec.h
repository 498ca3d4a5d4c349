// Reading UI enums from scene files: by name ("MiddleCenter") or by number.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/meta/field_context.h"

namespace glim::detail {

// Writes to out the enumerator whose value is the matched position in names, so names must follow
// the enum's values from 0 without gaps. On failure out keeps its old value and ctx gets the
// error.
template <class E, std::size_t N>
void readEnum(const nlohmann::json& j, E& out, FieldContext& ctx,
              const std::array<const char*, N>& names) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && static_cast<std::size_t>(v) < N) {
            out = static_cast<E>(v);
            return;
        }
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                out = static_cast<E>(i);
                return;
            }
    }
    // An out-of-range number, an unknown name or another JSON type ends here, as does 1.0, which
    // is not an integer to the parser.
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
    ctx.error("expected one of " + expected + " (or 0.." + std::to_string(N - 1) + ")");
}

}  // namespace glim::detail
