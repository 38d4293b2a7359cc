#include "records/standings.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/text.h"
#include "records/best_score.h"
#include "records/month_lock.h"
#include "records/player_file.h"

namespace {

StandingEntry entryOf(const PlayerRecord& record) {
    return StandingEntry{record.name, record.bestScore, record.lastPlayDate, record.monthPlays};
}

// The caller's record is re-read under its exclusive lock, so the best score
// lands on the counts another node may just have written.
PlayerRecord recordAsStored(PlayerFile& players, int32_t number,
                            const std::optional<BestScoreUpdate>& update) {
    PlayerRecord record = readPlayerRecord(players, number);
    if (!update || !namesMatch(record.name, update->playerKey)) return record;
    record = readPlayerRecordForUpdate(players, number);
    return storeBestScore(players, number, record, update->hiScore);
}

}  // namespace

Standings refreshStandings(const std::optional<BestScoreUpdate>& update, bool holdLock) {
    MonthLock monthLock;
    if (holdLock) monthLock = holdMonthLock(MonthLockKind::UsePlayerFile);
    PlayerFile players;
    int32_t count = openPlayerFile(players);
    Standings standings;
    standings.entries.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
        standings.entries.push_back(entryOf(recordAsStored(players, i, update)));
    }
    closePlayerFile(players);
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

std::string printableName(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) c = ' ';
    }
    return out;
}

std::string topPlayerLine(const StandingEntry& entry) {
    return printableName(entry.name) + "  " + padLeft(numberText(entry.score), 7) +
           std::string(6, ' ') + printableName(entry.date);
}
