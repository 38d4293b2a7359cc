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
#include "platform/line.h"

namespace {

// Draws along two routes. Boxes, blanked lines and redrawn screens go through displayText or
// matched pairs of console and caller writes, while banners, placed text and the local backspace
// change the console's cells directly. The console's cells are also a source: shadows and saved
// screens are read back from them, so what was drawn earlier decides what these produce. Positions
// count from row 1 and column 1.
constexpr int kTextRows = 23;
constexpr int kColumns = 80;
constexpr uint8_t kFullBlock = 219;

struct FramePieces {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal, leftOfTitle,
        rightOfTitle;
};

FramePieces framePieces(FrameStyle style) {
    switch (style) {
        case FrameStyle::Single:
            return {218, 191, 192, 217, 179, 196, 180, 195};
        case FrameStyle::Double:
            return {201, 187, 200, 188, 186, 205, 181, 198};
        case FrameStyle::DoubleSides:
            return {214, 183, 211, 189, 186, 196, 180, 195};
        case FrameStyle::DoubleTopAndBottom:
            return {213, 184, 212, 190, 179, 205, 181, 198};
        case FrameStyle::Blank:
            break;
    }
    // Blank leaves the switch and gets eight blanks, so a box in this style still overwrites its
    // border cells.
    return {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

std::string repeated(uint8_t ch, int count) {
    // A negative count gives an empty string; cast to size_t unclamped, it would become an
    // enormous length.
    return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(ch));
}

std::string piece(uint8_t ch) {
    return std::string(1, static_cast<char>(ch));
}

// A text printed as it is (no markup) at `at`; 0 keeps the current row or column.
void print(Door& door, std::string_view text, ColourPair colours, CellPosition at = {}) {
    displayText(door, text, colours, at);
}

void moveConsoleCursor(Door& door, CellPosition to) {
    writeToConsole(door, "\x1b[" + std::to_string(to.row) + ";" + std::to_string(to.column) + "H");
}

// What the console shows at `row` from column `first` to `last` (clipped to the screen) is
// printed again there, dimmed on black: the shadow keeps the text under it readable.
void shadow(Door& door, int row, int first, int last) {
    // A box whose bottom is on row 23 gets no shadow below it, because that would fall on the
    // status rows.
    if (row < 1 || row > kTextRows) return;
    first = std::max(first, 1);
    last = std::min(last, kColumns);
    if (first > last) return;
    std::string under;
    uint8_t lastAttr = 0;
    for (int column = first; column <= last; ++column) {
        const Cell cell = screenCell(door.console.screen, row, column);
        under.push_back(static_cast<char>(cell.ch));
        // The colour of the last cell read decides for the whole run, so text in several colours
        // under the shadow comes out in one.
        lastAttr = cell.attr;
    }
    // The low four bits of an attribute are its foreground. A light colour drops by 8 to its dark
    // partner, 14 to 6 for example; a dark one such as 7 becomes dark gray.
    const int foreground = lastAttr & 0x0F;
    const Colour dimmed = foreground >= colourNumber(Colour::LightBlue)
                              ? static_cast<Colour>(foreground - 8)
                              : Colour::DarkGray;
    print(door, under, {.foreground = dimmed}, {.row = row, .column = first});
}

void topLine(Door& door, const BoxDescription& box, const FramePieces& p, int width,
             std::string_view title) {
    if (title.empty()) {
        print(door, piece(p.topLeft) + repeated(p.horizontal, width) + piece(p.topRight),
              box.border, box.topLeft);
        return;
    }
    const std::string framed = " " + std::string(title) + " ";
    // Two of the columns go to the pieces beside the title, one off each run. For "MENU" in width
    // 21 the framed title takes 6, rest is 15, the left run 6 and the right run 7: 6 + 7 + 6 + 2 =
    // 21. The odd column goes to the right.
    const int rest = width - static_cast<int>(framed.size());
    const int leftRun = rest / 2 - 1;
    const int rightRun = leftRun + (rest % 2 != 0 ? 1 : 0);
    print(door, piece(p.topLeft) + repeated(p.horizontal, leftRun) + piece(p.leftOfTitle),
          box.border, box.topLeft);
    // The title and the right part carry no position: each goes on where the print before it
    // stopped, so nothing may be printed in between.
    print(door, framed, box.titleColours);
    print(door, piece(p.rightOfTitle) + repeated(p.horizontal, rightRun) + piece(p.topRight),
          box.border);
}

}  // namespace

void drawBox(Door& door, const BoxDescription& box) {
    const FramePieces p = framePieces(box.frame);
    const int top = box.topLeft.row;
    const int left = box.topLeft.column;
    const int bottom = box.bottomRight.row;
    const int right = box.bottomRight.column;
    // The columns between the two sides: left 10 and right 31 leave 20. Sides that touch or cross
    // give 0.
    const int width = std::max(right - left - 1, 0);
    // Black on black stands for "no fill": the inside keeps what was on the screen.
    const bool filling =
        box.fill != ColourPair{.foreground = Colour::Black, .background = Colour::Black};
    // The title needs four columns more than its own length, for two blanks and the two pieces
    // beside it. In width 20 a title of 16 fits; one of 17 is dropped whole and the top line is
    // drawn plain.
    const std::string_view title =
        static_cast<int>(box.title.size()) > width - 4 ? std::string_view() : box.title;

    topLine(door, box, p, width, title);
    const std::string fill = repeated(box.fillCharacter, width);
    for (int row = top + 1; row < bottom; ++row) {
        print(door, piece(p.vertical), box.border, {.row = row, .column = left});
        if (filling) print(door, fill, box.fill, {.row = row, .column = left + 1});
        print(door, piece(p.vertical), box.border, {.row = row, .column = right});
        if (box.shadow) shadow(door, row, right + 1, right + 2);
    }
    print(door, piece(p.bottomLeft) + repeated(p.horizontal, width) + piece(p.bottomRight),
          box.border, {.row = bottom, .column = left});
    if (box.shadow) {
        // The shadow falls two columns to the right and one row down, so the top row has none
        // beside it and the row below starts at left + 2.
        shadow(door, bottom, right + 1, right + 2);
        shadow(door, bottom + 1, left + 2, right + 2);
    }
}

namespace {

// A caller without ANSI: blanks typed over the line and backspaces back, when the caller's
// cursor is known to stand where the blanking starts; nothing otherwise.
void blankPlainCallerLine(Door& door, CellPosition from, int count) {
    const Screen& shown = door.callerImage;
    if (count <= 0 || door.display.plainCallerRow != from.row || shown.column != from.column ||
        shown.wrapRow != 0)
        return;
    const auto n = static_cast<size_t>(count);
    // Five blanks from column 10 leave the cursor at 15 and five backspaces bring it back to 10.
    // This holds only while the blanks do not wrap, which the callers' column limits see to.
    sendToCaller(door, std::string(n, ' ') + std::string(n, '\b'));
}

// The blanking shared by clearToLineEnd and clearSpan: `tail` follows the white-on-background
// colour; a caller without ANSI gets `plainCount` blanks instead.
void blankLine(Door& door, CellPosition from, Colour background, const std::string& tail,
               int plainCount) {
    const std::string sequence =
        sgr(door, {.foreground = Colour::White, .background = background}) + tail;
    if (door.caller.screenDisplay) {
        moveConsoleCursor(door, from);
        writeToConsole(door, sequence);
    }
    if (!door.caller.localMode && door.caller.ansi) {
        // The empty text is printed only for its position: the raw sequence that follows has none
        // of its own.
        print(door, "", {.foreground = Colour::White}, from);
        sendToCaller(door, sequence);
    } else if (!door.caller.localMode) {
        // The blanks enter the page record in either case; they are typed to the caller directly
        // only when no plain page is kept.
        pagePut(door.display.page, from.row, from.column,
                std::string(static_cast<size_t>(std::max(plainCount, 0)), ' '));
        if (!plainPageKept(door)) blankPlainCallerLine(door, from, plainCount);
    }
    // Written blanks move the cursor along, so it is set back to the start, with white as the
    // colour for what follows.
    print(door, "", {.foreground = Colour::White}, from);
    moveConsoleCursor(door, from);
}

bool inTextArea(CellPosition at) {
    // A row or column of 0, which print takes as "keep the current one", counts as outside here,
    // so the clearing calls do nothing with it.
    return at.row >= 1 && at.row <= kTextRows && at.column >= 1 && at.column <= kColumns;
}

}  // namespace

void clearToLineEnd(Door& door, CellPosition from, Colour background) {
    if (!inTextArea(from)) return;
    // Column 80 is left alone: a blank there would wrap a plain caller's cursor.
    blankLine(door, from, background, "\x1b[0K", kColumns - from.column);
}

void clearSpan(Door& door, CellPosition from, int count, Colour background) {
    // The last blank may reach column 79 at most: from column 70 a count of 10 passes and 11 is
    // refused as a whole, not shortened.
    if (!inTextArea(from) || count < 0 || from.column + count > kColumns) return;
    blankLine(door, from, background, std::string(static_cast<size_t>(count), ' '), count);
}

void saveScreen(Door& door, SavedScreen& buffer) {
    // One page only, copied in one block: the page and retrace choices of old video adapters
    // have nothing to choose here.
    saveScreenCells(door.console.screen, buffer);
}

void saveScreenCells(const Screen& screen, SavedScreen& buffer) {
    // The character goes in the low byte and the attribute in the high one: 'A' (65) in attribute
    // 7 is stored as 0x0741. redrawScreen and coloursOf take the cell apart by the same layout.
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<uint16_t>(screen.cells[i].ch | (screen.cells[i].attr << 8));
}

namespace {

struct RunColours {
    ColourPair colours;
    bool blink;
    bool operator==(const RunColours&) const = default;
};

RunColours coloursOf(uint16_t cell) {
    const AttributeParts parts = splitAttribute(static_cast<uint8_t>(cell >> 8));
    return {parts.colours, parts.blink};
}

void printRun(Door& door, std::string_view run, const RunColours& c, bool newLine) {
    displayText(door, run, c.colours, {}, {.blink = c.blink}, {.newLine = newLine});
}

}  // namespace

void redrawScreen(Door& door, const SavedScreen& buffer) {
    clearScreen(door);
    // Starting from the first cell's own colours keeps the first comparison from seeing a change.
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
            // At a change of colour the run so far is printed, then the new cell by itself, and
            // the next run starts after it. A row "AAbb" with two colours goes out as "AA", "b"
            // and, at the row's end, "b".
            printRun(door, run, current, false);
            printRun(door, std::string(1, ch), colours, false);
            run.clear();
            current = colours;
        }
        // Printed even when the run is empty, since it also carries the line end. Row 23 gets
        // none, as there is no text row below to move to.
        printRun(door, run, current, row < kTextRows);
        run.clear();
    }
}

