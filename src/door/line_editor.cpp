#include "door/line_editor.h"

#include <algorithm>
#include <string_view>

#include "display/display.h"
#include "door/caller_keys.h"
#include "door/console_display.h"
#include "door/door.h"
#include "door/draw.h"
#include "platform/clock.h"
#include "platform/line.h"

namespace {

constexpr int kLastColumn = 80;
constexpr size_t kWrappedLinesHeld = 20;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;

size_t typedLength(const LineEdit& line) {
    return line.buffer.size() + line.wrappedLength;
}

bool atMaximum(const LineEdit& line) {
    return line.maxLength > 0 && typedLength(line) >= static_cast<size_t>(line.maxLength);
}

void echoText(Door& door, const LineEdit& line, std::string_view text, CellPosition at = {},
              bool newLine = false) {
    displayText(door, text, line.echoColours, at, {}, {.newLine = newLine});
}

// The last wrapped line comes back into the buffer, the cursor to its end on the row above.
void takeBackWrappedLine(Door& door, LineEdit& line) {
    line.buffer = line.wrapped.back();
    line.wrapped.pop_back();
    line.wrappedLength -= line.buffer.size();
    DisplayState& display = door.display;
    display.cursorRow = display.cursorRow > 1 ? display.cursorRow - 1 : 1;
    const size_t base = line.wrapped.empty() ? static_cast<size_t>(line.startColumn) : 1;
    display.cursorColumn = static_cast<int>(std::min<size_t>(line.buffer.size() + base, 80));
    echoText(door, line, "", {.row = display.cursorRow, .column = display.cursorColumn});
}

// The tracked cursor one cell back, as the console's backspace moves its own.
void stepTrackedCursorBack(DisplayState& display) {
    if (display.cursorColumn > 1) {
        --display.cursorColumn;
    } else if (display.cursorRow > 1) {
        --display.cursorRow;
        display.cursorColumn = kLastColumn;
    }
}

void backspace(Door& door, LineEdit& line) {
    if (!line.buffer.empty()) {
        line.buffer.pop_back();
        // Only what was echoed is erased; with echo off the screens hold the prompt there.
        if (line.echo) {
            if (door.caller.screenDisplay) {
                const CellPosition erased = localBackspace(door);
                door.display.cursorRow = erased.row;
                door.display.cursorColumn = erased.column;
            } else {
                stepTrackedCursorBack(door.display);
            }
            sendToCaller(door, "\b \b");
            placeConsoleCursor(door);
        }
    }
    if (line.buffer.empty() && !line.wrapped.empty()) takeBackWrappedLine(door, line);
}

// At column 80 the word being typed moves to the next line. The table holds 20 lines; after
// that the line is not wrapped again and echoes stay in column 80, as for a line without a
// blank, until Enter or a backspace back into the table.
void wrapAtLastBlank(Door& door, LineEdit& line) {
    if (!line.echo || door.display.cursorColumn < kLastColumn) return;
    const size_t blank = line.buffer.rfind(' ');
    if (blank == std::string::npos || line.wrapped.size() >= kWrappedLinesHeld) return;
    const std::string tail = line.buffer.substr(blank + 1);
    line.wrapped.push_back(line.buffer.substr(0, blank + 1));
    line.wrappedLength += blank + 1;
    const int tailColumn = std::max(1, door.display.cursorColumn - static_cast<int>(tail.size()));
    echoText(door, line, std::string(tail.size(), ' '),
             {.row = door.display.cursorRow, .column = tailColumn}, true);
    echoText(door, line, tail);
    line.buffer = tail;
}

Edit typeCharacter(Door& door, LineEdit& line, uint8_t character) {
    door.state.lastActivity = clockSecondsOfDay(*door.clock);
    if (atMaximum(line) && !line.endAtMaximum) {
        displayText(door, "", line.echoColours, {}, {}, {.beep = true});
        return Edit::Goes;
    }
    if (line.echo) echoText(door, line, std::string(1, static_cast<char>(character)));
    line.buffer.push_back(static_cast<char>(character));
    wrapAtLastBlank(door, line);
    return line.endAtMaximum && atMaximum(line) ? Edit::Ends : Edit::Goes;
}

}  // namespace

Edit editLine(Door& door, LineEdit& line, uint8_t character) {
    if (character == kBackspace) {
        backspace(door, line);
        return Edit::Goes;
    }
    if (character == kEnter) return Edit::Ends;
    if (character >= 32 && character <= 127) return typeCharacter(door, line, character);
    return Edit::Goes;  // ESC and the other control characters do nothing here
}

Edit takeCallerBytes(Door& door, LineEdit& line) {
    for (size_t left = door.line.received.size(); left > 0; --left) {
        const uint8_t character = decodeCallerByte(door.state.callerKeys, lineReadChar(door.line));
        if (editLine(door, line, character) == Edit::Ends) return Edit::Ends;
    }
    return Edit::Goes;
}

bool editsLine(uint8_t character) {
    return character == kBackspace || character == kEnter || (character >= 32 && character <= 127);
}

std::string joinedLine(const LineEdit& line) {
    std::string joined;
    joined.reserve(typedLength(line));
    for (const std::string& part : line.wrapped) joined += part;
    return joined + line.buffer;
}
