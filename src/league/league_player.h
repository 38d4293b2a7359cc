// One player as the league carries it: the figures of the board's own top players.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct LeaguePlayer {
    std::string name;          // 1-30 characters, no trailing blanks, no control characters
    double score = 0;          // above 0, at most 9,999,999 (the listing's 7-digit field)
    int gameSets = 0;          // 0-32767: game sets this month
    std::string lastPlayDate;  // "MM-DD-YY"
};

inline constexpr double kMaxLeagueScore = 9999999;

// The name as every name is shown: control characters blanked, trailing blanks removed.
std::string leagueName(std::string_view name);
// Whether the player's fields are within their ranges (the reader's and the sender's check).
bool validLeaguePlayer(const LeaguePlayer& player);
// The score as text: the shortest decimal that reads back as the same number, no exponent.
std::string scoreText(double score);
// A score from its text: digits with at most one decimal point; nullopt otherwise.
std::optional<double> parseScore(std::string_view text);
// A whole number from 0 to `highest` from digits only.
std::optional<uint64_t> parseCount(std::string_view text, uint64_t highest);
bool validPlayDate(std::string_view date);
// "1 player", "12 players": a count in the log.
std::string playerCountText(size_t count);
