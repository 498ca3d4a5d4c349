// AnimatedWebP: an animated WebP built frame by frame with libwebp's animation encoder.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/color.h"

namespace glim {

class AnimatedWebP {
  public:
    /// Lossless frames of width x height; `effort` 0 (fastest) to 9 (smallest file).
    AnimatedWebP(int width, int height, int effort = 0);
    ~AnimatedWebP();
    AnimatedWebP(const AnimatedWebP&) = delete;
    AnimatedWebP& operator=(const AnimatedWebP&) = delete;

    /// False when the encoder could not be made (a bad size) or a frame failed.
    bool ok() const { return ok_; }
    /// Adds a frame of width x height pixels, rows from the bottom as textures hold them, shown
    /// for `durationMs` milliseconds (at least 1).
    bool add(const Color32* pixels, int durationMs);
    /// The file, looping for ever; empty (logged) on failure or with no frame. Ends the encoder.
    std::vector<std::uint8_t> finish();
    int frames() const { return frames_; }

  private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    int width_, height_, effort_;
    int timestampMs_ = 0;
    int frames_ = 0;
    bool ok_ = false;
};

}  // namespace glim
