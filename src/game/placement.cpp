// The placement step: asks the category's rule (game/scoring.h), asks the dictionary for each
// word the rule names, and shows the outcome where the card shows it.
#include "game/placement.h"

#include <string_view>

#include "door/draw.h"
#include "game/dictionary.h"
#include "game/game.h"
#include "game/print.h"
#include "game/score_card.h"
#include "game/scoring.h"
#include "game/totals.h"

namespace {

constexpr int kNoticeSeconds = 3;
constexpr ColourPair kRefusalColours{.foreground = Colour::White, .background = Colour::Red};

// The message stands while the word is looked up; a word not found replaces it for a pause.
bool wordFound(Game& game, std::string_view word) {
    printAt(game.door, " Checking Dictionary, One Moment Please ",
            {.foreground = Colour::White, .background = Colour::Magenta},
            {.row = 22, .column = 38});
    if (inDictionary(game, word)) return true;
    // The lookup message fills columns 38 to 77 and the notice starts at 41, so without this
    // clearing the message's first three columns would stay beside it.
    clearSpan(game.door, {.row = 22, .column = 37}, 43);
    printAt(game.door, notFoundNotice(word), kRefusalColours, {.row = 22, .column = 41});
    delaySeconds(game.door, kNoticeSeconds);
    return false;
}

// Leaves the text standing after the pause; the fixed result lets a case of placeScore return the
// call directly.
PlacementOutcome showNotice(Game& game, std::string_view text, CellPosition at) {
    printAt(game.door, text, kRefusalColours, at);
    delaySeconds(game.door, kNoticeSeconds);
    return PlacementOutcome::BackToDice;
}

PlacementOutcome showIllegalMove(Game& game) {
    printAt(game.door, " Illegal Move ", {.foreground = Colour::White}, {.row = 23, .column = 56},
            {.blink = true});
    delaySeconds(game.door, kNoticeSeconds);
    // The 14 columns from 56 are exactly the message's width, its two outer blanks included.
    restoreBottomBar(game, 56, 14);  // the message stands on the frame
    return PlacementOutcome::BackToDice;
}

PlacementOutcome showBonus(Game& game) {
    // Comes before the drawing, since the number printed next is read from the updated state.
    earnBonus(game.state);
    printAt(game.door, formatNumber(game.state.bonus100, 4), {.foreground = Colour::White},
            {.row = 19, .column = 20});
    showLowerAndGrand(game);
    // An earned bonus ends as a refusal does: no score is recorded for the word, and the same turn
    // goes on at the dice prompt.
    return showNotice(game, " 100 Point Bonus Earned ", {.row = 22, .column = 46});
}

// The score enters the state before cardComplete is asked, because that judges the card from the
// state: filling the last open cell gives CardComplete, not NextTurn. Only the first character of
// the category picks the row.
PlacementOutcome record(Game& game, int score) {
    const TurnValues& turn = game.turn;
    const int key = categoryIndex(turn.category[0]);
    recordScore(game.state, key, turn.gameNumber, score);
    printAt(game.door, formatNumber(score, 3), {.foreground = Colour::White},
            {.row = kCategoryRows[key], .column = gameColumn(turn.gameNumber)});
    updateTotals(game);
    return cardComplete(game.state) ? PlacementOutcome::CardComplete : PlacementOutcome::NextTurn;
}

}  // namespace

PlacementOutcome placeScore(Game& game) {
    const std::optional<Placement> placement = decidePlacement(game.state, game.turn);
    if (!placement) return PlacementOutcome::BackToDice;
    // Words are looked up before the verdict is acted on, and the first one missing ends the
    // placement with nothing recorded. When the rule names no words, the verdict follows at once.
    for (const std::string& word : placement->words)
        if (!wordFound(game, word)) return PlacementOutcome::BackToDice;
    switch (placement->verdict) {
        case Verdict::Record:
            return record(game, placement->score);
        case Verdict::AlreadyFilled:
            return showNotice(game, " Category Already Filled ", {.row = 22, .column = 46});
        case Verdict::LettersInvalid:
            return showNotice(game, " Letter Combination Invalid ", {.row = 22, .column = 44});
        case Verdict::IllegalMove:
            return showIllegalMove(game);
        case Verdict::BonusEarned:
            return showBonus(game);
    }
    return PlacementOutcome::BackToDice;
}
