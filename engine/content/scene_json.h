// Reading the JSON text of a scene or prefab file: every failure of the parser, and nesting too
// deep to walk safely, becomes one message that names where in the file it happened.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace glim::scene_json {

/// Deepest nesting of arrays and objects accepted. Real scenes stay below 20; a tree this deep
/// would overflow the stack of the reader and the builder long before the game could use it.
inline constexpr int MaxDepth = 256;

/// Parses `text` (comments allowed) into `out`. False, with `error` set to "object 'A/B':
/// component 'T': field 'f': what went wrong, line and column", naming as much of the place as
/// the parser had reached, when the text is not valid JSON, holds a number no double can hold,
/// or nests deeper than MaxDepth; `out` is then null.
bool parse(std::string_view text, nlohmann::json& out, std::string& error);

}  // namespace glim::scene_json
