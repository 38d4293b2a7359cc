// GTUSER.BBS (kind 9): one line of fields between spaces. Port and node come from the door
// configuration (start-up fills them first); the file is never rewritten.
#include "dropfile/gtuser_bbs.h"

#include <algorithm>
#include <limits>

#include "dropfile/drop_file_locations.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_drop_file.h"

namespace {

// 110 - code for digits, 117 - code for capitals, 123 - code for small letters, else 63.
int32_t securityFromLetter(char ch) {
    if (ch >= '0' && ch <= '9') return 110 - ch;
    if (ch >= 'A' && ch <= 'Z') return 117 - ch;
    if (ch >= 'a' && ch <= 'z') return 123 - ch;
    return 63;
}

constexpr TextFormat kGtuserBbs{"GTUSER.BBS", 1, 1, kLocGtuser};

// 1-based position of the first space at or after `from`; a line without it is malformed.
size_t spaceFrom(const TextDropFile& file, const std::string& line, size_t from) {
    size_t found = from >= 1 ? line.find(' ', from - 1) : std::string::npos;
    if (found == std::string::npos) throw lineRefusal(file, 1, "too few blank-separated fields");
    return found + 1;
}

std::string between(const std::string& line, size_t from, size_t to) {
    return trimSpaces(midText(line, from, to - from));
}

}  // namespace

void readGtuserBbs(FileOperations& disk, CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropGtuserBbs;
    const TextDropFile f = readTextDropFile(disk, c.dropFilePath, kGtuserBbs);
    const std::string line = textLine(f, 1);
    size_t s[10] = {};
    s[1] = spaceFrom(f, line, 1);
    for (int i = 2; i <= 6; ++i) s[i] = spaceFrom(f, line, s[i - 1] + 1);
    s[7] = spaceFrom(f, line, s[6] + 2);
    s[8] = spaceFrom(f, line, s[7] + 1);
    s[9] = spaceFrom(f, line, s[8] + 1);

    c.securityLevel = securityFromLetter(line[0]);
    c.firstName = between(line, s[1], s[2]);
    if (c.firstName.empty()) throw lineRefusal(f, 1, "the caller's first name is empty");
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
    auto limit = [&](size_t from, size_t to) {
        return fieldNumber(f, 1, between(line, from, to), "time limit",
                           std::numeric_limits<int16_t>::min(),
                           std::numeric_limits<int16_t>::max());
    };
    const int64_t limitA = limit(s[7], s[8]);
    const int64_t limitB = limit(s[8], s[9]);
    c.logonTime = rightText(line, 5);
    c.logonMinute = timeToMinute(c.logonTime);
    // Minutes since logon, counted across midnight like every other time difference.
    int since = minuteOfDay(now) - c.logonMinute;
    if (since < 0) since += 1440;
    // A limit long past is time up, however far past.
    c.minutesLeft = static_cast<int16_t>(
        std::max<int64_t>(std::min(limitA, limitB) - since, std::numeric_limits<int16_t>::min()));
    c.screenDisplay = true;
}
