// The file operations that change what is on disk: creating, writing, syncing, closing a
// written file, renaming, linking, removing and cutting a file. Every one goes through here and is
// numbered, so a test can make the Nth of a run fail as a full or broken disk would, or write only
// half of it first. Reads go through here too, numbered on their own (they change nothing on disk,
// so a test that walks every change stays as it is), so a test can make the Nth read fail as a bad
// sector would; and so do record and file locks, so the Nth lock can fail as a lock manager
// out of locks, or a network file system without one, would.
//
// The plan is one plain record the file layer reads; left as it is, each operation costs one
// counter increment and one comparison beside its system call.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <string>

enum class FileFault {
    None,
    Fail,       // the operation fails with `error`
    HalfWrite,  // a write puts half its bytes down and the rest fails with `error`
    Kill,       // the door kills itself (SIGKILL) in place of the operation: a test hook only
};

struct FileFaultPlan {
    int64_t operations = 0;  // operations counted so far
    int64_t at = 0;          // the operation (from 1) the fault hits; 0 = none
    FileFault fault = FileFault::None;
    int error = ENOSPC;
    bool restFails = false;  // after a half write, the next write fails
    int64_t reads = 0;       // reads counted so far
    int64_t readAt = 0;      // the read (from 1) that fails with `readError`; 0 = none
    int readError = EIO;
    int64_t locks = 0;   // lock requests counted so far (unlocking is not counted)
    int64_t lockAt = 0;  // the lock request (from 1) that fails with `lockError`; 0 = none
    int lockError = ENOLCK;
};

// Read by every operation below; only tests (and the kill hook) change it.
extern FileFaultPlan fileFaultPlan;

// Each returns what its system call returns, with errno set on failure.
int fsCreate(const std::string& path, int flags, mode_t mode);  // open with O_CREAT
int fsCreateTemporary(std::string& pathTemplate);               // mkostemp, O_CLOEXEC | O_NOFOLLOW
ssize_t fsWrite(int fd, const char* bytes, size_t length);
ssize_t fsWriteAt(int fd, const char* bytes, size_t length, off_t offset);
int fsSync(int fd);
// fdatasync: the data and what is needed to read it back (the size), not the times.
int fsSyncData(int fd);
// Closes a file the door wrote to; the descriptor is gone even when this fails.
int fsClose(int fd);
int fsRename(const std::string& from, const std::string& to);
int fsLink(const std::string& from, const std::string& to);  // fails when `to` exists
int fsUnlink(const std::string& path);
int fsTruncate(int fd, off_t length);
ssize_t fsRead(int fd, char* bytes, size_t length);
// fcntl F_SETLK with `lock`.
int fsSetLock(int fd, const struct flock& lock);
ssize_t fsReadAt(int fd, char* bytes, size_t length, off_t offset);
