// USERS.SYS (kind 2): the PCBOARD.SYS beside it without its kind-1 fields, PCBOARD.DAT, the
// dates of the user file record, then the caller from USERS.SYS record 1.
//
// USERS.SYS record 1 (258 bytes: a 40-byte header, then the caller):
//   39 1 updated flag (written)   40 26 name*     66 25 city*     91 13 password*
//   104 14 data phone    118 14 voice phone    134 6 last time on (written)
//   140 1 expert, 1 = yes    141 1 protocol    145 2 security (written when changed)
//   147 2 times on    149 1 page length    150 2 uploads    152 2 downloads
//   158 31 comment*    220 2 elapsed time on (written when the sysop gave or took time)
//   (* texts that may end in NULs)
#include "dropfile/users_sys.h"

#include <algorithm>
#include <limits>

#include "dropfile/bbs_user_record.h"
#include "dropfile/binary_fields.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/pcboard_record.h"
#include "platform/files.h"

namespace {

constexpr int64_t kUsersSysRecordBytes = 258;

std::string besideUsersSys(const CallerData& caller, const char* name) {
    const std::string& path = caller.dropFilePath;
    return path.substr(0, path.size() >= 9 ? path.size() - 9 : 0) + name;
}

}  // namespace

std::string pcboardSysBesideUsersSys(const CallerData& caller) {
    return besideUsersSys(caller, "PCBOARD.SYS");
}

bool pcboardSysTooShort(const CallerData& caller) {
    return fileSize(existingPath(pcboardSysBesideUsersSys(caller))) < kPcboardRecordBytes;
}

void readUsersSys(FileOperations& disk, CallerData& caller, const LocalTime&) {
    caller.dropFileKind = kDropUsersSys;
    readPcboardRecord(disk, caller, pcboardSysBesideUsersSys(caller), kDropUsersSys, kLocUsersSys);
    if (caller.baudText.empty()) return;
    readPcboardDat(disk, caller, besideUsersSys(caller, "PCBOARD.DAT"));
    readBbsUserRecord(disk, caller, kDropUsersSys);
    const std::string record =
        readRecord(disk, caller.dropFilePath, 0, kUsersSysRecordBytes, kLocUsersSys);
    caller.userName = fieldCText(record, 40, 26);
    if (caller.userName.empty())
        throw fieldRefusal(caller.dropFilePath, 40, "the caller's name is empty", kLocUsersSys);
    caller.city = fieldCText(record, 66, 25);
    caller.password = fieldCText(record, 91, 13);
    caller.dataPhone = fieldText(record, 104, 14);
    caller.homePhone = fieldText(record, 118, 14);
    caller.expertText = fieldByte(record, 140) == 1 ? "Y" : "N";
    caller.protocolText = fieldText(record, 141, 1);
    caller.securityLevel = fieldInt16(record, 145);
    caller.timesOn = fieldInt16(record, 147);
    caller.pageLength = fieldByte(record, 149);
    caller.uploads = fieldInt16(record, 150);
    caller.downloads = fieldInt16(record, 152);
    caller.userComment = fieldCText(record, 158, 31);
    caller.elapsedTimeOn = fieldInt16(record, 220);
}

void writeUsersSys(FileOperations& disk, const CallerData& caller, const LocalTime& now) {
    const int at = kLocDropFileWrite;
    const std::string record = readRecord(disk, caller.dropFilePath, 0, kUsersSysRecordBytes, at);
    const int32_t levelAsRead = fieldInt16(record, 145);
    writeBbsUserRecordLevel(disk, caller, levelAsRead);
    updatePcboardRecord(disk, caller, pcboardSysBesideUsersSys(caller));
    // The record updated, when, and what the door changed: the level, the time the sysop
    // gave or took (within the field's 16 bits).
    std::vector<BytePatch> patches = {
        {39, std::string(1, '\x01')},
        {134, padRight(hourMinuteText(now), 6)},
    };
    if (caller.securityLevel != levelAsRead)
        patches.push_back({145, int16Bytes(fitInt16(caller.securityLevel, at))});
    if (caller.timeAdjustment != 0)
        patches.push_back(
            {220, int16Bytes(static_cast<int16_t>(std::clamp<int64_t>(
                      int64_t{caller.elapsedTimeOn} + caller.timeAdjustment,
                      std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())))});
    patchRecord(disk, caller.dropFilePath, 0, patches, at);
}
