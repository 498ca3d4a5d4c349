// Every scene the game ships, drawn by the real renderer on the real content, is the same pixels
// with our blends (tinted copies, nearest copies stretched inside the frame, drawn from kept
// parts) as when SDL blends those copies itself: at rest, and with layers seen through a fade
// (tinted by their alpha), on the first frame and on the next, drawn from the kept parts.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/frame_target.h"
#include "app/game_session.h"
#include "app/renderer.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite_renderer.h"
#include "game/common/global_values.h"
#include "game/dressup/dressup.h"
#include "game/spa/spa.h"

namespace glim::app {
namespace {

namespace fs = std::filesystem;

class SceneFrames : public ::testing::Test {
  protected:
    void TearDown() override {
        GlobalValues::selectedSceneToUse = 0;
        GlobalValues::isDirectlyUsingDressUp = false;
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

    /// Starts `scene`, lets it settle, runs `prepare`, then compares the frames.
    void expectSameFrames(const std::string& scene, const std::function<void()>& prepare = {}) {
        SCOPED_TRACE(scene);
        SessionConfig cfg;
        cfg.dataDir = data_.string();
        cfg.startScene = scene;
        GameSession session(cfg);
        ASSERT_EQ(session.start(nullptr), StartResult::Started);
        for (int i = 0; i < 360; ++i) session.frame(1.0f / 60);
        if (prepare) prepare();
        session.frame(1.0f / 60);

        OffscreenTarget fast{Screen::DefaultWidth, Screen::DefaultHeight},
            plain{Screen::DefaultWidth, Screen::DefaultHeight};
        SceneRenderer ours{fast}, sdlBlends{plain};
        sdlBlends.setOwnBlits(false);
        ours.drawFrame();
        const std::vector<Color32> first = fast.readPixels();
        ours.drawFrame();  // from the parts kept from the frame before
        sdlBlends.drawFrame();
        const std::vector<Color32> kept = fast.readPixels(), sdl = plain.readPixels();
        ASSERT_EQ(sdl.size(), kept.size());
        int differing = 0, firstAt = -1, keptDiffering = 0;
        for (std::size_t i = 0; i < sdl.size(); ++i) {
            if (!(sdl[i] == kept[i]) && firstAt < 0) firstAt = static_cast<int>(i);
            differing += !(sdl[i] == kept[i]);
            keptDiffering += !(first[i] == kept[i]);
        }
        EXPECT_EQ(differing, 0) << "first at x " << firstAt % Screen::DefaultWidth << ", y "
                                << firstAt / Screen::DefaultWidth << " (rows from the bottom)";
        EXPECT_EQ(keptDiffering, 0);
        EXPECT_GT(ours.stats().sprites, 0);
    }

    fs::path data_ =
        fs::temp_directory_path() / ("glim-scene-frames-" + std::to_string(::getpid()));
};

TEST_F(SceneFrames, EveryShippedSceneAtRest) {
    for (const char* scene : {"Home", "Selection", "Spa", "MakeUp"}) expectSameFrames(scene);
    GlobalValues::selectedSceneToUse = 1;
    GlobalValues::isDirectlyUsingDressUp = true;
    expectSameFrames("MakeUp");
}

TEST_F(SceneFrames, LayersSeenThroughAFade) {
    // The dress-up half-way through changing the dress: the worn one over the incoming one.
    GlobalValues::selectedSceneToUse = 1;
    GlobalValues::isDirectlyUsingDressUp = true;
    expectSameFrames("MakeUp", [] {
        auto* dressup = GameObject::findObjectOfType<Dressup>();
        GameObject* dress = dressup ? dressup->modelDress.get() : nullptr;
        ASSERT_NE(dress, nullptr);
        auto* worn = dress->getComponent<SpriteRenderer>();
        auto* next = dress->child(0) ? dress->child(0)->getComponent<SpriteRenderer>() : nullptr;
        ASSERT_TRUE(worn && next && worn->sprite);
        if (!next->sprite) next->sprite = worn->sprite;
        worn->color = {1, 1, 1, 0.5f};
        next->color = {0.9f, 1, 0.8f, 0.4f};
    });
    GlobalValues::selectedSceneToUse = 0;
    GlobalValues::isDirectlyUsingDressUp = false;
    // The spa close up, half washed: the dirt and spots on her face faded.
    expectSameFrames("Spa", [] {
        if (Camera* cam = Camera::main()) cam->orthographicSize = 3;
        Spa* spa = Spa::fromMainCamera();
        ASSERT_NE(spa, nullptr);
        ASSERT_TRUE(spa->Dirt.get() && spa->Spot.get());
        spa->Dirt->color = {1, 1, 1, 0.5f};
        spa->Spot->color = {1, 1, 1, 0.25f};
    });
}

}  // namespace
}  // namespace glim::app
