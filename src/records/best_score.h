// The caller's best score written back into the caller's record.
#pragma once

#include <cstdint>

#include "records/player_file.h"

// Keeps the higher of the record's and `hiScore`, never below 0, and writes the record back
// (even when nothing changed). Returns the record as written.
PlayerRecord storeBestScore(PlayerFile& players, int32_t number, PlayerRecord record,
                            double hiScore);
