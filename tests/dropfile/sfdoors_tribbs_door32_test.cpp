// SFDOORS.DAT, TRIBBS.SYS and DOOR32.SYS.
#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "support/file_faults.h"

namespace {

// Each format is written to a temporary directory, read into a CallerData and checked field by
// field. The caller is then written back, and the whole file is compared with the original text,
// changed just in the lines the door may update. Lines the door does not understand must therefore
// survive with their blanks and line ends. The fields come from the file, from the test clock or
// from a fixed value, and the expected tables mix all three.
FileOperations& disk = testFileOperations();

}  // namespace

TEST(SfdoorsDat, ALocalCallReadAndWrittenBack) {
    TempDirectory dir;
    const std::vector<std::string> lines = {
        "12",      "JOHN DOE", "SECRET",   "JOHN",        "0",   "2",    "60",
        "4000000", "K9",       "true",     "50",          "5",   "7",    "90",
        "34500",   "123456",   "K17",      "K18",         "K19", "K20",  "TRUE",
        "K22",     "K23",      "3",        "99",          "3",   "1000", "100",
        "1200",    "3400",     "555-1234", "SPRINGFIELD", "K33"};
    dir.write("SFDOORS.DAT", joinLines(lines));
    CallerData c = callerFor(dir, "SFDOORS.DAT");
    readDropFile(disk, c, kDropSfdoorsDat, kTestNow);
    // 34500 seconds are 9 hours and 2100 seconds, thus "9:35" with no leading zero. logonMinute
    // does not follow from it: 845 is 14 * 60 + 5, the test clock. The last date on is the clock's
    // day too.
    expectFields({
        {"kind", num(c.dropFileKind), "7"},
        {"userRecord", num(c.userRecord), "12"},
        {"firstName", c.firstName, "JOHN"},
        {"baudText", c.baudText, "LOCAL"},
        {"comPort", num(c.comPort), "2"},
        {"minutesLeft", num(c.minutesLeft), "60"},
        {"ansi", flag(c.ansi), "on"},
        {"colour", flag(c.colour), "on"},
        {"securityLevel", num(c.securityLevel), "50"},
        {"timeAllowed", num(c.timeAllowed), "90"},
        {"logonSeconds", num(c.logonSeconds), "34500"},
        {"logonTime", c.logonTime, "9:35"},
        {"logonMinute", num(c.logonMinute), "845"},
        {"errorCorrected", flag(c.errorCorrected), "on"},
        {"node", num(c.node), "3"},
        {"lastDateOn", c.lastDateOn, "03-12-93"},
        {"timesOn", num(c.timesOn), "1"},
        {"city", c.city, "SPRINGFIELD"},
    });
    c.minutesRemaining = 41;
    c.securityLevel = 60;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    std::vector<std::string> expected = lines;
    expected[6] = "41";
    expected[10] = "60";
    EXPECT_EQ(dir.read("SFDOORS.DAT"), joinLines(expected));
}

TEST(TribbsSys, LinesTakenAsReadExceptFour) {
    TempDirectory dir;
    const std::vector<std::string> lines = {
        "1",    "JOHN DOE ", "SECRET",       "100",      " Y ",     "Y",
        "60",   "555-1234",  " SPRINGFIELD", "01/01/70", "2",       "1",
        "2400", "0",         " K15 ",        " Y",       "THE BBS", " SYSOP NAME "};
    dir.write("TRIBBS.SYS", joinLines(lines));
    CallerData c = callerFor(dir, "TRIBBS.SYS");
    readDropFile(disk, c, kDropTribbsSys, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "10"},
        {"isSysop", flag(c.isSysop), "on"},
        {"userName", c.userName, "JOHN DOE "},
        {"firstName", c.firstName, "JOHN"},
        {"expertText", c.expertText, "Y"},
        {"ansi", flag(c.ansi), "on"},
        {"colour", flag(c.colour), "off"},
        {"city", c.city, " SPRINGFIELD"},
        {"node", num(c.node), "2"},
        {"comPort", num(c.comPort), "1"},
        {"baudText", c.baudText, "2400"},
        {"lockedRateText", c.lockedRateText, "2400"},
        {"errorCorrected", flag(c.errorCorrected), "on"},
        {"sysopName", c.sysopName, "SYSOP NAME"},
        {"logonTime", c.logonTime, "14:05"},
        {"lastDateOn", c.lastDateOn, "01-01-80"},
    });
    c.minutesRemaining = 52;
    c.ansi = false;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    std::vector<std::string> expected = lines;
    expected[5] = "N";
    expected[6] = "52";
    EXPECT_EQ(dir.read("TRIBBS.SYS"), joinLines(expected));

    std::vector<std::string> local = lines;
    local[12] = "0";
    dir.write("TRIBBS.SYS", joinLines(local));
    CallerData l = callerFor(dir, "TRIBBS.SYS");
    readDropFile(disk, l, kDropTribbsSys, kTestNow);
    EXPECT_EQ(l.baudText, "LOCAL");
    EXPECT_EQ(l.lockedRateText, "LOCAL");
}

