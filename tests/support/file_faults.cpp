// The tests' files layer: each operation counted, and the plan's fault put on one of them.
#include "support/file_faults.h"

#include <fcntl.h>

#include <csignal>
#include <string>

#include "platform/file_operations.h"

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

class FaultyFileOperations final : public FileOperations {
  public:
    int create(const std::string& path, int flags, mode_t mode) override {
        return faultHere() ? -1 : system().create(path, flags, mode);
    }
    int createTemporary(std::string& pathTemplate) override {
        return faultHere() ? -1 : system().createTemporary(pathTemplate);
    }
    ssize_t write(int fd, const char* bytes, size_t length) override {
        return writeFaultHere(length) ? -1 : system().write(fd, bytes, length);
    }
    ssize_t writeAt(int fd, const char* bytes, size_t length, off_t offset) override {
        return writeFaultHere(length) ? -1 : system().writeAt(fd, bytes, length, offset);
    }
    int sync(int fd) override { return faultHere() ? -1 : system().sync(fd); }
    int syncData(int fd) override { return faultHere() ? -1 : system().syncData(fd); }
    int close(int fd) override {
        if (!faultHere()) return system().close(fd);
        const int error = errno;
        system().close(fd);
        errno = error;
        return -1;
    }
    int rename(const std::string& from, const std::string& to) override {
        return faultHere() ? -1 : system().rename(from, to);
    }
    int link(const std::string& from, const std::string& to) override {
        return faultHere() ? -1 : system().link(from, to);
    }
    int unlink(const std::string& path) override {
        return faultHere() ? -1 : system().unlink(path);
    }
    int truncate(int fd, off_t length) override {
        return faultHere() ? -1 : system().truncate(fd, length);
    }
    ssize_t read(int fd, char* bytes, size_t length) override {
        return readFaultHere() ? -1 : system().read(fd, bytes, length);
    }
    ssize_t readAt(int fd, char* bytes, size_t length, off_t offset) override {
        return readFaultHere() ? -1 : system().readAt(fd, bytes, length, offset);
    }
    int setLock(int fd, const struct flock& lock) override {
        FileFaultPlan& plan = fileFaultPlan;
        if (lock.l_type != F_UNLCK && ++plan.locks == plan.lockAt) {
            errno = plan.lockError;
            return -1;
        }
        return system().setLock(fd, lock);
    }

  private:
    static FileOperations& system() { return systemFileOperations(); }
};

}  // namespace

FileOperations& testFileOperations() {
    static FaultyFileOperations operations;
    return operations;
}
