#include "league/league_ranking.h"

#include <algorithm>
#include <tuple>

bool addressBefore(const FtnAddress& a, const FtnAddress& b) {
    return std::tie(a.zone, a.net, a.node, a.point) < std::tie(b.zone, b.net, b.node, b.point);
}

std::vector<TablePlayer> rankMonth(const HubState& state, const LeagueMonth& month) {
    std::vector<const BoardMonth*> boards;
    size_t count = 0;
    for (const BoardMonth& standings : state.standings) {
        if (standings.month != month) continue;
        boards.push_back(&standings);
        count += standings.players.size();
    }
    std::sort(boards.begin(), boards.end(), [](const BoardMonth* a, const BoardMonth* b) {
        return addressBefore(a->board, b->board);
    });
    std::vector<TablePlayer> ranked;
    ranked.reserve(count);
    for (const BoardMonth* standings : boards)
        for (const LeaguePlayer& player : standings->players)
            ranked.push_back({player, standings->board});
    std::stable_sort(ranked.begin(), ranked.end(), [](const TablePlayer& a, const TablePlayer& b) {
        return a.player.score > b.player.score;
    });
    return ranked;
}
