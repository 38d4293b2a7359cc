// The league's numbered steps (platform/error_locations.h).
#pragma once

enum LeagueLocation {
    kLocLeagueSettings = 400,  // the league file
    kLocLeagueState = 410,     // LEAGUE.HUB, LEAGUE.SEQ, LEAGUE.TBL
    kLocLeagueOutbound = 420,  // packets and flow files for the mailer
    kLocLeagueInbound = 430,   // packets the mailer received
    kLocLeagueBulletins = 440,
    kLocLeagueLog = 450,
};

inline constexpr int kLeagueLocations[] = {kLocLeagueSettings,  kLocLeagueState,
                                           kLocLeagueOutbound,  kLocLeagueInbound,
                                           kLocLeagueBulletins, kLocLeagueLog};
