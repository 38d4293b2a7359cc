// Numbers read from text: the number at the start of the text, as the door has always read
// settings, drop-file lines and answers.
#include "platform/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

double leadingNumber(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // Only a sign, digits, a point and an exponent are copied here, so strtod does not see
    // hexadecimal, "inf" or "nan".
    std::string number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
    bool digits = false;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        number += text[at++];
        digits = true;
    }
    if (at < text.size() && text[at] == '.') {
        number += text[at++];
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            number += text[at++];
            digits = true;
        }
    }
    // Digits on either side of the point will do: "5." is 5 and ".5" is 0.5, but "-" or "." alone
    // gives 0.
    if (!digits) return 0;
    if (at + 1 < text.size() &&
        (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
        size_t exponentAt = at + 1;
        // A D is rewritten as e for strtod: "1.5D2" becomes "1.5e2", which is 150. An exponent
        // without digits is left off, so "7e+" is 7.
        std::string exponent = "e";
        if (text[exponentAt] == '+' || text[exponentAt] == '-') exponent += text[exponentAt++];
        bool exponentDigits = false;
        // The size limit keeps five exponent digits at most, or four after a sign.
        while (exponentAt < text.size() && exponent.size() < 6 &&
               std::isdigit(static_cast<unsigned char>(text[exponentAt]))) {
            exponent += text[exponentAt++];
            exponentDigits = true;
        }
        if (exponentDigits) number += exponent;
    }
    double value = std::strtod(number.c_str(), nullptr);
    // An overflow such as "1e999" comes back infinite and is given as 0.
    return std::isfinite(value) ? value : 0;
}

double roundedLeadingNumber(std::string_view text) {
    // nearbyint takes halves to the even neighbour.
    double value = std::nearbyint(leadingNumber(text));
    return value == 0 ? 0 : value;  // no negative zero
}

// The rounded value must fit long long, or the conversion is undefined. In the default rounding
// mode 2.5 gives 2 and 3.5 gives 4.
long long roundHalfEven(double value) {
    return static_cast<long long>(std::nearbyint(value));
}
