// The monthly maintenance's work on the files: the month's champion into the hall of fame,
// the copies, and the player file deleted so the new month starts empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/file_operations.h"
#include "platform/runtime_error.h"

struct MaintenanceRequest {
    LocalTime now;
    std::string bbsName;  // heads a new hall-of-fame file
    std::string textCopyPath;
    std::string ansiCopyPath;
    // The game's saved games are named by record number, which the new month gives anew:
    // called for each record (its stored name and number) before the file goes.
    std::function<void(const std::string& name, int32_t number)> carrySavedGame;
    // A hall-of-fame copy that could not be written (the maintenance goes on).
    std::function<void(const RuntimeError&)> copyFailed;
};

enum class MaintenanceOutcome {
    Performed,    // this node did it
    AlreadyDone,  // another node did it while this one waited; the file is the new month's
};

// One node at a time (the month lock, held exclusive); the others wait for it. Before
// acting, it decides again from the files whether the player file's month is over (see
// running_month.h), so a node that waited finds the work done and changes nothing.
//
// Every step before the player file's deletion can be done again without harm (an entry
// already at the end of a hall-of-fame file is not appended again, the copies and the
// saved-game carry-over replace and rename), the month is marked closed in LEXIDIE.LCK just
// before the file goes, and the deletion is the last step: a maintenance killed anywhere is
// finished by the next one, with each thing done once.
MaintenanceOutcome maintainPlayerFile(FileOperations& disk, const MaintenanceRequest& request);
// The month the player file is in (record 1's), "" while it has no records. A node that
// admitted a game set under one month and finds another here knows its record number is
// gone. Read under the month lock.
std::string playerFileMonth(FileOperations& disk);
