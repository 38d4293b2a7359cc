// The ways out of a visit: through the standings and bulletins to doorExit, with the game set
// saved first when the visit ends for time.
#include "game/visit_exits.h"

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/exit.h"
#include "door/input.h"
#include "game/game.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/score_card.h"
#include "game/standings_screen.h"
#include "records/bulletins.h"

void leaveGame(Game& game) {
    Door& door = game.door;
    // The set is saved or the caller chose not to keep it: a hang-up or a time-out during the
    // standings must not save it (again).
    door.saveGameSetUnderWay = nullptr;
    discardSavedGame(game);
    clearScreen(door, 0);
    Standings standings = refreshVisitStandings(game);
    showTopPlayers(game, standings);
    for (const RuntimeError& failure :
         writeBulletins(standings, game.config.topListTextPath, game.config.topListAnsiPath))
        logRunTimeError(door, failure);
    clearScreen(door, 0);
    doorExit(door, "Y");
}

void saveAndLeave(Game& game) {
    if (game.state.moves > 0) {
        clearPromptArea(game);
        printAt(game.door, " Saving Current Game ", 15, 4, 19, 48, 1);
        saveGame(game);
    }
    leaveGame(game);
}

void showGameTimeExpired(Game& game) {
    Door& door = game.door;
    clearScreen(door, 0);
    BOXIT(door, 8, 20, 16, 61, 2, 7, 1, 1, 4, 176, 0, "", 0, 0);
    printAt(door, " Your  Game  Time  Has  Expired ! ", 7, 1, 10, 24);
    printAt(door, " Thank  You  For  Playing ", 7, 1, 12, 28);
    printAt(door, " Please  Come  Back  Soon ", 7, 1, 14, 28);
    getInput(door, 1, 5, 15, 0, 1, "", 0, 0, 0, 0, 0);
    saveAndLeave(game);
}

std::string dailyMaximumCountLine(const std::string& gamesPerDayText) {
    std::string count = gamesPerDayText.substr(
        std::min(gamesPerDayText.find_first_not_of(' '), gamesPerDayText.size()));
    if (count.size() > 2) count = "99";
    if (count.size() < 2) count.insert(0, 2 - count.size(), ' ');
    return " (" + count + ")  for today.  You can play again tomorrow";
}

void showDailyMaximum(Game& game) {
    Door& door = game.door;
    clearScreen(door, 0);
    BOXIT(door, 7, 15, 14, 65, 2, 15, 1, 15, 4, 176, 0, "", 0, 0);
    printAt(door, "You have  played the  maximum number  of games", 15, 1, 9, 18);
    printAt(door, dailyMaximumCountLine(game.config.gamesPerDayText), 15, 1, 10, 18);
    printAt(door, "but in the interim,  please try the other Door", 15, 1, 11, 18);
    printAt(door, "programs or participate  in the message bases.", 15, 1, 12, 18);
    pressEnter(door);
    leaveGame(game);
}

void gameErrorHandler(Game& game, const RuntimeError& error) {
    reportError(game.door, error.number, error.location, error.detail);
}
