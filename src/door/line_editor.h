// The line typed at a prompt, by the caller, the sysop, or both into the same buffer: the echo,
// Backspace (back into a line already wrapped), the wrap of the word at column 80 and the
// line's longest length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/screen_terms.h"

struct Door;

struct LineEdit {
    int maxLength = 0;  // characters; 0: no limit
    ColourPair echoColours;
    bool endAtMaximum = false;  // the line ends by itself at maxLength
    bool echo = false;
    int startColumn = 1;  // where typing starts, after the prompt
    std::string buffer;
    std::vector<std::string> wrapped;  // lines already wrapped, each with its trailing blank
    size_t wrappedLength = 0;
};

enum class Edit { Goes, Ends };

// One character typed: Backspace, Enter (the line ends) or a printable character; ESC and the
// other control characters do nothing.
Edit editLine(Door& door, LineEdit& line, uint8_t character);
// The caller's bytes already read, in one pass: a paste or a flood costs no look at the line
// per byte. The pass stops where the entry ends; the rest waits for the next prompt.
Edit takeCallerBytes(Door& door, LineEdit& line);
// The characters that edit the line (a console key that is one goes to the line).
bool editsLine(uint8_t character);
// The whole line typed, its wrapped parts first.
std::string joinedLine(const LineEdit& line);
