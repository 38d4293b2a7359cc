// The seven letter dice: the built-in face table, the letter values, throwing, and the reset
// of the card for a new game set.
#pragma once

#include <cstdint>
#include <string_view>

struct Game;
struct DiceTables;

// The built-in face table and letter values.
void loadDiceTables(Game& game);
DiceTables builtInDiceTables();
// Resets the card for a new game set (the number of games stays).
void startGame(Game& game);
// Throws die d (1-7) and shows it; the letter always changes unless the die showed nothing.
void rollDie(Game& game, int die);
void rollAllDice(Game& game);
// Value of the letter die d shows; 0 for "?" and anything outside A-Z.
int shownValue(const Game& game, int die);
// Value of a letter; 0 outside A-Z.
int letterValue(const DiceTables& tables, char letter);
