// CALLINFO.BBS and CHAIN.TXT.
#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "support/file_faults.h"

namespace {

// Writes a drop file into a temporary directory, reads it into a caller, compares the fields, then
// changes the caller and writes back. Comparing the whole file afterwards shows both the lines
// that had to change and those that had to stay. CALLINFO.BBS gets its minutes back, while
// CHAIN.TXT is left exactly as it was.
FileOperations& disk = testFileOperations();

std::vector<std::string> callinfoLines() {
    return {"JOHN DOE", "3",    "SPRINGFIELD", "50",     "60",          "COLOR",
            "SECRET",   "12",   "5",           "X10",    "10:15 extra", "1,2",
            "3",        "1000", "100",         "40000",  "555-1234",    "03/14/93 10:15",
            "Y",        "Z",    "03-10-93",    "42",     "24",          "K24",
            "5",        "7",    "K27",         "REMOTE", "COM2",        "01/01/70",
            "19200",    "K32",  "V32/MNP5",    "K34",    "0",           "K36"};
}

}  // namespace

TEST(CallinfoBbs, ReadAndWrittenBack) {
    TempDirectory dir;
    const std::vector<std::string> lines = callinfoLines();
    dir.write("CALLINFO.BBS", joinLines(lines));
    CallerData c = callerFor(dir, "CALLINFO.BBS");
    readDropFile(disk, c, kDropCallinfoBbs, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "4"},
        {"userName", c.userName, "JOHN DOE"},
        {"baudText", c.baudText, "9600"},
        {"securityLevel", num(c.securityLevel), "50"},
        {"minutesLeft", num(c.minutesLeft), "60"},
        {"colour", flag(c.colour), "on"},
        {"userRecord", num(c.userRecord), "12"},
        {"isSysop", flag(c.isSysop), "off"},
        {"minutesUsed", num(c.minutesUsed), "5"},
        {"logonTime", c.logonTime, "10:15"},
        {"logonMinute", num(c.logonMinute), "615"},
        {"lastDateOn", c.lastDateOn, "03-14-93"},
        {"timesOn", num(c.timesOn), "42"},
        {"comPort", num(c.comPort), "2"},
        {"marksLocal", num(dropFileMarksLocal(c)), "0"},
        {"lockedRateText", c.lockedRateText, "19200"},
        {"errorCorrected", flag(c.errorCorrected), "on"},
        {"node", num(c.node), "1"},
        {"screenDisplay", flag(c.screenDisplay), "on"},
    });
    // Both values differ from the 60 and 5 in the file, so a write that skipped either would show.
    c.minutesRemaining = 44;
    c.minutesUsed = 21;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    std::vector<std::string> expected = lines;
    expected[4] = "44";
    expected[8] = "21";
    EXPECT_EQ(dir.read("CALLINFO.BBS"), joinLines(expected));
}

TEST(CallinfoBbs, SpeedCodesAndLocalLines) {
    struct Case {
        const char* line2;
        const char* line28;
        const char* line29;
        const char* baudText;
        bool marksLocal;
    } cases[] = {
        {"0", "REMOTE", "COM1", "2400", false}, {"1", "REMOTE", "COM1", "300", false},
        {"2", "REMOTE", "COM1", "1200", false}, {"4", "REMOTE", "COM1", "19200", false},
        {"5", "REMOTE", "COM1", "LOCAL", true}, {"14400", "REMOTE", "COM1", "14400", false},
        {"3", "local", "COM1", "LOCAL", true},  {"3", "REMOTE", "COM0", "LOCAL", true},
    };
    for (const Case& test : cases) {
        TempDirectory dir;
        std::vector<std::string> lines = callinfoLines();
        lines[1] = test.line2;
        lines[27] = test.line28;
        lines[28] = test.line29;
        lines[32] = "";
        dir.write("CALLINFO.BBS", joinLines(lines));
        CallerData c = callerFor(dir, "CALLINFO.BBS");
        readDropFile(disk, c, kDropCallinfoBbs, kTestNow);
        EXPECT_EQ(c.baudText, test.baudText) << test.line2;
        EXPECT_EQ(dropFileMarksLocal(c), test.marksLocal) << test.line2;
        EXPECT_FALSE(c.errorCorrected);
    }
}

// The file counts in seconds and the caller in minutes, rounded down: 3599 seconds left are 59
// minutes, and 600 seconds used are 10. The logon stays in seconds, 36900, and logonMinute remains
// 0.
TEST(ChainTxt, ReadAndLeftAsItWas) {
    TempDirectory dir;
    const std::vector<std::string> lines = {
        "7",   "JD",      "JOHN DOE", "x4",    "x5",  "x6",   "x7",  "03/14/93", "x9",  "24",
        "110", "x12",     "1",        "1",     "x15", "3599", "x17", "x18",      "x19", "14400",
        "2",   "THE BBS", "x23",      "36900", "600", "1200", "5",   "3400",     "7"};
    const std::string text = joinLines(lines);
    dir.write("CHAIN.TXT", text);
    CallerData c = callerFor(dir, "CHAIN.TXT");
    readDropFile(disk, c, kDropChainTxt, kTestNow);
    expectFields({
        {"kind", num(c.dropFileKind), "5"},
        {"userRecord", num(c.userRecord), "7"},
        {"alias", c.alias, "JD"},
        {"userName", c.userName, "JOHN DOE"},
        {"lastDateOn", c.lastDateOn, "03/14/93"},
        {"pageLength", num(c.pageLength), "24"},
        {"securityLevel", num(c.securityLevel), "110"},
        {"isSysop", flag(c.isSysop), "on"},
        {"colour", flag(c.colour), "on"},
        {"minutesLeft", num(c.minutesLeft), "59"},
        {"baudText", c.baudText, "14400"},
        {"comPort", num(c.comPort), "2"},
        {"bbsName", c.bbsName, "THE BBS"},
        {"logonSeconds", num(c.logonSeconds), "36900"},
        {"logonMinute", num(c.logonMinute), "0"},
        {"minutesUsed", num(c.minutesUsed), "10"},
        {"uploadK", num(c.uploadK), "1200"},
        {"downloads", num(c.downloads), "7"},
        {"node", num(c.node), "1"},
    });
    // A new value gives the write something it could store. It must still report success and leave
    // the file's text untouched.
    c.minutesRemaining = 12;
    ASSERT_TRUE(writeDropFile(disk, c, kTestNow));
    EXPECT_EQ(dir.read("CHAIN.TXT"), text);

    // A local logon's speed: "KB", or 0 (no serial line runs at 0).
    const struct {
        const char* speed;
        const char* baudText;
        bool marksLocal;
    } speeds[] = {{"KB", "LOCAL", true}, {"0", "0", true},
                  {"00", "00", true},    {"0 BAUD", "0 BAUD", true},
                  {"300", "300", false}, {"0.5", "0.5", false},
                  {"", "", false}};
    // The text is kept as it came, and its number decides: "00" and "0 BAUD" count as 0 and so as
    // local, 0.5 does not, and an empty line is not taken for 0.
    for (const auto& speed : speeds) {
        std::vector<std::string> local = lines;
        local[19] = speed.speed;
        dir.write("CHAIN.TXT", joinLines(local));
        CallerData l = callerFor(dir, "CHAIN.TXT");
        readDropFile(disk, l, kDropChainTxt, kTestNow);
        EXPECT_EQ(l.baudText, speed.baudText);
        EXPECT_EQ(dropFileMarksLocal(l), speed.marksLocal) << speed.speed;
    }
}
