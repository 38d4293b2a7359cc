/*
 * Brings the standings up to date with the caller's best score and shows them, followed by the
 * hall of fame. showTopPlayers draws from the Standings it is given, so refreshVisitStandings has
 * to run first for the new score to appear. An Ending met at a pause is passed up at once and
 * skips whatever was still to be shown.
 */
#include "game/standings_screen.h"

#include <variant>

#include "display/display.h"
#include "door/door.h"
#include "door/input.h"
#include "door/text_file.h"
#include "game/game.h"
#include "game/paged_list.h"
#include "game/print.h"
#include "platform/files.h"
#include "records/hall_of_fame.h"

namespace {

void showHeader(Door& door) {
    clearScreen(door);
    printAt(door, "L E X I D I E      TOP         PLAYERS", {.foreground = Colour::LightMagenta},
            {.row = 1, .column = 20});
    printAt(door, std::string(39, '='), {.foreground = Colour::LightGray},
            {.row = 2, .column = 20});
    printAt(door, "Player's Name" + std::string(21, ' ') + "Score" + "     Last  Play",
            {.foreground = Colour::LightCyan}, {.row = 3, .column = 13});
    // 54 underscores match the length of the heading above, and both start in the list's column
    // 13.
    printAt(door, std::string(54, '_'), {.foreground = Colour::LightGray},
            {.row = 4, .column = 13});
}

// The list, which the caller may leave with "E" at a page pause.
std::variant<ListEnd, Ending> showList(Door& door, const Standings& standings) {
    PagedList list{
        .showHeader = showHeader, .lines = {}, .entries = standings.entries.size(), .column = 13};
    // Only the listed entries become lines, while the list's `entries` field holds the full count.
    const size_t listed = listedEntries(standings);
    for (size_t i = 0; i < listed; ++i) list.lines.push_back(topPlayerLine(standings.entries[i]));
    return showPagedList(door, list);
}

}  // namespace

Standings refreshVisitStandings(Game& game) {
    return refreshStandings(*game.door.disk,
                            BestScoreUpdate{game.config.playerKey, game.state.hiScore,
                                            game.door.clock->now(), game.playerRecordNumber != 0});
}

MaybeEnding showTopPlayers(Game& game, const Standings& standings) {
    Door& door = game.door;
    const std::variant<ListEnd, Ending> list = showList(door, standings);
    if (const Ending* ending = std::get_if<Ending>(&list)) return *ending;
    // The extra pause is only for a list shown to its end; a caller who left it early goes
    // straight on to the hall of fame.
    if (std::get<ListEnd>(list) == ListEnd::Shown) {
        if (const MaybeEnding ending = pressEnter(door)) return ending;
    }
    const char* hallOfFame = door.caller.colour ? kHallOfFameAnsi : kHallOfFameText;
    // Without the file for the caller's colour setting the visit simply goes on.
    if (fileExists(hallOfFame)) return showTextFile(door, hallOfFame, true);
    return std::nullopt;
}
