// Keystroke echo on the sysop's console: `lexidie LOCAL` under a pseudo-terminal, a digit
// typed at "How Many Games" and taken back with backspace, over and over. Each key goes
// through the terminal's raw mode, the key decoder, getInput's echo, the console's screen and
// the renderer back to the terminal; the time is taken until the terminal shows the change.
// Beside it the floor: a static C program under the same kind of pseudo-terminal that reads a
// byte and draws the same 43 bytes back, blocked in read, and the same waiting in poll before
// each read as the door does. The three take their keys in turn, so the machine's other work
// weighs on them alike. Prints the spreads, the door's as a ratio of the floor's, and the
// bytes drawn per key. LEXIDIE_ECHO_KEYS sets the number of keys (default 400).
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

// A program under a pseudo-terminal, waiting for keys with its cursor on the echo's cell.
struct Echoer {
    explicit Echoer(const char* what) : name(what) {}
    const char* name;
    PtyProcess process;
    int row = 0;
    int column = 0;
    size_t bytesBefore = 0;
    std::vector<double> latencies;
};

bool startDoor(Echoer& door, const std::string& dir) {
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"LOCAL"};
    options.workingDirectory = dir;
    if (!ptyStart(door.process, options) ||
        !ptyWaitForScreen(door.process, "Want Instructions?", 10000)) {
        std::fprintf(stderr, "the door did not start: %s\n", door.process.errors.c_str());
        return false;
    }
    ptyWrite(door.process, "N");
    return ptyWaitForScreen(door.process, "How Many Games", 10000);
}

bool startFloor(Echoer& floor, bool polls) {
    PtyOptions options;
    options.path = LEXIDIE_ECHO_FLOOR_BINARY;
    if (polls) options.args = {"poll"};
    return ptyStart(floor.process, options);
}

void settle(Echoer& echoer) {
    ptyPump(echoer.process, 300);
    echoer.row = echoer.process.screen.row;
    echoer.column = echoer.process.screen.column;
    echoer.bytesBefore = echoer.process.output.size();
}

// Types `key` and waits until the cell shows `expected`; false when it never does.
bool echoOnce(Echoer& echoer, const char* key, uint8_t expected) {
    const auto start = Steady::now();
    ptyWrite(echoer.process, key);
    if (!ptyWaitUntil(
            echoer.process,
            [&] {
                return screenCell(echoer.process.screen, echoer.row, echoer.column).ch == expected;
            },
            5000)) {
        std::fprintf(stderr, "%s: no echo after %zu keys\n", echoer.name, echoer.latencies.size());
        return false;
    }
    echoer.latencies.push_back(
        std::chrono::duration<double, std::micro>(Steady::now() - start).count());
    return true;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

void printRow(const char* what, double share, const Echoer& door, const Echoer& polled,
              const Echoer& floor) {
    const double doorUs = percentile(door.latencies, share);
    const double floorUs = percentile(floor.latencies, share);
    std::printf("  %-8s %8.1f us  %8.1f us  %8.1f us  %5.2f x\n", what, doorUs,
                percentile(polled.latencies, share), floorUs, doorUs / floorUs);
}

double bytesPerKey(const Echoer& echoer) {
    return static_cast<double>(echoer.process.output.size() - echoer.bytesBefore) /
           static_cast<double>(echoer.latencies.size());
}

}  // namespace

int main() {
    char pattern[] = "/tmp/lexidie-echo-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::string dir = pattern;
    for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS"})
        if (std::system(("cp " LEXIDIE_DATA_DIR "/" + std::string(name) + " " + dir).c_str()) != 0)
            return 1;

    Echoer door("the door");
    Echoer polled("the floor in poll");
    Echoer floor("the floor");
    if (!startDoor(door, dir) || !startFloor(polled, true) || !startFloor(floor, false)) return 1;
    for (Echoer* echoer : {&door, &polled, &floor}) settle(*echoer);

    const int keys = keyCount();
    for (int i = 0; i < keys / 2; ++i)
        for (Echoer* echoer : {&door, &polled, &floor})
            if (!echoOnce(*echoer, "1", '1') || !echoOnce(*echoer, "\x7f", ' ')) return 1;

    const double doorBytes = bytesPerKey(door);
    const double polledBytes = bytesPerKey(polled);
    const double floorBytes = bytesPerKey(floor);
    ptyWrite(door.process, "\x1b[19~");  // F8: back to the system
    ptyWaitExit(door.process, 10000);
    ptyKill(polled.process);
    ptyKill(floor.process);
    std::system(("rm -rf " + dir).c_str());

    std::printf("console keystroke echo, %zu keys each (digit and backspace at a prompt)\n",
                door.latencies.size());
    std::printf("           the door    floor, poll  the floor   door / floor\n");
    printRow("median", 0.5, door, polled, floor);
    printRow("90th", 0.9, door, polled, floor);
    printRow("99th", 0.99, door, polled, floor);
    printRow("slowest", 1.0, door, polled, floor);
    std::printf("  drawn    %8.1f     %8.1f     %8.1f     bytes per key\n", doorBytes, polledBytes,
                floorBytes);
    return 0;
}
