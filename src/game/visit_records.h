// The visit's use of the player file: admission of a game set, with the monthly maintenance
// when the month has changed.
#pragma once

struct Game;

// Admits the game set (playerRecordNumber and hiScore set), running the monthly
// maintenance first when it is due; a refusal shows the daily maximum and leaves. The time
// check comes first, so a set that cannot start is never counted. Returns
// true when the maintenance screen was shown, so the card must be drawn anew.
bool admitVisitGameSet(Game& game);
// The maintenance screen and the maintenance itself.
void performMonthlyMaintenance(Game& game);
