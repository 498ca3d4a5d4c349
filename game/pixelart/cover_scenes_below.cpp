// CoverScenesBelow: the scene underneath keeps its overlays, switched off until we leave.
#include "game/pixelart/cover_scenes_below.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/meta/type_registry.h"
#include "engine/ui/canvas.h"

namespace glim {

// Enabling walks the loaded scenes, passes over its own and the persistent one, and notes each
// canvas it switches off; disabling works back through that list. A canvas found already off is
// not noted, so it stays off afterwards.
void CoverScenesBelow::onEnable() {
    SceneManager& scenes = Runtime::current().scenes();
    Scene* own = gameObject().scene();
    Scene* kept = &scenes.persistentScene();
    for (Scene* s : scenes.loadedScenes()) {
        if (s == own || s == kept) continue;
        for (GameObject* root : s->rootObjects()) {
            for (Canvas* c : root->getComponentsInChildren<Canvas>()) {
                if (!c->enabled() || c->renderMode != RenderMode::ScreenSpaceOverlay ||
                    !c->isRootCanvas())
                    continue;
                c->setEnabled(false);
                covered_.emplace_back(c);
            }
        }
    }
}

void CoverScenesBelow::onDisable() {
    // A reference that no longer resolves is skipped, and the list is emptied so the next enable
    // starts afresh.
    for (auto& c : covered_)
        if (Canvas* canvas = c.get()) canvas->setEnabled(true);
    covered_.clear();
}

void CoverScenesBelow::describe(TypeBuilder<CoverScenesBelow>& t) {
    (void)t;
}

GLIM_REGISTER(CoverScenesBelow);

}  // namespace glim
