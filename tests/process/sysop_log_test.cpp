// A BBS that runs the door on a pseudo-terminal gives it the caller's screen as standard
// error too; Synchronet gives a pipe it sends on to the caller. The door's "LEXIDIE:" lines
// go to LEXIDIE.LOG in the door folder whenever a caller may be on the line, and never to the
// caller, before the line is open and after; on standard error only where it is a regular
// file or a terminal other than the caller's. A LOCAL run's terminal is the sysop's and gets
// them as always.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "process/line_process.h"
#include "support/fd_reading.h"

namespace {

// What the door wrote on the terminal until it ended (up to 20 s).
std::string terminalOutputUntilExit(int master, DoorProcess& door) {
    std::string shown;
    char buffer[4096];
    for (int waited = 0; waited < 20000; waited += 50) {
        pollfd ready{master, POLLIN, 0};
        while (poll(&ready, 1, 50) > 0 && (ready.revents & POLLIN) != 0) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            shown.append(buffer, static_cast<size_t>(got));
        }
        if (door.pid < 0) break;
        waitForExit(door, 0);
    }
    return shown;
}

TEST(SysopLogProcess, LinesForTheSysopNeverReachTheCallersTerminal) {
    const std::string blackoutLine =
        "LEXIDIE: door.cfg game line G24: blackout period 2 is \"0400/0300\", not HHMM/HHMM "
        "with the start before the end, nor XXXX/YYYY\n";
    struct Case {
        const char* name;
        std::string config;
        std::vector<std::string> arguments;
        std::string line;  // the sysop's line
        bool callersTerminal;
        bool nodeKnown;  // the drop file was read
    };
    const Case cases[] = {
        {"before the line is open",
         doorConfiguration("node3/DOOR.SYS"),
         {"door.cfg", "/FD"},
         "LEXIDIE: cannot open node3/DOOR.SYS: No such file or directory (TRELIS.ERR: error 76, "
         "Path not found, in Line 30)\n",
         true,
         false},
        {"with the line open",
         configWithGameLine("DOOR.SYS", 24, "0400/0300"),
         {"door.cfg", "/FD"},
         blackoutLine,
         true,
         true},
        {"a LOCAL run",
         configWithGameLine("DOOR.SYS", 24, "0400/0300"),
         {"door.cfg", "LOCAL"},
         blackoutLine,
         false,
         true},
    };
    // Each run spends seconds in the door's own pauses: side by side.
    auto run = [](const Case& c) {
        SCOPED_TRACE(c.name);
        VisitDirectory dir;
        dir.write("door.cfg", c.config);
        dir.write("DOOR.SYS", doorSys());
        int master = -1, slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        fcntl(master, F_SETFD, FD_CLOEXEC);
        fcntl(slave, F_SETFD, FD_CLOEXEC);
        DoorProcess door = startDoor(dir, c.arguments, {{0, slave}, {1, slave}, {2, slave}});
        close(slave);
        const std::string shown = terminalOutputUntilExit(master, door);
        close(master);
        killDoor(door);
        EXPECT_EQ(door.exitCode, std::optional<int>(0));
        const std::string log = dir.read("LEXIDIE.LOG");
        if (c.callersTerminal) {
            EXPECT_EQ(shown.find("LEXIDIE:"), std::string::npos) << shown;
            // Date, time and (once the drop file is read) the node, then the line.
            const std::string node = c.nodeKnown ? "node 1 " : "";
            EXPECT_TRUE(std::regex_match(
                log, std::regex(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d )" + node + "LEXIDIE: [^\n]*\n")))
                << log;
            EXPECT_EQ(log.substr(log.find("LEXIDIE:")), c.line);
        } else {
            EXPECT_NE(shown.find(c.line.substr(0, c.line.size() - 1)), std::string::npos) << shown;
            EXPECT_EQ(log, "");
        }
    };
    std::vector<std::thread> runs;
    for (const Case& c : cases) runs.emplace_back(run, std::cref(c));
    for (std::thread& t : runs) t.join();
}

TEST(SysopLogProcess, StandardErrorIsWrittenOnlyWhereNoCallerCanReadIt) {
    const std::string line =
        "LEXIDIE: door.cfg game line G24: blackout period 2 is \"0400/0300\", not HHMM/HHMM "
        "with the start before the end, nor XXXX/YYYY\n";
    enum class Kind { Pipe, Socket, RegularFile, OtherTerminal };
    struct Case {
        const char* name;
        Kind kind;
        bool written;
    };
    const Case cases[] = {
        {"a pipe (Synchronet sends it on to the caller)", Kind::Pipe, false},
        {"a socket", Kind::Socket, false},
        {"a regular file", Kind::RegularFile, true},
        {"the sysop's terminal, not the caller's", Kind::OtherTerminal, true},
    };
    auto run = [&line](const Case& c) {
        SCOPED_TRACE(c.name);
        VisitDirectory dir;
        dir.write("door.cfg", configWithGameLine("DOOR.SYS", 24, "0400/0300"));
        dir.write("DOOR.SYS", doorSys());
        int caller[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, caller), 0);
        int errors[2] = {-1, -1};  // [0] what the test reads, [1] the door's standard error
        switch (c.kind) {
            case Kind::Pipe:
                ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
                break;
            case Kind::Socket:
                ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, errors), 0);
                break;
            case Kind::RegularFile:
                dir.write("stderr.txt", "");
                errors[1] = open(dir.file("stderr.txt").c_str(), O_WRONLY | O_CLOEXEC);
                break;
            case Kind::OtherTerminal:
                ASSERT_EQ(openpty(&errors[0], &errors[1], nullptr, nullptr, nullptr), 0);
                fcntl(errors[0], F_SETFD, FD_CLOEXEC);
                fcntl(errors[1], F_SETFD, FD_CLOEXEC);
                break;
        }
        DoorProcess door =
            startDoor(dir, {"door.cfg", "/FD"}, {{0, caller[1]}, {1, caller[1]}, {2, errors[1]}});
        close(caller[1]);
        close(errors[1]);
        const bool ended = waitForExit(door, 20000);
        killDoor(door);
        EXPECT_TRUE(ended);
        std::string onStandardError =
            c.kind == Kind::RegularFile ? dir.read("stderr.txt") : readAvailable(errors[0], 0);
        std::erase(onStandardError, '\r');  // a terminal's line end
        if (errors[0] >= 0) close(errors[0]);
        close(caller[0]);
        EXPECT_EQ(onStandardError, c.written ? line : "");
        const std::string log = dir.read("LEXIDIE.LOG");
        EXPECT_EQ(log.substr(std::min(log.find("LEXIDIE:"), log.size())), line);
    };
    std::vector<std::thread> runs;
    for (const Case& c : cases) runs.emplace_back(run, std::cref(c));
    for (std::thread& t : runs) t.join();
}

}  // namespace
