// Painting one cell of the paint layer, with the bookkeeping the number grid relies on.
#include "game/pixelart/drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/label_grid.h"
#include "game/common/event_manager.h"
#include "game/pixelart/cell_events.h"
#include "game/pixelart/paint_order.h"
#include "game/pixelart/textwritten.h"

namespace glim {

// Painting turns a position into a pixel and a cell number, then goes on only if the pixel is at
// least half opaque and the cell's label text equals the selected index. A first paint updates the
// shared counts in textwritten and tells the listeners; the label is then hidden, which marks the
// cell as painted.
Drawing::Samples Drawing::NumSamples = Drawing::Samples::Samples4;

Texture2D& Drawing::PaintOutBoundryPatterns(Texture2D& texture, const Texture2D* /*paternText*/,
                                            Vec2 from, Vec2 /*to*/, float /*rad*/,
                                            float /*hardness*/) {
    // Fractions round up: x 3 gives cx 4 and column 3, while x 3.2 gives cx 5 and column 4.
    const long long cx = static_cast<long long>(std::ceil(static_cast<double>(from.x) + 1));
    const long long cy = static_cast<long long>(std::ceil(static_cast<double>(from.y) + 1));
    const int px = static_cast<int>(std::clamp<long long>(cx - 1, 0, texture.width()));
    const int py = static_cast<int>(std::clamp<long long>(cy - 1, 0, texture.height()));
    std::vector<Color> block = texture.getPixels(px, py, 1, 1);
    if (block.size() == 1 && block[0].a >= 0.5f) {
        // Row times width plus column: column 3, row 2 at width 10 is cell 23. PaintHistory::Undo
        // reverses this by remainder and division.
        const long long n = (cy - 1) * texture.width() + (cx - 1);
        LabelGrid* cells = textwritten::Cells.get();
        const std::size_t cell = static_cast<std::size_t>(n);
        if (cells && n >= 0 && cell < cells->size() &&
            cells->text(cell) == std::to_string(textwritten::FinalTxtIndex)) {
            const std::string key = cells->text(cell);
            // Repainting a cell whose label is hidden skips the counting, so no cell counts twice.
            if (cells->shown(cell)) {
                // Raised while the texture still holds the old colour, which PaintHistory keeps
                // for undo.
                CellEvents::Painted.raise(cell, texture.getPixel32(px, py));
                ++textwritten::correctColors;
                PaintOrder::current().record(static_cast<int>(n));
                if (auto it = textwritten::textTable.find(key); it != textwritten::textTable.end())
                    --it->second;
                EventManager::SingleColorCompleteEvent(key);
            }
            cells->setShown(cell, false);
            block[0] = textwritten::FinalColor;
            EventManager::CheckImage();
        }
    }
    texture.setPixels(px, py, 1, 1, block);
    return texture;
}

}  // namespace glim
