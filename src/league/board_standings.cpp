/*
 * Turns the player file into the standings this board reports to the league. The month and the
 * entries are both read under one hold of the month lock, so they belong together. The entries are
 * then converted, checked and capped without it.
 */
#include "league/board_standings.h"

#include "league/standings_packet.h"
#include "platform/files.h"
#include "records/month_lock.h"
#include "records/player_file.h"
#include "records/running_month.h"
#include "records/standings.h"

namespace {

// The month the player file stands for, as the admissions decide it (a clock a little behind
// or ahead of the other nodes' does not relabel the standings).
LeagueMonth playerFileMonth(FileOperations& disk, MonthLock& lock, const LocalTime& now) {
    PlayerFile players;
    const int32_t count = openPlayerFile(disk, players);
    const std::optional<PlayerRecord> first = readFirstPlayerRecord(players, count);
    closePlayerFile(players);
    const int running = decideRunningMonth(readMonthRecords(disk, lock, first), now).month;
    // The running month counts months from year 0 with January as 0: 24315 gives year 2026 and
    // month 4.
    return LeagueMonth{running / 12, running % 12 + 1};
}

LeaguePlayer leaguePlayerOf(const StandingEntry& entry) {
    return LeaguePlayer{leagueName(entry.name), entry.score, entry.monthPlays, entry.date};
}

}  // namespace

BoardStandings readBoardStandings(FileOperations& disk, const LocalTime& now) {
    BoardStandings board{monthOf(now), {}};
    if (!fileExists(kPlayerFileName)) return board;
    MonthLock lock = holdMonthLock(disk, MonthLockKind::UsePlayerFile);
    board.month = playerFileMonth(disk, lock, now);
    const Standings standings = refreshStandings(disk, std::nullopt, false);
    releaseMonthLock(lock);
    const size_t listed = listedEntries(standings);
    // The cap counts accepted players, so an entry that fails the check does not use up a place.
    for (size_t i = 0; i < listed && board.players.size() < kMaxStandingsPlayers; ++i) {
        const LeaguePlayer player = leaguePlayerOf(standings.entries[i]);
        if (validLeaguePlayer(player)) board.players.push_back(player);
    }
    return board;
}
