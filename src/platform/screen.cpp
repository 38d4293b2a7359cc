// The cell store of a Screen and the edits made at its cursor. All positions are 1-based;
// anything outside the 80 x 25 screen is ignored or clamped, never indexed.
#include "platform/screen.h"

#include <algorithm>

const ScreenCells kBlankCells{};

namespace {

bool onScreen(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

// Checks nothing: callers test with onScreen or clamp first. Row 2, column 3 is index 80 + 2 = 82.
Cell& cellAt(Screen& screen, int row, int column) {
    return screen.cells[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

// Rows [top, bottom] move up one; the freed bottom row is blanked in the current colour.
void scrollUp(Screen& screen, int top, int bottom) {
    auto first = screen.cells.begin() + (top - 1) * kScreenColumns;
    auto last = screen.cells.begin() + bottom * kScreenColumns;
    // Copying forward is right for this overlap, as each row is read before it is overwritten.
    // With top equal to bottom nothing is copied and the row is only blanked.
    std::copy(first + kScreenColumns, last, first);
    screenEraseColumns(screen, bottom, 1, kScreenColumns);
}

}  // namespace

void screenReset(Screen& screen) {
    screen = Screen{};
}

// Fills with `attr` but leaves the screen's own current colour and scroll region as they were.
void screenClear(Screen& screen, uint8_t attr) {
    screen.cells.fill(Cell{' ', attr});
    screen.row = 1;
    screen.column = 1;
    // Rows start at 1, so 0 matches no row and means that no wrap is pending.
    screen.wrapRow = 0;
    screen.dirty = true;
}

void screenPut(Screen& screen, int row, int column, uint8_t ch, uint8_t attr) {
    if (!onScreen(row, column)) return;
    cellAt(screen, row, column) = Cell{ch, attr};
    screen.dirty = true;
}

void screenPutText(Screen& screen, int row, int column, std::string_view text, uint8_t attr) {
    // Text is clipped, not wrapped: "abcd" at column 79 shows "ab", and characters left of column
    // 1 are dropped as well.
    for (char ch : text) screenPut(screen, row, column++, static_cast<uint8_t>(ch), attr);
}

Cell screenCell(const Screen& screen, int row, int column) {
    if (!onScreen(row, column)) return Cell{};
    return screen.cells[static_cast<size_t>((row - 1) * kScreenColumns + (column - 1))];
}

std::string screenRowText(const Screen& screen, int row) {
    std::string text;
    if (row < 1 || row > kScreenRows) return text;
    text.reserve(kScreenColumns);
    for (int column = 1; column <= kScreenColumns; ++column)
        text.push_back(static_cast<char>(screenCell(screen, row, column).ch));
    return text;
}

// Each row is searched by itself, so text running from one row into the next is not found.
bool screenContains(const Screen& screen, std::string_view text) {
    for (int row = 1; row <= kScreenRows; ++row)
        if (screenRowText(screen, row).find(text) != std::string::npos) return true;
    return false;
}

// Wrapping is put off: a character in column 80 leaves the cursor there and notes the row in
// wrapRow. Only the next character moves to column 1 of the next line, so filling the last row
// does not scroll by itself.
void screenPrint(Screen& screen, uint8_t ch) {
    screen.row = std::clamp(screen.row, 1, kScreenRows);
    screen.column = std::clamp(screen.column, 1, kScreenColumns);
    // Both must still hold, so a cursor placed elsewhere since then does not wrap.
    if (screen.wrapRow == screen.row && screen.column == kScreenColumns) {
        screen.column = 1;
        screenLineFeed(screen);
    }
    cellAt(screen, screen.row, screen.column) = Cell{ch, screen.attr};
    if (screen.column == kScreenColumns)
        screen.wrapRow = screen.row;
    else
        ++screen.column;
    screen.dirty = true;
}

// Moves down in the same column. On the scroll region's last row the region scrolls instead; below
// the region the cursor goes down to row 25 and stays there.
void screenLineFeed(Screen& screen) {
    const int top = std::clamp(screen.scrollTop, 1, kScreenRows);
    // Clamping against `top` keeps the region at least one row high.
    const int bottom = std::clamp(screen.scrollBottom, top, kScreenRows);
    if (screen.row == bottom)
        scrollUp(screen, top, bottom);
    else if (screen.row < kScreenRows)
        ++screen.row;
    screen.wrapRow = 0;
    screen.dirty = true;
}

void screenMoveTo(Screen& screen, int row, int column) {
    screen.row = std::clamp(row, 1, kScreenRows);
    screen.column = std::clamp(column, 1, kScreenColumns);
    // A move cancels the pending wrap, so a character printed after moving to column 80 lands
    // there.
    screen.wrapRow = 0;
    screen.dirty = true;
}

void screenEraseColumns(Screen& screen, int row, int first, int last) {
    // The range is cut to the screen, and an empty one erases nothing. A row off the screen is
    // ignored by screenPut; the cursor does not move.
    first = std::max(first, 1);
    last = std::min(last, kScreenColumns);
    for (int column = first; column <= last; ++column)
        screenPut(screen, row, column, ' ', screen.attr);
}
