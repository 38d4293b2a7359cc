// `lexidie --console` against impostors: a fake console server that, once a client says its
// first line, writes a window title and a password prompt to the sysop's terminal. Wherever
// it is planted (a folder of another user in a shared runtime folder, a symbolic link, a
// folder open to others, the current folder, a socket of another user moved into the sysop's
// own folder) the client refuses it in one line naming the socket or folder and its owner,
// and the impostor gets no byte and shows none.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

constexpr int kWaitMs = 8000;
// The expected refusals spell out this number and its user name, nobody, so they have to change
// with it.
constexpr uid_t kOtherUid = 65534;
// The first line poses as the answer to an attach request. After it come an escape sequence that
// sets the window title and a prompt, the two things the checks look for in the client's output.
// The string is built before main, so the forked child only reads it.
const std::string kPlanted = "ATTACHED\n\x1b]0;pwned\x07Password: ";

// The fake server: listens at `path` as `uid` and reports on a pipe what its peer sent.
struct Impostor {
    pid_t pid = -1;
    int report = -1;
    std::string received;  // "connected\n" once a client came, then its bytes

    ~Impostor() { stop(); }
    // Kills and reaps the server before draining the report pipe: with the last write end gone,
    // the read loop reaches end of file instead of blocking. What was written earlier stays in the
    // pipe and is still collected. Both members go back to -1, so the destructor may call this
    // again after a test has.
    void stop() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        char buffer[1024];
        ssize_t n;
        while (report >= 0 && (n = read(report, buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<size_t>(n));
        if (report >= 0) close(report);
        report = -1;
    }
};

// In the child: only system calls.
[[noreturn]] void serveAsImpostor(const char* path, uid_t uid, int ready, int report) {
    // The group has to change first, because after setuid the process no longer has the right to
    // do it. The switch comes before bind, so that the socket file and the listening process
    // belong to the other user.
    if (uid != geteuid() && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(1);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is left alone, so the path stays terminated; a
    // longer one would be cut.
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 4) != 0)
        _exit(2);
    // Reports ready only after listen has succeeded, so a client started afterwards finds the
    // socket accepting.
    if (write(ready, "R", 1) != 1) _exit(3);
    for (;;) {
        const int peer = accept(fd, nullptr, nullptr);
        if (peer < 0) _exit(4);
        if (write(report, "connected\n", 10) < 0) _exit(5);
        // The text goes out as soon as a client connects, before anything is read from it.
        // MSG_NOSIGNAL keeps a client that has already left from ending the server with SIGPIPE,
        // and a failed send is passed over, so that bytes the client did send are still reported.
        if (send(peer, kPlanted.data(), kPlanted.size(), MSG_NOSIGNAL) < 0) {
        }
        char buffer[256];
        ssize_t n;
        // Serves one client at a time, copying its bytes to the report until it closes.
        while ((n = read(peer, buffer, sizeof buffer)) > 0)
            if (write(report, buffer, static_cast<size_t>(n)) < 0) _exit(6);
        close(peer);
    }
}

void startImpostor(Impostor& impostor, const std::string& path, uid_t uid) {
    int ready[2], report[2];
    // The close-on-exec flag keeps these pipes out of the client program started later; a copy of
    // a write end there would hold the pipe open.
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    impostor.pid = fork();
    if (impostor.pid == 0) serveAsImpostor(path.c_str(), uid, ready[1], report[1]);
    // The parent must give up its write ends. Otherwise a server that failed to start would not
    // show as end of file on the ready pipe, and the read in stop() would never finish.
    close(ready[1]);
    close(report[1]);
    impostor.report = report[0];
    char mark = 0;
    struct pollfd in {
        ready[0], POLLIN, 0
    };
    // A child that exits early closes its end, which also wakes the poll; the read then gives 0
    // and the start counts as failed without waiting out the time.
    const bool up = poll(&in, 1, kWaitMs) == 1 && read(ready[0], &mark, 1) == 1;
    close(ready[0]);
    ASSERT_TRUE(up) << "the impostor could not listen at " << path;
}

