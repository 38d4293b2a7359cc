// Numbers read from text.
#pragma once

#include <string_view>

// The number at the start of the text: leading blanks, an optional sign, digits, a decimal
// part and an exponent; 0 when the text does not start with a number.
double leadingNumber(std::string_view text);
// The same rounded to the nearest integer, an exact half going to the even neighbour.
double roundedLeadingNumber(std::string_view text);
// The integer nearest to `value`, an exact half going to the even neighbour.
long long roundHalfEven(double value);
