// The door folder on disk: made when missing, and each planned file written only where no
// file of that name is. A file already there is never followed (a link stays a link) and
// never overwritten: it is kept when it holds what setup would write, else left as the sysop
// made it, and the report says which.
#pragma once

#include <optional>
#include <string>

#include "platform/file_operations.h"
#include "setup/setup_plan.h"

enum class FileOutcome { Made, Kept, Left };

struct FileReport {
    std::string name;
    FileOutcome outcome;
    std::string why;  // for a file left: "it differs from what setup writes"
    std::string note{};
};

// Makes `folder` (one level; its parent must exist) unless it is there. The reason it cannot
// be used, or nullopt: a link or a file in its place, or a failure to make it.
std::optional<std::string> prepareFolder(const std::string& folder);
// Writes `file` into `folder` unless something is in its place, and says what it found. A
// failure to write stops with a RuntimeError naming the file; nothing half written is left.
FileReport fillDoorFile(FileOperations& disk, const std::string& folder, const PlannedFile& file);
// "made node1.cfg", "left node2.cfg as it is: it differs from what setup writes".
std::string reportLine(const FileReport& report);
