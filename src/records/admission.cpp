// The whole admission holds the month lock shared (no maintenance can
// delete the file under it); the caller's record is re-read under its exclusive lock before
// it is counted, and a new record is appended under the end-of-file lock after a last look
// for the caller among the records other nodes appended meanwhile.
#include "records/admission.h"

#include <limits>

#include "platform/runtime_error.h"
#include "records/month_lock.h"
#include "records/player_file.h"
#include "records/record_dates.h"
#include "records/record_locations.h"

namespace {

// Counters of a damaged record stop at the top instead of wrapping round.
int16_t plusOne(int16_t value) {
    return value == std::numeric_limits<int16_t>::max() ? value : static_cast<int16_t>(value + 1);
}

struct Search {
    int32_t number = 0;         // the caller's record; 0 = not found
    bool monthChanged = false;  // record 1 belongs to another month
};

// The caller among records `from` to `to`, stopping at record 1 of another month.
Search findCaller(PlayerFile& players, const AdmissionRequest& request, int32_t from, int32_t to) {
    std::string month = monthText(request.today);
    for (int32_t i = from; i <= to; ++i) {
        PlayerRecord record = readPlayerRecord(players, i);
        if (i == 1 && request.monthlyMaintenance && record.month != month) return {0, true};
        if (namesMatch(record.name, request.playerKey)) return {i, false};
    }
    return {};
}

AdmissionResult admitKnownCaller(PlayerFile& players, const AdmissionRequest& request,
                                 int32_t number) {
    AdmissionResult result;
    PlayerRecord record = readPlayerRecordForUpdate(players, number);
    result.bestScore = record.bestScore;
    const int gamesPerDay = request.gamesPerDay(record);
    std::string today = storedDateText(request.today);
    if (record.lastPlayDate == today) {
        if (gamesPerDay <= record.todayPlays) {
            releasePlayerRecord(players);
            result.outcome = AdmissionOutcome::DailyMaximum;
            return result;
        }
        record.todayPlays = plusOne(record.todayPlays);
    } else {
        record.lastPlayDate = today;
        record.todayPlays = 1;
    }
    record.monthPlays = plusOne(record.monthPlays);
    writePlayerRecord(players, number, record);
    result.outcome = AdmissionOutcome::Admitted;
    result.recordNumber = static_cast<int16_t>(number);
    result.playerFileMonth = readPlayerRecord(players, 1).month;
    return result;
}

PlayerRecord newCallerRecord(const AdmissionRequest& request) {
    PlayerRecord record;
    record.month = monthText(request.today);
    record.name = padRight(request.playerKey, kPlayerNameLength);
    record.bestScore = 0;
    record.monthPlays = 1;
    record.lastPlayDate = storedDateText(request.today);
    record.todayPlays = 1;
    return record;
}

// Record count + 1, chosen and written under the end-of-file lock. No daily check for a new
// record; the carry-over rule sees it once it is written.
AdmissionResult appendNewCaller(PlayerFile& players, const AdmissionRequest& request,
                                int32_t count) {
    if (count >= kMaxPlayerRecords)
        throw RuntimeError{kErrBadRecordNumber, kRecLocPlayerFileNew,
                           "the player file LEXIDIE.USR is full (" +
                               std::to_string(kMaxPlayerRecords) + " callers)"};
    PlayerRecord record = newCallerRecord(request);
    writePlayerRecord(players, count + 1, record);
    std::string fileMonth = count == 0 ? record.month : readPlayerRecord(players, 1).month;
    closePlayerFile(players);
    request.gamesPerDay(record);
    return AdmissionResult{AdmissionOutcome::Admitted, static_cast<int16_t>(count + 1),
                           std::nullopt, fileMonth};
}

}  // namespace

AdmissionResult admitGameSet(const AdmissionRequest& request) {
    MonthLock monthLock = holdMonthLock(MonthLockKind::UsePlayerFile);
    PlayerFile players;
    int32_t scanned = openPlayerFile(players);
    Search found = findCaller(players, request, 1, scanned);
    if (!found.monthChanged && found.number == 0) {
        lockPlayerFileEnd(players);
        int32_t count = playerRecordCount(players);
        // Another node may have appended this caller since the scan.
        found = findCaller(players, request, scanned + 1, count);
        if (!found.monthChanged && found.number == 0) {
            return appendNewCaller(players, request, count);
        }
        unlockPlayerFileEnd(players);
    }
    AdmissionResult result = found.monthChanged
                                 ? AdmissionResult{AdmissionOutcome::MaintenanceDue, 0, {}, {}}
                                 : admitKnownCaller(players, request, found.number);
    closePlayerFile(players);
    return result;
}
