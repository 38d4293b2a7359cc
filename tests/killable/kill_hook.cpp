// The program as the kill tests start it: the door's own program, run on the tests' files
// layer, which kills the run (SIGKILL) at the Nth file operation when
// LEXIDIE_TEST_KILL_AT_FILE_OPERATION=N, as a crash or a power cut would stop it. The door
// itself never reads that variable.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "program.h"
#include "support/file_faults.h"

namespace {

void armKillAt(std::string_view text) {
    int64_t at = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), at);
    if (error != std::errc{} || end != text.data() + text.size() || at < 1) return;
    fileFaultPlan = FileFaultPlan{.at = at, .fault = FileFault::Kill};
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* at = std::getenv("LEXIDIE_TEST_KILL_AT_FILE_OPERATION")) armKillAt(at);
    return runProgram(argc, argv, testFileOperations());
}
