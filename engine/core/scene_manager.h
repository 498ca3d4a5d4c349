// SceneManager: loads scenes by name (replacing, asynchronously, additively) and unloads them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace glim {

class Scene;
class Runtime;
class GameObject;

/// Where scenes come from: scene files, or scenes built in code by tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::vector<std::string> sceneNames() const = 0;
    virtual bool hasScene(std::string_view name) const = 0;
    /// Reads and checks the scene before anything is unloaded for it; false (with the errors
    /// logged) keeps the loaded scenes as they are.
    virtual bool prepareScene(std::string_view name) { return hasScene(name); }
    /// Creates the scene's objects; they land in `scene` (it is the active one while building).
    virtual bool buildScene(std::string_view name, Scene& scene) = 0;
};

/// Scenes built by functions; tests use it.
class CodeSceneSource : public SceneSource {
public:
    void add(std::string name, std::function<void(Scene&)> build) {
        builders_[std::move(name)] = std::move(build);
    }
    std::vector<std::string> sceneNames() const override;
    bool hasScene(std::string_view name) const override;
    bool buildScene(std::string_view name, Scene& scene) override;

private:
    std::map<std::string, std::function<void(Scene&)>, std::less<>> builders_;
};

struct AsyncOperation {
    bool isDone = false;
    bool failed = false;
    float progress = 0;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

    void addSource(std::shared_ptr<SceneSource> source);
    /// Every scene name the sources know.
    std::vector<std::string> sceneNames() const;
    bool hasScene(std::string_view name) const;

    /// Replaces every loaded scene at once (objects kept across scene changes stay).
    bool loadScene(std::string_view name);
    /// Replaces every loaded scene at the end of this frame. The async requests never return
    /// null: one that cannot be carried out (an unknown name) comes back done and failed.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    /// Adds the scene beside the loaded ones, at once.
    bool loadSceneAdditive(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAdditiveAsync(std::string_view name);
    /// Unloads a loaded scene by name at the end of this frame.
    std::shared_ptr<AsyncOperation> unloadSceneAsync(std::string_view name);

    Scene* activeScene() const;
    bool setActiveScene(std::string_view name);
    Scene* sceneByName(std::string_view name) const;
    bool isLoaded(std::string_view name) const { return sceneByName(name) != nullptr; }
    /// Loaded scenes, not counting the one of objects kept across scene changes.
    int sceneCount() const;
    Scene* sceneAt(int index) const;
    Scene& persistentScene();
    /// All loaded scenes, the persistent one last.
    std::vector<Scene*> loadedScenes() const;

    /// Moves a root object into the persistent scene.
    void keepAcrossLoads(GameObject& root);
    /// Applies the async loads and unloads requested so far (end of frame).
    void applyPending();

private:
    friend class Runtime;
    struct Pending {
        enum Kind { Replace, Additive, Unload } kind;
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    SceneSource* sourceFor(std::string_view name) const;
    Scene* build(std::string_view name, bool additive);
    void unload(Scene& scene);
    void unloadAll();
    void dropEmptyUnloading();

    Runtime& runtime_;
    std::vector<std::shared_ptr<SceneSource>> sources_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloading_;  // kept until their objects are freed
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
};

}  // namespace glim
