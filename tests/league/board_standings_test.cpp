#include "league/board_standings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "league_fixture.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

namespace fs = std::filesystem;

// The board's month is the one its admissions play in, whatever this node's clock says.
TEST(BoardStandings, TheMonthIsThePlayerFilesAsTheAdmissionsDecideIt) {
    TestBoard board{"1:2/3", "BOARD"};
    setUpBoard(board, "");
    const fs::path previous = fs::current_path();
    fs::current_path(board.door());
    std::ofstream("LEXIDIE.LCK", std::ios::binary) << "2026-02\n";
    struct Case {
        const char* name;
        std::string fileMonth;
        LocalTime now;
        LeagueMonth month;
    } cases[] = {
        {"a clock behind, March begun", "03", {2026, 2, 28, 23, 59, 50, 0}, {2026, 3}},
        {"March", "03", {2026, 3, 14, 10, 0, 0, 0}, {2026, 3}},
        {"March not yet closed in April", "03", {2026, 4, 1, 0, 0, 30, 0}, {2026, 3}},
        // A door unplayed since: its standings are of that March, not of one to come or running.
        {"eleven months on", "03", {2027, 2, 4, 10, 0, 0, 0}, {2026, 3}},
        {"a year on", "03", {2027, 3, 14, 10, 0, 0, 0}, {2026, 3}},
    };
    for (const Case& c : cases) {
        writeBoardPlayers(board, {{"OWL", 300, 2, "03-01-26"}}, c.fileMonth);
        EXPECT_EQ(readBoardStandings(disk, c.now).month, c.month) << c.name;
    }
    fs::current_path(previous);
}

}  // namespace
