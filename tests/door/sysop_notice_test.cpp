// The sysop's line on standard error: a logged error without a detail of its thrower still
// names its step and says what happened; nothing from outside drives the sysop's terminal.
#include "door/sysop_notice.h"

#include <gtest/gtest.h>

#include "door/door.h"

// Checks the wording of the sysop's notices and how they are cleaned for the terminal. errorNotice
// puts the detail first when there is one; otherwise it names the step from the error's location,
// with the paths held in the door, and adds what the number means. The text of the log entry
// follows in brackets. tellSysop writes a notice to standard error behind the program's name.
TEST(SysopNotice, ALoggedErrorSaysItsStepAndMeaning) {
    // Number 62 appears twice on purpose: location 30 blames the drop file and location 200 the
    // settings file.
    struct Case {
        int16_t number;
        int16_t location;
        std::string detail;
        std::string expected;
    };
    const Case cases[] = {
        {70, 300, "",
         "the player file LEXIDIE.USR: permission denied, or another node holds the file locked "
         "(TRELIS.ERR: error 70, Permission denied, in Line 300)"},
        {62, 30, "",
         "the drop file /bbs/node2/DOOR.SYS: the file ends too early (TRELIS.ERR: error 62, "
         "Input Past End, in Line 30)"},
        {62, 200, "",
         "the game's settings in node2.cfg: the file ends too early (TRELIS.ERR: error 62, Input "
         "Past End, in Line 200)"},
        {99, 0, "", "the door: Undefined error (TRELIS.ERR: error 99, Undefined error, in Line 0)"},
        {61, 240, "cannot write JOHNDOEX.001: No space left on device",
         "cannot write JOHNDOEX.001: No space left on device (TRELIS.ERR: error 61, Disk Full, in "
         "Line 240)"},
    };
    Door door;
    // The notice for location 200 quotes the settings file from here, without the switch that
    // follows it.
    door.commandLine = "node2.cfg /FD";
    door.caller.dropFilePath = "/bbs/node2/DOOR.SYS";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(errorNotice(door, c.number, c.location, c.detail), c.expected);
    }
}

TEST(SysopNotice, BytesOutsidePrintableAsciiBecomeQuestionMarks) {
    Door door;
    door.commandLine = "LOCAL";
    testing::internal::CaptureStderr();
    tellSysop(door, "door.cfg line 1: \"\x1b]0;owned\x07\xe9.SYS\"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "LEXIDIE: door.cfg line 1: \"?]0;owned??.SYS\"\n");
}
