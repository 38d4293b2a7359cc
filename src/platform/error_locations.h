// Location numbers written with a run-time error into TRELIS.ERR: the nearest numbered step
// before the failing one. Each layer numbers its own steps, in its own header
// (door/door_locations.h, dropfile/drop_file_locations.h, game/game_locations.h,
// records/records_locations.h, league/league_locations.h, setup/setup_locations.h);
// game/error_locations.cpp, which sees every layer, is the one registry where no two may
// share a number, and the build stops when they do.
#pragma once

#include <string_view>

// A numbered step, as the sysop's notice names what it works on.
struct ErrorPlace {
    int location;
    std::string_view subject;
    bool namesDoorConfig = false;  // the subject goes on with the configuration file's name
};
