#include "records/running_month.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"
#include "records/hall_of_fame.h"
#include "records/month_lock.h"
#include "records/records_locations.h"

namespace {

// "YYYY-MM" and a line end: the last month closed, as LEXIDIE.LCK keeps it.
constexpr size_t kMarkLength = 8;

// The digit check comes first because from_chars would accept a minus sign. A number too large for
// int gives no value either.
std::optional<int> digitsValue(std::string_view text) {
    int value = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A month of the year, 0-11, from "MM".
std::optional<int> monthOfYear(std::string_view digits) {
    const std::optional<int> value = digits.size() == 2 ? digitsValue(digits) : std::nullopt;
    if (!value || *value < 1 || *value > 12) return std::nullopt;
    return *value - 1;
}

// Text of another shape counts as no mark, not as an error. "2024-03" gives 2024 * 12 + 2 = 24290.
std::optional<int> parseMark(std::string_view text) {
    if (text.size() < 7 || text[4] != '-') return std::nullopt;
    const std::optional<int> year = digitsValue(text.substr(0, 4));
    const std::optional<int> month = monthOfYear(text.substr(5, 2));
    if (!year || !month) return std::nullopt;
    return *year * 12 + *month;
}

// A month of the year (0-11) and the last two digits of its year.
struct ShortMonth {
    int month;
    int twoDigitYear;
};

// The latest month so written that is not more than one month after the clock's, however many
// years back that is.
int monthNumberOf(const ShortMonth& written, int clock) {
    const int latestYear = (clock + 1) / 12;
    const int year = latestYear - (latestYear % 100 - written.twoDigitYear + 100) % 100;
    const int number = year * 12 + written.month;
    return number > clock + 1 ? number - 1200 : number;
}

// "MM/YY" of an entry the hall of fame shows for the month.
std::optional<ShortMonth> hallOfFameMonth(std::string_view entry) {
    if (entry.size() != 5 || entry[2] != '/') return std::nullopt;
    const std::optional<int> month = monthOfYear(entry.substr(0, 2));
    const std::optional<int> twoDigitYear = digitsValue(entry.substr(3, 2));
    if (!month || !twoDigitYear) return std::nullopt;
    return ShortMonth{*month, *twoDigitYear};
}

// The month of a record's "MM-DD-YY".
std::optional<ShortMonth> dateMonth(std::string_view date) {
    if (date.size() != 8 || date[2] != '-' || date[5] != '-') return std::nullopt;
    const std::optional<int> month = monthOfYear(date.substr(0, 2));
    const std::optional<int> day = digitsValue(date.substr(3, 2));
    const std::optional<int> twoDigitYear = digitsValue(date.substr(6, 2));
    if (!month || !day || *day < 1 || *day > 31 || !twoDigitYear) return std::nullopt;
    return ShortMonth{*month, *twoDigitYear};
}

// Record 1's month of the year in the year of its last game set: of the months of that number,
// the one nearest the set's date, so a set dated by a node whose clock was a little off at the
// year's end puts the month in the year after or before the date's.
std::optional<int> playerFileMonthOf(const MonthRecords& records, int clock) {
    const std::optional<int> month = monthOfYear(records.playerFileMonth);
    const std::optional<ShortMonth> played = dateMonth(records.playerFileDate);
    if (!month || !played) return std::nullopt;
    const int nearest = played->month + (*month - played->month + 18) % 12 - 6;
    const int yearStep = nearest < 0 ? -1 : (nearest > 11 ? 1 : 0);
    return monthNumberOf(ShortMonth{*month, (played->twoDigitYear + yearStep + 100) % 100}, clock);
}

// Seconds of calendar arithmetic on a local date, no zone applied.
int64_t secondsOf(int year, int month, int day, int hour, int minute, int second) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm applies no daylight saving, so times made here can be compared by plain subtraction
    // or order.
    return static_cast<int64_t>(timegm(&t));
}

int64_t monthStart(int month) {
    return secondsOf(month / 12, month % 12 + 1, 1, 0, 0, 0);
}

LocalTime dateAt(int64_t seconds) {
    const time_t at = static_cast<time_t>(seconds);
    struct tm t {};
    gmtime_r(&at, &t);
    return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

// The "MM/YY" of an entry line (after its centring blanks, then two blanks), or "".
std::string entryMonth(std::string_view line) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    line.remove_prefix(start);
    if (line.size() < 7 || line[2] != '/' || line.substr(5, 2) != "  ") return "";
    if (!monthOfYear(line.substr(0, 2)) || !digitsValue(line.substr(3, 2))) return "";
    return std::string(line.substr(0, 5));
}

// Searched from the end, so lines that are not entries are passed over; a file with only a header
// gives "".
std::string lastEntryMonth(const std::string& text) {
    const std::vector<std::string> lines = splitLines(text);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (std::string month = entryMonth(*line); !month.empty()) return month;
    return "";
}

}  // namespace

