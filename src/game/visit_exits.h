// The ways out of a visit. The steps of the flow end in Ending::Left (the caller is done) or
// pass up the door's Ending; the visit's top then leaves through the standings or keeps the
// game set under way.
#pragma once

#include <string>

#include "door/ending.h"

struct Game;

// The visit's own way out, at its top: standings, hall of fame, bulletins. Left, or the
// Ending of a pause in the standings.
Ending leaveGame(Game& game);
// For the door's endings: a game set under way (moves > 0) is saved, to be resumed.
void keepGameSetUnderWay(Game& game);
// Saves a game set under way with its notice; the visit leaves.
Ending saveAndLeave(Game& game);
// The screen when the game's minutes are used up; the visit saves and leaves.
Ending showGameTimeExpired(Game& game);
// The refusal when today's game sets are used up; the visit leaves.
Ending showDailyMaximum(Game& game);
// The second line of the daily-maximum message.
std::string dailyMaximumCountLine(const std::string& gamesPerDayText);
