// Loading and unloading scenes; objects kept across loads live in the persistent scene.
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace glim {

// Finds scenes by name in a list of sources, builds them, and takes them down again. Immediate
// loads run inside the call, while async requests queue in pending_ until applyPending() carries
// them out in order. Unloading marks a scene's roots for destruction and parks the scene in
// unloading_ until it has no roots left. The persistent scene is held apart from scenes_, so
// unloadAll() does not touch it. One scene at a time is active, and build() switches it so that
// new objects land in the right place.
std::vector<std::string> CodeSceneSource::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, b] : builders_) out.push_back(name);
    return out;
}

bool CodeSceneSource::hasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

// Returns false without touching the scene when no builder has that name.
bool CodeSceneSource::buildScene(std::string_view name, Scene& scene) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return false;
    it->second(scene);
    return true;
}

void SceneManager::addSource(std::shared_ptr<SceneSource> source) {
    sources_.push_back(std::move(source));
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    // Keeps the order of the sources and lists a name once, even when several sources offer it.
    for (auto& s : sources_)
        for (auto& n : s->sceneNames())
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    return out;
}

bool SceneManager::hasScene(std::string_view name) const { return sourceFor(name) != nullptr; }

// The first source added that has the name wins and hides later ones. The pointer is borrowed from
// sources_, which keeps the source alive.
SceneSource* SceneManager::sourceFor(std::string_view name) const {
    for (auto& s : sources_)
        if (s->hasScene(name)) return s.get();
    return nullptr;
}

Scene& SceneManager::persistentScene() {
    // Made on first use. Handle 0 cannot clash with a loaded scene, because nextHandle_ starts at
    // 1.
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    return *persistent_;
}

Scene* SceneManager::activeScene() const { return active_; }

bool SceneManager::setActiveScene(std::string_view name) {
    if (Scene* s = sceneByName(name)) {
        active_ = s;
        return true;
    }
    return false;
}

// The same scene can be loaded twice additively; the one that comes first in scenes_ is then
// returned. The persistent scene is not searched, so it cannot be made active or unloaded by name.
Scene* SceneManager::sceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(scenes_.size()); }

Scene* SceneManager::sceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return scenes_[static_cast<std::size_t>(index)].get();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    // Absent until something has asked for the persistent scene.
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

void SceneManager::keepAcrossLoads(GameObject& root) {
    Scene& p = persistentScene();
    if (root.scene_ == &p) return;
    // Detaching hands over ownership of the object. With nothing handed over there is nothing to
    // move, so the scene pointers stay as they were.
    auto self = root.detachFromParent();
    if (!self) return;
    // Every object visited in the subtree carries its own scene pointer, so changing the root
    // alone would leave its children pointing at the old scene.
    root.visit(true, [&p](GameObject& g) {
        g.scene_ = &p;
        return true;
    });
    p.roots_.push_back(std::move(self));
}

Scene* SceneManager::build(std::string_view name, bool additive) {
    SceneSource* source = sourceFor(name);
    if (!source) return nullptr;
    auto owned = std::make_unique<Scene>(std::string(name), nextHandle_++);
    Scene* scene = owned.get();
    // The scene joins the list before its objects exist, so code run by the builder can already
    // find it by name. The raw pointer stays good when the vector grows, since the scene itself is
    // on the heap.
    scenes_.push_back(std::move(owned));
    Scene* previous = active_;
    // New objects go to the active scene, so this must be set before buildScene() runs.
    active_ = scene;
    runtime_.beginBuild();
    bool ok = source->buildScene(name, *scene);
    runtime_.endBuild();
    // An additive load gives the active role back to the earlier scene. If there was none, or it
    // was unloaded meanwhile, the new scene stays active.
    if (additive && previous && previous->isLoaded()) active_ = previous;
    if (ok)
        log::info("scene loaded: {}", name);
    else
        log::error("scene '{}' could not be built", name);
    return scene;
}

