// The game's random source: uniform values in [0, 1) from a seed. The door's own is seeded
// once per run from the system's entropy; a test gives one of a fixed seed, as it gives the
// door its clock. A seed from the clock's seconds would give only some 32,000 different runs
// of throws, and a caller who knows the second could foresee every one.
#pragma once

#include <cstdint>

struct RandomSource {
    uint64_t state = 0;
};

RandomSource seededRandom(uint64_t seed);
// Seeded from the operating system's entropy source.
RandomSource entropyRandom();
// Uniform in [0, 1).
double randomNext(RandomSource& random);
// A seed from the operating system's entropy source.
uint64_t entropySeed();
