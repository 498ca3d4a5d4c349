// LabelMarks: where a tile lies on its sheet and its coverage at a drawn size.
#include "engine/ui/label_marks.h"

#include <algorithm>
#include <cmath>

namespace glim {

// Finds a tile's pixels on the sheet and resamples their alpha to a square of the requested size.
// The rectangle lookup divides by the column count and reads the sheet without checks, so call it
// on valid marks; the coverage query tests that first and returns an empty vector on bad input.
// Tile 5 of a 128-pixel-high sheet with 4 columns of 32-pixel tiles is column 1, row 1, at (32,
// 64).
Rect LabelMarks::tileRect(int tile) const {
    const int column = tile % columns, row = tile / columns;
    const float x = static_cast<float>(column * tileSize);
    // Tile rows run down from the sheet's top; texture rows up from its bottom.
    const float y = static_cast<float>(sheet->height() - (row + 1) * tileSize);
    return {x, y, static_cast<float>(tileSize), static_cast<float>(tileSize)};
}

std::vector<std::uint8_t> LabelMarks::coverage(int tile, int side) const {
    std::vector<std::uint8_t> out;
    if (!valid() || side <= 0 || tile < 0 || tile >= count) return out;
    out.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    const Rect r = tileRect(tile);
    const int x0 = static_cast<int>(r.x), top = static_cast<int>(r.y + r.height) - 1;
    const std::uint8_t* px = sheet->data();
    const int pitch = sheet->width();
    // Alpha of tile pixel (tx, ty), ty counted down from the tile's top row.
    auto alpha = [&](int tx, int ty) -> float {
        // Bilinear samples reach one pixel beyond the tile, so clamping repeats its edge instead
        // of blending in a neighbouring tile.
        tx = std::clamp(tx, 0, tileSize - 1);
        ty = std::clamp(ty, 0, tileSize - 1);
        const std::size_t at =
            static_cast<std::size_t>(top - ty) * static_cast<std::size_t>(pitch) +
            static_cast<std::size_t>(x0 + tx);
        return px[at * 4 + 3];
    };
    const double step = static_cast<double>(tileSize) / side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double sum = 0;
            if (step >= 1) {
                // Area mean over [x*step, (x+1)*step) with partial edge pixels weighted.
                const double ax = x * step, bx = ax + step, ay = y * step, by = ay + step;
                for (int ty = static_cast<int>(ay); ty < static_cast<int>(std::ceil(by)); ++ty) {
                    const double wy = std::min<double>(ty + 1, by) - std::max<double>(ty, ay);
                    for (int tx = static_cast<int>(ax); tx < static_cast<int>(std::ceil(bx));
                         ++tx) {
                        const double wx = std::min<double>(tx + 1, bx) - std::max<double>(tx, ax);
                        sum += wx * wy * alpha(tx, ty);
                    }
                }
                sum /= step * step;
            } else {
                const double sx = (x + 0.5) * step - 0.5, sy = (y + 0.5) * step - 0.5;
                // Floor, not a plain cast: with step 0.5 the first sample is at -0.25, which must
                // give index -1 and fraction 0.75. A cast would give index 0 and a negative
                // weight.
                const int ix = static_cast<int>(std::floor(sx)),
                          iy = static_cast<int>(std::floor(sy));
                const double fx = sx - ix, fy = sy - iy;
                sum = (alpha(ix, iy) * (1 - fx) + alpha(ix + 1, iy) * fx) * (1 - fy) +
                      (alpha(ix, iy + 1) * (1 - fx) + alpha(ix + 1, iy + 1) * fx) * fy;
            }
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    return out;
}

}  // namespace glim
