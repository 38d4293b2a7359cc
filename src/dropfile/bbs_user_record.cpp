// The BBS user file record of the PCBOARD.SYS family.
#include "dropfile/bbs_user_record.h"

#include "dropfile/binary_fields.h"
#include "dropfile/line_reading.h"
#include "platform/error_locations.h"
#include "platform/runtime_error.h"

namespace {

int64_t recordStart(const CallerData& caller, int location) {
    if (caller.userRecord < 1)
        throw RuntimeError{kErrBadRecordNumber, location,
                           "the drop file gives user record " + std::to_string(caller.userRecord) +
                               "; records start at 1"};
    return (caller.userRecord - 1) * kUserRecordBytes;
}

// The user file path as PCBOARD.DAT gives it; a DOS BBS ignores trailing blanks.
std::string userFilePath(const CallerData& caller) {
    return trimSpaces(caller.usersFilePath);
}

// YYMMDD to MM-DD-YY.
std::string dateFromYymmdd(std::string_view text) {
    if (text.empty()) return std::string();
    return midText(text, 3, 2) + "-" + midText(text, 5, 2) + "-" + leftText(text, 2);
}

// MM-DD-YY back to YYMMDD.
std::string yymmddFromDate(std::string_view text) {
    return rightText(text, 2) + leftText(text, 2) + midText(text, 4, 2);
}

}  // namespace

void readBbsUserRecord(CallerData& caller, DropFileKind kind) {
    const std::string record = readRecord(userFilePath(caller), recordStart(caller, kLocUsersFile),
                                          kUserRecordBytes, kLocUsersFile);
    caller.lastDateOn = dateFromYymmdd(fieldText(record, 87, 6));
    caller.lastScanDate = fieldText(record, 101, 6);
    caller.expirationDate = fieldText(record, 185, 6);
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

void writeBbsUserRecord(const CallerData& caller) {
    const int at = kLocDropFileWrite;
    const std::vector<BytePatch> patches = {
        {25, padRight(caller.city, 24)},
        {61, padRight(caller.dataPhone, 13)},
        {74, padRight(caller.homePhone, 13)},
        {87, padRight(yymmddFromDate(caller.lastDateOn), 6)},
        {98, padRight(caller.expertText, 1)},
        {99, padRight(caller.protocolText, 1)},
        {101, padRight(caller.lastScanDate, 6)},
        {107, byteOf(caller.securityLevel, at)},
        {108, int16Bytes(caller.timesOn)},
        {110, byteOf(caller.pageLength, at)},
        {111, int16Bytes(fitInt16(caller.uploads, at))},
        {113, int16Bytes(fitInt16(caller.downloads, at))},
        {123, padRight(caller.userComment, 30)},
        {185, padRight(caller.expirationDate, 6)},
    };
    patchRecord(userFilePath(caller), recordStart(caller, at), patches, at);
}
