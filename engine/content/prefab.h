// Prefab: an object tree from a prefab file ("Prefabs/Button"), instanced in scenes or at run time.
#pragma once

#include <memory>
#include <string_view>

#include "engine/content/scene_file.h"

namespace glim {

class GameObject;

class Prefab {
  public:
    explicit Prefab(std::shared_ptr<const SceneFile> file) : file_(std::move(file)) {}

    /// The checked prefab at a resource path, read once and cached; nullptr when the file is
    /// missing (a warning) or has errors (each one logged).
    static std::shared_ptr<Prefab> load(std::string_view path);

    /// A new instance under `parent` (nullptr: a root of the active scene). Returns its root, or
    /// nullptr when the prefab is missing or has errors.
    static GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);
    GameObject* instantiate(GameObject* parent = nullptr) const;

    const SceneFile& file() const { return *file_; }
    const std::shared_ptr<const SceneFile>& shared() const { return file_; }

  private:
    std::shared_ptr<const SceneFile> file_;
};

}  // namespace glim
