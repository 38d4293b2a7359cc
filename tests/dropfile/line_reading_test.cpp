// The rules every text drop file shares, and the choice of format by the path's end.
#include "dropfile/line_reading.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drop_file_fixture.h"
#include "dropfile/drop_file.h"
#include "dropfile/text_drop_file.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

// Number, time, port and date conversions are checked on bare strings, while the line reader is
// run on real files in a temporary directory, reached through `disk`. The place passed to a
// conversion or a read, 30 here, must come back as the location of the RuntimeError it throws. The
// last two tests go from a path to its format and from the shown names back to it.
FileOperations& disk = testFileOperations();

}  // namespace

TEST(LeadingNumber, AValueOutsideItsFieldIsAnOverflowAtThePlace) {
    EXPECT_EQ(number16("32767", 30), 32767);
    EXPECT_EQ(number16("-32768", 30), -32768);
    EXPECT_EQ(leadingNumberWithin("2147483647", 0, 2147483647), 2147483647);
    // "32767.5" is refused although its whole part fits, so the fraction counts in the range
    // check. The 400 nines are beyond even a double, whose largest value is near 1.8e308.
    const std::vector<std::string> tooLarge = {"32768", "32767.5", "-32769", std::string(400, '9')};
    for (const std::string& text : tooLarge) {
        try {
            number16(text, 30);
            ADD_FAILURE() << text;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, kErrOverflow);
            EXPECT_EQ(error.location, 30);
        }
    }
    // The same overflow is an empty optional here and an exception in number16; both bounds are
    // inclusive.
    EXPECT_EQ(leadingNumberWithin("2147483648", 0, 2147483647), std::nullopt);
    EXPECT_EQ(leadingNumberWithin(std::string(400, '9'), 0, 2147483647), std::nullopt);
}

TEST(SharedConversions, TimePortAndDate) {
    // 7 * 60 + 5 = 425. An empty text gives 0, the same as midnight, so a caller can't tell the
    // two apart.
    EXPECT_EQ(timeToMinute("07:05"), 425);
    EXPECT_EQ(timeToMinute("23:59"), 1439);
    EXPECT_EQ(timeToMinute(""), 0);
    struct PortCase {
        const char* text;
        int16_t port;
    } ports[] = {{"COM1", 1},  {"COM2:", 2}, {"COM15", 15}, {"COM0", 0},
                 {"COM16", 0}, {"COM", 0},   {"", 0},       {"COM99999999999", 0}};
    // Ports 1 to 15 are accepted, with or without the colon. Anything else gives 0, even digits
    // too long for 32 bits, and doesn't throw.
    for (const PortCase& c : ports) EXPECT_EQ(portFromText(c.text), c.port) << c.text;
    EXPECT_EQ(dateFromMdy("03/14/93"), "03-14-93");
    EXPECT_EQ(dateFromMdy("03-14-1993"), "03-14-93");
    EXPECT_EQ(dateFromMdy(""), "");
}

TEST(DropLines, EndAtCrLfOrLoneLfAndMissingLinesAreEmpty) {
    TempDirectory dir;
    // One CR goes with its LF, so "three" keeps the other, and "last" counts without a line end.
    dir.write("A", "one\r\ntwo\nthree\r\r\nlast");
    const TextDropFile file = readTextDropFile(disk, dir.file("A"), {"A", 6, 4, 30});
    EXPECT_EQ(file.lines, (std::vector<std::string>{"one", "two", "three\r", "last"}));
    EXPECT_EQ(rawLine(file, 6), "");
    EXPECT_EQ(readFirstLines(disk, dir.file("A"), 2, 30), (std::vector<std::string>{"one", "two"}));
    dir.write("B", "");
    EXPECT_EQ(readFirstLines(disk, dir.file("B"), 5, 30).size(), 0u);
    try {
        readTextDropFile(disk, dir.file("MISSING"), {"A", 3, 0, 30});
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, kErrFileNotFound);
        EXPECT_EQ(error.location, 30);
    }
}

TEST(DropLines, AFileWrittenInAnotherCaseIsFound) {
    TempDirectory dir;
    dir.write("door.sys", "COM1\r\n");
    EXPECT_EQ(readFirstLines(disk, dir.file("DOOR.SYS"), 1, 30).front(), "COM1");
    EXPECT_TRUE(dropFileFound(dir.file("Door.Sys")));
}

TEST(DropFileKind, ChosenByTheEndOfThePathInOrder) {
    // A directory called DORINFO or a further ending such as .BAK must not pick a format.
    struct Case {
        const char* path;
        DropFileKind kind;
    } cases[] = {
        {"C:\\PCB\\PCBOARD.SYS", kDropPcboardSys},
        {"/BBS/USERS.SYS", kDropUsersSys},
        {"/BBS/DOOR.SYS", kDropDoorSys},
        {"/BBS/CALLINFO.BBS", kDropCallinfoBbs},
        {"/BBS/CHAIN.TXT", kDropChainTxt},
        {"/BBS/DORINFO1.DEF", kDropDorinfoDef},
        {"/BBS/DORINFO3.DEF", kDropDorinfoDef},
        {"DORINFOA.DEF", kDropDorinfoDef},
        {"/BBS/SFDOORS.DAT", kDropSfdoorsDat},
        {"/BBS/USERINFO.DAT", kDropUserinfoDat},
        {"/BBS/GTUSER.BBS", kDropGtuserBbs},
        {"/BBS/TRIBBS.SYS", kDropTribbsSys},
        {"/BBS/DOOR32.SYS", kDropDoor32Sys},
        {"/NODE1/DOOR32.SYS", kDropDoor32Sys},
        {"/BBS/DORINFO/DOOR.TXT", kDropNone},
        {"/BBS/DOOR.SYS.BAK", kDropNone},
        {"", kDropNone},
        {"/BBS/EXITINFO.BBS", kDropNone},
    };
    for (const Case& c : cases) EXPECT_EQ(dropFileKindFor(c.path), c.kind) << c.path;
}

// A list the sysop is shown names every format once, each by a name that picks its format.
TEST(DropFileKind, EachShownListNamesEveryFormatOnce) {
    std::vector<DropFileKind> every = dropFileKinds();
    std::sort(every.begin(), every.end());
    for (const DropFileList list : {DropFileList::StartupHelp, DropFileList::RefusalNote}) {
        std::vector<DropFileKind> named;
        for (std::string name : dropFileNames(list)) {
            std::replace(name.begin(), name.end(), 'x', '1');
            named.push_back(dropFileKindFor("/BBS/" + name));
        }
        // Sorting both sides makes the order of the shown list irrelevant, while a format left out
        // or named twice still breaks the equality.
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, every) << static_cast<int>(list);
    }
}
