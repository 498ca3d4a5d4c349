// RemainingCells: the cells of each number that still need paint, kept up to date one cell at a
// time, so that the nearest one is found without a look at the whole board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace glim {

class LabelGrid;

class RemainingCells {
  public:
    static constexpr long None = -1;

    /// Every numbered cell of `grid` whose number shows.
    void rebuild(const LabelGrid& grid);
    /// The cell was painted right; nothing when it is not in the set.
    void remove(std::size_t cell);
    /// The cell needs paint again; nothing when it is already in the set or has no number.
    void add(std::size_t cell);
    /// Cells of `number` still to paint.
    std::size_t count(int number) const;
    bool contains(std::size_t cell) const { return cell < slot_.size() && slot_[cell] != NoSlot; }
    int columns() const { return columns_; }

    /// The cell of `number` still to paint whose centre is nearest to `from` (in cells: column
    /// c's centre lies at c + 0.5), leaving out the cells `skip` marks (an empty mask leaves out
    /// none). Equally near cells go by the lower index. None when there is none.
    long nearest(int number, Vec2 from, const std::vector<std::uint8_t>& skip) const;

  private:
    static constexpr std::uint32_t NoSlot = UINT32_MAX;
    int columns_ = 0;
    std::vector<std::int32_t> numberOf_;
    /// Per number, its cells still to paint, in no particular order.
    std::vector<std::vector<std::uint32_t>> byNumber_;
    /// Where each cell sits in its number's list; NoSlot: not there.
    std::vector<std::uint32_t> slot_;
};

}  // namespace glim
