// Fuzz target: scene and prefab files, from the JSON text to the checked object specs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/resources.h"
#include "engine/content/scene_file.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    glim::log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the kind, so one corpus feeds both readers.
    auto kind = size > 0 && (data[0] & 1) ? glim::SceneFile::Kind::Prefab
                                          : glim::SceneFile::Kind::Scene;
    glim::SceneFile::parse(text, "fuzz.json", kind);
    glim::log::clearCaptured();
    // Prefabs and missing paths are remembered per path: forget them, or a long run only grows.
    glim::Resources::setRoot(glim::Resources::root());
    return 0;
}
