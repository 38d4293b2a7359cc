// A member's standings packet: its whole top-players list of one month.
//
//   (header, kind "standings")
//   board Example BBS
//   player 523 4 03-14-26 RED FOX      (score, game sets, last play date, name), best first
//   mac ...
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/packet_lines.h"

inline constexpr size_t kMaxStandingsPacketBytes = 128 * 1024;
inline constexpr size_t kMaxStandingsPlayers = 1000;

struct StandingsPacket {
    PacketHeader header;
    std::string board;
    std::vector<LeaguePlayer> players;
};

// The sealed packet. The players must be valid and at most kMaxStandingsPlayers.
std::string encodeStandingsPacket(const StandingsPacket& packet, std::string_view key);

struct StandingsPacketResult {
    std::optional<StandingsPacket> packet;
    std::string refusal;  // why it was refused; "" when read
};

// Checks the size, the seal and every field; nothing is taken from a packet with any fault.
StandingsPacketResult decodeStandingsPacket(std::string_view bytes, std::string_view key);
