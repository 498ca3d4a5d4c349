// Blending glyph coverage in one colour into the 32-bit pixels of a software frame, the way SDL
// blends a texture (source over destination).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace glim::app {

/// Blends `n` pixels of `row` towards `color`, each by its coverage byte times the colour's alpha.
/// Coverage 0 leaves a pixel exactly as it was.
void blendCoverageRow(std::uint32_t* row, const std::uint8_t* coverage, int n, SDL_Color color);

/// The same, a pixel at a time: the reference the fast path must match bit for bit.
void blendCoverageRowScalar(std::uint32_t* row, const std::uint8_t* coverage, int n,
                            SDL_Color color);

/// Asks for the frame rows a glyph will touch before blending it: glyph rows are a frame row
/// apart, so each is a separate cache line and waiting for them one by one dominates.
inline void prefetchRows(std::uint8_t* first, int pitch, int rows, int bytes) {
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* p = first + static_cast<std::ptrdiff_t>(r) * pitch;
        __builtin_prefetch(p, 1);
        __builtin_prefetch(p + bytes - 1, 1);
    }
}

}  // namespace glim::app
