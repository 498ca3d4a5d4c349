// Prefab loading through the resource cache, and run-time instancing.
#include "engine/content/prefab.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace glim {

// Turns a resource path into a checked prefab and builds object trees from it. The first load
// registers the JSON loader, so no start-up call is needed; Resources then caches the result.
// Instancing by path loads first and hands over to the member overload, which needs a running
// runtime.
std::shared_ptr<Prefab> Prefab::load(std::string_view path) {
    static const bool registered = [] {
        Resources::registerLoader<Prefab>(
            {"json"}, [](const Resources::Path& file) -> std::shared_ptr<Prefab> {
                auto f = SceneFile::read(file, SceneFile::Kind::Prefab);
                return f ? std::make_shared<Prefab>(std::move(f)) : nullptr;
            });
        return true;
    }();
    (void)registered;
    return Resources::load<Prefab>(path);
}

GameObject* Prefab::instantiate(std::string_view path, GameObject* parent) {
    auto prefab = load(path);
    if (!prefab) return nullptr;
    return prefab->instantiate(parent);
}

GameObject* Prefab::instantiate(GameObject* parent) const {
    if (!Runtime::exists()) {
        log::warning("cannot instantiate {}: no runtime is running", file_->name());
        return nullptr;
    }
    Runtime& rt = Runtime::current();
    // The build is bracketed by this pair, so an early return added between them must still call
    // endBuild().
    rt.beginBuild();
    SceneFile::Built built = file_->build(parent);
    rt.endBuild();
    // Only the first root is returned, and null when nothing was built.
    return built.roots.empty() ? nullptr : built.roots.front();
}

}  // namespace glim
