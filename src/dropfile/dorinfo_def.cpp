// DORINFOx.DEF (kind 6), at most 13 lines; the node is the digit in the file's name.
#include "dropfile/dorinfo_def.h"

#include "dropfile/drop_file.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_fields.h"
#include "platform/error_locations.h"

namespace {

constexpr int kLines = 13;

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

void readDorinfoDef(CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropDorinfoDef;
    const int at = kLocDorinfo;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, kLines, at);
    auto text = [&](int n) { return trimmedLine(lines, n); };
    for (int n : {2, 3, 5, 6, 13}) c.keptText[n] = text(n);
    c.bbsName = text(1);
    const std::string speedLine = text(5);
    if (size_t space = speedLine.find(' '); space != std::string::npos)
        c.baudText = speedLine.substr(0, space);
    c.comPortText = text(4);
    applyPortText(c);
    c.firstName = text(7);
    c.lastName = text(8);
    c.userName = c.firstName + " " + c.lastName;
    c.city = text(9);
    c.graphicsText = text(10);
    c.colour = trimLeadingSpaces(c.graphicsText) != "0";
    c.securityLevel = number32(text(11), at);
    c.minutesLeft = number16(text(12), at);
    c.node = nodeFromName(c.dropFilePath);
    c.screenDisplay = true;
    c.lockedRateText = c.baudText;
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
    c.lastDateOn = "01-01-80";
}

void writeDorinfoDef(const CallerData& c, const LocalTime&) {
    std::vector<std::string> lines = {
        trimSpaces(c.bbsName),
        keptText(c, 2),
        keptText(c, 3),
        dropFileMarksLocal(c) ? "COM0" : c.comPortText,
        keptText(c, 5),
        keptText(c, 6),
        c.firstName,
        c.lastName,
        c.city,
        c.graphicsText,
        spacedNumber(c.securityLevel),
        spacedNumber(c.minutesRemaining),
    };
    if (!keptText(c, 13).empty()) lines.push_back(keptText(c, 13));
    writeDropLines(c.dropFilePath, lines);
}
