// The console socket, door side. The folder and the socket are private to the door's user
// (0700, 0600); the peer's credentials (SO_PEERCRED) are checked all the same, since root or
// a sysop may open them up, and a peer of another user is refused before it can say anything.
#include "platform/console_server.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kBacklog = 4;
constexpr int kDoorsPerNode = 16;   // doors of one node number offering their consoles at once
constexpr size_t kKeysHeld = 4096;  // key bytes a sysop can have waiting; the rest is dropped
const char* const kBesideFolder = "lexidie-console";

int64_t monotonicMs() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Sends what the socket takes now; false when the peer is gone.
bool sendNow(int fd, std::string& bytes) {
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            bytes.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

// A short answer to a peer that is then let go; a peer that cannot take it gets nothing.
void answerAndClose(int& fd, std::string answer) {
    sendNow(fd, answer);
    closeFd(fd);
}

bool sockaddrFor(const std::string& path, struct sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// A socket whose door still listens takes a connect, or has its queue full (the door is
// stopped or busy); one left by a dead door refuses it. Asked without waiting.
bool someoneListens(const std::string& path) {
    struct sockaddr_un address {};
    if (!sockaddrFor(path, address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool live =
        connect(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS;
    close(fd);
    return live;
}

// The folder exists, is a real folder of ours, and only we can enter it.
bool privateFolder(const std::string& folder, std::string& why) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = folder + " is not a folder";
        return false;
    }
    if (info.st_uid != geteuid()) {
        why = folder + " belongs to another user";
        return false;
    }
    if ((info.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) {
        why = "cannot make " + folder + " private: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Clears the way for the socket: a stale one goes, a live one stays and stops the offer.
bool clearSocketPath(const std::string& path, std::string& why) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return true;
    if (!S_ISSOCK(info.st_mode)) {
        why = path + " is in the way";
        return false;
    }
    if (someoneListens(path)) {
        why = "another door offers " + path;
        return false;
    }
    unlink(path.c_str());
    return true;
}

int listenOn(const std::string& path, std::string& why) {
    struct sockaddr_un address {};
    if (!sockaddrFor(path, address)) {
        why = path + " is too long for a socket";
        return -1;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("cannot make a socket: ") + std::strerror(errno);
        return -1;
    }
    // Created 0600: no moment in which another user could connect.
    const mode_t before = umask(0177);
    const bool bound =
        bind(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) == 0;
    umask(before);
    if (!bound || listen(fd, kBacklog) != 0) {
        why = "cannot offer " + path + ": " + std::strerror(errno);
        closeFd(fd);
    }
    return fd;
}

std::string hourMinuteNow() {
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
}

// The name a client gives is only a label: letters, digits and a few marks, 32 at most.
std::string labelOf(const std::string& name) {
    std::string label;
    for (char c : name) {
        if (label.size() >= 32) break;
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')
            label += c;
    }
    return label.empty() ? "someone" : label;
}

void dropAttached(ConsoleServer& server) {
    closeFd(server.attachedFd);
    server.out.clear();
    server.stalledSinceMs = -1;
    server.attachedWho.clear();
    server.left = true;
}

void attach(ConsoleServer& server, ConsolePeer& peer, const std::string& name,
            const struct ucred& who) {
    if (server.attachedFd >= 0) {
        answerAndClose(peer.fd, "BUSY " + server.attachedWho + "\n");
        return;
    }
    server.attachedFd = peer.fd;
    peer.fd = -1;
    server.attachedWho =
        labelOf(name) + " (uid " + std::to_string(who.uid) + ") since " + hourMinuteNow();
    server.out = "ATTACHED\n";
    server.repaintDue = true;
    server.keys.clear();
    server.left = false;
    server.stalledSinceMs = -1;
    if (!sendNow(server.attachedFd, server.out)) dropAttached(server);
}

void answerHello(ConsoleServer& server, ConsolePeer& peer) {
    const std::string line = peer.hello.substr(0, peer.hello.find('\n'));
    struct ucred who {};
    socklen_t length = sizeof who;
    getsockopt(peer.fd, SOL_SOCKET, SO_PEERCRED, &who, &length);
    if (line == "LIST") {
        answerAndClose(peer.fd, (server.describe ? server.describe() : std::string()) + "\n");
    } else if (line == "ATTACH" || line.rfind("ATTACH ", 0) == 0) {
        attach(server, peer, line.size() > 7 ? line.substr(7) : std::string(), who);
    } else {
        closeFd(peer.fd);
    }
}

// Reads a greeting peer's first line; true while it is still to come.
bool readHello(ConsoleServer& server, ConsolePeer& peer) {
    char buffer[kHelloLimit];
    const ssize_t n = recv(peer.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    if (n <= 0) {
        closeFd(peer.fd);
        return false;
    }
    peer.hello.append(buffer, static_cast<size_t>(n));
    if (peer.hello.find('\n') != std::string::npos) {
        answerHello(server, peer);
        return false;
    }
    if (peer.hello.size() >= kHelloLimit) closeFd(peer.fd);
    return peer.fd >= 0;
}

// Only the door's own user and root are served.
bool allowed(const ConsoleServer& server, int fd) {
    struct ucred who {};
    socklen_t length = sizeof who;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &who, &length) != 0) return false;
    if (who.uid == geteuid() || who.uid == 0) return true;
    if (server.log)
        server.log("console " + server.socketPath + " refused user id " + std::to_string(who.uid) +
                   " (process " + std::to_string(who.pid) + ")");
    return false;
}

void acceptPeers(ConsoleServer& server) {
    for (;;) {
        int fd = accept4(server.listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (!allowed(server, fd)) {
            answerAndClose(fd, "REFUSED\n");
            continue;
        }
        // A peer that never says its line makes room for the next one.
        if (server.greeting.size() >= kGreetingPeers) {
            closeFd(server.greeting.front().fd);
            server.greeting.erase(server.greeting.begin());
        }
        server.greeting.push_back({fd, {}});
    }
}

void readKeys(ConsoleServer& server) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = recv(server.attachedFd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            const size_t room = kKeysHeld - std::min(kKeysHeld, server.keys.size());
            server.keys.append(buffer, std::min(room, static_cast<size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        dropAttached(server);  // the sysop detached, or the terminal died
        return;
    }
}

void writeOut(ConsoleServer& server) {
    const size_t before = server.out.size();
    if (!sendNow(server.attachedFd, server.out)) {
        dropAttached(server);
        return;
    }
    const int64_t now = monotonicMs();
    if (server.out.empty() || server.out.size() < before)
        server.stalledSinceMs = server.out.empty() ? -1 : now;
    else if (server.stalledSinceMs < 0)
        server.stalledSinceMs = now;
    else if (now - server.stalledSinceMs > server.stallLimitMs)
        dropAttached(server);
}

// Rounds of making the folder and taking its lock: each lost one is a door that removed the
// folder, empty, in between.
constexpr int kFolderRounds = 8;

// The sockets' folder, made if need be, with its lock held: doors starting and ending at once
// look, bind and remove one at a time. -1 with the reason in `why`.
int lockedFolder(const std::string& folder, std::string& why) {
    for (int round = 0; round < kFolderRounds; ++round) {
        if (!privateFolder(folder, why)) return -1;
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) continue;
        if (fd < 0) {
            why = "cannot open " + folder + ": " + std::strerror(errno);
            return -1;
        }
        flock(fd, LOCK_EX);
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        close(fd);  // removed while we waited for its lock: make it again
    }
    why = "cannot make " + folder + ": other doors keep removing it";
    return -1;
}

// Removes the sockets' folder once nothing is left in it, whichever door made it: the last
// door to leave takes it, another door's socket keeps it.
void removeEmptyFolder(std::string& folder) {
    if (folder.empty()) return;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) flock(fd, LOCK_EX);
    rmdir(folder.c_str());
    closeFd(fd);
    folder.clear();
}

}  // namespace

std::string consoleFolder(const std::string& runtimeDirectory) {
    return runtimeDirectory.empty() ? std::string(kBesideFolder) : runtimeDirectory + "/lexidie";
}

std::vector<std::string> consoleFolders(const std::string& runtimeDirectory,
                                        const std::string& doorFolder) {
    std::vector<std::string> folders;
    if (!runtimeDirectory.empty()) folders.push_back(consoleFolder(runtimeDirectory));
    if (!doorFolder.empty()) folders.push_back(doorFolder + "/" + kBesideFolder);
    return folders;
}

std::string consoleId(int node, int door) {
    return std::to_string(node) + (door > 1 ? "-" + std::to_string(door) : std::string());
}

std::string consoleSocketName(const std::string& id) {
    return "node" + id + ".sock";
}

std::string consoleIdOfSocketName(const std::string& name) {
    const std::string prefix = "node", suffix = ".sock";
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dash = id.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() && text.size() <= 5 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos ? !digits(id)
                                  : !digits(std::string_view(id).substr(0, dash)) ||
                                        !digits(std::string_view(id).substr(dash + 1)))
        return "";
    return id;
}

std::string consoleSocketPath(const std::string& folder, int node) {
    return folder + "/" + consoleSocketName(consoleId(node, 1));
}

bool consoleServerOffer(ConsoleServer& server, const std::string& folder, int node,
                        std::string& why) {
    int folderFd = lockedFolder(folder, why);
    if (folderFd < 0) return false;
    server.folder = folder;
    // The node's first free name: another door of the same node number (every node on one
    // DORINFO1.DEF, CHAIN.TXT's node 1, two BBSes in one folder) keeps its own.
    std::string path;
    for (int door = 1; door <= kDoorsPerNode && server.listenFd < 0; ++door) {
        path = folder + "/" + consoleSocketName(consoleId(node, door));
        if (clearSocketPath(path, why)) {
            server.listenFd = listenOn(path, why);
            break;
        }
        if (!someoneListens(path)) break;  // not a door's socket: something is in the way
    }
    closeFd(folderFd);
    if (server.listenFd < 0) {
        removeEmptyFolder(server.folder);
        return false;
    }
    chmod(path.c_str(), 0600);
    server.socketPath = path;
    return true;
}

void consoleServerWithdraw(ConsoleServer& server, int drainMs) {
    if (server.attachedFd >= 0) {
        const int64_t deadline = monotonicMs() + drainMs;
        while (!server.out.empty() && sendNow(server.attachedFd, server.out)) {
            const int64_t left = deadline - monotonicMs();
            if (left <= 0 || server.out.empty()) break;
            struct pollfd out {
                server.attachedFd, POLLOUT, 0
            };
            poll(&out, 1, static_cast<int>(left));
        }
        dropAttached(server);
    }
    for (ConsolePeer& peer : server.greeting) closeFd(peer.fd);
    server.greeting.clear();
    if (server.listenFd >= 0) {
        closeFd(server.listenFd);
        unlink(server.socketPath.c_str());
    }
    server.socketPath.clear();
    removeEmptyFolder(server.folder);
}

bool consoleServerOffered(const ConsoleServer& server) {
    return server.listenFd >= 0;
}

bool consoleServerAttached(const ConsoleServer& server) {
    return server.attachedFd >= 0;
}

void consoleServerPollFds(const ConsoleServer& server, std::vector<struct pollfd>& fds) {
    if (server.listenFd < 0) return;
    fds.push_back({server.listenFd, POLLIN, 0});
    for (const ConsolePeer& peer : server.greeting) fds.push_back({peer.fd, POLLIN, 0});
    if (server.attachedFd >= 0) {
        const short events = server.out.empty() ? POLLIN : static_cast<short>(POLLIN | POLLOUT);
        fds.push_back({server.attachedFd, events, 0});
    }
}

bool consoleServerOwnsFd(const ConsoleServer& server, int fd) {
    if (fd < 0) return false;
    if (fd == server.listenFd || fd == server.attachedFd) return true;
    return std::any_of(server.greeting.begin(), server.greeting.end(),
                       [fd](const ConsolePeer& peer) { return peer.fd == fd; });
}

void consoleServerServe(ConsoleServer& server) {
    if (server.listenFd < 0) return;
    acceptPeers(server);
    std::erase_if(server.greeting, [&](ConsolePeer& peer) { return !readHello(server, peer); });
    if (server.attachedFd >= 0) readKeys(server);
    if (server.attachedFd >= 0 && !server.out.empty()) writeOut(server);
}

void consoleServerSend(ConsoleServer& server, const std::string& bytes) {
    if (server.attachedFd < 0) return;
    server.out += bytes;
    writeOut(server);
}

std::string consoleListingField(const std::string& text) {
    std::string field = text;
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return field;
}
