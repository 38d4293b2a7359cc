// The saved-game reader over any file. A file is either restored whole, a card the next save
// writes again byte for byte, or moved aside whole and reported as error 62 with the game's
// state untouched.
#include <filesystem>
#include <optional>
#include <string>

#include "door/error_locations.h"
#include "fuzz/fuzz_target.h"
#include "game/engine_fixture.h"
#include "game/saved_game.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

std::string stateText(const GameState& state) {
    return savedGameText(state) + "|" + state.gamesText;
}

struct SavedGameBench {
    Engine engine;
    GameState base;
    std::string name;
    SavedGameBench() {
        engineInit(engine, 1, {.copyDataFiles = false});
        engine.game->config.playerKey = "RED FOX";
        engine.game->playerRecordNumber = 12;
        name = savedGameName(*engine.game);
        base = engine.game->state;
    }
};

}  // namespace

void fuzzSavedGame(std::string_view input) {
    static SavedGameBench bench;
    std::filesystem::current_path(bench.engine.h.directory);  // other targets move about
    Game& game = *bench.engine.game;
    game.state = bench.base;
    const std::string text(input);
    writeTestFile(bench.name, text);
    const std::optional<GameState> parsed = parseSavedGame(text, bench.base, game.tables);
    try {
        restoreGame(game);
    } catch (const RuntimeError& error) {
        fuzzExpect(error.number == kErrInputPastEnd && error.location == kLocSavedGameRead,
                   "refused with error " + std::to_string(error.number));
        fuzzExpect(!parsed.has_value(), "a readable file refused");
        fuzzExpect(readTestFile(bench.name + ".BAD") == text, "not moved aside whole");
        fuzzExpect(stateText(game.state) == stateText(bench.base), "half loaded");
        deleteFile(bench.name + ".BAD", 0);
        return;
    }
    fuzzExpect(parsed.has_value(), "an unreadable file restored");
    if (!parsed) return;
    fuzzExpect(stateText(game.state) == stateText(*parsed), "restored other than it reads");
    const std::string again = savedGameText(game.state);
    const std::optional<GameState> reread = parseSavedGame(again, bench.base, game.tables);
    fuzzExpect(reread.has_value() && savedGameText(*reread) == again,
               "the restored card does not save and read again as itself");
    if (fileExists(bench.name)) deleteFile(bench.name, 0);  // the next input starts afresh
}
