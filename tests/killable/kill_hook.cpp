// The program as the kill tests start it: the door's own main, linked with the tests' files
// layer and this hook, which arms a kill (SIGKILL) at the Nth file operation when
// LEXIDIE_TEST_KILL_AT_FILE_OPERATION=N, as a crash or a power cut would stop the run. The door
// itself never reads that variable.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "support/file_faults.h"

namespace {

void armKillAt(std::string_view text) {
    int64_t at = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), at);
    if (error != std::errc{} || end != text.data() + text.size() || at < 1) return;
    fileFaultPlan = FileFaultPlan{.at = at, .fault = FileFault::Kill};
}

// Armed before main runs.
const bool kArmed = [] {
    if (const char* at = std::getenv("LEXIDIE_TEST_KILL_AT_FILE_OPERATION")) armKillAt(at);
    return true;
}();

}  // namespace
