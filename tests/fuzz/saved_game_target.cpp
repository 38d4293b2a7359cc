// The saved-game reader over any file. A file is either restored whole, a card the next save
// writes again byte for byte with its totals in their 16 bits, or moved aside whole and
// reported as error 62 with the game's state untouched.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/fuzz_target.h"
#include "game/engine_fixture.h"
#include "game/game_locations.h"
#include "game/saved_game.h"
#include "game/totals.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

std::string stateText(const GameState& state) {
    return savedGameText(state) + "|" + state.gamesText;
}

// A restored card is one the game can go on with: saved again it reads back the same, and
// its totals fit their 16 bits.
void expectPlayable(const GameState& state, const GameState& base, const DiceTables& tables) {
    const std::string again = savedGameText(state);
    const std::optional<GameState> reread = parseSavedGame(again, base, tables);
    fuzzExpect(reread.has_value() && savedGameText(*reread) == again,
               "the restored card does not save and read again as itself");
    GameState totals = state;
    computeTotals(totals);
    for (int g = 0; g < state.games; ++g) {
        const ScoreSheet& sheet = totals.sheets[g];
        int upper = 0, lower = g == 0 ? state.bonus100 : 0;
        for (int k = 0; k < 5; ++k) upper += sheet.score[k];
        for (int k = 5; k < kCategories; ++k) lower += std::max<int>(0, sheet.score[k]);
        fuzzExpect(sheet.grandTotal == upper + sheet.upperBonus + lower,
                   "the grand total of game " + std::to_string(g + 1) + " wrapped");
    }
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

bool fuzzRestoreSavedGame(Game& game, const GameState& base, const std::string& name,
                          const std::string& text) {
    game.state = base;
    writeTestFile(name, text);
    const std::optional<GameState> parsed = parseSavedGame(text, base, game.tables);
    try {
        fuzzExpect(claimSavedGame(game), "the saved game could not be claimed");
        restoreGame(game);
    } catch (const RuntimeError& error) {
        fuzzExpect(error.number == kErrInputPastEnd && error.location == kLocSavedGameRead,
                   "refused with error " + std::to_string(error.number));
        fuzzExpect(!parsed.has_value(), "a readable file refused");
        fuzzExpect(!fileExists(name), "a refused file left in place");
        fuzzExpect(readTestFile(name + ".BAD") == text, "not moved aside whole");
        fuzzExpect(stateText(game.state) == stateText(base), "half loaded");
        deleteFile(disk, name + ".BAD", 0);
        return false;
    }
    fuzzExpect(parsed.has_value(), "an unreadable file restored");
    fuzzExpect(fileExists(name) && readTestFile(name) == text, "not kept while resumed");
    discardSavedGame(game);
    fuzzExpect(!fileExists(name), "left behind at the end of the set");
    if (!parsed) return true;
    fuzzExpect(stateText(game.state) == stateText(*parsed), "restored other than it reads");
    expectPlayable(game.state, base, game.tables);
    return true;
}

void fuzzSavedGame(std::string_view input) {
    static SavedGameBench bench;
    std::filesystem::current_path(bench.engine.h.directory);  // other targets move about
    fuzzRestoreSavedGame(*bench.engine.game, bench.base, bench.name, std::string(input));
    if (fileExists(bench.name)) deleteFile(disk, bench.name, 0);  // the next input starts afresh
}
