// The ways out of a visit: the standings and bulletins at its top, and the notices of a visit
// that ends keeping its game set.
#include "game/visit_exits.h"

#include "display/display.h"
#include "door/door.h"
#include "door/draw.h"
#include "door/exit.h"
#include "door/input.h"
#include "game/game.h"
#include "game/league_screen.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/score_card.h"
#include "game/standings_screen.h"
#include "records/bulletins.h"
#include "records/hall_of_fame.h"

// Shows the two player lists and writes the files on the way out. An Ending from either list
// returns at once, so the bulletin steps run only after both screens have come back without one.
Ending leaveGame(Game& game) {
    Door& door = game.door;
    // The set is saved or the caller chose not to keep it: the visit's top does not save it
    // (again) for an ending during the standings.
    discardSavedGame(game);
    clearScreen(door);
    // The one Standings object serves both the top-players screen and the bulletins below, so both
    // start from the same refresh of the records.
    Standings standings = refreshVisitStandings(game);
    if (const MaybeEnding ending = showTopPlayers(game, standings)) return *ending;
    if (const MaybeEnding ending = showLeagueTopPlayers(game)) return *ending;
    // Both file steps hand their failures back as a list. Each one is logged and the visit goes
    // on, so a bulletin that cannot be written does not change how the caller leaves.
    for (const RuntimeError& failure : writeBulletins(
             *door.disk, standings, game.config.topListTextPath, game.config.topListAnsiPath))
        logRunTimeError(door, failure);
    for (const RuntimeError& failure : restoreHallOfFameCopies(
             *door.disk, game.config.hallOfFameTextCopyPath, game.config.hallOfFameAnsiCopyPath))
        logRunTimeError(door, failure);
    clearScreen(door);
    return Ending::Left;
}

// Zero moves is the sign that no set is under way: admission and the "Another Game?" prompt both
// reset the count. Otherwise this shows only the notice, and the returned LeftToResume tells the
// caller of this function that the set is to be kept.
Ending leaveToResume(Game& game) {
    if (game.state.moves == 0) return Ending::Left;  // nothing under way to keep
    showSavingGame(game);
    return Ending::LeftToResume;
}

// Draws the notice, waits briefly for one key and then leaves through leaveToResume. Which key was
// pressed does not matter.
Ending showGameTimeExpired(Game& game) {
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
    // Keys typed before the box appeared would otherwise end the wait at once and the notice would
    // go by unread.
    dropTypeAhead(door);
    const InputResult key = getInput(door, {.maxLength = 1,
                                            .timeout = 5,
                                            .echo = false,
                                            .echoColours = {.foreground = Colour::White},
                                            .promptColours = {.foreground = Colour::Black}});
    // An Ending raised during the wait goes up unchanged, ahead of the choice leaveToResume would
    // make.
    if (key.ending) return *key.ending;
    return leaveToResume(game);
}

// Fits the configured text into exactly two characters: "3" gives "( 3)", "  12" gives "(12)" and
// "100" gives "(99)". The line is then 46 characters long, like the first line of the message, and
// stays within the box.
std::string dailyMaximumCountLine(const std::string& gamesPerDayText) {
    // For an empty or all-blank text the search returns npos, which would make substr throw. The
    // minimum turns it into the text's size, so the count becomes empty and is padded to two
    // blanks below.
    std::string count = gamesPerDayText.substr(
        std::min(gamesPerDayText.find_first_not_of(' '), gamesPerDayText.size()));
    if (count.size() > 2) count = "99";
    if (count.size() < 2) count.insert(0, 2 - count.size(), ' ');
    return " (" + count + ")  for today.  You can play again tomorrow";
}

// Returns Left, not LeftToResume: this refusal comes from admission, which has already reset the
// moves, so there is no set to keep.
Ending showDailyMaximum(Game& game) {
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
    if (const MaybeEnding ending = pressEnter(door)) return *ending;
    return Ending::Left;
}
