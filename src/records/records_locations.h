// The records' numbered steps (platform/error_locations.h), with what the sysop's notice
// calls them.
#pragma once

#include "platform/error_locations.h"

// Passed to the file operations and put into RuntimeError as the place of a failure;
// month_lock.cpp also uses kLocPlayerFile for shared holds and every release.
enum RecordsLocation {
    kLocPlayerFile = 300,
    kLocPlayerFileNew = 310,
    kLocStandings = 320,
    kLocBulletins = 330,
    kLocHallOfFame = 340,
    kLocMaintenance = 350,
};

// Each number above has its entry here; a new one needs its own.
inline constexpr ErrorPlace kRecordsErrorPlaces[] = {
    {kLocPlayerFile, "the player file LEXIDIE.USR"},
    {kLocPlayerFileNew, "adding the caller to the player file LEXIDIE.USR"},
    {kLocStandings, "the standings from LEXIDIE.USR"},
    {kLocBulletins, "the top-players bulletins"},
    {kLocHallOfFame, "the hall of fame"},
    {kLocMaintenance, "the monthly maintenance"},
};
