// An open file with byte-range locks, for the records that several nodes share.
//
// fcntl locks belong to the process and the file: closing any descriptor of the file drops
// every lock this process holds on it, so a file with locks is opened once per operation.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/file_errors.h"
#include "platform/file_lock.h"
#include "platform/file_operations.h"
#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/runtime_error.h"

// Keeps one descriptor per OpenFile and does positioned reads, writes, locks, syncs and truncation
// on it. openFile fills in the descriptor, the path used in error texts and the FileOperations
// that later calls go through. Moving hands the descriptor on and leaves -1 behind, so one object
// closes it. Failures are thrown with the caller's location, except in unlockRange, closeFile and
// openFileSize. After writing, closeWrittenFile reports a failed close, which the destructor would
// swallow.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), path(std::move(other.path)), disk(other.disk) {}

// The file held before is closed first, which also drops this process's locks on it. Without the
// self check, an object assigned to itself would lose its own descriptor.
OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        closeFile(*this);
        fd = std::exchange(other.fd, -1);
        path = std::move(other.path);
        disk = other.disk;
    }
    return *this;
}

OpenFile::~OpenFile() {
    closeFile(*this);
}

OpenFile openFile(FileOperations& disk, const std::string& path, OpenMode mode, int location,
                  Links links) {
    int flags = 0;
    switch (mode) {
        case OpenMode::Read:
            flags = O_RDONLY;
            break;
        case OpenMode::ReadWrite:
            flags = O_RDWR;
            break;
        case OpenMode::ReadWriteCreate:
            flags = O_RDWR | O_CREAT;
            break;
    }
    OpenFile file;
    file.fd = openRegularFile(disk, path, flags, 0666, links, location, "cannot open " + path);
    file.path = path;
    // Only the pointer is kept, so `disk` must outlive the OpenFile for every call that goes
    // through it.
    file.disk = &disk;
    return file;
}

// Ignores the result of close, as the destructor needs; the -1 makes a second call do nothing.
void closeFile(OpenFile& file) {
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
}

void syncFile(OpenFile& file, int location) {
    if (file.disk->syncData(file.fd) != 0)
        throw fileError(errno, location, "cannot write " + file.path);
}

void closeWrittenFile(OpenFile& file, int location) {
    if (file.fd < 0) return;
    // The descriptor is given up before the close, so a throw below cannot lead the destructor to
    // close the same number again.
    const int fd = std::exchange(file.fd, -1);
    // After EINTR the descriptor is gone all the same.
    if (file.disk->close(fd) != 0 && errno != EINTR)
        throw fileError(errno, location, "cannot write " + file.path);
}

void lockRange(OpenFile& file, int64_t offset, int64_t length, bool exclusive, int location) {
    // A length of 0 passes; to fcntl it means from the offset to the end of the file, however far
    // it grows.
    if (offset < 0 || length < 0) throw RuntimeError{kErrBadRecordNumber, location};
    lockWithWait(*file.disk, file.fd, exclusive ? F_WRLCK : F_RDLCK, static_cast<off_t>(offset),
                 static_cast<off_t>(length), location, file.path);
}

void unlockRange(OpenFile& file, int64_t offset, int64_t length) {
    // lockRange and tryLockRange refuse such ranges, so there is no lock to release.
    if (offset < 0 || length < 0) return;
    unlockQuietly(*file.disk, file.fd, static_cast<off_t>(offset), static_cast<off_t>(length));
}

bool tryLockRange(OpenFile& file, int64_t offset, int64_t length, int location) {
    if (offset < 0 || length < 0) throw RuntimeError{kErrBadRecordNumber, location};
    // Asks for an exclusive lock, which fcntl grants only on a descriptor open for writing.
    return tryLock(*file.disk, file.fd, F_WRLCK, static_cast<off_t>(offset),
                   static_cast<off_t>(length), location);
}

std::string readAt(OpenFile& file, int64_t offset, int64_t length, int location) {
    if (offset < 0 || length < 0) throw RuntimeError{kErrBadRecordNumber, location};
    std::string bytes(static_cast<size_t>(length), '\0');
    size_t done = 0;
    // A short read goes on where it stopped: if 128 bytes at 256 first give 100, the next call
    // asks for 28 at 356.
    while (done < bytes.size()) {
        const ssize_t n =
            file.disk->readAt(file.fd, bytes.data() + done, bytes.size() - done,
                              static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw fileError(errno, location, "cannot read " + file.path);
        if (n == 0)
            throw RuntimeError{kErrInputPastEnd, location, file.path + " ends before the record"};
        done += static_cast<size_t>(n);
    }
    return bytes;
}

namespace {

// Writes all of `bytes` at `offset`; false with errno set on failure.
bool writeAllAt(OpenFile& file, int64_t offset, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            file.disk->writeAt(file.fd, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // Zero bytes written sets no errno and could repeat forever, so it becomes a disk-full
        // error.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

void writeAt(OpenFile& file, int64_t offset, std::string_view bytes, int location) {
    if (offset < 0) throw RuntimeError{kErrBadRecordNumber, location};
    // What the write covers now, to put back if it fails part-way: a record is written whole
    // or not at all.
    const int64_t oldSize = openFileSize(file);
    // With 100 bytes in the file, writing 30 at 90 saves 10. An offset past the end, or a size of
    // -1, clamps to 0.
    const int64_t kept = std::clamp<int64_t>(oldSize - offset, 0, std::ssize(bytes));
    const std::string old = kept > 0 ? readAt(file, offset, kept, location) : std::string();
    if (writeAllAt(file, offset, bytes)) return;
    // Saved now because putting the old bytes back may overwrite errno.
    const int err = errno;
    writeAllAt(file, offset, old);
    if (oldSize >= 0 && oldSize < offset + std::ssize(bytes))
        file.disk->truncate(file.fd, static_cast<off_t>(oldSize));
    throw fileError(err, location);
}

int64_t openFileSize(OpenFile& file) {
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

void truncateFile(OpenFile& file, int64_t length, int location) {
    if (length < 0) throw RuntimeError{kErrBadRecordNumber, location};
    while (file.disk->truncate(file.fd, static_cast<off_t>(length)) != 0) {
        if (errno != EINTR) throw fileError(errno, location, "cannot shorten " + file.path);
    }
}
