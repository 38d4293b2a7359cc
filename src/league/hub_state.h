// The hub's own record of the league, LEAGUE.HUB in the door folder: what every board sent
// last for this month and the last, the last sequence number taken from each, the league's
// hall of fame and the table's own sequence.
//
//   LEXIDIE LEAGUE HUB 1
//   table-sequence 1766300100
//   board 21:1/101 1766300000 Example BBS        address, last sequence, name
//   standings 21:1/101 2026-03                   the board's players of that month follow
//   player 523 4 03-14-26 RED FOX
//   champion 2026-02 870 12 02-27-26 21:1/102 OWL
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_ranking.h"
#include "league/standings_packet.h"
#include "league/table_packet.h"

inline constexpr const char* kHubStateFileName = "LEAGUE.HUB";

struct HubBoard {
    FtnAddress address;
    uint64_t lastSequence = 0;
    std::string name;
};

struct HubState {
    uint64_t tableSequence = 0;
    std::vector<HubBoard> boards;
    std::vector<BoardMonth> standings;       // at most two months a board: this and the last
    std::vector<LeagueChampion> hallOfFame;  // one a month, oldest first
};

std::string encodeHubState(const HubState& state);
struct HubStateResult {
    std::optional<HubState> state;
    std::string fault;
};
HubStateResult decodeHubState(std::string_view text);

// Takes a board's standings (its whole list for that month) in place of what it sent before.
// Refused, changing nothing, when the month is neither `now` nor the one before, or the
// sequence is not above the board's last: the refusal, else "".
std::string takeStandings(HubState& state, const StandingsPacket& packet, const LeagueMonth& now);
// Puts the boards and their standings in address order, then closes every month before
// `now`: its champion into the hall of fame (one entry a month,
// replaced while late standings of last month may still change it), and standings older than
// last month dropped.
void closeMonths(HubState& state, const LeagueMonth& now);
HubBoard* findBoard(HubState& state, const FtnAddress& address);
// Drops the board's record, its last sequence and its standings (its hall-of-fame entries
// stay), so its next standings are taken whatever their sequence. The record dropped; nullopt
// when there was none.
std::optional<HubBoard> forgetBoard(HubState& state, const FtnAddress& address);
