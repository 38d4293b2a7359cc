// Reading a text drop file and the checks that make it one.
#include "dropfile/text_drop_file.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "dropfile/line_reading.h"
#include "platform/file_errors.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace {

// No drop file is near this size. A larger one is refused rather than read in part, so no
// line is lost or written back empty.
constexpr int64_t kLargestFile = 1 << 20;
// Of a field's text, a refusal shows this much.
constexpr size_t kShown = 40;

// The line the byte at `offset` of `text` is on (1-based).
size_t lineOfOffset(std::string_view text, size_t offset) {
    size_t line = 1;
    for (size_t at = 0; at < offset && at < text.size(); ++at)
        if (text[at] == '\n') ++line;
    return line;
}

RuntimeError refusal(const TextDropFile& file, int number, const std::string& what) {
    // Builds the error without throwing it. Callers put any line number into `what`, because a
    // failure of the whole file has none.
    return {number, file.format.location, file.path + " " + what};
}

std::string quoted(std::string_view text) {
    const std::string shown(text.substr(0, kShown));
    return "\"" + shown + (text.size() > kShown ? "..." : "") + "\"";
}

// An optional sign, then a digit, or a point and a digit.
bool startsWithNumber(std::string_view text) {
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at < text.size() && text[at] == '.') ++at;
    // The cast matters: a byte above 127 may be a negative char, and passing that to isdigit is
    // undefined.
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

}  // namespace

TextDropFile readTextDropFile(FileOperations& disk, const std::string& path,
                              const TextFormat& format) {
    // Path and format are filled in before any line is read, so the refusals below can already
    // name the file and its location.
    TextDropFile file{path, format, {}};
    OpenFile open =
        openFile(disk, existingFile(path, format.location), OpenMode::Read, format.location);
    const int64_t size = openFileSize(open);
    // Reading one byte past the limit bounds the memory used for a huge file and still leaves
    // enough text to name the line where the limit falls.
    const int64_t length = std::min(size, kLargestFile + 1);
    const std::string text = length > 0 ? readAt(open, 0, length, format.location) : "";
    closeFile(open);
    if (size > kLargestFile)
        throw refusal(file, kErrIllegalFunctionCall,
                      "line " + std::to_string(lineOfOffset(text, kLargestFile)) +
                          ": the file runs past 1 MiB there; no drop file is that large");
    const std::vector<std::string> lines = splitLines(text);
    // Checked on all the lines found, before the cut to lastLine below.
    if (lines.size() < format.leastLines)
        throw refusal(file, kErrInputPastEnd,
                      (lines.empty() ? std::string("is empty")
                                     : "has " + std::to_string(lines.size()) +
                                           (lines.size() == 1 ? " line" : " lines")) +
                          "; a " + format.name + " has at least " +
                          std::to_string(format.leastLines) + " lines");
    // Lines after lastLine are dropped, and rawLine then gives "" for them: a 40-line SFDOORS.DAT
    // keeps 33.
    file.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min(lines.size(), format.lastLine)));
    return file;
}

const std::string& rawLine(const TextDropFile& file, int n) {
    return lineAt(file.lines, n);
}

std::string textLine(const TextDropFile& file, int n) {
    return trimSpaces(rawLine(file, n));
}

std::string nameLine(const TextDropFile& file, int n, const char* what) {
    std::string text = textLine(file, n);
    // The test is on the trimmed text, so a line of spaces is refused just as a missing one is.
    if (text.empty()) throw lineRefusal(file, n, std::string(what) + " is empty");
    return text;
}

int64_t fieldNumber(const TextDropFile& file, int n, std::string_view text, const char* what,
                    int64_t lowest, int64_t highest) {
    const std::string trimmed = trimSpaces(text);
    if (trimmed.empty() && static_cast<size_t>(n) > file.format.leastLines) return 0;
    // Has to come before the range check: leadingNumberWithin takes text without a number as 0, so
    // "abc" would pass as a valid zero.
    if (!startsWithNumber(trimmed))
        throw lineRefusal(file, n, std::string(what) + " " + quoted(trimmed) + " is not a number");
    const std::optional<int64_t> value = leadingNumberWithin(trimmed, lowest, highest);
    // No value here means the number is out of range, for example "40000" on a 16-bit line, since
    // text without a number has been refused already.
    if (!value)
        throw refusal(file, kErrOverflow,
                      "line " + std::to_string(n) + ": " + what + " " + quoted(trimmed) +
                          " does not fit its field (" + std::to_string(lowest) + " to " +
                          std::to_string(highest) + ")");
    return *value;
}

int16_t numberLine16(const TextDropFile& file, int n, const char* what) {
    // The limits passed in are those of the result type, so the cast cannot lose digits.
    return static_cast<int16_t>(fieldNumber(file, n, rawLine(file, n), what,
                                            std::numeric_limits<int16_t>::min(),
                                            std::numeric_limits<int16_t>::max()));
}

int32_t numberLine32(const TextDropFile& file, int n, const char* what) {
    return static_cast<int32_t>(fieldNumber(file, n, rawLine(file, n), what,
                                            std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
}

RuntimeError lineRefusal(const TextDropFile& file, int n, const std::string& what) {
    // Used for bad content on one line; too few lines and numbers out of range carry their own
    // error numbers through refusal.
    return refusal(file, kErrIllegalFunctionCall, "line " + std::to_string(n) + ": " + what);
}
