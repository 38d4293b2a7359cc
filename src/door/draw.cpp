// Drawing on both screens: boxes, blanked lines, the saved console and its redraw, banners,
// attributes, the local backspace and timed pauses.
//
// Rows 24 and 25 of the console belong to the sysop's status rows; nothing here writes there.
#include "door/draw.h"

#include <algorithm>
#include <string>

#include "display/display.h"
#include "door/banner_font.h"
#include "door/door.h"
#include "platform/console.h"

namespace {

constexpr int16_t kTextRows = 23;
constexpr int16_t kColumns = 80;
constexpr uint8_t kFullBlock = 219;

struct FramePieces {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal, leftOfTitle,
        rightOfTitle;
};

FramePieces framePieces(int16_t style) {
    switch (style) {
        case 1:
            return {218, 191, 192, 217, 179, 196, 180, 195};
        case 2:
            return {201, 187, 200, 188, 186, 205, 181, 198};
        case 3:
            return {214, 183, 211, 189, 186, 196, 180, 195};
        case 4:
            return {213, 184, 212, 190, 179, 205, 181, 198};
        default:
            return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    }
}

std::string repeated(uint8_t ch, int count) {
    return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(ch));
}

std::string piece(uint8_t ch) {
    return std::string(1, static_cast<char>(ch));
}

// A text printed as it is (no markup) at (row, column); 0 keeps the current position.
void print(Door& door, std::string_view text, int16_t foreground, int16_t background,
           int16_t row = 0, int16_t column = 0) {
    displayText(door, text, foreground, background, 0, 0, row, column, 0, 0, 0, 0);
}

void moveConsoleCursor(Door& door, int16_t row, int16_t column) {
    writeToConsole(door, "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
}

// What the console shows at `row` from column `first` to `last` (clipped to the screen) is
// printed again there, dimmed on black: the shadow keeps the text under it readable.
void shadow(Door& door, int16_t row, int16_t first, int16_t last) {
    if (row < 1 || row > kTextRows) return;
    first = std::max<int16_t>(first, 1);
    last = std::min<int16_t>(last, kColumns);
    if (first > last) return;
    std::string under;
    uint8_t lastAttr = 0;
    for (int16_t column = first; column <= last; ++column) {
        const Cell cell = screenCell(door.console.screen, row, column);
        under.push_back(static_cast<char>(cell.ch));
        lastAttr = cell.attr;
    }
    const int16_t foreground = static_cast<int16_t>(lastAttr & 0x0F);
    const int16_t dimmed = foreground >= 9 ? static_cast<int16_t>(foreground - 8) : int16_t{8};
    print(door, under, dimmed, 0, row, first);
}

void topLine(Door& door, const FramePieces& p, int16_t top, int16_t left, int16_t width,
             std::string_view title, int16_t borderForeground, int16_t borderBackground,
             int16_t titleForeground, int16_t titleBackground) {
    if (title.empty()) {
        print(door, piece(p.topLeft) + repeated(p.horizontal, width) + piece(p.topRight),
              borderForeground, borderBackground, top, left);
        return;
    }
    const std::string framed = " " + std::string(title) + " ";
    const int rest = width - static_cast<int>(framed.size());
    const int leftRun = rest / 2 - 1;
    const int rightRun = leftRun + (rest % 2 != 0 ? 1 : 0);
    print(door, piece(p.topLeft) + repeated(p.horizontal, leftRun) + piece(p.leftOfTitle),
          borderForeground, borderBackground, top, left);
    print(door, framed, titleForeground, titleBackground);
    print(door, piece(p.rightOfTitle) + repeated(p.horizontal, rightRun) + piece(p.topRight),
          borderForeground, borderBackground);
}

}  // namespace

