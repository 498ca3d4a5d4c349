// LabelMarks: a small picture per number, drawn by a LabelGrid beside each label it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/rect.h"
#include "engine/gfx/texture2d.h"

namespace glim {

/// Tiles of one sheet: tile k (left to right, then down from the top row) belongs to number k,
/// and numbers past the last tile take them again from the first. The tiles carry their shape in
/// alpha; the grid draws them in the colour of the label beside them.
struct LabelMarks {
    std::shared_ptr<Texture2D> sheet;
    /// Side of a tile in sheet pixels, and tiles per row of the sheet.
    int tileSize = 0;
    int columns = 0;
    /// Tiles on the sheet.
    int count = 0;
    /// Where the mark lies in a label's own space (as the grid's `labelRect`).
    Rect rect;

    bool valid() const {
        return sheet && tileSize > 0 && columns > 0 && count > 0 &&
               columns * tileSize <= sheet->width() &&
               (count + columns - 1) / columns * tileSize <= sheet->height();
    }
    /// The tile of number k (k >= 0).
    int tileOf(int number) const { return count > 0 ? number % count : 0; }
    /// The tile's rectangle in sheet pixels (from the bottom left, as a sprite's).
    Rect tileRect(int tile) const;
    /// The tile's alpha at `side` x `side` pixels, top row first: each pixel the mean over the
    /// part of the tile it covers (bilinear when it covers less than a tile pixel). What a
    /// software frame blends, and what decides whether two marks can be told apart at a size.
    std::vector<std::uint8_t> coverage(int tile, int side) const;
};

}  // namespace glim
