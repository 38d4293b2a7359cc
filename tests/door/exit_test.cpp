// The two ways out: leaveDoor's goodbye texts, drop-file write-back and error screen;
// reportError's console notice and its line in TRELIS.ERR, also with two nodes logging at once.
#include "door/exit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "display/display.h"
#include "door/door.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/harness.h"

namespace {

// The fields run year, month, day, hour, minute, second, and a last zero the log line does not
// show. One-digit values are chosen so that the padding shows: month 7 and day 2 print as 07-02,
// minute 5 and second 9 as 05:09.
const LocalTime kJulySecond{1994, 7, 2, 14, 5, 9, 0};
const std::string kJulyLine = "Trellis: ERROR #  53  in Line 30  ON 07-02-1994 AT 14:05:09";

// A number prints with a blank in place of its plus sign and another blank after it, and the fixed
// text adds its own blanks. So 53 gives two blanks on either side of it, while location -1 puts
// its minus where the blank was and reads "Line-1".
TEST(ErrorLogLineTest, NumbersCarryTheirBlanks) {
    struct Case {
        int16_t number, location;
        LocalTime when;
        std::string line;
    };
    const std::vector<Case> cases = {
        {53, 30, kJulySecond, kJulyLine},
        {62,
         0,
         {2026, 12, 31, 0, 0, 0, 0},
         "Trellis: ERROR #  62  in Line 0  ON 12-31-2026 AT 00:00:00"},
        {5,
         350,
         {2001, 1, 9, 9, 8, 7, 0},
         "Trellis: ERROR #  5  in Line 350  ON 01-09-2001 AT 09:08:07"},
        {70, -1, kJulySecond, "Trellis: ERROR #  70  in Line-1  ON 07-02-1994 AT 14:05:09"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorLogLine(c.number, c.location, c.when), c.line);
}

// Known numbers get their own text and the rest share one. The odd ones probe the edges of the
// table: 77 is one past the last entry, 0 lies below the first, and -53 shows that the sign is not
// dropped before the lookup.
TEST(ErrorMessageTest, TableAndTheRest) {
    struct Case {
        int16_t number;
        const char* message;
    };
    const std::vector<Case> cases = {
        {5, "Illegal Function Call"},
        {6, "Overflow"},
        {53, "File not found"},
        {62, "Input Past End"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        // Numbers the door never raises.
        {1, "Undefined error"},
        {11, "Undefined error"},
        {50, "Undefined error"},
        {0, "Undefined error"},
        {8, "Undefined error"},
        {77, "Undefined error"},
        {-53, "Undefined error"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorMessage(c.number), c.message) << c.number;
}

class ExitTest : public ::testing::Test {
  protected:
    Harness h;
    // The given options are copied because the start time is overwritten: whatever a test asks
    // for, the clock of h starts at kJulySecond.
    void start(const HarnessOptions& given) {
        HarnessOptions options = given;
        options.start = kJulySecond;
        harnessInit(h, options);
        clearScreen(h.door);
    }
    void SetUp() override { start({}); }
    int64_t elapsedMs() const { return h.clock.monotonicMs() - h.startMs; }
    std::string consoleRow(int row) const { return screenRowText(h.door.console.screen, row); }
    bool bannerShown() const {
        for (int row = 8; row <= 15; ++row)
            for (int column = 20; column <= 67; ++column)
                if (screenCell(h.door.console.screen, row, column) == Cell{'#', 207}) return true;
        return false;
    }
};

// The error is thrown from inside the running door, so the path under test is the whole one:
// harnessRun must catch it, show the notice, append to the log, close the line and still return 0.
TEST_F(ExitTest, RunTimeErrorIsShownLoggedAndLeavesTheDropFileAlone) {
    struct Case {
        const char* name;
        bool keyPressed;
        int64_t waitedMs;
    };
    const std::vector<Case> cases = {{"no key: two seconds", false, 2000},
                                     {"a key ends the wait", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A harness of its own for each case keeps the clock, screens and queued keys of one case
        // out of the next.
        Harness fresh;
        HarnessOptions options;
        options.start = kJulySecond;
        harnessInit(fresh, options);
        writeTestFile("TRELIS.ERR", "an earlier line\r\n");
        writeTestFile("DOOR.SYS", "as the BBS wrote it\r\n");
        // Kind and path describe a drop file that could be written back, so finding DOOR.SYS
        // unchanged afterwards proves the error path skips the write-back and not that there was
        // nothing to write.
        fresh.door.caller.dropFileKind = kDropDoorSys;
        fresh.door.caller.dropFilePath = "DOOR.SYS";
        if (c.keyPressed) fresh.keyboard.keys.push_back("x");
        // Taken after the set-up, so bytes already sent by then do not count; the comparison at
        // the end sees just what the error path sends.
        const std::string sentBefore = fresh.caller.sent;

        const int code = harnessRun(fresh, [](Door&) { throw RuntimeError{53, 30}; });

        EXPECT_EQ(code, 0);
        // The earlier line must survive: the log is appended to, and the new entry ends in CR LF
        // like the one before it.
        EXPECT_EQ(readTestFile("TRELIS.ERR"), "an earlier line\r\n" + kJulyLine + "\r\n");
        EXPECT_EQ(readTestFile("DOOR.SYS"), "as the BBS wrote it\r\n");
        // The key is queued before the run, so the wait ends without the simulated clock moving;
        // without a key it runs its full 2000 ms.
        EXPECT_EQ(fresh.clock.monotonicMs() - fresh.startMs, c.waitedMs);
        const Screen& console = fresh.door.console.screen;
        // Rows and columns count from 1 but substr counts from 0, so offset 19 is column 20. The
        // message takes 14 characters and two blanks follow, which puts "Aborting" at column 20 +
        // 16 = 36, where the colour changes to bright white.
        EXPECT_EQ(screenRowText(console, 20).substr(19, 31), "File not found  Aborting.......");
        EXPECT_EQ(screenCell(console, 20, 20).attr, 0x8C);  // blinking light red
        EXPECT_EQ(screenCell(console, 20, 36).attr, 0x0F);
        EXPECT_TRUE(screenContains(console, "#"));
        EXPECT_EQ(fresh.caller.sent, sentBefore);  // the caller is told nothing
        EXPECT_EQ(fresh.door.line.kind, LineKind::None);
    }
}

TEST_F(ExitTest, ErrorLogThatCannotBeWrittenStillEnds) {
    // A directory under the log's name makes opening the log for writing fail. This is an ASSERT
    // because without the directory the log could be written and the test would prove nothing.
    ASSERT_EQ(mkdir("TRELIS.ERR", 0755), 0);
    // Error 61 also covers a message the table test does not list, "Disk Full". The failure to log
    // must add its own notice, neither replacing the first one nor changing the exit code.
    const int code = harnessRun(h, [](Door&) { throw RuntimeError{61, 300}; });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(screenContains(h.door.console.screen, "Disk Full  Aborting"));
    EXPECT_TRUE(screenContains(h.door.console.screen, "TRELIS.ERR could not be written"));
}

// Two processes append to one log at the same time, and the file is then cut at its line ends. A
// torn or interleaved write shows up as a line equal to neither expected text, a lost one as a
// count below 200.
TEST(ReportErrorTest, TwoNodesLoggingAtOnceKeepEveryLineWhole) {
    Harness h;
    harnessInit(h);
    constexpr int kLinesEach = 200;
    // These texts must match what the two children report: same numbers, locations and times.
    // Change one side and the other has to follow.
    const std::vector<std::string> lines = {
        errorLogLine(53, 30, kJulySecond),
        errorLogLine(62, 250, {2026, 3, 14, 23, 59, 59, 0}),
    };
    // The pipe serves as a starting gate. No byte is ever written to it; the children block in
    // read until the last write end is closed.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int node = 0; node < 2; ++node) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child inherits a copy of the write end and must close it. While any process
            // still holds one open, read sees no end of file and both children would wait for
            // good.
            close(gate[1]);
            char go;
            // End of file makes read return 0, which is the signal to go; a negative result is an
            // error and ends the child with status 2, which the parent reports as a failure.
            if (read(gate[0], &go, 1) < 0) _exit(2);  // both start together
            for (int i = 0; i < kLinesEach; ++i) {
                // A new clock for each report keeps the time stamp the same in all 200 lines,
                // whatever simulated time a report uses up.
                SimulatedClock clock(node == 0 ? kJulySecond
                                               : LocalTime{2026, 3, 14, 23, 59, 59, 0});
                Door door;
                door.clock = &clock;
                door.caller.localMode = true;
                reportError(door, node == 0 ? 53 : 62, node == 0 ? 30 : 250);
            }
            // _exit skips destructors and exit handlers, so the child neither takes down the
            // harness it shares with the parent nor carries on with the test.
            _exit(0);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // end of file on the gate: go
    for (pid_t pid : children) {
        int status = 0;
        // The exit status has meaning only after a normal exit, hence WIFEXITED is asked first; a
        // child killed by a signal fails here too.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string log = readTestFile("TRELIS.ERR");
    // Needed before the next line: with fewer than two bytes, size() - 2 would wrap round to a
    // huge offset and substr would throw.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    std::vector<int> seen(2, 0);
    size_t at = 0;
    while (at < log.size()) {
        const size_t end = log.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = log.substr(at, end - at);
        // The order in which the two nodes' lines appear is left open, so lines are counted and
        // not compared by position.
        if (line == lines[0])
            ++seen[0];
        else if (line == lines[1])
            ++seen[1];
        else
            ADD_FAILURE() << "mixed line: " << line;
        // Steps over the CR LF. As the log ends in CR LF, the last step lands exactly on
        // log.size() and the loop stops.
        at = end + 2;
    }
    EXPECT_EQ(seen[0], kLinesEach);
    EXPECT_EQ(seen[1], kLinesEach);
}

TEST_F(ExitTest, WaysOutOfTheDoor) {
    struct Case {
        const char* name;
        bool local;
        Ending ending;
        DropFileKind dropFileKind;
        bool goodbye;
        bool systemFileError;
    };
    // The goodbye goes to a caller who is still there, whether leaving by choice or sent back. The
    // system file error needs a remote run without a drop file: the local run has none either and
    // stays silent about it.
    const std::vector<Case> cases = {
        {"goodbye", false, Ending::Left, kDropChainTxt, true, false},
        {"sent back by the sysop", false, Ending::SysopSentBack, kDropChainTxt, true, false},
        {"caller gone", false, Ending::CallerGone, kDropChainTxt, false, false},
        {"no drop file was read", false, Ending::SystemTooOld, kDropNone, false, true},
        {"local run", true, Ending::Left, kDropNone, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness x;
        HarnessOptions options;
        options.local = c.local;
        harnessInit(x, options);
        clearScreen(x.door);
        x.door.caller.dropFileKind = c.dropFileKind;
        const int64_t before = x.clock.monotonicMs();
        const int code = harnessRun(x, [&](Door&) { return c.ending; });
        EXPECT_EQ(code, 0);
        const Screen& caller = x.callerScreen;
        const Screen& console = x.door.console.screen;
        EXPECT_EQ(screenContains(caller, "Thank you for using LEXIDIE"), c.goodbye);
        EXPECT_EQ(screenContains(console, "Thank you for using LEXIDIE"), c.goodbye);
        if (c.goodbye) {
            // Centred: 27 and 35 characters, a line apart.
            EXPECT_EQ(screenRowText(caller, 2).substr(25, 27), "Thank you for using LEXIDIE");
            EXPECT_EQ(screenRowText(caller, 4).substr(21, 35),
                      "Please wait while TEST BBS reloads.");
            EXPECT_EQ(screenCell(caller, 2, 46).attr, 0x0C);  // the name in the "^" colour
            EXPECT_EQ(screenCell(caller, 2, 26).attr, 0x0E);
        }
        EXPECT_EQ(screenContains(console, "Error writing System File!!"), c.systemFileError);
        // 3956 ms is four pause seconds of 989 ms each; the other ways out take no simulated time
        // at all.
        EXPECT_EQ(x.clock.monotonicMs() - before, c.systemFileError ? 3956 : 0);
        if (c.systemFileError) {
            EXPECT_EQ(screenRowText(console, 20).substr(19, 27), "Error writing System File!!");
        }
        EXPECT_EQ(screenContains(console, "Returning you to DOS"), c.local);
        EXPECT_EQ(x.door.line.kind, LineKind::None);
        // The log is for run-time errors: even the run that shows the system file error leaves no
        // entry.
        EXPECT_FALSE(fileExists("TRELIS.ERR"));
    }
}

// The caller is already gone in both cases, so the write-back does not depend on a goodbye. When
// the path cannot be written, the run still returns 0 and the failure ends up in TRELIS.ERR.
TEST_F(ExitTest, DropFileIsWrittenBackOrItsFailureReported) {
    struct Case {
        const char* name;
        const char* path;
        bool written;
    };
    const std::vector<Case> cases = {{"written back", "DOOR.SYS", true},
                                     {"directory missing", "nowhere/DOOR.SYS", false}};
    // The BBS's DOOR.SYS: 31 lines, 60 minutes on line 19.
    std::string doorSys;
    for (int line = 1; line <= 31; ++line)
        doorSys += (line == 18 ? "3600" : line == 19 ? "60" : "1") + std::string("\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness x;
        harnessInit(x);
        writeTestFile("DOOR.SYS", doorSys);
        x.door.caller.dropFileKind = kDropDoorSys;
        x.door.caller.dropFilePath = c.path;
        x.door.caller.timeAdjustment = 15;  // the sysop took 15 of the 60 minutes
        x.door.caller.minutesRemaining = 45;
        const int code = harnessRun(x, [](Door&) { return Ending::CallerGone; });
        EXPECT_EQ(code, 0);
        if (c.written) {
            // 60 - 15 leaves 45 minutes, and 45 * 60 gives 2700 seconds. The CR LF in front makes
            // the match start at a line's beginning, so a longer number ending in 2700 would not
            // pass.
            EXPECT_NE(readTestFile("DOOR.SYS").find("\r\n2700\r\n45\r\n"), std::string::npos);
            EXPECT_FALSE(fileExists("TRELIS.ERR"));
        } else {
            // rfind with position 0 can match nowhere but at the start, so this is a prefix test;
            // the error number and location are left open.
            EXPECT_EQ(readTestFile("TRELIS.ERR").rfind("Trellis: ERROR # ", 0), 0u);
        }
    }
}

// Without ANSI there is no cursor positioning, so the centring is done with leading blanks: (80 -
// 27) / 2 gives 26 for the first text, and (80 - 35) / 2 gives 22 for the second with "TEST BBS".
TEST_F(ExitTest, GoodbyeWithoutAnsiIsCentredWithBlanks) {
    struct Case {
        std::string bbsName;
        size_t blanks;  // before "Please wait while"
    };
    const std::vector<Case> cases = {
        {"TEST BBS", 22},
        {"  Padded BBS  ", 21},     // trimmed: 18 + 10 + 9 = 37
        {std::string(70, 'B'), 1},  // 97 characters, counted as 78
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bbsName);
        Harness x;
        HarnessOptions options;
        options.ansi = false;
        harnessInit(x, options);
        x.door.caller.dropFileKind = kDropChainTxt;
        x.door.caller.configBbsName = c.bbsName;
        harnessRun(x, [](Door&) { return Ending::Left; });
        const std::string& sent = x.caller.sent;
        EXPECT_NE(sent.find(std::string(26, ' ') + "Thank you for using LEXIDIE\r\n"),
                  std::string::npos);
        // Trims the expected name here in the test, from its first to its last character that is
        // not a blank; blanks inside the name stay.
        const std::string name = c.bbsName.substr(
            c.bbsName.find_first_not_of(' '),
            c.bbsName.find_last_not_of(' ') - c.bbsName.find_first_not_of(' ') + 1);
        // Whole lines; one longer than the row goes on in the next.
        std::string wait = std::string(c.blanks, ' ') + "Please wait while " + name + " reloads.";
        // For the 70-letter name the line is 1 + 97 = 98 characters, so the break falls after the
        // 80th and 18 go on in the next row.
        if (wait.size() > 80) wait.insert(80, "\r\n");
        EXPECT_NE(sent.find(wait + "\r\n"), std::string::npos) << sent;
        EXPECT_EQ(sent.find('\x1b'), std::string::npos);
    }
}

}  // namespace
