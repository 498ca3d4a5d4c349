// GridManager: the grid is built once; the keyboard zoom is not clamped.
#include "game/pixelart/grid_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/meta/type_registry.h"
#include "game/pixelart/grid_mesh.h"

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
    cam->orthographicSize -= rt.input().axis("Vertical") * rt.deltaTime() * zoomSPeed;
}

void GridManager::describe(TypeBuilder<GridManager>& t) {
    t.field("pixleArtCam", &GridManager::pixleArtCam).field("zoomSPeed", &GridManager::zoomSPeed);
}

GLIM_REGISTER(GridManager);

}  // namespace glim
