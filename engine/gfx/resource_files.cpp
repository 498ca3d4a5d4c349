// Resource-path helpers forwarding to Resources.
#include "engine/gfx/resource_files.h"

#include <vector>

#include "engine/content/resources.h"

namespace glim::resource_files {

std::string contentRoot() {
    return Resources::root().string();
}

void setContentRoot(std::string root) {
    // Setting the same root again would needlessly drop every cached resource.
    if (Resources::root() != std::filesystem::absolute(root).lexically_normal())
        Resources::setRoot(root);
}

bool isSafeResourcePath(std::string_view path) {
    return Resources::isSafe(path);
}

std::optional<std::string> find(std::string_view resourcePath,
                                std::initializer_list<const char*> extensions) {
    std::vector<std::string> exts(extensions.begin(), extensions.end());
    if (auto p = Resources::find(resourcePath, exts)) return p->string();
    return std::nullopt;
}

}  // namespace glim::resource_files