struct ImpostorCase {
    const char* name;
    // Plants the impostor in `place`; gives the client's arguments and XDG_RUNTIME_DIR.
    std::function<void(const TempDirectory& place, Impostor&, std::vector<std::string>& args,
                       std::string& runtime)>
        plant;
    // Where the text ends in a newline, the refusal must also stop there, with nothing added to
    // the line.
    std::string refusal;  // the client's one line after "LEXIDIE: ", {place} for the folder
};

void expectRefused(const ImpostorCase& test) {
    SCOPED_TRACE(test.name);
    TempDirectory place("lexidie-impostor");
    Impostor impostor;
    std::vector<std::string> args;
    std::string runtime;
    // A failed ASSERT leaves only the helper it stands in, so the plant function would carry on.
    // This check ends the case before a client is started against a half-built setup.
    ASSERT_NO_FATAL_FAILURE(test.plant(place, impostor, args, runtime));

    PtyProcess client;
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"--console"};
    options.args.insert(options.args.end(), args.begin(), args.end());
    // The client runs inside the planted folder, so a lookup in the current folder would find the
    // impostor.
    options.workingDirectory = place.path;
    options.stdio = ChildStdio::Pipes;
    options.environment = {{"XDG_RUNTIME_DIR", runtime}, {"USER", "sysop"}};
    ASSERT_TRUE(ptyStart(client, options)) << client.errors;
    EXPECT_EQ(ptyWaitExit(client, kWaitMs), 1);
    // The received bytes are collected only here, so this has to come before they are checked.
    impostor.stop();

    // A bare connection passes, since "connected" may stand in the report. What must not appear is
    // a request to attach or to list.
    EXPECT_EQ(impostor.received.find("ATTACH"), std::string::npos) << impostor.received;
    EXPECT_EQ(impostor.received.find("LIST"), std::string::npos) << impostor.received;
    EXPECT_EQ(client.output.find("\x1b]"), std::string::npos);
    EXPECT_EQ(client.output.find("Password"), std::string::npos);
    EXPECT_EQ(client.errors.find("\x1b"), std::string::npos);
    std::string refusal = "LEXIDIE: " + test.refusal;
    // Replaces the placeholder wherever it occurs, as some refusals name both the socket and its
    // folder; 7 is its length.
    for (size_t at; (at = refusal.find("{place}")) != std::string::npos;)
        refusal.replace(at, 7, place.path);
    EXPECT_NE(client.errors.find(refusal), std::string::npos) << client.errors;
    // Newlines of both streams are counted together, so a second message on either one fails the
    // case.
    const size_t lines =
        static_cast<size_t>(std::count(client.errors.begin(), client.errors.end(), '\n') +
                            std::count(client.output.begin(), client.output.end(), '\n'));
    EXPECT_EQ(lines, 1u) << client.output << client.errors;
}

// The mode given to mkdir is reduced by the umask, so chmod sets it exactly. The owner's number
// also serves as the group, and giving a folder to another user needs root.
void makeFolder(const std::string& path, mode_t mode, uid_t owner = geteuid()) {
    ASSERT_EQ(mkdir(path.c_str(), mode), 0) << path;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
}

TEST(ConsoleImpostor, AFolderNotPrivateOrNotNamedIsNeverUsed) {
    const ImpostorCase cases[] = {
        {"the door folder's lexidie-console is a symbolic link",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string&) {
             // The target is private and belongs to the sysop, as does the server in it, so the
             // link alone can be the reason for the refusal.
             makeFolder(place.file("elsewhere"), 0700);
             // A relative target is resolved from the folder that holds the link, here the planted
             // one.
             ASSERT_EQ(symlink("elsewhere", place.file("lexidie-console").c_str()), 0);
             startImpostor(impostor, place.file("elsewhere/node1.sock"), geteuid());
             args = {place.path, "1"};
         },
         "not connecting to {place}/lexidie-console/node1.sock: its folder {place}/lexidie-console "
         "is a symbolic link"},
        {"the folder is open to other users",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string& runtime) {
             // Owner and server are the sysop's own; only the mode, which lets others read and
             // enter, breaks the rule.
             makeFolder(place.file("lexidie"), 0755);
             startImpostor(impostor, place.file("lexidie/node1.sock"), geteuid());
             runtime = place.path;
             args = {"1"};
         },
         "not connecting to {place}/lexidie/node1.sock: its folder {place}/lexidie is open to "
         "other users (mode 0755).\n"},
        {"the current folder holds a socket, but no folder was named",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string&) {
             // This folder would pass the checks on owner and mode. The client must refuse because
             // nobody named it, and not fall back to the folder it runs in.
             makeFolder(place.file("lexidie-console"), 0700);
             startImpostor(impostor, place.file("lexidie-console/node1.sock"), geteuid());
             args = {"1"};
         },
         "XDG_RUNTIME_DIR is not set: name the door folder, as in lexidie --console /srv/lexidie "
         "1\n"},
    };
    for (const ImpostorCase& test : cases) expectRefused(test);
}

