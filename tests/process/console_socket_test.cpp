// The console socket of a door with a caller on a telnet socket ("/FD"): the listing, a
// sysop attached from a pseudo-terminal (the card and status rows, time, chat, the refused
// shell, detach), a second sysop turned away, a peer of another user refused, the socket
// gone when the door ends, a stale socket replaced and a live one left alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/user_name.h"
#include "process/line_process.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

constexpr int kWaitMs = 8000;

struct ConsoleDoor {
    VisitDirectory dir;
    TempDirectory runtime{"lexidie-runtime"};
    DoorProcess door;
    std::unique_ptr<CallerEnd> caller;

    ConsoleDoor() {
        dir.write("LEXIDIE.CFG", doorConfiguration("DOOR.SYS"));
        dir.write("DOOR.SYS", doorSys());
    }
    ~ConsoleDoor() { killDoor(door); }
    std::string folder() const { return runtime.path + "/lexidie"; }
    std::string socketPath() const { return folder() + "/node1.sock"; }

    // `besideTheDoor`: no XDG_RUNTIME_DIR, so the socket is in the door folder;
    // `errorsToCaller`: standard error is the caller's line too, as under some BBSes.
    void start(bool besideTheDoor = false, bool errorsToCaller = false) {
        int sv[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
        std::map<int, int> fds = {{0, sv[0]}, {1, sv[0]}};
        if (errorsToCaller) fds[2] = sv[0];
        door = startDoor(dir, {"LEXIDIE.CFG", "/FD"}, fds,
                         {{"XDG_RUNTIME_DIR", besideTheDoor ? "" : runtime.path}});
        close(sv[0]);
        caller = std::make_unique<CallerEnd>(sv[1], true);
        ASSERT_TRUE(caller->waitFor("Want Instructions?")) << dir.read("door.err");
    }

    // `lexidie --console ARGS` on a pseudo-terminal (an attached sysop) or on pipes.
    void console(PtyProcess& process, std::vector<std::string> args, ChildStdio stdio,
                 int rows = 25, const std::string& runtimeDirectory = "-",
                 const std::string& user = "jane") const {
        PtyOptions options;
        options.path = LEXIDIE_BINARY;
        options.args = {"--console"};
        options.args.insert(options.args.end(), args.begin(), args.end());
        options.workingDirectory = dir.path;
        options.environment = {
            {"XDG_RUNTIME_DIR", runtimeDirectory == "-" ? runtime.path : runtimeDirectory},
            {"USER", user},
            {"LOGNAME", user}};
        options.stdio = stdio;
        options.rows = rows;
        ASSERT_TRUE(ptyStart(process, options)) << process.errors;
    }

    void toDicePrompt() {
        caller->send("N");
        ASSERT_TRUE(caller->waitFor("How Many Games (1-3):"));
        caller->send("1\r");
        ASSERT_TRUE(caller->waitFor("Change Which Dice:"));
    }

    std::string listing(const std::vector<std::string>& args = {},
                        const std::string& runtimeDirectory = "-") const {
        PtyProcess list;
        console(list, args, ChildStdio::Pipes, 25, runtimeDirectory);
        EXPECT_EQ(ptyWaitExit(list, kWaitMs), 0) << list.errors;
        return list.output;
    }
};

mode_t modeOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool statusRowShows(const PtyProcess& sysop, const std::string& text) {
    return screenRowText(sysop.screen, 24).find(text) != std::string::npos ||
           screenRowText(sysop.screen, 25).find(text) != std::string::npos;
}

// The first line the door answers a peer of user `uid` with (run in a child as that user).
std::string answerAs(uid_t uid, const std::string& path, const std::string& hello) {
    int result[2];
    if (pipe(result) != 0) return "";
    const pid_t pid = fork();
    if (pid == 0) {
        close(result[0]);
        if (setgid(uid) != 0 || setuid(uid) != 0) _exit(1);
        const int fd = connectConsole(path);
        if (fd < 0) _exit(2);
        send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);  // the door may have closed already
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0 && write(result[1], buffer, static_cast<size_t>(n)) < 0) _exit(4);
        _exit(0);
    }
    close(result[1]);
    std::string answer;
    char buffer[256];
    ssize_t n;
    while ((n = read(result[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<size_t>(n));
    close(result[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (answer.empty()) answer = "child status " + std::to_string(status);
    return answer;
}

// A socket left behind by a door that was killed: bound, then closed without listening.
void leaveStaleSocket(const std::string& folder, const std::string& path) {
    mkdir(folder.c_str(), 0700);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

TEST(ConsoleSocketProcess, SysopListsAttachesGivesTimeChatsAndDetaches) {
    ConsoleDoor node;
    ASSERT_NO_FATAL_FAILURE(node.start());
    EXPECT_EQ(modeOf(node.folder()), 0700u);
    EXPECT_EQ(modeOf(node.socketPath()), 0600u);
    EXPECT_NE(node.listing().find("   1  JOHN DOE"), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(node.toDicePrompt());
    const std::string during = node.listing();
    EXPECT_NE(during.find("in a game set"), std::string::npos) << during;

    // No USER or LOGNAME: the sysop is named from the passwd file.
    PtyProcess sysop;
    node.console(sysop, {"1"}, ChildStdio::Pty, 25, "-", "");
    ASSERT_TRUE(ptyWaitForScreen(sysop, "Change Which Dice:", kWaitMs)) << sysop.output;
    ASSERT_TRUE(ptyWaitUntil(
        sysop, [&] { return statusRowShows(sysop, "HOME=Help"); }, kWaitMs));
    EXPECT_NE(sysop.output.find("Ctrl-] detaches"), std::string::npos);
    EXPECT_NE(screenRowText(sysop.screen, 24).find("JOHN DOE"), std::string::npos);
    EXPECT_EQ(screenCell(sysop.screen, 25, 60).attr, 0x70);
    EXPECT_FALSE(node.caller->shows("HOME=Help")) << "the status rows are the sysop's";

    PtyProcess second;
    node.console(second, {"1"}, ChildStdio::Pipes);
    EXPECT_EQ(ptyWaitExit(second, kWaitMs), 1);
    const std::string who = userName(geteuid()) + " (uid " + std::to_string(geteuid()) + ")";
    EXPECT_NE(second.errors.find("watched already by " + who), std::string::npos) << second.errors;

    // Up gives 5 minutes: 60 left become 65 (64 should a minute turn meanwhile).
    ptyWrite(sysop, "\x1b[A");
    ASSERT_TRUE(ptyWaitUntil(
        sysop, [&] { return statusRowShows(sysop, " 65 ") || statusRowShows(sysop, " 64 "); },
        kWaitMs))
        << screenRowText(sysop.screen, 25);

    ptyWrite(sysop, "\x1b[15~");  // F5
    ASSERT_TRUE(ptyWaitUntil(
        sysop, [&] { return statusRowShows(sysop, "no shell from an attached console"); },
        kWaitMs));

    ptyWrite(sysop, "\x1b[21~");  // F10
    ASSERT_TRUE(node.caller->waitFor("Sysop CHAT active at"));
    ASSERT_TRUE(ptyWaitForScreen(sysop, "Sysop CHAT active at", kWaitMs));
    EXPECT_NE(node.listing().find("in chat"), std::string::npos);
    ptyWrite(sysop, "hello caller\r");
    ASSERT_TRUE(node.caller->waitFor("hello caller"));
    node.caller->send("hello sysop\r");
    ASSERT_TRUE(ptyWaitForScreen(sysop, "hello sysop", kWaitMs));
    ptyWrite(sysop, "\x1b");  // ESC ends the chat
    ASSERT_TRUE(node.caller->waitFor("Sysop CHAT ended at"));
    ASSERT_TRUE(ptyWaitForScreen(sysop, "Sysop CHAT ended at", kWaitMs));
    node.caller->send("\r");
    ASSERT_TRUE(node.caller->waitUntil(
        [](const CallerEnd& c) { return c.shows("Change Which Dice:") && !c.shows("CHAT"); },
        kWaitMs));
    ASSERT_TRUE(ptyWaitUntil(
        sysop, [&] { return !screenContains(sysop.screen, "CHAT"); }, kWaitMs));

    ptyWrite(sysop, "\x1d");  // Ctrl-]
    EXPECT_EQ(ptyWaitExit(sysop, kWaitMs), 0);
    EXPECT_NE(sysop.output.find("detached from node 1"), std::string::npos);
    struct termios modes {};
    ASSERT_EQ(tcgetattr(sysop.toChild, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));

    node.caller->send("0\r");  // the caller plays on
    ASSERT_TRUE(node.caller->waitFor("Enter Category"));

    // Attached again, the caller hangs up: the door ends as ever and the sysop is told.
    PtyProcess again;
    node.console(again, {"1"}, ChildStdio::Pty, 26);
    ASSERT_TRUE(ptyWaitForScreen(again, "Enter Category", kWaitMs)) << again.output;
    // The client writes the reminder after the bytes that cleared the screen, not with them.
    const std::string reminderBytes = "\x1b[26;1H\x1b[0mLEXIDIE: watching node 1; Ctrl-]";
    EXPECT_TRUE(ptyWaitForOutput(again, reminderBytes, kWaitMs))
        << "the reminder below the console, on row 26";
    EXPECT_GT(again.output.find(reminderBytes), again.output.find("\x1b[2J"))
        << "after the repaint has cleared the screen";
    node.caller->hangUp();
    EXPECT_EQ(ptyWaitExit(again, kWaitMs), 0);
    EXPECT_NE(again.output.find("the door on node 1 has ended"), std::string::npos);
    bool endedAlone = false;  // nothing of the door's screen left on the line after it
    for (int row = 1; row <= kScreenRows; ++row)
        endedAlone = endedAlone || trimTrailingSpaces(screenRowText(again.screen, row)) ==
                                       "LEXIDIE: the door on node 1 has ended.";
    EXPECT_TRUE(endedAlone);
    ASSERT_TRUE(waitForExit(node.door, kWaitMs));
    EXPECT_EQ(node.door.exitCode, std::optional<int>(0));
    EXPECT_FALSE(exists(node.socketPath())) << "the socket is removed at the end";
    // DOOR.SYS line 19: the minutes left written back hold the sysop's 5.
    const std::string written = node.dir.read("DOOR.SYS");
    EXPECT_TRUE(written.find("\r\n65\r\n") != std::string::npos ||
                written.find("\r\n64\r\n") != std::string::npos)
        << written;
}

// Without XDG_RUNTIME_DIR the socket is beside the door: the client finds it only where it is
// told to look, never in its current folder by itself.
TEST(ConsoleSocketProcess, ASocketBesideTheDoorIsFoundInTheFolderNamed) {
    ConsoleDoor node;
    ASSERT_NO_FATAL_FAILURE(node.start(true));
    EXPECT_EQ(modeOf(node.dir.path + "/lexidie-console"), 0700u);
    EXPECT_NE(node.listing({node.dir.path}, "").find("   1  JOHN DOE"), std::string::npos);
    EXPECT_NE(node.listing({"."}, "").find("   1  JOHN DOE"), std::string::npos);
    PtyProcess unnamed;
    node.console(unnamed, {"1"}, ChildStdio::Pipes, 25, "");
    EXPECT_EQ(ptyWaitExit(unnamed, kWaitMs), 1);
    EXPECT_NE(unnamed.errors.find("XDG_RUNTIME_DIR is not set: name the door folder"),
              std::string::npos)
        << unnamed.errors;
    // The door made the folder: when its caller hangs up, it leaves none behind.
    node.caller.reset();
    ASSERT_TRUE(waitForExit(node.door, kWaitMs));
    EXPECT_FALSE(exists(node.dir.path + "/lexidie-console"));
}

TEST(ConsoleSocketProcess, SysopTerminalDyingInAChatGivesTheCallerTheGameBack) {
    ConsoleDoor node;
    ASSERT_NO_FATAL_FAILURE(node.start());
    ASSERT_NO_FATAL_FAILURE(node.toDicePrompt());
    PtyProcess sysop;
    node.console(sysop, {"1"}, ChildStdio::Pty);
    ASSERT_TRUE(ptyWaitForScreen(sysop, "Change Which Dice:", kWaitMs)) << sysop.output;
    ptyWrite(sysop, "\x1b[21~");  // F10
    ASSERT_TRUE(node.caller->waitFor("Sysop CHAT active at"));
    ptyKill(sysop);
    ASSERT_TRUE(node.caller->waitFor("Sysop CHAT ended at"));
    node.caller->send("\r");
    ASSERT_TRUE(node.caller->waitUntil(
        [](const CallerEnd& c) { return c.shows("Change Which Dice:") && !c.shows("CHAT"); },
        kWaitMs));
    node.caller->send("0\r");
    EXPECT_TRUE(node.caller->waitFor("Enter Category"));
}

TEST(ConsoleSocketProcess, LocalRunOffersNoConsole) {
    VisitDirectory dir;
    TempDirectory runtime("lexidie-runtime");
    PtyProcess local;
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"LOCAL"};
    options.workingDirectory = dir.path;
    options.environment = {{"XDG_RUNTIME_DIR", runtime.path}};
    ASSERT_TRUE(ptyStart(local, options)) << local.errors;
    ASSERT_TRUE(ptyWaitForScreen(local, "Want Instructions?", kWaitMs)) << local.output;
    EXPECT_FALSE(exists(runtime.path + "/lexidie"));
    EXPECT_FALSE(exists(dir.path + "/lexidie-console"));
    ptyWrite(local, "\x1b[19~");  // F8
    EXPECT_EQ(ptyWaitExit(local, kWaitMs), 0);
}

TEST(ConsoleSocketProcess, PeerOfAnotherUserIsRefusedAndLogged) {
    ConsoleDoor node;
    ASSERT_NO_FATAL_FAILURE(node.start());
    // Opened up so that user 65534 reaches the socket at all: the door's own check refuses.
    ASSERT_EQ(chmod(node.runtime.path.c_str(), 0755), 0);
    ASSERT_EQ(chmod(node.folder().c_str(), 0755), 0);
    ASSERT_EQ(chmod(node.socketPath().c_str(), 0666), 0);
    EXPECT_EQ(answerAs(65534, node.socketPath(), "ATTACH nobody\n"), "REFUSED\n");
    EXPECT_EQ(answerAs(0, node.socketPath(), "LIST\n").rfind("1\tJOHN DOE\t", 0), 0u);
    node.caller->hangUp();
    ASSERT_TRUE(waitForExit(node.door, kWaitMs));
    EXPECT_NE(node.dir.read("door.err").find("refused user id 65534"), std::string::npos)
        << node.dir.read("door.err");
}

TEST(ConsoleSocketProcess, StaleSocketIsReplacedAndALiveOneLeftAlone) {
    ConsoleDoor node;
    leaveStaleSocket(node.folder(), node.socketPath());
    ASSERT_NO_FATAL_FAILURE(node.start());
    EXPECT_NE(node.listing().find("   1  JOHN DOE"), std::string::npos);

    // A second door for the same node finds the first one's socket live and offers its own.
    ConsoleDoor twin;
    twin.runtime.path.swap(node.runtime.path);
    ASSERT_NO_FATAL_FAILURE(twin.start());
    twin.runtime.path.swap(node.runtime.path);
    EXPECT_EQ(twin.dir.read("door.err"), "");
    EXPECT_EQ(modeOf(node.folder() + "/node1-2.sock"), 0600u);
    const std::string both = node.listing();
    EXPECT_NE(both.find("\n   1  JOHN DOE"), std::string::npos) << both;
    EXPECT_NE(both.find("\n 1-2  JOHN DOE"), std::string::npos) << both;
    twin.caller->hangUp();
    ASSERT_TRUE(waitForExit(twin.door, kWaitMs));
    EXPECT_TRUE(exists(node.socketPath())) << "the live door's socket is kept";
    EXPECT_FALSE(exists(node.folder() + "/node1-2.sock"));
}

// A door of the node stopped (a debugger, the F5 shell, a hung disk) with its queue full: the
// next door of that node starts as ever, with a console of its own, and the client says the
// stopped one does not answer rather than wait for it.
TEST(ConsoleSocketProcess, AStoppedDoorNeverStallsTheNextOnesStart) {
    ConsoleDoor stopped;
    ASSERT_NO_FATAL_FAILURE(stopped.start());
    ASSERT_EQ(kill(stopped.door.pid, SIGSTOP), 0);
    std::vector<int> queued;
    for (int i = 0; i < 32; ++i) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        struct sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, stopped.socketPath().c_str(), sizeof address.sun_path - 1);
        queued.push_back(fd);
        if (connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) break;
    }
    ASSERT_EQ(errno, EAGAIN) << "the stopped door's queue is full";

    ConsoleDoor next;
    next.runtime.path.swap(stopped.runtime.path);
    ASSERT_NO_FATAL_FAILURE(next.start());
    next.runtime.path.swap(stopped.runtime.path);
    EXPECT_TRUE(exists(stopped.folder() + "/node1-2.sock"));
    PtyProcess list;
    stopped.console(list, {}, ChildStdio::Pipes);
    EXPECT_EQ(ptyWaitExit(list, kWaitMs), 0) << list.errors;
    EXPECT_NE(list.output.find(" 1-2  JOHN DOE"), std::string::npos) << list.output;
    EXPECT_NE(list.errors.find("node1.sock: it does not answer (its door is stopped or busy)"),
              std::string::npos)
        << list.errors;
    for (int fd : queued) close(fd);
    kill(stopped.door.pid, SIGCONT);
}

// Where standard error is the caller's line, a refusal goes to LEXIDIE.LOG, not to the caller.
TEST(ConsoleSocketProcess, ARefusalIsLoggedInTheDoorsLogWhenStandardErrorIsTheCallers) {
    ConsoleDoor node;
    ASSERT_NO_FATAL_FAILURE(node.start(false, true));
    ASSERT_EQ(chmod(node.runtime.path.c_str(), 0755), 0);
    ASSERT_EQ(chmod(node.folder().c_str(), 0755), 0);
    ASSERT_EQ(chmod(node.socketPath().c_str(), 0666), 0);
    EXPECT_EQ(answerAs(65534, node.socketPath(), "ATTACH nobody\n"), "REFUSED\n");
    node.caller->hangUp();
    ASSERT_TRUE(waitForExit(node.door, kWaitMs));
    EXPECT_NE(node.dir.read("LEXIDIE.LOG")
                  .find("LEXIDIE: console " + node.socketPath() + " refused user id 65534"),
              std::string::npos)
        << node.dir.read("LEXIDIE.LOG");
    EXPECT_EQ(node.caller->received.find("refused"), std::string::npos);
}

}  // namespace
