// Door start-up: the command line, the door's configuration lines, the drop file's choice and
// its failures, the local fill.
#include "door/start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "display/status_line.h"
#include "door/caller_line.h"
#include "door/draw.h"
#include "door/exit.h"
#include "platform/screen.h"
#include "support/harness.h"

namespace {

// A complete 32-line DOOR.SYS that the tests copy and alter by index. Index 0 is the port, 9 the
// caller's name, 17 the seconds left and 18 the minutes left. The last two agree (3600 seconds are
// 60 minutes), so a test that moves the clock must expect both to change. Inserting or dropping a
// line shifts these indices and breaks the tests that use them.
const std::vector<std::string> kDoorSys = {
    "COM1:",    "38400",    "8",           "2",        "38400",    "Y",      "N",    "N",
    "N",        "JOHN DOE", "SPRINGFIELD", "555-1234", "555-9876", "SECRET", "20",   "5",
    "03/14/26", "3600",     "60",          "GR",       "24",       "N",      "1",    "1",
    "12/31/99", "7",        "Z",           "0",        "0",        "0",      "1000", "01/01/70"};

// The line end also follows the last element, so the text ends with a complete line; an empty list
// gives an empty string.
std::string lines(const std::vector<std::string>& text, const std::string& end = "\r\n") {
    std::string joined;
    for (const std::string& line : text) joined += line + end;
    return joined;
}

// A door with an empty caller, ready for doorStart.
void prepare(Harness& h, const std::string& commandLine) {
    // The harness is set up first because the next two assignments replace what it put in the
    // door. Tests write their files only after this call, as the relative names are meant to land
    // in the harness's directory.
    harnessInit(h);
    h.door.caller = CallerData{};
    h.door.commandLine = commandLine;
}

// Runs doorStart; -1 when it returned.
int start(Harness& h) {
    // An ending returned by doorStart makes harnessRun give the exit code instead, which is 0 in
    // the failure tests below. So -1 means start-up succeeded and 0 means the door ended.
    return harnessRun(h, [](Door& door) { return doorStart(door); });
}

// The four fixed lines are the drop file's path, the BBS name and the sysop's first and last
// names. The stray blanks are deliberate: tests that expect "THE BBS" or "Sysop Person" also prove
// the trimming. Lines in `more` begin at index 4, which is why many tests expect `config.next` to
// be 4.
std::string configFor(const std::string& dropFile, const std::vector<std::string>& more = {}) {
    std::vector<std::string> text = {" " + dropFile + " ", "  THE BBS ", "Sysop ", " Person"};
    text.insert(text.end(), more.begin(), more.end());
    return lines(text);
}

// Looks at the door's own console, not at what the caller was sent; the caller's bytes are in
// `h.caller.sent`.
bool consoleShows(const Harness& h, const std::string& text) {
    return screenContains(h.door.console.screen, text);
}

// The command line with "{dir}" standing for the harness's own directory.
std::string inDirectory(const Harness& h, std::string commandLine) {
    // Replaces only the first "{dir}"; the 5 is that token's length. Text without the token comes
    // back unchanged.
    if (size_t at = commandLine.find("{dir}"); at != std::string::npos)
        commandLine.replace(at, 5, h.directory);
    return commandLine;
}

}  // namespace

