// Whole visits killed (SIGKILL) at each of their file operations in turn, in a child process,
// then a normal visit: every file is its old or its new version after the kill, the next
// start-up leaves no temporary file, the hall of fame has the month's champion once, and a
// game set saved before the killed visit can still be resumed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

#include "support/fault_visits.h"
#include "support/temp_directory.h"

namespace {

// A game set saved before the visit, resumed in it.
const char* const kResumedGame = "JOHNZDOE.001";

// The visit in a child process that kills itself at file operation `at`; its wait status.
int killedVisit(const VisitCase& visit, const std::string& directory, int64_t at) {
    const pid_t pid = fork();
    if (pid == 0) {
        runFaultVisit(visit, {}, FileFaultPlan{.at = at, .fault = FileFault::Kill}, directory);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(VisitKill, KilledAtEachFileOperationThenANormalVisit) {
    int killPoints = 0;
    for (const VisitCase& visit : faultVisits()) {
        SCOPED_TRACE(visit.name);
        const Files seed = visit.seed(HarnessOptions{}.start);
        const VisitOutcome clean = runFaultVisit(visit, seed, FileFaultPlan{});
        ASSERT_EQ(clean.code, 0);
        for (int64_t at = 1; at <= clean.operations; ++at) {
            SCOPED_TRACE("killed at operation " + std::to_string(at));
            TempDirectory directory("lexidie-kill");
            writeFilesInto(directory.path, seed);
            const int status = killedVisit(visit, directory.path, at);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            ++killPoints;

            const Files killed = filesBelow(directory.path);
            if (seed.contains(kResumedGame)) {
                EXPECT_TRUE(killed.contains(kResumedGame)) << "the game set is lost";
            }
            EXPECT_EQ(brokenFiles(seed, clean.files, killed), "");

            const VisitOutcome next = runFaultVisit(visit, {}, FileFaultPlan{}, directory.path);
            EXPECT_EQ(next.code, 0);
            EXPECT_EQ(loggedErrors(killed, next.files), 0u);
            EXPECT_FALSE(hasTemporaryFile(next.files));
            for (const char* hallOfFame :
                 {"HONROL.ASC", "HONROL.ANS", "HOFCP.TXT", "bbs/HOFCP.ANS"}) {
                if (clean.files.contains(hallOfFame)) {
                    EXPECT_EQ(next.files.at(hallOfFame), clean.files.at(hallOfFame)) << hallOfFame;
                }
            }
        }
    }
    std::cout << killPoints << " kill points\n";
}

}  // namespace
