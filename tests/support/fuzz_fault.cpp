// A fuzz target's broken promise, in the ordinary tests: a failure of the test running it.
// (The fuzzer's entry point has its own, which stops the run; this file is then not linked.)
#include <gtest/gtest.h>

#include "fuzz/fuzz_target.h"

void fuzzFault(const std::string& what) {
    ADD_FAILURE() << what;
}
