// Paged display of plain text files; ANSI screens sent whole.
#pragma once

#include <string_view>

#include "door/ending.h"

struct Door;

// With `pauseAtEnd` the caller presses Enter after the last page.
[[nodiscard]] MaybeEnding showTextFile(Door& door, std::string_view fileName, bool pauseAtEnd);
