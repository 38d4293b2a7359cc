// SplitMix64: small, fast and well spread; plenty for dice.
#include "game/random_source.h"

#include <sys/random.h>
#include <unistd.h>

#include <chrono>

RandomSource seededRandom(uint64_t seed) {
    return {.state = seed};
}

RandomSource entropyRandom() {
    return seededRandom(entropySeed());
}

double randomNext(RandomSource& random) {
    uint64_t z = (random.state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

uint64_t entropySeed() {
    uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed)) return seed;
    // No entropy source: the time in nanoseconds and the process id still differ per call.
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(getpid()) << 40);
}
