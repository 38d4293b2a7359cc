// Numbers as the standings print them.
#pragma once

#include <string>

#include "platform/text.h"

// Decimal form with one leading blank when not negative: 523 is " 523", -5 is "-5".
std::string numberText(double value);
// The integer nearest to `value`, an exact half going to the even neighbour.
long long roundHalfEven(double value);
