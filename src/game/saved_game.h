// The saved game: the whole card, the dice and the turn's progress in a 99-line text file
// named after the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"

struct Game;

std::string savedGameName(const Game& game);
// The 99 lines, each ended by CR LF.
std::string savedGameText(const GameState& state);
// The state a saved-game text gives when laid on `base`, or nullopt when the text is short,
// not of the format, or holds impossible values.
std::optional<GameState> parseSavedGame(std::string_view text, const GameState& base,
                                        const DiceTables& tables);
void saveGame(Game& game);
// Reads the file into the state and deletes it. A file that is short, unreadable or holds
// impossible values is moved aside (its name with ".BAD" added) and reported as error 62.
void restoreGame(Game& game);
