// GridManager: builds the grid overlay from its GridMesh child and zooms with the arrow keys.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace glim {

template <class T>
class TypeBuilder;
class Camera;
class GridMesh;

class GridManager : public Behaviour {
  public:
    Ref<Camera> pixleArtCam;
    /// Orthographic size per second of full "Vertical" axis.
    float zoomSPeed = 10;
    /// Every GridMesh under this object, inactive ones included.
    std::vector<Ref<GridMesh>> gridMesh;

    void start() override;
    void update() override;

    static void describe(TypeBuilder<GridManager>& t);
};

}  // namespace glim
