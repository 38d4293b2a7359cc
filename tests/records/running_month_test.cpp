// The month a node acts on, from what the files say and its own clock.
#include "records/running_month.h"

#include <gtest/gtest.h>

#include "records/admission.h"
#include "records/hall_of_fame.h"
#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_fixture.h"

namespace {

LocalTime at(int year, int month, int dayOfMonth, int hour, int minute, int second) {
    return LocalTime{year, month, dayOfMonth, hour, minute, second, 0};
}

int month(int year, int monthOfYear) {
    return year * 12 + monthOfYear - 1;
}

TEST(RunningMonth, DecidedFromTheFilesWhateverTheNodesClock) {
    const LocalTime behind = at(2026, 2, 28, 23, 59, 50);
    struct Case {
        const char* name;
        MonthRecords records;
        LocalTime now;
        int running;
        bool closeDue;
        bool closedAlready;
    };
    const std::optional<int> none;
    const Case cases[] = {
        {"this month's file", {"03", none, ""}, day(2026, 3, 14), month(2026, 3), false, false},
        {"last month's file", {"02", none, ""}, day(2026, 3, 1), month(2026, 2), true, false},
        {"a clock just past midnight leaves it to the others",
         {"02", none, ""},
         at(2026, 3, 1, 0, 0, 59),
         month(2026, 2),
         false,
         false},
        {"a minute past midnight it closes",
         {"02", none, ""},
         at(2026, 3, 1, 0, 1, 0),
         month(2026, 2),
         true,
         false},
        {"a clock behind plays the month another node opened",
         {"03", month(2026, 2), ""},
         behind,
         month(2026, 3),
         false,
         false},
        {"the same without a mark", {"03", none, ""}, behind, month(2026, 3), false, false},
        {"behind across the year",
         {"01", none, ""},
         at(2026, 12, 31, 23, 59, 50),
         month(2027, 1),
         false,
         false},
        {"ahead across the year",
         {"12", none, ""},
         at(2027, 1, 1, 0, 5, 0),
         month(2026, 12),
         true,
         false},
        {"first call months later",
         {"12", none, ""},
         day(2027, 2, 10),
         month(2026, 12),
         true,
         false},
        {"a year after a March was closed, this March runs",
         {"03", month(2026, 3), ""},
         day(2027, 3, 5),
         month(2027, 3),
         false,
         false},
        {"no records, nothing closed", {"", none, ""}, behind, month(2026, 2), false, false},
        {"no records after the close: a clock behind opens the next month",
         {"", month(2026, 2), ""},
         behind,
         month(2026, 3),
         false,
         false},
        {"the hall of fame tells the close where the lock file does not",
         {"", none, "02/26"},
         behind,
         month(2026, 3),
         false,
         false},
        {"an old hall of fame does not hold the clock back",
         {"", month(2025, 11), "10/25"},
         day(2026, 3, 1),
         month(2026, 3),
         false,
         false},
        {"cut short after the mark: closed again, even by a clock behind",
         {"02", month(2026, 2), ""},
         behind,
         month(2026, 2),
         true,
         true},
        {"cut short after the entry: closed again, entry kept",
         {"02", month(2026, 1), "02/26"},
         behind,
         month(2026, 2),
         true,
         false},
        {"a mark from a clock years ahead is not believed",
         {"03", month(2099, 1), ""},
         day(2026, 3, 14),
         month(2026, 3),
         false,
         false},
        {"nor when the file is empty",
         {"", month(2099, 1), ""},
         day(2026, 3, 14),
         month(2026, 3),
         false,
         false},
        {"record 1 without a month",
         {"X1", none, ""},
         day(2026, 3, 14),
         month(2026, 2),
         true,
         false},
    };
    for (const Case& c : cases) {
        const RunningMonth running = decideRunningMonth(c.records, c.now);
        EXPECT_EQ(running.month, c.running) << c.name;
        EXPECT_EQ(running.closeDue, c.closeDue) << c.name;
        EXPECT_EQ(running.closedAlready, c.closedAlready) << c.name;
    }
}

TEST(RunningMonth, TheDateActedOnLiesInTheRunningMonth) {
    const RunningMonth february{.month = month(2026, 2)};
    const RunningMonth march{.month = month(2026, 3)};
    const RunningMonth december{.month = month(2026, 12)};
    const LocalTime ahead = at(2026, 3, 1, 0, 0, 30);
    const LocalTime behind = at(2026, 2, 28, 23, 59, 50);
    struct Case {
        RunningMonth running;
        LocalTime now;
        std::string date;
    } cases[] = {
        {february, ahead, "02-28-2026 23:59:59"},
        {march, behind, "03-01-2026 00:00:00"},
        {march, ahead, "03-01-2026 00:00:30"},
        {december, at(2027, 1, 1, 0, 0, 5), "12-31-2026 23:59:59"},
        {RunningMonth{.month = month(2024, 2)}, at(2024, 3, 1, 0, 0, 1), "02-29-2024 23:59:59"},
    };
    for (const Case& c : cases) {
        const LocalTime acted = actingDate(c.running, c.now);
        EXPECT_EQ(clockDateText(acted) + " " + clockTimeText(acted), c.date);
    }
}

class MonthFiles : public RecordsTest {};

// The close is marked in LEXIDIE.LCK; the last hall-of-fame entry is found past any header.
TEST_F(MonthFiles, TheMarkAndTheLastEntryAreReadBack) {
    MonthLock lock = holdMonthLock(MonthLockKind::Maintain);
    EXPECT_EQ(readMonthRecords(lock, "02").closedMark, std::nullopt);
    writeFile(kHallOfFameText,
              plainHallOfFameHeader("01/26  IS NOT AN ENTRY") +
                  plainHallOfFameEntry({"12", "OWL", 5, "12-01-25"}, day(2026, 1, 1)) +
                  plainHallOfFameEntry({"01", "FOX", 7, "01-03-26"}, day(2026, 2, 1)));
    markMonthClosed(lock, month(2026, 1));
    const MonthRecords records = readMonthRecords(lock, "02");
    EXPECT_EQ(records.playerFileMonth, "02");
    EXPECT_EQ(records.closedMark, month(2026, 1));
    EXPECT_EQ(records.lastHallOfFameMonth, "01/26");
    releaseMonthLock(lock);
    EXPECT_EQ(readFile(kMonthLockFileName), "2026-01\n");
}

}  // namespace
