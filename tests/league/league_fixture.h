// Boards of a league in temporary folders: each its door folder (made current while it runs)
// with a league file, and a mailer's outbound and inbound. `deliver` stands in for the mailer:
// every file a flow file names goes to the inbound of the board it is addressed to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "league/league_settings.h"
#include "platform/clock.h"
#include "support/temp_directory.h"

// The key the board of `address` shares with the hub: every member its own.
std::string testKeyOf(const std::string& address);

struct TestBoard {
    std::string address;
    std::string name;
    TempDirectory folder{"lexidie-league"};
    std::string door() const { return folder.path + "/door"; }
    std::string outbound() const { return folder.path + "/outbound"; }
    std::string inbound() const { return folder.path + "/inbound"; }
};

// The league file of a board: a hub (with `members`, each with its key) or a member of `hub`.
std::string leagueFileText(const TestBoard& board, const std::string& hub,
                           const std::vector<std::string>& members);
// Makes the folders and writes LEAGUE.CFG (mode 0600).
void setUpBoard(const TestBoard& board, const std::string& leagueFile);
// Players written to the board's LEXIDIE.USR: name, best score, game sets, last date.
struct TestPlayer {
    std::string name;
    double score;
    int16_t gameSets;
    std::string date;
};
void writeBoardPlayers(const TestBoard& board, const std::vector<TestPlayer>& players,
                       const std::string& month = "03");
// `lexidie league` (with `words` after it) in the board's door folder at `now`; its exit code.
int runLeagueAt(const TestBoard& board, const LocalTime& now,
                const std::vector<std::string>& words = {});
// Moves every file the boards' flow files name to the inbound of its addressee; the flow
// files are emptied as a mailer does after the session.
void deliver(const std::vector<TestBoard*>& boards);
// Every file of the board (door folder, outbound, inbound) by path below its folder.
std::map<std::string, std::string> boardFiles(const TestBoard& board);
std::string readFileAt(const std::string& path);
// "NAME @ BOARD SCORE" for each player line of the board's plain league bulletin (the lines
// between the column heads and the hall of fame).
std::vector<std::string> bulletinPlayers(const TestBoard& board);
