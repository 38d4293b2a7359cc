// The two top-players bulletins the BBS shows its callers: plain text and ANSI.
#pragma once

#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/runtime_error.h"
#include "records/standings.h"

// The whole files, every line ended by CR LF.
std::string plainBulletin(const Standings& standings);
std::string ansiBulletin(const Standings& standings);
// Writes both, skipping a path that reads "NONE" in any letter case. Each file is replaced by
// rename, so a BBS showing it meanwhile reads the old bulletin or the whole new one. A path
// that cannot be written (a missing folder, an empty setting) is left out and its failure
// returned, so the visit still ends in order.
std::vector<RuntimeError> writeBulletins(FileOperations& disk, const Standings& standings,
                                         const std::string& textPath, const std::string& ansiPath);
// "NONE" in any letter case switches a bulletin off.
bool pathSwitchedOff(const std::string& path);
