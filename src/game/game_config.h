// The game's settings: the 27 game lines of the door configuration file as read, and the
// settled GameConfig with the limits worked out for this caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dropfile/caller_data.h"
#include "platform/number_text.h"

struct ConfigReader;

inline constexpr int kGameConfigLines = 27;
inline constexpr int kLevelEntries = 10;
inline constexpr int kBlackoutPeriods = 5;
inline constexpr size_t kPlayerKeyLength = 30;

// Game lines G1 to G27 as read, G1 at index 0.
struct GameConfigLines {
    std::array<std::string, kGameConfigLines> line{};
};

struct GameConfig {
    int32_t inputTimeoutSeconds = 0;  // G2 x 60; 0 = no limit of the game's own
    int gamesPerDay = 50;
    std::string gamesPerDayText = "50";
    int carryOverDays = 0;                 // 0 = off, else 1-27
    std::string monthlyMaintenance = "Y";  // "Y" or "N"
    int gameMinutes = 0;
    std::string topListTextPath;
    std::string topListAnsiPath;
    std::string hallOfFameTextCopyPath;
    std::string hallOfFameAnsiCopyPath;
    std::string sysopUnlimited;
    std::array<std::string, kLevelEntries> levelTable{};          // "LLL=GG/TT" each
    std::array<std::string, kBlackoutPeriods> blackoutPeriods{};  // "HHMM/HHMM" or "XXXX/YYYY"
    int visitStartMinute = 0;  // minute of the day, from the status clock
    std::string playerKey;     // name in capitals, cut or padded to 30 characters
};

// Reads G1 to G27 from the open configuration file and closes it. A file that ends early is
// error 62.
GameConfigLines readGameConfig(ConfigReader& reader);
// Checks, defaults and derives every setting for this caller.
GameConfig settleGameConfig(const GameConfigLines& lines, const CallerData& caller);
// The game lines of a LOCAL run that names no configuration file.
GameConfigLines localGameConfigLines();
