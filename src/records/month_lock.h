// The month lock: keeps the monthly maintenance one node's at a time, and keeps every other
// user of the player file out while it runs.
//
// fcntl locks on the player file itself cannot do this job, because the maintenance deletes
// that file: a node waiting on the old file would wake up holding a lock on a file nobody
// else sees any more. So the lock lives on LEXIDIE.LCK beside it, which is never deleted.
// Admissions and standings hold it shared; the maintenance holds it exclusive. The file also
// keeps the last month closed (see running_month.h).
#pragma once

#include "platform/files.h"

inline constexpr const char* kMonthLockFileName = "LEXIDIE.LCK";

enum class MonthLockKind { UsePlayerFile, Maintain };

struct MonthLock {
    OpenFile file;  // open while the lock is held; closing it drops the lock
};

MonthLock holdMonthLock(FileOperations& disk, MonthLockKind kind);
void releaseMonthLock(MonthLock& lock);