int monthNumber(const LocalTime& when) {
    return when.year * 12 + when.month - 1;
}

std::string monthDigits(int month) {
    return twoDigits(month % 12 + 1);
}

RunningMonth decideRunningMonth(const MonthRecords& records, const LocalTime& now) {
    const int clock = monthNumber(now);
    // A month closed by a clock far ahead (a host set to the wrong year) is not believed: it
    // would close every month this node plays in.
    const std::optional<int> marked =
        records.closedMark && *records.closedMark <= clock + 1 ? records.closedMark : std::nullopt;
    std::optional<int> closed = marked;
    if (const std::optional<ShortMonth> entry = hallOfFameMonth(records.lastHallOfFameMonth)) {
        const int entered = monthNumberOf(*entry, clock);
        closed = std::max(closed.value_or(entered), entered);
    }
    RunningMonth running;
    if (records.playerFileMonth.empty()) {
        running.month = closed ? std::max(clock, *closed + 1) : clock;
        return running;
    }
    if (const std::optional<int> month = playerFileMonthOf(records, clock)) {
        running.month = *month;
    } else {
        // A record 1 whose month or date cannot be read belongs to no month still running.
        running.month = clock - 1;
    }
    running.closedAlready = marked && running.month <= *marked;
    const int64_t nowSeconds =
        secondsOf(now.year, now.month, now.day, now.hour, now.minute, now.second);
    running.closeDue = (closed && running.month <= *closed) ||
                       nowSeconds >= monthStart(running.month + 1) + kMonthCloseGraceSeconds;
    return running;
}

// A clock outside the running month is moved to its nearest edge: for March, a February clock
// gives March 1, 00:00:00, and an April clock March 31, 23:59:59.
LocalTime actingDate(const RunningMonth& running, const LocalTime& now) {
    const int clock = monthNumber(now);
    if (clock < running.month) return dateAt(monthStart(running.month));
    if (clock > running.month) return dateAt(monthStart(running.month + 1) - 1);
    return now;
}

MonthRecords readMonthRecords(FileOperations& disk, MonthLock& lock,
                              const std::optional<PlayerRecord>& first) {
    MonthRecords records;
    if (first) {
        records.playerFileMonth = first->month;
        records.playerFileDate = first->lastPlayDate;
    }
    const int64_t size = std::min<int64_t>(openFileSize(lock.file), kMarkLength);
    if (size > 0) records.closedMark = parseMark(readAt(lock.file, 0, size, kLocPlayerFile));
    if (fileExists(kHallOfFameText))
        records.lastHallOfFameMonth =
            lastEntryMonth(readWholeFile(disk, kHallOfFameText, kLocHallOfFame));
    return records;
}

void markMonthClosed(MonthLock& lock, int month) {
    char mark[16];
    std::snprintf(mark, sizeof mark, "%04d-%s\n", month / 12 % 10000, monthDigits(month).c_str());
    // Written over the old mark, then cut to length so that no longer content remains behind it.
    // The sync matters because maintainPlayerFile deletes the player file next, and the mark must
    // be on disk before that.
    writeAt(lock.file, 0, mark, kLocMaintenance);
    truncateFile(lock.file, static_cast<int64_t>(std::string_view(mark).size()), kLocMaintenance);
    syncFile(lock.file, kLocMaintenance);
}
