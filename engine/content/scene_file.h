// SceneFile: a scene or prefab file, read and checked against the type registry, ready to build.
//
// The format is described for content authors in docs/scene-files.md.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glim {

class GameObject;

class SceneFile {
  public:
    /// A scene file holds {"objects": [...]}; a prefab file holds one object.
    enum class Kind { Scene, Prefab };

    /// Reads and checks a file: every type, field, value, id and reference. nullptr, with every
    /// error logged (file, object, component, field, what was expected), when there is any.
    static std::shared_ptr<const SceneFile> read(const std::filesystem::path& file, Kind kind);
    /// The same from text; `name` stands for the file in messages.
    static std::shared_ptr<const SceneFile> parse(std::string_view text, std::string name,
                                                  Kind kind);

    struct Built {
        std::vector<GameObject*> roots;
        bool ok = true;  ///< false when something failed that checking could not foresee
    };
    /// Creates the objects, as children of `parent` or as roots of the active scene. Call it
    /// between Runtime::beginBuild and endBuild, so that awake runs once every field is set.
    Built build(GameObject* parent = nullptr) const;

    /// The file as messages name it ("content/scenes/Home.json").
    const std::string& name() const;

    struct Data;
    explicit SceneFile(std::unique_ptr<Data> data);
    ~SceneFile();
    const Data& data() const { return *data_; }

  private:
    std::unique_ptr<Data> data_;
};

}  // namespace glim
