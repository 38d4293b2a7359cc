// The sysop's status rows and the call clock. The rows are written straight into the
// console's cells (rows 24 and 25 lie outside the text area's scroll region); the caller
// never sees them.
#include "display/status_line.h"

#include <algorithm>
#include <string>

#include "display/call_time.h"
#include "display/display_context.h"
#include "display/screen_terms.h"
#include "platform/clock.h"
#include "platform/pc_keys.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

// The legend's arrow keys, as CP437 draws the characters 24 to 27.
const std::string kUpArrow(1, '\x18');
const std::string kDownArrow(1, '\x19');
const std::string kRightArrow(1, '\x1a');
const std::string kLeftArrow(1, '\x1b');

// Black on light gray packs to 0x70 (7 << 4 | 0), yellow on red below to 0x4E, and the blinking
// flag to 0xF0, which is the bar's byte with bit 7 set.
constexpr uint8_t kBarAttr =
    makeAttribute({.foreground = Colour::Black, .background = Colour::LightGray});
constexpr uint8_t kNodeAttr =
    makeAttribute({.foreground = Colour::Yellow, .background = Colour::Red});
constexpr uint8_t kFlagAttr =
    makeAttribute({.foreground = Colour::Black, .background = Colour::LightGray}, {.blink = true});

// Right-aligned in `width` places, as a "###" picture prints it.
std::string rightAligned(long value, size_t width) {
    return padLeft(std::to_string(value), width);
}

