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

class DrawTest : public ::testing::Test {
  protected:
    Harness h;
    void SetUp() override {
        harnessInit(h);
        clearScreen(h.door, 0);
    }
    Cell console(int row, int column) const {
        return screenCell(h.door.console.screen, row, column);
    }
    Cell caller(int row, int column) const { return screenCell(h.callerScreen, row, column); }
    std::string consoleRow(int row) const { return screenRowText(h.door.console.screen, row); }
    // Text already on both screens before a drawing goes over it.
    void putBoth(int16_t row, int16_t column, const std::string& text, int16_t foreground) {
        displayText(h.door, text, foreground, 0, 0, 0, row, column, 0, 0, 0, 0);
    }
};

std::string bytes(std::initializer_list<int> codes) {
    std::string text;
    for (int code : codes) text.push_back(static_cast<char>(code));
    return text;
}

TEST_F(DrawTest, BoxStylesUseTheirFramePieces) {
    struct Case {
        int16_t style;
        int topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
    };
    const std::vector<Case> cases = {
        {1, 218, 191, 192, 217, 179, 196}, {2, 201, 187, 200, 188, 186, 205},
        {3, 214, 183, 211, 189, 186, 196}, {4, 213, 184, 212, 190, 179, 205},
        {0, ' ', ' ', ' ', ' ', ' ', ' '}, {7, ' ', ' ', ' ', ' ', ' ', ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        clearScreen(h.door, 0);
        putBoth(4, 1, std::string(30, 'x'), 7);  // style 0 must blank what was there
        BOXIT(h.door, 2, 5, 6, 14, c.style, 14, 1, 0, 0, ' ', 0, "", 15, 0);
        const uint8_t border = makeAttribute(14, 1);
        for (const Screen* screen : {&h.door.console.screen, &h.callerScreen}) {
            EXPECT_EQ(screenRowText(*screen, 2).substr(4, 10),
                      bytes({c.topLeft}) + std::string(8, static_cast<char>(c.horizontal)) +
                          bytes({c.topRight}));
            EXPECT_EQ(screenRowText(*screen, 6).substr(4, 10),
                      bytes({c.bottomLeft}) + std::string(8, static_cast<char>(c.horizontal)) +
                          bytes({c.bottomRight}));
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
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMN", tl + leftPiece + " ABCDEFGHIJKLMN " + rightPiece + tr},
        {"ABCDEFGHIJKLMNO", tl + run(h196, 18) + tr},
        // 18 - 5 is odd: the right part gets the extra horizontal.
        {"ABC", tl + run(h196, 5) + leftPiece + " ABC " + rightPiece + run(h196, 6) + tr},
        {"ABCD", tl + run(h196, 5) + leftPiece + " ABCD " + rightPiece + run(h196, 5) + tr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        clearScreen(h.door, 0);
        BOXIT(h.door, 3, 1, 8, 20, 1, 7, 0, 0, 0, ' ', 0, c.title, 14, 4);
        EXPECT_EQ(consoleRow(3).substr(0, 20), c.topLine);
        EXPECT_EQ(screenRowText(h.callerScreen, 3).substr(0, 20), c.topLine);
        EXPECT_EQ(console(3, 21).ch, ' ');  // exactly right - left + 1 wide
        const size_t at = c.topLine.find(c.title);
        if (at != std::string::npos) {
            EXPECT_EQ(console(3, static_cast<int>(at) + 1).attr, makeAttribute(14, 4));
            EXPECT_EQ(console(3, static_cast<int>(at)).attr, makeAttribute(14, 4));  // blank
        }
    }
}

TEST_F(DrawTest, FillCoversTheInside) {
    putBoth(5, 1, std::string(40, 'x'), 7);
    BOXIT(h.door, 3, 2, 7, 12, 2, 15, 1, 0, 4, 177, 0, "", 15, 0);
    for (int row = 4; row <= 6; ++row)
        for (int column = 3; column <= 11; ++column) {
            EXPECT_EQ(console(row, column), (Cell{177, makeAttribute(0, 4)}))
                << row << "," << column;
            EXPECT_EQ(caller(row, column), (Cell{177, makeAttribute(0, 4)}))
                << row << "," << column;
        }
    EXPECT_EQ(console(5, 13).ch, 'x');
}

TEST_F(DrawTest, ShadowRepeatsWhatIsUnderItDimmed) {
    struct Case {
        const char* name;
        int16_t left, right;
        int16_t underForeground;
        int16_t dimmed;
    };
    const std::vector<Case> cases = {
        {"inside the screen", 10, 30, 12, 4}, {"dark text goes grey", 10, 30, 7, 8},
        {"bright white", 10, 30, 15, 7},      {"right edge at 79", 60, 79, 11, 3},
        {"right edge at 80", 60, 80, 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScreen(h.door, 0);
        for (int16_t row = 2; row <= 10; ++row) {
            std::string letters;
            for (int column = 1; column <= 80; ++column)
                letters.push_back(static_cast<char>('A' + (row + column) % 26));
            putBoth(row, 1, letters, c.underForeground);
        }
        const std::string rowBelow = consoleRow(8);
        BOXIT(h.door, 3, c.left, 7, c.right, 1, 15, 1, 15, 1, ' ', 1, "", 15, 0);
        const uint8_t dim = makeAttribute(c.dimmed, 0);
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
        EXPECT_EQ(consoleRow(8), rowBelow);
        EXPECT_NE(console(8, c.left + 1).attr, dim);
        // The top row has no shadow; nothing past column 80 wraps onto the next row.
        EXPECT_NE(console(3, std::min(c.right + 1, 80)).attr, dim);
        EXPECT_NE(console(9, 1).attr, dim);
        EXPECT_NE(console(5, 1).attr, dim);
    }
}

TEST_F(DrawTest, ShadowNeverReachesTheStatusRows) {
    screenPutText(h.door.console.screen, 24, 1, std::string(80, 'S'), 0x70);
    BOXIT(h.door, 20, 10, 23, 30, 1, 15, 1, 15, 1, ' ', 1, "", 15, 0);
    EXPECT_EQ(screenRowText(h.door.console.screen, 24), std::string(80, 'S'));
    EXPECT_EQ(console(24, 12).attr, 0x70);
}

TEST_F(DrawTest, BlankingStaysInsideItsBounds) {
    struct Case {
        const char* name;
        bool toEnd;  // CLREOL, else CLRMOL
        int16_t row, column, count;
        int firstBlank, lastBlank;  // 0 = nothing blanked
    };
    const std::vector<Case> cases = {
        {"CLREOL from 10", true, 5, 10, 0, 10, 80},
        {"CLREOL from 1", true, 23, 1, 0, 1, 80},
        {"CLREOL on status row 24", true, 24, 1, 0, 0, 0},
        {"CLREOL on status row 25", true, 25, 1, 0, 0, 0},
        {"CLREOL column 81", true, 5, 81, 0, 0, 0},
        {"CLREOL row 0", true, 0, 5, 0, 0, 0},
        {"CLRMOL 40 + 40", false, 5, 40, 40, 40, 79},
        {"CLRMOL 40 + 41", false, 5, 40, 41, 0, 0},
        {"CLRMOL negative count", false, 5, 40, -3, 0, 0},
        {"CLRMOL on row 24", false, 24, 1, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScreen(h.door, 0);
        const int row = std::clamp<int>(c.row, 1, 25);
        const std::string full(80, 'x');
        screenPutText(h.door.console.screen, row, 1, full, 0x07);
        screenPutText(h.callerScreen, row, 1, full, 0x07);
        if (c.toEnd)
            CLREOL(h.door, c.row, c.column, 2);
        else
            CLRMOL(h.door, c.row, c.column, c.count, 2);
        std::string expected = full;
        if (c.firstBlank != 0)
            for (int column = c.firstBlank; column <= c.lastBlank; ++column)
                expected[static_cast<size_t>(column - 1)] = ' ';
        EXPECT_EQ(consoleRow(row), expected);
        if (row <= 23) {
            EXPECT_EQ(screenRowText(h.callerScreen, row), expected);
        }
        if (c.firstBlank != 0) {
            EXPECT_EQ(console(row, c.firstBlank).attr, makeAttribute(15, 2));
            EXPECT_EQ(h.door.display.cursorRow, c.row);
            EXPECT_EQ(h.door.display.cursorColumn, c.column);
            EXPECT_EQ(h.door.console.screen.row, c.row);
            EXPECT_EQ(h.door.console.screen.column, c.column);
        }
    }
}

TEST_F(DrawTest, SavedScreenComesBackOnBothScreensBlinkingIncluded) {
    displayText(h.door, "Score card", 14, 1, 0, 0, 1, 30, 0, 0, 0, 0);
    displayText(h.door, "BLINK", 12, 0, 1, 0, 5, 10, 0, 0, 0, 0);
    displayText(h.door, "dim blink", 3, 4, 1, 0, 5, 20, 0, 0, 0, 0);
    displayText(h.door, "{no markup}", 10, 0, 0, 0, 12, 1, 0, 0, 0, 0);
    displayText(h.door, std::string(80, '='), 11, 0, 0, 0, 23, 1, 0, 0, 0, 0);
    SavedScreen saved{};
    SCRSAVE(h.door, saved, 0, 1);
    EXPECT_EQ(saved[4 * 80 + 9], static_cast<uint16_t>('B' | (0x8C << 8)));

    clearScreen(h.door, 0);
    screenReset(h.callerScreen);
    redrawScreen(h.door, saved);

    for (int row = 1; row <= 23; ++row)
        for (int column = 1; column <= 80; ++column) {
            const uint16_t cell = saved[static_cast<size_t>((row - 1) * 80 + column - 1)];
            const Cell want{static_cast<uint8_t>(cell & 0xFF), static_cast<uint8_t>(cell >> 8)};
            ASSERT_EQ(console(row, column), want) << row << "," << column;
            ASSERT_EQ(caller(row, column), want) << row << "," << column;
        }
    EXPECT_EQ(console(5, 10), (Cell{'B', 0x8C}));
    EXPECT_EQ(caller(5, 10), (Cell{'B', 0x8C}));
    EXPECT_EQ(console(5, 20).attr & 0xF0, 0xC0);  // blinking on red
}

TEST_F(DrawTest, BannerDrawsLargeLettersOnTheConsoleOnly) {
    Screen& screen = h.door.console.screen;
    for (int row = 1; row <= 23; ++row) screenPutText(screen, row, 1, std::string(80, '.'), 0x07);
    const std::string sentBefore = h.door.line.sent;
    showBanner(h.door, "ERROR!", "#", 8, 20, 207);
    EXPECT_EQ(h.door.line.sent, sentBefore);
    int set = 0;
    for (int row = 1; row <= 23; ++row)
        for (int column = 1; column <= 80; ++column) {
            const Cell cell = screenCell(screen, row, column);
            if (cell.ch == '.') continue;
            ++set;
            EXPECT_EQ(cell, (Cell{'#', 207})) << row << "," << column;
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
    showBanner(h.door, "I", "", 20, 76, 0x0F);  // rows 20-27, columns 76-83
    bool block = false;
    for (int row = 20; row <= 23; ++row)
        for (int column = 76; column <= 80; ++column)
            block = block || screenCell(screen, row, column) == Cell{219, 0x0F};
    EXPECT_TRUE(block);
    EXPECT_EQ(screenRowText(screen, 24), std::string(80, 'S'));
    // Characters without a picture draw nothing.
    const Screen before = screen;
    showBanner(h.door, std::string("\x01") + static_cast<char>(200), "#", 2, 2, 0x0F);
    EXPECT_EQ(screen.cells, before.cells);
}

TEST(AttributeTest, MakeAndSplit) {
    struct Case {
        int16_t foreground, background;
        uint8_t attribute;
        int16_t splitBackground;  // bits 4-6 only
    };
    const std::vector<Case> cases = {
        {31, 4, 207, 4},  {7, 0, 0x07, 0},  {12, 1, 0x1C, 1}, {16, 0, 0x80, 0},
        {15, 7, 0x7F, 7}, {28, 0, 0x8C, 0}, {0, 7, 0x70, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(makeAttribute(c.foreground, c.background), c.attribute);
        const SplitAttribute split = splitAttribute(c.attribute);
        EXPECT_EQ(split.foreground, c.foreground);
        EXPECT_EQ(split.background, c.splitBackground);
    }
}

TEST_F(DrawTest, LocalBackspaceErasesTheCellToTheLeft) {
    struct Case {
        int row, column;
        int16_t erasedRow, erasedColumn;
    };
    const std::vector<Case> cases = {{5, 10, 5, 9}, {5, 1, 4, 80}, {1, 1, 1, 1}, {23, 80, 23, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        Screen& screen = h.door.console.screen;
        for (int row = 1; row <= 23; ++row)
            screenPutText(screen, row, 1, std::string(80, 'x'), 0x1E);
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
        EXPECT_EQ(blanks, 1);
    }
}

TEST_F(DrawTest, DelayCountsEighteenTicksPerSecondAndKeepsKeys) {
    struct Case {
        int16_t seconds;
        int64_t ms;
    };
    const std::vector<Case> cases = {{0, 0}, {1, 989}, {3, 2967}, {4, 3956}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        h.door.console.scriptedKeys = {"a"};
        const int64_t before = clockMonotonicMs(h.door.clock);
        delaySeconds(h.door, c.seconds);
        EXPECT_EQ(clockMonotonicMs(h.door.clock) - before, c.ms);
        EXPECT_EQ(h.door.console.scriptedKeys.size(), 1u);
    }
}

}  // namespace
