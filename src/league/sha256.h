// SHA-256 (FIPS 180-4): the digest under the league packets' MAC.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using Sha256Digest = std::array<uint8_t, 32>;

// A digest fed in pieces: add every piece, then finish once.
struct Sha256 {
    std::array<uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uint8_t, 64> block{};
    size_t blockUsed = 0;
    uint64_t totalBytes = 0;
};

void sha256Add(Sha256& digest, std::string_view bytes);
Sha256Digest sha256Finish(Sha256& digest);
Sha256Digest sha256(std::string_view bytes);
