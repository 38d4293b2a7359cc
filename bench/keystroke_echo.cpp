// Keystroke echo on the sysop's console: `lexidie LOCAL` under a pseudo-terminal, a digit
// typed at "How Many Games" and taken back with backspace, over and over. Each key goes
// through the terminal's raw mode, the key decoder, getInput's echo, the console's screen and
// the renderer back to the terminal; the time is taken until the terminal shows the change.
// Prints the latency spread and the bytes drawn per key. LEXIDIE_ECHO_KEYS sets the number
// of keys (default 400).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/pty_process.h"

namespace {

using Steady = std::chrono::steady_clock;

int keyCount() {
    const char* text = std::getenv("LEXIDIE_ECHO_KEYS");
    const long keys = text != nullptr ? std::strtol(text, nullptr, 10) : 400;
    return keys >= 2 && keys <= 100000 ? static_cast<int>(keys) : 400;
}

// Types `key` and waits until the cell shows `expected`; the latency in microseconds, or -1.
double echoOnce(PtyProcess& door, int row, int column, const char* key, uint8_t expected) {
    const auto start = Steady::now();
    ptyWrite(door, key);
    if (!ptyWaitUntil(
            door, [&] { return screenCell(door.screen, row, column).ch == expected; }, 5000))
        return -1;
    return std::chrono::duration<double, std::micro>(Steady::now() - start).count();
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main() {
    char pattern[] = "/tmp/lexidie-echo-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::string dir = pattern;
    for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS"})
        if (std::system(("cp " LEXIDIE_DATA_DIR "/" + std::string(name) + " " + dir).c_str()) != 0)
            return 1;

    PtyProcess door;
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"LOCAL"};
    options.workingDirectory = dir;
    if (!ptyStart(door, options) || !ptyWaitForScreen(door, "Want Instructions?", 10000)) {
        std::fprintf(stderr, "the door did not start: %s\n", door.errors.c_str());
        return 1;
    }
    ptyWrite(door, "N");
    if (!ptyWaitForScreen(door, "How Many Games", 10000)) return 1;
    ptyPump(door, 300);
    const int row = door.screen.row;
    const int column = door.screen.column;

    const int keys = keyCount();
    std::vector<double> latencies;
    const size_t bytesBefore = door.output.size();
    for (int i = 0; i < keys / 2; ++i) {
        const double typed = echoOnce(door, row, column, "1", '1');
        const double erased = echoOnce(door, row, column, "\x7f", ' ');
        if (typed < 0 || erased < 0) {
            std::fprintf(stderr, "no echo after %d keys\n", 2 * i);
            return 1;
        }
        latencies.push_back(typed);
        latencies.push_back(erased);
    }
    const double bytesPerKey = static_cast<double>(door.output.size() - bytesBefore) /
                               static_cast<double>(latencies.size());
    ptyWrite(door, "\x1b[19~");  // F8: back to the system
    ptyWaitExit(door, 10000);
    std::system(("rm -rf " + dir).c_str());

    std::printf("console keystroke echo, %zu keys (digit and backspace at a prompt)\n",
                latencies.size());
    std::printf("  median     %8.1f us\n", percentile(latencies, 0.5));
    std::printf("  90th       %8.1f us\n", percentile(latencies, 0.9));
    std::printf("  99th       %8.1f us\n", percentile(latencies, 0.99));
    std::printf("  slowest    %8.1f us\n", percentile(latencies, 1.0));
    std::printf("  drawn      %8.1f bytes per key\n", bytesPerKey);
    return 0;
}
