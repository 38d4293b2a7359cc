// The renderer compares the cells with what the terminal shows and sends only the cells that
// differ, each run started by an absolute cursor move, so the terminal's own idea of wrapping
// or scrolling never matters.
#include "platform/renderer.h"

#include <array>
#include <cstring>
#include <type_traits>

#include "platform/cp437.h"

namespace {

// PC colour numbers to ANSI colour order.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// Rows compared as bytes: a key's echo changes one row of 25, and the rest are passed over at
// memory speed rather than cell by cell.
static_assert(std::has_unique_object_representations_v<Cell>);

bool rowUnchanged(const Screen& screen, const Screen& shown, int row) {
    const size_t first = static_cast<size_t>((row - 1) * kScreenColumns);
    return std::memcmp(&screen.cells[first], &shown.cells[first], kScreenColumns * sizeof(Cell)) ==
           0;
}

void moveTo(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string renderAttribute(uint8_t attr) {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;
    std::string sgr = "\x1b[0;";
    if (attr & 0x80) sgr += "5;";
    sgr += std::to_string((foreground >= 8 ? 90 : 30) +
                          kPcToAnsi[static_cast<size_t>(foreground & 7)]);
    sgr += ";" + std::to_string(40 + kPcToAnsi[static_cast<size_t>(background)]) + "m";
    return sgr;
}

std::string renderScreen(const Screen& screen, Screen& shown, bool full, bool ascii) {
    std::string out = "\x1b[?25l";
    if (full) {
        out += "\x1b[0m\x1b[2J";
        shown.cells.fill(Cell{' ', 0x07});
    }
    int attr = -1;                  // the terminal's colour is unknown at the start
    int atRow = -1, atColumn = -1;  // where the terminal's cursor stands, if known
    for (int row = 1; row <= kScreenRows; ++row) {
        if (!full && rowUnchanged(screen, shown, row)) continue;
        for (int column = 1; column <= kScreenColumns; ++column) {
            const size_t index = static_cast<size_t>((row - 1) * kScreenColumns + column - 1);
            const Cell cell = screen.cells[index];
            if (!full && cell == shown.cells[index]) continue;
            if (row != atRow || column != atColumn) moveTo(out, row, column);
            if (cell.attr != attr) {
                out += renderAttribute(cell.attr);
                attr = cell.attr;
            }
            if (ascii)
                out.push_back(cp437ToAscii(cell.ch));
            else
                out += cp437ToUtf8(cell.ch);
            shown.cells[index] = cell;
            atRow = row;
            // After column 80 the terminal's cursor waits to wrap: place it anew.
            atColumn = column < kScreenColumns ? column + 1 : -1;
        }
    }
    moveTo(out, screen.row, screen.column);
    if (attr >= 0) out += "\x1b[0m";
    if (screen.cursorVisible) out += "\x1b[?25h";
    shown.row = screen.row;
    shown.column = screen.column;
    shown.cursorVisible = screen.cursorVisible;
    return out;
}
