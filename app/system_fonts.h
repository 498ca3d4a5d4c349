// Font files of the system, found through fontconfig by family name.
#pragma once

#include <string>

namespace glim::app {

/// The file of an installed font whose family is `family` ("DejaVu Sans"; a trailing " Bold" asks
/// for the bold face). Empty when no installed font has that family: fontconfig's nearest
/// substitute is not taken, so the caller can say the family is missing.
std::string systemFontFile(const std::string& family);

/// The game's own family when installed, else whatever sans-serif face the system has; empty only
/// when the system has no fonts at all.
std::string systemSansFile();

/// The family the game's labels use when a scene names none.
inline constexpr const char* GameFontFamily = "DejaVu Sans";

}  // namespace glim::app
