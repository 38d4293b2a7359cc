// Names of the league's packet files. Each names the league (a tag from its name, so two
// leagues can share one inbound), the kind, the board it concerns and its sequence:
//   lx-<tag>-s-21.1.101.0-1766300000.lxl   standings from board 21:1/101
//   lx-<tag>-t-21.1.101.0-1766300100.lxl   the table sent to board 21:1/101
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "league/ftn_address.h"

// Eight hex digits of the SHA-256 of the league's name.
std::string leagueTag(std::string_view league);
std::string standingsFileName(std::string_view league, const FtnAddress& from, uint64_t sequence);
std::string tableFileName(std::string_view league, const FtnAddress& to, uint64_t sequence);
// Whether a file in the inbound is one of this league's packets (in any letter case).
bool isLeaguePacketName(std::string_view league, std::string_view fileName);
