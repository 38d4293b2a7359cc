// DORINFOx.DEF and GTUSER.BBS.
#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

const std::vector<std::string> kDorinfoLines = {"  THE BBS ",      "SYSOP", "NAME", "COM0",
                                                "9600 BAUD,N,8,1", "0",     "JOHN", "DOE",
                                                "SPRINGFIELD",     "1",     "100",  "45"};

}  // namespace

// COM0 marks the call local; it does not make the caller the sysop.
TEST(DorinfoDef, ALocalCallReadAndWrittenBack) {
    TempDirectory dir;
    dir.write("DORINFO1.DEF", joinLines(kDorinfoLines));
    CallerData c = callerFor(dir, "DORINFO1.DEF");
    readDropFile(disk, c, kDropDorinfoDef, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "6"},
        {"bbsName", c.bbsName, "THE BBS"},
        {"comPort", num(c.comPort), "0"},
        {"marksLocal", num(dropFileMarksLocal(c)), "1"},
        {"isSysop", flag(c.isSysop), "off"},
        {"baudText", c.baudText, "LOCAL"},
        {"lockedRateText", c.lockedRateText, "LOCAL"},
        {"userName", c.userName, "JOHN DOE"},
        {"firstName", c.firstName, "JOHN"},
        {"lastName", c.lastName, "DOE"},
        {"colour", flag(c.colour), "on"},
        {"securityLevel", num(c.securityLevel), "100"},
        {"minutesLeft", num(c.minutesLeft), "45"},
        {"node", num(c.node), "1"},
        {"logonTime", c.logonTime, "14:05"},
        {"timesOn", num(c.timesOn), "1"},
        {"lastDateOn", c.lastDateOn, "01-01-80"},
    });
    c.minutesRemaining = 30;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    std::vector<std::string> expected = kDorinfoLines;
    // A number that is not negative is written with a blank in front, in the place of its sign.
    expected[11] = " 30";
    EXPECT_EQ(dir.read("DORINFO1.DEF"), joinLines(expected));
}

TEST(DorinfoDef, ARemoteCallKeepsItsPortAndLine13) {
    TempDirectory dir;
    std::vector<std::string> lines = kDorinfoLines;
    lines[3] = "COM2";
    lines[9] = "0";
    lines.push_back("EXTRA");
    dir.write("DORINFO3.DEF", joinLines(lines));
    CallerData c = callerFor(dir, "DORINFO3.DEF");
    readDropFile(disk, c, kDropDorinfoDef, kTestNow);
    EXPECT_EQ(c.comPort, 2);
    EXPECT_FALSE(dropFileMarksLocal(c));
    EXPECT_EQ(c.baudText, "9600");
    EXPECT_EQ(c.node, 3);
    EXPECT_FALSE(c.colour);
    c.minutesRemaining = -3;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    // The minus sign takes the place of the blank, so -3 is written without one.
    lines[11] = "-3";
    EXPECT_EQ(dir.read("DORINFO3.DEF"), joinLines(lines));
}

namespace {

// Port and node are set before the read because the line has no field for them, and the read must
// leave them as they are.
CallerData readGtuser(const TempDirectory& dir, const std::string& line, const LocalTime& now) {
    dir.write("GTUSER.BBS", line + "\r\n");
    CallerData c = callerFor(dir, "GTUSER.BBS");
    c.comPort = 2;  // from the door configuration
    c.node = 4;
    readDropFile(disk, c, kDropGtuserBbs, now);
    return c;
}

}  // namespace

// The minutes left count from the logon: 45 were granted at 13:55 and it is now 14:05, so 35
// remain. In "2400,9600" the first speed is the locked rate and the second the caller's.
TEST(GtuserBbs, ReadsTheFieldsBetweenItsSpaces) {
    TempDirectory dir;
    const std::string line = "a JOHN DOE X 2400,9600 ANSI 03-14-93 60 45 SY 13:55";
    const CallerData c = readGtuser(dir, line, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "9"},
        {"securityLevel", num(c.securityLevel), "26"},
        {"userName", c.userName, "JOHN DOE"},
        {"isSysop", flag(c.isSysop), "on"},
        {"lockedRateText", c.lockedRateText, "2400"},
        {"baudText", c.baudText, "9600"},
        {"colour", flag(c.colour), "on"},
        {"lastDateOn", c.lastDateOn, "03-14-93"},
        {"logonTime", c.logonTime, "13:55"},
        {"minutesLeft", num(c.minutesLeft), "35"},
        {"comPort", num(c.comPort), "2"},
        {"node", num(c.node), "4"},
    });
    // Never rewritten.
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    EXPECT_EQ(dir.read("GTUSER.BBS"), line + "\r\n");
}

// Letters count downwards: z is 1 up to a at 26, Z is 27 up to A at 52, 9 is 53 up to 0 at 62, and
// the other character tried, #, gives 63.
TEST(GtuserBbs, SecurityLettersLocalCallsAndLogonBeforeMidnight) {
    TempDirectory dir;
    struct Case {
        char letter;
        int32_t security;
    } letters[] = {{'a', 26}, {'z', 1}, {'A', 52}, {'Z', 27}, {'0', 62}, {'9', 53}, {'#', 63}};
    for (const Case& test : letters) {
        // A semicolon in the place of the last name stands for none and is read as a single blank.
        const std::string line =
            std::string(1, test.letter) + " JOHN ; X LOCAL NG 03-14-93 60 45 x 14:00";
        const CallerData c = readGtuser(dir, line, kTestNow);
        EXPECT_EQ(c.securityLevel, test.security) << test.letter;
        EXPECT_EQ(c.lastName, " ");
        EXPECT_EQ(c.baudText, "LOCAL");
        EXPECT_TRUE(dropFileMarksLocal(c));
        EXPECT_FALSE(c.colour);
        EXPECT_FALSE(c.isSysop);
    }
    // From 23:50 to 0:10 is 20 minutes across midnight, which leaves 45 - 20 = 25. A plain
    // subtraction of the two times would come out negative.
    const CallerData late = readGtuser(dir, "a JOHN DOE X 2400 ANSI 03-14-93 60 45 x 23:50",
                                       LocalTime{1993, 3, 13, 0, 10, 0, 0});
    EXPECT_EQ(late.minutesLeft, 25);
}

// The lines break off at different points, the last one after the 60, and each must end in the
// same error location, 45, with no fields taken from a line that is too short.
TEST(GtuserBbs, ALineWithTooFewSpacesIsARunTimeError) {
    TempDirectory dir;
    for (const char* line : {"", "a JOHN DOE", "a JOHN DOE X 2400 ANSI 03-14-93 60"}) {
        dir.write("GTUSER.BBS", std::string(line) + "\r\n");
        CallerData c = callerFor(dir, "GTUSER.BBS");
        try {
            readDropFile(disk, c, kDropGtuserBbs, kTestNow);
            // Records the failure without leaving the test, so the remaining lines are still
            // tried.
            ADD_FAILURE() << line;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.location, 45) << line;
        }
    }
}
