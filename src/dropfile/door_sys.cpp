// DOOR.SYS (kind 3), 31 to 52 lines. The write-back changes the sysop's toggles, the level
// and the time left; every other line stays as the BBS wrote it.
#include "dropfile/door_sys.h"

#include <algorithm>
#include <limits>

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"
#include "dropfile/text_drop_file_edit.h"
#include "dropfile/text_fields.h"

namespace {

// Maps numbered text lines to CallerData fields and later patches a few of those lines from the
// same fields. The reader loads the file, converts it line by line, and derives the port and logon
// minute once the text they rest on is stored. The writer opens the file again through
// dropFilePath, edits single lines and saves once at the end, so the path must still name the file
// that was read.
constexpr TextFormat kDoorSys{"DOOR.SYS", 52, 31, kLocDoorSys};

}  // namespace

void readDoorSys(FileOperations& disk, CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropDoorSys;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kDoorSys);
    auto text = [&](int n) { return textLine(f, n); };
    c.baudText = text(2);
    c.comPortText = text(1);
    // The call gets nothing but the caller, so the port text must be stored before it.
    applyPortText(c);
    c.dataBits = numberLine16(f, 3, "data bits");
    c.node = numberLine16(f, 4, "node number");
    c.lockedRateText = text(5);
    c.screenDisplay = flagY(text(6));
    c.printerOn = flagY(text(7));
    c.pageBell = flagY(text(8));
    c.callerAlarm = flagY(text(9));
    c.userName = nameLine(f, 10, "the caller's name");
    c.city = text(11);
    c.homePhone = text(12);
    c.dataPhone = text(13);
    c.password = text(14);
    c.securityLevel = numberLine32(f, 15, "security level");
    c.timesOn = numberLine16(f, 16, "times on");
    c.lastDateOn = dateFromMdy(text(17));
    c.minutesLeft = numberLine16(f, 19, "minutes left");
    c.graphicsText = text(20);
    // Only the exact text GR turns colour on.
    c.colour = c.graphicsText == "GR";
    c.pageLength = numberLine16(f, 21, "page length");
    c.expertText = text(22);
    c.conferencesText = text(23);
    c.conferenceText = text(24);
    c.expirationDate = text(25);
    c.userRecord = numberLine16(f, 26, "user record number");
    c.isSysop = c.userRecord == 1;
    c.protocolText = text(27);
    c.uploads = numberLine32(f, 28, "uploads");
    c.downloads = numberLine32(f, 29, "downloads");
    c.dailyDownloadK = numberLine32(f, 30, "K downloaded today");
    c.dailyDownloadLimitK = numberLine32(f, 31, "daily download limit");
    c.birthDate = text(32);
    c.alias = text(36);
    c.errorCorrected = flagY(text(38));
    c.recordLocking = text(40) == "Y";
    c.lastScanDate = text(43);
    c.logonTime = text(44);
    c.filesToday = numberLine32(f, 47, "files today");
    c.uploadK = numberLine32(f, 48, "K uploaded");
    c.downloadK = numberLine32(f, 49, "K downloaded");
    c.userComment = text(50);
    if (c.logonTime.empty()) c.logonTime = hourMinuteText(now);
    c.logonMinute = timeToMinute(c.logonTime);
}

void writeDoorSys(FileOperations& disk, const CallerData& c, const LocalTime&) {
    TextDropFileEdit file = openTextDropFileEdit(disk, c.dropFilePath);
    // These line numbers must match the ones readDoorSys takes the same fields from.
    setYesNoLine(file, 6, c.screenDisplay);
    setYesNoLine(file, 7, c.printerOn);
    setYesNoLine(file, 8, c.pageBell);
    setYesNoLine(file, 9, c.callerAlarm);
    setNumberLine(file, 15, c.securityLevel, std::to_string(c.securityLevel));
    if (!lineReadsAs(file, 19, c.minutesRemaining)) {
        // The seconds agree with the minutes, within the 16 bits the BBS keeps them in.
        const int64_t seconds = std::clamp<int64_t>(int64_t{c.minutesRemaining} * 60,
                                                    std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max());
        setLine(file, 18, std::to_string(seconds));
        setLine(file, 19, std::to_string(c.minutesRemaining));
    }
    saveTextDropFileEdit(disk, file);
}