void showBanner(Door& door, std::string_view text, std::string_view fill, CellPosition at,
                uint8_t attribute) {
    // Only the first character of the fill is used; an empty fill means full blocks.
    const uint8_t mark = fill.empty() ? kFullBlock : static_cast<uint8_t>(fill.front());
    Screen& screen = door.console.screen;
    for (size_t i = 0; i < text.size(); ++i) {
        const BannerGlyph& glyph = bannerGlyph(static_cast<uint8_t>(text[i]));
        // Each letter is 8 columns wide: with a start at column 10 the third one begins at 26.
        const int left = at.column + static_cast<int>(i) * 8;
        for (int r = 0; r < 8; ++r) {
            const int screenRow = at.row + r;
            if (screenRow < 1 || screenRow > kTextRows) continue;
            // The highest bit is the leftmost column. Bits that are 0 write nothing, so the
            // background shows through the letters.
            for (int bit = 0; bit < 8; ++bit)
                if (glyph[static_cast<size_t>(r)] & (0x80 >> bit))
                    screenPut(screen, screenRow, left + bit, mark, attribute);
        }
    }
}

CellPosition putOnConsole(Door& door, std::string_view text, ColourPair colours, CellPosition at,
                          TextStyle style) {
    screenPutText(door.console.screen, at.row, at.column, text, makeAttribute(colours, style));
    // The column after the text, not clipped or wrapped: 80 characters from column 1 return column
    // 81.
    return {.row = at.row, .column = at.column + static_cast<int>(text.size())};
}