TEST(DoorStart, ReadsTheDoorLinesAndTheDropFile) {
    Harness h;
    prepare(h, "door.cfg");
    writeTestFile("door.cfg", configFor("DOOR.SYS", {"G1", "G2"}));
    writeTestFile("DOOR.SYS", lines(kDoorSys));
    ASSERT_EQ(start(h), -1);
    const CallerData& c = h.door.caller;
    EXPECT_EQ(c.dropFileKind, kDropDoorSys);
    EXPECT_EQ(c.configBbsName, "THE BBS");
    EXPECT_EQ(c.sysopName, "Sysop Person");
    EXPECT_EQ(c.firstName, "JOHN");
    EXPECT_FALSE(c.localMode);
    EXPECT_EQ(c.minutesRemaining, 60);
    EXPECT_TRUE(h.door.config.open);
    // The assertion stops the test here on a wrong index, so the next line cannot read outside
    // `lines`.
    ASSERT_EQ(h.door.config.next, 4u);
    EXPECT_EQ(h.door.config.lines[h.door.config.next], "G1");
    // 600 minutes after midnight is 10:00, the same harness time that the local fill reports as
    // its logon time.
    EXPECT_EQ(h.door.state.doorStartMinute, 600);
    EXPECT_EQ(h.door.caller.timeAdjustment, 0);
}

// A node's configuration linked to one shared by every node, as a sysop makes it.
TEST(DoorStart, AConfigurationLinkedByTheDoorsOwnUserIsRead) {
    Harness h;
    prepare(h, "node2.cfg");
    writeTestFile("shared.cfg", configFor("DOOR.SYS", {"G1"}));
    // The link's target is relative, so it resolves to the shared.cfg beside the link.
    ASSERT_EQ(symlink("shared.cfg", "node2.cfg"), 0);
    writeTestFile("DOOR.SYS", lines(kDoorSys));
    ASSERT_EQ(start(h), -1);
    EXPECT_EQ(h.door.caller.configBbsName, "THE BBS");
}

