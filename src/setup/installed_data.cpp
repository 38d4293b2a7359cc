/*
 * Finds the folder of installed data and reads its files into memory; the first one that cannot be
 * read ends the reading, so a caller gets the whole set or an exception.
 */
#include "setup/installed_data.h"

#include "platform/files.h"
#include "setup/setup_locations.h"

#ifndef LEXIDIE_INSTALLED_DATA
#error "the build names the installed data folder"
#endif

std::string installedDataFolder(const char* dataVariable) {
    // Takes the result of getenv as it comes, null included.
    if (dataVariable && *dataVariable) return dataVariable;
    return LEXIDIE_INSTALLED_DATA;
}

InstalledData readInstalledData(FileOperations& disk, const std::string& folder) {
    auto read = [&disk, &folder](const char* name) {
        return readWholeFile(disk, folder + "/" + name, kLocSetup);
    };
    return {.dictionary = read("LEXIDIE.DIC"),
            .index = read("LEXIDIE.DIX"),
            .instructions = read("LEXIDIE.INS"),
            .sampleConfig = read("lexidie.cfg.sample")};
}
