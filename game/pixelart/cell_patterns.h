// CellPatterns: a small shape per palette number, drawn beside the numbers while the colour-blind
// aid is on, so that two colours that look alike still carry marks that do not.
#pragma once

#include <memory>

#include "engine/gfx/rect.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/label_marks.h"

namespace glim::CellPatterns {

/// Shapes: circle, square, triangle, diamond, upside-down triangle, star, heart, plus.
constexpr int Shapes = 8;
/// Fills: solid, outline, outline with a dot, left half, lower half, right half, upper half,
/// solid with a hole.
constexpr int Fills = 8;
/// Distinct patterns: number k carries pattern k % Count. The first eight are the eight shapes
/// solid, so the small palettes get the plainest marks.
constexpr int Count = Shapes * Fills;
/// Pixels per side of a pattern on the sheet.
constexpr int TileSize = 64;

/// Every pattern, white with its shape in alpha, 8 x 8 tiles; made once and shared.
std::shared_ptr<Texture2D> sheet();
/// The sheet's tiles as marks for a LabelGrid, drawn in `rect` of each label's space.
std::shared_ptr<const LabelMarks> marks(const Rect& rect);
/// The pattern of number k as a sprite of the sheet, for its palette button.
std::shared_ptr<Sprite> sprite(int number);

}  // namespace glim::CellPatterns
