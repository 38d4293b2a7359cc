// SFDOORS.DAT (kind 7), 24 to 33 lines. The write-back changes the level and the time left;
// every other line stays as the BBS wrote it.
#include "dropfile/sfdoors_dat.h"

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"
#include "dropfile/text_drop_file_edit.h"

namespace {

constexpr TextFormat kSfdoorsDat{"SFDOORS.DAT", 33, 24, kLocSfdoors};

}  // namespace

void readSfdoorsDat(FileOperations& disk, CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropSfdoorsDat;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kSfdoorsDat);
    auto text = [&](int n) { return textLine(f, n); };
    c.screenDisplay = true;
    c.lastDateOn = shortDateText(now);
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
    c.userRecord = numberLine16(f, 1, "user record number");
    c.userName = nameLine(f, 2, "the caller's name");
    c.password = text(3);
    c.firstName = text(4);
    // A speed that reads as zero becomes the local marker: "0" gives "LOCAL", while "2400" is kept
    // as text.
    c.baudText = roundedLeadingNumber(text(5)) != 0 ? text(5) : "LOCAL";
    c.comPort = numberLine16(f, 6, "port number");
    c.minutesLeft = numberLine16(f, 7, "minutes left");
    // Any other text leaves both flags as the caller already had them.
    if (upperCase(text(10)) == "TRUE") {
        c.ansi = true;
        c.colour = true;
    }
    c.securityLevel = numberLine32(f, 11, "security level");
    c.uploads = numberLine32(f, 12, "uploads");
    c.downloads = numberLine32(f, 13, "downloads");
    c.timeAllowed = numberLine16(f, 14, "minutes allowed per day");
    c.logonSeconds = numberLine32(f, 15, "logon time in seconds");
    // Replaces the clock text set above with the file's own logon time: 45000 seconds give
    // "12:30".
    c.logonTime =
        std::to_string(c.logonSeconds / 3600) + ":" + std::to_string(c.logonSeconds % 3600 / 60);
    c.errorCorrected = upperCase(text(21)) == "TRUE";
    c.node = numberLine16(f, 24, "node number");
    c.filesToday = numberLine32(f, 26, "files today");
    c.dailyDownloadLimitK = numberLine32(f, 27, "daily download limit");
    c.dailyDownloadK = numberLine32(f, 28, "K downloaded today");
    c.uploadK = numberLine32(f, 29, "K uploaded");
    c.downloadK = numberLine32(f, 30, "K downloaded");
    c.homePhone = text(31);
    c.city = text(32);
}

void writeSfdoorsDat(FileOperations& disk, const CallerData& c, const LocalTime&) {
    TextDropFileEdit file = openTextDropFileEdit(disk, c.dropFilePath);
    // The comparison is by value, so a line such as "030" stays untouched when 30 minutes remain.
    setNumberLine(file, 7, c.minutesRemaining, std::to_string(c.minutesRemaining));
    setNumberLine(file, 11, c.securityLevel, std::to_string(c.securityLevel));
    saveTextDropFileEdit(disk, file);
}
