// DOOR.SYS and USERINFO.DAT: read into the caller, written back after a run.
#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

// Reads DOOR.SYS and USERINFO.DAT into a caller and checks what a later write puts back. The read
// fills minutesLeft and the write takes minutesRemaining, so each test sets the second before it
// writes. Files are compared whole, which catches a line that was reformatted although the door
// had not changed it. USERINFO.DAT relies on a DOOR.SYS in the same directory, and its read takes
// in both.
FileOperations& disk = testFileOperations();

std::vector<std::string> doorSysLines() {
    return {"COM2:",       "38400",
            "8",           "3",
            "115200",      "Y",
            "N",           "Y",
            "N",           "JOHN DOE",
            "SPRINGFIELD", "555-1234",
            "555-9876",    "SECRET",
            "110",         "42",
            "03/14/93",    "3600",
            "60",          "GR",
            "24",          "Y",
            "1,2,3",       "  2",
            "12/31/99",    "1",
            "Z",           "5",
            "7",           "100",
            "1000",        "01/01/70",
            "C:\\BBS\\",   "C:\\BBS\\FILES",
            "SYSOP",       "JD",
            "00:05",       "Y",
            "Y",           "Y",
            "7",           "0",
            "03/10/93",    "10:15",
            "10:20",       "32768",
            "3",           "1200",
            "3400",        "A COMMENT",
            "0",           "0"};
}

// Each call replaces the DOOR.SYS in the directory. The caller keeps the path, so the directory
// must still exist when the caller is written back.
CallerData readDoorSys(const TempDirectory& dir, const std::vector<std::string>& lines,
                       const std::string& end = "\r\n") {
    dir.write("DOOR.SYS", joinLines(lines, end));
    CallerData caller = callerFor(dir, "DOOR.SYS");
    readDropFile(disk, caller, kDropDoorSys, kTestNow);
    return caller;
}

}  // namespace

TEST(DoorSys, ReadsEveryLineItUses) {
    TempDirectory dir;
    const CallerData c = readDoorSys(dir, doorSysLines());
    expectFields({
        {"kind", num(c.dropFileKind), "3"},
        {"comPortText", c.comPortText, "COM2:"},
        {"comPort", num(c.comPort), "2"},
        {"baudText", c.baudText, "38400"},
        {"dataBits", num(c.dataBits), "8"},
        {"node", num(c.node), "3"},
        {"lockedRateText", c.lockedRateText, "115200"},
        {"screenDisplay", flag(c.screenDisplay), "on"},
        {"printerOn", flag(c.printerOn), "off"},
        {"pageBell", flag(c.pageBell), "on"},
        {"callerAlarm", flag(c.callerAlarm), "off"},
        {"userName", c.userName, "JOHN DOE"},
        {"city", c.city, "SPRINGFIELD"},
        {"password", c.password, "SECRET"},
        {"securityLevel", num(c.securityLevel), "110"},
        {"timesOn", num(c.timesOn), "42"},
        {"lastDateOn", c.lastDateOn, "03-14-93"},
        {"minutesLeft", num(c.minutesLeft), "60"},
        {"colour", flag(c.colour), "on"},
        {"ansi", flag(c.ansi), "off"},
        {"conferenceText", c.conferenceText, "2"},
        {"userRecord", num(c.userRecord), "1"},
        {"isSysop", flag(c.isSysop), "on"},
        {"alias", c.alias, "JD"},
        {"errorCorrected", flag(c.errorCorrected), "on"},
        {"recordLocking", flag(c.recordLocking), "on"},
        {"logonTime", c.logonTime, "10:15"},
        {"logonMinute", num(c.logonMinute), "615"},
        {"downloadK", num(c.downloadK), "3400"},
        {"userComment", c.userComment, "A COMMENT"},
    });
}

TEST(DoorSys, LocalPortsAndShortFiles) {
    TempDirectory dir;
    std::vector<std::string> lines = doorSysLines();
    for (const char* port : {"COM0", "COM16"}) {
        lines[0] = port;
        const CallerData c = readDoorSys(dir, lines);
        EXPECT_EQ(c.comPort, 0) << port;
        EXPECT_TRUE(dropFileMarksLocal(c)) << port;
        EXPECT_EQ(c.baudText, "LOCAL") << port;
    }
    // 31 lines: the rest reads empty or 0, and an empty line 44 is the time now.
    lines.resize(31);
    // The time now is 14:05 in these tests, which is minute 14 * 60 + 5 = 845.
    const CallerData c = readDoorSys(dir, lines);
    EXPECT_EQ(c.birthDate, "");
    EXPECT_EQ(c.downloadK, 0);
    EXPECT_EQ(c.logonTime, "14:05");
    EXPECT_EQ(c.logonMinute, 845);
    lines[19] = "NG";
    EXPECT_FALSE(readDoorSys(dir, lines).colour);
}

