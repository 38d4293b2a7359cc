/*
 * Opening goes through stages: links in the last component are resolved by hand with lstat and
 * readlink, the resulting name is opened with O_NOFOLLOW, and fstat then judges the descriptor
 * itself. What a name refers to can change between two calls, so the lookups by name choose the
 * path and word the error, while the open flags and the descriptor check decide what is accepted.
 * Failures leave as RuntimeError carrying the caller's location and action, and a descriptor that
 * fails its check is closed before the throw.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/file_errors.h"
#include "platform/file_operations.h"
#include "platform/user_name.h"

namespace {

// Links in a row the door follows before it gives up, as the kernel does with ELOOP.
constexpr int kMostLinks = 8;

// "data/x" gives "data", "/x" gives "/", and a bare "x" gives ".", so the result can always be
// passed to stat.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Compares device and inode rather than text, so "x", "./x" and an absolute path to the same
// folder all count as inside. A folder that stat cannot reach counts as outside.
bool inDoorFolder(const std::string& path) {
    struct stat folder {};
    struct stat here {};
    return stat(folderOf(path).c_str(), &folder) == 0 && stat(".", &here) == 0 &&
           folder.st_dev == here.st_dev && folder.st_ino == here.st_ino;
}

bool trustedOwner(uid_t owner) {
    return owner == 0 || owner == geteuid();
}

struct Misplaced {
    int number;
    std::string why;
};

// What `info` (of an lstat) shows in a file's place, when it is not a regular file.
std::optional<Misplaced> misplaced(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISLNK(info.st_mode)) {
        if (trustedOwner(info.st_uid))
            return Misplaced{kErrPathNotFound,
                             "it is a symbolic link, and the door follows none in its folder"};
        return Misplaced{kErrPathNotFound, "it is a symbolic link of user " +
                                               userName(info.st_uid) +
                                               ", and the door follows only its own user's "
                                               "and root's"};
    }
    const char* what = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a device";
    return Misplaced{kErrPathFileAccess, std::string("it is ") + what + ", not a file"};
}

// A failed lstat reads as nothing misplaced, so callers go on or report their own error.
std::optional<Misplaced> misplacedAt(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return misplaced(info);
}

RuntimeError misplacedError(const Misplaced& found, int location, const std::string& action) {
    return {found.number, location, action + ": " + found.why};
}

// Where the link at `path` points, taken from the link's own folder.
std::string linkTarget(const std::string& path, const struct stat& info) {
    // readlink cuts a long target short without saying so. The spare byte exposes that: with
    // st_size 10 the buffer holds 11, a length of 10 is accepted, and 11 means the link changed
    // since the lstat and yields "". A reported size of 0 gets room for 255 characters.
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return "";
    target.resize(static_cast<size_t>(length));
    if (target.front() == '/' || path.find('/') == std::string::npos) return target;
    // A relative target counts from the link's folder: "../x" read at "data/link" becomes
    // "data/../x".
    return path.substr(0, path.rfind('/') + 1) + target;
}

}  // namespace

std::string followTrustedLinks(const std::string& path, Links links, int location,
                               const std::string& action) {
    std::string at = path;
    // Seven links in a row still reach their file, which the eighth pass returns; an eighth link
    // ends in the ELOOP throw.
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        // A name that does not exist is returned as well, so that the open can create it or report
        // the error.
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        // Judged afresh at each hop, by the current link's own owner and folder.
        const bool mayFollow =
            trustedOwner(info.st_uid) && (links == Links::Trusted || !inDoorFolder(at));
        const std::string next = mayFollow ? linkTarget(at, info) : "";
        // The dereference holds because only a symbolic link gets this far. An unreadable target
        // ends here too.
        if (next.empty()) throw misplacedError(*misplaced(info), location, action);
        at = next;
    }
    throw fileError(ELOOP, location, action);
}

int openGuarded(FileOperations& disk, const std::string& path, int flags, mode_t mode) {
    // O_NOCTTY keeps a terminal device found at the path from becoming the controlling terminal,
    // and O_CLOEXEC keeps the descriptor out of programs started later.
    const int guarded = flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if ((flags & O_CREAT) != 0) return disk.create(path, guarded, mode);
    return open(path.c_str(), guarded);
}

RuntimeError openRefused(int err, const std::string& path, int location,
                         const std::string& action) {
    // A link (ELOOP, or EEXIST for an exclusive create), a FIFO nobody reads (ENXIO) or a
    // folder (EISDIR) in the file's place.
    if (err == ELOOP || err == EEXIST || err == ENXIO || err == EISDIR) {
        if (const std::optional<Misplaced> found = misplacedAt(path))
            return misplacedError(*found, location, action);
    }
    return pathError(err, path, location, action);
}

int requireRegularFile(int fd, const std::string& path, int location, const std::string& action) {
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        // Saved first, since close may overwrite errno.
        const int err = errno;
        close(fd);
        throw fileError(err, location, action);
    }
    if (const std::optional<Misplaced> found = misplaced(info)) {
        close(fd);
        throw misplacedError(*found, location, action);
    }
    const int flags = fcntl(fd, F_GETFL);
    // Only the one bit is cleared, so status flags such as O_APPEND survive.
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        close(fd);
        throw pathError(err, path, location, action);
    }
    return fd;
}

int openRegularFile(FileOperations& disk, const std::string& path, int flags, mode_t mode,
                    Links links, int location, const std::string& action) {
    const std::string target = followTrustedLinks(path, links, location, action);
    const int fd = openGuarded(disk, target, flags, mode);
    // Passes the resolved name, since that is the one whose place must be examined.
    if (fd < 0) throw openRefused(errno, target, location, action);
    return requireRegularFile(fd, path, location, action);
}

// Even a trusted link is refused here, because lstat does not follow it and rename would replace
// the link itself.
void refuseNonRegularAt(const std::string& path, int location, const std::string& action) {
    if (const std::optional<Misplaced> found = misplacedAt(path))
        throw misplacedError(*found, location, action);
}

std::string whatIsThere(const std::string& path) {
    const std::optional<Misplaced> found = misplacedAt(path);
    return found ? found->why : "";
}
