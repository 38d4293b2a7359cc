// The month a node acts on, from what the files say and its own clock.
#include "records/running_month.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "records/admission.h"
#include "records/hall_of_fame.h"
#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_fixture.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

LocalTime at(int year, int month, int dayOfMonth, int hour, int minute, int second) {
    return LocalTime{year, month, dayOfMonth, hour, minute, second, 0};
}

// Counts months without a gap at the year's end: December 2026 is 24323 and January 2027 is 24324.
// Dividing by 12 gives the year back, and the remainder plus 1 the month. Written out here so that
// the expected values do not come from the code under test.
int month(int year, int monthOfYear) {
    return year * 12 + monthOfYear - 1;
}

TEST(RunningMonth, DecidedFromTheFilesWhateverTheNodesClock) {
    // Ten seconds before February ends, for a node that still sees the old month while others are
    // in March.
    const LocalTime behind = at(2026, 2, 28, 23, 59, 50);
    struct Case {
        const char* name;
        MonthRecords records;
        LocalTime now;
        int running;
        // The running month must be closed before anyone plays on. It is a separate answer from
        // the month itself, which stays the old one until the close is done.
        bool closeDue;
        // True when the lock file's mark names the running month. An entry in the hall of fame
        // alone makes the close due but leaves this false.
        bool closedAlready;
    };
    const std::optional<int> none;
    // The date gives the year and the file's month is placed next to it: month 01 with date
    // 12-31-26 is January 2027, and month 12 with 01-01-27 is December 2026. If record 1 has no
    // readable month or date, the file is taken for the month before the clock's and is due, so on
    // 14 March 2026 it counts as February. With no records the clock's month runs, unless that
    // month is already closed: a February clock with February marked gives March.
    const Case cases[] = {
        {"this month's file",
         {"03", "03-10-26", none, ""},
         day(2026, 3, 14),
         month(2026, 3),
         false,
         false},
        {"last month's file",
         {"02", "02-20-26", none, ""},
         day(2026, 3, 1),
         month(2026, 2),
         true,
         false},
        {"a clock just past midnight leaves it to the others",
         {"02", "02-28-26", none, ""},
         at(2026, 3, 1, 0, 0, 59),
         month(2026, 2),
         false,
         false},
        {"a minute past midnight it closes",
         {"02", "02-28-26", none, ""},
         at(2026, 3, 1, 0, 1, 0),
         month(2026, 2),
         true,
         false},
        {"a clock behind plays the month another node opened",
         {"03", "03-01-26", month(2026, 2), ""},
         behind,
         month(2026, 3),
         false,
         false},
        {"the same without a mark",
         {"03", "03-01-26", none, ""},
         behind,
         month(2026, 3),
         false,
         false},
        {"behind across the year",
         {"01", "01-01-27", none, ""},
         at(2026, 12, 31, 23, 59, 50),
         month(2027, 1),
         false,
         false},
        {"ahead across the year",
         {"12", "12-31-26", none, ""},
         at(2027, 1, 1, 0, 5, 0),
         month(2026, 12),
         true,
         false},
        {"first call months later",
         {"12", "12-05-26", none, ""},
         day(2027, 2, 10),
         month(2026, 12),
         true,
         false},
        {"first call eleven months later: not taken for a month begun by a clock ahead",
         {"02", "02-20-26", none, ""},
         day(2027, 1, 4),
         month(2026, 2),
         true,
         false},
        {"first call a year later: not taken for this month",
         {"02", "02-20-26", none, ""},
         day(2027, 2, 10),
         month(2026, 2),
         true,
         false},
        {"a year after a March was closed, this March runs",
         {"03", "03-02-27", month(2026, 3), ""},
         day(2027, 3, 5),
         month(2027, 3),
         false,
         false},
        {"a date a node behind wrote at the year's end",
         {"01", "12-31-26", none, ""},
         day(2027, 1, 14),
         month(2027, 1),
         false,
         false},
        {"a date a node ahead wrote at the year's end",
         {"12", "01-01-27", none, ""},
         day(2027, 1, 14),
         month(2026, 12),
         true,
         false},
        {"the last month of a century",
         {"12", "12-31-99", none, ""},
         day(2000, 1, 2),
         month(1999, 12),
         true,
         false},
        {"no records, nothing closed", {"", "", none, ""}, behind, month(2026, 2), false, false},
        {"no records after the close: a clock behind opens the next month",
         {"", "", month(2026, 2), ""},
         behind,
         month(2026, 3),
         false,
         false},
        {"the hall of fame tells the close where the lock file does not",
         {"", "", none, "02/26"},
         behind,
         month(2026, 3),
         false,
         false},
        {"an old hall of fame does not hold the clock back",
         {"", "", month(2025, 11), "10/25"},
         day(2026, 3, 1),
         month(2026, 3),
         false,
         false},
        {"cut short after the mark: closed again, even by a clock behind",
         {"02", "02-27-26", month(2026, 2), ""},
         behind,
         month(2026, 2),
         true,
         true},
        {"cut short after the entry: closed again, entry kept",
         {"02", "02-27-26", month(2026, 1), "02/26"},
         behind,
         month(2026, 2),
         true,
         false},
        {"a mark from a clock years ahead is not believed",
         {"03", "03-10-26", month(2099, 1), ""},
         day(2026, 3, 14),
         month(2026, 3),
         false,
         false},
        {"nor when the file is empty",
         {"", "", month(2099, 1), ""},
         day(2026, 3, 14),
         month(2026, 3),
         false,
         false},
        {"record 1 without a month",
         {"X1", "03-10-26", none, ""},
         day(2026, 3, 14),
         month(2026, 2),
         true,
         false},
        {"record 1 with a date that cannot be read",
         {"03", "03-1x-26", none, ""},
         day(2026, 3, 14),
         month(2026, 2),
         true,
         false},
        {"record 1 with a blank date",
         {"03", "        ", none, ""},
         day(2026, 3, 14),
         month(2026, 2),
         true,
         false},
    };
    // The checks do not stop at a failure, so one run lists every row that is wrong, by its name.
    for (const Case& c : cases) {
        const RunningMonth running = decideRunningMonth(c.records, c.now);
        EXPECT_EQ(running.month, c.running) << c.name;
        EXPECT_EQ(running.closeDue, c.closeDue) << c.name;
        EXPECT_EQ(running.closedAlready, c.closedAlready) << c.name;
    }
}

