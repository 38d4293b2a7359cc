// USERINFO.DAT (kind 8), at most 19 lines, read after the DOOR.SYS in the same directory;
// its lines replace what DOOR.SYS gave. Only USERINFO.DAT is rewritten.
#include "dropfile/userinfo_dat.h"

#include "dropfile/door_sys.h"
#include "dropfile/drop_file.h"
#include "dropfile/line_reading.h"
#include "dropfile/text_fields.h"
#include "platform/error_locations.h"

namespace {

constexpr int kLines = 19;
constexpr int kKeptTextLines[] = {3, 4, 6, 7, 9, 12, 14, 16};
constexpr int kKeptNumberLines[] = {10, 11, 13, 17, 18};

}  // namespace

void readUserinfoDat(CallerData& c, const LocalTime& now) {
    const std::string userinfoPath = c.dropFilePath;
    c.dropFilePath = doorSysBesideUserinfo(c);
    try {
        readDoorSys(c, now);
    } catch (...) {
        c.dropFilePath = userinfoPath;
        throw;
    }
    c.dropFilePath = userinfoPath;

    const int at = kLocUserinfo;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, kLines, at);
    c.dropFileKind = kDropUserinfoDat;
    c.keptText.clear();
    c.keptNumber.clear();
    auto text = [&](int n) { return trimmedLine(lines, n); };
    for (int n : kKeptTextLines) c.keptText[n] = text(n);
    for (int n : kKeptNumberLines) c.keptNumber[n] = number32(text(n), at);
    c.userName = text(1);
    c.baudText = text(2);
    c.errorCorrected = flagY(text(5));
    c.logonTime = trimSpaces(leftText(text(6), 5));
    c.logonMinute = timeToMinute(c.logonTime);
    c.minutesLeft = number16(text(8), at);
    c.alias = text(15);
    c.lastScanDate = text(19);
}

void writeUserinfoDat(const CallerData& c, const LocalTime&) {
    auto n = [](int64_t value) { return std::to_string(value); };
    writeDropLines(c.dropFilePath, {
                                       c.userName,
                                       c.baudText,
                                       keptText(c, 3),
                                       keptText(c, 4),
                                       yesNo(c.errorCorrected),
                                       keptText(c, 6),
                                       keptText(c, 7),
                                       n(c.minutesRemaining),
                                       keptText(c, 9),
                                       n(keptNumber(c, 10)),
                                       n(keptNumber(c, 11)),
                                       keptText(c, 12),
                                       n(keptNumber(c, 13)),
                                       keptText(c, 14),
                                       c.alias,
                                       keptText(c, 16),
                                       n(keptNumber(c, 17)),
                                       n(keptNumber(c, 18)),
                                       c.lastScanDate,
                                   });
}
