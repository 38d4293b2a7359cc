// Category rules, recording, the totals, the upper bonus and the 100-point bonus.
#pragma once

#include <cstdint>

struct Game;
struct GameState;
enum class TurnStep;

TurnStep placeScore(Game& game);
// Recomputes the totals of every game in play (no drawing).
void computeTotals(GameState& state);
// Recomputes and shows the totals of every game in play.
void updateTotals(Game& game);
// currentScore = game 1 + 2 x game 2 + 3 x game 3.
double computeCurrentScore(const GameState& state);
void showCurrentScore(Game& game);
