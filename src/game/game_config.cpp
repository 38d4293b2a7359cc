// Reading the game's 27 configuration lines and settling them for this caller.
#include "game/game_config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "door/door.h"
#include "game/game_locations.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace {

// Line numbers of the settings that are used (G1 at index 0).
enum : int {
    // Each value is the G number less one. G13 starts a run of ten level entries (12 to 21) and
    // G23 a run of five blackout periods (22 to 26), which together reach the last of the 27
    // lines.
    kG2InactivityMinutes = 1,
    kG3GamesPerDay = 2,
    kG4CarryOverDays = 3,
    kG5MonthlyMaintenance = 4,
    kG6GameMinutes = 5,
    kG8TopListText = 7,
    kG9TopListAnsi = 8,
    kG10HallOfFameTextCopy = 9,
    kG11HallOfFameAnsiCopy = 10,
    kG12SysopUnlimited = 11,
    kG13LevelTable = 12,
    kG23Blackout = 22,
};

// Well formed, but with level 0 and 0 games, so applyLevelTable passes over it.
constexpr const char* kEmptyLevelEntry = "000=00/00";

// A setting's number, rounded and held within 16 bits (a huge line must not wrap around).
int settingNumber(std::string_view text) {
    double value = std::nearbyint(leadingNumber(text));
    // Clamped while still a double, since converting an out-of-range double to int is undefined:
    // 70000 becomes 32767.
    value = std::clamp(value, double{std::numeric_limits<int16_t>::min()},
                       double{std::numeric_limits<int16_t>::max()});
    return static_cast<int>(value);
}

// Checks the layout only, not that the places hold digits. The length test comes first and keeps
// the two index reads inside the string.
bool wellFormedLevelEntry(const std::string& entry) {
    return entry.size() == 9 && entry[3] == '=' && entry[6] == '/';
}

// The first entry for the caller's level wins. With "050=10/60" a caller of level 50 gets 10 games
// and 60 minutes; with "050=10/00" the same 10 games and all the minutes remaining.
void applyLevelTable(GameConfig& config, const CallerData& caller) {
    // No minutes in G6 means all the caller has; this stands when no entry matches.
    if (config.gameMinutes == 0) config.gameMinutes = caller.minutesRemaining;
    for (std::string& entry : config.levelTable)
        if (!wellFormedLevelEntry(entry)) entry = kEmptyLevelEntry;
    for (const std::string& entry : config.levelTable) {
        int level = settingNumber(entry.substr(0, 3));
        int games = settingNumber(entry.substr(4, 2));
        int minutes = settingNumber(entry.substr(7, 2));
        // An entry with level 0 or 0 games is skipped rather than applied, and the search goes on
        // to later entries.
        if (level == 0 || games == 0 || level != caller.securityLevel) continue;
        config.gamesPerDay = games;
        config.gamesPerDayText = std::to_string(games);
        config.gameMinutes = minutes > 0 ? minutes : caller.minutesRemaining;
        return;
    }
}

}  // namespace

GameConfigLines readGameConfig(ConfigReader& reader) {
    if (!reader.open) throw RuntimeError{kErrBadFileNumber, kLocGameConfig};
    GameConfigLines lines;
    // Taken before the loop moves reader.next, so the error can name the length of the whole file:
    // after 10 door lines, 37 are needed.
    const size_t needed = reader.next + kGameConfigLines;
    for (std::string& line : lines.line) {
        if (reader.next >= reader.lines.size()) {
            reader.open = false;
            throw RuntimeError{kErrInputPastEnd, kLocGameConfig,
                               reader.path + " has " + std::to_string(reader.lines.size()) +
                                   " lines; " + std::to_string(needed) + " needed (" +
                                   std::to_string(needed - kGameConfigLines) +
                                   " door lines, then the game's 27)"};
        }
        line = reader.lines[reader.next++];
    }
    // The reader is marked closed on success as on a short file, so a second call throws
    // kErrBadFileNumber.
    reader.open = false;
    return lines;
}

