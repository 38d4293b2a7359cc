/*
 * Sets up a game ready to play for the tests, writes small dictionaries, and gives access to the
 * dice and both screens. engineInit works in a fixed order: harness, door clock, game,
 * configuration, dice tables, new game. Tests that go without the data files call writeDictionary
 * and load the index themselves.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <array>

#include "door/door.h"
#include "game/dice.h"
#include "game/dictionary.h"
#include "game/game_config.h"

void engineInit(Engine& engine, int games, HarnessOptions options) {
    harnessInit(engine.h, options);
    Door& door = engine.h.door;
    door.caller.clockMinute = options.start.hour * 60 + options.start.minute;
    engine.game = std::make_unique<Game>(door, seededRandom(12345));
    Game& game = *engine.game;
    GameConfigLines lines = localGameConfigLines();
    lines.line[1] = "0";  // no prompt limit of the game's own
    game.config = settleGameConfig(lines, door.caller);
    loadDiceTables(game);
    startGame(game);
    game.state.games = static_cast<int16_t>(games);
    // The count is kept as a number and as text, and both must agree.
    game.state.gamesText = std::to_string(games);
    if (options.copyDataFiles) loadDictionaryIndex(game);
}

// Words must start with A-Z and have at most seven letters; a longer one makes the padding length
// wrap round and the string constructor throw.
void writeDictionary(const std::vector<std::string>& words) {
    std::vector<std::string> sorted = words;
    std::sort(sorted.begin(), sorted.end());
    std::string records;
    std::array<size_t, 27> start{};
    for (size_t r = 0; r < sorted.size(); ++r) {
        size_t letter = static_cast<size_t>(sorted[r][0] - 'A');
        // Zero can mean "no word yet" because records count from 1. Sorting has put a letter's
        // words together, so the first one met starts the group.
        if (start[letter] == 0) start[letter] = r + 1;
        records += sorted[r] + std::string(7 - sorted[r].size(), ' ');
    }
    start[26] = sorted.size() + 1;
    // Runs backwards so that an empty letter takes over the start of the next filled group. For
    // CAT and DOG, C is 1, D is 2, E to Z and the closing entry are 3, and A and B become 1.
    for (int k = 25; k >= 0; --k)
        if (start[k] == 0) start[k] = start[k + 1];
    std::string index;
    for (size_t entry : start) index += std::to_string(entry) + "\r\n";
    writeTestFile(kDictionaryFile, records);
    writeTestFile(kDictionaryIndexFile, index);
}

// Changes the state but draws nothing, and needs at least kDice letters.
void setDice(Game& game, const std::string& letters) {
    for (int d = 0; d < kDice; ++d) game.state.dice.shown[d] = std::string(1, letters[d]);
}

// Columns count from 1, as on the screen, while substr counts from 0.
std::string consoleText(const Game& game, int row, int column, int length) {
    return screenRowText(game.door.console.screen, row).substr(column - 1, length);
}

std::string callerText(const Engine& engine, int row, int column, int length) {
    return screenRowText(engine.h.callerScreen, row).substr(column - 1, length);
}
