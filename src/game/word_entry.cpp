// Word entry: the entry, the dice check, the blank letter, the category and the game number.
#include "game/word_entry.h"

#include <cmath>

#include "display/display.h"
#include "door/draw.h"
#include "game/answer.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/print.h"
#include "game/score_card.h"
#include "game/turn_step.h"
#include "platform/text.h"

namespace {

// Capitals alone count, so a lower-case letter can never be covered by the blank in
// checkAgainstDice.
bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// Shortcuts that place all seven dice in a fixed category.
std::string presetFor(const std::string& entry) {
    // The prompt in wordPrompt shows what the marks mean: "#" consonants, "!" vowels, "$" chance.
    // An empty result means the entry is an ordinary word.
    if (entry == "#") return "A";
    if (entry == "!") return "B";
    if (entry == "$") return "D";
    return "";
}

// Asks which letter the first "?" stands for; back to the dice on an empty answer.
StepResult substituteBlank(Game& game) {
    TurnValues& turn = game.turn;
    Door& door = game.door;
    std::string answer;
    do {
        clearSpan(door, {.row = 20, .column = 37}, 43);  // also a refused answer
        printAt(door, "Letter to Substitute for the '?': ", {.foreground = Colour::Yellow},
                {.row = 20, .column = 38});
        const Answer read = readAnswer(game, 2);
        if (read.ending) return *read.ending;
        answer = read.text;
        if (answer.empty()) return TurnStep::DicePrompt;
    } while (answer < "A" || answer > "Z");
    // Relies on wordPrompt calling this when the word holds a "?". checkAgainstDice lets through
    // one at most, so none is left afterwards. The score was settled by that check and the chosen
    // letter does not change it.
    turn.word[turn.word.find('?')] = answer[0];
    printAt(door, turn.word, {.foreground = Colour::White}, {.row = 19, .column = 40});
    clearSpan(door, {.row = 20, .column = 37}, 43);
    return TurnStep::ChooseCategory;
}

}  // namespace

// Uses up a die for each character and falls back on the blank once. With A, T, S and "?" among
// the dice and no C, "CATS" puts the blank on C; if C counted 3 and the others 1 each, the sum
// would be 6, blankValue 3 and wordScore 3.
DiceCheck checkAgainstDice(const Game& game, std::string_view entry) {
    const DiceRoll& dice = game.state.dice;
    // A working copy: a matched die is emptied, so a letter typed twice needs two dice or the
    // blank.
    std::array<std::string, kDice> spare = dice.shown;
    // The blank is looked for on the last die and nowhere else.
    bool blankShown = dice.shown[kDice - 1] == "?";
    bool blankUsed = false;
    DiceCheck check;
    for (char c : entry) {
        if (c == ' ') continue;
        if (c == '?') {
            // A typed "?" stands for the blank die and uses it up.
            if (!blankShown || blankUsed) return check;
            blankUsed = true;
            continue;
        }
        bool matched = false;
        for (std::string& letter : spare)
            if (letter.size() == 1 && letter[0] == c) {
                letter.clear();
                matched = true;
                break;
            }
        if (matched) continue;
        // A character without a die is refused when there is no blank, the blank is spent, or it
        // is no capital. blankValue may already be set by then, so callers must test valid first.
        if (!blankShown || blankUsed || !isLetter(c)) return check;
        blankUsed = true;
        check.blankValue = letterValue(game.tables, c);
    }
    int score = 0;
    for (char c : entry) score += letterValue(game.tables, c);
    check.wordScore = score - check.blankValue;
    check.valid = true;
    return check;
}

