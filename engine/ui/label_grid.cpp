// LabelGrid: the cells' numbers and placement.
#include "engine/ui/label_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace glim {

// Keeps numbers and shown flags in arrays indexed by cell, and works out where labels sit and
// which cells a region may touch. The reset comes first, since writes past the arrays' end are
// dropped. Setting a number also grows a table of ready-made strings that text lookups return by
// reference. Positions come from an integer division that the region query inverts, so the two
// must change together.
void LabelGrid::reset(int columns, int rows, int cellsPerUnit, int offsetX, int offsetY) {
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    perUnit_ = std::max(cellsPerUnit, 1);
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    numbers_.assign(cells, -1);
    shown_.assign(cells, 1);
}

// The table holds strings from 0 up to the largest number set so far: with one entry, setting 3
// adds "1", "2" and "3". Growth can move them, so don't hold a reference from text() across this
// call.
void LabelGrid::setNumber(std::size_t n, int number) {
    if (n >= numbers_.size()) return;
    numbers_[n] = number < 0 ? -1 : number;
    if (number >= 0 && static_cast<std::size_t>(number) >= texts_.size()) {
        std::size_t from = texts_.size();
        texts_.resize(static_cast<std::size_t>(number) + 1);
        for (std::size_t k = from; k < texts_.size(); ++k) texts_[k] = std::to_string(k);
    }
}

const std::string& LabelGrid::text(std::size_t n) const {
    static const std::string none;
    int k = number(n);
    return k >= 0 ? texts_[static_cast<std::size_t>(k)] : none;
}

// With 6 columns, 2 cells per unit and offsets of 1, cell 15 is column 3, row 2 and lands at (3 /
// 2 - 1, 2 / 2 - 1) = (0, 0).
Vec3 LabelGrid::localPositionOf(std::size_t n) const {
    if (columns_ <= 0) return {};
    int column = static_cast<int>(n % static_cast<std::size_t>(columns_));
    int row = static_cast<int>(n / static_cast<std::size_t>(columns_));
    return {static_cast<float>(column / perUnit_ - offsetX_),
            static_cast<float>(row / perUnit_ - offsetY_), 0};
}

Vec3 LabelGrid::positionOf(std::size_t n) const {
    return transform().transformPoint(localPositionOf(n));
}

LabelGrid::Range LabelGrid::cellsIn(const Rect& region) const {
    // How far a label reaches from its cell's position, in the grid's units.
    const float margin = static_cast<float>(fontSize);
    const float sx = std::fabs(labelScale.x), sy = std::fabs(labelScale.y);
    const float left = (labelRect.xMin() - margin) * sx, right = (labelRect.xMax() + margin) * sx;
    const float down = (labelRect.yMin() - margin) * sy, up = (labelRect.yMax() + margin) * sy;
    // Positions p = column / perUnit - offset with p in [region.xMin - right, region.xMax - left].
    auto span = [this](float lo, float hi, int offset, int count, int& a, int& b) {
        if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
            a = b = 0;
            return;
        }
        // With 2 cells per unit, offset 3 and p in [-1.5, 0.2], first is 2 * 2 = 4 and last is (3
        // + 1) * 2 = 8: columns 4 to 7, at -1 and 0.
        double first = std::ceil(static_cast<double>(lo) + offset) * perUnit_;
        double last = (std::floor(static_cast<double>(hi) + offset) + 1) * perUnit_;
        // Clamped while still a double, as converting a value outside int's range is undefined.
        a = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(count)));
        b = static_cast<int>(std::clamp(last, 0.0, static_cast<double>(count)));
    };
    Range r;
    span(region.xMin() - right, region.xMax() - left, offsetX_, columns_, r.x0, r.x1);
    span(region.yMin() - up, region.yMax() - down, offsetY_, rows_, r.y0, r.y1);
    return r;
}

}  // namespace glim
