#include "records/hall_of_fame.h"

#include <cmath>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "records/month_lock.h"
#include "records/player_record.h"
#include "records/records_locations.h"
#include "records/running_month.h"

namespace {

const std::string kCsi = "\x1b[";
constexpr const char* kLineEnd = "\r\n";
const std::string kTitle = "L E X I D I E    Hall of Fame";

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

// Whether the file's last line is an entry beginning (after its centring blanks) `start`.
bool lastEntryStarts(const std::string& text, const std::string& start) {
    const std::vector<std::string> lines = splitLines(text);
    if (lines.empty()) return false;
    const std::string& last = lines.back();
    const size_t first = last.find_first_not_of(' ');
    return first != std::string::npos && last.compare(first, start.size(), start) == 0;
}

// A maintenance cut short after this append and run again finds the month's entry already at
// the end, and adds none: not even when another node stored a better score meanwhile, so a
// month never has two entries.
void appendFile(FileOperations& disk, const std::string& path, const std::string& header,
                const std::string& entry, const std::string& entryStart) {
    // An empty file is one a run made and was killed before it wrote: it still needs the header.
    if (fileSize(path) <= 0) {
        appendToFile(disk, path, header + entry, kLocHallOfFame);
        return;
    }
    if (lastEntryStarts(readWholeFile(disk, path, kLocHallOfFame), entryStart)) return;
    appendToFile(disk, path, entry, kLocHallOfFame);
}

enum class CopyWhen { Always, Differs };

bool holds(FileOperations& disk, const std::string& path, const std::string& content) {
    try {
        return fileExists(path) && readWholeFile(disk, path, kLocHallOfFame) == content;
    } catch (const RuntimeError&) {
        return false;  // unreadable: written anew
    }
}

void copyOne(FileOperations& disk, const std::string& source, const std::string& target,
             CopyWhen when, std::vector<RuntimeError>& failures) {
    if (target.empty() || !fileExists(source)) return;
    std::string copy;
    for (const std::string& line : splitLines(readWholeFile(disk, source, kLocHallOfFame))) {
        copy += line + kLineEnd;
    }
    if (when == CopyWhen::Differs && holds(disk, target, copy)) return;
    try {
        replaceFile(disk, target, copy, kLocHallOfFame);
    } catch (const RuntimeError& error) {
        // An unusable copy place must not stop the maintenance half-way.
        failures.push_back(error);
    }
}

}  // namespace

std::string hallOfFameMonthText(const Champion& champion) {
    return monthDigits(champion.month) + "/" + twoDigits(champion.month / 12 % 100);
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

std::string plainHallOfFameEntry(const Champion& champion) {
    std::string entry = hallOfFameMonthText(champion) + "  " + paddedName(champion) + " " +
                        scoreField(champion.score);
    return blanks(centredIndent(entry.size())) + entry + kLineEnd;
}

std::string ansiHallOfFameEntry(const Champion& champion) {
    std::string month = hallOfFameMonthText(champion);
    std::string name = paddedName(champion);
    std::string score = scoreField(champion.score);
    double width = static_cast<double>(month.size() + 2 + name.size() + 1 + score.size());
    long long indent = static_cast<long long>(std::floor((80.0 - width) / 2.0));
    return blanks(indent) + kCsi + "1;33m" + month + "  " + kCsi + "1;36m" + name + " " + kCsi +
           "1;37m" + score + kLineEnd;
}

void appendChampion(FileOperations& disk, const Champion& champion, const std::string& bbsName) {
    const std::string month = hallOfFameMonthText(champion) + "  ";
    appendFile(disk, kHallOfFameText, plainHallOfFameHeader(bbsName),
               plainHallOfFameEntry(champion), month);
    appendFile(disk, kHallOfFameAnsi, ansiHallOfFameHeader(bbsName), ansiHallOfFameEntry(champion),
               kCsi + "1;33m" + month);
}

std::vector<RuntimeError> copyHallOfFame(FileOperations& disk, const std::string& textCopyPath,
                                         const std::string& ansiCopyPath) {
    std::vector<RuntimeError> failures;
    copyOne(disk, kHallOfFameText, textCopyPath, CopyWhen::Always, failures);
    copyOne(disk, kHallOfFameAnsi, ansiCopyPath, CopyWhen::Always, failures);
    return failures;
}

std::vector<RuntimeError> restoreHallOfFameCopies(FileOperations& disk,
                                                  const std::string& textCopyPath,
                                                  const std::string& ansiCopyPath) {
    // The shared month lock keeps a maintenance from appending while the files are read.
    MonthLock monthLock = holdMonthLock(disk, MonthLockKind::UsePlayerFile);
    std::vector<RuntimeError> failures;
    copyOne(disk, kHallOfFameText, textCopyPath, CopyWhen::Differs, failures);
    copyOne(disk, kHallOfFameAnsi, ansiCopyPath, CopyWhen::Differs, failures);
    releaseMonthLock(monthLock);
    return failures;
}
