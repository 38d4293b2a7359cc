// Waiting for an fcntl lock that another node holds.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// Seconds a lock held by another node is waited for before it is error 70.
inline constexpr int kLockWaitSeconds = 5;

// Takes the lock (F_RDLCK or F_WRLCK) on [start, start + length) of fd, trying again every
// 20 ms while another process holds it; after kLockWaitSeconds it is error 70. `path` names
// the file in the error's detail.
void lockWithWait(int fd, short type, off_t start, off_t length, int location,
                  const std::string& path = "");
void unlockQuietly(int fd, off_t start, off_t length);
// The lock at once, or false when another process holds it.
bool tryLock(int fd, short type, off_t start, off_t length, int location);
