// Drawing on both screens: boxes (styles, titles, fills, shadows at the screen edge), the
// blanking of lines, the saved console and its redraw, banners, attributes, the local
// backspace and pauses. Cells are read back from the console and from the caller's screen.
#include "door/draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "door/door.h"
#include "support/harness.h"

namespace {

// Draws through the door's functions and reads the cells back from two screens: the sysop's
// console and h.callerScreen, which shows what the caller's terminal made of the bytes sent. SetUp
// starts each test with both cleared. Most tests first lay a known text under the drawing, since
// only that shows which cells were left alone. Banners and the local backspace are checked on the
// console alone.
class DrawTest : public ::testing::Test {
  protected:
    Harness h;
    void SetUp() override {
        harnessInit(h);
        clearScreen(h.door);
    }
    Cell console(int row, int column) const {
        return screenCell(h.door.console.screen, row, column);
    }
    Cell caller(int row, int column) const { return screenCell(h.callerScreen, row, column); }
    std::string consoleRow(int row) const { return screenRowText(h.door.console.screen, row); }
    // Text already on both screens before a drawing goes over it.
    void putBoth(CellPosition at, const std::string& text, Colour foreground) {
        displayText(h.door, text, {.foreground = foreground}, at);
    }
};

// Takes character codes as ints, because codes above 127 may not fit a char in a braced list.
std::string bytes(std::initializer_list<int> codes) {
    std::string text;
    for (int code : codes) text.push_back(static_cast<char>(code));
    return text;
}

TEST_F(DrawTest, BoxStylesUseTheirFramePieces) {
    struct Case {
        FrameStyle style;
        int topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
    };
    // Corners clockwise from the top left would be easy to mix up here: the order is top left, top
    // right, bottom left, bottom right, then vertical and horizontal. A value outside the
    // enumeration draws like the blank frame.
    const std::vector<Case> cases = {
        {FrameStyle::Single, 218, 191, 192, 217, 179, 196},
        {FrameStyle::Double, 201, 187, 200, 188, 186, 205},
        {FrameStyle::DoubleSides, 214, 183, 211, 189, 186, 196},
        {FrameStyle::DoubleTopAndBottom, 213, 184, 212, 190, 179, 205},
        {FrameStyle::Blank, ' ', ' ', ' ', ' ', ' ', ' '},
        {static_cast<FrameStyle>(7), ' ', ' ', ' ', ' ', ' ', ' '},  // no such style
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        clearScreen(h.door);
        // a blank frame must blank what was there
        putBoth({.row = 4, .column = 1}, std::string(30, 'x'), Colour::LightGray);
        // Columns 5 to 14 are ten wide: a corner, eight horizontals and a corner. Both edges
        // belong to the box.
        drawBox(h.door, {.topLeft = {.row = 2, .column = 5},
                         .bottomRight = {.row = 6, .column = 14},
                         .frame = c.style,
                         .border = {.foreground = Colour::Yellow, .background = Colour::Blue}});
        const uint8_t border =
            makeAttribute({.foreground = Colour::Yellow, .background = Colour::Blue});
        for (const Screen* screen : {&h.door.console.screen, &h.callerScreen}) {
            EXPECT_EQ(screenRowText(*screen, 2).substr(4, 10),
                      bytes({c.topLeft}) + std::string(8, static_cast<char>(c.horizontal)) +
                          bytes({c.topRight}));
            EXPECT_EQ(screenRowText(*screen, 6).substr(4, 10),
                      bytes({c.bottomLeft}) + std::string(8, static_cast<char>(c.horizontal)) +
                          bytes({c.bottomRight}));
            // Row 4 lies between the corners, so it shows the side pieces in the border's colours.
            EXPECT_EQ(screenCell(*screen, 4, 5), (Cell{static_cast<uint8_t>(c.vertical), border}));
            EXPECT_EQ(screenCell(*screen, 4, 14), (Cell{static_cast<uint8_t>(c.vertical), border}));
            EXPECT_EQ(screenCell(*screen, 2, 5).attr, border);
            // No fill: the inside keeps what was there.
            EXPECT_EQ(screenCell(*screen, 4, 6).ch, 'x');
            EXPECT_EQ(screenCell(*screen, 4, 15).ch, 'x');
        }
    }
}

TEST_F(DrawTest, TitleFitsOrIsDropped) {
    // left 1, right 20: inner width 18, so a title of 14 fits and 15 does not.
    const std::string h196(1, static_cast<char>(196));
    // The pieces that join the title to the line on its left and right.
    const std::string leftPiece(1, static_cast<char>(180));
    const std::string rightPiece(1, static_cast<char>(195));
    const std::string tl(1, static_cast<char>(218));
    const std::string tr(1, static_cast<char>(191));
    auto run = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    };
    struct Case {
        const char* title;
        std::string topLine;
    };
    // A title needs four columns more than its own length: two joining pieces and two blanks. 14 +
    // 4 = 18 just fits; 15 + 4 = 19 does not, and the title is dropped whole, not shortened. For
    // "ABC", 18 - 7 = 11 horizontals are left, 5 before and 6 after.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMN", tl + leftPiece + " ABCDEFGHIJKLMN " + rightPiece + tr},
        {"ABCDEFGHIJKLMNO", tl + run(h196, 18) + tr},
        // 18 - 5 is odd: the right part gets the extra horizontal.
        {"ABC", tl + run(h196, 5) + leftPiece + " ABC " + rightPiece + run(h196, 6) + tr},
        {"ABCD", tl + run(h196, 5) + leftPiece + " ABCD " + rightPiece + run(h196, 5) + tr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        clearScreen(h.door);
        drawBox(h.door,
                {.topLeft = {.row = 3, .column = 1},
                 .bottomRight = {.row = 8, .column = 20},
                 .frame = FrameStyle::Single,
                 .border = {.foreground = Colour::LightGray},
                 .title = c.title,
                 .titleColours = {.foreground = Colour::Yellow, .background = Colour::Red}});
        EXPECT_EQ(consoleRow(3).substr(0, 20), c.topLine);
        EXPECT_EQ(screenRowText(h.callerScreen, 3).substr(0, 20), c.topLine);
        EXPECT_EQ(console(3, 21).ch, ' ');  // exactly right - left + 1 wide
        // The box starts at column 1, so index at is column at + 1. Column at itself is the blank
        // before the title, which already has the title's colours.
        const size_t at = c.topLine.find(c.title);
        if (at != std::string::npos) {
            EXPECT_EQ(console(3, static_cast<int>(at) + 1).attr,
                      makeAttribute({.foreground = Colour::Yellow, .background = Colour::Red}));
            EXPECT_EQ(
                console(3, static_cast<int>(at)).attr,
                makeAttribute({.foreground = Colour::Yellow, .background = Colour::Red}));  // blank
        }
    }
}