void BOXIT(Door& door, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t style,
           int16_t borderForeground, int16_t borderBackground, int16_t fillForeground,
           int16_t fillBackground, int16_t fillChar, int16_t shadowFlag, std::string_view title,
           int16_t titleForeground, int16_t titleBackground) {
    const FramePieces p = framePieces(style);
    const int16_t width = static_cast<int16_t>(std::max(right - left - 1, 0));
    const bool filling = fillForeground != 0 || fillBackground != 0;
    if (static_cast<int>(title.size()) > width - 4) title = {};

    topLine(door, p, top, left, width, title, borderForeground, borderBackground, titleForeground,
            titleBackground);
    const std::string fill = repeated(static_cast<uint8_t>(fillChar), width);
    for (int16_t row = static_cast<int16_t>(top + 1); row < bottom; ++row) {
        print(door, piece(p.vertical), borderForeground, borderBackground, row, left);
        if (filling)
            print(door, fill, fillForeground, fillBackground, row, static_cast<int16_t>(left + 1));
        print(door, piece(p.vertical), borderForeground, borderBackground, row, right);
        if (shadowFlag != 0)
            shadow(door, row, static_cast<int16_t>(right + 1), static_cast<int16_t>(right + 2));
    }
    print(door, piece(p.bottomLeft) + repeated(p.horizontal, width) + piece(p.bottomRight),
          borderForeground, borderBackground, bottom, left);
    if (shadowFlag != 0) {
        shadow(door, bottom, static_cast<int16_t>(right + 1), static_cast<int16_t>(right + 2));
        shadow(door, static_cast<int16_t>(bottom + 1), static_cast<int16_t>(left + 2),
               static_cast<int16_t>(right + 2));
    }
}

namespace {

// A caller without ANSI: blanks typed over the line and backspaces back, when the caller's
// cursor is known to stand where the blanking starts; nothing otherwise.
void blankPlainCallerLine(Door& door, int16_t row, int16_t column, int16_t count) {
    const Screen& shown = door.callerImage;
    if (count <= 0 || door.display.plainCallerRow != row || shown.column != column ||
        shown.wrapRow != 0)
        return;
    const auto n = static_cast<size_t>(count);
    sendToCaller(door, std::string(n, ' ') + std::string(n, '\b'));
}

// The blanking shared by CLREOL and CLRMOL: `tail` follows the white-on-background colour;
// a caller without ANSI gets `plainCount` blanks instead.
void blankLine(Door& door, int16_t row, int16_t column, int16_t background, const std::string& tail,
               int16_t plainCount) {
    const std::string sequence = sgr(door, 15, background) + tail;
    if (door.caller.screenDisplay == -1) {
        moveConsoleCursor(door, row, column);
        writeToConsole(door, sequence);
    }
    if (door.caller.localMode == 0 && door.caller.ansi == -1) {
        print(door, "", 15, 0, row, column);
        sendToCaller(door, sequence);
    } else if (door.caller.localMode == 0) {
        blankPlainCallerLine(door, row, column, plainCount);
    }
    print(door, "", 15, 0, row, column);
    moveConsoleCursor(door, row, column);
}

bool inTextArea(int16_t row, int16_t column) {
    return row >= 1 && row <= kTextRows && column >= 1 && column <= kColumns;
}

}  // namespace

void CLREOL(Door& door, int16_t row, int16_t column, int16_t background) {
    if (!inTextArea(row, column)) return;
    // Column 80 is left alone: a blank there would wrap a plain caller's cursor.
    blankLine(door, row, column, background, "\x1b[0K", static_cast<int16_t>(kColumns - column));
}

void CLRMOL(Door& door, int16_t row, int16_t column, int16_t count, int16_t background) {
    if (!inTextArea(row, column) || count < 0 || column + count > kColumns) return;
    blankLine(door, row, column, background, std::string(static_cast<size_t>(count), ' '), count);
}

void SCRSAVE(Door& door, SavedScreen& buffer, int16_t /*page*/, int16_t /*direct*/) {
    // One page only, copied in one block; the page and retrace choices of old video adapters
    // have nothing to choose here.
    saveScreenCells(door.console.screen, buffer);
}

