/*
 * Derives league months from dates and converts them to and from text; parseMonth reads the form
 * monthText writes, while shortMonthText drops the century.
 */
#include "league/league_month.h"

#include <cstdio>

#include "league/league_player.h"

LeagueMonth monthOf(const LocalTime& time) {
    return {time.year, time.month};
}

LeagueMonth previousMonth(const LeagueMonth& month) {
    // January steps back to December of the year before: 2026-01 gives 2025-12.
    if (month.month == 1) return {month.year - 1, 12};
    return {month.year, month.month - 1};
}

std::string monthText(const LeagueMonth& month) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
    return text;
}

std::optional<LeagueMonth> parseMonth(std::string_view text) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    const auto year = parseCount(text.substr(0, 4), 9999);
    const auto month = parseCount(text.substr(5, 2), 12);
    // parseCount sets only the upper limits, so the lower ones are tested here: "2026-00" is
    // refused.
    if (!year || !month || *year < 1970 || *month < 1) return std::nullopt;
    return LeagueMonth{static_cast<int>(*year), static_cast<int>(*month)};
}

std::string shortMonthText(const LeagueMonth& month) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d", month.month, month.year % 100);
    return text;
}
