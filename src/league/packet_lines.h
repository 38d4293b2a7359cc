// The text of a league packet: LF-ended lines, each a keyword and its fields.
//
//   LEXIDIE LEAGUE 1
//   kind standings            (or table)
//   league Word Dice League
//   from 21:1/101
//   month 2026-03
//   sequence 1766300000
//   ... the kind's own lines ...
//   mac 3f1c...               (the seal: packet_seal.h)
//
// A name is the rest of its line and may hold blanks; every other field is one word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/ftn_address.h"
#include "league/league_month.h"
#include "league/league_player.h"

inline constexpr std::string_view kPacketMagic = "LEXIDIE LEAGUE 1";
// Sequence numbers: seconds since 1970 or above, never above this.
inline constexpr uint64_t kMaxSequence = 999999999999999ULL;

struct PacketHeader {
    std::string kind;
    std::string league;
    FtnAddress from;
    LeagueMonth month;
    uint64_t sequence = 0;
};

std::string packetHeaderText(const PacketHeader& header);

// Reads a packet's text line by line; the first fault is kept and every later read fails.
struct PacketReader {
    std::vector<std::string_view> lines;
    size_t next = 0;
    std::string fault;  // "" while all is well
};

PacketReader packetReader(std::string_view text);
// Records a fault (the first one stays).
void packetFault(PacketReader& reader, const std::string& what);
bool packetAtEnd(const PacketReader& reader);
// The next line's keyword (the word before its first blank), without taking the line; ""
// at the end or for a line without a blank.
std::string_view nextKeyword(const PacketReader& reader);
// The next line when it starts with `keyword` and a blank: the rest of it. A fault otherwise.
std::optional<std::string_view> takeLine(PacketReader& reader, std::string_view keyword);
// The first word of `rest`, cut off it; a fault when there is none.
std::optional<std::string_view> takeWord(PacketReader& reader, std::string_view& rest,
                                         const char* what);
std::optional<PacketHeader> readPacketHeader(PacketReader& reader, std::string_view kind);

// The player fields "score sets date" in the order they are written.
std::string playerFieldsText(const LeaguePlayer& player);
// Reads those fields off `rest`; a fault when one is missing or out of range.
std::optional<LeaguePlayer> takePlayerFields(PacketReader& reader, std::string_view& rest);
// The player with `rest` as its name, filtered; a fault when the player is out of range.
std::optional<LeaguePlayer> takePlayerName(PacketReader& reader, LeaguePlayer player,
                                           std::string_view rest);
std::optional<FtnAddress> takeAddress(PacketReader& reader, std::string_view& rest);
