// The fuzz targets in the ordinary tests: every seed and every input that once found a fault
// (tests/fuzz/regressions/<target>/) replayed, then random edits of the seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "platform/runtime_error.h"
#include "support/fuzz_bytes.h"

namespace {

// A target lets nothing out: the reader's own failures are part of what it checks.
void runTarget(const FuzzTarget& target, const std::string& input) {
    // An escaped exception is recorded as a nonfatal failure, so the inputs after it still run.
    try {
        target.check(input);
    } catch (const RuntimeError& error) {
        ADD_FAILURE() << "error " << error.number << " at " << error.location << " left the reader";
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

constexpr int kEditsPerTarget = 150;

// A folder that does not exist gives an empty list, so a target without regressions needs no empty
// folder.
std::vector<std::string> inputsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified. Sorting keeps the "#n" of a failure and the seed picked by
    // index the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        inputs.push_back(bytes.str());
    }
    return inputs;
}

const std::filesystem::path kFuzzFolder = LEXIDIE_FUZZ_DIR;

TEST(FuzzTargets, KeptInputsReplay) {
    for (const FuzzTarget& target : fuzzTargets()) {
        SCOPED_TRACE(target.name);
        for (const char* kind : {"seeds", "regressions"}) {
            int n = 0;
            for (const std::string& input : inputsIn(kFuzzFolder / kind / target.name)) {
                // Counts from 1 in sorted path order, so adding a file can shift the numbers of
                // those after it.
                SCOPED_TRACE(std::string(kind) + " #" + std::to_string(++n));
                runTarget(target, input);
            }
        }
    }
}

TEST(FuzzTargets, EveryTargetHasSeeds) {
    for (const FuzzTarget& target : fuzzTargets())
        EXPECT_FALSE(inputsIn(kFuzzFolder / "seeds" / target.name).empty()) << target.name;
}

TEST(FuzzTargets, RandomEditsOfTheSeeds) {
    // The fixed start value makes the edits repeatable. One generator serves all targets in turn,
    // so a change to one target's seeds can alter the edits of later ones.
    FuzzBytes fuzz(20260314);
    for (const FuzzTarget& target : fuzzTargets()) {
        SCOPED_TRACE(target.name);
        const std::vector<std::string> seeds = inputsIn(kFuzzFolder / "seeds" / target.name);
        // Without seeds there is nothing to index below; EveryTargetHasSeeds reports that case.
        if (seeds.empty()) continue;
        for (int run = 0; run < kEditsPerTarget; ++run) {
            SCOPED_TRACE("edit " + std::to_string(run));
            // About one run in ten uses fresh random bytes instead of an edited seed, which
            // reaches inputs unlike any kept file.
            runTarget(target, fuzz.oneIn(10) ? fuzz.bytes(fuzz.below(300))
                                             : fuzz.mutate(seeds[fuzz.below(seeds.size())]));
        }
    }
}

}  // namespace
