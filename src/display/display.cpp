// The one print operation and the shared cursor: every text reaches the caller's line (when
// the call is not local) and the sysop's console (when its display is on).
#include "display/display.h"

#include <algorithm>
#include <string>

#include "display/status_line.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/line.h"
#include "platform/text.h"

namespace {

const std::string kLineBreak = "\r\n";
const std::string kResetColours = "\x1b[0m";
const std::string kEraseScreen = "\x1b[2J";

std::string applyLetterCase(std::string_view text, LetterCase letterCase) {
    if (letterCase == LetterCase::Upper) return upperCase(text);
    if (letterCase == LetterCase::Lower) return lowerCase(text);
    return std::string(text);
}

std::string cursorTo(int row, int column) {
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
void followPlainCallerRow(const DisplayContext& display, std::string_view sent) {
    int& row = display.state.plainCallerRow;
    for (char ch : sent) {
        if (ch == '\f') row = 1;
        if (ch == '\n' && row < 23) ++row;
    }
}

// True when the caller's cursor has passed (row, column): a terminal that only goes forward
// starts a new line for it.
bool behindPlainCaller(const DisplayContext& display, int row, int column) {
    const Screen& shown = display.callerImage;
    const int at = display.state.plainCallerRow;
    return row < at || (row == at && (shown.wrapRow != 0 || column < shown.column));
}

// A cursor position reached on a terminal that only goes forward: blanks along the caller's
// line to a later column; line feeds down to a later row, then blanks; a position behind the
// caller's cursor is started on a new line at its column.
std::string plainCallerMotion(const DisplayContext& display, int row, int column) {
    const int at = display.state.plainCallerRow;
    if (row == at && !behindPlainCaller(display, row, column))
        return std::string(static_cast<size_t>(column - display.callerImage.column), ' ');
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
bool placeForPlainCaller(const DisplayContext& display, int row, int column,
                         std::string_view text) {
    if (behindPlainCaller(display, row, column) && onlyFramePieces(text)) return false;
    sendToCaller(display, plainCallerMotion(display, row, column));
    display.state.plainCallerRow = row;
    return true;
}

bool consoleShown(const DisplayContext& display) {
    return display.caller.screenDisplay;
}

bool plainCaller(const DisplayContext& display) {
    return !display.caller.localMode && !display.caller.ansi;
}

void sendRaw(const DisplayContext& display, std::string_view bytes) {
    // A caller without ANSI is sent no escape sequence, whatever a text file holds.
    const std::string sent =
        display.caller.ansi ? std::string(bytes) : withoutEscapeSequences(bytes);
    if (!display.caller.ansi) followPlainCallerRow(display, sent);
    screenWrite(display.callerImage, sent);
    // A line found gone here ends the visit at the next wait for the caller.
    lineSendString(display.line, display.utf8Caller ? cp437TextToUtf8(sent) : sent);
}

void sendPageUpdate(const DisplayContext& display, int promptRow, int promptColumn) {
    const std::string update =
        pageUpdate(display.state.page, display.callerImage.column == 1, promptRow, promptColumn);
    if (!update.empty()) sendRaw(display, update);
}

// A print into a plain caller's page; one that follows a text gone on past column 80 goes on
// after it, as on the caller's terminal.
void putOnPage(const DisplayContext& display, CellPosition at, TextStyle style,
               std::string_view text) {
    PlainPage& page = display.state.page;
    const DisplayState& cursor = display.state;
    const bool follows = at.row == 0 && at.column == 0 && !style.centred &&
                         page.wrappedRow == cursor.cursorRow + 1 && cursor.cursorColumn == 80;
    if (follows)
        pagePut(page, page.wrappedRow, page.wrappedColumn, text);
    else
        pagePut(page, cursor.cursorRow, cursor.cursorColumn, text);
}

}  // namespace

bool plainPageKept(const DisplayContext& display) {
    return plainCaller(display) && display.state.page.promptDepth == 0;
}

void updatePlainCaller(const DisplayContext& display) {
    if (plainPageKept(display)) sendPageUpdate(display, 0, 1);
}

void beginCallerPrompt(const DisplayContext& display) {
    if (plainPageKept(display)) {
        sendPageUpdate(display, display.state.cursorRow, display.state.cursorColumn);
        display.state.plainCallerRow = display.state.cursorRow;
    }
    ++display.state.page.promptDepth;
}

void endCallerPrompt(const DisplayContext& display) {
    PlainPage& page = display.state.page;
    if (page.promptDepth > 0 && --page.promptDepth == 0) pageMarkRead(page);
}

void sendToCaller(const DisplayContext& display, std::string_view bytes) {
    if (display.caller.localMode) return;
    updatePlainCaller(display);
    sendRaw(display, bytes);
}

void writeToConsole(const DisplayContext& display, std::string_view bytes) {
    if (consoleShown(display)) consoleWrite(display.console, bytes);
}

void displayText(const DisplayContext& display, std::string_view text, ColourPair colours,
                 CellPosition at, TextStyle style, PrintEffects effects) {
    DisplayState& cursor = display.state;
    std::string cased = applyLetterCase(text, effects.letterCase);
    if (at.row != 0) cursor.cursorRow = at.row;
    if (at.column != 0) cursor.cursorColumn = at.column;
    Rendering rendering = renderMarkup(display, cased, colours, style, cursor.suppressMarkup);

    // Without ANSI the text reads as the coloured rendering shows it: markup the plain
    // rendering's rules take for a prefix ("({*{)") stays a character of the text.
    if (!display.caller.ansi) rendering.plain = withoutEscapeSequences(rendering.coloured);
    const std::string& plain = rendering.plain;
    cursor.cursorRow = std::clamp(cursor.cursorRow, 1, 23);
    cursor.cursorColumn = std::clamp(cursor.cursorColumn, 1, 80);
    if (style.centred && plain.size() <= 80) {
        int gap = 80 - static_cast<int>(plain.size());
        cursor.cursorColumn = gap <= 1 ? 1 : gap / 2;
    }

    std::string out;
    if (display.caller.ansi)
        out = cursorTo(cursor.cursorRow, cursor.cursorColumn) +
              (display.caller.colour ? rendering.coloured : rendering.plain) + kResetColours;
    else
        out = plain;

    if (consoleShown(display)) {
        display.console.screen.row = cursor.cursorRow;
        display.console.screen.column = cursor.cursorColumn;
        // An ANSI caller's terminal stands reset after every print; the console starts
        // each print the same way, so both show the same colours.
        if (display.caller.ansi)
            display.console.screen.attr = makeAttribute({.foreground = Colour::LightGray});
        consoleWrite(display.console, out);
    }
    if (plainCaller(display)) putOnPage(display, at, style, out);
    if (plainPageKept(display)) {
        cursor.page.bell = cursor.page.bell || effects.beep;
    } else if (!display.caller.localMode) {
        const bool placed = at.row != 0 || at.column != 0 || style.centred;
        const bool plainPiece = !display.caller.ansi && placed && !rendering.plain.empty();
        if (!plainPiece || placeForPlainCaller(display, cursor.cursorRow, cursor.cursorColumn, out))
            sendToCaller(display, effects.beep ? out + '\a' : out);
        else if (effects.beep)
            sendToCaller(display, "\a");
    }

    cursor.cursorColumn = static_cast<int>(
        std::min<size_t>(80, static_cast<size_t>(cursor.cursorColumn) + rendering.plain.size()));
    if (effects.newLine) newLines(display, 1);
    display.console.screen.attr = makeAttribute({.foreground = Colour::White});
    cursor.suppressMarkup = false;
}

void newLines(const DisplayContext& display, int count) {
    DisplayState& cursor = display.state;
    // A plain caller's page takes its line ends from the rows.
    const bool kept = plainPageKept(display);
    for (int i = 0; i < count; ++i) {
        if (!kept) sendToCaller(display, kLineBreak);
        writeToConsole(display, kLineBreak);
        ++cursor.cursorRow;
        if (cursor.cursorRow > 23) {
            if (plainCaller(display)) pageScroll(cursor.page);
            if (!kept && display.inputBuffer != "\r") sendToCaller(display, kLineBreak);
            cursor.cursorRow = 23;
        }
    }
    cursor.cursorColumn = 1;
}

void clearScreen(const DisplayContext& display, Colour background) {
    display.state.cursorRow = 1;
    display.state.cursorColumn = 1;
    int backgroundNumber = colourNumber(background);
    if (backgroundNumber >= 32)
        backgroundNumber = 0;
    else if (backgroundNumber >= 24)
        backgroundNumber -= 24;
    else if (backgroundNumber >= 16)
        backgroundNumber -= 16;
    else if (backgroundNumber >= 8)
        backgroundNumber -= 8;
    const std::string clearing =
        sgr(display,
            {.foreground = Colour::White, .background = static_cast<Colour>(backgroundNumber)}) +
        kEraseScreen;
    if (plainCaller(display)) {
        pageClear(display.state.page);
        if (!plainPageKept(display)) {
            display.state.page.formFeed = false;
            sendRaw(display, "\f");
        }
    } else if (!display.caller.localMode) {
        sendToCaller(display, clearing);
    }
    if (consoleShown(display)) {
        display.console.screen.row = 1;
        display.console.screen.column = 1;
        consoleWrite(display.console, clearing + kLineBreak);
        statusClock(display);
    }
}
