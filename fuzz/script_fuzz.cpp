// Fuzz target: headless input scripts, parsed and checked against the frame limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    glim::app::Script script =
        glim::app::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    glim::app::checkSpans(script, 1.0 / 60);
    return 0;
}
