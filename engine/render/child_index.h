// ChildIndex: where the children of an element with many children lie, in the element's own
// space, so that a frame visits only the children in view. A colour-by-number board is one
// canvas with a label per cell; zoomed in, most of them are off screen.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gfx/rect.h"

namespace glim {

class ChildIndex {
  public:
    /// One entry per child in order: its bounds, or nullopt for a child that must always be
    /// visited (bounds unknown, e.g. it has children of its own).
    void build(const std::vector<std::optional<Rect>>& bounds);
    int size() const { return count_; }

    /// Sets in `bits` (bit i for child i, sized by the call) every child whose bounds overlap
    /// `region` (edges count) and every child without bounds.
    void query(const Rect& region, std::vector<std::uint64_t>& bits) const;

  private:
    struct Item {
        Rect bounds;
        int child;
    };
    int count_ = 0;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;  ///< around every bounded child
    int cols_ = 0, rows_ = 0;
    float cellW_ = 1, cellH_ = 1;
    std::vector<int> start_;   ///< per bucket, into items_; one extra at the end
    std::vector<Item> items_;  ///< bucket by bucket
    std::vector<Item> large_;  ///< children over many buckets, tested one by one
    std::vector<std::uint64_t> always_;
};

}  // namespace glim
