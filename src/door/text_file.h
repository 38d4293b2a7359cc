// Paged display of plain text files; ANSI screens sent whole.
#pragma once

#include <string_view>

#include "door/ending.h"
#include "platform/regular_file.h"

struct Door;

// With `pauseAtEnd` the caller presses Enter after the last page. `links`: which links at the
// file's place are followed (installed files may be linked into the door folder).
[[nodiscard]] MaybeEnding showTextFile(Door& door, std::string_view fileName, bool pauseAtEnd,
                                       Links links = Links::NoneInDoorFolder);