// The configuration says door.sys while the file on disk is DOOR.SYS, so on a case-sensitive file
// system an exact name match would miss it.
TEST(DoorStart, ALowerCaseDoorSysWithLfEndsIsReadAndWrittenBack) {
    Harness h;
    prepare(h, "door.cfg");
    std::filesystem::create_directory("node1");
    writeTestFile("door.cfg", configFor("node1/door.sys"));
    writeTestFile("node1/DOOR.SYS", lines(kDoorSys, "\n"));
    const int code = harnessRun(h, [&h](Door& door) -> MaybeEnding {
        // A failed start-up is passed straight on, so the clock steps below run only with a caller
        // who has been read.
        if (const MaybeEnding ending = doorStart(door)) return ending;
        // Five minutes pass before the status clock runs, which gives the write-back a time that
        // differs from the one read.
        h.clock.advanceMs(5 * 60 * 1000);
        statusClock(door);
        return Ending::CallerGone;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(h.door.caller.userName, "JOHN DOE");
    // Only the time lines may differ: 3600 - 300 = 3300 seconds and 60 - 5 = 55 minutes.
    std::vector<std::string> expected = kDoorSys;
    expected[17] = "3300";
    expected[18] = "55";
    // The whole file is compared, so this also proves that the other 30 lines and the bare LF ends
    // survive the rewrite.
    EXPECT_EQ(readTestFile("node1/DOOR.SYS"), lines(expected, "\n"));
}

// Escape sequences in the BBS and sysop names of the configuration file (a window title, a
// device control string) reach no terminal: their control characters are blanks from the read
// on, as in the caller's name, so the goodbye on the line carries none.
TEST(DoorStart, ControlCharactersOfTheConfiguredNamesAreBlanked) {
    Harness h;
    prepare(h, "door.cfg");
    // Each name carries different control bytes: ESC and BEL in the BBS name, two ESCs in the
    // first name, 0x9B and 0x7F in the last name.
    writeTestFile("door.cfg", lines({"DOOR.SYS", "THE\x1b]0;owned\x07 BBS", "Jane\x1bP1$qm\x1b\\",
                                     "Sy\x9bsop\x7f"}));
    writeTestFile("DOOR.SYS", lines(kDoorSys));
    // Drops what was sent before the run, so the searches below see only this run's output.
    h.caller.sent.clear();
    EXPECT_EQ(harnessRun(h,
                         [](Door& door) -> MaybeEnding {
                             if (const MaybeEnding ending = doorStart(door)) return ending;
                             return Ending::Left;
                         }),
              0);
    const CallerData& c = h.door.caller;
    // Each control character becomes one blank and is not removed. BEL's blank joins the blank
    // already there, hence two before "BBS".
    EXPECT_EQ(c.configBbsName, "THE ]0;owned  BBS");
    EXPECT_EQ(c.sysopFirstName, "Jane P1$qm \\");
    // The 0x7F at the end turns into a blank and is then trimmed away, so blanking has to come
    // before trimming. The 0x9B byte is kept as it is.
    EXPECT_EQ(c.sysopLastName, "Sy\x9bsop");
    EXPECT_EQ(c.sysopName, "Jane P1$qm \\ Sy\x9bsop");
    const std::string& sent = h.caller.sent;
    // Finding the name first shows that the goodbye really went out; without it the searches for
    // absent bytes would also pass on empty output.
    EXPECT_NE(sent.find("THE ]0;owned  BBS"), std::string::npos) << "the goodbye names the BBS";
    // ESC is searched for together with the character that followed it in the configuration, so an
    // ESC [ sequence sent by the door itself would not fail the test.
    for (const char* planted : {"\x1b]", "\x1bP", "\x07", "\x7f"})
        EXPECT_EQ(sent.find(planted), std::string::npos) << "sent " << planted;
}

// /FD counts only as a word of its own, in either case. The fdoors folder puts "/fd" inside a path
// and "X/FDX" puts it inside another word; neither may set the flag. The other switches are
// accepted without effect on it.
TEST(DoorStart, CommandLineSwitches) {
    struct Case {
        const char* name;
        std::string commandLine;
        bool handsOverLine;
    } cases[] = {
        {"old IRQ switch", "door.cfg /5", false},
        {"old IRQ variable", "door.cfg /%IRQ%", false},
        {"/FD", "door.cfg /FD", true},
        {"lower case", "door.cfg /fd", true},
        {"nothing", "door.cfg", false},
        {"slashes of the path", "{dir}/fdoors/door.cfg", false},
        {"path with slashes, then 5", "{dir}/fdoors/door.cfg /5", false},
        {"/FD inside another word", "door.cfg /5 X/FDX", false},
    };
    for (const Case& test : cases) {
        Harness h;
        prepare(h, "");
        // Set after `prepare` because the harness's directory, which replaces "{dir}", has to
        // exist first.
        h.door.commandLine = inDirectory(h, test.commandLine);
        std::filesystem::create_directory("fdoors");
        writeTestFile("door.cfg", configFor("DOOR.SYS"));
        // Both configurations are written for every case, so whichever path the command line gives
        // can be opened.
        writeTestFile("fdoors/door.cfg", configFor("DOOR.SYS"));
        writeTestFile("DOOR.SYS", lines(kDoorSys));
        // A failed ASSERT leaves the whole test, not just this round of the loop, so the message
        // has to name the case.
        ASSERT_EQ(start(h), -1) << test.name;
        EXPECT_EQ(h.door.state.bbsHandsOverLine, test.handsOverLine) << test.name;
        EXPECT_EQ(h.door.caller.dropFileKind, kDropDoorSys) << test.name;
    }
}

// "/CD" makes the configuration file's folder the door folder: its drop-file line and the
// game's files are then found from there, as a wrapper's cd would.
TEST(DoorStart, DoorFolderFromTheConfigurationFile) {
    struct Case {
        const char* name;
        std::string commandLine;
        std::string folder;  // the current directory after start-up, below the test's own
    } cases[] = {
        {"/CD", "{dir}/doors/door.cfg /FD /cd", "/doors"},
        {"relative path", "doors/door.cfg /CD", "/doors"},
        {"a bare name stays", "door.cfg /CD", ""},
        {"no switch", "doors/door.cfg", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Harness h;
        prepare(h, "");
        h.door.commandLine = inDirectory(h, test.commandLine);
        std::filesystem::create_directory("doors");
        // Both folders hold a configuration with the same relative "DOOR.SYS" line, so the
        // caller's name alone tells which folder that line was resolved from.
        writeTestFile("door.cfg", configFor("DOOR.SYS"));
        writeTestFile("doors/door.cfg", configFor("DOOR.SYS"));
        writeTestFile("DOOR.SYS", lines(kDoorSys));
        std::vector<std::string> inDoors = kDoorSys;
        // Index 9 is the caller's name: JANE ROE is found only from within doors, JOHN DOE only
        // from the test's own directory.
        inDoors[9] = "JANE ROE";
        writeTestFile("doors/DOOR.SYS", lines(inDoors));
        ASSERT_EQ(start(h), -1);
        // `canonical` resolves links in the harness's path, as the system does when it reports the
        // current directory; a plain string comparison could fail on a linked temporary folder.
        EXPECT_EQ(std::filesystem::current_path(),
                  std::filesystem::canonical(h.directory + test.folder));
        EXPECT_EQ(h.door.caller.userName, test.folder.empty() ? "JOHN DOE" : "JANE ROE");
    }
}

TEST(DoorStart, LocalAsAWordFillsTheLocalCaller) {
    struct Case {
        const char* commandLine;
        bool configOpen;
        // The index of the first line left for the game: 4 after the common lines, 6 for gt.cfg,
        // because the two extra lines belonging to a gtuser.bbs configuration are skipped even
        // when the caller is local.
        size_t next;
    } cases[] = {
        {"LOCAL", false, 0},
        {"  local", false, 0},
        {"door.cfg LOCAL", true, 4},
        {"LOCAL gt.cfg", true, 6},
        {"missing.cfg LOCAL /FD", false, 0},
    };
    for (const Case& test : cases) {
        Harness h;
        // No drop file is written in this test, so each successful start also shows that the local
        // fill needs none. A missing configuration is no failure here either: "missing.cfg LOCAL
        // /FD" merely leaves it closed.
        prepare(h, test.commandLine);
        writeTestFile("door.cfg", configFor("DOOR.SYS", {"G1"}));
        writeTestFile("localdoor.cfg", configFor("DOOR.SYS", {"G1"}));
        writeTestFile("gt.cfg", configFor("gtuser.bbs", {"2", "3", "G1"}));
        ASSERT_EQ(start(h), -1) << test.commandLine;
        const CallerData& c = h.door.caller;
        EXPECT_EQ(c.dropFileKind, kDropNone) << test.commandLine;
        EXPECT_EQ(c.userName, "SysOp");
        // The local fill sets the first name itself. A one-word name from a drop file would leave
        // it empty, as the "JOHN" case of a later test shows.
        EXPECT_EQ(c.firstName, "SysOp");
        EXPECT_EQ(c.minutesLeft, 999);
        // "Local" stands even when a configuration was read whose BBS name is "THE BBS".
        EXPECT_EQ(c.configBbsName, "Local");
        EXPECT_TRUE(c.localMode);
        EXPECT_TRUE(c.isSysop);
        EXPECT_EQ(c.baudText, "LOCAL");
        EXPECT_TRUE(c.ansi);
        EXPECT_TRUE(c.colour);
        EXPECT_EQ(c.logonTime, "10:00");
        // Month, day and year in two digits each, without separators: 14 March 2026 gives 031426.
        EXPECT_EQ(c.lastDateOn, "031426");
        EXPECT_EQ(h.door.config.open, test.configOpen) << test.commandLine;
        // The line position is checked only when a configuration was opened; otherwise there may
        // be no line to index.
        if (test.configOpen) {
            EXPECT_EQ(h.door.config.next, test.next) << test.commandLine;
            EXPECT_EQ(h.door.config.lines[h.door.config.next], "G1") << test.commandLine;
        }
    }
}

// LOCAL inside the configuration path is part of the path: the caller is remote, the drop
// file is read and written back.
TEST(DoorStart, LocalInsideAPathIsNoSwitch) {
    const char* commandLines[] = {"{dir}/local/door.cfg", "nolocal.cfg", "LOCALS.CFG /FD",
                                  "localdoor.cfg", "door.cfg /LOCAL"};
    // LOCAL counts only as a whole word: "nolocal.cfg", "LOCALS.CFG" and a folder named local
    // merely contain it, and "/LOCAL" has a slash in front.
    for (const char* given : commandLines) {
        Harness h;
        prepare(h, "");
        h.door.commandLine = inDirectory(h, given);
        std::filesystem::create_directory("local");
        for (const char* path :
             {"local/door.cfg", "nolocal.cfg", "LOCALS.CFG", "localdoor.cfg", "door.cfg"})
            writeTestFile(path, configFor("DOOR.SYS"));
        writeTestFile("DOOR.SYS", lines(kDoorSys));
        const int code = harnessRun(h, [&h](Door& door) -> MaybeEnding {
            if (const MaybeEnding ending = doorStart(door)) return ending;
            // One minute has to pass, or a file written back could equal the one read and the last
            // check would prove nothing.
            h.clock.advanceMs(60 * 1000);
            statusClock(door);
            return Ending::CallerGone;
        });
        EXPECT_EQ(code, 0) << given;
        EXPECT_EQ(h.door.caller.dropFileKind, kDropDoorSys) << given;
        EXPECT_EQ(h.door.caller.userName, "JOHN DOE") << given;
        EXPECT_FALSE(h.door.caller.localMode) << given;
        EXPECT_FALSE(consoleShows(h, "Returning you to DOS")) << given;
        EXPECT_NE(readTestFile("DOOR.SYS"), lines(kDoorSys)) << given << ": written back";
    }
}

// Tokens are replaced by their values and an unset one by nothing. In the first case ".", "/bbs",
// "/n" and "1" join to "./bbs/n1/DOOR.SYS"; in the second only "DOOR.SYS" remains. The token's
// name matches in lower case too.
TEST(DoorStart, EnvironmentTokensInTheDropFilePath) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* line1;
        const char* file;
    } cases[] = {
        {"all set",
         {{"PCBDRIVE", "."}, {"PCBDIR", "/bbs"}, {"PCBNODE", "/n"}, {"WCNODEID", "1"}},
         "%PCBDRIVE%%PCBDIR%%PCBNODE%%WCNODEID%/DOOR.SYS",
         "bbs/n1/DOOR.SYS"},
        {"all unset", {}, "%PCBDRIVE%%PCBDIR%%PCBNODE%%WCNODEID%DOOR.SYS", "DOOR.SYS"},
        {"lower-case token", {{"PCBNODE", "n2"}}, "%pcbnode%/door.sys", "n2/DOOR.SYS"},
    };
    for (const Case& test : cases) {
        Harness h;
        prepare(h, "door.cfg");
        // The variables are given through the door's own map, so the test process's environment
        // stays untouched.
        h.door.environment = test.environment;
        std::filesystem::create_directories("bbs/n1");
        std::filesystem::create_directories("n2");
        writeTestFile("door.cfg", configFor(test.line1));
        writeTestFile(test.file, lines(kDoorSys));
        ASSERT_EQ(start(h), -1) << test.name;
        EXPECT_EQ(h.door.caller.userName, "JOHN DOE") << test.name;
    }
}

// A DORINFO file gives its node by the digit in its name (dorinfo3.def is node 3) and its port in
// its text (COM2 is 2). GTUSER.BBS takes both from two more configuration lines, port first: "3"
// and " 2 " mean port 3, node 2. Without those lines, or with values below 1 such as "0" and "-4",
// both become 1.
TEST(DoorStart, DorinfoAndGtuserChoices) {
    struct Case {
        const char* dropFile;
        std::vector<std::string> moreLines;
        std::string content;
        DropFileKind kind;
        int16_t node;
        int16_t comPort;
        // 4 when the common lines were all that was used, 6 when the port and node lines of
        // GTUSER.BBS were consumed as well.
        size_t next;
    } cases[] = {
        {"DORINFO1.DEF",
         {},
         lines({"BBS", "S", "N", "COM2", "9600 BAUD", "0", "JO", "DOE", "C", "1", "10", "30"}),
         kDropDorinfoDef,
         1,
         2,
         4},
        {"dorinfo3.def",
         {},
         lines({"BBS", "S", "N", "COM2", "9600 BAUD", "0", "JO", "DOE", "C", "1", "10", "30"}),
         kDropDorinfoDef,
         3,
         2,
         4},
        {"GTUSER.BBS",
         {},
         "a JOHN DOE X 2400 ANSI 03-14-26 60 45 x 09:50\r\n",
         kDropGtuserBbs,
         1,
         1,
         4},
        {"GTUSER.BBS",
         {"3", " 2 ", "G1"},
         "a JOHN DOE X 2400 ANSI 03-14-26 60 45 x 09:50\r\n",
         kDropGtuserBbs,
         2,
         3,
         6},
        {"GTUSER.BBS",
         {"0", "-4"},
         "a JOHN DOE X 2400 ANSI 03-14-26 60 45 x 09:50\r\n",
         kDropGtuserBbs,
         1,
         1,
         6},
    };
    for (const Case& test : cases) {
        Harness h;
        prepare(h, "door.cfg");
        writeTestFile("door.cfg", configFor(test.dropFile, test.moreLines));
        writeTestFile(test.dropFile, test.content);
        ASSERT_EQ(start(h), -1) << test.dropFile;
        EXPECT_EQ(h.door.caller.dropFileKind, test.kind) << test.dropFile;
        EXPECT_EQ(h.door.caller.node, test.node) << test.dropFile;
        EXPECT_EQ(h.door.caller.comPort, test.comPort) << test.dropFile;
        EXPECT_EQ(h.door.config.next, test.next) << test.dropFile;
    }
}

// A drop file's local marker is no local visit: that caller is on standard input and output.
TEST(DoorStart, FirstNameAndTheCallersLineAfterTheRead) {
    struct Case {
        const char* userName;
        const char* port;
        const char* firstName;
        bool onStandardIo;
    } cases[] = {
        {"JOHN DOE", "COM1", "JOHN", false},
        {"JOHN", "COM1", "", false},
        {"MARY ANN SMITH", "COM0", "MARY", true},
    };
    for (const Case& test : cases) {
        Harness h;
        prepare(h, "door.cfg");
        std::vector<std::string> doorSys = kDoorSys;
        doorSys[0] = test.port;
        doorSys[9] = test.userName;
        writeTestFile("door.cfg", configFor("DOOR.SYS"));
        writeTestFile("DOOR.SYS", lines(doorSys));
        ASSERT_EQ(start(h), -1) << test.userName;
        EXPECT_EQ(h.door.caller.firstName, test.firstName) << test.userName;
        EXPECT_FALSE(h.door.caller.localMode) << test.userName;
        EXPECT_EQ(callerLineOptions(h.door).fromStdio, test.onStandardIo) << test.userName;
    }
}

TEST(DoorStart, NoConfigurationPath) {
    Harness h;
    // A command line of nothing but blanks counts as having no path.
    prepare(h, "   ");
    EXPECT_EQ(start(h), 0);
    const Screen& screen = h.door.console.screen;
    // The message is 41 characters long; offset 19 centres it in 80 columns, with 19 blanks before
    // it and 20 after.
    EXPECT_EQ(screenRowText(screen, 20).substr(19, 41),
              "No Configuration file has been specified!");
    EXPECT_EQ(
        screenCell(screen, 8, 20).attr,
        makeAttribute({.foreground = Colour::White, .background = Colour::Red}, {.blink = true}))
        << screenRowText(screen, 8);
    // This failure is shown on the console only; unlike a missing file it leaves no entry in the
    // error log.
    EXPECT_FALSE(std::filesystem::exists("TRELIS.ERR"));
}

TEST(DoorStart, UnknownDropFileName) {
    Harness h;
    prepare(h, "door.cfg");
    writeTestFile("door.cfg", configFor("EXITINFO.BBS"));
    // The file exists, so the start can fail only because its name is not among the supported
    // ones. The check further down shows that it is left untouched.
    writeTestFile("EXITINFO.BBS", "x\r\n");
    EXPECT_EQ(start(h), 0);
    EXPECT_TRUE(consoleShows(
        h, "Configuration error!  You must specify the path to one of the following:"));
    EXPECT_TRUE(consoleShows(h, "USERS.SYS, PCBOARD.SYS, DOOR.SYS, CALLINFO.BBS, USERINFO.DAT,"));
    EXPECT_TRUE(consoleShows(
        h, "DORINFOx.DEF, SFDOORS.DAT, CHAIN.TXT, GTUSER.BBS, TRIBBS.SYS, or DOOR32.SYS."));
    EXPECT_EQ(readTestFile("EXITINFO.BBS"), "x\r\n");
    EXPECT_FALSE(std::filesystem::exists("TRELIS.ERR"));
}

TEST(DoorStart, MissingFilesAreLoggedWithTheirPlace) {
    struct Case {
        const char* name;
        const char* configFile;  // nullptr: none written
        const char* dropFile;
        const char* present;  // a file written beside, or nullptr
        const char* logged;
        // The default lets a case leave out the command line; only the missing-folder case gives
        // its own.
        const char* commandLine = "door.cfg";
    } cases[] = {
        {"no configuration file", nullptr, "DOOR.SYS", nullptr, "ERROR #  53  in Line 10 "},
        {"no folder of the configuration file", nullptr, "DOOR.SYS", nullptr,
         "ERROR #  76  in Line 10 ", "nodes/door.cfg"},
        {"configuration of three lines", "three", "DOOR.SYS", "DOOR.SYS",
         "ERROR #  62  in Line 10 "},
        {"no DOOR.SYS", "door.cfg", "DOOR.SYS", nullptr, "ERROR #  53  in Line 30 "},
        {"USERINFO.DAT without its DOOR.SYS", "door.cfg", "USERINFO.DAT", "USERINFO.DAT",
         "ERROR #  53  in Line 30 "},
        {"no CHAIN.TXT", "door.cfg", "CHAIN.TXT", nullptr, "ERROR #  53  in Line 130 "},
        {"no DOOR32.SYS", "door.cfg", "DOOR32.SYS", nullptr, "ERROR #  53  in Line 60 "},
        {"no folder of the DOOR.SYS", "door.cfg", "node9/DOOR.SYS", nullptr,
         "ERROR #  76  in Line 30 "},
    };
    for (const Case& test : cases) {
        Harness h;
        prepare(h, test.commandLine);
        // "three" is a marker, not a file name: it writes a configuration one line short of the
        // four required. Other non-null values write a full one, and the file is called door.cfg
        // either way.
        if (test.configFile != nullptr && std::string(test.configFile) == "three")
            writeTestFile("door.cfg", lines({test.dropFile, "BBS", "SYSOP"}));
        else if (test.configFile != nullptr)
            writeTestFile("door.cfg", configFor(test.dropFile));
        if (test.present != nullptr) writeTestFile(test.present, "JANE\r\n");
        EXPECT_EQ(start(h), 0) << test.name;
        // Searches within the log instead of comparing all of it, so other text around the entry
        // does not matter.
        EXPECT_NE(readTestFile("TRELIS.ERR").find(test.logged), std::string::npos)
            << test.name << ": " << readTestFile("TRELIS.ERR");
    }
}

TEST(DoorStart, TheMissingFileScreen) {
    Harness h;
    prepare(h, "");
    const int64_t before = h.clock.monotonicMs();
    // Called directly, without doorStart, so only the screen and its pause are tested.
    showMissingDropFile(h.door);
    const Screen& screen = h.door.console.screen;
    EXPECT_EQ(screenRowText(screen, 19).substr(19, 27), "Error reading System File!!");
    EXPECT_EQ(screenCell(screen, 19, 20).attr, makeAttribute({.foreground = Colour::LightRed}));
    // Only a lower limit is checked: the notice has to stay up for about three seconds, measured
    // on the harness's clock.
    EXPECT_GE(h.clock.monotonicMs() - before, 2900);
}

// The caller is told at once; the sysop's screen and its pause come after, so a BBS that
// redraws its menu the moment the door ends does not hide the notice behind seconds of
// nothing.
TEST(DoorStart, AMissingDropFileTellsTheCallerBeforeTheSysopsPause) {
    Harness h;
    prepare(h, "door.cfg /FD");
    writeTestFile("door.cfg", configFor("DOOR.SYS"));
    const int64_t started = h.clock.monotonicMs();
    // -1 means the caller has not been told yet.
    int64_t told = -1;
    h.caller.onSend = [&h, &told](Line&, std::string_view bytes) {
        // Keeps the time of the first notice only. The text is searched for within a single send,
        // so a notice split over two sends would not be noticed.
        if (told < 0 && bytes.find("This door cannot start just now") != std::string_view::npos)
            told = h.clock.monotonicMs();
    };
    EXPECT_EQ(start(h), 0);
    // Equality means that the harness's clock had not moved at all before the notice went out; any
    // pause placed ahead of it fails here.
    EXPECT_EQ(told, started);
    EXPECT_GE(h.clock.monotonicMs() - started, 2900) << "the sysop's pause still follows";
}

TEST(DoorStart, ASystemBelowVersion3LeavesThroughTheExit) {
    for (int major : {0, 2}) {
        Harness h;
        prepare(h, "door.cfg");
        h.door.systemMajorVersion = major;
        writeTestFile("door.cfg", configFor("DOOR.SYS"));
        writeTestFile("DOOR.SYS", lines(kDoorSys));
        MaybeEnding ending;
        // The assignment inside the return keeps the ending for the check below while still
        // handing it to harnessRun, whose result of 0 alone would not tell which ending it was.
        EXPECT_EQ(harnessRun(h, [&ending](Door& door) { return ending = doorStart(door); }), 0)
            << major;
        EXPECT_EQ(ending, Ending::SystemTooOld) << major;
        // The version is checked before a drop file is chosen, so the kind stays unset and the
        // DOOR.SYS on disk is neither used nor rewritten.
        EXPECT_EQ(h.door.caller.dropFileKind, kDropNone) << major;
        EXPECT_EQ(readTestFile("DOOR.SYS"), lines(kDoorSys)) << major;
    }
}

TEST(DoorStart, UsersSysBesideAShortPcboardSysEndsTheRun) {
    Harness h;
    prepare(h, "door.cfg");
    writeTestFile("door.cfg", configFor("USERS.SYS"));
    // USERS.SYS is read together with the PCBOARD.SYS beside it. The latter exists but holds only
    // 60 bytes, so the run ends with a console message naming that file and not with a logged
    // missing-file error.
    writeTestFile("USERS.SYS", std::string(258, ' '));
    writeTestFile("PCBOARD.SYS", std::string(60, ' '));
    EXPECT_EQ(start(h), 0);
    EXPECT_TRUE(consoleShows(h, "Error reading PCBOARD.SYS"));
    EXPECT_FALSE(std::filesystem::exists("TRELIS.ERR"));
}
