/*
 * Brings league names to one form, turns scores and counts into text and back, and checks a player
 * record. The parsers judge form alone, so parseScore accepts "0" and leaves the range to
 * validLeaguePlayer, which also holds a name to the form leagueName gives.
 */
#include "league/league_player.h"

#include <charconv>
#include <cmath>

#include "platform/text.h"

std::string leagueName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Blanked before the trim, so a control character at the end goes too: "Ann" plus a tab
        // becomes "Ann". Bytes above 127 stay as they are.
        if (u < 32 || u == 127) c = ' ';
    }
    return trimTrailingSpaces(out);
}

bool validPlayDate(std::string_view date) {
    if (date.size() != 8 || date[2] != '-' || date[5] != '-') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (date[i] < '0' || date[i] > '9') return false;
    return true;
}

bool validLeaguePlayer(const LeaguePlayer& player) {
    return !player.name.empty() && player.name.size() <= 30 &&
           leagueName(player.name) == player.name && std::isfinite(player.score) &&
           player.score > 0 && player.score <= kMaxLeagueScore && player.gameSets >= 0 &&
           player.gameSets <= 32767 && validPlayDate(player.lastPlayDate);
}

std::string scoreText(double score) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, score, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

std::optional<double> parseScore(std::string_view text) {
    if (text.empty() || text.size() > 32) return std::nullopt;
    int points = 0;
    for (char c : text) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Digits are needed on both sides of a point: "12.5" passes, ".5" and "5." do not.
    if (points > 1 || text.front() == '.' || text.back() == '.') return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint64_t> parseCount(std::string_view text, uint64_t highest) {
    // Nineteen digits stay below 2^64, so from_chars cannot overflow and its result needs no
    // check.
    if (text.empty() || text.size() > 19) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > highest) return std::nullopt;
    return value;
}

std::string playerCountText(size_t count) {
    return std::to_string(count) + (count == 1 ? " player" : " players");
}
