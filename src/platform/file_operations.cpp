// The numbered file operations and the fault a plan puts on one of them.
#include "platform/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

FileFaultPlan fileFaultPlan;

namespace {

// Counts the operation; true when it must fail (errno set).
bool faultHere() {
    FileFaultPlan& plan = fileFaultPlan;
    ++plan.operations;
    if (plan.at != plan.operations || plan.fault == FileFault::None) return false;
    if (plan.fault == FileFault::Kill) raise(SIGKILL);
    errno = plan.error;
    return true;
}

// A write's fault: true when it must fail (errno set). A half write cuts `length` to half
// and makes the next write fail; with less than two bytes it fails at once.
bool writeFaultHere(size_t& length) {
    FileFaultPlan& plan = fileFaultPlan;
    if (plan.restFails) {
        ++plan.operations;
        plan.restFails = false;
        errno = plan.error;
        return true;
    }
    if (plan.fault != FileFault::HalfWrite || plan.at != plan.operations + 1) return faultHere();
    ++plan.operations;
    length /= 2;
    plan.restFails = length > 0;
    errno = plan.error;
    return length == 0;
}

// Counts the read; true when it must fail (errno set).
bool readFaultHere() {
    FileFaultPlan& plan = fileFaultPlan;
    ++plan.reads;
    if (plan.readAt != plan.reads) return false;
    errno = plan.readError;
    return true;
}

}  // namespace

int fsCreate(const std::string& path, int flags, mode_t mode) {
    if (faultHere()) return -1;
    return open(path.c_str(), flags | O_CREAT, mode);
}

int fsCreateTemporary(std::string& pathTemplate) {
    if (faultHere()) return -1;
    return mkostemp(pathTemplate.data(), O_CLOEXEC | O_NOFOLLOW);
}

ssize_t fsWrite(int fd, const char* bytes, size_t length) {
    if (writeFaultHere(length)) return -1;
    return write(fd, bytes, length);
}

ssize_t fsWriteAt(int fd, const char* bytes, size_t length, off_t offset) {
    if (writeFaultHere(length)) return -1;
    return pwrite(fd, bytes, length, offset);
}

int fsSync(int fd) {
    if (faultHere()) return -1;
    return fsync(fd);
}

int fsSyncData(int fd) {
    if (faultHere()) return -1;
    return fdatasync(fd);
}

int fsClose(int fd) {
    if (faultHere()) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return close(fd);
}

int fsRename(const std::string& from, const std::string& to) {
    if (faultHere()) return -1;
    return rename(from.c_str(), to.c_str());
}

int fsLink(const std::string& from, const std::string& to) {
    if (faultHere()) return -1;
    return link(from.c_str(), to.c_str());
}

int fsUnlink(const std::string& path) {
    if (faultHere()) return -1;
    return unlink(path.c_str());
}

int fsTruncate(int fd, off_t length) {
    if (faultHere()) return -1;
    return ftruncate(fd, length);
}

int fsSetLock(int fd, const struct flock& lock) {
    FileFaultPlan& plan = fileFaultPlan;
    if (lock.l_type != F_UNLCK && ++plan.locks == plan.lockAt) {
        errno = plan.lockError;
        return -1;
    }
    return fcntl(fd, F_SETLK, &lock);
}

ssize_t fsRead(int fd, char* bytes, size_t length) {
    if (readFaultHere()) return -1;
    return read(fd, bytes, length);
}

ssize_t fsReadAt(int fd, char* bytes, size_t length, off_t offset) {
    if (readFaultHere()) return -1;
    return pread(fd, bytes, length, offset);
}
