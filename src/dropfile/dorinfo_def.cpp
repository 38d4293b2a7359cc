// DORINFOx.DEF (kind 6), 12 or 13 lines; the node is the digit in the file's name. The
// write-back changes the level and the time left; every other line stays as the BBS wrote it.
#include "dropfile/dorinfo_def.h"

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"
#include "dropfile/text_drop_file_edit.h"
#include "dropfile/text_fields.h"

namespace {

constexpr TextFormat kDorinfoDef{"DORINFOx.DEF", 13, 12, kLocDorinfo};

// Decimal with one leading space for 0 and above, the minus sign otherwise.
std::string spacedNumber(int64_t value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

int16_t nodeFromName(const std::string& path) {
    std::string name = rightText(upperCase(path), 12);
    char digit = name.size() >= 8 ? name[7] : ' ';
    return digit >= '1' && digit <= '9' ? static_cast<int16_t>(digit - '0') : int16_t{1};
}

}  // namespace

void readDorinfoDef(FileOperations& disk, CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropDorinfoDef;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kDorinfoDef);
    auto text = [&](int n) { return textLine(f, n); };
    c.bbsName = text(1);
    const std::string speedLine = text(5);
    if (size_t space = speedLine.find(' '); space != std::string::npos)
        c.baudText = speedLine.substr(0, space);
    c.comPortText = text(4);
    applyPortText(c);
    c.firstName = nameLine(f, 7, "the caller's first name");
    c.lastName = text(8);
    c.userName = c.firstName + " " + c.lastName;
    c.city = text(9);
    c.graphicsText = text(10);
    c.colour = trimLeadingSpaces(c.graphicsText) != "0";
    c.securityLevel = numberLine32(f, 11, "security level");
    c.minutesLeft = numberLine16(f, 12, "minutes left");
    c.node = nodeFromName(c.dropFilePath);
    c.screenDisplay = true;
    c.lockedRateText = c.baudText;
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
    c.lastDateOn = "01-01-80";
}

void writeDorinfoDef(FileOperations& disk, const CallerData& c, const LocalTime&) {
    TextDropFileEdit file = openTextDropFileEdit(disk, c.dropFilePath);
    setNumberLine(file, 11, c.securityLevel, spacedNumber(c.securityLevel));
    setNumberLine(file, 12, c.minutesRemaining, spacedNumber(c.minutesRemaining));
    saveTextDropFileEdit(disk, file);
}
