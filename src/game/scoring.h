// The category rules: what the turn's word scores in the chosen category, or why it may not go
// there. Pure: a rule names the words the dictionary must hold and decides; the placement step
// looks them up, records and draws.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"

// What a rule decided, once every word it names is found.
enum class Verdict {
    Record,          // the category takes `score`
    AlreadyFilled,   // the category of that game holds a score
    LettersInvalid,  // "A" and "B": not seven letters of the kind
    IllegalMove,     // "C" again in the turn that earned the 100-point bonus
    BonusEarned,     // a further LEXIDIES: 100 points, and the turn goes back to its dice
};

struct Placement {
    // Looked up in this order; the first one missing refuses the placement.
    std::vector<std::string> words;
    Verdict verdict = Verdict::Record;
    int score = 0;  // Record
};

// The rule of the turn's category for its word; nothing when the category or the game number
// is none of the card's.
std::optional<Placement> decidePlacement(const GameState& state, const TurnValues& turn);
// Puts the score in the category of game `gameNumber` and counts the move.
void recordScore(GameState& state, int key, int gameNumber, int score);
// The further LEXIDIES: 100 points more in game 1's lower section, once a turn.
void earnBonus(GameState& state);
// Every category of every game in play is filled.
bool cardComplete(const GameState& state);
