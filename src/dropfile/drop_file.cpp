// The choice of format and the dispatch to its reader and writer.
#include "dropfile/drop_file.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "dropfile/callinfo_bbs.h"
#include "dropfile/chain_txt.h"
#include "dropfile/door32_sys.h"
#include "dropfile/door_sys.h"
#include "dropfile/dorinfo_def.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/gtuser_bbs.h"
#include "dropfile/line_reading.h"
#include "dropfile/pcboard_sys.h"
#include "dropfile/sfdoors_dat.h"
#include "dropfile/tribbs_sys.h"
#include "dropfile/userinfo_dat.h"
#include "dropfile/users_sys.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace {

// A connect speed of 0 ("0", "0 BAUD"): no serial line runs at it, so the BBS has none for the
// call (CHAIN.TXT and GTUSER.BBS write it for a local logon).
bool isZeroSpeed(std::string_view speed) {
    const size_t first = speed.find_first_not_of(" \t");
    return first != std::string_view::npos && speed[first] >= '0' && speed[first] <= '9' &&
           leadingNumber(speed) == 0;
}

constexpr SecurityLevelRange kByteLevels = {0, 255};  // one byte of the BBS user record
constexpr SecurityLevelRange kAnyLevel = {std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()};

// One row per format, tried in this order: the first whose name matches the path wins. A name
// with an x is a family (DORINFO1.DEF, DORINFO2.DEF ...): the part before the x is looked for
// in as many characters at the path's end as the name has. The two places order the lists of
// names the sysop is shown. No writer: the BBS reads the file again as it wrote it.
struct DropFileFormat {
    DropFileKind kind;
    const char* name;  // as the sysop is shown it
    int helpPlace;     // in the start-up's configuration help, 1 first
    int notePlace;     // in the note on a path that names no format
    void (*read)(FileOperations&, CallerData&, const LocalTime&);
    void (*write)(FileOperations&, const CallerData&, const LocalTime&);
    int missingLocation;  // TRELIS.ERR's location when the file is not there
    SecurityLevelRange levels = kAnyLevel;
};

constexpr DropFileFormat kFormats[] = {
    {kDropPcboardSys, "PCBOARD.SYS", 2, 10, readPcboardSys, writePcboardSys, kLocPcboardSys,
     kByteLevels},
    {kDropUsersSys, "USERS.SYS", 1, 11, readUsersSys, writeUsersSys, kLocUsersSys, kByteLevels},
    {kDropDoorSys, "DOOR.SYS", 3, 1, readDoorSys, writeDoorSys, kLocDoorSys},
    {kDropCallinfoBbs, "CALLINFO.BBS", 4, 5, readCallinfoBbs, writeCallinfoBbs, kLocCallinfo},
    {kDropChainTxt, "CHAIN.TXT", 8, 4, readChainTxt, nullptr, kLocChain},
    {kDropDorinfoDef, "DORINFOx.DEF", 6, 3, readDorinfoDef, writeDorinfoDef, kLocDorinfo},
    {kDropSfdoorsDat, "SFDOORS.DAT", 7, 6, readSfdoorsDat, writeSfdoorsDat, kLocSfdoors},
    {kDropUserinfoDat, "USERINFO.DAT", 5, 7, readUserinfoDat, writeUserinfoDat, kLocUserinfo},
    {kDropGtuserBbs, "GTUSER.BBS", 9, 8, readGtuserBbs, nullptr, kLocGtuser},
    {kDropTribbsSys, "TRIBBS.SYS", 10, 9, readTribbsSys, writeTribbsSys, kLocTribbs},
    {kDropDoor32Sys, "DOOR32.SYS", 11, 2, readDoor32Sys, nullptr, kLocDoor32Sys},
};

const DropFileFormat* formatOf(DropFileKind kind) {
    for (const DropFileFormat& format : kFormats)
        if (format.kind == kind) return &format;
    return nullptr;
}

bool nameMatches(const std::string& upperPath, std::string_view name) {
    const size_t family = name.find('x');
    if (family == std::string_view::npos) return endsWith(upperPath, name);
    return rightText(upperPath, name.size()).find(name.substr(0, family)) != std::string::npos;
}

int placeIn(const DropFileFormat& format, DropFileList list) {
    return list == DropFileList::StartupHelp ? format.helpPlace : format.notePlace;
}

}  // namespace

DropFileKind dropFileKindFor(const std::string& upperPath) {
    for (const DropFileFormat& format : kFormats)
        if (nameMatches(upperPath, format.name)) return format.kind;
    return kDropNone;
}

std::vector<DropFileKind> dropFileKinds() {
    std::vector<DropFileKind> kinds;
    for (const DropFileFormat& format : kFormats) kinds.push_back(format.kind);
    return kinds;
}

std::string dropFileName(DropFileKind kind) {
    const DropFileFormat* format = formatOf(kind);
    return format != nullptr ? format->name : "";
}

std::vector<std::string> dropFileNames(DropFileList list) {
    std::vector<const DropFileFormat*> formats;
    for (const DropFileFormat& format : kFormats) formats.push_back(&format);
    std::sort(formats.begin(), formats.end(),
              [list](const DropFileFormat* a, const DropFileFormat* b) {
                  return placeIn(*a, list) < placeIn(*b, list);
              });
    std::vector<std::string> names;
    for (const DropFileFormat* format : formats) names.push_back(format->name);
    return names;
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
    return caller.baudText == "LOCAL" || isZeroSpeed(caller.baudText);
}

void readDropFile(FileOperations& disk, CallerData& caller, DropFileKind kind,
                  const LocalTime& now) {
    if (const DropFileFormat* format = formatOf(kind)) format->read(disk, caller, now);
}

SecurityLevelRange securityLevelRange(DropFileKind kind) {
    const DropFileFormat* format = formatOf(kind);
    return format != nullptr ? format->levels : kAnyLevel;
}

bool writeDropFile(FileOperations& disk, const CallerData& caller, const LocalTime& now) {
    const DropFileFormat* format = formatOf(caller.dropFileKind);
    if (format == nullptr) return false;
    if (format->write != nullptr) format->write(disk, caller, now);
    return true;
}
