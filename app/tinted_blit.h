// Copying a tinted picture (colour and alpha modulated) into the software frame, byte for byte
// as SDL 2's software blitter does it for RGBA pixels, four pixels at a time. SDL sends every
// modulated copy through its general per-pixel blitter (about 9 ns a pixel here: 18 ms for one
// full-screen layer fading in).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace glim::app {

/// Pixels of four bytes in R, G, B, A order, rows `pitch` bytes apart.
struct PixelBlock {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
};

/// Blends `w` x `h` source pixels over the destination's: each source channel is scaled by the
/// tint's (c x t / 255, dropping the fraction), the colour by the result's alpha, and what lies
/// under by 255 less it. A source pixel left clear leaves the destination as it was.
void blendTinted(const std::uint8_t* src, int srcPitch, PixelBlock dst, int w, int h,
                 SDL_Color tint);

/// Writes the source pixels scaled by the tint, alpha too, over the destination's (a copy
/// without blending).
void copyTinted(const std::uint8_t* src, int srcPitch, PixelBlock dst, int w, int h,
                SDL_Color tint);

/// Which of SDL's blitters a copy goes through: its general one takes every tinted copy and
/// every scaled copy it stretches straight into the frame; an untinted copy of one size goes
/// through another, with other rounding, which is left to SDL.
enum class SdlBlitter { Copy, Stretch };

/// What SDL's `blitter` does with `from` of `src` at `to` (its size taken from `from`) on `frame`,
/// for RGBA32 surfaces and the blend mode `mode` (blend or none), clipped to `clip` and the frame.
/// False when it is another case, left to SDL.
bool blitLikeSdl(const SDL_Surface& src, SDL_Rect from, SDL_Surface& frame, SDL_Point to,
                 const SDL_Rect& clip, SDL_Color tint, SDL_BlendMode mode,
                 SdlBlitter blitter = SdlBlitter::Copy);

}  // namespace glim::app
