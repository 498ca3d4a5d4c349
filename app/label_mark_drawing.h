// MarkCoverage: the marks of a LabelGrid (engine/ui/label_marks.h) as coverage at the size a
// frame draws them, made once per tile and size, for blending straight into a software frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/label_marks.h"

namespace glim::app {

class MarkCoverage {
  public:
    /// The coverage of every tile of `marks` at `side` x `side` pixels, top row first, by tile;
    /// valid until the next call with another side or sheet.
    const std::vector<std::vector<std::uint8_t>>& at(const LabelMarks& marks, int side,
                                                     std::uint64_t frame);

  private:
    struct Size {
        int side = 0;
        std::uint64_t lastUsed = 0;
        std::vector<std::vector<std::uint8_t>> tiles;
    };
    /// A few sizes: a pinch passes through many, each frame draws at one.
    static constexpr std::size_t MaxSizes = 6;
    const Texture2D* sheet_ = nullptr;
    std::uint64_t sheetVersion_ = 0;
    std::vector<Size> sizes_;
};

}  // namespace glim::app
