// PCBOARD.SYS (kind 1): the record, PCBOARD.DAT for the user file, and the caller's record in
// the user file. The rewrite changes only the bytes of what the door changed: the minutes, the
// sysop's toggles and flag, the level.
#include "dropfile/pcboard_sys.h"

#include "dropfile/bbs_user_record.h"
#include "dropfile/binary_fields.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/pcboard_record.h"

void readPcboardSys(FileOperations& disk, CallerData& caller, const LocalTime&) {
    caller.dropFileKind = kDropPcboardSys;
    readPcboardRecord(disk, caller, caller.dropFilePath, kDropPcboardSys, kLocPcboardSys);
    if (caller.baudText.empty()) return;
    if (caller.userName.empty())
        throw fieldRefusal(caller.dropFilePath, 84, "the caller's name is empty", kLocPcboardSys);
    const std::string& path = caller.dropFilePath;
    readPcboardDat(disk, caller, path.substr(0, path.size() - 3) + "DAT");
    readBbsUserRecord(disk, caller, kDropPcboardSys);
}

void writePcboardSys(FileOperations& disk, const CallerData& caller, const LocalTime&) {
    writeBbsUserRecordLevel(disk, caller, bbsUserRecordLevel(disk, caller));
    updatePcboardRecord(disk, caller, caller.dropFilePath);
}
