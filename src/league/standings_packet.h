// A member's standings packet: its whole top-players list of one month.
//
//   (header, kind "standings")
//   board Example BBS
//   player 523 4 03-14-26 RED FOX      (score, game sets, last play date, name), best first
//   mac ...
#pragma once

#include <functional>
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

// The key of the member board a packet's "from" line names; nullopt for any other board.
using SenderKey = std::function<std::optional<std::string>(const FtnAddress& from)>;

// Checks the size, the seal with the key of the board the packet says it comes from, and
// every field; nothing is taken from a packet with any fault. Only the header is read before
// the seal is checked, to find that board.
StandingsPacketResult decodeStandingsPacket(std::string_view bytes, const SenderKey& keyOf);