TEST(DoorSys, WrittenBackWithOnlyWhatTheDoorChanged) {
    // The BBS's own forms: a date with slashes, 26 blanks on line 23, a line with blanks at
    // its end, the number 32768 on line 46.
    std::vector<std::string> bbs = doorSysLines();
    // Reading changes slashes to dashes, so a write that rebuilt this line from the caller's field
    // would not give the same text back.
    bbs[16] = "12/21/26";
    bbs[22] = std::string(26, ' ');
    bbs[10] = "SPRINGFIELD  ";
    struct Case {
        const char* name;
        size_t lines;  // of the fixture, the rest dropped
        const char* end;
        void (*change)(CallerData&);
        std::vector<std::pair<int, std::string>> changedLines;
    } cases[] = {
        {"nothing changed",
         52,
         "\r\n",
         [](CallerData& c) { c.minutesRemaining = c.minutesLeft; },
         {}},
        {"time and toggles, CR LF",
         52,
         "\r\n",
         [](CallerData& c) {
             c.minutesRemaining = 45;
             c.screenDisplay = false;
             c.printerOn = true;
         },
         {{6, "N"}, {7, "Y"}, {18, "2700"}, {19, "45"}}},
        {"time, LF kept",
         52,
         "\n",
         [](CallerData& c) { c.minutesRemaining = 45; },
         {{18, "2700"}, {19, "45"}}},
        {"level, 31 lines",
         31,
         "\r\n",
         [](CallerData& c) {
             c.minutesRemaining = c.minutesLeft;
             c.securityLevel = 120;
         },
         {{15, "120"}}},
        {"a sysop's day: line 18 held to 16 bits",
         52,
         "\r\n",
         [](CallerData& c) { c.minutesRemaining = 1438; },
         {{18, "32767"}, {19, "1438"}}},
    };
    for (const Case& test : cases) {
        TempDirectory dir;
        std::vector<std::string> lines = bbs;
        // A file of 31 lines must come back with 31 and not be filled up to 52.
        lines.resize(test.lines);
        CallerData c = readDoorSys(dir, lines, test.end);
        test.change(c);
        ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
        // The expected file is the one handed in with just the listed lines replaced, so every
        // other line is checked for being kept.
        for (const auto& [line, text] : test.changedLines) lines[line - 1] = text;
        EXPECT_EQ(dir.read("DOOR.SYS"), joinLines(lines, test.end)) << test.name;
    }
}

TEST(DoorSys, ANumberTooLargeForItsFieldStopsTheRead) {
    TempDirectory dir;
    std::vector<std::string> lines = doorSysLines();
    lines[18] = "40000";
    dir.write("DOOR.SYS", joinLines(lines));
    CallerData caller = callerFor(dir, "DOOR.SYS");
    try {
        readDropFile(disk, caller, kDropDoorSys, kTestNow);
        // Reached when the read returns normally; without it a missing error would let the test
        // pass.
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, kErrOverflow);
        EXPECT_EQ(error.location, 30);
    }
}

// DOOR.SYS is read first and USERINFO.DAT laid over it: name, speed, alias and minutes come from
// the second, the city from the first. The path must name USERINFO.DAT again after the read, since
// the write goes by it.
TEST(UserinfoDat, ReadAfterItsDoorSysAndOnlyItIsRewritten) {
    TempDirectory dir;
    const std::string doorSys = joinLines(doorSysLines());
    dir.write("DOOR.SYS", doorSys);
    const std::vector<std::string> lines = {
        "JANE ROE", "14400", "K3", "K4",    "Y",     "09:30 03-12-93",
        "K7",       "50",    "K9", "32768", "11",    "K12",
        "13",       "K14",   "JR", "K16",   "70000", "-18",
        "03-01-93"};
    dir.write("USERINFO.DAT", joinLines(lines));
    CallerData c = callerFor(dir, "USERINFO.DAT");
    readDropFile(disk, c, kDropUserinfoDat, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "8"},
        {"userName", c.userName, "JANE ROE"},
        {"baudText", c.baudText, "14400"},
        {"city from DOOR.SYS", c.city, "SPRINGFIELD"},
        {"errorCorrected", flag(c.errorCorrected), "on"},
        {"logonTime", c.logonTime, "09:30"},
        {"logonMinute", num(c.logonMinute), "570"},
        {"minutesLeft", num(c.minutesLeft), "50"},
        {"alias", c.alias, "JR"},
        {"lastScanDate", c.lastScanDate, "03-01-93"},
        {"dropFilePath", c.dropFilePath, dir.file("USERINFO.DAT")},
    });
    c.minutesRemaining = 33;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    std::vector<std::string> expected = lines;
    expected[7] = "33";
    EXPECT_EQ(dir.read("USERINFO.DAT"), joinLines(expected));
    EXPECT_EQ(dir.read("DOOR.SYS"), doorSys);
}

TEST(UserinfoDat, AMissingDoorSysIsPlace30) {
    TempDirectory dir;
    dir.write("USERINFO.DAT", "JANE ROE\r\n");
    CallerData c = callerFor(dir, "USERINFO.DAT");
    // USERINFO.DAT exists here and DOOR.SYS does not, which gives place 30, the same as the
    // location of the error the read throws.
    EXPECT_EQ(missingDropFilePlace(c, kDropUserinfoDat), 30);
    try {
        readDropFile(disk, c, kDropUserinfoDat, kTestNow);
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, kErrFileNotFound);
        EXPECT_EQ(error.location, 30);
    }
    // The read works on two files, so a failure at the first must not leave the caller pointing at
    // DOOR.SYS.
    EXPECT_EQ(c.dropFilePath, dir.file("USERINFO.DAT"));
    dir.write("DOOR.SYS", joinLines(doorSysLines()));
    // Now the other way round: DOOR.SYS is there and USERINFO.DAT is gone, and the place is 75.
    std::filesystem::remove(dir.file("USERINFO.DAT"));
    EXPECT_EQ(missingDropFilePlace(c, kDropUserinfoDat), 75);
}
