// The door's error numbers for what the operating system says about a file.
#pragma once

#include <cstdint>
#include <string>

// errno to an error number of the door's table.
int16_t fileErrorNumber(int err);
// Throws RuntimeError for errno at `location`; `action` ("cannot open LEXIDIE.USR"), when
// given, becomes its detail with the system's reason after it.
[[noreturn]] void throwFileError(int err, int16_t location, const std::string& action = "");
// Error 53 for a file that is not there, with the detail a failed open would give.
// Why `path` is not a file that can be read, in the system's words ("No such file or
// directory", "Is a directory").
std::string whyNotAFile(const std::string& path);
[[noreturn]] void throwMissingFile(const std::string& path, int16_t location);
