// Shared reading and conversion rules of the text drop files.
#include "dropfile/line_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/file_errors.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

// PCBOARD.DAT is never near this size; reading stops here so a runaway file costs nothing.
constexpr int64_t kReadLimitBytes = 1 << 20;

// Splits at CR LF or a lone LF, keeping at most `count` lines.
std::vector<std::string> firstLines(std::string_view text, size_t count) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final newline adds no empty line, since start then equals the size: "A\n\nB\n" gives A, an
    // empty line and B.
    while (lines.size() < count && start < text.size()) {
        size_t end = text.find('\n', start);
        size_t stop = end == std::string_view::npos ? text.size() : end;
        size_t length = stop - start;
        // Without the length test, an empty first line would look at the byte before the text.
        if (end != std::string_view::npos && length > 0 && text[stop - 1] == '\r') --length;
        lines.emplace_back(text.substr(start, length));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// A short file gives fewer lines than `count` and no error; a missing one throws from
// existingFile.
std::vector<std::string> readFirstLines(FileOperations& disk, const std::string& path, size_t count,
                                        int location) {
    OpenFile file = openFile(disk, existingFile(path, location), OpenMode::Read, location);
    int64_t size = std::min(openFileSize(file), kReadLimitBytes);
    std::string text = size > 0 ? readAt(file, 0, size, location) : std::string();
    closeFile(file);
    return firstLines(text, count);
}

// A line number outside the file gives a shared empty string, so optional lines need no check.
// Otherwise the reference points into `lines` and must not outlive it.
const std::string& lineAt(const std::vector<std::string>& lines, int n) {
    static const std::string empty;
    if (n < 1 || static_cast<size_t>(n) > lines.size()) return empty;
    return lines[static_cast<size_t>(n) - 1];
}

// Positions count from 1, and a length past the end is cut short. The test on `start` keeps 0 from
// wrapping around in the subtraction.
std::string midText(std::string_view text, size_t start, size_t length) {
    if (start < 1 || start > text.size()) return std::string();
    return std::string(text.substr(start - 1, length));
}

std::string leftText(std::string_view text, size_t length) {
    return std::string(text.substr(0, std::min(length, text.size())));
}

// Shorter text comes back whole; without the min, the unsigned subtraction would wrap.
std::string rightText(std::string_view text, size_t length) {
    return std::string(text.substr(text.size() - std::min(length, text.size())));
}

namespace {

// Integer digits of the leading number past its leading zeros. A number too long for a
// double reads as 0, and must still fail as too large for its field.
size_t significantDigits(std::string_view text) {
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string_view::npos) return 0;
    if (text[at] == '+' || text[at] == '-') ++at;
    while (at < text.size() && text[at] == '0') ++at;
    // Zeros are already passed, so "-00042" counts 2 digits and padding cannot make a number look
    // too long.
    size_t digits = 0;
    while (at + digits < text.size() && text[at + digits] >= '0' && text[at + digits] <= '9')
        ++digits;
    return digits;
}

// 32-bit numbers have at most 10 digits.
constexpr size_t kMostDigits = 10;

}  // namespace

std::optional<int64_t> leadingNumberWithin(std::string_view text, int64_t lowest, int64_t highest) {
    // Ten digits can still exceed 32 bits, as 9999999999 does; the range check below settles
    // those.
    if (significantDigits(text) > kMostDigits) return std::nullopt;
    const double value = roundedLeadingNumber(text);
    // Written as a negation so that a NaN, which fails both comparisons, is refused before the
    // cast.
    if (!(value >= static_cast<double>(lowest) && value <= static_cast<double>(highest)))
        return std::nullopt;
    return static_cast<int64_t>(value);
}

int16_t number16(std::string_view text, int location) {
    const std::optional<int64_t> value = leadingNumberWithin(
        text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!value) {
        // Limits how much of an overlong line the error message quotes.
        constexpr size_t kShown = 40;
        throw RuntimeError{kErrOverflow, location,
                           "the number \"" + std::string(trimSpaces(text.substr(0, kShown))) +
                               "\" does not fit its field"};
    }
    return static_cast<int16_t>(*value);
}

int16_t fitInt16(int64_t value, int location) {
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw RuntimeError{kErrOverflow, location};
    return static_cast<int16_t>(value);
}

// Takes the first two and last two characters, so the separator does not matter: "09:05" gives 9 *
// 60 + 5 = 545.
int timeToMinute(std::string_view text) {
    double hours = roundedLeadingNumber(leftText(text, 2));
    double minutes = roundedLeadingNumber(rightText(text, 2));
    return static_cast<int>(hours * 60 + minutes);
}

// The number starts at the fourth character, so "COM2" gives 2; a port outside 1 to 15 gives 0.
int16_t portFromText(std::string_view text) {
    double port = roundedLeadingNumber(midText(text, 4));
    return port >= 1 && port <= 15 ? static_cast<int16_t>(port) : int16_t{0};
}

// Whatever separators stand at positions 3 and 6 become dashes: 12/31/95 gives 12-31-95. Empty
// text stays empty, where the joining below would give "--".
std::string dateFromMdy(std::string_view text) {
    if (text.empty()) return std::string();
    return leftText(text, 2) + "-" + midText(text, 4, 2) + "-" + rightText(text, 2);
}

// Unlike existingFile, this does not throw for a file that is not found but hands back the path as
// given.
std::string existingPath(const std::string& path) {
    std::optional<std::string> found = findFileAnyCase(path);
    return found ? *found : path;
}

std::string existingFile(const std::string& path, int location) {
    std::optional<std::string> found = findFileAnyCase(path);
    if (!found) throw missingFile(path, location);
    return *found;
}

bool dropFileFound(const std::string& path) {
    return findFileAnyCase(path).has_value();
}
