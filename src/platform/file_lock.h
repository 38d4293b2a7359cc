// Waiting for an fcntl lock that another node holds.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/file_operations.h"

// Seconds a lock held by another node is waited for before it is error 70.
inline constexpr int kLockWaitSeconds = 5;

// Takes the lock (F_RDLCK or F_WRLCK) on [start, start + length) of fd, through `operations`,
// trying again every 20 ms while another process holds it; after kLockWaitSeconds it is error 70.
// `path` names the file in the error's detail.
void lockWithWait(FileOperations& operations, int fd, short type, off_t start, off_t length,
                  int location, const std::string& path = "");
void unlockQuietly(FileOperations& operations, int fd, off_t start, off_t length);
// The lock at once, or false when another process holds it.
bool tryLock(FileOperations& operations, int fd, short type, off_t start, off_t length,
             int location);
