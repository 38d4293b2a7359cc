// The BBS user file record of the PCBOARD.SYS family.
#include "dropfile/bbs_user_record.h"

#include "dropfile/binary_fields.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "platform/runtime_error.h"

namespace {

// Finds the caller's record in the BBS user file, copies its fields into CallerData, and later
// re-reads or rewrites the security byte alone. The read, the level check and the write share one
// path trim and one offset calculation, so usersFilePath and userRecord must be filled before any
// of them runs. Reads pass through readRecord, which refuses a file too short for the record; the
// write passes through patchRecord.
int64_t recordStart(const CallerData& caller, int location) {
    if (caller.userRecord < 1)
        throw RuntimeError{kErrBadRecordNumber, location,
                           "the drop file gives user record " + std::to_string(caller.userRecord) +
                               "; records start at 1"};
    // Record 3 starts at (3 - 1) * 400 = byte 800.
    return (caller.userRecord - 1) * kUserRecordBytes;
}

// The user file path as PCBOARD.DAT gives it; a DOS BBS ignores trailing blanks.
std::string userFilePath(const CallerData& caller) {
    return trimSpaces(caller.usersFilePath);
}

// YYMMDD to MM-DD-YY.
std::string dateFromYymmdd(std::string_view text) {
    // A blank date stays empty instead of turning into "--".
    if (text.empty()) return std::string();
    // Positions count from 1: "240315" becomes "03-15-24".
    return midText(text, 3, 2) + "-" + midText(text, 5, 2) + "-" + leftText(text, 2);
}

}  // namespace

void readBbsUserRecord(FileOperations& disk, CallerData& caller, DropFileKind kind) {
    const std::string record =
        readRecord(disk, userFilePath(caller), recordStart(caller, kLocUsersFile), kUserRecordBytes,
                   kLocUsersFile);
    caller.lastDateOn = dateFromYymmdd(fieldText(record, 87, 6));
    caller.lastScanDate = fieldText(record, 101, 6);
    caller.expirationDate = fieldText(record, 185, 6);
    // For other kinds the three dates are all that is taken; the remaining fields keep what the
    // caller data already held.
    if (kind != kDropPcboardSys) return;
    caller.city = fieldText(record, 25, 24);
    caller.dataPhone = fieldText(record, 61, 13);
    caller.homePhone = fieldText(record, 74, 13);
    caller.expertText = fieldText(record, 98, 1);
    caller.protocolText = fieldText(record, 99, 1);
    caller.securityLevel = fieldByte(record, 107);
    caller.timesOn = fieldInt16(record, 108);
    caller.pageLength = fieldByte(record, 110);
    caller.uploads = fieldInt16(record, 111);
    caller.downloads = fieldInt16(record, 113);
    caller.userComment = fieldText(record, 123, 30);
    caller.elapsedTimeOn = fieldInt16(record, 183);
}

int32_t bbsUserRecordLevel(FileOperations& disk, const CallerData& caller) {
    const int at = kLocDropFileWrite;
    return fieldByte(
        readRecord(disk, userFilePath(caller), recordStart(caller, at), kUserRecordBytes, at), 107);
}

void writeBbsUserRecordLevel(FileOperations& disk, const CallerData& caller, int32_t levelAsRead) {
    // An unchanged level returns before the record number or the file is looked at, so neither can
    // raise an error here.
    if (caller.securityLevel == levelAsRead) return;
    const int at = kLocDropFileWrite;
    // byteOf runs while the arguments are built, so a level of 300 throws before patchRecord
    // touches the file.
    patchRecord(disk, userFilePath(caller), recordStart(caller, at),
                {{107, byteOf(caller.securityLevel, at)}}, at);
}
