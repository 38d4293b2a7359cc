// DOOR32.SYS (kind 11), eleven lines, the drop file of BBSes that hand the door an open
// line: 1 comm type (0 local, 1 serial, 2 telnet), 2 the inherited handle, 3 speed,
// 4 BBS software, 5 user record, 6 real name, 7 alias, 8 security level, 9 minutes left,
// 10 emulation (0 ASCII, 1 ANSI, 2 AVATAR, 3 RIP, 4 Max Graphics), 11 node.
// Never rewritten.
#include "dropfile/door32_sys.h"

#include <algorithm>
#include <limits>

#include "dropfile/line_reading.h"
#include "platform/error_locations.h"

void readDoor32Sys(CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropDoor32Sys;
    const int at = kLocDoor32Sys;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, 11, at);
    auto text = [&](int n) { return trimmedLine(lines, n); };
    const int16_t type = number16(text(1), at);
    // A type no writer is known to use is taken for a socket, the common modern case.
    c.commType = type == 0 || type == 1 ? type : int16_t{2};
    c.commHandle = number32(text(2), at);
    c.baudText = c.commType == 0 ? "LOCAL" : text(3);
    c.lockedRateText = c.baudText;
    c.comPort = c.commType == 0 ? int16_t{0} : int16_t{1};
    c.keptText[4] = text(4);
    // Record numbers of large user bases do not fit the door's field; they name no sysop.
    const int32_t record = number32(text(5), at);
    const bool fits = record >= std::numeric_limits<int16_t>::min() &&
                      record <= std::numeric_limits<int16_t>::max();
    c.userRecord = fits ? static_cast<int16_t>(record) : int16_t{0};
    c.isSysop = c.userRecord == 1;
    c.userName = text(6);
    c.alias = text(7);
    c.securityLevel = number32(text(8), at);
    // "Unlimited" time is written as a large number; the door's field holds up to 32767.
    const int32_t minutes = number32(text(9), at);
    c.minutesLeft =
        static_cast<int16_t>(std::clamp<int32_t>(minutes, 0, std::numeric_limits<int16_t>::max()));
    const bool ansi = number16(text(10), at) >= 1;
    c.ansi = ansi;
    c.colour = ansi;
    c.node = number16(text(11), at);
    if (c.node <= 0) c.node = 1;
    c.screenDisplay = true;
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
}
