// A Game holds the game's records for the run and a reference to its Door.
#pragma once

#include <cstdint>

#include "game/dictionary_index.h"
#include "game/game_config.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "platform/files.h"

struct Door;

struct Game {
    Game(Door& d, RandomSource r) : door(d), random(r) {}
    Door& door;
    GameConfig config;
    GameState state;
    DiceTables tables;
    TurnValues turn;
    DictionaryIndex index;
    RandomSource random;  // the throws of the run
    // The visit.
    bool replayRequested = false;  // set by "Another Game?", never cleared
    int16_t playerRecordNumber = 0;
    std::string playerFileMonth;  // the month playerRecordNumber was given under
    bool carryOverDone = false;   // the carry-over is worked out once a run
    bool setCounted = false;      // the admitted set is in the day's and the month's plays
    // The saved game this node resumed, claimed until a newer save or the set's end.
    OpenFile savedGameClaim;
};
