/*
 * Opens a folder, checks its owner and mode on the open descriptor, and then lists it or connects
 * to a socket in it through that same descriptor. openPrivateFolder comes first and fills the
 * PrivateFolder the other calls work on; closePrivateFolder ends its use. A refusal comes back as
 * a phrase in `why` that reads on from the folder's or socket's name. Connecting changes the
 * working directory of the whole process for a moment, so no other thread may depend on relative
 * paths meanwhile.
 */
#include "platform/private_socket.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/user_name.h"

namespace {

// Gives "jane (uid 1000)", or just "uid 1000" when userName itself answers with that text.
std::string whose(uid_t uid) {
    const std::string name = userName(uid);
    const std::string number = "uid " + std::to_string(uid);
    return name == number ? number : name + " (" + number + ")";
}

bool trustedUser(uid_t uid) {
    return uid == geteuid() || uid == 0;
}

std::string trustedUsers() {
    // For root the two accepted users are one, so it is named once.
    return geteuid() == 0 ? "root" : whose(geteuid()) + " or root";
}

std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// What is wrong with the folder opened at `fd`, or "" when it is this user's own.
std::string folderFault(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return std::string("cannot be looked at (") + std::strerror(errno) + ")";
    if (info.st_uid != geteuid())
        return "belongs to " + whose(info.st_uid) + ", not to " + whose(geteuid());
    // One permission bit for group or others is enough to refuse: 0750 leaves 050, while 0700
    // leaves 0.
    if ((info.st_mode & 077) != 0)
        return "is open to other users (mode " + modeText(info.st_mode) + ")";
    return "";
}

// Connects to `name` relative to the folder's fd: the folder checked is the folder used.
// Never waits: a door stopped or busy with its queue full gives EAGAIN in `error`.
int connectInFolder(int folderFd, const std::string& name, int& error) {
    error = 0;
    struct sockaddr_un address {};
    // The name must leave room for its closing NUL. `error` stays 0 here, so the caller gives no
    // reason.
    if (name.size() >= sizeof address.sun_path) return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A Unix socket address has no form relative to a descriptor, so the process steps into the
    // folder to connect by bare name. This descriptor is the way back.
    const int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool connected = false;
    if (fchdir(folderFd) == 0)
        connected =
            connect(fd, reinterpret_cast<const struct sockaddr*>(&address), sizeof address) == 0;
    // Taken before the fchdir and close below can overwrite errno.
    if (!connected) error = errno;
    if (here >= 0) {
        // A process that cannot return to its own folder gives up the connection.
        if (fchdir(here) != 0) connected = false;
        close(here);
    }
    // Only the connecting must not wait; the caller gets a blocking socket.
    if (connected && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) return fd;
    close(fd);
    return -1;
}

}  // namespace

bool openPrivateFolder(const std::string& path, PrivateFolder& folder, std::string& why) {
    why.clear();
    // O_NOFOLLOW makes a symbolic link as the last part of the path fail here, and O_DIRECTORY
    // anything that is not a folder. The lstat below only finds the words for the failure.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        struct stat info {};
        const int error = errno;
        if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
            why = "is a symbolic link (made by " + whose(info.st_uid) + ")";
        else if (error == ENOTDIR)
            why = "is not a folder";
        else
            why = std::string("cannot be read (") + std::strerror(error) + ")";
        return false;
    }
    why = folderFault(fd);
    if (!why.empty()) {
        close(fd);
        return false;
    }
    // From here the caller owns the descriptor and must call closePrivateFolder, as PrivateFolder
    // has no destructor. On failure `folder` is left untouched.
    folder.fd = fd;
    folder.path = path;
    return true;
}

void closePrivateFolder(PrivateFolder& folder) {
    if (folder.fd >= 0) close(folder.fd);
    folder.fd = -1;
}

std::vector<std::string> privateFolderNames(const PrivateFolder& folder) {
    std::vector<std::string> names;
    // closedir closes the descriptor its DIR was made from, so it gets a duplicate and folder.fd
    // stays open.
    const int copy = fcntl(folder.fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return names;
    DIR* dir = fdopendir(copy);
    if (dir == nullptr) {
        // Without a DIR the duplicate is still ours to close.
        close(copy);
        return names;
    }
    while (const struct dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

int connectInPrivateFolder(const PrivateFolder& folder, const std::string& name, std::string& why) {
    why.clear();
    int error = 0;
    const int fd = connectInFolder(folder.fd, name, error);
    if (fd < 0 && error == EAGAIN) why = "does not answer (its door is stopped or busy)";
    if (fd < 0) return -1;
    // The kernel, not the far end, fills in these credentials, so the listener cannot claim
    // another uid.
    struct ucred peer {};
    socklen_t length = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        why = std::string("cannot tell who serves it (") + std::strerror(errno) + ")";
    else if (!trustedUser(peer.uid))
        why = "is served by " + whose(peer.uid) + ", not by " + trustedUsers();
    if (why.empty()) return fd;
    close(fd);
    return -1;
}
