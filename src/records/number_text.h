// Numbers as the standings print them.
#pragma once

#include <string>

// Decimal form with one leading blank when not negative: 523 is " 523", -5 is "-5".
std::string numberText(double value);
// Left-padded with blanks to `width`; a longer text is returned whole.
std::string padLeft(const std::string& text, size_t width);
// The integer nearest to `value`, an exact half going to the even neighbour.
long long roundHalfEven(double value);
