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
    clearScreen(door);
    Standings standings = refreshVisitStandings(game);
    showTopPlayers(game, standings);
    for (const RuntimeError& failure :
         writeBulletins(standings, game.config.topListTextPath, game.config.topListAnsiPath))
        logRunTimeError(door, failure);
    clearScreen(door);
    doorExit(door, "Y");
}

void saveAndLeave(Game& game) {
    if (game.state.moves > 0) {
        clearPromptArea(game);
        printAt(game.door, " Saving Current Game ",
                {.foreground = Colour::White, .background = Colour::Red}, {.row = 19, .column = 48},
                {.blink = true});
        saveGame(game);
    }
    leaveGame(game);
}

void showGameTimeExpired(Game& game) {
    Door& door = game.door;
    clearScreen(door);
    drawBox(door, {.topLeft = {.row = 8, .column = 20},
                   .bottomRight = {.row = 16, .column = 61},
                   .frame = FrameStyle::Double,
                   .border = {.foreground = Colour::LightGray, .background = Colour::Blue},
                   .fill = {.foreground = Colour::Blue, .background = Colour::Red},
                   .fillCharacter = kLightShade});
    printAt(door, " Your  Game  Time  Has  Expired ! ",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 10, .column = 24});
    printAt(door, " Thank  You  For  Playing ",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 12, .column = 28});
    printAt(door, " Please  Come  Back  Soon ",
            {.foreground = Colour::LightGray, .background = Colour::Blue},
            {.row = 14, .column = 28});
    dropTypeAhead(door);
    getInput(door, 1, 5, {.foreground = Colour::White}, 1, "", {.foreground = Colour::Black}, {},
             0);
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
    clearScreen(door);
    drawBox(door, {.topLeft = {.row = 7, .column = 15},
                   .bottomRight = {.row = 14, .column = 65},
                   .frame = FrameStyle::Double,
                   .border = {.foreground = Colour::White, .background = Colour::Blue},
                   .fill = {.foreground = Colour::White, .background = Colour::Red},
                   .fillCharacter = kLightShade});
    printAt(door, "You have  played the  maximum number  of games",
            {.foreground = Colour::White, .background = Colour::Blue}, {.row = 9, .column = 18});
    printAt(door, dailyMaximumCountLine(game.config.gamesPerDayText),
            {.foreground = Colour::White, .background = Colour::Blue}, {.row = 10, .column = 18});
    printAt(door, "but in the interim,  please try the other Door",
            {.foreground = Colour::White, .background = Colour::Blue}, {.row = 11, .column = 18});
    printAt(door, "programs or participate  in the message bases.",
            {.foreground = Colour::White, .background = Colour::Blue}, {.row = 12, .column = 18});
    dropTypeAhead(door);
    pressEnter(door);
    leaveGame(game);
}

void gameErrorHandler(Game& game, const RuntimeError& error) {
    reportError(game.door, error.number, error.location, error.detail);
}