// Turns what was typed into the turn's word and score and names the next step. An empty or refused
// entry leads back to the dice, a zero goes straight to the category, and a word holding "?"
// passes through substituteBlank first.
StepResult wordPrompt(Game& game) {
    Door& door = game.door;
    TurnValues& turn = game.turn;
    clearPromptArea(game);
    printAt(door, " Enter Word(s) - Separate Each by a Space", {.foreground = Colour::LightCyan},
            {.row = 17, .column = 38});
    printAt(door,
            markupSpan(Colour::LightCyan, "(") + " ! " +
                markupSpan(Colour::LightCyan, "= VOWELS,") + " # " +
                markupSpan(Colour::LightCyan, "= CONSONANTS,") + " $ " +
                markupSpan(Colour::LightCyan, "= CHANCE )"),
            {.foreground = Colour::Yellow}, {.row = 18, .column = 38}, {.markup = true});
    printAt(door, "> ", {.foreground = Colour::Yellow}, {.row = 19, .column = 38}, {.blink = true});
    // Trailing blanks are padding, not part of a word: they would lengthen it for the
    // categories that count characters.
    const Answer entry = readAnswer(game, 15);
    if (entry.ending) return *entry.ending;
    turn.entry = trimTrailingSpaces(entry.text);
    if (turn.entry.empty()) return TurnStep::DicePrompt;
    // Giving up a category needs no dice check. A lone "Z" is taken here, so it cannot be played
    // as a one-letter word.
    if (turn.entry == "0" || turn.entry == "Z") {
        turn.zeroing = true;
        turn.wordScore = 0;
        return TurnStep::ChooseCategory;
    }
    std::string preset = presetFor(turn.entry);
    // The entry becomes all the dice in order and then takes the same check as a typed word. A
    // blank die puts a "?" into it, so the caller is still asked for a letter.
    if (!preset.empty()) {
        turn.categoryPreset = preset;
        turn.entry.clear();
        for (const std::string& letter : game.state.dice.shown) turn.entry += letter;
    }
    DiceCheck check = checkAgainstDice(game, turn.entry);
    if (!check.valid) {
        printAt(door, " Invalid Character Found in Your Response  ",
                {.foreground = Colour::White, .background = Colour::Red},
                {.row = 21, .column = 37});
        delaySeconds(door, 3);
        return TurnStep::DicePrompt;
    }
    // Word and score are stored after the check has passed; a refused entry leaves these fields as
    // they were.
    turn.word = turn.entry;
    turn.wordScore = check.wordScore;
    turn.blankValue = check.blankValue;
    if (turn.word.find('?') != std::string::npos) return substituteBlank(game);
    return TurnStep::ChooseCategory;
}

// A preset skips the category question but not the game number. An unusable answer to either
// question returns to the dice prompt instead of asking again.
StepResult chooseCategory(Game& game) {
    Door& door = game.door;
    TurnValues& turn = game.turn;
    if (turn.categoryPreset.empty()) {
        printAt(door, "Enter Category    (2-D): ", {.foreground = Colour::Yellow},
                {.row = 20, .column = 38});
        const Answer category = readAnswer(game, 2);
        if (category.ending) return *category.ending;
        const std::string& answer = category.text;
        if (answer.size() != 1 || categoryIndex(answer[0]) < 0) return TurnStep::DicePrompt;
        turn.category = answer;
    } else {
        turn.category = turn.categoryPreset;
    }
    printAt(door,
            "Enter Game Number (1-" + game.state.gamesText + "): ", {.foreground = Colour::Yellow},
            {.row = 21, .column = 38});
    const Answer gameNumber = readAnswer(game, 2);
    if (gameNumber.ending) return *gameNumber.ending;
    const std::string& answer = gameNumber.text;
    if (answer.empty()) return TurnStep::DicePrompt;
    // Under the default rounding mode a half goes to the even neighbour, so 0.5 becomes 0 and is
    // refused below.
    double number = std::nearbyint(leadingNumber(answer));
    // The range is tested on the double, so the cast below gets a whole number from 1 to games.
    if (number < 1 || number > game.state.games) return TurnStep::DicePrompt;
    turn.gameNumber = static_cast<int>(number);
    return TurnStep::PlaceScore;
}
