// Scene files found by name under the content root's scenes folder.
#include "engine/content/json_scene_source.h"

#include <algorithm>
#include <system_error>

#include "engine/content/resources.h"
#include "engine/core/log.h"

namespace glim {
namespace {

std::optional<Resources::Path> sceneFile(std::string_view name) {
    // A scene name is one file name, never a path.
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    return Resources::find("scenes/" + std::string(name), {"json"});
}

}  // namespace

std::vector<std::string> JsonSceneSource::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(Resources::root() / "scenes", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& p = it->path();
        if (p.extension() == ".json" && it->is_regular_file(ec)) names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool JsonSceneSource::hasScene(std::string_view name) const {
    return sceneFile(name).has_value();
}

bool JsonSceneSource::prepareScene(std::string_view name) {
    preparedName_.clear();
    prepared_.reset();
    auto file = sceneFile(name);
    if (!file) return false;
    prepared_ = SceneFile::read(*file, SceneFile::Kind::Scene);
    if (prepared_) preparedName_ = std::string(name);
    return prepared_ != nullptr;
}

bool JsonSceneSource::buildScene(std::string_view name, Scene& /*scene*/) {
    // The scene being built is the active one, so the file's roots land in it.
    if (preparedName_ != name && !prepareScene(name)) return false;
    auto file = std::move(prepared_);
    preparedName_.clear();
    return file->build(nullptr).ok;
}

}  // namespace glim
