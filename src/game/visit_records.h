// The visit's use of the player file: admission of a game set, with the monthly maintenance
// when the month has changed.
#pragma once

#include <variant>

#include "door/ending.h"

struct Game;

enum class CardShown { Kept, DrawnAway };

// Admits the game set (playerRecordNumber and hiScore set), running the monthly
// maintenance first when it is due; a refusal shows the daily maximum and leaves. The time
// check comes first, so a set that cannot start is never counted. With `mayResume`, a caller
// with a saved game set is admitted uncounted, even at the daily maximum: the set resumes it
// (setCounted tells). DrawnAway when the maintenance screen was shown, so the card must be
// drawn anew.
std::variant<CardShown, Ending> admitVisitGameSet(Game& game, bool mayResume);
// The maintenance screen and the maintenance itself.
void performMonthlyMaintenance(Game& game);
