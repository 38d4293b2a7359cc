// `lexidie setup FOLDER [--bbs NAME --bbs-folder DIR] [--nodes N]`: a ready door folder made
// from the installed data, one configuration per node naming the drop file where the BBS
// writes it, and the door entry to paste into that BBS printed. Run again, it adds what is
// missing and leaves every file the sysop changed as it is, saying so. Exit code 0 when the
// folder is ready, 1 when the command line or a file stopped it (one line on standard error).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_operations.h"

struct SetupOptions {
    std::string folder;
    std::string bbs{};  // "" when no BBS is named
    std::string bbsFolder{};
    int nodes = 1;
};

struct ParsedSetup {
    std::optional<SetupOptions> options;
    std::string error;  // why the words are refused
};

inline constexpr int kMaxSetupNodes = 255;
inline constexpr const char* kSetupUsage =
    "usage: lexidie setup FOLDER [--bbs NAME --bbs-folder DIR] [--nodes N]";

// The words after "setup".
ParsedSetup parseSetupWords(const std::vector<std::string>& words);
int runSetupCommand(FileOperations& disk, const std::vector<std::string>& words);
