#include "records/hall_of_fame.h"

#include <cmath>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "records/player_record.h"
#include "records/record_locations.h"
#include "records/standings.h"

namespace {

const std::string kCsi = "\x1b[";
constexpr const char* kLineEnd = "\r\n";
const std::string kTitle = "L E X I D I E    Hall of Fame";

bool allDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string blanks(long long count) {
    return std::string(count > 0 ? static_cast<size_t>(count) : 0, ' ');
}

// (80 - width) / 2, exact halves to even.
long long centredIndent(size_t width) {
    return roundHalfEven((80.0 - static_cast<double>(width)) / 2.0);
}

std::string paddedName(const Champion& champion) {
    // Control bytes of a damaged record would reach every caller who views the file.
    std::string name(trimTrailingSpaces(printableName(champion.name)));
    if (name.size() < 30) name.resize(30, '.');
    return name;
}

std::string scoreField(double score) {
    std::string text = numberText(score);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    return padLeft(text, 8);
}

void appendFile(const std::string& path, const std::string& header, const std::string& entry) {
    bool existed = fileExists(path);
    appendToFile(path, existed ? entry : header + entry, kRecLocHallOfFame);
}

void copyOne(const std::string& source, const std::string& target) {
    if (target.empty() || !fileExists(source)) return;
    std::string copy;
    for (const std::string& line : splitLines(readWholeFile(source, kRecLocHallOfFame))) {
        copy += line + kLineEnd;
    }
    try {
        replaceFile(target, copy, kRecLocHallOfFame);
    } catch (const RuntimeError&) {
        // An unusable copy place must not stop the maintenance half-way: the entries are
        // already appended, and a repeated maintenance would append them twice.
    }
}

}  // namespace

std::string hallOfFameYearText(const Champion& champion, const LocalTime& now) {
    const std::string& played = champion.lastPlayDate;
    const bool playedDate = played.size() == 8 && played[2] == '-' && played[5] == '-' &&
                            allDigits(played.substr(0, 2) + played.substr(3, 2) + played.substr(6));
    if (playedDate && played.substr(0, 2) == champion.month) return played.substr(6, 2);
    // An unreadable month is taken as the one before today's.
    int month =
        allDigits(champion.month) && champion.month.size() == 2 ? std::stoi(champion.month) : 0;
    if (month < 1 || month > 12) month = now.month - 1;
    const int year = month >= 1 && month < now.month ? now.year : now.year - 1;
    return twoDigits(year % 100);
}

std::string hallOfFameMonthText(const Champion& champion, const LocalTime& now) {
    return printableName(champion.month) + "/" + hallOfFameYearText(champion, now);
}

std::string plainHallOfFameHeader(const std::string& bbsName) {
    return blanks(centredIndent(bbsName.size())) + bbsName + kLineEnd +
           blanks(centredIndent(kTitle.size())) + kTitle + kLineEnd + " " + kLineEnd;
}

std::string ansiHallOfFameHeader(const std::string& bbsName) {
    return kCsi + "2J" + kLineEnd + kCsi + "1;34m" + blanks(centredIndent(bbsName.size())) +
           bbsName + kLineEnd + kCsi + "1;31m" + blanks(centredIndent(kTitle.size())) + kTitle +
           kLineEnd + " " + kLineEnd;
}

std::string plainHallOfFameEntry(const Champion& champion, const LocalTime& now) {
    std::string entry = hallOfFameMonthText(champion, now) + "  " + paddedName(champion) + " " +
                        scoreField(champion.score);
    return blanks(centredIndent(entry.size())) + entry + kLineEnd;
}

std::string ansiHallOfFameEntry(const Champion& champion, const LocalTime& now) {
    std::string month = hallOfFameMonthText(champion, now);
    std::string name = paddedName(champion);
    std::string score = scoreField(champion.score);
    double width = static_cast<double>(month.size() + 2 + name.size() + 1 + score.size());
    long long indent = static_cast<long long>(std::floor((80.0 - width) / 2.0));
    return blanks(indent) + kCsi + "1;33m" + month + "  " + kCsi + "1;36m" + name + " " + kCsi +
           "1;37m" + score + kLineEnd;
}

void appendChampion(const Champion& champion, const std::string& bbsName, const LocalTime& now) {
    appendFile(kHallOfFameText, plainHallOfFameHeader(bbsName),
               plainHallOfFameEntry(champion, now));
    appendFile(kHallOfFameAnsi, ansiHallOfFameHeader(bbsName), ansiHallOfFameEntry(champion, now));
}

void copyHallOfFame(const std::string& textCopyPath, const std::string& ansiCopyPath) {
    copyOne(kHallOfFameText, textCopyPath);
    copyOne(kHallOfFameAnsi, ansiCopyPath);
}
