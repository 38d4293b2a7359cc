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
#include "dropfile/pcboard_record.h"
#include "dropfile/pcboard_sys.h"
#include "dropfile/sfdoors_dat.h"
#include "dropfile/tribbs_sys.h"
#include "dropfile/userinfo_dat.h"
#include "dropfile/users_sys.h"
#include "platform/error_locations.h"
#include "platform/files.h"

namespace {

struct KindTest {
    const char* name;
    DropFileKind kind;
};

// Tested in this order; the first match wins. DORINFO is searched for in the last 12
// characters, all others must end the path.
constexpr KindTest kKindTests[] = {
    {"PCBOARD.SYS", kDropPcboardSys}, {"USERS.SYS", kDropUsersSys},
    {"DOOR.SYS", kDropDoorSys},       {"CALLINFO.BBS", kDropCallinfoBbs},
    {"CHAIN.TXT", kDropChainTxt},     {"DORINFO", kDropDorinfoDef},
    {"SFDOORS.DAT", kDropSfdoorsDat}, {"USERINFO.DAT", kDropUserinfoDat},
    {"GTUSER.BBS", kDropGtuserBbs},   {"TRIBBS.SYS", kDropTribbsSys},
    {"DOOR32.SYS", kDropDoor32Sys},
};

bool kindMatches(const std::string& upperPath, const KindTest& test) {
    if (test.kind == kDropDorinfoDef)
        return rightText(upperPath, 12).find(test.name) != std::string::npos;
    return endsWith(upperPath, test.name);
}

}  // namespace

DropFileKind dropFileKindFor(const std::string& upperPath) {
    for (const KindTest& test : kKindTests)
        if (kindMatches(upperPath, test)) return test.kind;
    return kDropNone;
}

std::string doorSysBesideUserinfo(const CallerData& caller) {
    const std::string& path = caller.dropFilePath;
    return path.substr(0, path.size() >= 12 ? path.size() - 12 : 0) + "DOOR.SYS";
}

int missingDropFilePlace(const CallerData& caller, DropFileKind kind) {
    const std::string& path = caller.dropFilePath;
    switch (kind) {
        case kDropPcboardSys:
            return dropFileFound(path) ? 0 : kLocPcboardSys;
        case kDropUsersSys:
            return 0;  // its own stops: see pcboardSysTooShort
        case kDropDoorSys:
            return dropFileFound(path) ? 0 : kLocDoorSys;
        case kDropCallinfoBbs:
            return dropFileFound(path) ? 0 : kLocCallinfo;
        case kDropChainTxt:
            return dropFileFound(path) ? 0 : kLocChain;
        case kDropDorinfoDef:
            return dropFileFound(path) ? 0 : kLocDorinfo;
        case kDropSfdoorsDat:
            return dropFileFound(path) ? 0 : kLocSfdoors;
        case kDropUserinfoDat:
            if (!dropFileFound(doorSysBesideUserinfo(caller))) return kLocDoorSys;
            return dropFileFound(path) ? 0 : kLocUserinfo;
        case kDropGtuserBbs:
            return dropFileFound(path) ? 0 : kLocGtuser;
        case kDropTribbsSys:
            return dropFileFound(path) ? 0 : kLocTribbs;
        case kDropDoor32Sys:
            return dropFileFound(path) ? 0 : kLocDoor32Sys;
        case kDropNone:
            break;
    }
    return 0;
}

bool pcboardSysTooShort(const CallerData& caller) {
    return fileSize(existingPath(pcboardSysBesideUsersSys(caller))) < kPcboardRecordBytes;
}

bool dropFileEndsRun(const CallerData& caller) {
    return (caller.dropFileKind == kDropPcboardSys || caller.dropFileKind == kDropUsersSys) &&
           caller.baudText.empty();
}

bool dropFileMarksLocal(const CallerData& caller) {
    return caller.baudText == "LOCAL";
}

void readDropFile(CallerData& caller, DropFileKind kind, const LocalTime& now) {
    switch (kind) {
        case kDropPcboardSys:
            readPcboardSys(caller, now);
            return;
        case kDropUsersSys:
            readUsersSys(caller, now);
            return;
        case kDropDoorSys:
            readDoorSys(caller, now);
            return;
        case kDropCallinfoBbs:
            readCallinfoBbs(caller, now);
            return;
        case kDropChainTxt:
            readChainTxt(caller, now);
            return;
        case kDropDorinfoDef:
            readDorinfoDef(caller, now);
            return;
        case kDropSfdoorsDat:
            readSfdoorsDat(caller, now);
            return;
        case kDropUserinfoDat:
            readUserinfoDat(caller, now);
            return;
        case kDropGtuserBbs:
            readGtuserBbs(caller, now);
            return;
        case kDropTribbsSys:
            readTribbsSys(caller, now);
            return;
        case kDropDoor32Sys:
            readDoor32Sys(caller, now);
            return;
        case kDropNone:
            break;
    }
}

SecurityLevelRange securityLevelRange(DropFileKind kind) {
    if (kind == kDropPcboardSys || kind == kDropUsersSys) return {0, 255};
    return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

bool writeDropFile(const CallerData& caller, const LocalTime& now) {
    switch (caller.dropFileKind) {
        case kDropPcboardSys:
            writePcboardSys(caller, now);
            return true;
        case kDropUsersSys:
            writeUsersSys(caller, now);
            return true;
        case kDropDoorSys:
            writeDoorSys(caller, now);
            return true;
        case kDropCallinfoBbs:
            writeCallinfoBbs(caller, now);
            return true;
        case kDropDorinfoDef:
            writeDorinfoDef(caller, now);
            return true;
        case kDropSfdoorsDat:
            writeSfdoorsDat(caller, now);
            return true;
        case kDropUserinfoDat:
            writeUserinfoDat(caller, now);
            return true;
        case kDropTribbsSys:
            writeTribbsSys(caller, now);
            return true;
        case kDropChainTxt:  // the BBS reads these again as it wrote them
        case kDropGtuserBbs:
        case kDropDoor32Sys:
            return true;
        default:
            return false;
    }
}
