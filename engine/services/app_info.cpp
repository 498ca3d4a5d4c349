// The desktop's answer to "which app is this".
#include "engine/services/app_info.h"

#include <cstdlib>

namespace glim {

std::string AppInfo::packageIdentifier() {
    if (const char* id = std::getenv("GLIMMERLY_PACKAGE_ID"); id && *id) return id;
    return "com.glimmerly.princessmakeover";
}

}  // namespace glim
