// Local-time formatting shared by everything that names files after the time.
#include "engine/core/clock_text.h"

namespace glim {

std::string localTimeText(const char* format, std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return {};
    char text[64];
    std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

std::string localTimeText(const char* format) {
    return localTimeText(format, std::time(nullptr));
}

}  // namespace glim
