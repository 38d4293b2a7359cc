// Fixed-width fields of the binary BBS records.
#include "dropfile/binary_fields.h"

#include <algorithm>
#include <optional>
#include <string>

#include "dropfile/line_reading.h"
#include "platform/file_errors.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

// Cuts fields out of a record held in memory and moves whole records between memory and disk. The
// field readers share one bounds rule: bytes beyond the record's end count as absent, giving a
// shorter text or a zero number, never an error. Length is enforced earlier, by readRecord, while
// patchRecord lengthens a short file instead of refusing it.
std::string_view fieldBytes(std::string_view record, size_t offset, size_t width) {
    if (offset >= record.size()) return {};
    // Offset 398 with width 6 in a 400-byte record yields the last 2 bytes.
    return record.substr(offset, std::min(width, record.size() - offset));
}

}  // namespace

std::string fieldText(std::string_view record, size_t offset, size_t width) {
    return trimSpaces(fieldBytes(record, offset, width));
}

std::string fieldCText(std::string_view record, size_t offset, size_t width) {
    std::string bytes(fieldBytes(record, offset, width));
    // trimSpaces is given spaces only, so NUL padding has to be turned into spaces first; a NUL
    // between words stays as a space.
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    return trimSpaces(bytes);
}

uint8_t fieldByte(std::string_view record, size_t offset) {
    // The cast keeps high bytes positive where char is signed: 0xC8 reads as 200, not -56.
    return offset < record.size() ? static_cast<uint8_t>(record[offset]) : uint8_t{0};
}

int16_t fieldInt16(std::string_view record, size_t offset) {
    // Low byte first: 0x2C, 0x01 gives 44 + 256 = 300.
    auto value =
        static_cast<uint16_t>(fieldByte(record, offset) | (fieldByte(record, offset + 1) << 8));
    // Two's complement: the bytes 0xFF, 0xFF come out as -1.
    return static_cast<int16_t>(value);
}

std::string int16Bytes(int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

std::string byteOf(int64_t value, int location) {
    // Checked before narrowing, otherwise 256 would be stored as 0.
    if (value < 0 || value > 255) throw RuntimeError{kErrOverflow, location};
    return std::string(1, static_cast<char>(static_cast<uint8_t>(value)));
}

void patchRecord(FileOperations& disk, const std::string& path, int64_t recordStart,
                 const std::vector<BytePatch>& patches, int location) {
    const std::optional<std::string> found = findFileAnyCase(path);
    if (!found) throw RuntimeError{kErrFileNotFound, location};
    // The whole file goes back by rename, so a failure or a kill leaves the old one whole.
    std::string content = readWholeFile(disk, *found, location);
    for (const BytePatch& patch : patches) {
        // The sum must not be negative: as size_t it would become a huge position.
        const auto at = static_cast<size_t>(recordStart + patch.offset);
        if (content.size() < at + patch.bytes.size()) content.resize(at + patch.bytes.size(), '\0');
        // As many bytes go in as come out, so everything after the patch keeps its offset.
        content.replace(at, patch.bytes.size(), patch.bytes);
    }
    replaceFile(disk, *found, content, location);
}

std::string readRecord(FileOperations& disk, const std::string& path, int64_t offset,
                       int64_t length, int location) {
    const std::string found = existingFile(path, location);
    OpenFile file = openFile(disk, found, OpenMode::Read, location);
    // A record at 800 of length 400 needs a file of at least 1200 bytes.
    if (openFileSize(file) < offset + length)
        throw RuntimeError{kErrInputPastEnd, location,
                           found + " is shorter than its record (" +
                               std::to_string(offset + length) + " bytes needed)"};
    std::string bytes = readAt(file, offset, length, location);
    closeFile(file);
    return bytes;
}

RuntimeError fieldRefusal(const std::string& path, size_t offset, const std::string& what,
                          int location) {
    return {kErrIllegalFunctionCall, location,
            path + " offset " + std::to_string(offset) + ": " + what};
}
