// The totals of every game in play: upper subtotal and bonus, lower and grand totals, and the
// current score.
#pragma once

struct Game;
struct GameState;

// Recomputes the totals of every game in play (no drawing).
void computeTotals(GameState& state);
// Recomputes and shows the totals of every game in play.
void updateTotals(Game& game);
// Shows the lower and grand totals (after the 100-point bonus).
void showLowerAndGrand(Game& game);
// currentScore = game 1 + 2 x game 2 + 3 x game 3.
double computeCurrentScore(const GameState& state);
void showCurrentScore(Game& game);
