// The visit flow. A game set runs from its admission through the turn loop to a complete
// card, then "Another Game?"; a yes brings the loop round to the next admission, every other
// way out is an Ending that runVisit takes through the visit's exits.
#include "game/visit.h"

#include <cmath>
#include <variant>

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/text_file.h"
#include "game/access_limits.h"
#include "game/answer.h"
#include "game/dice.h"
#include "game/dictionary.h"
#include "game/game.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/score_card.h"
#include "game/standings_screen.h"
#include "game/totals.h"
#include "game/turn_loop.h"
#include "game/version.h"
#include "game/visit_exits.h"
#include "game/visit_records.h"

namespace {

constexpr const char* kInstructionsFile = "LEXIDIE.INS";

MaybeEnding resumeSavedGameSet(Game& game) {
    Door& door = game.door;
    clearScreen(door);
    printAt(door, " Loading Previously Saved Game ",
            {.foreground = Colour::White, .background = Colour::Red}, {.row = 12, .column = 1},
            {.blink = true, .centred = true});
    delaySeconds(door, 2);
    restoreGame(game);
    refreshScreen(game);
    return playGameSet(game, TurnStep::DicePrompt);
}

// A set admitted uncounted for the saved one it was to resume, which another node took
// meanwhile, is a new set and is admitted as one.
MaybeEnding startFirstGameSet(Game& game) {
    if (const MaybeEnding ending = offerInstructions(game)) return ending;
    if (claimSavedGame(game)) return resumeSavedGameSet(game);
    if (!game.setCounted) {
        const std::variant<CardShown, Ending> admission = admitVisitGameSet(game, false);
        if (const Ending* ending = std::get_if<Ending>(&admission)) return *ending;
    }
    if (const MaybeEnding ending = askGameCount(game)) return ending;
    drawCard(game, true);
    return playGameSet(game, TurnStep::StartTurn);
}

MaybeEnding playNextGameSet(Game& game) {
    const std::variant<CardShown, Ending> admission =
        admitVisitGameSet(game, !game.replayRequested);
    if (const Ending* ending = std::get_if<Ending>(&admission)) return *ending;
    if (!game.replayRequested) return startFirstGameSet(game);
    // The maintenance screen took the card away; otherwise it is still there.
    drawCard(game, std::get<CardShown>(admission) == CardShown::DrawnAway);
    return playGameSet(game, TurnStep::StartTurn);
}

// Game sets until one ends the visit.
Ending playVisit(Game& game) {
    if (!game.replayRequested) {
        seedRandom(game);
        showTitle(game);
    }
    for (;;) {
        if (const MaybeEnding ending = playNextGameSet(game)) return *ending;
        if (const MaybeEnding ending = askAnotherGame(game)) return *ending;
    }
}

}  // namespace

Ending runVisit(Game& game) {
    const Ending ending = playVisit(game);
    if (ending == Ending::Left) return leaveGame(game);
    if (endingKeepsGameSet(ending)) keepGameSetUnderWay(game);
    return ending;
}

void showTitle(Game& game) {
    Door& door = game.door;
    clearScreen(door);
    drawBox(door, {.topLeft = {.row = 7, .column = 26},
                   .bottomRight = {.row = 11, .column = 52},
                   .frame = FrameStyle::Double,
                   .border = {.foreground = Colour::LightCyan}});
    printAt(door, "L E X I D I E", {.foreground = Colour::LightGreen}, {.row = 9, .column = 1},
            {.centred = true});
    printAt(door, "Version:", {.foreground = Colour::Green}, {.row = 16, .column = 24});
    printAt(door, kVersionText, {.foreground = Colour::White}, {.row = 16, .column = 32});
    printAt(door, "Date: ", {.foreground = Colour::Green}, {.row = 16, .column = 41});
    printAt(door, kReleaseDate, {.foreground = Colour::White}, {.row = 16, .column = 47});
    delaySeconds(door, 2);
}

MaybeEnding offerInstructions(Game& game) {
    Door& door = game.door;
    for (;;) {
        clearToLineEnd(door, {.row = 22, .column = 1});
        printAt(door, " Want Instructions? <" + blinkingSpan(Colour::White, "y/n") + "> ",
                {.foreground = Colour::Black, .background = Colour::LightGray},
                {.row = 22, .column = 1}, {.centred = true, .markup = true});
        const Answer answer = readAnswer(game, 1);
        if (answer.ending) return answer.ending;
        if (const MaybeEnding ending = checkGameTime(game)) return ending;
        if (answer.text == "Y") return showTextFile(door, kInstructionsFile, true, Links::Trusted);
        if (answer.text == "N") return std::nullopt;
    }
}

MaybeEnding askGameCount(Game& game) {
    Door& door = game.door;
    GameState& state = game.state;
    for (;;) {
        clearScreen(door);
        printAt(door, " LEXIDIE gives you the option of playing 1, 2 or 3 games at one time. ",
                {.foreground = Colour::White, .background = Colour::Blue}, {.row = 11, .column = 1},
                {.centred = true});
        printAt(door, " The more games you play at one time, the longer it will take to      ",
                {.foreground = Colour::White, .background = Colour::Blue}, {.row = 12, .column = 1},
                {.centred = true});
        printAt(door, " complete, but the more points you can accumulate.                    ",
                {.foreground = Colour::White, .background = Colour::Blue}, {.row = 13, .column = 1},
                {.centred = true});
        printAt(door, "How Many Games (1-3): ", {.foreground = Colour::LightMagenta},
                {.row = 16, .column = 1}, {.centred = true});
        const Answer read = readAnswer(game, 2);
        if (read.ending) return read.ending;
        const std::string& answer = read.text;
        // Here a typed "-1" has always ended the visit as the time-out does.
        if (answer == "-1") return saveAndLeave(game);
        double games = std::nearbyint(leadingNumber(answer));
        if (games >= 1 && games <= 3) {
            state.gamesText = answer;
            state.games = static_cast<int16_t>(games);
            return std::nullopt;
        }
    }
}

MaybeEnding askAnotherGame(Game& game) {
    GameState& state = game.state;
    clearPromptArea(game);
    showCurrentScore(game);
    state.hiScore = state.currentScore;
    refreshVisitStandings(game);
    state.currentScore = 0;
    // The card is complete and its score stored: nothing is under way any more, so a time-out
    // or a hang-up at this prompt saves nothing (a saved full card could not be resumed).
    state.moves = 0;
    discardSavedGame(game);
    printAt(game.door, " Another Game? <" + blinkingSpan(Colour::White, "Y/n") + "> ",
            {.foreground = Colour::Black, .background = Colour::LightGray},
            {.row = 20, .column = 48}, {.markup = true});
    const Answer answer = readAnswer(game, 1);
    if (answer.ending) return answer.ending;
    if (!answer.text.empty() && answer.text != "Y") return Ending::Left;
    game.replayRequested = true;
    loadDiceTables(game);
    startGame(game);
    loadDictionaryIndex(game);
    return std::nullopt;
}
