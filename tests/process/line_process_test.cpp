// The built door on each kind of caller's line: standard I/O with a socket ("/FD", telnet),
// a pseudo-terminal standing in for a serial device (LEXIDIE_COM1), and a socket handed
// over by DOOR32.SYS. In each the caller plays one placement, hangs up mid-game, and the
// next visit resumes the game set.
#include "process/line_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

struct LineUnderTest {
    DoorProcess door;
    int callerFd = -1;
    bool telnet = false;
    int deviceFd = -1;  // the serial stand-in held open, as the BBS holds its device
    LineUnderTest(DoorProcess started, int caller, bool speaksTelnet, int device)
        : door(started), callerFd(caller), telnet(speaksTelnet), deviceFd(device) {}
    LineUnderTest(LineUnderTest&& other) noexcept
        : door(other.door),
          callerFd(other.callerFd),
          telnet(other.telnet),
          deviceFd(std::exchange(other.deviceFd, -1)) {}
    LineUnderTest(const LineUnderTest&) = delete;
    LineUnderTest& operator=(const LineUnderTest&) = delete;
    LineUnderTest& operator=(LineUnderTest&&) = delete;
    ~LineUnderTest() {
        if (deviceFd >= 0) close(deviceFd);
    }
};

// One kind of line: the drop file it goes with and how the door is started on it.
struct LineKindCase {
    const char* name;
    std::string dropFile;
    std::function<std::string()> dropFileText;
    std::function<LineUnderTest(const VisitDirectory&)> start;
    bool dropFileRewritten;
    int hangUpSignal = 0;  // the BBS ends the call with this signal; 0: the caller hangs up
};

constexpr int kDoor32Handle = 5;

