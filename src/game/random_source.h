// The game's random source: uniform values in [0, 1), seeded once per run from the system's
// entropy (a test fixes the seed). A seed from the clock's seconds would give only some 32,000
// different runs of throws, and a caller who knows the second could foresee every one.
#pragma once

#include <cstdint>

struct RandomSource {
    uint64_t state = 0;
    bool seeded = false;
};

void randomSeed(RandomSource& random, uint64_t seed);
// Uniform in [0, 1).
double randomNext(RandomSource& random);
// A seed from the operating system's entropy source.
uint64_t entropySeed();
