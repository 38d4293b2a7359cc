#include "game/standings_screen.h"

#include <cctype>

#include "display/display.h"
#include "door/door.h"
#include "door/input.h"
#include "door/text_file.h"
#include "game/game.h"
#include "game/print.h"
#include "platform/files.h"
#include "records/hall_of_fame.h"

namespace {

constexpr int kFirstRow = 6;
constexpr int kPauseRow = 20;

int showHeader(Door& door) {
    clearScreen(door);
    printAt(door, "L E X I D I E      TOP         PLAYERS", {.foreground = Colour::LightMagenta},
            {.row = 1, .column = 20});
    printAt(door, std::string(39, '='), {.foreground = Colour::LightGray},
            {.row = 2, .column = 20});
    printAt(door, "Player's Name" + std::string(21, ' ') + "Score" + "     Last  Play",
            {.foreground = Colour::LightCyan}, {.row = 3, .column = 13});
    printAt(door, std::string(54, '_'), {.foreground = Colour::LightGray},
            {.row = 4, .column = 13});
    return kFirstRow;
}

bool answeredExit(const Door& door) {
    const std::string& answer = door.state.inputBuffer;
    return answer.size() == 1 && std::toupper(static_cast<unsigned char>(answer[0])) == 'E';
}

// The list; false when the caller left it with "E" at a page pause.
bool showList(Door& door, const Standings& standings) {
    int row = showHeader(door);
    const size_t listed = listedEntries(standings);
    for (size_t i = 0; i < standings.entries.size(); ++i) {
        ++row;
        if (row >= kPauseRow) {
            pressEnterOrExit(door);
            if (answeredExit(door)) return false;
            row = showHeader(door);
        }
        if (i >= listed) break;
        printAt(door, topPlayerLine(standings.entries[i]), {.foreground = Colour::LightGreen},
                {.row = row, .column = 13});
    }
    return true;
}

}  // namespace

Standings refreshVisitStandings(Game& game) {
    return refreshStandings(BestScoreUpdate{game.config.playerKey, game.state.hiScore});
}

void showTopPlayers(Game& game, const Standings& standings) {
    Door& door = game.door;
    if (showList(door, standings)) pressEnter(door);
    const char* hallOfFame = door.caller.colour != 0 ? kHallOfFameAnsi : kHallOfFameText;
    if (fileExists(hallOfFame)) showTextFile(door, hallOfFame, true);
}
