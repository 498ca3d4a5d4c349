// The state dump: loaded scenes and every loaded object (place, look, text) as JSON.
#pragma once

#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

namespace glim {
class Runtime;
}

namespace glim::app {

/// {"frame", "time", "activeScene", "scenes": [{"name", "active", "objects"}],
///  "objects": [{"scene", "path", "name", "tag", "layer", "active", "activeSelf", "position",
///               "scale", "rotation", "components", and when they apply "sprite", "color",
///               "text", "screenRect"}]}
/// Objects being destroyed are left out; inactive ones are in, with "active": false. Numbers are
/// rounded to 4 decimals so that dumps compare as text.
nlohmann::json stateDump(Runtime& runtime);

/// Writes the dump atomically; false (logged) on failure.
bool writeStateDump(Runtime& runtime, const std::filesystem::path& file);

/// Every settings key and value, one "key=value" line each, sorted by key.
void printSettings(std::ostream& out);

}  // namespace glim::app
