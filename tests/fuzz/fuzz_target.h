// The fuzz targets: each takes any bytes from outside through one reader and checks what the
// reader promises. The same function serves the coverage-guided fuzzer (fuzz_main.cpp, built
// by `make fuzz`) and the ordinary tests (the kept inputs and random edits of the seeds).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dropfile/caller_data.h"
#include "game/game.h"
#include "game/game_config.h"

struct FuzzTarget {
    const char* name;
    void (*check)(std::string_view input);
};

const std::vector<FuzzTarget>& fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

// A promise broken: the test fails with `what`; under the fuzzer the run stops there, so the
// fuzzer keeps the input.
void fuzzFault(const std::string& what);
inline void fuzzExpect(bool holds, const std::string& what) {
    if (!holds) fuzzFault(what);
}

// The first byte of an input picks a variant (0 to count - 1); the rest is the variant's input.
struct FuzzChoice {
    size_t variant;
    std::string_view rest;
};
inline FuzzChoice fuzzChoose(std::string_view input, size_t count) {
    if (input.empty() || count == 0) return {0, input};
    return {static_cast<unsigned char>(input[0]) % count, input.substr(1)};
}

void fuzzDropFile(std::string_view input);
// The drop-file target's check for a caller whose files are in place.
void fuzzReadAndWriteBack(CallerData caller, DropFileKind kind, const std::string& what);
void fuzzDoorConfig(std::string_view input);
// The configuration target's check of the settings settled for `caller`.
void fuzzExpectSettingsInRange(const GameConfig& config, const CallerData& caller);
void fuzzSavedGame(std::string_view input);
// The saved-game target's check of `text` restored as `name` onto `base`; true when restored.
bool fuzzRestoreSavedGame(Game& game, const GameState& base, const std::string& name,
                          const std::string& text);
void fuzzPlayerFile(std::string_view input);
void fuzzMarkup(std::string_view input);
void fuzzTelnet(std::string_view input);
void fuzzKeys(std::string_view input);
void fuzzTextFile(std::string_view input);
void fuzzInput(std::string_view input);
void fuzzLeaguePacket(std::string_view input);
