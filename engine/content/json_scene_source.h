// JsonSceneSource: the scenes of `<content root>/scenes/<Name>.json`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/scene_file.h"
#include "engine/core/scene_manager.h"

namespace glim {

class JsonSceneSource : public SceneSource {
  public:
    /// Names of the scene files, sorted; looked up afresh under the current content root.
    std::vector<std::string> sceneNames() const override;
    bool hasScene(std::string_view name) const override;
    /// Reads and checks the file; keeps it for the build that follows.
    bool prepareScene(std::string_view name) override;
    bool buildScene(std::string_view name, Scene& scene) override;

  private:
    std::string preparedName_;
    std::shared_ptr<const SceneFile> prepared_;
};

}  // namespace glim