// LOCAL follows from comm type 0 and not from the speed, as the second case has speed "0" with
// type 2 and keeps it. Emulations 1, 2 and 4 all turn ANSI and colour on, and 0 turns both off. A
// node of 0 is read as 1.
TEST(Door32Sys, ReadAsItsWritersWriteIt) {
    struct Case {
        const char* name;
        std::string text;
        int16_t commType;
        int32_t commHandle;
        const char* baudText;
        bool ansi;
        int16_t node;
    } cases[] = {
        {"telnet, CR LF",
         joinLines({"2", "5", "38400", "Mystic 1.12", "1", "John Doe", "JD", "50", "60", "1", "3"}),
         2, 5, "38400", true, 3},
        {"LF, 12th blank line, node 0",
         joinLines({"2", "-1", "0", "BBS", "7", "John Doe", "JD", "50", "60", "0", "0", ""}, "\n"),
         2, -1, "0", false, 1},
        {"local", joinLines({"0", "0", "0", "BBS", "1", "SysOp", "", "255", "999", "2", "1"}), 0, 0,
         "LOCAL", true, 1},
        {"serial", joinLines({"1", "4", "19200", "BBS", "2", "Jane", "J", "20", "30", "4", "2"}), 1,
         4, "19200", true, 2},
    };
    for (const Case& test : cases) {
        TempDirectory dir;
        // The file is in lower case and the caller asks for it in upper case, so both the read and
        // the rewrite must find this one.
        dir.write("door32.sys", test.text);
        CallerData c = callerFor(dir, "DOOR32.SYS");
        readDropFile(disk, c, kDropDoor32Sys, kTestNow);
        EXPECT_EQ(c.dropFileKind, kDropDoor32Sys) << test.name;
        EXPECT_EQ(c.commType, test.commType) << test.name;
        EXPECT_EQ(c.commHandle, test.commHandle) << test.name;
        EXPECT_EQ(c.baudText, test.baudText) << test.name;
        EXPECT_EQ(c.ansi, test.ansi) << test.name;
        EXPECT_EQ(c.colour, test.ansi) << test.name;
        EXPECT_EQ(c.node, test.node) << test.name;
        ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
        // The text must return byte for byte: the node "0" that was read as 1, the lone line feeds
        // and the blank 12th line all stay.
        EXPECT_EQ(dir.read("door32.sys"), test.text) << test.name;
    }
    TempDirectory dir;
    dir.write("DOOR32.SYS",
              joinLines({"2", "5", "38400", "BBS", "1", "John Doe", "JD", "50", "60", "1", "3"}));
    CallerData c = callerFor(dir, "DOOR32.SYS");
    readDropFile(disk, c, kDropDoor32Sys, kTestNow);
    // comPort is 1 although the file has comm type 2 and handle 5, so the handle is not taken for
    // a port number.
    expectFields({
        {"userName", c.userName, "John Doe"},
        {"alias", c.alias, "JD"},
        {"userRecord", num(c.userRecord), "1"},
        {"isSysop", flag(c.isSysop), "on"},
        {"securityLevel", num(c.securityLevel), "50"},
        {"minutesLeft", num(c.minutesLeft), "60"},
        {"comPort", num(c.comPort), "1"},
        {"logonTime", c.logonTime, "14:05"},
    });
}
