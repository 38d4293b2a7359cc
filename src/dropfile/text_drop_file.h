// A text drop file read for one format, and what makes a file of that format: enough lines
// for the fields the door reads, numbers where it reads numbers, in their field's range, and a
// caller's name. A file that fails is refused with a RuntimeError naming the file, the line
// and what is wrong, before the door uses any of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_operations.h"
#include "platform/runtime_error.h"

struct TextFormat {
    const char* name;   // as a sysop knows the format: "DOOR.SYS"
    size_t lastLine;    // the door reads no line after this one
    size_t leastLines;  // a file of the format has at least these; later lines may be missing
    int location;       // the place a refusal is logged with
};

struct TextDropFile {
    std::string path;
    TextFormat format;
    std::vector<std::string> lines;  // up to the format's last line, without their line ends
};

// Reads the file at `path` (or the same name in another letter case). A missing file is error
// 53; one larger than any drop file, or with fewer lines than the format has, is refused.
TextDropFile readTextDropFile(FileOperations& disk, const std::string& path,
                              const TextFormat& format);

// Line `n` (1-based) as read, "" past the end of the file.
const std::string& rawLine(const TextDropFile& file, int n);
// The line with spaces removed at both ends.
std::string textLine(const TextDropFile& file, int n);
// A trimmed line that must not be empty: `what` names it in the refusal.
std::string nameLine(const TextDropFile& file, int n, const char* what);

// The leading number of `text`, found on line `n`: refused when the text does not start with
// a number, or the number falls outside lowest..highest. An empty text after the format's
// least lines reads 0, as a missing line does.
int64_t fieldNumber(const TextDropFile& file, int n, std::string_view text, const char* what,
                    int64_t lowest, int64_t highest);
int16_t numberLine16(const TextDropFile& file, int n, const char* what);
int32_t numberLine32(const TextDropFile& file, int n, const char* what);

// The refusal of line `n`, for the caller to throw: "<path> line <n>: <what>".
RuntimeError lineRefusal(const TextDropFile& file, int n, const std::string& what);