// Commas go in from the right, so an insertion never shifts the places still to come: 1234567
// becomes 1234,567 at index 4, then 1,234,567 at index 1. The loop stops before index 0, so three
// digits or fewer get no comma.
std::string withThousands(long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// The width varies with the value: 7 gives a blank on both sides, 42 takes two places, 250 three,
// and 1234 becomes 1,234. Zero takes the last branch like any other single digit.
std::string timesOnText(int timesOn) {
    if (timesOn >= 1000) return withThousands(timesOn);
    if (timesOn >= 100) return rightAligned(timesOn, 3);
    if (timesOn >= 10) return rightAligned(timesOn, 2);
    return " " + std::to_string(timesOn) + " ";
}

// Writes text at a cell of a status row and returns the column after it.
int put(Screen& screen, CellPosition at, const std::string& text, uint8_t attr = kBarAttr) {
    screenPutText(screen, at.row, at.column, text, attr);
    // Counted from the text's length, so the next field can start right behind this one.
    return at.column + static_cast<int>(text.size());
}

// Minutes in the places before column 74; from 10,000 on (a drop file that gives seconds for
// minutes) in whole hours, "253h", so the field never runs into the clock.
void putMinutes(Screen& screen, int row, int minutes) {
    // The last digit or the "h" lands in column 73 in each case: 45 starts its three places at 71,
    // 1200 its four at 70, and 15200 minutes divide down to 253 hours.
    if (minutes > 9999)
        put(screen, {.row = row, .column = 70}, rightAligned(minutes / 60, 3) + "h");
    else if (minutes > 999)
        put(screen, {.row = row, .column = 70}, rightAligned(minutes, 4));
    else
        put(screen, {.row = row, .column = 71}, rightAligned(minutes, 3));
}

// Each field writes only its own cells, so without this a shorter name or title would leave the
// end of the previous drawing, or of the legend, standing.
void blankStatusRows(Screen& screen) {
    for (int row = 24; row <= 25; ++row)
        for (int column = 1; column <= kScreenColumns; ++column)
            screenPut(screen, row, column, ' ', kBarAttr);
}

// The node number field that starts both the status rows and the key legend.
int putNode(Screen& screen, int node) {
    std::string text = std::to_string(node);
    // A single digit is widened to two cells, so node 5 lets the next text start in column 3, as
    // node 12 does.
    if (node < 10) text += ' ';
    return put(screen, {.row = 24, .column = 1}, text, kNodeAttr);
}

// Both drawings hide the cursor first and must end here: this puts the console's cursor back where
// the display state has it, and limits scrolling to rows 1 to 23 so that text output leaves the
// two rows standing.
void finishStatusRows(const DisplayContext& display) {
    Screen& screen = display.console.screen;
    screen.scrollTop = 1;
    screen.scrollBottom = 23;
    screen.attr = makeAttribute({.foreground = Colour::White});
    screen.row = display.state.cursorRow;
    screen.column = display.state.cursorColumn;
    screen.cursorVisible = true;
    screen.dirty = true;
}

void drawStatusRows(const DisplayContext& display, const LocalTime& now) {
    const CallerData& c = display.caller;
    Screen& screen = display.console.screen;
    // A clock tick replaces a legend that is showing, so the flag is cleared here too; otherwise
    // the next toggle would only take away a legend already gone.
    display.state.helpLineShown = false;
    screen.cursorVisible = false;
    blankStatusRows(screen);

    int column = putNode(screen, c.node);
    std::string connection = "(" + c.baudText;
    if (!c.localMode && c.errorCorrected) connection += "E";
    connection += ") " + c.userName;
    column = put(screen, {.row = 24, .column = column}, connection);
    std::string title = display.programName + display.versionText;
    // A 20-character title starts at (79 - 20) / 2 = 29. If the connection text runs up to column
    // 34, the next free column is 35 and the title moves to 37, two blanks behind it.
    int centred = (79 - static_cast<int>(title.size())) / 2;
    if (centred < column) centred = column + 2;
    put(screen, {.row = 24, .column = centred}, title);
    putMinutes(screen, 24, c.minutesUsed);
    // The flag fills column 74, between the minutes and the logon time. An empty flag string
    // yields an empty substring here, not an exception.
    if (c.dropFileKind == kDropPcboardSys || c.dropFileKind == kDropUsersSys)
        put(screen, {.row = 24, .column = 74}, c.sysopFlagChar.substr(0, 1), kFlagAttr);
    put(screen, {.row = 24, .column = 75}, c.logonTime);

    put(screen, {.row = 25, .column = 1}, c.ansi ? "G" : "A");
    // With an eight-character date, the brackets and the two blanks fill columns 3 to 14, right up
    // to the security field.
    put(screen, {.row = 25, .column = 3}, "(" + c.lastDateOn + ")  ");
    put(screen, {.row = 25, .column = 15}, "Sec(0)=" + std::to_string(c.securityLevel));
    put(screen, {.row = 25, .column = 27},
        "Times On=" + timesOnText(c.timesOn) + "  Up:Dn=" + std::to_string(c.uploads) + ":" +
            std::to_string(c.downloads));
    put(screen, {.row = 25, .column = 60}, "HOME=Help");
    putMinutes(screen, 25, c.minutesRemaining);
    put(screen, {.row = 25, .column = 75}, hourMinuteText(now));
    finishStatusRows(display);
}

std::string functionKeysRow(std::span<const LegendKey> functionKeys) {
    std::string row;
    for (const LegendKey& legend : functionKeys) {
        row += "  " + functionKeyName(legend.key) + "=" + std::string(legend.label);
        // Tests whether the key has a state at all, not whether it is on: a toggle that is off
        // still shows [N], and a plain key shows no brackets.
        if (legend.toggle) row += std::string("[") + (*legend.toggle ? "Y" : "N") + "]";
    }
    return row;
}

// Leaves helpLineShown to toggleHelpLine, which sets it before calling.
void drawHelpLegend(const DisplayContext& display, std::span<const LegendKey> functionKeys) {
    const CallerData& c = display.caller;
    Screen& screen = display.console.screen;
    screen.cursorVisible = false;
    blankStatusRows(screen);
    int column = putNode(screen, c.node);
    std::string legend;
    if (c.dropFileKind == kDropPcboardSys || c.dropFileKind == kDropUsersSys)
        legend = "ALT-N = NEXT   ALT-X = DOS    " + kUpArrow + " = Time+   " + kDownArrow +
                 " = Time-   " + kRightArrow + " = Level+   " + kLeftArrow + " = Level-";
    else
        legend = " " + kUpArrow + " = Add Time     " + kDownArrow + " = Subtract Time     " +
                 kRightArrow + " = Add Level     " + kLeftArrow + " = Subtract Level ";
    put(screen, {.row = 24, .column = column}, legend);
    put(screen, {.row = 25, .column = 1}, functionKeysRow(functionKeys));
    finishStatusRows(display);
}

}  // namespace

void statusClock(const DisplayContext& display) {
    const LocalTime now = display.clock.now();
    // Runs even with the console display off, and before the drawing, so the rows show the updated
    // minutes. Both use the same clock reading.
    keepCallTime(display, now);
    if (display.caller.screenDisplay) drawStatusRows(display, now);
}

void toggleHelpLine(const DisplayContext& display, std::span<const LegendKey> functionKeys) {
    if (!display.state.helpLineShown) {
        // The state flips even when nothing is drawn, so presses stay paired while the console
        // display is off.
        display.state.helpLineShown = true;
        if (display.caller.screenDisplay) drawHelpLegend(display, functionKeys);
        return;
    }
    display.state.helpLineShown = false;
    // Goes through the clock tick rather than straight to the drawing, so the returning rows carry
    // current minutes.
    if (display.caller.screenDisplay) statusClock(display);
}
