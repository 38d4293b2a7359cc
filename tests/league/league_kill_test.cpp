// The real program's hub run killed (SIGKILL, by lexidie-killable) at file operations, then
// run again: the league ends as a run never killed ends it, with no temporary file left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "league/league_fixture.h"
#include "league/league_mailers.h"
#include "platform/file_operations.h"
#include "platform/system_clock.h"
#include "records/running_month.h"
#include "support/pty_process.h"

namespace fs = std::filesystem;

namespace {

// This month's players on each board, the members' standings delivered to the hub.
struct KillBoards {
    TestBoard hub{"21:1/100", "Hub BBS"};
    TestBoard alpha{"21:1/101", "Alpha BBS"};
    TestBoard beta{"21:1/102", "Beta BBS"};
    // Leaves the boards just before a hub run: both members have run and `deliver` has put their
    // packets in the hub's inbound, while the hub itself has not run.
    explicit KillBoards(const LocalTime& now) {
        setUpBoard(hub, leagueFileText(hub, "", {alpha.address, beta.address}));
        setUpBoard(alpha, leagueFileText(alpha, hub.address, {}));
        setUpBoard(beta, leagueFileText(beta, hub.address, {}));
        // The month and the players' dates both come from `now`, so the scores count for the month
        // the runs find on the clock.
        const std::string month = monthDigits(monthNumber(now));
        const std::string today = shortDateText(now);
        writeBoardPlayers(hub, {{"HOST PLAYER", 650, 2, today}}, month);
        writeBoardPlayers(alpha, {{"RED FOX", 900, 4, today}}, month);
        writeBoardPlayers(beta, {{"OWL", 700, 3, today}}, month);
        EXPECT_EQ(runLeagueAt(alpha, now), 0);
        EXPECT_EQ(runLeagueAt(beta, now), 0);
        deliver({&hub, &alpha, &beta});
    }
};

// Runs the hub in a child process, because a SIGKILL here would end the tests as well. Gives -1
// when the child does not start or has not ended within 30 seconds.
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

// Looks through the whole board folder, as a half-written file can lie in the outbound as well as
// in the door folder.
bool temporaryFileIn(const TestBoard& board) {
    for (const auto& entry : fs::recursive_directory_iterator(board.folder.path))
        if (entry.path().filename().string().find(".lexidie-tmp.") != std::string::npos)
            return true;
    return false;
}

struct KilledHub {
    int64_t at = 0;
    int killedCode = -1;
    int rerunCode = -1;
    std::string errors;
    std::string league;  // LEAGUE.TXT after the run again
    bool temporaryLeft = false;
    std::vector<std::string> busyFlags;
};

struct KilledHubs {
    std::string clean;  // LEAGUE.TXT of a run never killed
    std::vector<KilledHub> runs;
};

// One unkilled run in-process gives the bulletin to compare with and the number of file
// operations. After that each kill gets freshly made boards, so no run starts from what an earlier
// one left.
KilledHubs killHubRuns() {
    KilledHubs outcome;
    int64_t operations = 0;
    {
        KillBoards boards(systemClock().now());
        // Reset after the boards are set up, so `operations` counts the hub's run and not the
        // members' runs before it.
        fileFaultPlan = FileFaultPlan{};
        EXPECT_EQ(runLeagueAt(boards.hub, systemClock().now()), 0);
        operations = fileFaultPlan.operations;
        outcome.clean = readFileAt(boards.hub.door() + "/LEAGUE.TXT");
    }
    // Takes every third operation to keep the test short: 10 operations would give kills at 1, 4,
    // 7 and 10.
    for (int64_t at = 1; at <= operations; at += 3) {
        KilledHub run;
        run.at = at;
        KillBoards boards(systemClock().now());
        run.killedCode = killedHubRun(boards.hub, at);
        run.rerunCode = runLeagueProgram(boards.hub, &run.errors);
        run.league = readFileAt(boards.hub.door() + "/LEAGUE.TXT");
        run.temporaryLeft = temporaryFileIn(boards.hub);
        for (const auto& entry : fs::directory_iterator(boards.hub.outbound()))
            if (entry.path().extension() == ".bsy") run.busyFlags.push_back(entry.path());
        outcome.runs.push_back(run);
    }
    return outcome;
}

TEST(LeagueKill, TheHubKilledAtItsFileOperationsThenRunAgain) {
    // The boards hold the clock's month: runs that met a month's end are all made again.
    const int month = monthNumber(systemClock().now());
    KilledHubs hubs = killHubRuns();
    if (monthNumber(systemClock().now()) != month) hubs = killHubRuns();
    // Without this check two empty bulletins would compare equal below and the test would pass on
    // nothing.
    ASSERT_NE(hubs.clean.find("RED FOX"), std::string::npos);
    for (const KilledHub& run : hubs.runs) {
        SCOPED_TRACE("killed at operation " + std::to_string(run.at));
        // 137 is how a death by signal 9 is reported. A run that finished (0) or never started
        // (-1) fails here, so each case proves its kill took place.
        EXPECT_EQ(run.killedCode, 128 + 9);
        EXPECT_EQ(run.rerunCode, 0) << run.errors;
        EXPECT_EQ(run.league, hubs.clean);
        EXPECT_FALSE(run.temporaryLeft);
        // The message is built only when the check fails, so `front()` is not called on an empty
        // list.
        EXPECT_TRUE(run.busyFlags.empty()) << run.busyFlags.front();
    }
}

}  // namespace
