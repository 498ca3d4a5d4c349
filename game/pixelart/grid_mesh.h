// GridMesh: the line mesh of the grid overlay, in its object's local x-z plane.
#pragma once

#include "engine/core/component.h"

namespace glim {

template <class T>
class TypeBuilder;

class GridMesh : public Behaviour {
  public:
    /// Side of the grid square in local units (1 to 10000).
    int _GridSize = 10;
    /// Distance between lines (1 to 10000).
    int CellSize = 1;

    /// Lines at 0, CellSize, ... below _GridSize in each direction (not at the far edge), set on
    /// the mesh filter, drawn in opaque black with "Sprites/Default".
    void UpdateGrid();

    static void describe(TypeBuilder<GridMesh>& t);
};

}  // namespace glim
