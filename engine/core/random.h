// The game's random draws: one seeded generator, so a run repeats for the same seed.
#pragma once

#include <cstdint>

namespace glim {

struct Random {
    static void seed(std::uint64_t seed);
    /// Uniform in [min, max] (both ends possible, like a slider's range).
    static float range(float min, float max);
    /// Uniform integer in [min, max) ; returns min when max <= min.
    static int range(int min, int max);
    /// Uniform in [0, 1].
    static float value();
};

}  // namespace glim
