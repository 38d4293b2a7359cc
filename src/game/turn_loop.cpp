// The turn loop: the opening throw, the dice prompt and its commands, quit, and the steps of
// word entry and placement, run one after another until the card is complete.
#include "game/turn_loop.h"

#include <cctype>
#include <string>
#include <string_view>

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/text_file.h"
#include "game/access_limits.h"
#include "game/answer.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/score_card.h"
#include "game/scoring.h"
#include "game/totals.h"
#include "game/word_entry.h"

namespace {

// "(=)" of the dice prompt: the brackets in light cyan, the key in the prompt's colour.
std::string keyInBrackets(std::string_view key) {
    return markupSpan(Colour::LightCyan, "(") + std::string(key) +
           markupSpan(Colour::LightCyan, ")");
}

// An empty answer is refused, so a bare Enter never uses up a roll. Repeated digits such as "113"
// pass.
bool onlyDieNumbers(const std::string& answer) {
    return !answer.empty() && answer.find_first_not_of("1234567") == std::string::npos;
}

// BackToDice keeps the turn's roll number, whereas NextTurn leads to startTurn, which sets it back
// to 1.
TurnStep nextAfterPlacement(PlacementOutcome outcome) {
    switch (outcome) {
        case PlacementOutcome::NextTurn:
            return TurnStep::StartTurn;
        case PlacementOutcome::BackToDice:
            return TurnStep::DicePrompt;
        case PlacementOutcome::CardComplete:
            break;
    }
    return TurnStep::CardComplete;
}

// Runs one step, which yields either the next step or an Ending.
StepResult step(Game& game, TurnStep current) {
    switch (current) {
        case TurnStep::StartTurn:
            return startTurn(game);
        case TurnStep::DicePrompt:
            return dicePrompt(game);
        case TurnStep::WordPrompt:
            return wordPrompt(game);
        case TurnStep::ChooseCategory:
            return chooseCategory(game);
        case TurnStep::PlaceScore:
            return nextAfterPlacement(placeScore(game));
        case TurnStep::CardComplete:
            break;
    }
    return TurnStep::CardComplete;
}

}  // namespace

// `first` lets a set begin at a later step than the opening throw. When a step yields an Ending,
// the function returns with gameSetUnderWay still true; only a completed card clears it.
MaybeEnding playGameSet(Game& game, TurnStep first) {
    game.door.state.gameSetUnderWay = true;
    TurnStep current = first;
    while (current != TurnStep::CardComplete) {
        const StepResult next = step(game, current);
        if (const Ending* ending = std::get_if<Ending>(&next)) return *ending;
        current = std::get<TurnStep>(next);
    }
    game.door.state.gameSetUnderWay = false;
    return std::nullopt;
}

// Clearing bonusThisTurn opens category "C" again, which the scoring rules refuse for the rest of
// a turn that earned the bonus.
TurnStep startTurn(Game& game) {
    GameState& state = game.state;
    state.bonusThisTurn = 0;
    rollAllDice(game);
    printAt(game.door, formatNumber(state.hiScore, 7), {.foreground = Colour::White},
            {.row = 4, .column = 67});
    state.dice.rollNumber = 1;
    printAt(game.door, formatNumber(state.dice.rollNumber, 1), {.foreground = Colour::White},
            {.row = 9, .column = 77});
    return TurnStep::DicePrompt;
}

StepResult dicePrompt(Game& game) {
    Door& door = game.door;
    GameState& state = game.state;
    // Both choices are dropped on each pass, so a zeroing begun earlier cannot carry over into a
    // word placed later.
    game.turn.zeroing = false;
    game.turn.categoryPreset.clear();
    // The opening throw is roll 1, so two changes are allowed: the second makes it 3, and the next
    // pass goes to the word prompt without asking.
    if (state.dice.rollNumber > 2) return TurnStep::WordPrompt;
    if (const MaybeEnding ending = checkGameTime(game)) return *ending;
    printAt(door, formatNumber(state.playMinutesLeft, 2), {.foreground = Colour::White},
            {.row = 9, .column = 42});
    showCurrentScore(game);
    clearPromptArea(game);
    printAt(door,
            keyInBrackets("=") + " " + markupSpan(Colour::LightCyan, "Change All Dice") + ", " +
                keyInBrackets("+") + " " + markupSpan(Colour::LightCyan, "Play Dice Shown"),
            {.foreground = Colour::Yellow}, {.row = 17, .column = 38}, {.markup = true});
    printAt(door, markupSpan(Colour::LightCyan, "Change Which Dice:") + " ",
            {.foreground = Colour::Yellow}, {.row = 18, .column = 38}, {.markup = true});
    // Seven characters are enough to name every die once.
    const Answer read = readAnswer(game, 7);
    if (read.ending) return *read.ending;
    const std::string& answer = read.text;

    // Zeroing needs no word, so it skips the word prompt and goes straight to the category with a
    // score of 0.
    if (answer == "0" || answer == "Z") {
        game.turn.zeroing = true;
        game.turn.wordScore = 0;
        return TurnStep::ChooseCategory;
    }
    if (answer == "/" || answer == "S") {
        refreshScreen(game);
        return TurnStep::DicePrompt;
    }
    if (answer == "+" || answer == "P") return TurnStep::WordPrompt;
    if (answer == "*" || answer == "I") {
        // The instructions take over the screen, so the card is drawn again afterwards. No roll is
        // used.
        if (const MaybeEnding ending = showTextFile(door, "LEXIDIE.INS", true, Links::Trusted))
            return *ending;
        refreshScreen(game);
        return TurnStep::DicePrompt;
    }
    if (answer == "-" || answer == "Q") return quitGame(game);
    if (answer == "=") {
        state.dice.rollNumber = static_cast<int16_t>(state.dice.rollNumber + 1);
        rollAllDice(game);
        return TurnStep::DicePrompt;
    }
    // The whole answer counts as one roll, however many dice it names: "135" rolls dice 1, 3 and 5
    // and raises the roll number by one. A digit given twice rolls that die twice.
    if (onlyDieNumbers(answer)) {
        state.dice.rollNumber = static_cast<int16_t>(state.dice.rollNumber + 1);
        for (char die : answer) rollDie(game, die - '0');
    }
    // An answer that matches nothing also ends up here and is asked again at no cost.
    return TurnStep::DicePrompt;
}

Ending quitGame(Game& game) {
    Door& door = game.door;
    // With no score placed yet there is nothing to ask about, and the set ends unsaved.
    if (game.state.moves == 0) return Ending::Left;
    clearPromptArea(game);
    printAt(door, " Save This Game? <Y/n> ",
            {.foreground = Colour::White, .background = Colour::Magenta},
            {.row = 19, .column = 48});
    const Answer save = readAnswer(game, 1);
    // An ending at the question is passed on without saving here.
    if (save.ending) return *save.ending;
    // Anything but "N" saves, an empty answer included, in keeping with the capital Y in the
    // prompt.
    if (save.text != "N") {
        clearPromptArea(game);
        printAt(door, " Saving Current Game ",
                {.foreground = Colour::White, .background = Colour::Red}, {.row = 19, .column = 48},
                {.blink = true});
        delaySeconds(door, 2);
        saveGame(game);
    }
    return Ending::Left;
}