TEST_F(DrawTest, FillCoversTheInside) {
    // Row 5 runs through the middle of the box, so the fill has to replace text, not just blanks,
    // while the text to the right of column 12 stays.
    putBoth({.row = 5, .column = 1}, std::string(40, 'x'), Colour::LightGray);
    drawBox(h.door, {.topLeft = {.row = 3, .column = 2},
                     .bottomRight = {.row = 7, .column = 12},
                     .frame = FrameStyle::Double,
                     .border = {.foreground = Colour::White, .background = Colour::Blue},
                     .fill = {.foreground = Colour::Black, .background = Colour::Red},
                     .fillCharacter = kMediumShade});
    // The fill covers rows 4 to 6 and columns 3 to 11, one cell inside the frame on each side.
    for (int row = 4; row <= 6; ++row)
        for (int column = 3; column <= 11; ++column) {
            EXPECT_EQ(console(row, column), (Cell{177, makeAttribute({.foreground = Colour::Black,
                                                                      .background = Colour::Red})}))
                << row << "," << column;
            EXPECT_EQ(caller(row, column), (Cell{177, makeAttribute({.foreground = Colour::Black,
                                                                     .background = Colour::Red})}))
                << row << "," << column;
        }
    EXPECT_EQ(console(5, 13).ch, 'x');
}

