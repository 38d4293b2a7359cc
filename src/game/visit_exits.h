// The ways out of a visit. The steps of the flow end in Ending::Left (the caller is done),
// Ending::LeftToResume (done, the set under way kept) or pass up the door's Ending; the visit's
// top then saves the set under way and leaves through the standings.
#pragma once

#include <string>

#include "door/ending.h"

struct Game;

// The visit's own way out, at its top: standings, hall of fame, bulletins. Left, or the
// Ending of a pause in the standings.
Ending leaveGame(Game& game);
// The caller leaves keeping the game set under way, with its notice (the visit's top saves
// it); Left when nothing is under way.
Ending leaveToResume(Game& game);
// The screen when the game's minutes are used up; the visit leaves to resume.
Ending showGameTimeExpired(Game& game);
// The refusal when today's game sets are used up; the visit leaves.
Ending showDailyMaximum(Game& game);
// The second line of the daily-maximum message.
std::string dailyMaximumCountLine(const std::string& gamesPerDayText);
