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
std::optional<Champion> findChampion(int month) {
    Standings standings = refreshStandings(std::nullopt, false);
    if (standings.entries.empty() || !(standings.entries[0].score > 0)) return std::nullopt;
    std::string wanted = trimTrailingSpaces(standings.entries[0].name);
    PlayerFile players;
    int32_t count = openPlayerFile(players);
    std::optional<Champion> champion;
    for (int32_t i = 1; i <= count; ++i) {
        PlayerRecord record = readPlayerRecord(players, i);
        if (trimTrailingSpaces(record.name) != wanted) continue;
        if (record.bestScore > 0) champion = Champion{month, record.name, record.bestScore};
        break;
    }
    closePlayerFile(players);
    return champion;
}

void enterChampion(const MaintenanceRequest& request, int month) {
    const std::optional<Champion> champion = findChampion(month);
    if (!champion) return;
    appendChampion(*champion, request.bbsName);
    for (const RuntimeError& failure : copyHallOfFame(request.textCopyPath, request.ansiCopyPath))
        if (request.copyFailed) request.copyFailed(failure);
}

void carrySavedGames(const MaintenanceRequest& request) {
    if (!request.carrySavedGame) return;
    PlayerFile players;
    int32_t count = openPlayerFile(players);
    for (int32_t i = 1; i <= count; ++i)
        request.carrySavedGame(readPlayerRecord(players, i).name, i);
    closePlayerFile(players);
}

std::optional<PlayerRecord> firstPlayerRecord() {
    if (!fileExists(kPlayerFileName)) return std::nullopt;
    PlayerFile players;
    const std::optional<PlayerRecord> first =
        readFirstPlayerRecord(players, openPlayerFile(players));
    closePlayerFile(players);
    return first;
}

}  // namespace

std::string playerFileMonth() {
    const std::optional<PlayerRecord> first = firstPlayerRecord();
    return first ? first->month : "";
}

MaintenanceOutcome maintainPlayerFile(const MaintenanceRequest& request) {
    // A first look under the shared lock: a node that finds the work done never competes for
    // the exclusive lock with the nodes already playing the new month.
    MonthLock look = holdMonthLock(MonthLockKind::UsePlayerFile);
    const bool due =
        decideRunningMonth(readMonthRecords(look, firstPlayerRecord()), request.now).closeDue;
    releaseMonthLock(look);
    if (!due) return MaintenanceOutcome::AlreadyDone;
    MonthLock monthLock = holdMonthLock(MonthLockKind::Maintain);
    const MonthRecords records = readMonthRecords(monthLock, firstPlayerRecord());
    const RunningMonth running = decideRunningMonth(records, request.now);
    if (!running.closeDue) return MaintenanceOutcome::AlreadyDone;
    if (!running.closedAlready) enterChampion(request, running.month);
    carrySavedGames(request);
    // Marked closed before the file goes: a node whose clock is behind then never opens the
    // month again, whenever this run is cut short.
    if (!records.closedMark || *records.closedMark < running.month)
        markMonthClosed(monthLock, running.month);
    if (fileExists(kPlayerFileName)) deleteFile(kPlayerFileName, kLocMaintenance);
    releaseMonthLock(monthLock);
    return MaintenanceOutcome::Performed;
}
