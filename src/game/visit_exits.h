// The ways out of a visit. Every step of the flow may call them; they call nothing above
// them, and none returns.
#pragma once

#include <string>

#include "platform/runtime_error.h"

struct Game;

// The normal way out: standings, hall of fame, bulletins, doorExit.
[[noreturn]] void leaveGame(Game& game);
// Saves a game set under way (moves > 0) and leaves through the standings.
[[noreturn]] void saveAndLeave(Game& game);
// The screen when the game's minutes are used up; saves and leaves.
[[noreturn]] void showGameTimeExpired(Game& game);
// The refusal when today's game sets are used up; leaves through the standings.
[[noreturn]] void showDailyMaximum(Game& game);
// The second line of the daily-maximum message.
std::string dailyMaximumCountLine(const std::string& gamesPerDayText);
// Hands a run-time error of the game to reportError.
[[noreturn]] void gameErrorHandler(Game& game, const RuntimeError& error);
