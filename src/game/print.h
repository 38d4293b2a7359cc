// The engine's print call and its right-aligned number field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Door;

void printAt(Door& door, std::string_view text, int16_t foreground, int16_t background, int16_t row,
             int16_t column, int16_t blink = 0, int16_t centre = 0, int16_t markup = 0);
// Decimal digits right-aligned in a field of `width`; a wider number is returned unpadded.
std::string formatNumber(double value, int width);
