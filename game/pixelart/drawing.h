// Drawing: the cell painter: writes the selected colour into one cell of the paint layer and
// keeps the puzzle's counts and events.
#pragma once

#include "engine/core/math.h"
#include "engine/gfx/texture2d.h"

namespace glim {

class Drawing {
  public:
    Drawing() = delete;

    enum class Samples {
        None = 0,
        Samples2,
        Samples4,
        Samples8,
        Samples16,
        Samples32,
        RotatedDisc
    };
    /// The painter's sampling mode; the painting stores its own before every paint. A cell is
    /// painted the same way whatever it is.
    static Samples NumSamples;

    /// Paints the cell at pixel `from` (column, row) with the selected colour when that cell's
    /// label shows the selected number; counts a newly correct cell and raises
    /// SingleColorComplete, then CorrectColor. `paternText`, `to`, `rad` and `hardness` do not
    /// change what is painted. The caller applies the texture.
    static Texture2D& PaintOutBoundryPatterns(Texture2D& texture, const Texture2D* paternText,
                                              Vec2 from, Vec2 to, float rad, float hardness);
};

}  // namespace glim
