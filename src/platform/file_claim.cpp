/*
 * Claims a file by opening it, locking it, then checking the path still names it.
 */
#include "platform/file_claim.h"

#include <sys/stat.h>

#include "platform/runtime_error.h"

std::optional<OpenFile> claimFile(FileOperations& disk, const std::string& path, int location) {
    if (!fileExists(path)) return std::nullopt;
    OpenFile file;
    try {
        file = openFile(disk, path, OpenMode::ReadWrite, location);
    } catch (const RuntimeError&) {
        if (!fileExists(path)) return std::nullopt;  // taken away between the look and the open
        throw;
    }
    if (!tryLockRange(file, 0, 0, location)) return std::nullopt;
    // The lock follows the inode: after a rename it would guard a file the path no longer reaches.
    if (!claimStillAt(file, path)) return std::nullopt;
    return file;
}

bool claimStillAt(OpenFile& claim, const std::string& path) {
    struct stat held {};
    struct stat named {};
    // Inode numbers are unique only within one device, so both must match.
    return fstat(claim.fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string readClaimedFile(OpenFile& claim, int location) {
    // The size is taken under the lock, so no other claimant changes it before the read.
    return readAt(claim, 0, openFileSize(claim), location);
}
