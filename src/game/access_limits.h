// The access limits: blackout periods of the day, game sets per day (with the carry-over of
// unplayed ones), and the minutes of play of a visit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "door/ending.h"
#include "game/game_config.h"

struct Door;
struct Game;
struct PlayerRecord;

// Start-up, right after the game lines are read (uses G23-G27 only). Nothing when the door is
// open now; a malformed line or a blackout period shows its screen and ends the run.
[[nodiscard]] MaybeEnding checkBlackout(Door& door, const GameConfigLines& lines);
// The rules behind checkBlackout, for a time HHMM (13:05 is 1305).
bool blackoutLineMalformed(const std::string& period);
bool insideBlackout(const std::array<std::string, kBlackoutPeriods>& periods, int hhmm);

// Once per run, with the caller's record as the admission read it and the day of the month
// the admission acts on: games per day from the unplayed game sets of the month, up to the
// carry-over cap.
void adjustForCarryOver(Game& game, const PlayerRecord& record, int dayOfMonth);
// Nothing when time is left (and sets playMinutesLeft); else the expiry screen, and the
// visit saves and leaves.
[[nodiscard]] MaybeEnding checkGameTime(Game& game);