LineUnderTest startOnSocketPair(const VisitDirectory& dir, const std::vector<std::string>& args,
                                int childFd) {
    int sv[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    std::map<int, int> fds = {{childFd, sv[0]}};
    if (childFd == 0) fds[1] = sv[0];
    DoorProcess door = startDoor(dir, args, fds);
    close(sv[0]);
    return {door, sv[1], true, -1};
}

LineUnderTest startOnPseudoTerminal(const VisitDirectory& dir) {
    int master = -1, slave = -1;
    char name[256];
    EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    return {startDoor(dir, {"LEXIDIE.CFG"}, {}, {{"LEXIDIE_COM1", name}}), master, false, slave};
}

LineUnderTest startWithSlashFd(const VisitDirectory& dir) {
    return startOnSocketPair(dir, {"LEXIDIE.CFG", "/FD"}, 0);
}

const std::vector<LineKindCase>& lineKinds() {
    static const std::vector<LineKindCase> kinds = {
        {"socket on standard I/O with /FD", "DOOR.SYS", doorSys, startWithSlashFd, true},
        {"pseudo-terminal as COM1", "DOOR.SYS", doorSys, startOnPseudoTerminal, true},
        {"socket handle of DOOR32.SYS", "DOOR32.SYS", [] { return door32Sys(2, kDoor32Handle); },
         [](const VisitDirectory& dir) {
             return startOnSocketPair(dir, {"LEXIDIE.CFG"}, kDoor32Handle);
         },
         false},
        {"SIGHUP from the BBS", "DOOR.SYS", doorSys, startWithSlashFd, true, SIGHUP},
        {"SIGTERM from the BBS", "DOOR.SYS", doorSys, startWithSlashFd, true, SIGTERM},
    };
    return kinds;
}

bool atDicePrompt(const CallerEnd& caller) {
    return caller.shows("Change Which Dice:") && !caller.shows("Enter Game Number");
}

// Ends the call the way `kind` does and gives the milliseconds the door took to end, or -1.
int64_t hangUpAndTime(const LineKindCase& kind, CallerEnd& caller, DoorProcess& door) {
    const auto start = std::chrono::steady_clock::now();
    if (kind.hangUpSignal != 0)
        kill(door.pid, kind.hangUpSignal);
    else
        caller.hangUp();
    if (!waitForExit(door, 2000)) return -1;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The first visit: title, no instructions, one game, one category zeroed; then the call ends
// at the next dice prompt.
void firstVisit(const VisitDirectory& dir, const LineKindCase& kind) {
    LineUnderTest line = kind.start(dir);
    CallerEnd caller(line.callerFd, line.telnet);
    ASSERT_TRUE(caller.waitFor("Want Instructions?")) << dir.read("door.err");
    EXPECT_TRUE(caller.shows("L E X I D I E"));
    // Telnet negotiation in the middle of the answers never reaches the prompts.
    caller.send(line.telnet ? "\xff\xfb\x18\xff\xfa\x18\x00xterm\xff\xf0N"s : "N"s);
    ASSERT_TRUE(caller.waitFor("How Many Games (1-3):"));
    caller.send("1\r");
    ASSERT_TRUE(caller.waitUntil(atDicePrompt, 8000));
    EXPECT_TRUE(caller.shows("Game Number---->"));
    EXPECT_TRUE(caller.shows("Grand Totals"));
    // 255 bytes typed into an entry are dropped without upsetting the rest of it.
    caller.send(line.telnet ? "\xff\xff"
                              "0\xff\xff\r"
                            : "0\r");
    ASSERT_TRUE(caller.waitFor("Enter Category"));
    caller.send("2\r");
    ASSERT_TRUE(caller.waitFor("Enter Game Number"));
    caller.send("1\r");
    ASSERT_TRUE(caller.waitUntil(atDicePrompt, 8000)) << "one placement made";

    // The terminal's answer to the ANSI question turned colour sequences on.
    EXPECT_NE(caller.received.find("\x1b[0;30;47m"), std::string::npos);

    const int64_t tookMs = hangUpAndTime(kind, caller, line.door);
    killDoor(line.door);
    EXPECT_GE(tookMs, 0) << "the door did not end within 2 seconds of the hang-up";
    EXPECT_EQ(line.door.exitCode, std::optional<int>(0));
}

// The next visit finds the game set saved and resumes it.
void nextVisit(const VisitDirectory& dir, const LineKindCase& kind) {
    LineUnderTest line = kind.start(dir);
    CallerEnd caller(line.callerFd, line.telnet);
    ASSERT_TRUE(caller.waitFor("Want Instructions?")) << dir.read("door.err");
    caller.send("N");
    ASSERT_TRUE(caller.waitFor("Loading Previously Saved Game"));
    ASSERT_TRUE(caller.waitUntil(atDicePrompt, 8000));
    EXPECT_GE(hangUpAndTime(kind, caller, line.door), 0);
    killDoor(line.door);
    EXPECT_EQ(line.door.exitCode, std::optional<int>(0));
}

// One kind of line from the first visit to the resumed game set.
void hangUpAndComeBack(const LineKindCase& kind) {
    SCOPED_TRACE(kind.name);
    VisitDirectory dir;
    dir.write("LEXIDIE.CFG", doorConfiguration(kind.dropFile));
    const std::string dropFileText = kind.dropFileText();
    dir.write(kind.dropFile, dropFileText);

    firstVisit(dir, kind);
    if (kind.dropFileRewritten) {
        EXPECT_TRUE(doorSysBackAfterSeconds(dropFileText, dir.read(kind.dropFile)))
            << dir.read(kind.dropFile);
    } else {
        EXPECT_EQ(dir.read(kind.dropFile), dropFileText);
    }
    EXPECT_EQ(dir.savedGames().size(), 1u) << "game set saved";
    nextVisit(dir, kind);
    EXPECT_EQ(dir.savedGames().size(), 1u) << "saved again at the second hang-up";
    EXPECT_EQ(dir.read("TRELIS.ERR"), "");
}

TEST(LineProcess, HangUpMidGameSavesTheGameSetOnEveryKindOfLine) {
    // The kinds run side by side: each visit spends seconds in the door's own pauses.
    std::vector<std::thread> runs;
    for (const LineKindCase& kind : lineKinds())
        runs.emplace_back(hangUpAndComeBack, std::cref(kind));
    for (std::thread& run : runs) run.join();
}

// The caller gives the dice a word they do not show and hangs up in the three-second pause
// that the refusal stands for: the door ends long before the pause would have, the game set
// saved.
void hangUpInAPause(const LineKindCase& kind) {
    SCOPED_TRACE(kind.name);
    constexpr int64_t kWellBeforeThePauseEndsMs = 1500;
    VisitDirectory dir;
    dir.write("LEXIDIE.CFG", doorConfiguration(kind.dropFile));
    dir.write(kind.dropFile, kind.dropFileText());
    LineUnderTest line = kind.start(dir);
    CallerEnd caller(line.callerFd, line.telnet);
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Want Instructions?", "N"},   {"How Many Games (1-3):", "1\r"},
        {"Change Which Dice:", "0\r"}, {"Enter Category", "2\r"},
        {"Enter Game Number", "1\r"},
    };
    for (const auto& [prompt, keys] : steps) {
        ASSERT_TRUE(caller.waitFor(prompt)) << prompt << dir.read("door.err");
        caller.send(keys);
    }
    ASSERT_TRUE(caller.waitUntil(atDicePrompt, 8000)) << "one placement made";
    caller.send("+\r");
    ASSERT_TRUE(caller.waitFor("Enter Word(s)"));
    caller.send("99\r");
    ASSERT_TRUE(caller.waitFor("Invalid Character Found in Your Response"));

    const int64_t tookMs = hangUpAndTime(kind, caller, line.door);
    killDoor(line.door);
    EXPECT_GE(tookMs, 0) << "the door did not end within 2 seconds of the hang-up";
    EXPECT_LT(tookMs, kWellBeforeThePauseEndsMs);
    EXPECT_EQ(line.door.exitCode, std::optional<int>(0));
    EXPECT_EQ(dir.savedGames().size(), 1u) << "game set saved";
    EXPECT_EQ(dir.read("TRELIS.ERR"), "");
}

TEST(LineProcess, HangUpInAPauseEndsTheDoorAtOnceOnEveryKindOfLine) {
    std::vector<std::thread> runs;
    for (const LineKindCase& kind : lineKinds()) runs.emplace_back(hangUpInAPause, std::cref(kind));
    for (std::thread& run : runs) run.join();
}

}  // namespace
