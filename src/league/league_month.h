// A month of the league: its standings, its table and its hall-of-fame entry are per month.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

struct LeagueMonth {
    int year = 2000;  // 1970-9999
    int month = 1;    // 1-12
    auto operator<=>(const LeagueMonth&) const = default;
};

LeagueMonth monthOf(const LocalTime& time);
LeagueMonth previousMonth(const LeagueMonth& month);
// "2026-03", and back; nullopt for anything else.
std::string monthText(const LeagueMonth& month);
std::optional<LeagueMonth> parseMonth(std::string_view text);
// "03/26", as the board's own hall of fame writes a month.
std::string shortMonthText(const LeagueMonth& month);
