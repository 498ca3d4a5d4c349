// AppInfo: the app's package identifier and product name, as the platform reports them.
#pragma once

#include <string>

namespace glim {

struct AppInfo {
    /// The desktop build reports its own identifier; GLIMMERLY_PACKAGE_ID overrides it.
    static std::string packageIdentifier();
    static std::string productName() { return "Glimmerly"; }
};

}  // namespace glim
