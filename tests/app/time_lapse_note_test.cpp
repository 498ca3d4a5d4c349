// The note under "Well done!" that says where the time-lapse went, drawn by the real renderer in
// the colouring scene as shipped: each of its texts stays on one line inside its place, clear of
// the ribbon's edge below it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/frame_target.h"
#include "app/game_session.h"
#include "app/renderer.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/gfx/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/pixelart/time_lapse.h"

namespace glim::app {
namespace {

namespace fs = std::filesystem;

TEST(TimeLapseNote, EachTextStaysOnOneLineInItsPlace) {
    const fs::path data = fs::temp_directory_path() / ("glim-note-" + std::to_string(::getpid()));
    {
        SessionConfig cfg;
        cfg.dataDir = data.string();
        cfg.startScene = "Pixelart";
        GameSession session(cfg);
        ASSERT_EQ(session.start(nullptr), StartResult::Started);
        session.frame(1.0f / 60);
        GameObject* complete = GameObject::findIncludingInactive("UI/Complete");
        GameObject* noteObject = GameObject::findIncludingInactive("UI/Complete/TimeLapseNote");
        ASSERT_TRUE(complete && noteObject);
        complete->setActive(true);
        complete->transform().setLocalScale({1, 1, 1});
        noteObject->setActive(true);
        Text* note = noteObject->getComponent<Text>();
        const Rect place = noteObject->getComponent<RectTransform>()->screenRect();

        auto frameWith = [&](const char* text) {
            note->text = text;
            session.frame(1.0f / 60);
            OffscreenTarget target{Screen::DefaultWidth, Screen::DefaultHeight};
            SceneRenderer renderer{target};
            renderer.drawFrame();
            return target.readPixels();
        };
        const std::vector<Color32> bare = frameWith("");
        for (const char* text : {TimeLapse::SavedText, TimeLapse::NotSavedText}) {
            SCOPED_TRACE(text);
            const std::vector<Color32> shown = frameWith(text);
            // The note's ink: what its text changed in the frame (rows from the bottom).
            int x0 = Screen::DefaultWidth, x1 = -1, y0 = Screen::DefaultHeight, y1 = -1;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] == bare[i]) continue;
                const int x = static_cast<int>(i) % Screen::DefaultWidth,
                          y = static_cast<int>(i) / Screen::DefaultWidth;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
            ASSERT_GE(x1, 0) << "the note drew nothing";
            EXPECT_GE(x0, place.xMin());
            EXPECT_LE(x1, place.xMax());
            EXPECT_GE(y0, place.yMin()) << "a second line runs below the note's place";
            EXPECT_LE(y1, place.yMax());
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
}  // namespace glim::app
