// Fixed-width fields of the binary BBS records: texts padded with spaces (or NULs), and
// little-endian two's-complement numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_operations.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

// The field's bytes with spaces removed at both ends.
std::string fieldText(std::string_view record, size_t offset, size_t width);
// A text that may end in NULs: every NUL becomes a space before trimming.
std::string fieldCText(std::string_view record, size_t offset, size_t width);
uint8_t fieldByte(std::string_view record, size_t offset);
int16_t fieldInt16(std::string_view record, size_t offset);

std::string int16Bytes(int16_t value);
// One byte for 0..255; anything else is error 6 at `location`.
std::string byteOf(int64_t value, int location);

// Bytes written over a record in place, at offsets within the record.
struct BytePatch {
    int64_t offset;
    std::string bytes;
};
// Writes the patches into the record at `recordStart` of the file; nothing else changes. The
// file is replaced whole (a missing one is error 53).
void patchRecord(FileOperations& disk, const std::string& path, int64_t recordStart,
                 const std::vector<BytePatch>& patches, int location);
// The refusal of a record's field, for the caller to throw: "<path> offset <offset>: <what>".
RuntimeError fieldRefusal(const std::string& path, size_t offset, const std::string& what,
                          int location);
// Exactly `length` bytes at `offset` of the file (a missing file is error 53, a short one 62).
std::string readRecord(FileOperations& disk, const std::string& path, int64_t offset,
                       int64_t length, int location);