TEST_F(DrawTest, ShadowRepeatsWhatIsUnderItDimmed) {
    struct Case {
        const char* name;
        int16_t left, right;
        Colour underForeground;
        Colour dimmed;
    };
    // A bright colour dims to its dark partner, white to light gray, and light gray to dark gray.
    // The right edges at 79 and 80 leave one column and no column for the shadow at the side.
    const std::vector<Case> cases = {
        {"inside the screen", 10, 30, Colour::LightRed, Colour::Red},
        {"dark text goes grey", 10, 30, Colour::LightGray, Colour::DarkGray},
        {"bright white", 10, 30, Colour::White, Colour::LightGray},
        {"right edge at 79", 60, 79, Colour::LightCyan, Colour::Cyan},
        {"right edge at 80", 60, 80, Colour::LightCyan, Colour::Cyan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScreen(h.door);
        for (int16_t row = 2; row <= 10; ++row) {
            std::string letters;
            // The letter depends on row plus column, so neighbouring cells differ and a shadow
            // that copied from one cell off would show.
            for (int column = 1; column <= 80; ++column)
                letters.push_back(static_cast<char>('A' + (row + column) % 26));
            putBoth({.row = row, .column = 1}, letters, c.underForeground);
        }
        const std::string rowBelow = consoleRow(8);
        // The frame and fill are white on blue, so no cell of the box can be taken for shadow.
        drawBox(h.door, {.topLeft = {.row = 3, .column = c.left},
                         .bottomRight = {.row = 7, .column = c.right},
                         .frame = FrameStyle::Single,
                         .border = {.foreground = Colour::White, .background = Colour::Blue},
                         .fill = {.foreground = Colour::White, .background = Colour::Blue},
                         .shadow = true});
        const uint8_t dim = makeAttribute({.foreground = c.dimmed});
        // The side shadow is two columns wide and starts one row below the top edge. With the
        // right edge at 79 only column 80 is checked; at 80 the inner loop does not run.
        for (int row = 4; row <= 7; ++row)
            for (int column = c.right + 1; column <= std::min(c.right + 2, 80); ++column) {
                const char under = static_cast<char>('A' + (row + column) % 26);
                EXPECT_EQ(console(row, column), (Cell{static_cast<uint8_t>(under), dim}))
                    << row << "," << column;
                EXPECT_EQ(caller(row, column), (Cell{static_cast<uint8_t>(under), dim}))
                    << row << "," << column;
            }
        // The row below, from left + 2 to right + 2 (clipped at 80), keeps its letters.
        for (int column = c.left + 2; column <= std::min(c.right + 2, 80); ++column)
            EXPECT_EQ(console(8, column).attr, dim) << column;
        // The shadow changes the attributes of the row below and leaves its text as it was.
        EXPECT_EQ(consoleRow(8), rowBelow);
        // The shadow starts two columns in from the left edge, so the cell before that keeps its
        // colours.
        EXPECT_NE(console(8, c.left + 1).attr, dim);
        // The top row has no shadow; nothing past column 80 wraps onto the next row.
        EXPECT_NE(console(3, std::min(c.right + 1, 80)).attr, dim);
        EXPECT_NE(console(9, 1).attr, dim);
        EXPECT_NE(console(5, 1).attr, dim);
    }
}

TEST_F(DrawTest, ShadowNeverReachesTheStatusRows) {
    screenPutText(h.door.console.screen, 24, 1, std::string(80, 'S'), 0x70);
    // The bottom edge is on row 23, so the lower shadow would fall on row 24, which belongs to the
    // status line.
    drawBox(h.door, {.topLeft = {.row = 20, .column = 10},
                     .bottomRight = {.row = 23, .column = 30},
                     .frame = FrameStyle::Single,
                     .border = {.foreground = Colour::White, .background = Colour::Blue},
                     .fill = {.foreground = Colour::White, .background = Colour::Blue},
                     .shadow = true});
    EXPECT_EQ(screenRowText(h.door.console.screen, 24), std::string(80, 'S'));
    // Column 12 is left + 2, where the lower shadow would begin.
    EXPECT_EQ(console(24, 12).attr, 0x70);
}

TEST_F(DrawTest, BlankingStaysInsideItsBounds) {
    struct Case {
        const char* name;
        bool toEnd;  // clearToLineEnd, else clearSpan
        int16_t row, column, count;
        int firstBlank, lastBlank;  // 0 = nothing blanked
    };
    // A span that does not fit is refused whole, not shortened: 40 + 40 blanks columns 40 to 79,
    // while 40 + 41 blanks nothing. Column 80 is therefore reached by clearToLineEnd and not by
    // clearSpan.
    const std::vector<Case> cases = {
        {"clearToLineEnd from 10", true, 5, 10, 0, 10, 80},
        {"clearToLineEnd from 1", true, 23, 1, 0, 1, 80},
        {"clearToLineEnd on status row 24", true, 24, 1, 0, 0, 0},
        {"clearToLineEnd on status row 25", true, 25, 1, 0, 0, 0},
        {"clearToLineEnd column 81", true, 5, 81, 0, 0, 0},
        {"clearToLineEnd row 0", true, 0, 5, 0, 0, 0},
        {"clearSpan 40 + 40", false, 5, 40, 40, 40, 79},
        {"clearSpan 40 + 41", false, 5, 40, 41, 0, 0},
        {"clearSpan negative count", false, 5, 40, -3, 0, 0},
        {"clearSpan on row 24", false, 24, 1, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScreen(h.door);
        // Row 0 does not exist, so that case fills and checks row 1 to see that nothing strays
        // there.
        const int row = std::clamp<int>(c.row, 1, 25);
        const std::string full(80, 'x');
        // Written straight into both screens, so the door's own record of the cursor is not
        // touched before the call.
        screenPutText(h.door.console.screen, row, 1, full, 0x07);
        screenPutText(h.callerScreen, row, 1, full, 0x07);
        if (c.toEnd)
            clearToLineEnd(h.door, {.row = c.row, .column = c.column}, Colour::Green);
        else
            clearSpan(h.door, {.row = c.row, .column = c.column}, c.count, Colour::Green);
        std::string expected = full;
        if (c.firstBlank != 0)
            for (int column = c.firstBlank; column <= c.lastBlank; ++column)
                expected[static_cast<size_t>(column - 1)] = ' ';
        EXPECT_EQ(consoleRow(row), expected);
        // The caller's side is compared on the 23 rows of the door's picture; rows 24 and 25 are
        // the sysop's.
        if (row <= 23) {
            EXPECT_EQ(screenRowText(h.callerScreen, row), expected);
        }
        if (c.firstBlank != 0) {
            EXPECT_EQ(console(row, c.firstBlank).attr,
                      makeAttribute({.foreground = Colour::White, .background = Colour::Green}));
            // After blanking, the cursor stands on the first blanked cell, not after the last. The
            // door's record and the console have to agree on it, or the next print would land
            // elsewhere.
            EXPECT_EQ(h.door.display.cursorRow, c.row);
            EXPECT_EQ(h.door.display.cursorColumn, c.column);
            EXPECT_EQ(h.door.console.screen.row, c.row);
            EXPECT_EQ(h.door.console.screen.column, c.column);
        }
    }
}

TEST_F(DrawTest, SavedScreenComesBackOnBothScreensBlinkingIncluded) {
    displayText(h.door, "Score card", {.foreground = Colour::Yellow, .background = Colour::Blue},
                {.row = 1, .column = 30});
    displayText(h.door, "BLINK", {.foreground = Colour::LightRed}, {.row = 5, .column = 10},
                {.blink = true});
    displayText(h.door, "dim blink", {.foreground = Colour::Cyan, .background = Colour::Red},
                {.row = 5, .column = 20}, {.blink = true});
    // Braces are markup signs elsewhere, so this text shows that a redraw prints them as they are.
    displayText(h.door, "{no markup}", {.foreground = Colour::LightGreen},
                {.row = 12, .column = 1});
    // Fills the last row up to column 80, where a redraw that let the cursor wrap could scroll the
    // picture.
    displayText(h.door, std::string(80, '='), {.foreground = Colour::LightCyan},
                {.row = 23, .column = 1});
    SavedScreen saved{};
    saveScreen(h.door, saved);
    // Row 5, column 10 is index 4 * 80 + 9. A saved cell holds the character in its low byte and
    // the attribute in its high byte; 0x8C is the blink bit 0x80 plus light red, 12.
    EXPECT_EQ(saved[4 * 80 + 9], static_cast<uint16_t>('B' | (0x8C << 8)));

    clearScreen(h.door);
    // Both screens are wiped, so whatever is found afterwards was put there by redrawScreen and
    // not left over.
    screenReset(h.callerScreen);
    redrawScreen(h.door, saved);

    for (int row = 1; row <= 23; ++row)
        for (int column = 1; column <= 80; ++column) {
            const uint16_t cell = saved[static_cast<size_t>((row - 1) * 80 + column - 1)];
            const Cell want{static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(cell >> 8)};
            // Stops at the first wrong cell; a shifted picture would otherwise report up to 23 *
            // 80 = 1,840 cells.
            ASSERT_EQ(console(row, column), want) << row << "," << column;
            ASSERT_EQ(caller(row, column), want) << row << "," << column;
        }
    EXPECT_EQ(console(5, 10), (Cell{'B', 0x8C}));
    EXPECT_EQ(caller(5, 10), (Cell{'B', 0x8C}));
    // The upper four bits hold blinking, 0x80, and the red background, 4 * 16 = 0x40.
    EXPECT_EQ(console(5, 20).attr & 0xF0, 0xC0);  // blinking on red
}

TEST_F(DrawTest, BannerDrawsLargeLettersOnTheConsoleOnly) {
    Screen& screen = h.door.console.screen;
    // Dots mark the untouched cells. A banner sets the strokes of its letters and leaves the cells
    // between them alone, so a remaining dot counts as background.
    for (int row = 1; row <= 23; ++row) screenPutText(screen, row, 1, std::string(80, '.'), 0x07);
    // Kept to show that a banner sends the caller nothing.
    const std::string sentBefore = h.caller.sent;
    showBanner(
        h.door, "ERROR!", "#", {.row = 8, .column = 20},
        makeAttribute({.foreground = Colour::White, .background = Colour::Red}, {.blink = true}));
    EXPECT_EQ(h.caller.sent, sentBefore);
    int set = 0;
    for (int row = 1; row <= 23; ++row)
        for (int column = 1; column <= 80; ++column) {
            const Cell cell = screenCell(screen, row, column);
            if (cell.ch == '.') continue;
            ++set;
            // 207 is blinking 128, red background 4 * 16 = 64 and white 15.
            EXPECT_EQ(cell, (Cell{'#', 207})) << row << "," << column;
            // A letter takes 8 by 8 cells, so six letters from row 8, column 20 reach row 15 and
            // column 20 + 48 - 1 = 67.
            EXPECT_TRUE(row >= 8 && row <= 15 && column >= 20 && column <= 67)
                << row << "," << column;
        }
    EXPECT_GT(set, 6 * 12);  // six letters of real strokes
    // Each letter starts in its own eight columns: something is set in each block.
    for (int letter = 0; letter < 6; ++letter) {
        bool any = false;
        for (int row = 8; row <= 15; ++row)
            for (int column = 20 + letter * 8; column < 28 + letter * 8; ++column)
                any = any || screenCell(screen, row, column).ch == '#';
        EXPECT_TRUE(any) << letter;
    }
}

TEST_F(DrawTest, BannerFillAndClipping) {
    Screen& screen = h.door.console.screen;
    screenPutText(screen, 24, 1, std::string(80, 'S'), 0x70);
    // rows 20-27, columns 76-83
    showBanner(h.door, "I", "", {.row = 20, .column = 76},
               makeAttribute({.foreground = Colour::White}));
    bool block = false;
    // The part of the letter that is on the picture. An empty fill text draws with the full block,
    // 219, and the rest of the letter is cut off at column 80 and row 23.
    for (int row = 20; row <= 23; ++row)
        for (int column = 76; column <= 80; ++column)
            block = block || screenCell(screen, row, column) == Cell{219, 0x0F};
    EXPECT_TRUE(block);
    EXPECT_EQ(screenRowText(screen, 24), std::string(80, 'S'));
    // Characters without a picture draw nothing.
    const Screen before = screen;
    // Codes 1 and 200 have no picture, so the screen must equal the copy taken just before.
    showBanner(h.door, std::string("\x01") + static_cast<char>(200), "#", {.row = 2, .column = 2},
               makeAttribute({.foreground = Colour::White}));
    EXPECT_EQ(screen.cells, before.cells);
}

TEST(AttributeTest, MakeAndSplit) {
    struct Case {
        ColourPair colours;
        bool blink;
        uint8_t attribute;
        Colour splitBackground;  // bits 4-6 only
    };
    // The foreground takes bits 0 to 3, the background bits 4 to 6 and blinking bit 7: light red
    // on blue is 12 + 1 * 16 = 0x1C. Three bits hold backgrounds 0 to 7, and the ones used here
    // are within that, so they come back unchanged.
    const std::vector<Case> cases = {
        {{Colour::White, Colour::Red}, true, 207, Colour::Red},
        {{Colour::LightGray, Colour::Black}, false, 0x07, Colour::Black},
        {{Colour::LightRed, Colour::Blue}, false, 0x1C, Colour::Blue},
        {{Colour::Black, Colour::Black}, true, 0x80, Colour::Black},
        {{Colour::White, Colour::LightGray}, false, 0x7F, Colour::LightGray},
        {{Colour::LightRed, Colour::Black}, true, 0x8C, Colour::Black},
        {{Colour::Black, Colour::LightGray}, false, 0x70, Colour::LightGray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(makeAttribute(c.colours, {.blink = c.blink}), c.attribute);
        const AttributeParts split = splitAttribute(c.attribute);
        EXPECT_EQ(split.colours.foreground, c.colours.foreground);
        EXPECT_EQ(split.colours.background, c.splitBackground);
        EXPECT_EQ(split.blink, c.blink);
    }
}

TEST_F(DrawTest, LocalBackspaceErasesTheCellToTheLeft) {
    struct Case {
        int row, column;
        int erasedRow, erasedColumn;
    };
    // From column 1 the backspace goes to column 80 of the row above. At the top left corner there
    // is nowhere to go, so the cursor stays and that cell itself is blanked.
    const std::vector<Case> cases = {{5, 10, 5, 9}, {5, 1, 4, 80}, {1, 1, 1, 1}, {23, 80, 23, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        Screen& screen = h.door.console.screen;
        for (int row = 1; row <= 23; ++row)
            screenPutText(screen, row, 1, std::string(80, 'x'), 0x1E);
        // Placed after the filling, so that the starting position does not depend on where the
        // filling leaves the cursor.
        screenMoveTo(screen, c.row, c.column);
        const CellPosition erased = localBackspace(h.door);
        EXPECT_EQ(erased.row, c.erasedRow);
        EXPECT_EQ(erased.column, c.erasedColumn);
        EXPECT_EQ(screenCell(screen, c.erasedRow, c.erasedColumn).ch, ' ');
        EXPECT_EQ(screen.row, c.erasedRow);
        EXPECT_EQ(screen.column, c.erasedColumn);
        int blanks = 0;
        for (int row = 1; row <= 23; ++row)
            for (char ch : screenRowText(screen, row)) blanks += ch == ' ' ? 1 : 0;
        // Exactly one blank on all 23 rows: the backspace erased its own cell and no other.
        EXPECT_EQ(blanks, 1);
    }
}

TEST_F(DrawTest, DelayIs989MillisecondsASecondAndKeepsKeys) {
    struct Case {
        int seconds;
        int64_t ms;
    };
    // A second is 989 ms, so 3 give 2,967. Zero and negative counts return at once.
    const std::vector<Case> cases = {{0, 0}, {1, 989}, {3, 2967}, {4, 3956}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A waiting key neither cuts the pause short nor is used up by it, so the next prompt
        // still gets it.
        h.keyboard.keys = {"a"};
        const int64_t before = h.clock.monotonicMs();
        delaySeconds(h.door, c.seconds);
        EXPECT_EQ(h.clock.monotonicMs() - before, c.ms);
        EXPECT_EQ(h.keyboard.keys.size(), 1u);
    }
}

}  // namespace
