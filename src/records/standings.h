// The standings: every record of the player file, best score first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_operations.h"

struct StandingEntry {
    std::string name;  // 30 characters, as stored
    double score = 0;
    std::string date;    // 8 characters, the last play date
    int monthPlays = 0;  // game sets started this month
};

struct Standings {
    std::vector<StandingEntry> entries;  // highest score first; equal scores in file order
    std::string month;                   // of the file read (its record 1's); "" when empty
};

// The caller's best score to store while the standings are read.
struct BestScoreUpdate {
    std::string playerKey;
    double hiScore = 0;
    LocalTime today;        // the node's clock
    bool admitted = false;  // a game set of the caller's was admitted this visit
};

// Reads and sorts the standings. With an update (normal mode) the caller's record gets the
// best score stored first; without one (maintenance mode) the file is not changed. An admitted
// caller with no record (another node closed the month since the admission) gets one, as a
// new caller's first game set would, holding the score: a set never leaves nothing behind.
// `holdLock` false is for the maintenance, which already holds the month lock.
Standings refreshStandings(FileOperations& disk, const std::optional<BestScoreUpdate>& update,
                           bool holdLock = true);
// Entries shown in the listings: up to the first whose name begins with ".." or whose score
// is 0.
size_t listedEntries(const Standings& standings);
// One line of the on-screen list: name, score field of 7, six blanks, date.
std::string topPlayerLine(const StandingEntry& entry);
