// The sysop's keys at the console: time, level, the BBS toggles with the key legend, the
// PCBOARD marks, the display switch, sending the caller back, and keys the caller cannot reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "display/status_line.h"
#include "door/door.h"
#include "dropfile/drop_file.h"
#include "platform/files.h"
#include "support/file_faults.h"
#include "sysop_test_support.h"

namespace {

// Presses the sysop's keys inside a running prompt and checks what they did to the caller's data,
// the console rows and the drop file. Keys are queued on the harness keyboard with Enter behind
// them, the prompt takes them in order, and the harness hands back a result: -1 in the tests where
// the prompt ends by Enter, 0 where F8 sends the caller back. One harness serves a whole test, so
// table rows that depend on a starting value set it again before their keys. A call to statusClock
// before the keys gives the status rows a known state to compare with.
FileOperations& disk = testFileOperations();

const LocalTime kFiveAfterTen{2026, 3, 14, 10, 0, 5, 0};  // no 30-second refresh due

// GoogleTest builds a new fixture for each test, so nothing carries over between tests, but within
// one test the harness keeps its state from one run to the next.
class SysopKeysTest : public ::testing::Test {
  protected:
    Harness h;
    void SetUp() override {
        HarnessOptions options;
        options.start = kFiveAfterTen;
        harnessInit(h, options);
        clearScreen(h.door);
    }
    // One call is one prompt. pressInPrompt adds the Enter that ends it, so the keys listed here
    // need none, and checks that must fall between two keys need two calls.
    int run(std::vector<std::string> keys) {
        return harnessRun(h, [&](Door&) { return pressInPrompt(h, keys); });
    }
};

// The expected values count from 60 minutes and level 10. Up and down move the time by five
// minutes, so three ups give 60 + 15 = 75; right and left move the level by one, so two rights and
// a left give 11.
struct TimeLevelCase {
    const char* name;
    std::vector<std::string> keys;
    int16_t minutesRemaining;
    int32_t securityLevel;
    const char* row25Text;
};

TEST_F(SysopKeysTest, TimeAndLevelShowAtOnce) {
    const std::vector<TimeLevelCase> cases = {
        {"three ups", {kKeyUp, kKeyUp, kKeyUp}, 75, 10, " 75 "},
        {"two downs", {kKeyDown, kKeyDown}, 50, 10, " 50 "},
        {"up and down", {kKeyUp, kKeyDown}, 60, 10, " 60 "},
        {"level up twice, down once", {kKeyRight, kKeyRight, kKeyLeft}, 60, 11, "Sec(0)=11 "},
        {"level down", {kKeyLeft}, 60, 9, "Sec(0)=9 "},
    };
    for (const TimeLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes back what the row before gave. With the 15 minutes of three ups still in force,
        // two downs would end at 65 instead of 50.
        h.door.caller.timeAdjustment = 0;
        h.door.caller.securityLevel = 10;
        statusClock(h.door);
        EXPECT_EQ(run(c.keys), -1);
        EXPECT_EQ(h.door.caller.minutesRemaining, c.minutesRemaining);
        EXPECT_EQ(h.door.caller.securityLevel, c.securityLevel);
        // The blanks in the expected text close off the number, so that "Sec(0)=11 " does not also
        // match a level of 110.
        EXPECT_NE(statusRow(h, 25).find(c.row25Text), std::string::npos) << statusRow(h, 25);
    }
}

// The level keys stop where the caller's drop file can no longer take the level back.
TEST_F(SysopKeysTest, LevelKeysStopAtTheDropFilesRange) {
    // PCBOARD.SYS and USERS.SYS hold the level to 0 through 255. A level handed over outside that
    // range is left alone by a key that would move it further out, so 300 stays 300 on right,
    // while a key towards the range lands on its edge: 300 goes to 255 and -5 to 0 in one press.
    // DOOR.SYS has neither stop, so 255 becomes 256 and 0 becomes -1.
    struct Case {
        const char* name;
        DropFileKind kind;
        int32_t level;
        std::vector<std::string> keys;
        int32_t expected;
    } cases[] = {
        {"PCBOARD.SYS at its top", kDropPcboardSys, 254, {kKeyRight, kKeyRight}, 255},
        {"USERS.SYS at its bottom", kDropUsersSys, 1, {kKeyLeft, kKeyLeft}, 0},
        {"handed over too high, down", kDropPcboardSys, 300, {kKeyLeft}, 255},
        {"handed over too high, up", kDropUsersSys, 300, {kKeyRight}, 300},
        {"handed over negative, up", kDropPcboardSys, -5, {kKeyRight}, 0},
        {"DOOR.SYS past a byte", kDropDoorSys, 255, {kKeyRight}, 256},
        {"DOOR.SYS below zero", kDropDoorSys, 0, {kKeyLeft}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.door.caller.dropFileKind = c.kind;
        h.door.caller.securityLevel = c.level;
        EXPECT_EQ(run(c.keys), -1);
        EXPECT_EQ(h.door.caller.securityLevel, c.expected);
    }
}

// Twenty ups add 100 minutes to 32700, which makes 32800, past the 32767 an int16_t can hold. The
// time must stop at the top.
TEST_F(SysopKeysTest, TimeGivenNeverWrapsTheMinutesLeft) {
    h.door.caller.minutesLeft = 32700;
    statusClock(h.door);
    EXPECT_EQ(run(std::vector<std::string>(20, kKeyUp)), -1);
    EXPECT_EQ(h.door.caller.minutesRemaining, 32767);
    // A wrapped sum would be -32736 minutes, which would look like a caller whose time is up.
    EXPECT_EQ(timesSent(h, "Sorry, but your time has expired!"), 0);
}

TEST_F(SysopKeysTest, TimeGivenIsWrittenBackAndF8SendsCallerBack) {
    const std::vector<std::string> doorSys = {
        "COM1:", "38400", "8",        "1",           "38400",    "Y",        "N",
        "N",     "N",     "JOHN DOE", "SPRINGFIELD", "555-1212", "555-1212", "SECRET",
        "10",    "5",     "03/14/26", "3600",        "60",       "GR",       "24",
        "N",     "1,2",   "1",        "12/31/99",    "5",        "Z",        "0",
        "0",     "0",     "9999",     "01/01/80"};
    std::string text;
    for (const std::string& line : doorSys) text += line + "\r\n";
    writeTestFile("DOOR.SYS", text);
    // The path has to be in place before the read, because readDropFile is given the caller and
    // the kind but no file name.
    h.door.caller.dropFilePath = h.directory + "/DOOR.SYS";
    readDropFile(disk, h.door.caller, kDropDoorSys, h.door.clock->now());
    // Set after the read, so that the file's contents cannot decide it.
    h.door.caller.ansi = true;
    statusClock(h.door);

    EXPECT_EQ(run({kKeyUp, kKeyUp, kKeyUp, kKeyF8}), 0);

    EXPECT_NE(h.caller.sent.find("Thank you for using"), std::string::npos);
    std::vector<std::string> written = splitLines(readTestFile("DOOR.SYS"));
    // An assertion that stops the test, since index 18 below would lie outside a shorter list.
    ASSERT_GE(written.size(), 19u);
    EXPECT_EQ(written[18], "75");
}

// The flag is a pointer to member, so one loop can check three different fields. Columns count
// from 1: the legend opens with the 11 characters "  F3=Print[", which puts the printer's mark in
// column 12, string index 11.
struct ToggleCase {
    const char* name;
    std::string key;
    bool CallerData::*flag;
    int column;  // of the Y/N mark on the legend's second row
};

TEST_F(SysopKeysTest, BbsTogglesShowTheLegendWithTheNewMark) {
    const std::vector<ToggleCase> cases = {
        {"printer", kKeyF3, &CallerData::printerOn, 12},
        {"page bell", kKeyF4, &CallerData::pageBell, 24},
        {"caller alarm", kKeyF7, &CallerData::callerAlarm, 47},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        statusClock(h.door);
        EXPECT_EQ(run({c.key}), -1);
        EXPECT_TRUE(h.door.caller.*c.flag);
        EXPECT_TRUE(h.door.display.helpLineShown);
        EXPECT_EQ(statusRow(h, 25).substr(0, 11), "  F3=Print[");
        EXPECT_EQ(statusRow(h, 25)[c.column - 1], 'Y');
        // Pressed again while the legend is up: the legend stays, with the mark taken back.
        EXPECT_EQ(run({c.key}), -1);
        EXPECT_FALSE(h.door.caller.*c.flag);
        EXPECT_TRUE(h.door.display.helpLineShown);
        EXPECT_EQ(statusRow(h, 25)[c.column - 1], 'N');
    }
}

// The saved row must come back character for character. That works because the simulated clock
// stays within the same minute, so the time shown in the row does not change.
TEST_F(SysopKeysTest, HomeSwapsLegendAndStatusRows) {
    statusClock(h.door);
    const std::string status25 = statusRow(h, 25);
    EXPECT_EQ(run({kKeyHome}), -1);
    EXPECT_NE(statusRow(h, 25).find("F10=Chat"), std::string::npos);
    EXPECT_EQ(run({kKeyHome}), -1);
    EXPECT_EQ(statusRow(h, 25), status25);
    EXPECT_FALSE(h.door.display.helpLineShown);
}

// Entry i of marks is the state after entry i of presses, so marks needs at least as many entries
// as presses.
struct MarkCase {
    const char* name;
    DropFileKind kind;
    std::vector<std::vector<std::string>> presses;  // one prompt each
    std::vector<std::string> marks;                 // sysopFlagChar after each prompt
};

// X and N share one field: the same key again clears it to a blank, the other key replaces it. For
// DOOR.SYS and a local run the keys must change neither the field nor row 24.
TEST_F(SysopKeysTest, AltXAndAltNOnlyForThePcboardFamily) {
    const std::vector<MarkCase> cases = {
        {"DOOR.SYS", kDropDoorSys, {{kKeyAltX}, {kKeyAltN}}, {" ", " "}},
        {"local", kDropNone, {{kKeyAltX}}, {" "}},
        {"PCBOARD.SYS X on and off", kDropPcboardSys, {{kKeyAltX}, {kKeyAltX}}, {"X", " "}},
        {"PCBOARD.SYS X then N", kDropPcboardSys, {{kKeyAltX}, {kKeyAltN}}, {"X", "N"}},
        {"USERS.SYS N on and off", kDropUsersSys, {{kKeyAltN}, {kKeyAltN}}, {"N", " "}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.door.caller.dropFileKind = c.kind;
        h.door.caller.sysopFlagChar = " ";
        statusClock(h.door);
        const std::string row24 = statusRow(h, 24);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            EXPECT_EQ(run(c.presses[i]), -1);
            EXPECT_EQ(h.door.caller.sysopFlagChar, c.marks[i]);
            // Index 73 is column 74 of row 24, where the mark is shown.
            if (c.kind == kDropPcboardSys || c.kind == kDropUsersSys)
                EXPECT_EQ(statusRow(h, 24)[73], c.marks[i][0]);
            else
                EXPECT_EQ(statusRow(h, 24), row24);
        }
    }
}

TEST_F(SysopKeysTest, DisplayOffBlanksTheConsoleAndOnGivesFreshStatusRows) {
    // Coloured text goes up first, so that the blank screen checked below is the work of the key
    // and not just how the screen started.
    displayText(h.door, "Before the switch",
                {.foreground = Colour::Yellow, .background = Colour::Blue},
                {.row = 5, .column = 10}, {}, {.newLine = true});
    EXPECT_EQ(run({kKeyF9}), -1);
    EXPECT_FALSE(h.door.caller.screenDisplay);
    EXPECT_FALSE(h.door.console.screen.cursorVisible);
    // Each cell is compared with its attribute as well, because a blank left on the blue
    // background would pass a check of the text alone.
    for (int row = 1; row <= kScreenRows; ++row)
        for (int column = 1; column <= kScreenColumns; ++column)
            ASSERT_EQ(screenCell(h.door.console.screen, row, column), (Cell{' ', 0x07}))
                << row << "," << column;

    // Nothing reaches the console while it is off; the caller still gets everything.
    displayText(h.door, "While it is off", {.foreground = Colour::White}, {.row = 7, .column = 1},
                {}, {.newLine = true});
    // A status refresh is one more thing that could draw on the console, so it too is tried while
    // the display is off.
    statusClock(h.door);
    EXPECT_FALSE(screenContains(h.door.console.screen, "While it is off"));
    EXPECT_FALSE(screenContains(h.door.console.screen, "HOME=Help"));
    EXPECT_TRUE(screenContains(h.callerScreen, "While it is off"));

    EXPECT_EQ(run({kKeyF9}), -1);
    EXPECT_TRUE(h.door.caller.screenDisplay);
    // Switching on does not bring back old output: neither the text from before the switch nor
    // that sent while it was off appears in rows 1 to 23.
    for (int row = 1; row <= 23; ++row)
        EXPECT_EQ(screenRowText(h.door.console.screen, row), std::string(80, ' ')) << row;
    EXPECT_NE(statusRow(h, 24).find("JOHN DOE"), std::string::npos);
    EXPECT_NE(statusRow(h, 25).find("HOME=Help"), std::string::npos);
    EXPECT_NE(statusRow(h, 25).find("10:00"), std::string::npos);
    // The text checks would pass on rows drawn in the wrong colours, so one cell's attribute is
    // looked at too.
    EXPECT_EQ(screenCell(h.door.console.screen, 25, 40).attr, 0x70);

    // The game's next output lands in the text area again.
    displayText(h.door, "After the switch", {.foreground = Colour::White}, {.row = 3, .column = 1});
    EXPECT_EQ(screenRowText(h.door.console.screen, 3).substr(0, 16), "After the switch");
}

TEST_F(SysopKeysTest, CallerBytesNeverReachSysopActions) {
    h.door.caller.dropFileKind = kDropPcboardSys;
    statusClock(h.door);
    const std::string row24 = statusRow(h, 24);
    const std::string row25 = statusRow(h, 25);
    // Cursor up and F1 as a terminal sends them, PC scan codes after a NUL, and the high bytes.
    std::string bytes = "\x1b[A\x1bOP\x1b[15~";
    // The length of 12 is needed: without it the string would end at its first NUL and be empty.
    bytes += std::string("\0H\0D\0-\0?\0B\0C", 12);
    for (int b = 128; b <= 255; ++b) bytes += static_cast<char>(b);
    bytes += "\r";
    // The bytes go in on the caller's line and not on the console keyboard, which is the
    // difference this test is about.
    lineQueueInput(h.door.line, bytes);

    // Uses typedLine and not run, which would add an Enter from the console; here the caller's own
    // carriage return ends the prompt.
    EXPECT_EQ(harnessRun(h, [](Door& door) { return typedLine(door); }), -1);

    EXPECT_EQ(h.door.state.inputBuffer, "");  // terminal keys and scan codes type nothing
    EXPECT_EQ(h.door.caller.timeAdjustment, 0);
    EXPECT_EQ(h.door.caller.securityLevel, 10);
    EXPECT_EQ(h.door.caller.sysopFlagChar, " ");
    EXPECT_TRUE(h.door.caller.screenDisplay);
    EXPECT_FALSE(h.door.caller.printerOn);
    EXPECT_FALSE(h.door.display.helpLineShown);
    EXPECT_FALSE(h.door.state.chatActive);
    EXPECT_EQ(timesSent(h, "Sysop"), 0);
    EXPECT_EQ(statusRow(h, 24), row24);
    EXPECT_EQ(statusRow(h, 25), row25);
}

}  // namespace