// Lets the calendar work out the length, so February needs no case of its own: 24313 is 2026/2 and
// gives 28.
int lastDayOf(int monthNumber) {
    using namespace std::chrono;
    const year_month_day_last last{year{monthNumber / 12} / (monthNumber % 12 + 1) /
                                   std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

// "MM" and "YY" of a month number.
std::string mm(int monthNumber) {
    return twoDigits(monthNumber % 12 + 1);
}
// Drops the century as the files do: 24313 / 12 is 2026, and % 100 leaves 26.
std::string yy(int monthNumber) {
    return twoDigits(monthNumber / 12 % 100);
}

// What the files say of the month before the file's, or of the file's own (a maintenance cut
// short), beside a player file of each month of a year, against clocks mid-month 0 to 25
// months later and a minute either side of the month's end.
TEST(RunningMonth, TheFilesMonthAndYearAgainstTheClocks) {
    struct Closed {
        const char* name;
        // An offset, so one list serves all twelve file months: -1 is the month before the file's,
        // 0 the file's own, and no value means that nothing is recorded.
        std::optional<int> mark;  // months from the file's month
        std::optional<int> entry;
    };
    // The first four rows are ordinary states and must not change the answer. The last two are a
    // close cut short, which is due again whatever the clock says.
    const Closed closes[] = {
        {"nothing closed", std::nullopt, std::nullopt},
        {"the month before marked", -1, std::nullopt},
        {"the month before in the hall of fame", std::nullopt, -1},
        {"the month before marked and entered", -1, -1},
        {"the file's month marked", 0, -1},
        {"the file's month entered", -1, 0},
    };
    struct Moment {
        std::string name;
        LocalTime now;
        bool pastItsEnd;  // the file's month ended a minute or more before
    };
    // A full year brings in both turns: the month before January 2026 is December 2025, and the
    // one after December 2026 is January 2027.
    for (int fileMonth = month(2026, 1); fileMonth <= month(2026, 12); ++fileMonth) {
        std::vector<Moment> moments;
        // After 12 months the clock shows the same month of the year as the file, so the year
        // alone tells them apart; 11 and 13 are its neighbours. The 15th keeps these moments away
        // from the month's edges.
        for (int gap : {0, 1, 2, 11, 12, 13, 25}) {
            const int clock = fileMonth + gap;
            moments.push_back({std::to_string(gap) + " months later",
                               day(clock / 12, clock % 12 + 1, 15), gap > 0});
        }
        const int next = fileMonth + 1;
        moments.push_back({"60 s before its end",
                           at(fileMonth / 12, fileMonth % 12 + 1, lastDayOf(fileMonth), 23, 59, 0),
                           false});
        // The month is over, but its first minute of grace is not, so the close is not due yet.
        // One second later, in the next moment, it is.
        moments.push_back({"59 s past its end", at(next / 12, next % 12 + 1, 1, 0, 0, 59), false});
        moments.push_back({"60 s past its end", at(next / 12, next % 12 + 1, 1, 0, 1, 0), true});
        // The file another node opened, seen by a clock still in the month before.
        const int before = fileMonth - 1;
        moments.push_back({"a clock 60 s behind its start",
                           at(before / 12, before % 12 + 1, lastDayOf(before), 23, 59, 0), false});
        for (const Moment& moment : moments) {
            // Each moment meets each state of the files: 11 moments and 6 states for 12 months
            // make 792 decisions.
            for (const Closed& closed : closes) {
                SCOPED_TRACE(mm(fileMonth) + "/" + yy(fileMonth) + ", " + moment.name + ", " +
                             closed.name);
                MonthRecords records;
                records.playerFileMonth = mm(fileMonth);
                // The first of the file's own month, so month and date agree here; the table above
                // has the rows where they differ.
                records.playerFileDate = mm(fileMonth) + "-01-" + yy(fileMonth);
                if (closed.mark) records.closedMark = fileMonth + *closed.mark;
                if (closed.entry) {
                    // For January 2026 and -1 this is 24311, which reads 12/25 in the hall of
                    // fame.
                    const int entered = fileMonth + *closed.entry;
                    records.lastHallOfFameMonth = mm(entered) + "/" + yy(entered);
                }
                const RunningMonth running = decideRunningMonth(records, moment.now);
                // The file decides the running month in all of these cases; neither the clock nor
                // an earlier close moves it.
                EXPECT_EQ(running.month, fileMonth);
                // An optional without a value never equals 0, so the rows with nothing recorded
                // need no check of their own.
                EXPECT_EQ(running.closeDue,
                          moment.pastItsEnd || closed.mark == 0 || closed.entry == 0);
                EXPECT_EQ(running.closedAlready, closed.mark == 0);
            }
        }
    }
}

// A clock outside the running month is moved to that month's nearer end: its last second when the
// clock is ahead, its first when it is behind. A time inside the month is kept to the second. This
// way a date written to the file never names a month other than the file's.
TEST(RunningMonth, TheDateActedOnLiesInTheRunningMonth) {
    const RunningMonth february{.month = month(2026, 2)};
    const RunningMonth march{.month = month(2026, 3)};
    const RunningMonth december{.month = month(2026, 12)};
    const LocalTime ahead = at(2026, 3, 1, 0, 0, 30);
    const LocalTime behind = at(2026, 2, 28, 23, 59, 50);
    // March 2024 against a running February gives the 29th, so the last day must come from the
    // calendar of that year.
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
    // Held from the first read to the last, because reading the records and marking the close both
    // work through this lock.
    MonthLock lock = holdMonthLock(disk, MonthLockKind::Maintain);
    // Handed straight to readMonthRecords; no player file is written in this test.
    const PlayerRecord first = makeRecord("OWL", 5, 1, "02-03-26", 1, "02");
    EXPECT_EQ(readMonthRecords(disk, lock, first).closedMark, std::nullopt);
    // The board name in the header starts like an entry's label. Of the two real entries below it,
    // December 2025 and January 2026, the later one must be returned.
    writeFile(kHallOfFameText, plainHallOfFameHeader("01/26  IS NOT AN ENTRY") +
                                   plainHallOfFameEntry({month(2025, 12), "OWL", 5}) +
                                   plainHallOfFameEntry({month(2026, 1), "FOX", 7}));
    markMonthClosed(lock, month(2026, 1));
    const MonthRecords records = readMonthRecords(disk, lock, first);
    EXPECT_EQ(records.playerFileMonth, "02");
    EXPECT_EQ(records.playerFileDate, "02-03-26");
    EXPECT_EQ(records.closedMark, month(2026, 1));
    EXPECT_EQ(records.lastHallOfFameMonth, "01/26");
    // Without a first record the month is empty, which the decision takes as a file with no
    // records.
    EXPECT_EQ(readMonthRecords(disk, lock, std::nullopt).playerFileMonth, "");
    releaseMonthLock(lock);
    // The month number is stored as year and month in readable form, on a line of its own.
    EXPECT_EQ(readFile(kMonthLockFileName), "2026-01\n");
}

}  // namespace
