#include "setup/installed_data.h"

#include "platform/error_locations.h"
#include "platform/files.h"

#ifndef LEXIDIE_INSTALLED_DATA
#error "the build names the installed data folder"
#endif

std::string installedDataFolder(const char* dataVariable) {
    if (dataVariable && *dataVariable) return dataVariable;
    return LEXIDIE_INSTALLED_DATA;
}

InstalledData readInstalledData(const std::string& folder) {
    auto read = [&folder](const char* name) {
        return readWholeFile(folder + "/" + name, kLocSetup);
    };
    return {.dictionary = read("LEXIDIE.DIC"),
            .index = read("LEXIDIE.DIX"),
            .instructions = read("LEXIDIE.INS"),
            .sampleConfig = read("lexidie.cfg.sample")};
}
