/*
 * Keeps the one table that maps a target's name to its check and searches it in order; an unlisted
 * name gives a null pointer, at which the fuzzer's entry point aborts, so a new target needs a row
 * here.
 */
#include "fuzz/fuzz_target.h"

const std::vector<FuzzTarget>& fuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"drop_file", fuzzDropFile},
        {"door_config", fuzzDoorConfig},
        {"saved_game", fuzzSavedGame},
        {"player_file", fuzzPlayerFile},
        {"markup", fuzzMarkup},
        {"telnet", fuzzTelnet},
        {"keys", fuzzKeys},
        {"text_file", fuzzTextFile},
        {"input", fuzzInput},
        {"league_packet", fuzzLeaguePacket},
    };
    return targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : fuzzTargets())
        if (name == target.name) return &target;
    return nullptr;
}
