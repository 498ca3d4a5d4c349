// A small PCG generator: the same sequence on every platform for the same seed.
#include "engine/core/random.h"

namespace glim {
namespace {
// One process-wide generator whose two words are shared by all the Random functions, so every draw
// shifts the results that follow.
std::uint64_t state = 0x853c49e6748fea9bULL;
std::uint64_t inc = 0xda3e39cb94b95bdbULL;

std::uint32_t next() {
    std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift in range when rot is 0, where 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}
}  // namespace

void Random::seed(std::uint64_t s) {
    state = 0;
    // The increment must be odd for the generator to reach its full period.
    inc = (s << 1u) | 1u;
    next();
    state += s;
    next();
}

// Includes both 0 and 1.
float Random::value() { return static_cast<float>(next() / 4294967295.0); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

// max is excluded: range(0, 3) gives 0, 1 or 2. An empty range returns min without advancing the
// sequence.
int Random::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint32_t>(max - min);
    return min + static_cast<int>(next() % span);
}

}  // namespace glim