// A shared, sticky runtime folder in which another user made lexidie/ and serves in it.
void othersLexidieInStickyRuntime(const TempDirectory& place, Impostor& impostor,
                                  std::string& runtime) {
    // As in /tmp, anybody may create entries here, but the sticky bit lets only an entry's owner,
    // the folder's owner or root remove them. A user who makes lexidie first therefore keeps it.
    ASSERT_EQ(chmod(place.path.c_str(), 01777), 0);
    makeFolder(place.file("lexidie"), 0700, kOtherUid);
    startImpostor(impostor, place.file("lexidie/node1.sock"), kOtherUid);
    runtime = place.path;
}

TEST(ConsoleImpostor, AnotherUsersServerIsRefused) {
    // Changing to a second user takes root. The expected texts rely on it too, as they name root
    // (uid 0) as the sysop.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the fake server as a second user (uid " << kOtherUid
                     << ")";
    const ImpostorCase cases[] = {
        {"another user made lexidie first in a shared, sticky runtime folder",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string& runtime) {
             othersLexidieInStickyRuntime(place, impostor, runtime);
             args = {"1"};
         },
         "not connecting to {place}/lexidie/node1.sock: its folder {place}/lexidie belongs to "
         "nobody (uid 65534), not to root (uid 0).\n"},
        {"the same, listing the nodes",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string& runtime) {
             othersLexidieInStickyRuntime(place, impostor, runtime);
             // Without a node number the client lists the nodes, so it is stopped before looking
             // into the folder and the refusal is worded differently.
             args = {};
         },
         "not looking in {place}/lexidie: it belongs to nobody (uid 65534), not to root (uid "
         "0).\n"},
        {"another user's door folder holds a lexidie-console of its own",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string&) {
             // The other user must be able to pass through this folder to reach its own
             // lexidie-console and bind there.
             ASSERT_EQ(chmod(place.path.c_str(), 0777), 0);
             makeFolder(place.file("lexidie-console"), 0700, kOtherUid);
             startImpostor(impostor, place.file("lexidie-console/node1.sock"), kOtherUid);
             args = {place.path, "1"};
         },
         "not connecting to {place}/lexidie-console/node1.sock: its folder {place}/lexidie-console "
         "belongs to nobody (uid 65534), not to root (uid 0).\n"},
        {"another user's socket moved into the sysop's own folder",
         [](const TempDirectory& place, Impostor& impostor, std::vector<std::string>& args,
            std::string& runtime) {
             // Others need the right to enter this folder, or the server could not reach theirs/
             // after changing its user.
             ASSERT_EQ(chmod(place.path.c_str(), 0755), 0);
             makeFolder(place.file("theirs"), 0700, kOtherUid);
             startImpostor(impostor, place.file("theirs/s.sock"), kOtherUid);
             // This folder belongs to the sysop and is private, so it passes the folder checks.
             // Only the owner of the server behind the socket is left to give the impostor away.
             makeFolder(place.file("lexidie"), 0700);
             // Renaming moves just the directory entry: the socket goes on listening and can be
             // reached under its new name, still served by the other user.
             ASSERT_EQ(rename(place.file("theirs/s.sock").c_str(),
                              place.file("lexidie/node1.sock").c_str()),
                       0);
             runtime = place.path;
             args = {"1"};
         },
         "not connecting to {place}/lexidie/node1.sock: it is served by nobody (uid 65534), not by "
         "root.\n"},
    };
    for (const ImpostorCase& test : cases) expectRefused(test);
}

}  // namespace
