// The libFuzzer entry point of one target, named by LEXIDIE_FUZZ_TARGET at build time.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

void fuzzFault(const std::string& what) {
    std::fprintf(stderr, "LEXIDIE fuzz fault: %s\n", what.c_str());
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzTarget* const target = findFuzzTarget(LEXIDIE_FUZZ_TARGET);
    if (target == nullptr) std::abort();
    target->check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
