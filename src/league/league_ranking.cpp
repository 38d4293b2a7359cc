/*
 * Picks the boards with standings for the month, orders them by address, lists their players in
 * that order and then sorts the list by score.
 */
#include "league/league_ranking.h"

#include <algorithm>

std::vector<TablePlayer> rankMonth(const std::vector<BoardMonth>& standings,
                                   const LeagueMonth& month) {
    std::vector<const BoardMonth*> boards;
    size_t count = 0;
    for (const BoardMonth& board : standings) {
        if (board.month != month) continue;
        boards.push_back(&board);
        count += board.players.size();
    }
    std::sort(boards.begin(), boards.end(), [](const BoardMonth* a, const BoardMonth* b) {
        return addressBefore(a->board, b->board);
    });
    std::vector<TablePlayer> ranked;
    ranked.reserve(count);
    for (const BoardMonth* board : boards)
        for (const LeaguePlayer& player : board->players) ranked.push_back({player, board->board});
    // The sort has to be stable: that alone keeps players with equal scores in the order the list
    // was built in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const TablePlayer& a, const TablePlayer& b) {
        return a.player.score > b.player.score;
    });
    return ranked;
}
