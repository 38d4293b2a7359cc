// What the drop-file readers and writers share: the first lines of a text file, the
// leading-number rule, the time, port and date conversions, and finding a file
// that the BBS wrote in another letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/file_operations.h"
#include "platform/number_text.h"
#include "platform/text.h"

// The first `count` lines of the file, untrimmed, each ended by CR LF or a lone LF: only the
// lines the file has. A missing file is error 53 at `location`.
std::vector<std::string> readFirstLines(FileOperations& disk, const std::string& path, size_t count,
                                        int location);
// Line `n` (1-based) of `lines`, or "" past the end.
const std::string& lineAt(const std::vector<std::string>& lines, int n);

// Characters from 1-based `start`, at most `length`, as much as the text has.
std::string midText(std::string_view text, size_t start, size_t length = std::string::npos);
std::string leftText(std::string_view text, size_t length);
std::string rightText(std::string_view text, size_t length);

// The leading number of `text` (0 for none) when it lies within lowest..highest.
std::optional<int64_t> leadingNumberWithin(std::string_view text, int64_t lowest, int64_t highest);
// The leading number in a field's width; a value that does not fit is error 6 at `location`.
int16_t number16(std::string_view text, int location);
int16_t fitInt16(int64_t value, int location);

// "HH:MM" to hours x 60 + minutes.
int timeToMinute(std::string_view text);
// The number after the first three characters ("COM2:" gives 2); 0 for anything outside
// 1..15 as well as for no number.
int16_t portFromText(std::string_view text);
// "03/14/93" to "03-14-93"; an empty text stays empty.
std::string dateFromMdy(std::string_view text);

// The path as given when it exists, else the same name in another letter case in the same
// directory, else the path as given (so opening it reports it missing).
std::string existingPath(const std::string& path);
// The file the path names in any letter case, found once; missing, its error at `location`.
std::string existingFile(const std::string& path, int location);
bool dropFileFound(const std::string& path);
