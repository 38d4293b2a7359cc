// What the game keeps in memory while a caller plays: the dice, the card of up to three
// games side by side, the counters that carry a game set from turn to turn, and the working
// values of the current turn.
//
// All arrays are 0-based: sheets[0] is game 1, shown[0] is die 1, score[0] is category "2".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kDice = 7;
inline constexpr int kFaces = 6;
inline constexpr int kCategories = 12;
inline constexpr int kMaxGames = 3;
inline constexpr int kPlacementsPerGame = 12;
// Category keys in card order: the upper section "2"-"6", then the lower "7"-"D".
inline constexpr std::string_view kCategoryKeys = "23456789ABCD";
inline constexpr int kCategoryC = 10;  // index of "C" (LEXIDIES)

// Index of a category key in kCategoryKeys, or -1.
inline int categoryIndex(char key) {
    size_t at = kCategoryKeys.find(key);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
// The score of an open category: 0, but -1 for "C" (so a zeroed "C" counts as filled).
inline int16_t openMarker(int index) {
    return static_cast<int16_t>(index == kCategoryC ? -1 : 0);
}

struct DieFace {
    char letter = ' ';  // 'A'-'Z', or '?' for the blank
    int value = 0;
};

struct DiceTables {
    std::array<std::array<DieFace, kFaces>, kDice> faces{};
    std::array<int, 26> letterValues{};  // A at index 0
};

struct DiceRoll {
    std::array<std::string, kDice> shown{};  // one letter, or empty after a reset
    int16_t rollNumber = 1;                  // throws so far in this turn, 1-3
};

struct ScoreSheet {
    std::array<int16_t, kCategories> score{};
    std::array<std::string, kCategories> cell{};  // kOpenCell or filledCell (card_cells.h)
    int16_t upperSubtotal = 0;
    int16_t upperBonus = 0;
    int16_t upperTotal = 0;
    int16_t lowerTotal = 0;
    int16_t grandTotal = 0;
};

struct GameState {
    std::array<ScoreSheet, kMaxGames> sheets{};
    int16_t games = 1;  // games side by side, 1-3
    std::string gamesText = "1";
    DiceRoll dice;
    int16_t moves = 0;  // placements in this game set; the set ends at 12 x games
    int16_t bonus100 = 0;
    int16_t bonusThisTurn = 0;
    double currentScore = 0;
    double hiScore = 0;
    int playMinutesLeft = 0;
};

// The working values of one turn and placement.
struct TurnValues {
    bool zeroing = false;
    std::string categoryPreset;  // "", "A", "B" or "D" (word-prompt shortcuts)
    std::string answer;          // last answer read, upper-cased
    std::string entry;           // what was typed at the word prompt
    std::string word;            // the entry with its first "?" replaced
    int wordScore = 0;
    int blankValue = 0;  // value of the letter the blank covered by itself
    std::array<std::string, kDice> spare{};
    std::string category;  // one key of kCategoryKeys
    int gameNumber = 0;    // 1..games
};

// Games in play, held to 1-3 whatever the state says.
inline int gamesInPlay(const GameState& state) {
    return state.games < 1 ? 1 : (state.games > kMaxGames ? kMaxGames : state.games);
}

// Screen row of each category line, in card order.
inline constexpr int16_t kCategoryRows[kCategories] = {3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18};
// Screen column of game g's numbers (1-3); its grand total stands one column further left.
inline int16_t gameColumn(int game) {
    return static_cast<int16_t>(21 + 5 * (game - 1));
}
