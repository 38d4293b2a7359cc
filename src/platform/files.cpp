// Whole-file operations: existence, deletion, reading, replacing by rename and appending
// under a lock. Each opens the file, does its one thing and closes it again.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/file_errors.h"
#include "platform/file_lock.h"
#include "platform/file_operations.h"
#include "platform/regular_file.h"
#include "platform/runtime_error.h"
#include "platform/temporary_files.h"

namespace {

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) close(fd);
    }
};

// Directory part ("" for a bare name) and the name itself.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Writes all of `bytes`, going on after short writes; false with errno set on failure.
bool writeAll(FileOperations& disk, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = disk.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Mode for a new file: the old file's, else what the umask allows.
mode_t newFileMode(const std::string& path) {
    struct stat old {};
    if (stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself last. The file is already replaced when this fails, but the
// failure is the disk's and is reported like any other.
void syncDirectory(FileOperations& disk, const std::string& directory, int location) {
    FdCloser folder{open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC)};
    if (folder.fd < 0) throw fileError(errno, location);
    if (disk.sync(folder.fd) != 0) throw fileError(errno, location);
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

int64_t fileSize(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

void deleteFile(FileOperations& disk, const std::string& path, int location) {
    if (disk.unlink(path) != 0) throw pathError(errno, path, location, "cannot delete " + path);
}

void renameFile(FileOperations& disk, const std::string& from, const std::string& to,
                int location) {
    if (disk.rename(from, to) != 0) throw pathError(errno, to, location, "cannot rename " + from);
    syncDirectory(disk, splitPath(to).first, location);
}

std::string moveAside(FileOperations& disk, const std::string& path, const std::string& suffix,
                      int location) {
    for (int n = 1;; ++n) {
        const std::string target = path + suffix + (n > 1 ? std::to_string(n) : "");
        // A hard link never replaces a file that is there, so no two nodes take one name.
        if (disk.link(path, target) == 0) {
            deleteFile(disk, path, location);
            syncDirectory(disk, splitPath(target).first, location);
            return target;
        }
        if (errno == EEXIST || fileExists(target)) continue;
        // A folder without hard links.
        renameFile(disk, path, target, location);
        return target;
    }
}

void enterFolderOf(const std::string& path, int location) {
    const std::string folder = splitPath(path).first;
    if (folder.empty()) return;
    if (chdir(folder.c_str()) != 0) throw fileError(errno, location, "cannot work in " + folder);
}

std::optional<std::string> findFileAnyCase(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (fileExists(path)) return path;
    const auto [directory, name] = splitPath(path);
    if (name.empty()) return std::nullopt;
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return std::nullopt;
    // Several spellings may exist; the first in byte order is taken, the same every time.
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (strcasecmp(candidate.c_str(), name.c_str()) != 0) continue;
        if (!fileExists(directory + candidate)) continue;
        if (!best || candidate < *best) best = candidate;
    }
    closedir(dir);
    if (!best) return std::nullopt;
    return directory + *best;
}

namespace {

// Reads the whole of the open file `fd` (closed after).
std::string readOpenFile(FileOperations& disk, int fd, const std::string& path, int location) {
    FdCloser file{fd};
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = disk.read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fileError(errno, location, "cannot read " + path);
        if (n == 0) return content;
        content.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

std::string readWholeFile(FileOperations& disk, const std::string& path, int location,
                          Links links) {
    const std::string action = "cannot open " + path;
    return readOpenFile(disk, openRegularFile(disk, path, O_RDONLY, 0, links, location, action),
                        path, location);
}

std::string readFileNoFollow(FileOperations& disk, const std::string& path, int location) {
    const std::string action = "cannot open " + path;
    const int fd = openGuarded(disk, path, O_RDONLY, 0);
    if (fd < 0) throw openRefused(errno, path, location, action);
    return readOpenFile(disk, requireRegularFile(fd, path, location, action), path, location);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

namespace {

// The content in a new temporary file beside `path`, synced; its name. Nothing is left when
// this fails.
std::string writeTemporaryFile(FileOperations& disk, const std::string& path,
                               std::string_view content, int location) {
    std::string temporary = temporaryFileTemplate(path);
    const mode_t mode = newFileMode(path);
    const int fd = disk.createTemporary(temporary);
    if (fd < 0) throw pathError(errno, path, location, "cannot write " + path);
    const bool written = fchmod(fd, mode) == 0 && writeAll(disk, fd, content) && disk.sync(fd) == 0;
    const int writeError = errno;
    const bool closed = disk.close(fd) == 0 || errno == EINTR;
    if (!written || !closed) {
        const int err = !written ? writeError : errno;
        disk.unlink(temporary);  // left behind when this fails too: the next start-up removes it
        throw pathError(err, path, location, "cannot write " + path);
    }
    return temporary;
}

// A file that is not there yet appears with all of its first content at once (a hard link
// to a whole temporary file); false when it exists already, or the folder has no links.
bool createWhole(FileOperations& disk, const std::string& path, std::string_view content,
                 int location) {
    if (fileExists(path)) return false;
    const std::string temporary = writeTemporaryFile(disk, path, content, location);
    const bool linked = disk.link(temporary, path) == 0;
    const int err = errno;
    if (disk.unlink(temporary) != 0 && linked) throw fileError(errno, location);
    if (!linked && err != EEXIST && err != EPERM && err != ENOTSUP && err != EXDEV)
        throw fileError(err, location);
    if (linked) syncDirectory(disk, splitPath(path).first, location);
    return linked;
}

}  // namespace

bool createNewFile(FileOperations& disk, const std::string& path, std::string_view content,
                   mode_t mode, int location) {
    const int fd = disk.create(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) return false;
    if (fd < 0) throw pathError(errno, path, location, "cannot write " + path);
    const bool written = writeAll(disk, fd, content) && disk.sync(fd) == 0;
    const int writeError = errno;
    const bool closed = disk.close(fd) == 0 || errno == EINTR;
    if (!written || !closed) {
        const int err = !written ? writeError : errno;
        disk.unlink(path);
        throw pathError(err, path, location, "cannot write " + path);
    }
    return true;
}

void replaceFile(FileOperations& disk, const std::string& path, std::string_view content,
                 int location) {
    const std::string action = "cannot write " + path;
    // The rename would replace a link or FIFO itself, never write through it; it is still not
    // the door's file, and says so.
    const std::string target = followTrustedLinks(path, Links::NoneInDoorFolder, location, action);
    refuseNonRegularAt(target, location, action);
    const std::string temporary = writeTemporaryFile(disk, target, content, location);
    if (disk.rename(temporary, target) != 0) {
        const int err = errno;
        disk.unlink(temporary);  // left behind when this fails too: the next start-up removes it
        throw fileError(err, location);
    }
    syncDirectory(disk, splitPath(target).first, location);
}

namespace {

// The file opened for appending under its lock, and whether this call created it (where the
// folder has no hard links). A file removed by another node (its first append failed) before
// the lock was had is opened anew, a few times at most.
struct AppendTarget {
    int fd;
    bool created;
};

// Rounds of open-or-create: each lost one is another node's create or removal in between.
constexpr int kAppendOpenRounds = 8;
constexpr int kAppendFlags = O_WRONLY | O_APPEND;

bool stillNamed(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

RuntimeError appendRefused(int err, const std::string& path, int location, const std::string& why) {
    return RuntimeError{fileErrorNumber(err), location, "cannot append to " + path + ": " + why};
}

AppendTarget openForAppend(FileOperations& disk, const std::string& path, int location) {
    const std::string action = "cannot write " + path;
    for (int round = 0; round < kAppendOpenRounds; ++round) {
        AppendTarget target{openGuarded(disk, path, kAppendFlags, 0), false};
        if (target.fd < 0 && errno == ENOENT) {
            target = {openGuarded(disk, path, kAppendFlags | O_CREAT | O_EXCL, 0666), true};
            // Another node's file, made in between: open it.
            if (target.fd < 0 && errno == EEXIST && whatIsThere(path).empty()) continue;
        }
        if (target.fd < 0) throw openRefused(errno, path, location, action);
        requireRegularFile(target.fd, path, location, action);
        FdCloser closer{target.fd};
        lockWithWait(disk, target.fd, F_WRLCK, 0, 0, location);
        if (!stillNamed(target.fd, path)) continue;
        closer.fd = -1;
        return target;
    }
    throw appendRefused(EIO, path, location,
                        "it was made and removed again " + std::to_string(kAppendOpenRounds) +
                            " times while the door tried to open it");
}

}  // namespace

void appendToFile(FileOperations& disk, const std::string& named, std::string_view content,
                  int location) {
    const std::string path =
        followTrustedLinks(named, Links::NoneInDoorFolder, location, "cannot write " + named);
    if (createWhole(disk, path, content, location)) return;
    const AppendTarget target = openForAppend(disk, path, location);
    FdCloser file{target.fd};
    struct stat before {};
    if (fstat(file.fd, &before) != 0) throw fileError(errno, location);
    if (!writeAll(disk, file.fd, content) || disk.sync(file.fd) != 0) {
        // Half a line must not stay for the next append to run on from: the file goes back to
        // what it was, and a file this append made goes again.
        const int err = errno;
        if (target.created && before.st_size == 0) {
            disk.unlink(path);
        } else {
            disk.truncate(file.fd, before.st_size);
        }
        throw fileError(err, location, "cannot append to " + path);
    }
    // Closing the file lets go of the lock; after EINTR the descriptor is gone all the same.
    if (disk.close(std::exchange(file.fd, -1)) != 0 && errno != EINTR)
        throw fileError(errno, location, "cannot append to " + path);
}
