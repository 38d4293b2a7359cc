// The league file LEAGUE.CFG in the door folder: which league this board plays in, its place
// in it and where the mailer's spool is. One setting a line, "name = value"; blank lines and
// lines starting with '#' are skipped. Every setting is required unless a default is shown.
//
//   league        = the league's name (1-40 printable characters)
//   address       = this board's FTN address, 21:1/101 (5D: 21:1/101@fsxnet)
//   board         = this board's name as the league shows it (1-30 printable characters)
//   role          = hub or member
//   hub           = the hub's address (a member's; on the hub, its own address or left out)
//   outbound      = the mailer's outbound folder (BSO) of its default zone
//   outbound-zone = that default zone (default: the zone of `address`)
//   inbound       = the folder the mailer puts received files in
//   key           = a member's own key, which it shares with the hub alone: 16-200 printable
//                   characters, no blanks (a member's setting)
//   member        = a member board's address and its key, "21:1/101 KEY"; on the hub, one line
//                   per member, each with a key of its own
//   table-size    = players in the league table sent back, 10-1000 (default 100; the hub's)
//   text-bulletin, ansi-bulletin, html-page
//                 = the league bulletins (default LEAGUE.TXT, LEAGUE.ANS, LEAGUE.HTM in the
//                   door folder; NONE switches one off)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/ftn_address.h"

inline constexpr const char* kLeagueFileName = "LEAGUE.CFG";

enum class LeagueRole { Hub, Member };

struct LeagueMember {
    FtnAddress address;
    std::string key;  // what seals this member's standings and the table sent to it
};

struct LeagueSettings {
    std::string league;
    FtnAddress address;
    std::string board;
    LeagueRole role = LeagueRole::Member;
    FtnAddress hub;
    std::string outbound;
    int outboundZone = 0;
    std::string inbound;
    std::string key;                    // a member's own; "" on the hub
    std::vector<LeagueMember> members;  // the hub's
    int tableSize = 100;
    std::string textBulletin = "LEAGUE.TXT";
    std::string ansiBulletin = "LEAGUE.ANS";
    std::string htmlPage = "LEAGUE.HTM";
};

struct LeagueSettingsResult {
    std::optional<LeagueSettings> settings;
    std::string error;  // "line 4: role: must be hub or member"; never quotes a key
};

LeagueSettingsResult parseLeagueSettings(std::string_view text);
// The member board `address` of the hub's list; nullptr for any other board.
const LeagueMember* findMember(const LeagueSettings& settings, const FtnAddress& address);
std::vector<FtnAddress> memberAddresses(const LeagueSettings& settings);
