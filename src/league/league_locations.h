// Location numbers of the league's steps, in the sysop's error lines and LEAGUE.LOG.
#pragma once

inline constexpr int kLeagueLocSettings = 400;  // the league file
inline constexpr int kLeagueLocState = 410;     // LEAGUE.HUB, LEAGUE.SEQ, LEAGUE.TBL
inline constexpr int kLeagueLocOutbound = 420;  // packets and flow files for the mailer
inline constexpr int kLeagueLocInbound = 430;   // packets the mailer received
inline constexpr int kLeagueLocBulletins = 440;
inline constexpr int kLeagueLocLog = 450;
