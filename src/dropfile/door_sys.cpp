// DOOR.SYS (kind 3), at most 52 lines. Lines the door does not use are kept by line number
// and written back as read; lines 33 and 34 decide how long the rewrite is.
#include "dropfile/door_sys.h"

#include "dropfile/line_reading.h"
#include "dropfile/text_fields.h"
#include "platform/error_locations.h"

namespace {

constexpr int kLines = 52;
constexpr int kKeptTextLines[] = {2, 33, 34, 35, 37, 39, 40, 45};
// Kept numbers are held in 32 bits whatever their line's width: real writers put 32768 on
// line 46 for every caller, and it must go back as read.
constexpr int kKeptNumberLines[] = {41, 42, 46, 51, 52};

}  // namespace

void readDoorSys(CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropDoorSys;
    const int at = kLocDoorSys;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, kLines, at);
    auto text = [&](int n) { return trimmedLine(lines, n); };
    for (int n : kKeptTextLines) c.keptText[n] = text(n);
    for (int n : kKeptNumberLines) c.keptNumber[n] = number32(text(n), at);
    c.baudText = text(2);
    c.comPortText = text(1);
    applyPortText(c);
    c.dataBits = number16(text(3), at);
    c.node = number16(text(4), at);
    c.lockedRateText = text(5);
    c.screenDisplay = flagY(text(6));
    c.printerOn = flagY(text(7));
    c.pageBell = flagY(text(8));
    c.callerAlarm = flagY(text(9));
    c.userName = text(10);
    c.city = text(11);
    c.homePhone = text(12);
    c.dataPhone = text(13);
    c.password = text(14);
    c.securityLevel = number32(text(15), at);
    c.timesOn = number16(text(16), at);
    c.lastDateOn = dateFromMdy(text(17));
    c.minutesLeft = number16(text(19), at);
    c.graphicsText = text(20);
    c.colour = c.graphicsText == "GR";
    c.pageLength = number16(text(21), at);
    c.expertText = text(22);
    c.conferencesText = text(23);
    c.conferenceText = text(24);
    c.expirationDate = text(25);
    c.userRecord = number16(text(26), at);
    c.isSysop = c.userRecord == 1;
    c.protocolText = text(27);
    c.uploads = number32(text(28), at);
    c.downloads = number32(text(29), at);
    c.dailyDownloadK = number32(text(30), at);
    c.dailyDownloadLimitK = number32(text(31), at);
    c.birthDate = text(32);
    c.alias = text(36);
    c.errorCorrected = flagY(text(38));
    c.recordLocking = text(40) == "Y";
    c.lastScanDate = text(43);
    c.logonTime = text(44);
    c.filesToday = number32(text(47), at);
    c.uploadK = number32(text(48), at);
    c.downloadK = number32(text(49), at);
    c.userComment = text(50);
    if (c.logonTime.empty()) c.logonTime = hourMinuteText(now);
    c.logonMinute = timeToMinute(c.logonTime);
}

void writeDoorSys(const CallerData& c, const LocalTime&) {
    auto n = [](int64_t value) { return std::to_string(value); };
    std::vector<std::string> lines = {
        c.comPortText,
        keptText(c, 2),
        n(c.dataBits),
        n(c.node),
        c.lockedRateText,
        yesNo(c.screenDisplay),
        yesNo(c.printerOn),
        yesNo(c.pageBell),
        yesNo(c.callerAlarm),
        c.userName,
        c.city,
        c.homePhone,
        c.dataPhone,
        c.password,
        n(c.securityLevel),
        n(c.timesOn),
        c.lastDateOn,
        n(int64_t{c.minutesRemaining} * 60),  // the seconds left agree with the minutes
        n(c.minutesRemaining),
        c.graphicsText,
        n(c.pageLength),
        c.expertText,
        c.conferencesText,
        trimLeadingSpaces(c.conferenceText),
        c.expirationDate,
        n(c.userRecord),
        c.protocolText,
        n(c.uploads),
        n(c.downloads),
        n(c.dailyDownloadK),
        n(c.dailyDownloadLimitK),
        c.birthDate,
    };
    const std::string& line33 = keptText(c, 33);
    const std::string& line34 = keptText(c, 34);
    if (!line33.empty()) lines.push_back(line33);
    if (!line33.empty() && !line34.empty()) {
        const std::vector<std::string> rest = {
            line34,
            keptText(c, 35),
            c.alias,
            keptText(c, 37),
            yesNo(c.errorCorrected),
            keptText(c, 39),
            keptText(c, 40),
            n(keptNumber(c, 41)),
            n(keptNumber(c, 42)),
            c.lastScanDate,
            c.logonTime,
            keptText(c, 45),
            n(keptNumber(c, 46)),
            n(c.filesToday),
            n(c.uploadK),
            n(c.downloadK),
            c.userComment,
            n(keptNumber(c, 51)),
            n(keptNumber(c, 52)),
        };
        lines.insert(lines.end(), rest.begin(), rest.end());
    }
    writeDropLines(c.dropFilePath, lines);
}
