#include "records/maintenance.h"

#include <optional>

#include "platform/files.h"
#include "records/hall_of_fame.h"
#include "records/month_lock.h"
#include "records/player_file.h"
#include "records/record_dates.h"
#include "records/record_locations.h"
#include "records/standings.h"

namespace {

bool monthEnded(const LocalTime& now) {
    std::string month = playerFileMonth();
    return !month.empty() && month != monthText(now);
}

// The record of the best player, found by exact name; none when nobody scored.
std::optional<Champion> findChampion() {
    Standings standings = refreshStandings(std::nullopt, false);
    if (standings.entries.empty() || !(standings.entries[0].score > 0)) return std::nullopt;
    std::string wanted = trimTrailingSpaces(standings.entries[0].name);
    PlayerFile players;
    int32_t count = openPlayerFile(players);
    std::optional<Champion> champion;
    for (int32_t i = 1; i <= count; ++i) {
        PlayerRecord record = readPlayerRecord(players, i);
        if (trimTrailingSpaces(record.name) != wanted) continue;
        if (record.bestScore > 0)
            champion = Champion{record.month, record.name, record.bestScore, record.lastPlayDate};
        break;
    }
    closePlayerFile(players);
    return champion;
}

void carrySavedGames(const MaintenanceRequest& request) {
    if (!request.carrySavedGame) return;
    PlayerFile players;
    int32_t count = openPlayerFile(players);
    for (int32_t i = 1; i <= count; ++i)
        request.carrySavedGame(readPlayerRecord(players, i).name, i);
    closePlayerFile(players);
}

}  // namespace

std::string playerFileMonth() {
    if (!fileExists(kPlayerFileName)) return "";
    PlayerFile players;
    int32_t count = openPlayerFile(players);
    std::string month = count > 0 ? readPlayerRecord(players, 1).month : "";
    closePlayerFile(players);
    return month;
}

MaintenanceOutcome maintainPlayerFile(const MaintenanceRequest& request) {
    // A first look under the shared lock: a node that finds the work done never competes for
    // the exclusive lock with the nodes already playing the new month.
    MonthLock look = holdMonthLock(MonthLockKind::UsePlayerFile);
    bool ended = monthEnded(request.now);
    releaseMonthLock(look);
    if (!ended) return MaintenanceOutcome::AlreadyDone;
    MonthLock monthLock = holdMonthLock(MonthLockKind::Maintain);
    if (!monthEnded(request.now)) return MaintenanceOutcome::AlreadyDone;
    if (std::optional<Champion> champion = findChampion()) {
        appendChampion(*champion, request.bbsName, request.now);
        for (const RuntimeError& failure :
             copyHallOfFame(request.textCopyPath, request.ansiCopyPath))
            if (request.copyFailed) request.copyFailed(failure);
    }
    carrySavedGames(request);
    deleteFile(kPlayerFileName, kRecLocMaintenance);
    return MaintenanceOutcome::Performed;
}
