// The PCBOARD.SYS record and PCBOARD.DAT.
#include "dropfile/pcboard_record.h"

#include "dropfile/binary_fields.h"
#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "platform/runtime_error.h"

namespace {

// Moves fields between the fixed 128-byte PCBOARD.SYS record and the caller data, and takes two
// settings from PCBOARD.DAT. The read slices the record at fixed offsets. The update fetches the
// record from disk again, compares toggles and flag with the caller data, and passes a list of
// byte patches on, so that only those offsets are named in the write. A toggle is on only when its
// two characters are exactly "-1"; everything else reads as off.
bool toggleOf(std::string_view record, size_t offset) {
    return record.substr(offset, 2) == "-1";
}

// A toggle as its two-character decimal text ("-1", " 0").
std::string toggleText(bool on) {
    return on ? "-1" : " 0";
}

}  // namespace

void readPcboardRecord(FileOperations& disk, CallerData& caller, const std::string& path,
                       DropFileKind kind, int location) {
    const std::string record = readRecord(disk, path, 0, kPcboardRecordBytes, location);
    const bool full = kind == kDropPcboardSys;
    caller.screenDisplay = toggleOf(record, 0);
    caller.printerOn = toggleOf(record, 2);
    caller.pageBell = toggleOf(record, 4);
    caller.callerAlarm = toggleOf(record, 6);
    caller.sysopFlagChar = fieldText(record, 8, 1);
    caller.errorCorrected = toggleOf(record, 9);
    const bool graphics = record[11] == 'Y';
    caller.graphicsText = graphics ? "Y" : "N";
    caller.colour = graphics;
    caller.nodeChatText = record.substr(12, 1);
    caller.lockedRateText = fieldText(record, 13, 5);
    caller.baudText = upperCase(fieldText(record, 18, 5));
    caller.userRecord = fieldInt16(record, 23);
    caller.isSysop = caller.userRecord == 1;
    caller.firstName = fieldText(record, 25, 15);
    // For kind 2 the password, minutes used, language and full name are not taken from here; the
    // caller keeps what it held before.
    if (full) caller.password = fieldText(record, 40, 12);
    caller.logonMinute = fieldInt16(record, 52);
    if (full) caller.minutesUsed = fieldInt16(record, 54);
    caller.logonTime = fieldText(record, 56, 5);
    caller.timeAllowed = fieldInt16(record, 61);
    // The field counts K, so 100 becomes 102400 bytes.
    caller.downloadBytesAllowed = fieldInt16(record, 63) * 1024;
    caller.conferenceText = record.substr(65, 1);
    if (full) caller.languageText = fieldText(record, 80, 4);
    if (full) caller.userName = fieldText(record, 84, 25);
    caller.minutesLeft = fieldInt16(record, 109);
    caller.node = fieldByte(record, 111);
    // One character holds the port, so no port above 9 can come from this record.
    caller.comPort = static_cast<int16_t>(roundedLeadingNumber(record.substr(125, 1)));
}

void updatePcboardRecord(FileOperations& disk, const CallerData& caller, const std::string& path) {
    const int at = kLocDropFileWrite;
    const std::string record = readRecord(disk, path, 0, kPcboardRecordBytes, at);
    std::vector<BytePatch> patches;
    const std::pair<size_t, bool> toggles[] = {{0, caller.screenDisplay},
                                               {2, caller.printerOn},
                                               {4, caller.pageBell},
                                               {6, caller.callerAlarm}};
    // A toggle is patched only when its meaning differs: an off toggle stored as "0 " stays as it
    // is instead of becoming " 0".
    for (const auto& [offset, value] : toggles)
        if (toggleOf(record, offset) != value)
            patches.push_back({static_cast<int64_t>(offset), toggleText(value)});
    if (fieldText(record, 8, 1) != trimSpaces(caller.sysopFlagChar))
        patches.push_back({8, padRight(caller.sysopFlagChar, 1)});
    // Both minute counts are patched without a comparison. The time left comes from
    // minutesRemaining, not from the minutesLeft that the read filled.
    patches.push_back({54, int16Bytes(caller.minutesUsed)});
    patches.push_back({109, int16Bytes(caller.minutesRemaining)});
    patchRecord(disk, path, 0, patches, at);
}

void readPcboardDat(FileOperations& disk, CallerData& caller, const std::string& defaultPath) {
    // A path already set wins over the default; the default is stored in the caller, so the path
    // used can be seen afterwards.
    if (caller.pcbDatPath.empty()) caller.pcbDatPath = defaultPath;
    constexpr size_t kLines = 119;
    std::vector<std::string> lines =
        readFirstLines(disk, caller.pcbDatPath, kLines, kLocPcboardDat);
    if (lines.size() < kLines)
        throw RuntimeError{kErrInputPastEnd, kLocPcboardDat,
                           caller.pcbDatPath + " has " + std::to_string(lines.size()) +
                               " lines; PCBOARD.DAT has " + std::to_string(kLines)};
    caller.usersFilePath = lineAt(lines, 29);
    caller.recordLocking = lineAt(lines, 90) == "-1";
}
