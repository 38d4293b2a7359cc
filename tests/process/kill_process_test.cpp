// The real program killed (lexidie-killable, LEXIDIE_TEST_KILL_AT_FILE_OPERATION) at
// file operations of a LOCAL visit with the month's maintenance, then a normal visit: every
// file whole, no temporary file after the next start-up, the champion entered once.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/system_clock.h"
#include "support/fault_visits.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

constexpr int kStepWaitMs = 15000;

struct KilledRun {
    int64_t at;
    TempDirectory directory{"lexidie-kill-process", true};
    int exitCode = -1;
    std::string output;
};

// Plays the visit's steps in the real program until it ends (killed, or at the goodbye).
void playUntilEnd(const VisitCase& visit, KilledRun& run) {
    PtyProcess door;
    PtyOptions options;
    options.path = LEXIDIE_KILLABLE_BINARY;
    options.args = {"door.cfg", "LOCAL"};
    options.workingDirectory = run.directory.path;
    options.environment = {{"LEXIDIE_TEST_KILL_AT_FILE_OPERATION", std::to_string(run.at)}};
    if (!ptyStart(door, options)) return;
    for (const VisitStep& step : visit.steps) {
        const bool shown = ptyWaitUntil(
            door,
            [&] {
                return screenContains(door.screen, step.expect) || ptyWaitExit(door, 0).has_value();
            },
            kStepWaitMs);
        if (!shown || door.exited) break;
        ptyWrite(door, step.send);
    }
    run.exitCode = ptyWaitExit(door, kStepWaitMs).value_or(-1);
    run.output = door.output;
}

LocalTime realNow() {
    return systemClock().now();
}

TEST(KillProcess, TheProgramKilledAtFileOperationsThenANormalVisit) {
    const VisitCase& visit = faultVisits().front();
    ASSERT_TRUE(visit.local);
    const Files seed = visit.seed(realNow());
    // Across the maintenance (the hall-of-fame appends and copies, the player file removed),
    // the admission and the save; the runs go side by side, as most of their time is the
    // program's own pauses.
    std::vector<KilledRun> runs(6);
    const int64_t points[] = {1, 5, 9, 14, 22, 30};
    std::vector<std::thread> players;
    for (size_t i = 0; i < runs.size(); ++i) {
        runs[i].at = points[i];
        writeFilesInto(runs[i].directory.path, seed);
        players.emplace_back(playUntilEnd, std::cref(visit), std::ref(runs[i]));
    }
    for (std::thread& player : players) player.join();

    for (KilledRun& run : runs) {
        SCOPED_TRACE("killed at operation " + std::to_string(run.at));
        EXPECT_EQ(run.exitCode, 128 + SIGKILL) << run.output;
        const VisitOutcome next =
            runFaultVisit(visit, {}, FileFaultPlan{}, run.directory.path, realNow());
        EXPECT_EQ(next.code, 0);
        EXPECT_EQ(loggedErrors(seed, next.files), 0u);
        EXPECT_FALSE(hasTemporaryFile(next.files));
        for (const char* hallOfFame : {"HONROL.ASC", "HONROL.ANS", "HOFCP.TXT", "bbs/HOFCP.ANS"}) {
            ASSERT_TRUE(next.files.contains(hallOfFame)) << hallOfFame;
            const std::string& text = next.files.at(hallOfFame);
            size_t entries = 0;
            for (size_t found = text.find("OWL"); found != std::string::npos;
                 found = text.find("OWL", found + 1))
                ++entries;
            EXPECT_EQ(entries, 1u) << hallOfFame << ":\n" << text;
        }
    }
}

}  // namespace
