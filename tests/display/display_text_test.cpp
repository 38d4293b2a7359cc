// The bytes the caller receives for a print, byte for byte, and the shared cursor.
#include <gtest/gtest.h>

#include "display/display.h"
#include "door/door.h"
#include "platform/line.h"
#include "support/harness.h"

namespace {

// Escape is a string of its own, so expected byte strings can be put together with + from named
// parts and read in the order the caller receives them.
const std::string E = "\x1b";

// The two fragments make one sequence: `fore` brings the bracket, the brightness or blink and a
// trailing semicolon, `back` the background and the closing m. "[0;36;" and "40m" give
// ESC[0;36;40m.
std::string sgrOf(const char* fore, const char* back) {
    return E + fore + back;
}
// The attribute reset, expected between differently marked parts of a rendering and at the end of
// a print to an ANSI caller.
const std::string R = E + "[0m";

// One print and both its renderings: `coloured` with the colour sequences, `plain` with the markup
// taken out and no sequences at all.
struct MarkupCase {
    const char* name;
    std::string text;
    ColourPair colours;
    bool blink;
    std::string coloured;
    std::string plain;
};

class MarkupTest : public ::testing::Test {
  protected:
    // Rendering only returns strings, so a bare Door with the two caller flags is enough here; no
    // harness or console is set up.
    Door door;
    void SetUp() override {
        door.caller.ansi = true;
        door.caller.colour = true;
    }
};

TEST_F(MarkupTest, RenderingsTable) {
    // In the "span" row the text and the } span are both bright white on black, so this sequence
    // comes three times with a reset between: a span is opened and closed even when the colour
    // stays the same.
    const std::string w15 = sgrOf("[1;37;", "40m");
    // The sequences carry the rules. An @ span is bright cyan (1;36) and a * before it makes it
    // dark (0;36). Blinking joins a dark colour in one sequence (0;5;33) but follows a bright one
    // as a second (1;36, then 5;36). A code character without a partner stays in the text.
    // Foreground 20 comes out as bright white, and a light background as black.
    const MarkupCase cases[] = {
        {"plain text",
         "abc",
         {Colour::LightGray, Colour::Black},
         false,
         sgrOf("[0;37;", "40m") + "abc",
         "abc"},
        {"span",
         "(}2})",
         {Colour::White, Colour::Black},
         false,
         w15 + "(" + R + w15 + "2" + R + w15 + ")",
         "(2)"},
        {"dark prefix",
         "a*@b@c",
         {Colour::LightGray, Colour::Black},
         false,
         sgrOf("[0;37;", "40m") + "a" + R + sgrOf("[0;36;", "40m") + "b" + R +
             sgrOf("[0;37;", "40m") + "c",
         "abc"},
        {"blink prefix above 8",
         "%@x@",
         {Colour::LightGray, Colour::Black},
         false,
         sgrOf("[0;37;", "40m") + R + sgrOf("[1;36;", "40m") + sgrOf("[5;36;", "40m") + "x" + R +
             sgrOf("[0;37;", "40m"),
         "x"},
        {"dark and blinking",
         "*%{y{",
         {Colour::LightGray, Colour::Black},
         false,
         sgrOf("[0;37;", "40m") + R + sgrOf("[0;5;33;", "40m") + "y" + R + sgrOf("[0;37;", "40m"),
         "y"},
        {"lone code character",
         "a@b",
         {Colour::LightGray, Colour::Black},
         false,
         sgrOf("[0;37;", "40m") + "a@b",
         "a@b"},
        // The inner span ends in the base colour: the rules are textual.
        {"nested spans",
         "@a{b{c@",
         {Colour::LightGray, Colour::Blue},
         false,
         sgrOf("[0;37;", "44m") + R + sgrOf("[1;36;", "44m") + "a" + R + sgrOf("[1;33;", "44m") +
             "b" + R + sgrOf("[0;37;", "44m") + "c" + R + sgrOf("[0;37;", "44m"),
         "abc"},
        {"whole text blinks below 8, bright reset",
         "hi",
         {Colour::Green, Colour::Black},
         true,
         sgrOf("[0;5;32;", "40m") + "hi",
         "hi"},
        {"whole text blinks above 8",
         "hi",
         {Colour::LightRed, Colour::Black},
         true,
         sgrOf("[1;31;", "40m") + sgrOf("[5;31;", "40m") + "hi",
         "hi"},
        {"out-of-range colours",
         "z",
         {static_cast<Colour>(20), Colour::LightBlue},
         false,
         sgrOf("[1;37;", "40m") + "z",
         "z"},
    };
    for (const MarkupCase& c : cases) {
        // The last argument suppresses the markup; it is false here so that the codes take effect.
        Rendering r =
            renderMarkup(door, c.text, c.colours, {.blink = c.blink, .markup = true}, false);
        // The loop goes on after a mismatch, so the case's name is what tells the failing row.
        EXPECT_EQ(r.coloured, c.coloured) << c.name;
        EXPECT_EQ(r.plain, c.plain) << c.name;
    }
}

TEST_F(MarkupTest, MarkupOffAndSuppressedLeaveCodesInPlace) {
    // The empty style leaves markup off, so the codes and the % prefix are all kept as text.
    EXPECT_EQ(renderMarkup(door, "%}E}", {.foreground = Colour::LightGray}, {}, false).plain,
              "%}E}");
    // Here markup is on but suppressed by the last argument: the codes stay, while the text's own
    // colour is still sent ahead of them.
    Rendering suppressed =
        renderMarkup(door, "}E}", {.foreground = Colour::LightGray}, {.markup = true}, true);
    EXPECT_EQ(suppressed.coloured, sgrOf("[0;37;", "40m") + "}E}");
}

TEST_F(MarkupTest, ColourOffGivesBrightWhiteOnBlack) {
    door.caller.colour = false;
    // Both halves of the pair are replaced: the red background, 41 elsewhere, must come out as 40.
    EXPECT_EQ(sgr(door, {.foreground = Colour::Blue, .background = Colour::Red}),
              sgrOf("[1;37;", "40m"));
}

class DisplayTextTest : public ::testing::Test {
  protected:
    Harness h;
    void SetUp() override { harnessInit(h); }
    // Hands over what was sent since the last call and empties the buffer, so each expectation
    // covers only the prints after the previous one. A bare call drops the bytes of the setup
    // steps.
    std::string sent() {
        std::string s = h.caller.sent;
        h.caller.sent.clear();
        return s;
    }
};

TEST_F(DisplayTextTest, PositionedColouredTextAdvancesTheCursor) {
    displayText(h.door, "abc", {.foreground = Colour::LightGray}, {.row = 5, .column = 10},
                {.markup = true});
    // The order is fixed: position, colour, text, reset. Three characters from column 10 leave the
    // shared cursor at column 13.
    EXPECT_EQ(sent(), E + "[5;10f" + sgrOf("[0;37;", "40m") + "abc" + R);
    EXPECT_EQ(h.door.display.cursorColumn, 13);
    EXPECT_EQ(screenCell(h.door.console.screen, 5, 10).ch, 'a');
    EXPECT_EQ(screenCell(h.door.console.screen, 5, 10).attr, 0x07);
}

TEST_F(DisplayTextTest, ColourOffSendsPlainWithPositionAndReset) {
    h.door.caller.colour = false;
    displayText(h.door, "{x{", {.foreground = Colour::Yellow}, {.row = 2, .column = 3},
                {.markup = true}, {.beep = true});
    // Without colour the plain rendering goes out, with no colour sequence, but the position and
    // the closing reset remain; the beep comes last.
    EXPECT_EQ(sent(), E + "[2;3f" + "x" + R + "\a");
}

TEST_F(DisplayTextTest, AnsiOffSendsPlainOnlyButPlacesTheConsoleText) {
    h.door.caller.ansi = false;
    displayText(h.door, "hello", {.foreground = Colour::LightGray}, {.row = 4},
                {.centred = true, .markup = true});
    EXPECT_EQ(sent(), "") << "kept in the page until the caller is asked something";
    // Five characters centred in 80 columns start at (80 - 5) / 2 = 37, rounded down, and the
    // cursor ends just behind them.
    EXPECT_EQ(h.door.display.cursorColumn, 37 + 5);
    EXPECT_EQ(screenCell(h.door.console.screen, 4, 37).ch, 'h');
    updatePlainCaller(h.door);
    // Only row 4 was written, so no empty lines stand for rows 1 to 3; 36 blanks bring the text to
    // column 37.
    EXPECT_EQ(sent(), std::string(36, ' ') + "hello\r\n");
}

// A caller without ANSI gets its page's changed rows before each prompt, in order, each a
// whole line: a label with its value, markup as the coloured rendering shows it, no frame
// pieces; the prompt's row last, without a line end; an unchanged row is not sent again.
TEST_F(DisplayTextTest, AnsiOffGetsTheChangedRowsBeforeEachPrompt) {
    h.door.caller.ansi = false;
    // The clear is held back too: its form feed is expected at the head of the first prompt's
    // bytes, after the buffer has been emptied here.
    clearScreen(h.door);
    sent();
    const std::string block = "\xdb";
    // Blocks at columns 36 and 80 act as a frame. The first must reach the caller as a blank that
    // keeps the columns in line, the second must leave nothing at the row's end.
    for (int row = 1; row <= 3; ++row) {
        displayText(h.door, block, {.foreground = Colour::Blue}, {.row = row, .column = 36});
        displayText(h.door, block, {.foreground = Colour::Blue}, {.row = row, .column = 80});
    }
    // The * inside the first span is text, not a prefix, although a code character follows it.
    // Codes take no column, so the row reads (*) from column 38.
    displayText(h.door, "({*{) or ({I{)nstructions", {.foreground = Colour::LightCyan},
                {.row = 1, .column = 38}, {.markup = true});
    displayText(h.door, "Total Score   ...", {.foreground = Colour::LightMagenta},
                {.row = 2, .column = 7});
    displayText(h.door, "[      Mins Remaining ]", {.foreground = Colour::LightCyan},
                {.row = 2, .column = 39});
    // Written over the blanks of the label just printed: the bracket is at column 39, so 45 at
    // column 42 leaves two blanks on either side.
    displayText(h.door, "45", {.foreground = Colour::White}, {.row = 2, .column = 42});
    displayText(h.door, "Change Which Dice: ", {.foreground = Colour::LightCyan},
                {.row = 3, .column = 40});
    EXPECT_EQ(sent(), "");
    beginCallerPrompt(h.door);
    EXPECT_EQ(sent(), "\f" + std::string(37, ' ') + "(*) or (I)nstructions\r\n" +
                          "      Total Score   ..." + std::string(15, ' ') +
                          "[  45  Mins Remaining ]\r\n" + std::string(39, ' ') +
                          "Change Which Dice: ");
    displayText(h.door, "x", {.foreground = Colour::White});
    EXPECT_EQ(sent(), "x") << "the echo goes out at once";
    newLines(h.door, 1);
    endCallerPrompt(h.door);
    sent();
    displayText(h.door, "44", {.foreground = Colour::White}, {.row = 2, .column = 42});
    displayText(h.door, "Change Which Dice: ", {.foreground = Colour::LightCyan},
                {.row = 3, .column = 40});
    beginCallerPrompt(h.door);
    // No form feed, as nothing was cleared since, and no row 1, as nothing was printed on it. Row
    // 2 is sent whole for one changed digit.
    EXPECT_EQ(sent(), "      Total Score   ..." + std::string(15, ' ') +
                          "[  44  Mins Remaining ]\r\n" + std::string(39, ' ') +
                          "Change Which Dice: ");
    endCallerPrompt(h.door);
}

// A caller without ANSI is placed by forward motion from where its cursor stands: after
// "ab" printed at row 5, column 10.
TEST_F(DisplayTextTest, AnsiOffReachesEachPositionGoingForward) {
    struct Case {
        const char* name;
        std::string text;
        int16_t row, column;
        std::string expected;
    };
    // The cursor stands at column 12 after "ab". Column 20 is thus 8 blanks away; row 7, column 3
    // takes two line ends and 2 blanks; column 4 is already passed, so it takes a new line and 3
    // blanks.
    const std::vector<Case> cases = {
        {"same row, later column: blanks", "x", 5, 20, std::string(8, ' ') + "x"},
        {"same row, where the cursor stands", "x", 5, 12, "x"},
        {"later row: line feeds, blanks", "x", 7, 3, "\r\n\r\n  x"},
        {"same row, earlier column: a new line", "x", 5, 4, "\r\n   x"},
        {"earlier row: a new line", "x", 2, 1, "\r\nx"},
        {"frame pieces behind the cursor: left out", "\xdb\xdc ", 2, 1, ""},
        {"frame pieces ahead: sent", "\xdb", 6, 2, "\r\n \xdb"},
        {"unplaced text: where the cursor stands", "x", 0, 0, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.door.caller.ansi = false;
        beginCallerPrompt(h.door);  // while a prompt waits, prints go out as they come
        clearScreen(h.door);
        displayText(h.door, "ab", {.foreground = Colour::LightGray}, {.row = 5, .column = 10});
        // Drops the bytes of the clear and of "ab", which went out at once because the prompt is
        // already open.
        sent();
        displayText(h.door, c.text, {.foreground = Colour::LightGray},
                    {.row = c.row, .column = c.column});
        EXPECT_EQ(sent(), c.expected);
        endCallerPrompt(h.door);
    }
}

TEST_F(DisplayTextTest, AnsiOffStartsANewLineAfterTheLastColumn) {
    h.door.caller.ansi = false;
    beginCallerPrompt(h.door);
    clearScreen(h.door);
    displayText(h.door, "z", {.foreground = Colour::LightGray}, {.row = 1, .column = 80});
    sent();
    // Column 80 has been used, so going forward it can only be reached on a new line, after 79
    // blanks.
    displayText(h.door, "y", {.foreground = Colour::LightGray}, {.row = 1, .column = 80});
    EXPECT_EQ(sent(), "\r\n" + std::string(79, ' ') + "y");
    endCallerPrompt(h.door);
}

TEST_F(DisplayTextTest, CentringAndTheEightyColumnClamp) {
    // The start is (80 - length) / 2, rounded down but at least 1: 70 gives 5, 10 gives 35, and 79
    // gives 0, raised to 1. The column passed in is not used.
    struct {
        size_t length;
        int16_t startColumn;
    } cases[] = {{70, 5}, {79, 1}, {80, 1}, {78, 1}, {10, 35}};
    for (auto c : cases) {
        displayText(h.door, std::string(c.length, 'x'), {.foreground = Colour::LightGray},
                    {.row = 1, .column = 1}, {.centred = true, .markup = true});
        std::string position = E + "[1;" + std::to_string(c.startColumn) + "f";
        EXPECT_EQ(sent().substr(0, position.size()), position) << c.length;
    }
    // Text longer than the row is not centred: it starts at the column given, and the cursor stops
    // at 80 instead of running past it.
    displayText(h.door, std::string(81, 'y'), {.foreground = Colour::LightGray},
                {.row = 1, .column = 30}, {.centred = true, .markup = true});
    EXPECT_EQ(sent().substr(0, 7), E + "[1;30f");
    EXPECT_EQ(h.door.display.cursorColumn, 80);
}

TEST_F(DisplayTextTest, LetterCaseAndRowClamp) {
    // Row 30 is brought down to 23, the last text row.
    displayText(h.door, "MiXed", {.foreground = Colour::LightGray}, {.row = 30, .column = 1}, {},
                {.letterCase = LetterCase::Lower});
    EXPECT_EQ(sent(), E + "[23;1f" + sgrOf("[0;37;", "40m") + "mixed" + R);
    displayText(h.door, "MiXed", {.foreground = Colour::LightGray}, {.row = 1, .column = 1}, {},
                {.letterCase = LetterCase::Upper});
    EXPECT_NE(sent().find("MIXED"), std::string::npos);
}

TEST_F(DisplayTextTest, LocalModeSendsNothing) {
    h.door.caller.localMode = true;
    // Beep and new line are asked for as well, since they must be held back from the caller like
    // the text; the console still draws.
    displayText(h.door, "abc", {.foreground = Colour::LightGray}, {.row = 1, .column = 1},
                {.markup = true}, {.beep = true, .newLine = true});
    EXPECT_EQ(sent(), "");
    EXPECT_EQ(screenCell(h.door.console.screen, 1, 1).ch, 'a');
}

TEST_F(DisplayTextTest, NewLinesStopAtRowTwentyThree) {
    h.door.display.cursorRow = 22;
    h.door.display.cursorColumn = 40;
    newLines(h.door, 3);
    EXPECT_EQ(h.door.display.cursorRow, 23);
    EXPECT_EQ(h.door.display.cursorColumn, 1);
    // Two moves past row 23 each send one more line break.
    EXPECT_EQ(sent(), "\r\n\r\n\r\n\r\n\r\n");
    // With a carriage return in the input buffer, a move past row 23 sends a single line break,
    // not two.
    h.door.state.inputBuffer = "\r";
    newLines(h.door, 1);
    EXPECT_EQ(sent(), "\r\n");
    newLines(h.door, 0);
    EXPECT_EQ(sent(), "");
}

TEST_F(DisplayTextTest, ClearScreenReducesTheBackground) {
    h.door.display.cursorRow = 23;
    h.door.display.cursorColumn = 23;
    clearScreen(h.door, static_cast<Colour>(20));  // blinking red, as an attribute's colour
    // Colour 20 is reduced to its low three bits, 4, which is red: 41 for the caller and 0x4F,
    // bright white on red, in the console's cells.
    EXPECT_EQ(sent(), sgrOf("[1;37;", "41m") + E + "[2J");
    EXPECT_EQ(h.door.display.cursorRow, 1);
    EXPECT_EQ(h.door.display.cursorColumn, 1);
    EXPECT_EQ(screenCell(h.door.console.screen, 10, 10).attr, 0x4F);
    // The status rows are drawn again after the clear.
    EXPECT_EQ(screenCell(h.door.console.screen, 25, 60).ch, 'H');
    h.door.caller.ansi = false;
    clearScreen(h.door);
    updatePlainCaller(h.door);
    // The cleared page has no rows to send, so the form feed stands alone.
    EXPECT_EQ(sent(), "\f");
}

// The reverse of local mode: the console's cell stays blank while the caller still gets the print.
TEST_F(DisplayTextTest, ConsoleOffGetsNothing) {
    h.door.caller.screenDisplay = false;
    displayText(h.door, "abc", {.foreground = Colour::LightGray}, {.row = 3, .column = 3},
                {.markup = true});
    EXPECT_EQ(screenCell(h.door.console.screen, 3, 3).ch, ' ');
    EXPECT_FALSE(sent().empty());
}

}  // namespace
