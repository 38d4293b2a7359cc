// The one print operation and the shared cursor: every text reaches the caller's line (when
// the call is not local) and the sysop's console (when its display is on).
#include "display/display.h"

#include <algorithm>
#include <string>

#include "display/status_line.h"
#include "door/door.h"
#include "platform/console.h"
#include "platform/line.h"
#include "platform/text.h"

namespace {

const std::string kLineBreak = "\r\n";

std::string applyLetterCase(std::string_view text, int16_t letterCase) {
    if (letterCase == 1) return upperCase(text);
    if (letterCase == -1) return lowerCase(text);
    return std::string(text);
}

int16_t clampTo(int16_t value, int16_t low, int16_t high) {
    return std::clamp(value, low, high);
}

std::string cursorTo(int16_t row, int16_t column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "f";
}

// ESC and what follows it up to a control sequence's final byte (or the one byte after a
// lone ESC) left out.
std::string withoutEscapeSequences(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\x1b') {
            out.push_back(bytes[i]);
            continue;
        }
        if (i + 1 < bytes.size() && bytes[i + 1] == '[') {
            i += 2;
            while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e)) ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// A caller without ANSI: its line counted down by every line feed sent to it, back to the
// top by a form feed.
void followPlainCallerRow(Door& door, std::string_view sent) {
    int16_t& row = door.display.plainCallerRow;
    for (char ch : sent) {
        if (ch == '\f') row = 1;
        if (ch == '\n' && row < 23) ++row;
    }
}

// True when the caller's cursor has passed (row, column): a terminal that only goes forward
// starts a new line for it.
bool behindPlainCaller(const Door& door, int16_t row, int16_t column) {
    const Screen& shown = door.callerImage;
    const int16_t at = door.display.plainCallerRow;
    return row < at || (row == at && (shown.wrapRow != 0 || column < shown.column));
}

// A cursor position reached on a terminal that only goes forward: blanks along the caller's
// line to a later column; line feeds down to a later row, then blanks; a position behind the
// caller's cursor is started on a new line at its column.
std::string plainCallerMotion(const Door& door, int16_t row, int16_t column) {
    const int16_t at = door.display.plainCallerRow;
    if (row == at && !behindPlainCaller(door, row, column))
        return std::string(static_cast<size_t>(column - door.callerImage.column), ' ');
    std::string motion;
    for (int i = row > at ? row - at : 1; i > 0; --i) motion += kLineBreak;
    return motion + std::string(static_cast<size_t>(column - 1), ' ');
}

// Blanks, shades, box pieces and blocks only (CP437 176-223).
bool onlyFramePieces(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte == ' ' || (byte >= 176 && byte <= 223);
    });
}

// How a print at (row, column) reaches a caller without ANSI; false when it is left out: a
// frame piece behind the caller's cursor would stand alone on a line of its own.
bool placeForPlainCaller(Door& door, int16_t row, int16_t column, std::string_view text) {
    if (behindPlainCaller(door, row, column) && onlyFramePieces(text)) return false;
    sendToCaller(door, plainCallerMotion(door, row, column));
    door.display.plainCallerRow = row;
    return true;
}

bool consoleShown(const Door& door) {
    return door.caller.screenDisplay == -1;
}

}  // namespace

void sendToCaller(Door& door, std::string_view bytes) {
    if (door.caller.localMode != 0) return;
    // A caller without ANSI is sent no escape sequence, whatever a text file holds.
    const std::string sent =
        door.caller.ansi == -1 ? std::string(bytes) : withoutEscapeSequences(bytes);
    if (door.caller.ansi != -1) followPlainCallerRow(door, sent);
    screenWrite(door.callerImage, sent);
    lineSendString(door.line, door.state.utf8Caller ? cp437TextToUtf8(sent) : sent);
    if (door.line.carrierGone && door.state.carrierWatchArmed && !door.state.carrierLossHandled &&
        door.state.carrierLossHandler != nullptr)
        door.state.carrierLossHandler(door);
}

void writeToConsole(Door& door, std::string_view bytes) {
    if (consoleShown(door)) consoleWrite(door.console, bytes);
}

void displayText(Door& door, std::string_view text, int16_t foreground, int16_t background,
                 int16_t blink, int16_t beep, int16_t row, int16_t column, int16_t newLine,
                 int16_t centre, int16_t letterCase, int16_t markup) {
    DisplayState& display = door.display;
    std::string cased = applyLetterCase(text, letterCase);
    if (row != 0) display.cursorRow = row;
    if (column != 0) display.cursorColumn = column;
    Rendering r =
        renderMarkup(door, cased, foreground, background, blink, markup, display.suppressMarkup);

    display.cursorRow = clampTo(display.cursorRow, 1, 23);
    display.cursorColumn = clampTo(display.cursorColumn, 1, 80);
    if (centre == 1 && r.plain.size() <= 80) {
        int gap = 80 - static_cast<int>(r.plain.size());
        display.cursorColumn = static_cast<int16_t>(gap <= 1 ? 1 : gap / 2);
    }

    std::string out;
    if (door.caller.ansi == -1)
        out = cursorTo(display.cursorRow, display.cursorColumn) +
              (door.caller.colour == -1 ? r.coloured : r.plain) + "\x1b[0m";
    else
        out = r.plain;

    if (consoleShown(door)) {
        door.console.screen.row = display.cursorRow;
        door.console.screen.column = display.cursorColumn;
        // An ANSI caller's terminal stands reset after every print; the console starts
        // each print the same way, so both show the same colours.
        if (door.caller.ansi == -1) door.console.screen.attr = 0x07;
        consoleWrite(door.console, out);
    }
    if (door.caller.localMode == 0) {
        const bool placed = row != 0 || column != 0 || centre == 1;
        const bool plainPiece = door.caller.ansi != -1 && placed && !r.plain.empty();
        if (!plainPiece || placeForPlainCaller(door, display.cursorRow, display.cursorColumn, out))
            sendToCaller(door, beep != 0 ? out + '\a' : out);
        else if (beep != 0)
            sendToCaller(door, "\a");
    }

    display.cursorColumn = static_cast<int16_t>(
        std::min<size_t>(80, static_cast<size_t>(display.cursorColumn) + r.plain.size()));
    if (newLine != 0) newLines(door, 1);
    door.console.screen.attr = 0x0F;
    display.suppressMarkup = 0;
}

void newLines(Door& door, int16_t count) {
    DisplayState& display = door.display;
    for (int16_t i = 0; i < count; ++i) {
        sendToCaller(door, kLineBreak);
        writeToConsole(door, kLineBreak);
        ++display.cursorRow;
        if (display.cursorRow > 23) {
            if (door.state.inputBuffer != "\r") sendToCaller(door, kLineBreak);
            display.cursorRow = 23;
        }
    }
    display.cursorColumn = 1;
}

void clearScreen(Door& door, int16_t background) {
    door.display.cursorRow = 1;
    door.display.cursorColumn = 1;
    int16_t b = background;
    if (b >= 32)
        b = 0;
    else if (b >= 24)
        b = static_cast<int16_t>(b - 24);
    else if (b >= 16)
        b = static_cast<int16_t>(b - 16);
    else if (b >= 8)
        b = static_cast<int16_t>(b - 8);
    std::string s = sgr(door, 15, b) + "\x1b[2J";
    if (door.caller.localMode == 0) sendToCaller(door, door.caller.ansi == -1 ? s : "\f");
    if (consoleShown(door)) {
        door.console.screen.row = 1;
        door.console.screen.column = 1;
        consoleWrite(door.console, s + kLineBreak);
        statusClock(door);
    }
}
