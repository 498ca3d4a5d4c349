// MarkCoverage: the marks of a LabelGrid (engine/ui/label_marks.h) as coverage at the size a
// frame draws them, each tile made when first drawn at a size, for blending straight into a
// software frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/label_marks.h"

namespace glim::app {

class MarkCoverage {
  public:
    /// The tiles of one sheet at one size.
    class Tiles {
      public:
        /// Tile k's coverage, `side` x `side` bytes from the top row.
        const std::uint8_t* tile(int k);
        int side() const { return side_; }

      private:
        friend class MarkCoverage;
        LabelMarks marks_;
        int side_ = 0;
        std::uint64_t lastUsed_ = 0;
        std::vector<std::vector<std::uint8_t>> tiles_;
    };
    /// The tiles of `marks` at `side` pixels; valid until the next call.
    Tiles& at(const LabelMarks& marks, int side, std::uint64_t frame);

  private:
    /// A few sizes: a pinch passes through many, each frame draws at one, and a size made anew
    /// makes only the tiles the view shows.
    static constexpr std::size_t MaxSizes = 6;
    std::uint64_t sheetVersion_ = 0;
    std::vector<Tiles> sizes_;
};

}  // namespace glim::app
