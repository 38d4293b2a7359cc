#include "records/standings.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/text.h"
#include "records/admission.h"
#include "records/best_score.h"
#include "records/month_lock.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "records/running_month.h"

namespace {

StandingEntry entryOf(const PlayerRecord& record) {
    return StandingEntry{record.name, record.bestScore, record.lastPlayDate, record.monthPlays};
}

// The caller's record is re-read under its exclusive lock, so the best score
// lands on the counts another node may just have written.
PlayerRecord recordAsStored(PlayerFile& players, int32_t number,
                            const std::optional<BestScoreUpdate>& update, bool& stored) {
    PlayerRecord record = readPlayerRecord(players, number);
    if (!update || !namesMatch(record.name, update->playerKey)) return record;
    record = readPlayerRecordForUpdate(players, number);
    stored = true;
    return storeBestScore(players, number, record, update->hiScore);
}

// The records other nodes appended since the scan, then, when the caller is still not among
// them, the caller's record in the month the files give; all under the end-of-file lock.
void enterLateCaller(FileOperations& disk, PlayerFile& players, MonthLock& monthLock,
                     const BestScoreUpdate& update, int32_t scanned, Standings& standings) {
    lockPlayerFileEnd(players);
    const int32_t count = playerRecordCount(players);
    bool stored = false;
    for (int32_t i = scanned + 1; i <= count; ++i)
        standings.entries.push_back(entryOf(recordAsStored(players, i, update, stored)));
    if (!stored) {
        const std::optional<PlayerRecord> first = readFirstPlayerRecord(players, count);
        const RunningMonth running =
            decideRunningMonth(readMonthRecords(disk, monthLock, first), update.today);
        PlayerRecord record =
            newCallerRecord(update.playerKey, first ? first->month : monthDigits(running.month),
                            actingDate(running, update.today));
        record.bestScore = update.hiScore > 0 ? update.hiScore : 0;
        appendPlayerRecord(players, count, record);
        standings.entries.push_back(entryOf(record));
    }
    unlockPlayerFileEnd(players);
}

}  // namespace

Standings refreshStandings(FileOperations& disk, const std::optional<BestScoreUpdate>& update,
                           bool holdLock) {
    MonthLock monthLock;
    if (holdLock) monthLock = holdMonthLock(disk, MonthLockKind::UsePlayerFile);
    PlayerFile players;
    int32_t count = openPlayerFile(disk, players);
    Standings standings;
    standings.entries.reserve(static_cast<size_t>(count));
    bool stored = false;
    for (int32_t i = 1; i <= count; ++i) {
        standings.entries.push_back(entryOf(recordAsStored(players, i, update, stored)));
    }
    if (update && update->admitted && !stored)
        enterLateCaller(disk, players, monthLock, *update, count, standings);
    if (playerRecordCount(players) > 0) standings.month = readPlayerRecord(players, 1).month;
    closePlayerFile(players);
    if (holdLock) releaseMonthLock(monthLock);
    // The bubble sort of old swapped only on a strictly lower score: a stable sort.
    std::stable_sort(
        standings.entries.begin(), standings.entries.end(),
        [](const StandingEntry& a, const StandingEntry& b) { return a.score > b.score; });
    return standings;
}

size_t listedEntries(const Standings& standings) {
    size_t i = 0;
    for (const StandingEntry& entry : standings.entries) {
        if (entry.name.rfind("..", 0) == 0 || entry.score == 0) break;
        ++i;
    }
    return i;
}

std::string topPlayerLine(const StandingEntry& entry) {
    return printableName(entry.name) + "  " + padLeft(numberText(entry.score), 7) +
           std::string(6, ' ') + printableName(entry.date);
}
