// TRIBBS.SYS (kind 10), 13 to 18 lines, taken as read except lines 5, 6, 16 and 18. The
// write-back changes the level, the ANSI flag and the time left; every other line stays as
// the BBS wrote it.
#include "dropfile/tribbs_sys.h"

#include "dropfile/drop_file_locations.h"
#include "dropfile/text_drop_file.h"
#include "dropfile/text_drop_file_edit.h"

namespace {

// Maps TRIBBS.SYS onto the caller data and writes three of its lines back. The read checks the
// line count first, then takes most texts raw, with their spaces, while numbers go through the
// range checks. The write works on a fresh copy from disk, where a line that already agrees with
// the caller keeps its bytes.
constexpr TextFormat kTribbsSys{"TRIBBS.SYS", 18, 13, kLocTribbs};

}  // namespace

void readTribbsSys(FileOperations& disk, CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropTribbsSys;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kTribbsSys);
    auto raw = [&](int n) { return rawLine(f, n); };
    auto text = [&](int n) { return textLine(f, n); };
    c.userRecord = numberLine16(f, 1, "user record number");
    c.isSysop = c.userRecord == 1;
    // Called only for its refusal of an empty name; the result is dropped because the untrimmed
    // line is what gets stored.
    nameLine(f, 2, "the caller's name");
    c.userName = raw(2);
    // A name without a space leaves firstName as it was.
    if (size_t space = c.userName.find(' '); space != std::string::npos)
        c.firstName = c.userName.substr(0, space);
    c.password = raw(3);
    c.securityLevel = numberLine32(f, 4, "security level");
    c.expertText = text(5);
    c.ansi = text(6) == "Y";
    c.minutesLeft = numberLine16(f, 7, "minutes left");
    c.homePhone = raw(8);
    c.city = raw(9);
    c.birthDate = raw(10);
    c.node = numberLine16(f, 11, "node number");
    c.comPort = numberLine16(f, 12, "port number");
    c.baudText = raw(13) == "0" ? "LOCAL" : raw(13);
    c.lockedRateText = raw(14) == "0" ? c.baudText : raw(14);
    c.errorCorrected = text(16) == "Y";
    c.bbsName = raw(17);
    c.sysopName = text(18);
    c.screenDisplay = true;
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
    c.lastDateOn = "01-01-80";
}

void writeTribbsSys(FileOperations& disk, const CallerData& c, const LocalTime&) {
    TextDropFileEdit file = openTextDropFileEdit(disk, c.dropFilePath);
    setNumberLine(file, 4, c.securityLevel, std::to_string(c.securityLevel));
    setYesNoLine(file, 6, c.ansi);
    setNumberLine(file, 7, c.minutesRemaining, std::to_string(c.minutesRemaining));
    saveTextDropFileEdit(disk, file);
}
