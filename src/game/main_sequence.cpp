// The program's main sequence: the door start-up, the game's settings, the dice, the card and
// the dictionary index, then the visit.
#include "game/main_sequence.h"

#include <unistd.h>

#include <csignal>

#include "door/door.h"
#include "door/start.h"
#include "door/sysop_terminal.h"
#include "game/access_limits.h"
#include "game/dice.h"
#include "game/dictionary.h"
#include "game/game.h"
#include "game/local_config.h"
#include "game/saved_game.h"
#include "game/visit.h"
#include "game/visit_exits.h"
#include "platform/system_version.h"

extern char** environ;

namespace {

// A game set under way is kept when the line drops or the door's own limits end the visit.
struct GameSetKeeper {
    Door& door;
    GameSetKeeper(Door& d, Game& game) : door(d) {
        door.saveGameSetUnderWay = [&game](Door&) {
            if (game.state.moves > 0) saveGame(game);
        };
    }
    ~GameSetKeeper() { door.saveGameSetUnderWay = nullptr; }
    GameSetKeeper(const GameSetKeeper&) = delete;
    GameSetKeeper& operator=(const GameSetKeeper&) = delete;
};

void startUp(Game& game) {
    Door& door = game.door;
    doorStart(door);
    detectAnsi(door);
    GameConfigLines lines = gameConfigLinesForRun(door);
    checkBlackout(door, lines);
    game.config = settleGameConfig(lines, door.caller);
    loadDiceTables(game);
    startGame(game);
    loadDictionaryIndex(game);
}

}  // namespace

int runLexidie(Door& door, std::optional<uint64_t> fixedSeed) {
    Game game{door};
    game.fixedSeed = fixedSeed;
    door.state.programName = "LEXIDIE";
    door.state.versionText = std::string(" ") + kVersionText;
    GameSetKeeper gameSetKeeper(door, game);
    try {
        try {
            startUp(game);
            runVisit(game);
            return 0;
        } catch (const RuntimeError& error) {
            gameErrorHandler(game, error);
        }
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
}

int runProgram(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    Door door;
    door.clock = Clock{};
    for (int i = 1; i < argc; ++i) {
        if (i > 1) door.commandLine += ' ';
        door.commandLine += argv[i];
    }
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string text = *entry;
        size_t equals = text.find('=');
        if (equals != std::string::npos)
            door.environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    const SystemVersion version = systemVersion();
    door.systemMajorVersion = version.major;
    door.systemMinorVersion = version.minor;
    attachLocalTerminal(door);
    return runLexidie(door);
}
