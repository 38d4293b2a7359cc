// A game on a scripted door in a temporary directory, for the engine's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/turn_step.h"
#include "support/harness.h"

// The Ending a step led to, if it led to one.
inline MaybeEnding endingOf(const StepResult& result) {
    if (const Ending* ending = std::get_if<Ending>(&result)) return *ending;
    return std::nullopt;
}

// A step that leads on to `step`, not to the visit's end.
inline bool operator==(const StepResult& result, TurnStep step) {
    return std::holds_alternative<TurnStep>(result) && std::get<TurnStep>(result) == step;
}

struct Engine {
    Harness h;
    std::unique_ptr<Game> game;
};

// A remote caller at 10:00, settings with no prompt limit of the game's own, the dice tables,
// a reset card of `games` games and a fixed seed. The shipped data files are copied in unless
// `options.copyDataFiles` is off.
void engineInit(Engine& engine, int games = 1, HarnessOptions options = {});

// A dictionary and index in the current directory holding `words` (grouped, as the tool does).
void writeDictionary(const std::vector<std::string>& words);

// Sets the letters the seven dice show, e.g. "FREYACP".
void setDice(Game& game, const std::string& letters);

// The text of one console row from `column` on.
std::string consoleText(const Game& game, int row, int column, int length);
std::string callerText(const Engine& engine, int row, int column, int length);
