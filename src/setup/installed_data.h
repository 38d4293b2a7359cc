// The data the package installs for `lexidie setup`: the dictionary, its index, the
// instructions and the sample configuration, in the folder the build put in the program
// (under its install prefix), or in the one LEXIDIE_DATA names.
#pragma once

#include <string>

#include "platform/file_operations.h"
#include "setup/setup_plan.h"

// LEXIDIE_DATA when set and not empty, else the installed folder.
std::string installedDataFolder(const char* dataVariable);
// The installed files, read whole; a RuntimeError naming the one that cannot be read.
InstalledData readInstalledData(FileOperations& disk, const std::string& folder);
