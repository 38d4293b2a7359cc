// The door's error numbers for what the operating system says about a file.
#pragma once

#include <cstdint>

// errno to an error number of the door's table.
int16_t fileErrorNumber(int err);
// Throws RuntimeError for errno at `location`.
[[noreturn]] void throwFileError(int err, int16_t location);
