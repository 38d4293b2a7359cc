// The door configuration file over any bytes, read as a run reads it: the door lines, the
// drop file they name (a DOOR.SYS beside it), the game's lines, the blackout check and the
// settled settings. The run goes on or ends the door in its own way, and what it settles is in
// range for the caller.
#include <string>

#include "door/start.h"
#include "fuzz/fuzz_target.h"
#include "game/access_limits.h"
#include "game/game_config.h"
#include "game/local_config.h"
#include "game/visit_exits.h"
#include "support/harness.h"

namespace {

const char kDoorSys[] =
    "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nN\r\nN\r\nN\r\nJOHN DOE\r\nSPRINGFIELD\r\n"
    "555-1212\r\n555-1212\r\nSECRET\r\n10\r\n5\r\n03/14/26\r\n3600\r\n60\r\nGR\r\n24\r\nN\r\n"
    "1\r\n1\r\n12/31/99\r\n5\r\nZ\r\n0\r\n0\r\n0\r\n9999\r\n01/01/80\r\n";

}  // namespace

void fuzzExpectSettingsInRange(const GameConfig& c, const CallerData& caller) {
    fuzzExpect(c.inputTimeoutSeconds >= 0, "a negative prompt limit");
    fuzzExpect(c.carryOverDays >= 0 && c.carryOverDays <= 27, "carry-over days out of range");
    fuzzExpect(c.monthlyMaintenance == "Y" || c.monthlyMaintenance == "N",
               "the monthly setting is neither Y nor N");
    if (c.monthlyMaintenance == "N") fuzzExpect(c.carryOverDays == 0, "carry-over without reset");
    // A level entry's two characters may read -9 to 99; never 0, which would refuse everyone.
    fuzzExpect(c.gamesPerDay != 0 && c.gamesPerDay >= -9 && c.gamesPerDay <= 99,
               "games per day out of range");
    fuzzExpect(c.gameMinutes <= caller.minutesRemaining, "more play minutes than the caller has");
    fuzzExpect(c.gameMinutes >= 0 || c.gameMinutes == caller.minutesRemaining,
               "negative play minutes");
    // The entry check belongs to the level rules, which a caller of level 0 skips.
    if (caller.securityLevel != 0) {
        for (const std::string& entry : c.levelTable)
            fuzzExpect(entry.size() == 9 && entry[3] == '=' && entry[6] == '/',
                       "a level entry not in its LLL=GG/TT form");
    }
    fuzzExpect(c.playerKey.size() == kPlayerKeyLength, "a player key of the wrong width");
    fuzzExpect(c.visitStartMinute == caller.clockMinute, "the visit's start minute changed");
    fuzzExpect(
        dailyMaximumCountLine(c.gamesPerDayText).size() == dailyMaximumCountLine("50").size(),
        "the daily maximum line out of its width");
}

void fuzzDoorConfig(std::string_view input) {
    Harness h;
    harnessInit(h, {.copyDataFiles = false});
    h.door.caller = CallerData{};
    h.door.commandLine = "door.cfg";
    writeTestFile("door.cfg", std::string(input));
    writeTestFile("DOOR.SYS", kDoorSys);
    harnessRun(h, [](Door& door) -> MaybeEnding {
        if (const MaybeEnding ending = doorStart(door)) return ending;
        const GameConfigLines lines = gameConfigLinesForRun(door);
        if (const MaybeEnding ending = checkBlackout(door, lines)) return ending;
        fuzzExpectSettingsInRange(settleGameConfig(lines, door.caller), door.caller);
        return std::nullopt;
    });
}
