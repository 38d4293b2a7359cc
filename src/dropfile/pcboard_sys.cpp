// PCBOARD.SYS (kind 1): the record, PCBOARD.DAT for the user file, and the caller's record in
// the user file. The rewrite changes only the named bytes of the two binary files.
#include "dropfile/pcboard_sys.h"

#include "dropfile/bbs_user_record.h"
#include "dropfile/pcboard_record.h"
#include "platform/error_locations.h"

void readPcboardSys(CallerData& caller, const LocalTime&) {
    caller.dropFileKind = kDropPcboardSys;
    readPcboardRecord(caller, caller.dropFilePath, kDropPcboardSys, kLocPcboardSys);
    if (caller.baudText.empty()) return;
    const std::string& path = caller.dropFilePath;
    readPcboardDat(caller, path.substr(0, path.size() - 3) + "DAT");
    readBbsUserRecord(caller, kDropPcboardSys);
}

void writePcboardSys(const CallerData& caller, const LocalTime&) {
    writeBbsUserRecord(caller);
    updatePcboardRecord(caller, caller.dropFilePath, kDropPcboardSys);
}
