// DOOR32.SYS (kind 11), eleven lines, the drop file of BBSes that hand the door an open
// line: 1 comm type (0 local, 1 serial, 2 telnet), 2 the inherited handle, 3 speed,
// 4 BBS software, 5 user record, 6 real name, 7 alias, 8 security level, 9 minutes left,
// 10 emulation (0 ASCII, 1 ANSI, 2 AVATAR, 3 RIP, 4 Max Graphics), 11 node.
// Never rewritten.
#include "dropfile/door32_sys.h"

#include <algorithm>
#include <limits>

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"

namespace {

constexpr TextFormat kDoor32Sys{"DOOR32.SYS", 11, 11, kLocDoor32Sys};

}  // namespace

void readDoor32Sys(FileOperations& disk, CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropDoor32Sys;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kDoor32Sys);
    auto text = [&](int n) { return textLine(f, n); };
    const int16_t type = numberLine16(f, 1, "comm type");
    // A type no writer is known to use is taken for a socket, the common modern case.
    c.commType = type == 0 || type == 1 ? type : int16_t{2};
    c.commHandle = numberLine32(f, 2, "comm handle");
    // The speed as written, kept for a type-0 file whose handle turns out to be a socket.
    c.lockedRateText = text(3);
    c.baudText = c.commType == 0 ? "LOCAL" : c.lockedRateText;
    c.comPort = c.commType == 0 ? int16_t{0} : int16_t{1};
    // Record numbers of large user bases do not fit the door's field; they name no sysop.
    const int32_t record = numberLine32(f, 5, "user record number");
    const bool fits = record >= std::numeric_limits<int16_t>::min() &&
                      record <= std::numeric_limits<int16_t>::max();
    c.userRecord = fits ? static_cast<int16_t>(record) : int16_t{0};
    c.isSysop = c.userRecord == 1;
    c.userName = nameLine(f, 6, "the caller's name");
    c.alias = text(7);
    c.securityLevel = numberLine32(f, 8, "security level");
    // "Unlimited" time is written as a large number; the door's field holds up to 32767.
    const int32_t minutes = numberLine32(f, 9, "minutes left");
    c.minutesLeft =
        static_cast<int16_t>(std::clamp<int32_t>(minutes, 0, std::numeric_limits<int16_t>::max()));
    const bool ansi = numberLine16(f, 10, "emulation") >= 1;
    c.ansi = ansi;
    c.colour = ansi;
    c.node = numberLine16(f, 11, "node number");
    if (c.node <= 0) c.node = 1;
    c.screenDisplay = true;
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
}
