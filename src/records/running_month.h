// The month the player file stands for, decided from what the files say, not from one node's
// clock alone: nodes sharing a door folder never agree to the second, and a node whose clock
// is behind must neither close the month another node has opened nor open again one that is
// closed.
//
// The files say two things. The player file's record 1 carries the month of its file ("MM")
// and the date of its last game set ("MM-DD-YY"), which gives the month its year. LEXIDIE.LCK,
// the month lock's file, holds the last month closed as "YYYY-MM", written by the maintenance
// before it deletes the player file; the hall of fame's last entry ("MM/YY") also tells a
// month closed, for a lock file from before this was kept. A month counts as closed when
// either says so. A two-digit year is the latest one that puts its month no more than one
// month after the clock's.
//
// The rule, for a node whose clock says C:
// - A player file with records belongs to record 1's month of the year its date gives, however
//   long ago: a door left unplayed for months closes its last month once, under its own month
//   and year. A record 1 whose month or date cannot be read belongs to the month before C.
// - An empty player file begins the later of C and the month after the last one closed.
// - The file's month is closed only once the closing node's clock is kMonthCloseGraceSeconds
//   past its end, so that a node whose clock runs ahead does not close the month under nodes
//   whose clocks still run it; a node whose clock is behind never closes.
// - A month marked closed more than a month after the clock's is not believed (the mark of a
//   host whose clock was set to a wrong year).
// - A file whose month is closed already (a maintenance cut short after it marked the month)
//   is closed again at once; one whose month the hall of fame names (cut short after the
//   entry) is closed again too, its entry not repeated.
#pragma once

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/file_operations.h"
#include "records/player_record.h"

struct MonthLock;

inline constexpr int kMonthCloseGraceSeconds = 60;

// Months counted from year 0: year * 12 + month - 1.
int monthNumber(const LocalTime& when);
// "MM" of a month number.
std::string monthDigits(int month);

// What the files say, read under the month lock.
struct MonthRecords {
    std::string playerFileMonth;      // record 1's "MM"; "" while the file has no records
    std::string playerFileDate;       // record 1's last-play date, "MM-DD-YY"
    std::optional<int> closedMark;    // LEXIDIE.LCK's last month closed
    std::string lastHallOfFameMonth;  // "MM/YY" of the hall of fame's last entry, or ""
};

struct RunningMonth {
    int month = 0;               // the month number the node acts on
    bool closeDue = false;       // the monthly maintenance must close it first
    bool closedAlready = false;  // marked closed before: its champion is entered already
};

RunningMonth decideRunningMonth(const MonthRecords& records, const LocalTime& now);
// The date the node acts on: its clock's, or the running month's first or last moment when its
// clock stands outside that month, so every date a month's file holds lies in that month.
LocalTime actingDate(const RunningMonth& running, const LocalTime& now);

// LEXIDIE.LCK and the hall of fame, with record 1 (none while the file has no records) read by
// the caller.
MonthRecords readMonthRecords(FileOperations& disk, MonthLock& lock,
                              const std::optional<PlayerRecord>& first);
// Marks `month` closed in LEXIDIE.LCK (held exclusive) and makes it durable.
void markMonthClosed(MonthLock& lock, int month);
