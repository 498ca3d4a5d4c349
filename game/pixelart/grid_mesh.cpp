// GridMesh: building the grid's line mesh.
#include "game/pixelart/grid_mesh.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/meta/type_registry.h"

namespace glim {

namespace {
// Clamps the two sizes, lays out line endpoints in one loop, and hands the finished mesh and a
// material to the components on the same object. GridManager::start calls this for the first
// GridMesh it finds; without both a filter and a renderer nothing is built.
constexpr int MinSize = 1, MaxSize = 10000;
}

void GridMesh::UpdateGrid() {
    auto* filter = getComponent<MeshFilter>();
    auto* renderer = getComponent<MeshRenderer>();
    if (!filter || !renderer) {
        log::warning("GridMesh on '{}' needs a mesh filter and a mesh renderer",
                     gameObject().name());
        return;
    }
    // The scene editor keeps both within 1..10000; a file could hold anything.
    const int g = std::clamp(_GridSize, MinSize, MaxSize);
    const int c = std::clamp(CellSize, MinSize, MaxSize);
    // The clamp keeps c at 1 or more, so this cannot divide by zero. Size 10 with cell 2 gives n =
    // 5, lines at 0, 2, 4, 6 and 8.
    const int n = g / c;
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    vertices.reserve(static_cast<std::size_t>(n) * 4);
    indices.reserve(static_cast<std::size_t>(n) * 4);
    const float size = static_cast<float>(g);
    for (int i = 0; i < n; ++i) {
        const float at = static_cast<float>(i * c);
        vertices.push_back({at, 0, 0});
        vertices.push_back({at, 0, size});
        vertices.push_back({0, 0, at});
        vertices.push_back({size, 0, at});
        // Consecutive indices pair up as lines: i = 2 adds 8 to 11, joining 8 with 9 and 10 with
        // 11.
        for (int k = 0; k < 4; ++k) indices.push_back(4 * i + k);
    }
    // A new mesh each call, so calling again replaces the grid instead of adding to it.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Grid";
    mesh->setVertices(std::move(vertices));
    mesh->setIndices(std::move(indices), MeshTopology::Lines);
    filter->mesh = mesh;
    renderer->setMaterial(Material::create(nullptr, Color::black(), "Sprites/Default"));
}

void GridMesh::describe(TypeBuilder<GridMesh>& t) {
    t.field("_GridSize", &GridMesh::_GridSize)
        .field("CellSize", &GridMesh::CellSize)
        .method("UpdateGrid", &GridMesh::UpdateGrid);
}

GLIM_REGISTER(GridMesh);

}  // namespace glim
