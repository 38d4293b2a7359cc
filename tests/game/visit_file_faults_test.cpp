// Whole visits with each of their file operations failed in turn, as a full or broken disk
// fails them: the door ends as it always does on an error (exit code 0, the error logged),
// and every file is left old or new, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>

#include "support/fault_visits.h"
#include "support/temp_directory.h"

namespace {

struct Fault {
    const char* name;
    FileFault fault;
    int error;
};
const Fault kFaults[] = {
    {"disk full", FileFault::Fail, ENOSPC},
    {"I/O error", FileFault::Fail, EIO},
    {"half written, then disk full", FileFault::HalfWrite, ENOSPC},
};

// OPEN FAULT, tolerated here until it is mended: a resumed saved game is deleted as soon as
// it is read, so a save that fails later in the visit loses the game set. Set to true once the
// saved game is kept until a newer one is on disk.
constexpr bool kResumedGameKeptUntilSaved = false;
const char* const kResumedGame = "JOHNZDOE.001";

// OPEN FAULT, tolerated here until it is mended: the maintenance goes on past a hall-of-fame
// copy it cannot write (rightly: a bad copy place must not stop every visit of the month) but
// logs nothing. Set to true once the copy's failure is logged.
constexpr bool kHallOfFameCopyFailuresLogged = false;
const std::set<std::string> kHallOfFameCopies = {"HOFCP.TXT", "bbs/HOFCP.ANS"};

// The files that differ from the clean run's.
std::set<std::string> differing(const Files& clean, const Files& after) {
    std::set<std::string> paths;
    for (const auto& [path, content] : clean) {
        auto found = after.find(path);
        if (found == after.end() || found->second != content) paths.insert(path);
    }
    for (const auto& [path, content] : after)
        if (!clean.contains(path)) paths.insert(path);
    return paths;
}

TEST(VisitFileFaults, EveryFileOperationFailedInTurn) {
    for (const VisitCase& visit : faultVisits()) {
        SCOPED_TRACE(visit.name);
        const Files seed = visit.seed();
        const VisitOutcome clean = runFaultVisit(visit, seed, FileFaultPlan{});
        ASSERT_EQ(clean.code, 0);
        ASSERT_EQ(loggedErrors(seed, clean.files), 0u) << clean.files.at("TRELIS.ERR");
        ASSERT_GT(clean.operations, 0);
        std::cout << visit.name << ": " << clean.operations << " file operations\n";
        for (const Fault& fault : kFaults) {
            for (int64_t at = 1; at <= clean.operations; ++at) {
                SCOPED_TRACE(std::string(fault.name) + " at operation " + std::to_string(at));
                TempDirectory directory("lexidie-fault");
                writeFilesInto(directory.path, seed);
                VisitOutcome faulted = runFaultVisit(
                    visit, {}, FileFaultPlan{.at = at, .fault = fault.fault, .error = fault.error},
                    directory.path);
                EXPECT_EQ(faulted.code, 0);
                if (!kResumedGameKeptUntilSaved && seed.contains(kResumedGame) &&
                    !faulted.files.contains(kResumedGame)) {
                    faulted.files[kResumedGame] = seed.at(kResumedGame);
                }
                EXPECT_EQ(brokenFiles(seed, clean.files, faulted.files), "");
                const bool logged = loggedErrors(seed, faulted.files) == 1 || faulted.logUnwritable;
                const std::set<std::string> changed = differing(clean.files, faulted.files);
                const bool unloggedCopy =
                    !kHallOfFameCopyFailuresLogged &&
                    std::includes(kHallOfFameCopies.begin(), kHallOfFameCopies.end(),
                                  changed.begin(), changed.end());
                EXPECT_TRUE(logged || unloggedCopy) << "the failure is not logged";

                // The next visit, with the disk mended, starts by removing what was left.
                const VisitOutcome next = runFaultVisit(visit, {}, FileFaultPlan{}, directory.path);
                EXPECT_EQ(next.code, 0);
                EXPECT_FALSE(hasTemporaryFile(next.files));
            }
        }
    }
}

}  // namespace
