// SFDOORS.DAT (kind 7), at most 33 lines.
#include "dropfile/sfdoors_dat.h"

#include "dropfile/line_reading.h"
#include "dropfile/text_fields.h"
#include "platform/error_locations.h"

namespace {

constexpr int kLines = 33;
constexpr int kKeptTextLines[] = {9, 10, 17, 18, 19, 20, 22, 23, 33};
constexpr int kKeptNumberLines[] = {8, 16, 25};

}  // namespace

void readSfdoorsDat(CallerData& c, const LocalTime& now) {
    c.dropFileKind = kDropSfdoorsDat;
    const int at = kLocSfdoors;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, kLines, at);
    auto text = [&](int n) { return trimmedLine(lines, n); };
    c.screenDisplay = true;
    c.lastDateOn = shortDateText(now);
    c.logonTime = hourMinuteText(now);
    c.logonMinute = minuteOfDay(now);
    c.timesOn = 1;
    for (int n : kKeptTextLines) c.keptText[n] = text(n);
    for (int n : kKeptNumberLines) c.keptNumber[n] = number32(text(n), at);
    c.userRecord = number16(text(1), at);
    c.userName = text(2);
    c.password = text(3);
    c.firstName = text(4);
    c.baudText = roundedLeadingNumber(text(5)) != 0 ? text(5) : "LOCAL";
    c.comPort = number16(text(6), at);
    c.minutesLeft = number16(text(7), at);
    if (upperCase(text(10)) == "TRUE") {
        c.ansi = true;
        c.colour = true;
    }
    c.securityLevel = number32(text(11), at);
    c.uploads = number32(text(12), at);
    c.downloads = number32(text(13), at);
    c.timeAllowed = number16(text(14), at);
    c.logonSeconds = number32(text(15), at);
    c.logonTime =
        std::to_string(c.logonSeconds / 3600) + ":" + std::to_string(c.logonSeconds % 3600 / 60);
    c.errorCorrected = upperCase(text(21)) == "TRUE";
    c.node = number16(text(24), at);
    c.filesToday = number32(text(26), at);
    c.dailyDownloadLimitK = number32(text(27), at);
    c.dailyDownloadK = number32(text(28), at);
    c.uploadK = number32(text(29), at);
    c.downloadK = number32(text(30), at);
    c.homePhone = text(31);
    c.city = text(32);
}

void writeSfdoorsDat(const CallerData& c, const LocalTime&) {
    auto n = [](int64_t value) { return std::to_string(value); };
    std::vector<std::string> lines = {
        n(c.userRecord),
        c.userName,
        c.password,
        c.firstName,
        c.baudText == "LOCAL" ? "0" : c.baudText,
        n(c.comPort),
        n(c.minutesRemaining),
        n(keptNumber(c, 8)),
        keptText(c, 9),
        keptText(c, 10),
        n(c.securityLevel),
        n(c.uploads),
        n(c.downloads),
        n(c.timeAllowed),
        n(c.logonSeconds),
        n(keptNumber(c, 16)),
        keptText(c, 17),
        keptText(c, 18),
        keptText(c, 19),
        keptText(c, 20),
        c.errorCorrected ? "TRUE" : "FALSE",
        keptText(c, 22),
        keptText(c, 23),
        n(c.node),
        n(keptNumber(c, 25)),
        n(c.filesToday),
        n(c.dailyDownloadLimitK),
        n(c.dailyDownloadK),
        n(c.uploadK),
        n(c.downloadK),
        c.homePhone,
        c.city,
    };
    if (!keptText(c, 33).empty()) lines.push_back(keptText(c, 33));
    writeDropLines(c.dropFilePath, lines);
}
