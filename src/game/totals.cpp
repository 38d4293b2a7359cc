// The totals of every game in play and their places on the card.
#include "game/totals.h"

#include "game/game.h"
#include "game/print.h"

namespace {

// The comparison is strict: a subtotal of 44 earns nothing, while 45 earns 35 and makes an upper
// total of 80.
constexpr int kUpperBonusAbove = 44;
constexpr int kUpperBonus = 35;

void showLowerTotals(Game& game) {
    const GameState& state = game.state;
    for (int g = 1; g <= gamesInPlay(state); ++g)
        printAt(game.door, formatNumber(state.sheets[g - 1].lowerTotal, 3),
                {.foreground = Colour::White}, {.row = 20, .column = gameColumn(g)});
}

void showGrandTotals(Game& game) {
    const GameState& state = game.state;
    // Starts one column further left than the three-character totals, so that a four-character
    // field ends in the same column.
    for (int g = 1; g <= gamesInPlay(state); ++g)
        printAt(game.door, formatNumber(state.sheets[g - 1].grandTotal, 4),
                {.foreground = Colour::White}, {.row = 23, .column = gameColumn(g) - 1});
}

}  // namespace

// Rebuilds the totals from the category scores, so it can be called repeatedly. The upper bonus is
// assigned, not added, and therefore never counts twice.
void computeTotals(GameState& state) {
    for (int g = 0; g < gamesInPlay(state); ++g) {
        ScoreSheet& sheet = state.sheets[g];
        int upper = 0;
        for (int k = 0; k < 5; ++k) upper += sheet.score[k];
        sheet.upperSubtotal = static_cast<int16_t>(upper);
        if (sheet.upperSubtotal > kUpperBonusAbove) sheet.upperBonus = kUpperBonus;
        sheet.upperTotal = static_cast<int16_t>(sheet.upperBonus + sheet.upperSubtotal);
        int lower = 0;
        // A negative score in "C" marks it as open and must not be subtracted from the total.
        for (int k = 5; k < kCategories; ++k)
            lower += (k == kCategoryC && sheet.score[k] < 0) ? 0 : sheet.score[k];
        // The 100-point bonuses belong to game 1 alone, whichever game the player had chosen; in
        // the current score they therefore count once, not two or three times.
        if (g == 0) lower += state.bonus100;
        sheet.lowerTotal = static_cast<int16_t>(lower);
        sheet.grandTotal = static_cast<int16_t>(sheet.upperTotal + sheet.lowerTotal);
    }
}

void showLowerAndGrand(Game& game) {
    showLowerTotals(game);
    showGrandTotals(game);
}

void updateTotals(Game& game) {
    GameState& state = game.state;
    computeTotals(state);
    Door& door = game.door;
    int games = gamesInPlay(state);
    for (int g = 1; g <= games; ++g)
        printAt(door, formatNumber(state.sheets[g - 1].upperSubtotal, 3),
                {.foreground = Colour::White}, {.row = 8, .column = gameColumn(g)});
    for (int g = 1; g <= games; ++g)
        printAt(door, formatNumber(state.sheets[g - 1].upperBonus, 3),
                {.foreground = Colour::White}, {.row = 9, .column = gameColumn(g)});
    for (int g = 1; g <= games; ++g) {
        std::string total = formatNumber(state.sheets[g - 1].upperTotal, 3);
        printAt(door, total, {.foreground = Colour::White}, {.row = 10, .column = gameColumn(g)});
        // The upper total stands on the card twice, so both places have to be drawn together.
        printAt(door, total, {.foreground = Colour::White}, {.row = 21, .column = gameColumn(g)});
    }
    showLowerAndGrand(game);
}

// Reads the stored grand totals of all three sheets, whatever the number of games. Grand totals of
// 300, 200 and 100 give 300 + 400 + 300 = 1000.
double computeCurrentScore(const GameState& state) {
    return static_cast<double>(state.sheets[0].grandTotal) + 2.0 * state.sheets[1].grandTotal +
           3.0 * state.sheets[2].grandTotal;
}

void showCurrentScore(Game& game) {
    // Stored as well as shown: askAnotherGame copies state.currentScore into hiScore right after
    // this call. The grand totals must be up to date beforehand, as nothing is recomputed here.
    game.state.currentScore = computeCurrentScore(game.state);
    printAt(game.door, formatNumber(game.state.currentScore, 7), {.foreground = Colour::White},
            {.row = 7, .column = 67});
}
