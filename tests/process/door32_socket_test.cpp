// A DOOR32.SYS with comm type 0 and a socket on line 2. WWIV's "DOOR32 (Socket)" chain starts
// the door without "/FD", wwivd's terminal as its standard input, output and error: the socket
// is the caller's line, the caller gets the game there and the terminal nothing. Envy names
// its own caller socket there, goes on reading it, and starts the door with "/FD" under a
// pseudo-terminal that is the caller's: the door plays there and never touches the socket.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "process/line_process.h"
#include "support/fd_reading.h"

namespace {

constexpr int kSocketHandle = 6;

TEST(Door32SocketProcess, CommTypeZeroNamingAnOpenSocketIsTheCallersTelnetLine) {
    VisitDirectory dir;
    dir.write("LEXIDIE.CFG", doorConfiguration("door32.sys"));
    // As WWIV writes it: line 9 in seconds (seven minutes), which the door reads as minutes.
    const std::string door32 =
        "0\r\n" + std::to_string(kSocketHandle) +
        "\r\n38400\r\nWWIV 5.9\r\n17\r\nJOHN DOE\r\nJOHN\r\n10\r\n420\r\n1\r\n1\r\n";
    dir.write("door32.sys", door32);
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    DoorProcess door = startDoor(dir, {"LEXIDIE.CFG"},
                                 {{0, slave}, {1, slave}, {2, slave}, {kSocketHandle, sv[0]}});
    close(sv[0]);
    close(slave);
    {
        CallerEnd caller(sv[1], true);
        ASSERT_TRUE(caller.waitFor("Want Instructions?")) << readAvailable(master, 0);
        EXPECT_TRUE(caller.shows("L E X I D I E"));
        // Telnet: the client's negotiation never reaches the prompt.
        caller.send("\xff\xfb\x18N");
        ASSERT_TRUE(caller.waitFor("How Many Games (1-3):"));
        caller.send("1\r");
        ASSERT_TRUE(caller.waitFor("Change Which Dice:"));
        // A remote caller: no sysop's status rows on the caller's screen.
        EXPECT_EQ(caller.received.find("\x1b[24;1H"), std::string::npos);
        caller.hangUp();
        EXPECT_TRUE(waitForExit(door, 3000));
    }
    killDoor(door);
    EXPECT_EQ(door.exitCode, std::optional<int>(0));
    EXPECT_EQ(readAvailable(master, 0), "");
    close(master);
    EXPECT_EQ(dir.read("door32.sys"), door32) << "DOOR32.SYS is never rewritten";
    EXPECT_EQ(dir.read("TRELIS.ERR"), "");
    EXPECT_EQ(dir.read("LEXIDIE.LOG"), "");
}

TEST(Door32SocketProcess, SlashFdIsStandardInputAndOutputWhateverTheHandle) {
    VisitDirectory dir;
    dir.write("LEXIDIE.CFG", doorConfiguration("door32.sys"));
    const std::string door32 =
        "0\r\n" + std::to_string(kSocketHandle) +
        "\r\n38400\r\nEnvy\r\n17\r\nJOHN DOE\r\nJOHN\r\n10\r\n60\r\n1\r\n1\r\n";
    dir.write("door32.sys", door32);
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    // What the BBS's side of the caller sends on its socket meanwhile: the door leaves it.
    const std::string bbsBytes = "1\r";
    ASSERT_EQ(write(sv[1], bbsBytes.data(), bbsBytes.size()),
              static_cast<ssize_t>(bbsBytes.size()));
    DoorProcess door = startDoor(dir, {"LEXIDIE.CFG", "/FD"},
                                 {{0, slave}, {1, slave}, {2, slave}, {kSocketHandle, sv[0]}});
    close(slave);
    {
        CallerEnd caller(master, false);
        ASSERT_TRUE(caller.waitFor("Want Instructions?")) << readAvailable(sv[1], 0);
        caller.send("N");
        ASSERT_TRUE(caller.waitFor("How Many Games (1-3):"));
        caller.send("1\r");
        ASSERT_TRUE(caller.waitFor("Change Which Dice:"));
        caller.hangUp();
        EXPECT_TRUE(waitForExit(door, 3000));
    }
    killDoor(door);
    EXPECT_EQ(door.exitCode, std::optional<int>(0));
    EXPECT_EQ(readAvailable(sv[1], 0), "") << "the door wrote to the BBS's socket";
    EXPECT_EQ(readAvailable(sv[0], 0), bbsBytes) << "the door read the BBS's socket";
    close(sv[0]);
    close(sv[1]);
    EXPECT_EQ(dir.read("TRELIS.ERR"), "");
}

}  // namespace
