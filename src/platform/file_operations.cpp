// The system's file operations.
#include "platform/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Each call is made once and its result handed straight back. Short counts and EINTR therefore
// reach the callers, which must loop themselves, as lockWithWait does for locks.
class SystemFileOperations final : public FileOperations {
  public:
    int create(const std::string& path, int flags, mode_t mode) override {
        return ::open(path.c_str(), flags | O_CREAT, mode);
    }
    int createTemporary(std::string& pathTemplate) override {
        // mkostemp writes the chosen name over the XXXXXX at the end of the template, so the
        // caller's string names the real file afterwards. That is why it is passed by non-const
        // reference.
        return mkostemp(pathTemplate.data(), O_CLOEXEC | O_NOFOLLOW);
    }
    ssize_t write(int fd, const char* bytes, size_t length) override {
        return ::write(fd, bytes, length);
    }
    ssize_t writeAt(int fd, const char* bytes, size_t length, off_t offset) override {
        // pwrite leaves the descriptor's own position alone. On Linux a descriptor opened with
        // O_APPEND still writes at the end, whatever the offset.
        return pwrite(fd, bytes, length, offset);
    }
    int sync(int fd) override { return fsync(fd); }
    int syncData(int fd) override { return fdatasync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int link(const std::string& from, const std::string& to) override {
        return ::link(from.c_str(), to.c_str());
    }
    int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
    int truncate(int fd, off_t length) override { return ftruncate(fd, length); }
    ssize_t read(int fd, char* bytes, size_t length) override { return ::read(fd, bytes, length); }
    ssize_t readAt(int fd, char* bytes, size_t length, off_t offset) override {
        return pread(fd, bytes, length, offset);
    }
    // F_SETLK returns at once on a conflict, where F_SETLKW would block; the bounded wait in
    // lockWithWait depends on this.
    int setLock(int fd, const struct flock& lock) override { return fcntl(fd, F_SETLK, &lock); }
};

}  // namespace

FileOperations& systemFileOperations() {
    // Built on the first call and shared by every caller after it. It holds no state, so sharing
    // costs nothing.
    static SystemFileOperations operations;
    return operations;
}