void saveScreenCells(const Screen& screen, SavedScreen& buffer) {
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint16_t>(screen.cells[i].ch | (screen.cells[i].attr << 8));
}

namespace {

struct RunColours {
    int16_t foreground;
    int16_t background;
    int16_t blink;
    bool operator==(const RunColours&) const = default;
};

RunColours coloursOf(uint16_t cell) {
    const SplitAttribute split = splitAttribute(static_cast<uint8_t>(cell >> 8));
    const int16_t blink = split.foreground >= 16 ? 1 : 0;
    return {static_cast<int16_t>(split.foreground - 16 * blink), split.background, blink};
}

void printRun(Door& door, std::string_view run, const RunColours& c, int16_t newLine) {
    displayText(door, run, c.foreground, c.background, c.blink, 0, 0, 0, newLine, 0, 0, 0);
}

}  // namespace

void redrawScreen(Door& door, const SavedScreen& buffer) {
    clearScreen(door, 0);
    RunColours current = coloursOf(buffer[0]);
    std::string run;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            const uint16_t cell = buffer[static_cast<size_t>((row - 1) * kColumns + column - 1)];
            const char ch = static_cast<char>(cell & 0xFF);
            const RunColours colours = coloursOf(cell);
            if (colours == current) {
                run.push_back(ch);
                continue;
            }
            printRun(door, run, current, 0);
            printRun(door, std::string(1, ch), colours, 0);
            run.clear();
            current = colours;
        }
        printRun(door, run, current, row < kTextRows ? 1 : 0);
        run.clear();
    }
}

void showBanner(Door& door, std::string_view text, std::string_view fill, int16_t row,
                int16_t column, uint8_t attribute) {
    const uint8_t mark = fill.empty() ? kFullBlock : static_cast<uint8_t>(fill.front());
    Screen& screen = door.console.screen;
    for (size_t i = 0; i < text.size(); ++i) {
        const BannerGlyph& glyph = bannerGlyph(static_cast<uint8_t>(text[i]));
        const int left = column + static_cast<int>(i) * 8;
        for (int r = 0; r < 8; ++r) {
            const int screenRow = row + r;
            if (screenRow < 1 || screenRow > kTextRows) continue;
            for (int bit = 0; bit < 8; ++bit)
                if (glyph[static_cast<size_t>(r)] & (0x80 >> bit))
                    screenPut(screen, screenRow, left + bit, mark, attribute);
        }
    }
}

uint8_t makeAttribute(int16_t foreground, int16_t background) {
    const int blink = (foreground & 16) != 0 ? 0x80 : 0;
    return static_cast<uint8_t>(blink | ((background & 15) << 4) | (foreground & 15));
}

SplitAttribute splitAttribute(uint8_t attribute) {
    const int blink = (attribute & 0x80) != 0 ? 16 : 0;
    return {static_cast<int16_t>((attribute & 0x0F) + blink),
            static_cast<int16_t>((attribute >> 4) & 0x07)};
}

CellPosition localBackspace(Door& door) {
    Screen& screen = door.console.screen;
    int row = std::clamp(screen.row, 1, kScreenRows);
    int column = std::clamp(screen.column, 1, kScreenColumns);
    if (column > 1) {
        --column;
    } else if (row > 1) {
        --row;
        column = kScreenColumns;
    }
    screenPut(screen, row, column, ' ', screenCell(screen, row, column).attr);
    screenMoveTo(screen, row, column);
    return {static_cast<int16_t>(row), static_cast<int16_t>(column)};
}

void delaySeconds(Door& door, int16_t n) {
    // The sysop sees what was written before the pause.
    consoleFlush(door.console);
    if (n <= 0) return;
    // n x 18 ticks of the 18.2 Hz PC timer.
    const int64_t ms = int64_t{n} * 18 * 10000 / 182;
    clockSleepMs(door.clock, ms);
}
