// The real program's hub run killed (SIGKILL, by lexidie-killable) at file operations, then
// run again: the league ends as a run never killed ends it, with no temporary file left.
#include <gtest/gtest.h>

#include <filesystem>

#include "league/league_fixture.h"
#include "league/league_mailers.h"
#include "platform/file_operations.h"
#include "platform/system_clock.h"
#include "support/pty_process.h"

namespace fs = std::filesystem;

namespace {

// A league at the point where only the hub's run is missing: both members have run and their
// packets lie in the hub's inbound. The system clock is used because killedHubRun hands its
// program no time of its own.
struct KillBoards {
    TestBoard hub{"21:1/100", "Hub BBS"};
    TestBoard alpha{"21:1/101", "Alpha BBS"};
    TestBoard beta{"21:1/102", "Beta BBS"};
    KillBoards() {
        setUpBoard(hub, leagueFileText(hub, "", {alpha.address, beta.address}));
        setUpBoard(alpha, leagueFileText(alpha, hub.address, {}));
        setUpBoard(beta, leagueFileText(beta, hub.address, {}));
        writeBoardPlayers(hub, {{"HOST PLAYER", 650, 2, "12-13-26"}}, "12");
        writeBoardPlayers(alpha, {{"RED FOX", 900, 4, "12-14-26"}}, "12");
        writeBoardPlayers(beta, {{"OWL", 700, 3, "12-12-26"}}, "12");
        const LocalTime now = systemClock().now();
        EXPECT_EQ(runLeagueAt(alpha, now), 0);
        EXPECT_EQ(runLeagueAt(beta, now), 0);
        deliver({&hub, &alpha, &beta});
    }
};

// Gives -1 when the program does not start or is still running after 30 seconds, which cannot be
// mistaken for the exit code of a kill.
int killedHubRun(const TestBoard& hub, int64_t at) {
    PtyOptions options;
    options.path = LEXIDIE_KILLABLE_BINARY;
    options.args = {"league"};
    options.workingDirectory = hub.door();
    options.environment = {{"LEXIDIE_TEST_KILL_AT_FILE_OPERATION", std::to_string(at)}};
    options.stdio = ChildStdio::Pipes;
    PtyProcess run;
    if (!ptyStart(run, options)) return -1;
    return ptyWaitExit(run, 30000).value_or(-1);
}

bool temporaryFileIn(const TestBoard& board) {
    for (const auto& entry : fs::recursive_directory_iterator(board.folder.path))
        if (entry.path().filename().string().find(".lexidie-tmp.") != std::string::npos)
            return true;
    return false;
}

TEST(LeagueKill, TheHubKilledAtItsFileOperationsThenRunAgain) {
    int64_t operations = 0;
    std::string clean;
    {
        KillBoards boards;
        // Reset after the boards are built, so that the count covers the hub's run and not the two
        // member runs in the constructor.
        fileFaultPlan = FileFaultPlan{};
        ASSERT_EQ(runLeagueAt(boards.hub, systemClock().now()), 0);
        operations = fileFaultPlan.operations;
        clean = readFileAt(boards.hub.door() + "/LEAGUE.TXT");
    }
    ASSERT_NE(clean.find("RED FOX"), std::string::npos);
    // Kills at operations 1, 4, 7 and so on, each on fresh boards, so no run inherits what an
    // earlier kill left.
    for (int64_t at = 1; at <= operations; at += 3) {
        SCOPED_TRACE("killed at operation " + std::to_string(at));
        KillBoards boards;
        // 128 plus signal 9 is 137, the code for SIGKILL; a run that finished before reaching
        // operation `at` would give another code and fail here.
        EXPECT_EQ(killedHubRun(boards.hub, at), 128 + 9);
        std::string errors;
        EXPECT_EQ(runLeagueProgram(boards.hub, &errors), 0) << errors;
        EXPECT_EQ(readFileAt(boards.hub.door() + "/LEAGUE.TXT"), clean);
        EXPECT_FALSE(temporaryFileIn(boards.hub));
        // A busy flag the killed run left in the outbound must be gone once the second run ends.
        for (const auto& entry : fs::directory_iterator(boards.hub.outbound()))
            EXPECT_NE(entry.path().extension(), ".bsy") << entry.path();
    }
}

}  // namespace
