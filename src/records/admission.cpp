// The whole admission holds the month lock shared (no maintenance can delete the file under
// it) and decides under it, once, the month it acts on; the caller's record is re-read under
// its exclusive lock before it is counted, and a new record is appended under the end-of-file
// lock after a last look for the caller among the records other nodes appended meanwhile.
#include "records/admission.h"

#include <limits>
#include <optional>

#include "platform/runtime_error.h"
#include "records/month_lock.h"
#include "records/player_file.h"
#include "records/record_dates.h"
#include "records/running_month.h"

namespace {

// Counters of a damaged record stop at the top instead of wrapping round.
int16_t plusOne(int16_t value) {
    return value == std::numeric_limits<int16_t>::max() ? value : static_cast<int16_t>(value + 1);
}

// The caller among records `from` to `to`; 0 when not there.
int32_t findCaller(PlayerFile& players, const std::string& playerKey, int32_t from, int32_t to) {
    for (int32_t i = from; i <= to; ++i)
        if (namesMatch(readPlayerRecord(players, i).name, playerKey)) return i;
    return 0;
}

bool resumesSavedSet(const AdmissionRequest& request, int32_t number) {
    return request.savedSetWaiting && request.savedSetWaiting(number);
}

// The day's count before this set, or nullopt at the daily maximum.
std::optional<int16_t> playsBefore(const PlayerRecord& record, const std::string& date,
                                   int gamesPerDay) {
    if (record.lastPlayDate != date) return int16_t{0};
    if (gamesPerDay <= record.todayPlays) return std::nullopt;
    return record.todayPlays;
}

AdmissionResult admitKnownCaller(PlayerFile& players, const AdmissionRequest& request,
                                 const LocalTime& today, int32_t number) {
    AdmissionResult result;
    PlayerRecord record = readPlayerRecordForUpdate(players, number);
    result.bestScore = record.bestScore;
    const int gamesPerDay = request.gamesPerDay(record, today.day);
    if (resumesSavedSet(request, number)) {
        releasePlayerRecord(players);
    } else {
        const std::string date = storedDateText(today);
        const std::optional<int16_t> before = playsBefore(record, date, gamesPerDay);
        if (!before) {
            releasePlayerRecord(players);
            result.outcome = AdmissionOutcome::DailyMaximum;
            return result;
        }
        record.lastPlayDate = date;
        record.todayPlays = plusOne(*before);
        record.monthPlays = plusOne(record.monthPlays);
        writePlayerRecord(players, number, record);
        result.counted = true;
    }
    result.outcome = AdmissionOutcome::Admitted;
    result.recordNumber = static_cast<int16_t>(number);
    result.playerFileMonth = readPlayerRecord(players, 1).month;
    return result;
}

// Record count + 1, chosen and written under the end-of-file lock, in the month of the file's
// record 1 when another node has just written one. No daily check for a new record; the
// carry-over rule sees it once it is written. A set that resumes one carried over from the
// month before was counted then: the new record starts with no plays.
AdmissionResult appendNewCaller(PlayerFile& players, const AdmissionRequest& request,
                                const LocalTime& today, const std::string& month, int32_t count) {
    const std::string fileMonth = count == 0 ? month : readPlayerRecord(players, 1).month;
    PlayerRecord record = newCallerRecord(request.playerKey, fileMonth, today);
    const bool counted = !resumesSavedSet(request, count + 1);
    if (!counted) {
        record.monthPlays = 0;
        record.todayPlays = 0;
    }
    const int32_t number = appendPlayerRecord(players, count, record);
    closePlayerFile(players);
    request.gamesPerDay(record, today.day);
    return AdmissionResult{AdmissionOutcome::Admitted, static_cast<int16_t>(number), std::nullopt,
                           fileMonth, counted};
}

}  // namespace

PlayerRecord newCallerRecord(const std::string& playerKey, const std::string& month,
                             const LocalTime& today) {
    PlayerRecord record;
    record.month = month;
    record.name = padRight(playerKey, kPlayerNameLength);
    record.bestScore = 0;
    record.monthPlays = 1;
    record.lastPlayDate = storedDateText(today);
    record.todayPlays = 1;
    return record;
}

AdmissionResult admitGameSet(FileOperations& disk, const AdmissionRequest& request) {
    MonthLock monthLock = holdMonthLock(disk, MonthLockKind::UsePlayerFile);
    PlayerFile players;
    const int32_t scanned = openPlayerFile(disk, players);
    // Without the maintenance the file never closes and each record takes its clock's month.
    RunningMonth running{.month = monthNumber(request.today)};
    if (request.monthlyMaintenance) {
        running = decideRunningMonth(
            readMonthRecords(disk, monthLock, readFirstPlayerRecord(players, scanned)),
            request.today);
        if (running.closeDue) {
            closePlayerFile(players);
            return AdmissionResult{AdmissionOutcome::MaintenanceDue, 0, {}, {}};
        }
    }
    const LocalTime today = actingDate(running, request.today);
    int32_t number = findCaller(players, request.playerKey, 1, scanned);
    if (number == 0) {
        lockPlayerFileEnd(players);
        const int32_t count = playerRecordCount(players);
        // Another node may have appended this caller since the scan.
        number = findCaller(players, request.playerKey, scanned + 1, count);
        if (number == 0)
            return appendNewCaller(players, request, today, monthDigits(running.month), count);
        unlockPlayerFileEnd(players);
    }
    AdmissionResult result = admitKnownCaller(players, request, today, number);
    closePlayerFile(players);
    return result;
}