// The order matters: the defaults come first, then the level table, then the cap by the caller's
// remaining time, and last the sysop's exemption, which overrides them all.
GameConfig settleGameConfig(const GameConfigLines& lines, const CallerData& caller) {
    const auto& g = lines.line;
    GameConfig config;
    config.topListTextPath = g[kG8TopListText];
    config.topListAnsiPath = g[kG9TopListAnsi];
    config.hallOfFameTextCopyPath = g[kG10HallOfFameTextCopy];
    config.hallOfFameAnsiCopyPath = g[kG11HallOfFameAnsiCopy];
    config.sysopUnlimited = g[kG12SysopUnlimited];
    for (int i = 0; i < kLevelEntries; ++i) config.levelTable[i] = g[kG13LevelTable + i];
    for (int i = 0; i < kBlackoutPeriods; ++i) config.blackoutPeriods[i] = g[kG23Blackout + i];

    config.carryOverDays = settingNumber(g[kG4CarryOverDays]);
    // Out of range switches the carry-over off instead of cutting it to the limit: 28 gives 0, not
    // 27.
    if (config.carryOverDays < 1 || config.carryOverDays > 27) config.carryOverDays = 0;

    config.gamesPerDay = settingNumber(g[kG3GamesPerDay]);
    // The text stays as the line has it while the number is in range; wherever the number is
    // replaced, the text must be replaced with it.
    config.gamesPerDayText = g[kG3GamesPerDay];
    if (config.gamesPerDay < 1 || config.gamesPerDay > 99) {
        config.gamesPerDay = 50;
        config.gamesPerDayText = "50";
    }

    // A negative limit would time out every prompt at once; it counts as no limit.
    double timeout = std::nearbyint(leadingNumber(g[kG2InactivityMinutes]) * 60.0);
    config.inputTimeoutSeconds =
        static_cast<int32_t>(std::clamp(timeout, 0.0, double{std::numeric_limits<int32_t>::max()}));

    // Negative minutes are as good as none given.
    config.gameMinutes = std::max(0, settingNumber(g[kG6GameMinutes]));

    config.playerKey = padRight(upperCase(caller.userName), kPlayerKeyLength);

    config.monthlyMaintenance = g[kG5MonthlyMaintenance];
    // The comparison is exact, so a lower-case "n" also ends up as "Y".
    if (config.monthlyMaintenance != "Y" && config.monthlyMaintenance != "N")
        config.monthlyMaintenance = "Y";
    // Must follow the reading of G4 above, which would otherwise switch the carry-over on again.
    if (config.monthlyMaintenance == "N") config.carryOverDays = 0;

    // Level 0 matches no table entry, so the table is left out; such a caller gets the remaining
    // minutes whatever G6 says.
    if (caller.securityLevel != 0)
        applyLevelTable(config, caller);
    else
        config.gameMinutes = caller.minutesRemaining;

    // A visit cannot be given more than the caller has: 60 minutes set with 25 remaining gives 25.
    if (caller.minutesRemaining < config.gameMinutes) config.gameMinutes = caller.minutesRemaining;
    config.visitStartMinute = caller.clockMinute;

    // Needs both the setting and a caller who is the sysop. The minutes are still those remaining,
    // so only the game's own limits fall away.
    if (upperCase(config.sysopUnlimited) == "Y" && caller.isSysop) {
        config.gamesPerDay = 99;
        config.gamesPerDayText = "99";
        config.gameMinutes = caller.minutesRemaining;
    }
    return config;
}

GameConfigLines localGameConfigLines() {
    GameConfigLines lines;
    lines.line = {
        "0",             // G1 reserved
        "10",            // G2 prompts wait 10 minutes
        "99",            // G3 games per day
        "0",             // G4 no carry-over
        "Y",             // G5 monthly hall of fame
        "0",             // G6 minutes: all the caller has
        "0",             // G7 reserved
        "NONE",          // G8 no bulletins
        "NONE",          // G9
        "HALLFAME.TXT",  // G10 hall-of-fame copies, beside the game's files
        "HALLFAME.ANS",  // G11
        "Y",             // G12 sysop plays without limits
    };
    // The literals above fill G1 to G12; these two loops fill the remaining 15 lines.
    for (int i = 0; i < kLevelEntries; ++i) lines.line[kG13LevelTable + i] = kEmptyLevelEntry;
    for (int i = 0; i < kBlackoutPeriods; ++i) lines.line[kG23Blackout + i] = "XXXX/YYYY";
    return lines;
}
