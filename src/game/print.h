// The engine's print call and its right-aligned number field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/screen_terms.h"

struct Door;

void printAt(Door& door, std::string_view text, ColourPair colours, CellPosition at,
             TextStyle style = {});
// Decimal digits right-aligned in a field of `width`; a wider number is returned unpadded.
std::string formatNumber(double value, int width);
