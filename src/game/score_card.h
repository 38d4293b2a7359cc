// The score-card screen: the card on the left, the framed panel with title, help, time and
// score fields and the seven dice on the right.
#pragma once

#include <cstdint>

struct Game;

// Full: clear and draw everything. Short: the category lines and total labels only.
void drawCard(Game& game, bool full);
// The full card, the dice, the roll number, the caller's best score and all totals (the
// caller goes on to the dice prompt, or, restoring a saved game, to its own next step).
void refreshScreen(Game& game);
// Blanks columns 37-79 of rows 17-22, where the prompts of a turn stand.
void clearPromptArea(Game& game);
// "Saving Current Game" over the prompt area: the set under way is being kept.
void showSavingGame(Game& game);
// The frame's bottom bar (row 23) drawn again over a message that covered `width` columns.
void restoreBottomBar(Game& game, int column, int width);
