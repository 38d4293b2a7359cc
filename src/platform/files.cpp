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

#include "platform/file_errors.h"
#include "platform/file_lock.h"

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
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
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

void syncDirectory(const std::string& directory) {
    const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int64_t fileSize(const std::string& path) {
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

void deleteFile(const std::string& path, int16_t location) {
    if (unlink(path.c_str()) != 0) throwFileError(errno, location, "cannot delete " + path);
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

std::string readWholeFile(const std::string& path, int16_t location) {
    FdCloser file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) throwFileError(errno, location, "cannot open " + path);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwFileError(errno, location, "cannot read " + path);
        if (n == 0) return content;
        content.append(buffer, static_cast<size_t>(n));
    }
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

void replaceFile(const std::string& path, std::string_view content, int16_t location) {
    std::string temporary = path + ".XXXXXX";
    const mode_t mode = newFileMode(path);
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) throwFileError(errno, location, "cannot write beside " + path);
    const bool written = fchmod(fd, mode) == 0 && writeAll(fd, content) && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
        const int err = !written ? writeError : errno;
        unlink(temporary.c_str());
        throwFileError(err, location, "cannot write " + path);
    }
    syncDirectory(splitPath(path).first);
}

void appendToFile(const std::string& path, std::string_view content, int16_t location) {
    FdCloser file{open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)};
    if (file.fd < 0) throwFileError(errno, location, "cannot open " + path);
    lockWithWait(file.fd, F_WRLCK, 0, 0, location, path);
    if (!writeAll(file.fd, content)) throwFileError(errno, location, "cannot append to " + path);
    // Closing the file lets go of the lock.
}
