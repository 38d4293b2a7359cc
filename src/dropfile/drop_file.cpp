// The choice of format and the dispatch to its reader and writer.
#include "dropfile/drop_file.h"

#include <limits>

#include "dropfile/callinfo_bbs.h"
#include "dropfile/chain_txt.h"
#include "dropfile/door32_sys.h"
#include "dropfile/door_sys.h"
#include "dropfile/dorinfo_def.h"
#include "dropfile/gtuser_bbs.h"
#include "dropfile/line_reading.h"
#include "dropfile/pcboard_sys.h"
#include "dropfile/sfdoors_dat.h"
#include "dropfile/tribbs_sys.h"
#include "dropfile/userinfo_dat.h"
#include "dropfile/users_sys.h"
#include "platform/error_locations.h"
#include "platform/text.h"

namespace {

constexpr SecurityLevelRange kByteLevels = {0, 255};  // one byte of the BBS user record
constexpr SecurityLevelRange kAnyLevel = {std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()};

// One row per format, tested in this order: the first whose name ends the path wins (DORINFO
// is looked for in the path's last 12 characters). No writer: the BBS reads the file again as
// it wrote it.
struct DropFileFormat {
    DropFileKind kind;
    const char* name;
    void (*read)(CallerData&, const LocalTime&);
    void (*write)(const CallerData&, const LocalTime&);
    int missingLocation;  // TRELIS.ERR's location when the file is not there
    SecurityLevelRange levels;
};

constexpr DropFileFormat kFormats[] = {
    {kDropPcboardSys, "PCBOARD.SYS", readPcboardSys, writePcboardSys, kLocPcboardSys, kByteLevels},
    {kDropUsersSys, "USERS.SYS", readUsersSys, writeUsersSys, kLocUsersSys, kByteLevels},
    {kDropDoorSys, "DOOR.SYS", readDoorSys, writeDoorSys, kLocDoorSys, kAnyLevel},
    {kDropCallinfoBbs, "CALLINFO.BBS", readCallinfoBbs, writeCallinfoBbs, kLocCallinfo, kAnyLevel},
    {kDropChainTxt, "CHAIN.TXT", readChainTxt, nullptr, kLocChain, kAnyLevel},
    {kDropDorinfoDef, "DORINFO", readDorinfoDef, writeDorinfoDef, kLocDorinfo, kAnyLevel},
    {kDropSfdoorsDat, "SFDOORS.DAT", readSfdoorsDat, writeSfdoorsDat, kLocSfdoors, kAnyLevel},
    {kDropUserinfoDat, "USERINFO.DAT", readUserinfoDat, writeUserinfoDat, kLocUserinfo, kAnyLevel},
    {kDropGtuserBbs, "GTUSER.BBS", readGtuserBbs, nullptr, kLocGtuser, kAnyLevel},
    {kDropTribbsSys, "TRIBBS.SYS", readTribbsSys, writeTribbsSys, kLocTribbs, kAnyLevel},
    {kDropDoor32Sys, "DOOR32.SYS", readDoor32Sys, nullptr, kLocDoor32Sys, kAnyLevel},
};

const DropFileFormat* formatOf(DropFileKind kind) {
    for (const DropFileFormat& format : kFormats)
        if (format.kind == kind) return &format;
    return nullptr;
}

bool nameMatches(const std::string& upperPath, const DropFileFormat& format) {
    if (format.kind == kDropDorinfoDef)
        return rightText(upperPath, 12).find(format.name) != std::string::npos;
    return endsWith(upperPath, format.name);
}

}  // namespace

DropFileKind dropFileKindFor(const std::string& upperPath) {
    for (const DropFileFormat& format : kFormats)
        if (nameMatches(upperPath, format)) return format.kind;
    return kDropNone;
}

int missingDropFilePlace(const CallerData& caller, DropFileKind kind) {
    const DropFileFormat* format = formatOf(kind);
    if (format == nullptr || kind == kDropUsersSys) return 0;  // USERS.SYS: pcboardSysTooShort
    if (kind == kDropUserinfoDat && !dropFileFound(doorSysBesideUserinfo(caller)))
        return kLocDoorSys;
    return dropFileFound(caller.dropFilePath) ? 0 : format->missingLocation;
}

bool dropFileEndsRun(const CallerData& caller) {
    return (caller.dropFileKind == kDropPcboardSys || caller.dropFileKind == kDropUsersSys) &&
           caller.baudText.empty();
}

bool dropFileMarksLocal(const CallerData& caller) {
    return caller.baudText == "LOCAL";
}

void readDropFile(CallerData& caller, DropFileKind kind, const LocalTime& now) {
    if (const DropFileFormat* format = formatOf(kind)) format->read(caller, now);
}

SecurityLevelRange securityLevelRange(DropFileKind kind) {
    const DropFileFormat* format = formatOf(kind);
    return format != nullptr ? format->levels : kAnyLevel;
}

bool writeDropFile(const CallerData& caller, const LocalTime& now) {
    const DropFileFormat* format = formatOf(caller.dropFileKind);
    if (format == nullptr) return false;
    if (format->write != nullptr) format->write(caller, now);
    return true;
}
