// Whole visits with each of their file operations failed in turn, as a full or broken disk
// fails them: the door ends as it always does on an error (exit code 0, the error logged),
// and every file is left old or new, whole.
#include <gtest/gtest.h>

#include <iostream>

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

TEST(VisitFileFaults, EveryFileOperationFailedInTurn) {
    for (const VisitCase& visit : faultVisits()) {
        SCOPED_TRACE(visit.name);
        const Files seed = visit.seed(HarnessOptions{}.start);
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
                const VisitOutcome faulted = runFaultVisit(
                    visit, {}, FileFaultPlan{.at = at, .fault = fault.fault, .error = fault.error},
                    directory.path);
                EXPECT_EQ(faulted.code, 0);
                EXPECT_EQ(brokenFiles(seed, clean.files, faulted.files), "");
                const bool logged = loggedErrors(seed, faulted.files) == 1 || faulted.logUnwritable;
                EXPECT_TRUE(logged) << "the failure is not logged";

                // The next visit, with the disk mended, starts by removing what was left.
                const VisitOutcome next = runFaultVisit(visit, {}, FileFaultPlan{}, directory.path);
                EXPECT_EQ(next.code, 0);
                EXPECT_FALSE(hasTemporaryFile(next.files));
            }
        }
    }
}

}  // namespace
