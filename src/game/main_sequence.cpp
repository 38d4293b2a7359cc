// The program's main sequence: the door start-up, the game's settings, the dice, the card and
// the dictionary index, then the visit.
#include "game/main_sequence.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "door/caller_line.h"
#include "door/console_offer.h"
#include "door/door.h"
#include "door/exit.h"
#include "door/start.h"
#include "door/sysop_terminal.h"
#include "dropfile/drop_file.h"
#include "dropfile/users_sys.h"
#include "game/access_limits.h"
#include "game/dice.h"
#include "game/dictionary.h"
#include "game/game.h"
#include "game/game_locations.h"
#include "game/local_config.h"
#include "game/program_info.h"
#include "game/saved_game.h"
#include "game/visit.h"
#include "platform/runtime_error.h"
#include "platform/system_version.h"
#include "platform/temporary_files.h"
#include "records/hall_of_fame.h"
#include "records/records_locations.h"

extern char** environ;

namespace {

// Every file a visit writes by replace or append: a temporary file left beside one of them by
// a run that was killed is the visit's own to remove (the league run sweeps its own).
std::vector<std::string> filesWritten(const Game& game) {
    const CallerData& caller = game.door.caller;
    std::vector<std::string> paths = {kErrorLog,
                                      kHallOfFameText,
                                      kHallOfFameAnsi,
                                      caller.dropFilePath,
                                      caller.usersFilePath,
                                      game.config.topListTextPath,
                                      game.config.topListAnsiPath,
                                      game.config.hallOfFameTextCopyPath,
                                      game.config.hallOfFameAnsiCopyPath};
    if (caller.dropFileKind == kDropUsersSys) paths.push_back(pcboardSysBesideUsersSys(caller));
    return paths;
}

MaybeEnding startUp(Game& game) {
    Door& door = game.door;
    if (const MaybeEnding ending = doorStart(door)) return ending;
    detectAnsi(door);
    GameConfigLines lines = gameConfigLinesForRun(door);
    if (const MaybeEnding ending = checkBlackout(door, lines)) return ending;
    game.config = settleGameConfig(lines, door.caller);
    removeStaleTemporaryFiles(*door.disk, filesWritten(game), isSavedGameName);
    loadDiceTables(game);
    startGame(game);
    loadDictionaryIndex(game);
    checkDictionary(*door.disk);
    return std::nullopt;
}

Ending startAndVisit(Game& game) {
    if (const MaybeEnding ending = startUp(game)) return *ending;
    return runVisit(game);
}

}  // namespace

int runLexidie(Door& door, RandomSource random) {
    Game game{door, random};
    door.placesAbove = {kGameErrorPlaces, kRecordsErrorPlaces};
    door.state.programName = "LEXIDIE";
    door.state.versionText = std::string(" ") + kVersionText;
    const ConsoleOffer consoleOffer(door);
    try {
        return leaveDoor(door, startAndVisit(game));
    } catch (const RuntimeError& error) {
        // The error ending: a run-time failure anywhere in the run, reported once.
        return reportError(door, error.number, error.location, error.detail);
    }
}

int runDoor(FileOperations& disk, const std::string& commandLine) {
    Door door;
    door.disk = &disk;
    door.commandLine = commandLine;
    door.offersConsole = true;
    door.processEnvironment = environ;
    const SystemVersion version = systemVersion();
    door.systemMajorVersion = version.major;
    door.systemMinorVersion = version.minor;
    attachLocalTerminal(door);
    return runLexidie(door, entropyRandom());
}
