// The league table the hub sends back to every member, and keeps itself: the month's best
// players of all boards, the boards, and the league's hall of fame.
//
//   (header, kind "table", from the hub)
//   board 21:1/101 Example BBS                         every board of the table
//   player 900 3 03-14-26 21:1/101 RED FOX            ranked, best first
//   champion 2026-02 870 12 02-27-26 21:1/102 OWL     one per closed month, oldest first
//   mac ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/packet_lines.h"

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

std::string encodeLeagueTable(const LeagueTable& table, std::string_view key);

struct LeagueTableResult {
    std::optional<LeagueTable> table;
    std::string refusal;
};

// With a key: the seal is checked first. Without one: the board's own stored table, whose
// seal was checked when it came in (its fields are checked all the same).
LeagueTableResult decodeLeagueTable(std::string_view bytes, std::optional<std::string_view> key);
// The board's name in the table ("" when it is not listed).
std::string boardName(const LeagueTable& table, const FtnAddress& board);
