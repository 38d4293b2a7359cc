// The saved game: the whole card, the dice and the turn's progress in a 99-line text file
// named after the caller.
#pragma once

#include <string>

struct Game;
struct GameState;

std::string savedGameName(const Game& game);
// The 99 lines, each ended by CR LF.
std::string savedGameText(const GameState& state);
void saveGame(Game& game);
// Reads the file into the state and deletes it. A file that is short, unreadable or holds
// impossible values is moved aside (the name with ".BAD") and reported as error 62.
void restoreGame(Game& game);
