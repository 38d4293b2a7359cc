// CALLINFO.BBS (kind 4), 30 to 36 lines; line 2 is a speed code. The write-back changes the
// level, the time left and the minutes used; every other line stays as the BBS wrote it.
#include "dropfile/callinfo_bbs.h"

#include <algorithm>

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"
#include "dropfile/text_drop_file_edit.h"
#include "dropfile/text_fields.h"

namespace {

constexpr TextFormat kCallinfoBbs{"CALLINFO.BBS", 36, 30, kLocCallinfo};

struct SpeedCode {
    const char* code;
    const char* speed;
};
constexpr SpeedCode kSpeedCodes[] = {{"0", "2400"}, {"1", "300"},   {"2", "1200"},
                                     {"3", "9600"}, {"4", "19200"}, {"5", "LOCAL"}};

std::string speedOfCode(const std::string& code) {
    for (const SpeedCode& entry : kSpeedCodes)
        if (code == entry.code) return entry.speed;
    // A code outside the table passes through unchanged, so "38400" stays "38400".
    return code;
}

}  // namespace

void readCallinfoBbs(FileOperations& disk, CallerData& c, const LocalTime&) {
    c.dropFileKind = kDropCallinfoBbs;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kCallinfoBbs);
    auto text = [&](int n) { return textLine(f, n); };
    c.userName = nameLine(f, 1, "the caller's name");
    c.baudText = speedOfCode(text(2));
    c.city = text(3);
    c.securityLevel = numberLine32(f, 4, "security level");
    c.minutesLeft = numberLine16(f, 5, "minutes left");
    c.graphicsText = text(6);
    // The match is exact and case-sensitive: "Color" leaves colour off.
    c.colour = c.graphicsText == "COLOR";
    c.password = text(7);
    c.userRecord = numberLine16(f, 8, "user record number");
    // Whoever holds user record 1 counts as the sysop; the level plays no part.
    c.isSysop = c.userRecord == 1;
    c.minutesUsed = numberLine16(f, 9, "minutes used");
    // Seconds are cut off: "19:45:10" becomes "19:45", minute 1185 of the day.
    c.logonTime = trimSpaces(leftText(text(11), 5));
    c.logonMinute = timeToMinute(c.logonTime);
    c.conferencesText = text(12);
    c.filesToday = numberLine32(f, 13, "files today");
    c.dailyDownloadLimitK = numberLine32(f, 14, "daily download limit");
    c.dailyDownloadK = numberLine32(f, 15, "K downloaded today");
    c.homePhone = text(17);
    c.lastDateOn = leftText(text(18), 8);
    // "03/15/24" becomes "03-15-24", the form the BBS user record reader also produces.
    std::replace(c.lastDateOn.begin(), c.lastDateOn.end(), '/', '-');
    c.expertText = text(19);
    c.protocolText = text(20);
    c.lastScanDate = text(21);
    c.timesOn = numberLine16(f, 22, "times on");
    c.pageLength = numberLine16(f, 23, "page length");
    c.uploads = numberLine32(f, 25, "uploads");
    c.downloads = numberLine32(f, 26, "downloads");
    if (upperCase(text(28)) == "LOCAL") c.baudText = "LOCAL";
    c.comPortText = text(29);
    // Needs comPortText, so it has to follow the line above.
    applyPortText(c);
    c.birthDate = text(30);
    // Lines 31 to 36 change their field only when they are not empty.
    if (!text(31).empty()) c.lockedRateText = text(31);
    if (text(33).find("MNP") != std::string::npos) c.errorCorrected = true;
    c.node = 1;
    // An empty line keeps node 1 and is never parsed as a number.
    if (!text(35).empty()) c.node = numberLine16(f, 35, "node number");
    // Zero or a negative number also falls back to 1, so the node is always positive after this
    // reader.
    if (c.node <= 0) c.node = 1;
    c.screenDisplay = true;
}

void writeCallinfoBbs(FileOperations& disk, const CallerData& c, const LocalTime&) {
    TextDropFileEdit file = openTextDropFileEdit(disk, c.dropFilePath);
    setNumberLine(file, 4, c.securityLevel, std::to_string(c.securityLevel));
    setNumberLine(file, 5, c.minutesRemaining, std::to_string(c.minutesRemaining));
    setNumberLine(file, 9, c.minutesUsed, std::to_string(c.minutesUsed));
    saveTextDropFileEdit(disk, file);
}
