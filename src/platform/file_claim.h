// Claiming a file for this process alone: an exclusive fcntl lock on the whole file, held on
// one descriptor for as long as the claim lasts. Other nodes (and other machines on a network
// file system) see the lock and leave the file alone; the lock goes with the process, so the
// file of a node that died is free again, as it was on disk.
//
// fcntl locks vanish when any descriptor of the file closes, so a claimed file is read only
// through its claim.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

// The file at `path`, claimed; nullopt when it is missing, another process holds it, or it
// was replaced between the opening and the lock.
std::optional<OpenFile> claimFile(FileOperations& disk, const std::string& path, int location);
// Whether `path` still names the claimed file (a rename over it makes it another file).
bool claimStillAt(OpenFile& claim, const std::string& path);
// The whole claimed file.
std::string readClaimedFile(OpenFile& claim, int location);
