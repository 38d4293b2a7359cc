/*
 * Opens the lock file, creating it when missing, and locks its first byte, shared or exclusive;
 * releaseMonthLock unlocks and closes what holdMonthLock returned.
 */
#include "records/month_lock.h"

#include "records/records_locations.h"

MonthLock holdMonthLock(FileOperations& disk, MonthLockKind kind) {
    MonthLock lock;
    int location = kind == MonthLockKind::Maintain ? kLocMaintenance : kLocPlayerFile;
    lock.file = openFile(disk, kMonthLockFileName, OpenMode::ReadWriteCreate, location);
    lockRange(lock.file, 0, 1, kind == MonthLockKind::Maintain, location);
    return lock;
}

void releaseMonthLock(MonthLock& lock) {
    // A negative descriptor means there is nothing to release.
    if (lock.file.fd < 0) return;
    unlockRange(lock.file, 0, 1);
    closeWrittenFile(lock.file, kLocPlayerFile);
}
