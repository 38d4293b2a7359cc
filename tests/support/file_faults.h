// The tests' files layer: the system's operations, numbered, with a fault on the Nth. A test
// can make the Nth operation that changes the disk fail as a full or broken disk would, or
// write only half of it first; the Nth read fail as a bad sector would; the Nth lock fail as
// a lock manager out of locks, or a network file system without one, would; and the kill
// tests' program kill itself at the Nth operation, as a crash or a power cut would stop it.
// Reads and locks are numbered on their own, so a test that walks every change stays as it is.
//
// A test gives these operations to what it runs, as it gives its simulated clock; left as it
// is, the plan faults nothing.
#pragma once

#include <cerrno>
#include <cstdint>

#include "platform/file_operations.h"

enum class FileFault {
    None,
    Fail,       // the operation fails with `error`
    HalfWrite,  // a write puts half its bytes down and the rest fails with `error`
    Kill,       // the program kills itself (SIGKILL) in place of the operation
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

// The plan the tests' files layer follows.
extern FileFaultPlan fileFaultPlan;
// The operations that follow it.
FileOperations& testFileOperations();