CellPosition localBackspace(Door& door) {
    Screen& screen = door.console.screen;
    int row = std::clamp(screen.row, 1, kScreenRows);
    int column = std::clamp(screen.column, 1, kScreenColumns);
    // From column 1 the step goes back to the last column of the row above. At row 1, column 1
    // there is nowhere to go, so the cursor stays and that cell is blanked.
    if (column > 1) {
        --column;
    } else if (row > 1) {
        --row;
        column = kScreenColumns;
    }
    screenPut(screen, row, column, ' ', screenCell(screen, row, column).attr);
    screenMoveTo(screen, row, column);
    return {.row = row, .column = column};
}

// Rounding once matters for long pauses: 100 seconds give 98901 ms, not 100 times 989. The 64-bit
// product is needed too, as 32 bits would overflow from 11931 seconds on.
int64_t delayMs(int seconds) {
    // 180000 / 182 = 989.01 ms a second, rounded down once for the whole pause.
    return seconds <= 0 ? 0 : int64_t{seconds} * 18 * 10000 / 182;
}

void delaySeconds(Door& door, int seconds) {
    // The sysop and a caller without ANSI see what was written before the pause.
    consoleFlush(door.console);
    updatePlainCaller(door);
    if (seconds <= 0) return;
    // A hang-up ends the pause, and any pause after it, at once: the line keeps it, and the
    // next wait for the caller ends the visit.
    if (!lineCarrierLost(door.line)) door.clock->awaitHangUp(door.line, delayMs(seconds));
}
