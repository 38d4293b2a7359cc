// The door's own 8 x 8 letters for banners ("ERROR!"), codes 32-127.
#pragma once

#include <array>
#include <cstdint>

// Eight rows of eight bits, the leftmost cell in bit 7. Codes outside 32-127 are blank.
using BannerGlyph = std::array<uint8_t, 8>;
const BannerGlyph& bannerGlyph(uint8_t code);
