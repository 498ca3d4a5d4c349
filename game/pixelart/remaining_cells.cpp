// The per-number sets of cells still to paint: a list per number with each cell's place in it,
// so that a cell leaves or comes back in constant time.
#include "game/pixelart/remaining_cells.h"

#include "engine/ui/label_grid.h"

namespace glim {

// Starts over from the grid. Cells not shown keep their number but get no slot, which lets add()
// bring them back later.
void RemainingCells::rebuild(const LabelGrid& grid) {
    columns_ = grid.columns();
    const std::size_t n = grid.size();
    numberOf_.assign(n, -1);
    slot_.assign(n, NoSlot);
    byNumber_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const int k = grid.number(i);
        numberOf_[i] = k;
        // Tested before the cast below, which would turn a negative number into a huge index.
        if (k < 0) continue;
        if (static_cast<std::size_t>(k) >= byNumber_.size())
            byNumber_.resize(static_cast<std::size_t>(k) + 1);
        if (grid.shown(i)) {
            auto& list = byNumber_[static_cast<std::size_t>(k)];
            slot_[i] = static_cast<std::uint32_t>(list.size());
            list.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

// Constant time: the list's last cell fills the gap. Removing 4 from [4, 7, 9] moves 9 to place 0
// and leaves [9, 7], so the lists keep no order.
void RemainingCells::remove(std::size_t cell) {
    if (!contains(cell)) return;
    auto& list = byNumber_[static_cast<std::size_t>(numberOf_[cell])];
    const std::uint32_t at = slot_[cell];
    const std::uint32_t last = list.back();
    list[at] = last;
    slot_[last] = at;
    list.pop_back();
    // Must come last: when the cell is itself the last one, the line that sets slot_[last] has
    // just given it a place again.
    slot_[cell] = NoSlot;
}

void RemainingCells::add(std::size_t cell) {
    // The bounds test comes first because it guards the lookups after it; a cell already listed
    // must not be entered twice.
    if (cell >= slot_.size() || contains(cell) || numberOf_[cell] < 0) return;
    auto& list = byNumber_[static_cast<std::size_t>(numberOf_[cell])];
    slot_[cell] = static_cast<std::uint32_t>(list.size());
    list.push_back(static_cast<std::uint32_t>(cell));
}

std::size_t RemainingCells::count(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= byNumber_.size()) return 0;
    return byNumber_[static_cast<std::size_t>(number)].size();
}

// Scans the number's whole list by squared distance to cell centres, with `from` measured in
// cells. Gives None when the list is empty or every cell in it is skipped.
long RemainingCells::nearest(int number, Vec2 from, const std::vector<std::uint8_t>& skip) const {
    if (number < 0 || static_cast<std::size_t>(number) >= byNumber_.size() || columns_ <= 0)
        return None;
    long best = None;
    float bestDistance = 0;
    for (std::uint32_t cell : byNumber_[static_cast<std::size_t>(number)]) {
        // The skip list may be shorter than the board; cells past its end count as not skipped.
        if (cell < skip.size() && skip[cell]) continue;
        // With 10 columns, cell 23 is column 3, row 2, and its centre is 3.5, 2.5.
        const float dx =
            static_cast<float>(cell % static_cast<std::uint32_t>(columns_)) + 0.5f - from.x;
        const float dy =
            static_cast<float>(cell / static_cast<std::uint32_t>(columns_)) + 0.5f - from.y;
        const float d = dx * dx + dy * dy;
        // Equal distances go to the lower index, so the answer doesn't depend on how removals have
        // shuffled the list.
        if (best == None || d < bestDistance ||
            (d == bestDistance && static_cast<long>(cell) < best)) {
            best = static_cast<long>(cell);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace glim
