/*
 * Feeds byte strings to the screen interpreter and checks the cells, cursor, attribute and scroll
 * region they leave behind. All state sits in the Screen, including a sequence still being read,
 * so the result does not depend on how the bytes are divided among screenWrite calls. Rows and
 * columns count from 1. The tests go from single sequences through split and overlong ones to
 * scrolling and direct cell writes, and end with random bytes that may only leave a consistent
 * screen.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct SequenceCase {
    std::string input;
    int row, column;  // cursor afterwards
    int probeRow, probeColumn;
    // The attribute holds the foreground in the low four bits, the background above it and blink
    // in 0x80. ANSI numbers red 1 and blue 4, the cell the other way round, so 34;44 gives 0x11
    // and 31;41 gives 0x44. Bold adds 8: 1;37;40 gives 0x0F.
    Cell probe;  // expected cell there
};

TEST(ScreenInterpreter, SequencesTheDoorEmits) {
    const std::string full(80, 'a');
    // Positions are clipped to 1..25 and 1..80, and a 0 counts as 1. Tab stops lie eight columns
    // apart, so after "a" the tab leads to column 9. Erasing fills with the current attribute, not
    // with 0x07: after 37;44 a cleared cell is 0x17.
    const SequenceCase cases[] = {
        {"abc", 1, 4, 1, 1, {'a', 0x07}},
        {"\x1b[5;10fabc", 5, 13, 5, 10, {'a', 0x07}},
        {"\x1b[5;10Hx", 5, 11, 5, 10, {'x', 0x07}},
        {"\x1b[0;34;44mX", 1, 2, 1, 1, {'X', 0x11}},
        {"\x1b[1;37;40mX", 1, 2, 1, 1, {'X', 0x0F}},
        {"\x1b[0;31;41mX", 1, 2, 1, 1, {'X', 0x44}},
        {"\x1b[0;33;43mX", 1, 2, 1, 1, {'X', 0x66}},
        {"\x1b[0;32;46mX", 1, 2, 1, 1, {'X', 0x32}},
        {"\x1b[0;35;40mX", 1, 2, 1, 1, {'X', 0x05}},
        {"\x1b[1;30;40mX", 1, 2, 1, 1, {'X', 0x08}},
        // Blink below 8, and bold then blink for the bright colours.
        {"\x1b[5;36;40mX", 1, 2, 1, 1, {'X', 0x83}},
        {"\x1b[1;36;40m\x1b[5;36;40mX", 1, 2, 1, 1, {'X', 0x8B}},
        {"\x1b[1;31;44m\x1b[0mX", 1, 2, 1, 1, {'X', 0x07}},
        {"\x1b[1;31;44m\x1b[mX", 1, 2, 1, 1, {'X', 0x07}},
        {"\x1b[0;94;41mX", 1, 2, 1, 1, {'X', 0x49}},
        {"\x1b[10;10H\x1b[3A", 7, 10, 1, 1, {' ', 0x07}},
        {"\x1b[10;10H\x1b[2B\x1b[5C\x1b[D", 12, 14, 1, 1, {' ', 0x07}},
        {"\x1b[5;5H\x1b[30A\x1b[99D", 1, 1, 1, 1, {' ', 0x07}},
        {"\x1b[99;99H", 25, 80, 1, 1, {' ', 0x07}},
        {"\x1b[0;0Hq", 1, 2, 1, 1, {'q', 0x07}},
        {"\x1b[99999999999;5H", 25, 5, 1, 1, {' ', 0x07}},
        {"\x1b[3;4H\x1b[s\x1b[10;10H\x1b[u", 3, 4, 1, 1, {' ', 0x07}},
        {"abc\r", 1, 1, 1, 3, {'c', 0x07}},
        {"abc\b", 1, 3, 1, 3, {'c', 0x07}},
        {"\bx", 1, 2, 1, 1, {'x', 0x07}},
        {"a\tb", 1, 10, 1, 9, {'b', 0x07}},
        {"\a\x01\x02\x7f"
         "A",
         1,
         2,
         1,
         1,
         {'A', 0x07}},
        {"\xdb\xb3", 1, 3, 1, 1, {0xDB, 0x07}},
        {"xxxxx\x1b[1;3H\x1b[0;37;41m\x1b[K", 1, 3, 1, 3, {' ', 0x47}},
        {"xxxxx\x1b[1;3H\x1b[0K", 1, 3, 1, 2, {'x', 0x07}},
        {"xxxxx\x1b[1;3H\x1b[1K", 1, 3, 1, 4, {'x', 0x07}},
        {"abc\x1b[0;37;44m\x1b[2J", 1, 1, 25, 80, {' ', 0x17}},
        {"abc\f", 1, 1, 1, 1, {' ', 0x07}},
        // Column 80: the wrap waits for the next character.
        {"\x1b[1;80HXY", 2, 2, 2, 1, {'Y', 0x07}},
        {full + "\r\nb", 2, 2, 2, 1, {'b', 0x07}},
        {"top\x1b[25;80HZ", 25, 80, 1, 1, {'t', 0x07}},
        {"\x1b[1;80HX\x1b[1;80HY", 1, 80, 1, 80, {'Y', 0x07}},
        // Unknown or cancelled sequences are swallowed whole.
        {"\x1b[5nA", 1, 2, 1, 1, {'A', 0x07}},
        {"\x1bZB", 1, 2, 1, 1, {'B', 0x07}},
        {"\x1b[>1;2cC", 1, 2, 1, 1, {'C', 0x07}},
        {"\x1b[1\x18X", 1, 2, 1, 1, {'X', 0x07}},
        {"\x1b[12\x1b[3;3HX", 3, 4, 3, 3, {'X', 0x07}},
        {"\x1b[2 qD", 1, 2, 1, 1, {'D', 0x07}},
    };
    for (const SequenceCase& c : cases) {
        Screen screen;
        screenWrite(screen, c.input);
        EXPECT_EQ(screen.row, c.row) << c.input;
        EXPECT_EQ(screen.column, c.column) << c.input;
        // Cases that are only about the cursor probe row 1, column 1, which must still be blank
        // with attribute 0x07.
        const Cell cell = screenCell(screen, c.probeRow, c.probeColumn);
        EXPECT_EQ(cell.ch, c.probe.ch) << c.input;
        EXPECT_EQ(cell.attr, c.probe.attr) << c.input;
    }
}

TEST(ScreenInterpreter, SequenceSplitAcrossWritesActsAsOne) {
    Screen whole, pieces;
    screenWrite(whole, "\x1b[5;10H\x1b[1;33;44mok");
    // The cuts fall right after the escape, inside the number 10, between parameters and just
    // before the final m, so each stage of reading a sequence has to survive the end of a write.
    for (std::string_view piece : {"\x1b", "[5;1", "0H\x1b[1", ";33;44", "m", "ok"})
        screenWrite(pieces, piece);
    EXPECT_EQ(pieces.cells, whole.cells);
    EXPECT_EQ(pieces.row, whole.row);
    EXPECT_EQ(pieces.column, whole.column);
    EXPECT_EQ(pieces.attr, whole.attr);
}

TEST(ScreenInterpreter, CursorVisibility) {
    Screen screen;
    screenWrite(screen, "\x1b[?25l");
    EXPECT_FALSE(screen.cursorVisible);
    // Mode 7 is a different private mode; it must neither touch the cursor flag nor spoil the
    // sequence after it.
    screenWrite(screen, "\x1b[?7l\x1b[?25h");
    EXPECT_TRUE(screen.cursorVisible);
}

TEST(ScreenInterpreter, OverlongParametersAreDiscarded) {
    Screen screen;
    screenWrite(screen, "\x1b[1;31m");
    screenWrite(screen, "\x1b[" + std::string(100, '7') + "H");
    // Had this been obeyed, its final 0 would have reset the colour to 0x07. Since it is dropped,
    // the X keeps 0x0C, bright red from 1;31, and its place at row 1, column 1 shows that the
    // overlong H did not move the cursor either.
    screenWrite(screen, "\x1b[" + std::string(60, ';') + "0m");
    screenWrite(screen, "X");
    EXPECT_EQ(screenCell(screen, 1, 1).ch, 'X');
    EXPECT_EQ(screenCell(screen, 1, 1).attr, 0x0C);
    // The next well-formed sequence works again.
    screenWrite(screen, "\x1b[4;4HY");
    EXPECT_EQ(screenCell(screen, 4, 4).ch, 'Y');
}

// Rows 1-3 hold "1", "2", "3"; row 24 and 25 a status text.
Screen numberedScreen() {
    Screen screen;
    // Column 1 names the row it started in: A in row 1, W in row 23, X in row 24 and Y in row 25.
    // After a scroll the letters tell which rows moved.
    for (int row = 1; row <= kScreenRows; ++row)
        screenPut(screen, row, 1, static_cast<uint8_t>('A' + row - 1), 0x07);
    return screen;
}

TEST(ScreenScrolling, FreshScreenScrollsAllRows) {
    Screen screen = numberedScreen();
    // A line feed in the last row of the region scrolls it by one: B comes up to row 1 and Y to
    // row 24. The new bottom row is filled with the current attribute, 0x17 for white on blue.
    screenWrite(screen, "\x1b[25;1H\x1b[0;37;44m\n");
    EXPECT_EQ(screenCell(screen, 1, 1).ch, 'B');
    EXPECT_EQ(screenCell(screen, 24, 1).ch, 'Y');
    EXPECT_EQ(screenCell(screen, 25, 1), (Cell{' ', 0x17}));
    EXPECT_EQ(screen.row, 25);
}

TEST(ScreenScrolling, RegionKeepsTheStatusRows) {
    Screen screen = numberedScreen();
    // The line feed scrolls rows 1 to 23 only, so W moves up to row 22 and row 23 becomes blank.
    // It keeps the column, which is why x lands in column 5.
    screenWrite(screen, "\x1b[1;23r\x1b[23;5H\nx");
    EXPECT_EQ(screen.row, 23);
    EXPECT_EQ(screenCell(screen, 1, 1).ch, 'B');
    EXPECT_EQ(screenCell(screen, 22, 1).ch, 'W');
    EXPECT_EQ(screenCell(screen, 23, 1).ch, ' ');
    EXPECT_EQ(screenCell(screen, 23, 5).ch, 'x');
    EXPECT_EQ(screenCell(screen, 24, 1).ch, 'X');
    EXPECT_EQ(screenCell(screen, 25, 1).ch, 'Y');

    // Text wrapping off the end of row 23 scrolls the region too.
    screenWrite(screen, "\x1b[23;80Hyz");
    // The y was written in row 23, column 80; z then needed a new line, which scrolled the region
    // and took y up to row 22.
    EXPECT_EQ(screenCell(screen, 22, 80).ch, 'y');
    EXPECT_EQ(screenCell(screen, 23, 1).ch, 'z');
    EXPECT_EQ(screenCell(screen, 24, 1).ch, 'X');

    // Below the region a line feed moves down without scrolling, and stops at row 25.
    screenWrite(screen, "\x1b[24;1H\n\n\n");
    EXPECT_EQ(screen.row, 25);
    EXPECT_EQ(screenCell(screen, 24, 1).ch, 'X');
}

TEST(ScreenScrolling, BadRegionsAreIgnoredAndEmptyOneResets) {
    Screen screen;
    // The second region has its top below its bottom and the third ends past row 25. Both leave
    // the first one, 1 to 23, in force.
    screenWrite(screen, "\x1b[1;23r\x1b[5;3r\x1b[0;26r");
    EXPECT_EQ(screen.scrollTop, 1);
    EXPECT_EQ(screen.scrollBottom, 23);
    screenWrite(screen, "\x1b[r");
    EXPECT_EQ(screen.scrollTop, 1);
    EXPECT_EQ(screen.scrollBottom, 25);
}

TEST(ScreenCells, DirectPlacementIsClippedToTheScreen) {
    Screen screen;
    // Only columns 78 to 80 are left for a, b and c; the rest is dropped and does not wrap to row
    // 25.
    screenPutText(screen, 24, 78, "abcdef", 0x70);
    screenPut(screen, 26, 1, 'x', 0x07);
    screenPut(screen, 0, 1, 'x', 0x07);
    // The substring starts at column 77, the blank before the text.
    EXPECT_EQ(screenRowText(screen, 24).substr(76), " abc");
    EXPECT_EQ(screenCell(screen, 24, 80), (Cell{'c', 0x70}));
    // Reading outside the screen gives a default cell, and an empty string for a whole row, so
    // callers need no range check of their own.
    EXPECT_EQ(screenCell(screen, 26, 1), Cell{});
    EXPECT_EQ(screenRowText(screen, 0), "");
    EXPECT_TRUE(screenContains(screen, "abc"));
    EXPECT_FALSE(screenContains(screen, "abcd"));
    EXPECT_EQ(screen.row, 1);  // the cursor is not moved
}

// Random bytes, biased towards the bytes that start and fill sequences, must leave the screen
// in a consistent state every time.
TEST(ScreenInterpreter, RandomBytesNeverUpsetTheScreen) {
    // The fixed seed makes a failing run repeatable. The Screen is kept over all chunks, so one
    // may end in the middle of a sequence and the next goes on from there.
    std::mt19937 random(20260314);
    const std::string favoured = "\x1b[;0123456789?HfABCDsuKJmrhl\r\n\b\t\f\x18";
    Screen screen;
    for (int chunk = 0; chunk < 2000; ++chunk) {
        std::string bytes;
        const size_t length = random() % 64;
        for (size_t i = 0; i < length; ++i) {
            const bool pick = random() % 2 == 0;
            bytes.push_back(pick ? favoured[random() % favoured.size()]
                                 : static_cast<char>(random() % 256));
        }
        screenWrite(screen, bytes);
        // These bounds hold even while a wrap is pending, as the column then stays at 80. The
        // region has at least two rows, and the stored parameter text stays within 32 characters
        // however long the input.
        ASSERT_GE(screen.row, 1);
        ASSERT_LE(screen.row, kScreenRows);
        ASSERT_GE(screen.column, 1);
        ASSERT_LE(screen.column, kScreenColumns);
        ASSERT_GE(screen.scrollTop, 1);
        ASSERT_LT(screen.scrollTop, screen.scrollBottom);
        ASSERT_LE(screen.scrollBottom, kScreenRows);
        ASSERT_LE(screen.params.size(), 32U);
    }
}

}  // namespace