void SceneManager::unload(Scene& scene) {
    // The runtime is told first, while the scene is still marked loaded and still in the list.
    runtime_.sceneUnloading(scene);
    scene.loaded_ = false;
    for (auto& r : scene.roots_) runtime_.markForDestroy(*r);
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](auto& s) { return s.get() == &scene; });
    if (it != scenes_.end()) {
        // Moving the pointer keeps the Scene at the same address, so the reference and the roots
        // marked above stay valid after it leaves scenes_.
        unloading_.push_back(std::move(*it));
        scenes_.erase(it);
    }
    // Falls back to the first scene left. With A active and B and C also loaded, unloading A makes
    // B active.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Ends because unload() takes the front scene out of scenes_ each time.
void SceneManager::unloadAll() {
    while (!scenes_.empty()) unload(*scenes_.front());
}

void SceneManager::dropEmptyUnloading() {
    // A scene is freed only once its last root is gone, because it owns those roots.
    std::erase_if(unloading_, [](auto& s) { return s->rootCount() == 0; });
}

bool SceneManager::loadScene(std::string_view name) {
    SceneSource* source = sourceFor(name);
    if (!source) {
        log::error("cannot load scene '{}': there is no such scene", name);
        return false;
    }
    // Must come before unloadAll(): when preparing fails, the current scenes are still whole.
    if (!source->prepareScene(name)) {
        log::error("cannot load scene '{}': its file has errors", name);
        return false;
    }
    // The old objects are only marked for destruction here; nothing is flushed, so their scenes
    // wait in unloading_.
    unloadAll();
    build(name, false);
    return true;
}

bool SceneManager::loadSceneAdditive(std::string_view name) {
    SceneSource* source = sourceFor(name);
    if (!source) {
        log::error("cannot load scene '{}': there is no such scene", name);
        return false;
    }
    if (!source->prepareScene(name)) {
        log::error("cannot load scene '{}': its file has errors", name);
        return false;
    }
    build(name, true);
    return true;
}

namespace {
// Handed back for a request that cannot be carried out: finished and failed, so that a caller
// waiting for it to be done goes on.
std::shared_ptr<AsyncOperation> failedOperation() {
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    op->failed = true;
    op->progress = 1;
    return op;
}
}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    // Only the name is checked now. The scene is prepared in applyPending(), so errors found there
    // show up later as failed on the returned operation.
    if (!sourceFor(name)) {
        log::error("cannot load scene '{}': there is no such scene", name);
        return failedOperation();
    }
    auto op = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, which is how the caller sees the result.
    pending_.push_back({Pending::Replace, std::string(name), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAdditiveAsync(std::string_view name) {
    if (!sourceFor(name)) {
        log::error("cannot load scene '{}': there is no such scene", name);
        return failedOperation();
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Pending::Additive, std::string(name), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(std::string_view name) {
    if (!sceneByName(name)) {
        log::warning("cannot unload scene '{}': it is not loaded", name);
        return failedOperation();
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back({Pending::Unload, std::string(name), op});
    return op;
}

void SceneManager::applyPending() {
    // Takes the whole queue first, so a request made while this batch runs goes into the fresh
    // pending_ and waits for the next call instead of growing the list being walked.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& p : work) {
        bool ok = true;
        switch (p.kind) {
            case Pending::Replace:
            case Pending::Additive: {
                // Looked up again, since the sources may have changed after the request was
                // queued.
                SceneSource* source = sourceFor(p.name);
                if (!source || !source->prepareScene(p.name)) {
                    log::error("cannot load scene '{}': its file has errors", p.name);
                    ok = false;
                    break;
                }
                if (p.kind == Pending::Replace) {
                    unloadAll();
                    // Destroys the old scenes' objects before the new scene is built, which the
                    // immediate loadScene() does not do.
                    runtime_.flushDestroyed();
                }
                build(p.name, p.kind == Pending::Additive);
                break;
            }
            case Pending::Unload: {
                // An earlier request in the batch may have removed it: with "A" loaded once and
                // queued twice for unloading, the first succeeds and the second ends as failed.
                Scene* s = sceneByName(p.name);
                if (!s) {
                    log::warning("cannot unload scene '{}': it is not loaded", p.name);
                    ok = false;
                    break;
                }
                unload(*s);
                runtime_.flushDestroyed();
                log::info("scene unloaded: {}", p.name);
                break;
            }
        }
        p.op->isDone = true;
        p.op->failed = !ok;
        p.op->progress = 1;
    }
    // Comes last, after the flushes above have had the chance to empty the parked scenes.
    dropEmptyUnloading();
}

}  // namespace glim
