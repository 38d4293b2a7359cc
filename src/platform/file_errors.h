// The door's error numbers for what the operating system says about a file.
#pragma once

#include <cstdint>
#include <string>

// errno to an error number of the door's table.
int16_t fileErrorNumber(int err);
// Throws RuntimeError for errno at `location`.
[[noreturn]] void throwFileError(int err, int16_t location);
// A file that is not there: 76 (path not found) when the folder it would be in is missing,
// else 53 (file not found).
int16_t missingFileError(const std::string& path);
// Throws RuntimeError for errno from an operation naming `path`; a missing file is told from
// a missing folder as missingFileError does.
[[noreturn]] void throwPathError(int err, const std::string& path, int16_t location);
