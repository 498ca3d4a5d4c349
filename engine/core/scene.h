// Scene: a named set of root objects, loaded and unloaded as one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace glim {

// A scene owns its root objects through roots_ and hands them out as plain pointers, while its
// friend classes may change the roots and the loaded flag directly.
class GameObject;

class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    // No range check: i must be below rootCount().
    GameObject* root(std::size_t i) const { return roots_[i].get(); }
    std::vector<GameObject*> rootObjects() const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;
    std::string name_;
    int handle_;
    // True from construction, so a scene counts as loaded while it is still being built.
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace glim
