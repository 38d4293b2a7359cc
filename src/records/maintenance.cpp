/*
 * Closes a finished month: maintainPlayerFile looks under the shared month lock whether a close is
 * due, takes the exclusive lock and decides again, then enters the champion, hands on the saved
 * games, marks the month closed and deletes the player file. Each helper that opens the player
 * file closes it again before it returns, so none of their descriptors is left when the deletion
 * comes. The helpers leave the month lock to their caller.
 */
#include "records/maintenance.h"

#include <optional>

#include "platform/files.h"
#include "records/hall_of_fame.h"
#include "records/month_lock.h"
#include "records/player_file.h"
#include "records/records_locations.h"
#include "records/running_month.h"
#include "records/standings.h"

namespace {

// The best player of `month`, found by exact name; none when nobody scored.
std::optional<Champion> findChampion(FileOperations& disk, int month) {
    Standings standings = refreshStandings(disk, std::nullopt, false);
    // Written as a negated test so that a score that is not a number also counts as no champion.
    if (standings.entries.empty() || !(standings.entries[0].score > 0)) return std::nullopt;
    std::string wanted = trimTrailingSpaces(standings.entries[0].name);
    PlayerFile players;
    int32_t count = openPlayerFile(disk, players);
    std::optional<Champion> champion;
    for (int32_t i = 1; i <= count; ++i) {
        PlayerRecord record = readPlayerRecord(players, i);
        if (trimTrailingSpaces(record.name) != wanted) continue;
        // The stored name and score come from the record itself; a first match without a score
        // ends the search with no champion.
        if (record.bestScore > 0) champion = Champion{month, record.name, record.bestScore};
        break;
    }
    closePlayerFile(players);
    return champion;
}

void enterChampion(FileOperations& disk, const MaintenanceRequest& request, int month) {
    const std::optional<Champion> champion = findChampion(disk, month);
    if (!champion) return;
    appendChampion(disk, *champion, request.bbsName);
    for (const RuntimeError& failure :
         copyHallOfFame(disk, request.textCopyPath, request.ansiCopyPath))
        if (request.copyFailed) request.copyFailed(failure);
}

void carrySavedGames(FileOperations& disk, const MaintenanceRequest& request) {
    if (!request.carrySavedGame) return;
    PlayerFile players;
    int32_t count = openPlayerFile(disk, players);
    // readPlayerRecord drops its lock before it returns, so no record is locked while the callback
    // runs.
    for (int32_t i = 1; i <= count; ++i)
        request.carrySavedGame(readPlayerRecord(players, i).name, i);
    closePlayerFile(players);
}

std::optional<PlayerRecord> firstPlayerRecord(FileOperations& disk) {
    // openPlayerFile creates a missing file, so without this test a mere look would leave an empty
    // one behind.
    if (!fileExists(kPlayerFileName)) return std::nullopt;
    PlayerFile players;
    const std::optional<PlayerRecord> first =
        readFirstPlayerRecord(players, openPlayerFile(disk, players));
    closePlayerFile(players);
    return first;
}

}  // namespace

std::string playerFileMonth(FileOperations& disk) {
    const std::optional<PlayerRecord> first = firstPlayerRecord(disk);
    return first ? first->month : "";
}

MaintenanceOutcome maintainPlayerFile(FileOperations& disk, const MaintenanceRequest& request) {
    // A first look under the shared lock: a node that finds the work done never competes for
    // the exclusive lock with the nodes already playing the new month.
    MonthLock look = holdMonthLock(disk, MonthLockKind::UsePlayerFile);
    const bool due =
        decideRunningMonth(readMonthRecords(disk, look, firstPlayerRecord(disk)), request.now)
            .closeDue;
    // Let go before the exclusive lock is asked for: two nodes each keeping a shared lock while
    // waiting for the exclusive one would block each other.
    releaseMonthLock(look);
    if (!due) return MaintenanceOutcome::AlreadyDone;
    MonthLock monthLock = holdMonthLock(disk, MonthLockKind::Maintain);
    const MonthRecords records = readMonthRecords(disk, monthLock, firstPlayerRecord(disk));
    const RunningMonth running = decideRunningMonth(records, request.now);
    if (!running.closeDue) return MaintenanceOutcome::AlreadyDone;
    // A run cut short between the mark and the deletion leaves closedAlready set, so the next run
    // skips the champion and goes on to the deletion.
    if (!running.closedAlready) enterChampion(disk, request, running.month);
    carrySavedGames(disk, request);
    // Marked closed before the file goes: a node whose clock is behind then never opens the
    // month again, whenever this run is cut short.
    if (!records.closedMark || *records.closedMark < running.month)
        markMonthClosed(monthLock, running.month);
    if (fileExists(kPlayerFileName)) deleteFile(disk, kPlayerFileName, kLocMaintenance);
    releaseMonthLock(monthLock);
    return MaintenanceOutcome::Performed;
}
