/*
 * Byte-wise text helpers that keep no state and leave their arguments unchanged. Letter case
 * covers only the ASCII letters, whatever the locale, so bytes above 127 pass through as they are.
 * Widths count bytes, not the columns a terminal shows.
 */
#include "platform/text.h"

#include <charconv>
#include <cmath>

namespace {

char upperChar(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
char lowerChar(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

}  // namespace

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& ch : result) ch = upperChar(ch);
    return result;
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    for (char& ch : result) ch = lowerChar(ch);
    return result;
}

std::string trimLeadingSpaces(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trimTrailingSpaces(std::string_view text) {
    size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trimSpaces(std::string_view text) {
    return trimLeadingSpaces(trimTrailingSpaces(text));
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string padLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string numberText(double value) {
    char digits[64];
    std::to_chars_result end{};
    // Whole numbers go through long long because the shortest form of a double may use an
    // exponent: 100000 would print as 1e+05. The bound keeps the cast in range and sends infinity
    // to the other branch.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15) {
        end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    } else {
        end = std::to_chars(digits, digits + sizeof digits, value);
    }
    std::string text(digits, end.ptr);
    return value < 0 ? text : " " + text;
}

std::string twoDigits(int value) {
    // Nothing is cut: 7 gives "07", but 123 and -3 come out as they are.
    return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

std::string blankControls(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Where char is signed, bytes from 128 up are negative and would pass the test below 32,
        // blanking accented letters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) c = ' ';
    }
    return out;
}
