// CALLINFO.BBS (kind 4), at most 36 lines; line 2 is a speed code.
#include "dropfile/callinfo_bbs.h"

#include <algorithm>

#include "dropfile/line_reading.h"
#include "dropfile/text_fields.h"
#include "platform/error_locations.h"

namespace {

constexpr int kLines = 36;
constexpr int kKeptTextLines[] = {10, 11, 18, 24, 27, 28, 32, 33, 34, 36};

struct SpeedCode {
    const char* code;
    const char* speed;
};
constexpr SpeedCode kSpeedCodes[] = {{"0", "2400"}, {"1", "300"},   {"2", "1200"},
                                     {"3", "9600"}, {"4", "19200"}, {"5", "LOCAL"}};

std::string speedOfCode(const std::string& code) {
    for (const SpeedCode& entry : kSpeedCodes)
        if (code == entry.code) return entry.speed;
    return code;
}

// A speed outside the table goes back as it was read, so the lines after it keep their place.
std::string codeOfSpeed(const std::string& speed) {
    for (const SpeedCode& entry : kSpeedCodes)
        if (speed == entry.speed) return entry.code;
    return speed;
}

}  // namespace

void readCallinfoBbs(CallerData& c, const LocalTime&) {
    c.dropFileKind = kDropCallinfoBbs;
    const int at = kLocCallinfo;
    const std::vector<std::string> lines = readDropLines(c.dropFilePath, kLines, at);
    auto text = [&](int n) { return trimmedLine(lines, n); };
    for (int n : kKeptTextLines) c.keptText[n] = text(n);
    c.keptNumber[16] = number32(text(16), at);
    c.userName = text(1);
    c.baudText = speedOfCode(text(2));
    c.city = text(3);
    c.securityLevel = number32(text(4), at);
    c.minutesLeft = number16(text(5), at);
    c.graphicsText = text(6);
    c.colour = c.graphicsText == "COLOR";
    c.password = text(7);
    c.userRecord = number16(text(8), at);
    c.isSysop = c.userRecord == 1;
    c.minutesUsed = number16(text(9), at);
    c.logonTime = trimSpaces(leftText(text(11), 5));
    c.logonMinute = timeToMinute(c.logonTime);
    c.conferencesText = text(12);
    c.filesToday = number32(text(13), at);
    c.dailyDownloadLimitK = number32(text(14), at);
    c.dailyDownloadK = number32(text(15), at);
    c.homePhone = text(17);
    c.lastDateOn = leftText(text(18), 8);
    std::replace(c.lastDateOn.begin(), c.lastDateOn.end(), '/', '-');
    c.expertText = text(19);
    c.protocolText = text(20);
    c.lastScanDate = text(21);
    c.timesOn = number16(text(22), at);
    c.pageLength = number16(text(23), at);
    c.uploads = number32(text(25), at);
    c.downloads = number32(text(26), at);
    if (upperCase(text(28)) == "LOCAL") c.baudText = "LOCAL";
    c.comPortText = text(29);
    applyPortText(c);
    c.birthDate = text(30);
    // Lines 31 to 36 change their field only when they are not empty.
    if (!text(31).empty()) c.lockedRateText = text(31);
    if (text(33).find("MNP") != std::string::npos) c.errorCorrected = true;
    c.node = 1;
    if (!text(35).empty()) c.node = number16(text(35), at);
    if (c.node <= 0) c.node = 1;
    c.screenDisplay = true;
}

void writeCallinfoBbs(const CallerData& c, const LocalTime&) {
    auto n = [](int64_t value) { return std::to_string(value); };
    writeDropLines(c.dropFilePath, {
                                       c.userName,
                                       codeOfSpeed(c.baudText),
                                       c.city,
                                       n(c.securityLevel),
                                       n(c.minutesRemaining),
                                       c.graphicsText,
                                       c.password,
                                       n(c.userRecord),
                                       n(c.minutesUsed),
                                       keptText(c, 10),
                                       keptText(c, 11),
                                       c.conferencesText,
                                       n(c.filesToday),
                                       n(c.dailyDownloadLimitK),
                                       n(c.dailyDownloadK),
                                       n(keptNumber(c, 16)),
                                       c.homePhone,
                                       keptText(c, 18),
                                       c.expertText,
                                       c.protocolText,
                                       c.lastScanDate,
                                       n(c.timesOn),
                                       n(c.pageLength),
                                       keptText(c, 24),
                                       n(c.uploads),
                                       n(c.downloads),
                                       keptText(c, 27),
                                       keptText(c, 28),
                                       c.comPortText,
                                       c.birthDate,
                                       c.lockedRateText,
                                       keptText(c, 32),
                                       keptText(c, 33),
                                       keptText(c, 34),
                                       n(c.node),
                                       keptText(c, 36),
                                   });
}
