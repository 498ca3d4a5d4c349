// GameSession: the runtime and everything the game needs before its first scene, set up in order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace glim {
class AudioBackend;
}

namespace glim::app {

struct SessionConfig {
    /// Empty: the platform's data folder.
    std::string dataDir;
    /// Empty: the build's content folder.
    std::string contentDir;
    std::string startScene = "Home";
    std::uint64_t seed = 1;
    /// Headless runs record links instead of opening them.
    bool headless = true;
    /// Headless runs answer HTTP with a stand-in unless this is set.
    bool realNetwork = false;
};

/// How start-up went.
enum class StartResult { Started, NoSuchScene, BrokenScene };

class GameSession {
  public:
    explicit GameSession(SessionConfig config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Data folder, settings store, content root, scene files, random seed, sound back end (null:
    /// silent). Then the start scene; when it is missing or broken the error is logged, nothing is
    /// loaded, and the front end ends the run with an error status.
    StartResult start(std::unique_ptr<AudioBackend> audio);

    Runtime& runtime() { return *runtime_; }
    const SessionConfig& config() const { return config_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }

    /// One frame of `dt` seconds, then another try at settings a locked database refused.
    void frame(float dt);
    bool quitRequested() const { return runtime_->quitRequested(); }

  private:
    void installDeviceServices();

    SessionConfig config_;
    std::filesystem::path dataFolder_;
    std::filesystem::path contentRoot_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace glim::app
