// The league table the hub sends back to every member, and keeps itself: the month's best
// players of all boards, the boards, and the league's hall of fame.
//
//   (header, kind "table", from the hub)
//   board 21:1/101 Example BBS                         every board of the table
//   player 900 3 03-14-26 21:1/101 RED FOX            ranked, best first
//   champion 2026-02 870 12 02-27-26 21:1/102 OWL     one per closed month, oldest first
//   mac 21:1/101 ...                                   one seal per member (packet_seal.h)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/packet_lines.h"
#include "league/packet_seal.h"

inline constexpr size_t kMaxTablePacketBytes = 1024 * 1024;
inline constexpr size_t kMaxTableBoards = 2000;
inline constexpr size_t kMaxTablePlayers = 1000;
inline constexpr size_t kMaxTableChampions = 240;

struct LeagueBoard {
    FtnAddress address;
    std::string name;
};

struct TablePlayer {
    LeaguePlayer player;
    FtnAddress board;
};

struct LeagueChampion {
    LeagueMonth month;
    TablePlayer champion;
};

struct LeagueTable {
    PacketHeader header;
    std::vector<LeagueBoard> boards;
    std::vector<TablePlayer> players;
    std::vector<LeagueChampion> hallOfFame;
};

// The table's text, without seals.
std::string leagueTableText(const LeagueTable& table);
// The table sealed for each member of `seals`.
std::string encodeLeagueTable(const LeagueTable& table, const std::vector<MemberSeal>& seals);

struct LeagueTableResult {
    std::optional<LeagueTable> table;
    std::string refusal;
};

// With `member` (a member's address and key): its seal is checked first. Without one: the
// board's own stored table, whose seal was checked when it came in (its fields are checked
// all the same), or one stored before each member had a key of its own, with one seal line.
LeagueTableResult decodeLeagueTable(std::string_view bytes,
                                    const std::optional<MemberSeal>& member);
// The board's name in the table ("" when it is not listed).
std::string boardName(const LeagueTable& table, const FtnAddress& board);
