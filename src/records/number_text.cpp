/*
 * Formats doubles for printing and rounds them to whole numbers.
 */
#include "records/number_text.h"

#include <charconv>
#include <cmath>

std::string numberText(double value) {
    char digits[64];
    std::to_chars_result end{};
    // Whole values go through long long because to_chars would print the double 1000000 as 1e+06.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    } else {
        end = std::to_chars(digits, digits + sizeof digits, value);
    }
    std::string text(digits, end.ptr);
    return value < 0 ? text : " " + text;
}

long long roundHalfEven(double value) {
    double down = std::floor(value);
    double fraction = value - down;
    long long whole = static_cast<long long>(down);
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    // Only an exact half gets here: 2.5 stays 2, 3.5 becomes 4, -2.5 becomes -2.
    return whole % 2 == 0 ? whole : whole + 1;
}
