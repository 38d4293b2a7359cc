// The file operations that change what is on disk: creating, writing, syncing, closing a
// written file, renaming, linking, removing and cutting a file; and the reads and the record
// and file locks. Every one the files layer makes goes through here, behind one small
// interface, as a build tool keeps the disk behind its own: the system's calls are the one
// real implementation. The door is given the operations it uses, as it is given its clock,
// and hands them down; a test gives one of its own (tests/support/file_faults.h makes the Nth
// operation, read or lock fail as a full or broken disk, a bad sector or a lock manager out of
// locks would, and the kill tests' program stops at one).
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <string>

// Each returns what its system call returns, with errno set on failure.
class FileOperations {
  public:
    virtual ~FileOperations() = default;
    virtual int create(const std::string& path, int flags, mode_t mode) = 0;  // O_CREAT added
    virtual int createTemporary(std::string& pathTemplate) = 0;               // mkostemp, O_CLOEXEC
    virtual ssize_t write(int fd, const char* bytes, size_t length) = 0;
    virtual ssize_t writeAt(int fd, const char* bytes, size_t length, off_t offset) = 0;
    virtual int sync(int fd) = 0;
    // fdatasync: the data and what is needed to read it back (the size), not the times.
    virtual int syncData(int fd) = 0;
    // Closes a file the door wrote to; the descriptor is gone even when this fails.
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int link(const std::string& from, const std::string& to) = 0;  // fails when `to` exists
    virtual int unlink(const std::string& path) = 0;
    virtual int truncate(int fd, off_t length) = 0;
    virtual ssize_t read(int fd, char* bytes, size_t length) = 0;
    virtual ssize_t readAt(int fd, char* bytes, size_t length, off_t offset) = 0;
    // fcntl F_SETLK with `lock`.
    virtual int setLock(int fd, const struct flock& lock) = 0;
};

// The operating system's calls: the ones the door is given unless a test gives its own.
FileOperations& systemFileOperations();
