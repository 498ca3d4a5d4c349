// GridManager: the grid is built once; the keyboard zoom keeps to the pinch limits.
#include "game/pixelart/grid_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/meta/type_registry.h"
#include "game/pixelart/grid_mesh.h"
#include "game/pixelart/test_pan.h"

namespace glim {

void GridManager::start() {
    gridMesh.clear();
    for (GridMesh* g : gameObject().getComponentsInChildren<GridMesh>(true))
        gridMesh.emplace_back(g);
    if (!gridMesh.empty())
        if (GridMesh* first = gridMesh.front().get()) first->UpdateGrid();
}

void GridManager::update() {
    Camera* cam = pixleArtCam.get();
    if (!cam) return;
    Runtime& rt = Runtime::current();
    float step = rt.input().axis("Vertical") * rt.deltaTime() * zoomSPeed;
    if (step == 0) return;
    // Unclamped, held keys reach size 0 (nothing left to draw) or sizes no pinch can undo.
    cam->orthographicSize =
        std::clamp(cam->orthographicSize - step, testPan::ZoomBounds[0], testPan::ZoomBounds[1]);
}

void GridManager::describe(TypeBuilder<GridManager>& t) {
    t.field("pixleArtCam", &GridManager::pixleArtCam).field("zoomSPeed", &GridManager::zoomSPeed);
}

GLIM_REGISTER(GridManager);

}  // namespace glim
