// GTUSER.BBS (kind 9): one line of fields between spaces. Port and node come from the door
// configuration (start-up fills them first); the file is never rewritten.
#include "dropfile/gtuser_bbs.h"

#include <algorithm>

#include "dropfile/line_reading.h"
#include "platform/error_locations.h"
#include "platform/runtime_error.h"

namespace {

// 110 - code for digits, 117 - code for capitals, 123 - code for small letters, else 63.
int32_t securityFromLetter(char ch) {
    if (ch >= '0' && ch <= '9') return 110 - ch;
    if (ch >= 'A' && ch <= 'Z') return 117 - ch;
    if (ch >= 'a' && ch <= 'z') return 123 - ch;
    return 63;
}

// 1-based position of the first space at or after `from`; a line without it is malformed.
size_t spaceFrom(const std::string& line, size_t from) {
    size_t found = from >= 1 ? line.find(' ', from - 1) : std::string::npos;
    if (found == std::string::npos)
        throw RuntimeError{kErrIllegalFunctionCall, kLocGtuser,
                           "the GTUSER.BBS line has too few blank-separated fields"};
    return found + 1;
}

std::string between(const std::string& line, size_t from, size_t to) {
    return trimSpaces(midText(line, from, to - from));
}

}  // namespace

void readGtuserBbs(CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropGtuserBbs;
    const int at = kLocGtuser;
    const std::string line = trimmedLine(readDropLines(c.dropFilePath, 1, at), 1);
    size_t s[10] = {};
    s[1] = spaceFrom(line, 1);
    for (int i = 2; i <= 6; ++i) s[i] = spaceFrom(line, s[i - 1] + 1);
    s[7] = spaceFrom(line, s[6] + 2);
    s[8] = spaceFrom(line, s[7] + 1);
    s[9] = spaceFrom(line, s[8] + 1);

    c.securityLevel = securityFromLetter(line[0]);
    c.firstName = between(line, s[1], s[2]);
    c.lastName = between(line, s[2], s[3]);
    if (c.lastName == ";") c.lastName = " ";
    c.userName = c.firstName + " " + c.lastName;
    if (line.find(" SY ") != std::string::npos) c.isSysop = true;
    const std::string connection = between(line, s[4], s[5]);
    if (size_t comma = connection.find(','); comma != std::string::npos) {
        c.lockedRateText = trimLeadingSpaces(connection.substr(0, comma));
        c.baudText = trimTrailingSpaces(connection.substr(comma + 1));
    } else {
        c.baudText = connection;
    }
    if (connection.find("LOCAL") != std::string::npos) c.baudText = "LOCAL";
    if (between(line, s[5], s[6]).find("ANSI") != std::string::npos) c.colour = true;
    c.lastDateOn = between(line, s[6], s[7]);
    const int16_t limitA = number16(between(line, s[7], s[8]), at);
    const int16_t limitB = number16(between(line, s[8], s[9]), at);
    c.logonTime = rightText(line, 5);
    c.logonMinute = timeToMinute(c.logonTime);
    // Minutes since logon, counted across midnight like every other time difference.
    int since = minuteOfDay(now) - c.logonMinute;
    if (since < 0) since += 1440;
    c.minutesLeft = fitInt16(int64_t{std::min(limitA, limitB)} - since, at);
    c.screenDisplay = true;
}
