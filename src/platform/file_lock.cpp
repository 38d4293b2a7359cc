// Locks are tried without blocking and the wait is a sleep between tries, so a node that
// never lets go costs the waiter nothing and ends in a bounded time.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <time.h>

#include <cerrno>

#include "platform/file_errors.h"
#include "platform/file_operations.h"
#include "platform/runtime_error.h"

namespace {

constexpr long kRetryMs = 20;

// The monotonic clock does not jump when the system time is set, so a deadline keeps its length.
int64_t monotonicMs() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void sleepRetry() {
    struct timespec pause {
        0, kRetryMs * 1000000L
    };
    // nanosleep stores the time left in its second argument, so a signal makes the sleep go on for
    // the rest and not start over.
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

// A length of 0 reaches to the end of the file and beyond, however far it grows.
int setLock(FileOperations& operations, int fd, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return operations.setLock(fd, lock);
}

}  // namespace

void lockWithWait(FileOperations& operations, int fd, short type, off_t start, off_t length,
                  int location, const std::string& path) {
    const int64_t deadline = monotonicMs() + int64_t{kLockWaitSeconds} * 1000;
    for (;;) {
        if (setLock(operations, fd, type, start, length) == 0) return;
        // Kept at once, because the calls and string building below may change errno.
        const int err = errno;
        // A signal is no sign of another holder, so the try is repeated without a sleep or a look
        // at the deadline.
        if (err == EINTR) continue;
        if (err != EACCES && err != EAGAIN) throw fileError(err, location, "cannot lock " + path);
        // Checked only after a failed try, so there is at least one. With 5 seconds and 20 ms
        // sleeps that makes about 250 tries at most, signals aside, and the last may come slightly
        // after the deadline.
        if (monotonicMs() >= deadline)
            throw RuntimeError{kErrPermissionDenied, location,
                               path + " stayed locked by another node for " +
                                   std::to_string(kLockWaitSeconds) + " seconds"};
        sleepRetry();
    }
}

bool tryLock(FileOperations& operations, int fd, short type, off_t start, off_t length,
             int location) {
    for (;;) {
        if (setLock(operations, fd, type, start, length) == 0) return true;
        if (errno == EACCES || errno == EAGAIN) return false;
        if (errno != EINTR) throw fileError(errno, location);
    }
}

// The result is dropped, but errno may change: a caller that still needs an earlier errno must
// save it first.
void unlockQuietly(FileOperations& operations, int fd, off_t start, off_t length) {
    setLock(operations, fd, F_UNLCK, start, length);
}
