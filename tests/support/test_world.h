// TestWorld: a headless runtime for tests: scenes built in code or from files, fixed frames.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace glim::test {

class TestWorld {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    TestWorld() {
        log::setEcho(false);
        log::clearCaptured();
        Random::seed(1);
        runtime_ = std::make_unique<Runtime>();
        code_ = std::make_shared<CodeSceneSource>();
        runtime_->scenes().addSource(code_);
    }
    ~TestWorld() { runtime_.reset(); }

    Runtime& runtime() { return *runtime_; }
    SceneManager& scenes() { return runtime_->scenes(); }
    Input& input() { return runtime_->input(); }

    void addScene(std::string name, std::function<void(Scene&)> build) {
        code_->add(std::move(name), std::move(build));
    }
    /// Adds an empty scene and makes it the active one, for tests that create objects directly.
    Scene& emptyScene(const std::string& name = "Test") {
        addScene(name, [](Scene&) {});
        scenes().loadScene(name);
        return *scenes().activeScene();
    }

    void step(int frames = 1, float dt = FrameTime) {
        for (int i = 0; i < frames; ++i) runtime_->frame(dt);
    }
    /// Steps whole frames until at least `seconds` of game time have passed.
    void stepSeconds(float seconds, float dt = FrameTime) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        step(frames < 1 ? 1 : frames, dt);
    }
    void tapKey(Key k) { input().feedKeyTap(k); }
    bool logged(std::string_view text) const { return log::contains(text); }

private:
    std::unique_ptr<Runtime> runtime_;
    std::shared_ptr<CodeSceneSource> code_;
};

}  // namespace glim::test
