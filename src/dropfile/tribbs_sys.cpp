// TRIBBS.SYS (kind 10), at most 18 lines, taken as read except lines 5, 6, 16 and 18.
#include "dropfile/tribbs_sys.h"

#include "dropfile/line_reading.h"
#include "dropfile/text_fields.h"
#include "platform/error_locations.h"

void readTribbsSys(CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropTribbsSys;
    const int at = kLocTribbs;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, 18, at);
    auto raw = [&](int n) { return lineAt(lines, n); };
    auto text = [&](int n) { return trimmedLine(lines, n); };
    c.keptText[15] = raw(15);
    c.userRecord = number16(raw(1), at);
    c.isSysop = c.userRecord == 1;
    c.userName = raw(2);
    if (size_t space = c.userName.find(' '); space != std::string::npos)
        c.firstName = c.userName.substr(0, space);
    c.password = raw(3);
    c.securityLevel = number32(raw(4), at);
    c.expertText = text(5);
    c.ansi = text(6) == "Y";
    c.minutesLeft = number16(raw(7), at);
    c.homePhone = raw(8);
    c.city = raw(9);
    c.birthDate = raw(10);
    c.node = number16(raw(11), at);
    c.comPort = number16(raw(12), at);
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

void writeTribbsSys(const CallerData& c, const LocalTime&) {
    auto n = [](int64_t value) { return std::to_string(value); };
    writeDropLines(c.dropFilePath, {
                                       n(c.userRecord),
                                       c.userName,
                                       c.password,
                                       n(c.securityLevel),
                                       c.expertText,
                                       yesNo(c.ansi),
                                       n(c.minutesRemaining),
                                       c.homePhone,
                                       c.city,
                                       c.birthDate,
                                       n(c.node),
                                       n(c.comPort),
                                       c.baudText == "LOCAL" ? "0" : c.baudText,
                                       c.lockedRateText == "LOCAL" ? "0" : c.lockedRateText,
                                       keptText(c, 15),
                                       yesNo(c.errorCorrected),
                                       c.bbsName,
                                       c.sysopName,
                                   });
}
