/*
 * Shows the stored league table to the caller as a paged list under a fixed header. The table is
 * read from disk on each call, and every player becomes one line before paging starts. Trouble
 * with the table is logged and the visit goes on; only the paging or the closing prompt can hand
 * back an ending.
 */
#include "game/league_screen.h"

#include "display/display.h"
#include "door/door.h"
#include "door/exit.h"
#include "door/input.h"
#include "game/game.h"
#include "game/paged_list.h"
#include "game/print.h"
#include "league/league_file.h"
#include "league/league_files.h"
#include "league/league_listing.h"
#include "league/league_locations.h"
#include "platform/runtime_error.h"

namespace {

// Shared by the heads, the rule, the subtitle and the list, so the columns line up.
constexpr int kColumn = 3;

void showHeader(Door& door, const LeagueTable& table) {
    clearScreen(door);
    printAt(door, kLeagueListingTitle, {.foreground = Colour::LightMagenta},
            {.row = 1, .column = 18});
    printAt(door, std::string(46, '='), {.foreground = Colour::LightGray},
            {.row = 2, .column = 18});
    printAt(door, leagueColumnHeads(), {.foreground = Colour::LightCyan},
            {.row = 3, .column = kColumn});
    printAt(door, std::string(kLeagueLineWidth, '_'), {.foreground = Colour::LightGray},
            {.row = 4, .column = kColumn});
    printAt(door, leagueSubtitle(table), {.foreground = Colour::Yellow},
            {.row = 5, .column = kColumn});
}

}  // namespace

MaybeEnding showLeagueTopPlayers(Game& game) {
    Door& door = game.door;
    if (!leagueConfigured()) return std::nullopt;
    std::string fault;
    std::optional<LeagueTable> table;
    try {
        table = readStoredTable(*door.disk, &fault);
    } catch (const RuntimeError& error) {
        logRunTimeError(door, error);  // a table that cannot be read: what the file layer says
        return std::nullopt;
    }
    // No table and no fault text returns without a log entry; only a fault is logged.
    if (!table) {
        // A damaged table is the sysop's to know of; the caller goes on out.
        if (!fault.empty())
            logRunTimeError(door, RuntimeError{kErrBadFileMode, kLocLeagueState, fault});
        return std::nullopt;
    }
    // The header callback holds a reference to the local table, so the list must not be used after
    // this function returns.
    PagedList list{.showHeader = [&table](Door& d) { showHeader(d, *table); },
                   .lines = {},
                   .entries = table->players.size(),
                   .column = kColumn};
    for (const TablePlayer& entry : table->players)
        list.lines.push_back(leaguePlayerLine(*table, entry));
    const std::variant<ListEnd, Ending> shown = showPagedList(door, list);
    if (const Ending* ending = std::get_if<Ending>(&shown)) return *ending;
    // The pause comes only when the list reports Shown; with another ListEnd the caller goes on at
    // once.
    if (std::get<ListEnd>(shown) == ListEnd::Shown) return pressEnter(door);
    return std::nullopt;
}
