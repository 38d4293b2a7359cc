// Category rules, recording and the bonuses; what follows a placement is the turn loop's.
#include "game/scoring.h"

#include <string_view>

#include "door/draw.h"
#include "game/card_cells.h"
#include "game/dictionary.h"
#include "game/game.h"
#include "game/print.h"
#include "game/score_card.h"
#include "game/totals.h"

namespace {

// A flat score that letterKinds writes over the wordScore the turn brought with it.
constexpr int kLetterKindScore = 25;
constexpr int kLexidiesScore = 50;
constexpr int kFurtherLexidiesBonus = 100;

// Shows the reason for three seconds and always answers BackToDice, so a refusal records nothing
// and leaves moves unchanged. The returned value also carries the drawing: calling this twice
// shows two messages.
PlacementOutcome refuse(Game& game, std::string_view text, CellPosition at) {
    printAt(game.door, text, {.foreground = Colour::White, .background = Colour::Red}, at);
    delaySeconds(game.door, 3);
    return PlacementOutcome::BackToDice;
}
PlacementOutcome refuseAsFilled(Game& game) {
    return refuse(game, " Category Already Filled ", {.row = 22, .column = 46});
}
PlacementOutcome refuseLetters(Game& game) {
    return refuse(game, " Letter Combination Invalid ", {.row = 22, .column = 44});
}

// True for an empty word as well, so a caller that needs letters has to check the length itself,
// as isSevenLetters does.
bool hasOnly(std::string_view word, std::string_view allowed) {
    return word.find_first_not_of(allowed) == std::string_view::npos;
}

// Looks up each word in order; false at the first one not found.
bool lookUpAll(Game& game, std::initializer_list<std::string_view> words) {
    // The order matters: words after the first failure are not looked up.
    for (std::string_view word : words)
        if (!lookUp(game, word)) return false;
    return true;
}

// The word checks of one category; false when the placement is abandoned.
struct RuleOutcome {
    bool place;
    // Read by placeScore only when place is false; in kPlace it is just a filler.
    PlacementOutcome refused;
};
constexpr RuleOutcome kPlace{true, PlacementOutcome::BackToDice};
constexpr RuleOutcome kAbandon{false, PlacementOutcome::BackToDice};

// A word of the wrong length is still placed, as a zero that uses up the move; a word of the right
// length that lookUp rejects is abandoned and can be tried again. On success the turn's wordScore
// stays as it came in.
RuleOutcome upperWord(Game& game, size_t length) {
    TurnValues& turn = game.turn;
    if (turn.word.size() != length) {
        turn.wordScore = 0;
        return kPlace;
    }
    return lookUp(game, turn.word) ? kPlace : kAbandon;
}

// Splits at single spaces. Too few words, or a space where one word is wanted, places a zero
// without any lookup; a failed lookup abandons the placement instead.
RuleOutcome wordCount(Game& game, int words) {
    TurnValues& turn = game.turn;
    std::string_view word = turn.word;
    size_t p = word.find(' ');
    if (words == 1) {
        if (p != std::string_view::npos) {
            turn.wordScore = 0;
            return kPlace;
        }
        return lookUp(game, word) ? kPlace : kAbandon;
    }
    if (p == std::string_view::npos) {
        turn.wordScore = 0;
        return kPlace;
    }
    // Only the first space splits here, so a further space stays inside the second piece handed to
    // lookUp.
    if (words == 2)
        return lookUpAll(game, {word.substr(0, p), word.substr(p + 1)}) ? kPlace : kAbandon;
    size_t q = word.find(' ', p + 1);
    if (q == std::string_view::npos) {
        turn.wordScore = 0;
        return kPlace;
    }
    // For "AB CD EFG", p is 2 and q is 5, giving "AB", then two letters from position 3, "CD",
    // then the rest from position 6, "EFG".
    return lookUpAll(game, {word.substr(0, p), word.substr(p + 1, q - p - 1), word.substr(q + 1)})
               ? kPlace
               : kAbandon;
}

// "A", "B" and "C" want seven letters, one per die: a blank is not a letter.
bool isSevenLetters(std::string_view word) {
    return word.size() == 7 && hasOnly(word, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// "A" refuses a vowel (so Y counts as a consonant); "B" refuses anything but a vowel or Y.
RuleOutcome letterKinds(Game& game, bool vowels) {
    // No dictionary lookup takes place: the kinds of letters and the count of seven decide alone.
    // "BCDFGHY" fits "A" and "AEIOUYY" fits "B".
    const std::string& word = game.turn.word;
    game.turn.wordScore = kLetterKindScore;
    bool fits = vowels ? hasOnly(word, "AEIOUY") : word.find_first_of("AEIOU") == std::string::npos;
    if (!isSevenLetters(word) || !fits) return {false, refuseLetters(game)};
    return kPlace;
}

// The seven-letter steps of "C"; a bonus turn goes back to the dice prompt.
RuleOutcome lexidies(Game& game) {
    GameState& state = game.state;
    TurnValues& turn = game.turn;
    // Tested before anything else, so after a bonus every non-zeroing try at "C" is turned away
    // until startTurn clears the flag.
    if (state.bonusThisTurn) {
        printAt(game.door, " Illegal Move ", {.foreground = Colour::White},
                {.row = 23, .column = 56}, {.blink = true});
        delaySeconds(game.door, 3);
        // Row 23 lies below the area that clearPromptArea blanks, so the bar has to be put back
        // here; 14 is the length of the message with its spaces.
        restoreBottomBar(game, 56, 14);  // the message stands on the frame
        return kAbandon;
    }
    turn.wordScore = 0;
    bool allFilled = true;
    // Goes over every sheet in the state, not just the games in play; one negative score in "C"
    // keeps the bonus branch shut.
    for (const ScoreSheet& sheet : state.sheets)
        allFilled = allFilled && sheet.score[kCategoryC] >= 0;
    if (allFilled && isSevenLetters(turn.word)) {
        if (lookUp(game, turn.word)) {
            // The bonus is kept apart from the sheets: with bonus100 at 100, another word makes it
            // 200 and no category score changes.
            state.bonus100 = static_cast<int16_t>(state.bonus100 + kFurtherLexidiesBonus);
            printAt(game.door, formatNumber(state.bonus100, 4), {.foreground = Colour::White},
                    {.row = 19, .column = 20});
            // Must come before the drawing, which only reads the stored totals.
            computeTotals(state);
            showLowerAndGrand(game);
            state.bonusThisTurn = 1;
            printAt(game.door, " 100 Point Bonus Earned ",
                    {.foreground = Colour::White, .background = Colour::Red},
                    {.row = 22, .column = 46});
            delaySeconds(game.door, 3);
        }
        // The bonus path ends here whether or not the word was found. Nothing is recorded in a
        // category and moves does not grow, so the player still has this turn's placement to make.
        return kAbandon;
    }
    if (isSevenLetters(turn.word)) {
        if (!lookUp(game, turn.word)) return kAbandon;
        turn.wordScore = kLexidiesScore;
    }
    // A word that is not seven letters arrives here with wordScore 0 and is placed as a zero.
    return kPlace;
}

// Checks of the chosen category before recording.
RuleOutcome applyRule(Game& game, int key, const ScoreSheet& sheet) {
    bool zeroing = game.turn.zeroing;
    if (key == kCategoryC) {
        if (!zeroing) {
            RuleOutcome outcome = lexidies(game);
            if (!outcome.place) return outcome;
        }
        // "C" is open while its score is negative, so a recorded 0 fills it. The test has to
        // follow lexidies, because the bonus is earned precisely when "C" is already filled.
        if (sheet.score[key] >= 0) return {false, refuseAsFilled(game)};
        return kPlace;
    }
    if (sheet.score[key] != 0) return {false, refuseAsFilled(game)};
    if (zeroing) return kPlace;
    char name = kCategoryKeys[key];
    switch (name) {
        case '7':
            return wordCount(game, 1);
        case '8':
            return wordCount(game, 2);
        case '9':
            return wordCount(game, 3);
        case 'A':
            return letterKinds(game, false);
        case 'B':
            return letterKinds(game, true);
        case 'D':
            return kPlace;
        default:
            // The key's digit is the word length wanted: '4' gives 4.
            return upperWord(game, static_cast<size_t>(name - '0'));
    }
}

}  // namespace

PlacementOutcome placeScore(Game& game) {
    GameState& state = game.state;
    TurnValues& turn = game.turn;
    int key = categoryIndex(turn.category.empty() ? ' ' : turn.category[0]);
    // Game numbers count from 1. This check has to precede the indexing below, which subtracts 1
    // from the number.
    if (key < 0 || turn.gameNumber < 1 || turn.gameNumber > state.games)
        return PlacementOutcome::BackToDice;
    ScoreSheet& sheet = state.sheets[turn.gameNumber - 1];
    if (turn.zeroing) turn.wordScore = 0;
    RuleOutcome outcome = applyRule(game, key, sheet);
    if (!outcome.place) return outcome.refused;
    if (turn.zeroing) turn.wordScore = 0;

    sheet.score[key] = static_cast<int16_t>(turn.wordScore);  // a word scores at most 3 digits
    sheet.cell[key] = filledCell(turn.wordScore);
    printAt(game.door, formatNumber(turn.wordScore, 3), {.foreground = Colour::White},
            {.row = kCategoryRows[key], .column = gameColumn(turn.gameNumber)});
    // Counts recorded placements over all games together, so two games need twice
    // kPlacementsPerGame before the card is complete. Totals are updated before that test, so the
    // last placement shows in them too.
    state.moves = static_cast<int16_t>(state.moves + 1);
    updateTotals(game);
    if (state.moves >= kPlacementsPerGame * state.games) return PlacementOutcome::CardComplete;
    return PlacementOutcome::NextTurn;
}
