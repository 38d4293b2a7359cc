// The visit flow. A game set runs from its admission through the turn loop to a complete
// card, then "Another Game?"; a yes brings the loop of runVisit round to the next admission,
// every other way out ends the program through the visit's exits.
#include "game/visit.h"

#include <cmath>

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

void resumeSavedGameSet(Game& game) {
    Door& door = game.door;
    clearScreen(door);
    printAt(door, " Loading Previously Saved Game ",
            {.foreground = Colour::White, .background = Colour::Red}, {.row = 12, .column = 1},
            {.blink = true, .centred = true});
    delaySeconds(door, 2);
    restoreGame(game);
    refreshScreen(game);
    playGameSet(game, TurnStep::DicePrompt);
}

void startFirstGameSet(Game& game) {
    offerInstructions(game);
    if (claimSavedGame(game)) {
        resumeSavedGameSet(game);
        return;
    }
    askGameCount(game);
    drawCard(game, true);
    playGameSet(game, TurnStep::StartTurn);
}

}  // namespace

void runVisit(Game& game) {
    if (!game.replayRequested) {
        seedRandom(game);
        showTitle(game);
    }
    for (;;) {
        bool maintenanceShown = admitVisitGameSet(game);
        if (game.replayRequested) {
            // The maintenance screen took the card away; otherwise it is still there.
            drawCard(game, maintenanceShown);
            playGameSet(game, TurnStep::StartTurn);
        } else {
            startFirstGameSet(game);
        }
        askAnotherGame(game);
    }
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

void offerInstructions(Game& game) {
    Door& door = game.door;
    for (;;) {
        clearToLineEnd(door, {.row = 22, .column = 1});
        printAt(door, " Want Instructions? <%}y/n}> ",
                {.foreground = Colour::Black, .background = Colour::LightGray},
                {.row = 22, .column = 1}, {.centred = true, .markup = true});
        std::string answer = readAnswer(game, 1);
        checkGameTime(game);
        if (answer == "Y") {
            showTextFile(door, kInstructionsFile, true);
            return;
        }
        if (answer == "N") return;
    }
}

void askGameCount(Game& game) {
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
        std::string answer = readAnswer(game, 2);
        // Here a typed "-1" has always ended the visit as the time-out does.
        if (answer == "-1") saveAndLeave(game);
        double games = std::nearbyint(leadingNumber(answer));
        if (games >= 1 && games <= 3) {
            state.gamesText = answer;
            state.games = static_cast<int16_t>(games);
            return;
        }
    }
}

void askAnotherGame(Game& game) {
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
    printAt(game.door, " Another Game? <%}Y/n}> ",
            {.foreground = Colour::Black, .background = Colour::LightGray},
            {.row = 20, .column = 48}, {.markup = true});
    std::string answer = readAnswer(game, 1);
    if (!answer.empty() && answer != "Y") leaveGame(game);
    game.replayRequested = true;
    loadDiceTables(game);
    startGame(game);
    loadDictionaryIndex(game);
}
