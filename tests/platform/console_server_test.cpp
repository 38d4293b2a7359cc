// The console socket, door side, against real sockets in a temporary folder: the folder and
// socket modes, a folder that is not one, the greeting's bounds, one sysop at a time, keys
// split across reads, and a sysop who takes no output never making the door wait or hoard.
#include "platform/console_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "support/temp_directory.h"

namespace {

// Looks at the path itself without following a link. Zero doubles as "nothing there", which the
// tests below use to check that a socket or folder is gone.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

// Connecting to a listening Unix socket completes before the other side accepts, so one thread can
// play both sysop and door. The zeroed address and the copy of one byte less than sun_path keep
// the path terminated. The caller closes the descriptor; -1 means the connection was refused.
int connectTo(const std::string& path) {
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// MSG_NOSIGNAL turns a write to a closed peer into an error the assertion reports, where SIGPIPE
// would kill the whole test program. A failed ASSERT here leaves only this helper, and the calling
// test goes on.
void say(int fd, const std::string& bytes) {
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

// What the door has sent, until it closes or nothing more comes for a moment.
std::string heard(int fd) {
    std::string bytes;
    char buffer[65536];
    struct pollfd in {
        fd, POLLIN, 0
    };
    // A door that keeps the connection open ends the loop through 200 ms of silence, so this also
    // works on a sysop who stays attached.
    while (poll(&in, 1, 200) > 0) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

// Only an end of file counts as closed: recv must return 0. A byte still waiting to be read gives
// 1 and so false, and that byte is consumed.
bool closedByDoor(int fd) {
    char byte;
    struct pollfd in {
        fd, POLLIN, 0
    };
    return poll(&in, 1, 1000) > 0 && recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

struct OfferedConsole : ::testing::Test {
    TempDirectory runtime{"lexidie-console-test"};
    Console console;
    // Built from runtime.path, so it has to be declared after runtime: members are initialised in
    // the order of their declaration.
    std::string folder = consoleFolder(runtime.path);
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(consoleServerOffer(console.server, folder, 3, why)) << why;
        console.server.describe = [] { return std::string("3\tJOHN DOE\t42\tat a prompt"); };
    }
    void TearDown() override { consoleServerWithdraw(console.server, 0); }
    std::string path() const { return consoleSocketPath(folder, 3); }
    // The hello is already in the socket when the door serves, so a single serve both accepts the
    // peer and reads its line. The result does not say whether the door took the sysop or answered
    // BUSY; the caller checks that and closes the descriptor.
    int attach(const std::string& name) {
        const int fd = connectTo(path());
        say(fd, "ATTACH " + name + "\n");
        consoleServerServe(console.server);
        return fd;
    }
};

TEST(ConsoleServerFolder, MadePrivateAndTheSocketRemovedAtTheEnd) {
    TempDirectory runtime("lexidie-console-test");
    const std::string folder = consoleFolder(runtime.path);
    // Made beforehand with a wider mode, so the 0700 expected below shows that the door also
    // tightens a folder it merely found.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ConsoleServer server;
    std::string why;
    ASSERT_TRUE(consoleServerOffer(server, folder, 7, why)) << why;
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(consoleSocketPath(folder, 7)), 0600u);
    consoleServerWithdraw(server, 0);
    EXPECT_EQ(modeOf(consoleSocketPath(folder, 7)), 0u);
}

// The last door to leave the folder removes it, whichever door made it; one still holding
// another door's socket stays.
TEST(ConsoleServerFolder, TheLastDoorToLeaveRemovesIt) {
    TempDirectory runtime("lexidie-console-test");
    const std::string folder = consoleFolder(runtime.path);
    ConsoleServer first, second;
    std::string why;
    ASSERT_TRUE(consoleServerOffer(first, folder, 1, why)) << why;
    consoleServerWithdraw(first, 0);
    EXPECT_EQ(modeOf(folder), 0u) << "made and left empty";

    ASSERT_TRUE(consoleServerOffer(first, folder, 1, why)) << why;
    ASSERT_TRUE(consoleServerOffer(second, folder, 2, why)) << why;
    consoleServerWithdraw(first, 0);
    EXPECT_EQ(modeOf(folder), 0700u) << "node 2's socket is still in it";
    EXPECT_NE(modeOf(consoleSocketPath(folder, 2)), 0u);
    consoleServerWithdraw(second, 0);
    EXPECT_EQ(modeOf(folder), 0u) << "found, not made, by node 2's door, which left it empty";
}

TEST(ConsoleServerFolder, ASymbolicLinkOrAFileInTheWayIsNoFolder) {
    TempDirectory runtime("lexidie-console-test");
    const std::string folder = consoleFolder(runtime.path);
    // The link leads to a real folder, so a check that followed links would wrongly accept it.
    ASSERT_EQ(symlink(runtime.path.c_str(), folder.c_str()), 0);
    ConsoleServer server;
    std::string why;
    EXPECT_FALSE(consoleServerOffer(server, folder, 1, why));
    EXPECT_NE(why.find("is not a folder"), std::string::npos) << why;

    // With the link replaced by a proper private folder, the plain file at the socket's own path
    // is the one thing left to refuse.
    unlink(folder.c_str());
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    runtime.write("lexidie/node1.sock", "not a socket");
    EXPECT_FALSE(consoleServerOffer(server, folder, 1, why));
    EXPECT_NE(why.find("is in the way"), std::string::npos) << why;
    EXPECT_FALSE(consoleServerOffered(server));
}

TEST_F(OfferedConsole, ListingAndUnknownOrOverlongHellos) {
    const int lister = connectTo(path());
    say(lister, "LIST\n");
    consoleServerServe(console.server);
    EXPECT_EQ(heard(lister), "3\tJOHN DOE\t42\tat a prompt\n");
    close(lister);

    const struct {
        const char* what;
        std::string hello;
    } cases[] = {
        {"unknown", "HELLO\n"},
        {"no line end within the limit", std::string(kHelloLimit, 'A')},
    };
    // The second hello is exactly kHelloLimit bytes without a line end, so the door must give up
    // on reaching the limit and not wait for one byte more. The greeting list checked afterwards
    // shows that neither peer is still kept.
    for (const auto& c : cases) {
        const int fd = connectTo(path());
        say(fd, c.hello);
        consoleServerServe(console.server);
        EXPECT_TRUE(closedByDoor(fd)) << c.what;
        close(fd);
    }
    EXPECT_TRUE(console.server.greeting.empty());
}

TEST_F(OfferedConsole, PeersThatSayNothingMakeRoomForTheNext) {
    // One peer more than the door keeps waiting. Serving after each connection has the door meet
    // them one by one, so silent[0] is the oldest when the last one arrives and has to make room.
    int silent[kGreetingPeers + 1];
    for (int& fd : silent) {
        fd = connectTo(path());
        consoleServerServe(console.server);
    }
    EXPECT_EQ(console.server.greeting.size(), kGreetingPeers);
    EXPECT_TRUE(closedByDoor(silent[0])) << "the oldest let go";
    say(silent[kGreetingPeers], "LIST\n");
    consoleServerServe(console.server);
    EXPECT_EQ(heard(silent[kGreetingPeers]), "3\tJOHN DOE\t42\tat a prompt\n");
    for (int fd : silent) close(fd);
}

TEST_F(OfferedConsole, OneSysopAtATimeAndKeysWholeAcrossReads) {
    const int first = attach("jane");
    ASSERT_TRUE(consoleServerAttached(console.server));
    consoleFlush(console);
    const std::string screen = heard(first);
    // rfind with position 0 is a "starts with" test. After the ATTACHED line come the sequences
    // that hide the cursor, reset the colours and clear the screen, so the sysop's terminal starts
    // from a known state.
    EXPECT_EQ(screen.rfind("ATTACHED\n\x1b[?25l\x1b[0m\x1b[2J", 0), 0u) << "a full repaint first";

    const int second = attach("bob");
    const std::string busy = heard(second);
    EXPECT_EQ(busy.rfind("BUSY jane (uid ", 0), 0u) << busy;
    EXPECT_NE(busy.find(") since "), std::string::npos);
    close(second);

    // The length is given because a plain literal would end at the NUL. An extended key is two
    // bytes, NUL and scan code: the NUL alone yields no key, then "Hx" completes "\0H" and leaves
    // "x" as a key of its own.
    say(first, std::string("\0", 1));
    consoleServerServe(console.server);
    EXPECT_EQ(consoleReadKey(console), "") << "the NUL waits for its scan code";
    say(first, "Hx");
    consoleServerServe(console.server);
    EXPECT_EQ(consoleReadKey(console), std::string("\0H", 2));
    EXPECT_TRUE(console.keyFromAttached);
    EXPECT_EQ(consoleReadKey(console), "x");

    close(first);
    // The door learns of the hang-up only when it serves the socket again, so this has to come
    // before the checks that the sysop has left.
    consoleServerServe(console.server);
    EXPECT_FALSE(consoleServerAttached(console.server));
    EXPECT_TRUE(consoleAttachedSysopLeft(console));
    EXPECT_FALSE(consoleAttachedSysopLeft(console)) << "told once";
    const int third = attach("bob");
    EXPECT_TRUE(consoleServerAttached(console.server));
    close(third);
}

TEST_F(OfferedConsole, SysopWhoTakesNothingNeverMakesTheDoorWaitOrHoard) {
    const int sysop = attach("jane");
    int small = 4096;
    setsockopt(sysop, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    size_t mostHeld = 0;
    // Neighbouring rounds always differ in letter and colour, and when a letter returns its colour
    // has moved on: round 0 is 'A' with 1, round 26 is 'A' with 12. Jane never reads, so unsent
    // output would pile up if the door kept it all.
    for (int round = 0; round < 400; ++round) {
        // Every cell changes: each flush would be a whole screen of bytes.
        const char letter = static_cast<char>('A' + round % 26);
        const uint8_t attr = static_cast<uint8_t>(1 + round % 15);
        for (int row = 1; row <= kScreenRows; ++row)
            screenPutText(console.screen, row, 1, std::string(kScreenColumns, letter), attr);
        consoleFlush(console);
        consoleServerServe(console.server);
        mostHeld = std::max(mostHeld, console.server.out.size());
    }
    EXPECT_TRUE(consoleServerAttached(console.server));
    EXPECT_LT(mostHeld, size_t{64 * 1024}) << "no more than one screen is kept for the sysop";

    // Still taking nothing when the stall limit passes: let go.
    console.server.stallLimitMs = 20;
    // At most 200 looks of 10 ms, so about two seconds for a limit of 20 ms. Nothing calls
    // consoleServerServe here: the flush alone has to notice the stall and let the sysop go.
    for (int look = 0; look < 200 && consoleServerAttached(console.server); ++look) {
        poll(nullptr, 0, 10);
        consoleFlush(console);
    }
    EXPECT_FALSE(consoleServerAttached(console.server));
    close(sysop);
}

}  // namespace
