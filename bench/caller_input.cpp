// Caller input at line speed: the real program on a socket at "How Many Games (1-3):", fed
// 10 MB at once of each kind of caller bytes (pasted letters, a telnet subnegotiation that
// never closes, telnet NOPs, UTF-8 text, control bytes, cursor and function keys), while the
// bench reads everything the door sends. Then the caller answers "2": the time from the end of
// the flood to the game's first screen is the next key's answer, beside the same answer with
// no flood before it. Last, 10 MB of complete answers ("1234567" and Enter) at the dice
// prompt, each one the door would act on (a throw, a notice and its pause), and then a key
// whose echo is its answer.
// Prints the rate the door took the bytes at, its CPU share meanwhile and its peak memory, the
// memory as a ratio to a static one-byte C program's in the same run.
// LEXIDIE_FLOOD_MB sets the size (default 10).
#include <atomic>
#include <thread>

#include "socket_door.h"

namespace {

using namespace socket_door;

// At "How Many Games": Enter ends any entry the flood left, then two games.
const std::string kHowMany = "How Many Games";
const std::string kGamesKeys = "\r2\r";
const std::string kGameScreen = "Change Which Dice";

struct Flood {
    const char* name;
    std::string head;           // sent once first
    std::string piece;          // repeated to the size
    std::string at = kHowMany;  // the prompt the flood comes at
    std::string nextKeys = kGamesKeys;
    std::string answered = kGameScreen;  // what the door sends once it has taken them
};

const std::vector<Flood>& floods() {
    static const std::vector<Flood> table = {
        {"pasted letters", "", "thequickbrownfoxjumpsoverthelazydog"},
        {"open subnegotiation", "\xff\xfa\x18", "xterm-256color "},
        {"telnet NOPs", "", "\xff\xf1"},
        {"UTF-8 text", "", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac "},
        {"control bytes", "", std::string("\x01\x02\x1b\x07\x00\x0c", 6)},
        {"key sequences", "",
         "\x1b[A\x1b[15~\x1bOP\x9b"
         "1;5D"},
        // Whatever prompt the answers left the game at, a "~" is echoed there.
        {"complete answers", "", "1234567\r", kGameScreen, "~", "~"},
    };
    return table;
}

uint64_t cpuNanoseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    uint64_t ns = 0;
    schedstat >> ns;
    return ns;
}

std::string floodBytes(const Flood& flood, size_t size) {
    std::string bytes = flood.head;
    bytes.reserve(size + flood.piece.size());
    while (bytes.size() < size) bytes += flood.piece;
    bytes.resize(size);
    return bytes;
}

// Everything sent from another thread in large writes; the caller's end keeps reading.
bool sendWhileReading(Caller& caller, const std::string& bytes, double& ms) {
    std::atomic<bool> done{false};
    bool written = true;
    const Steady::time_point start = Steady::now();
    std::thread writer([&] {
        for (size_t at = 0; at < bytes.size() && written;) {
            const ssize_t n =
                write(caller.fd, bytes.data() + at, std::min<size_t>(65536, bytes.size() - at));
            if (n <= 0)
                written = false;
            else
                at += static_cast<size_t>(n);
        }
        done = true;
    });
    while (!done) {
        caller.waitFor("\x01never", 0, 5);
        if (caller.received.size() > (1u << 20)) caller.received.clear();
    }
    writer.join();
    ms = msSince(start);
    return written;
}

struct Figures {
    bool ok = false;
    double floodMs = 0;
    double answerMs = 0;
    double cpuShare = 0;
    double peakMb = 0;
};

Figures measure(const fs::path& dir, const Flood* flood, size_t size) {
    Figures figures;
    Caller caller = startDoor(dir);
    const std::string& at = flood != nullptr ? flood->at : kHowMany;
    bool ok = caller.answer("Want Instructions?", "N") && caller.waitFor(kHowMany, 0, 15000);
    if (ok && at != kHowMany) ok = caller.answer(kHowMany, "1\r") && caller.waitFor(at, 0, 15000);
    caller.waitFor("\x01never", 0, 100);
    if (ok && flood != nullptr) {
        const uint64_t cpuBefore = cpuNanoseconds(caller.door);
        ok = sendWhileReading(caller, floodBytes(*flood, size), figures.floodMs);
        figures.cpuShare =
            static_cast<double>(cpuNanoseconds(caller.door) - cpuBefore) / 1e4 / figures.floodMs;
    }
    caller.received.clear();
    const Steady::time_point typed = Steady::now();
    ok = ok && caller.send(flood != nullptr ? flood->nextKeys : kGamesKeys) &&
         caller.waitFor(flood != nullptr ? flood->answered : kGameScreen, 0, 120000);
    figures.answerMs = msSince(typed);
    caller.lookAtPeakMemory();
    figures.peakMb = static_cast<double>(caller.peakKb) / 1024.0;
    figures.ok = ok;
    killDoor(caller);
    return figures;
}

}  // namespace

int main() {
    const size_t size = static_cast<size_t>(environmentNumber("LEXIDIE_FLOOD_MB", 10, 1, 1000))
                        << 20;
    NodeDirectory node;
    const double floorMb = floorPeakMb();
    std::printf(
        "caller input: %zu MB at a prompt, then the next key; the floor (a static "
        "one-byte C program) peaks at %.2f MB\n",
        size >> 20, floorMb);
    const Figures quiet = measure(node.path, nullptr, 0);
    std::printf("  %-20s answered in %8.2f ms%s\n", "(no flood)", quiet.answerMs,
                quiet.ok ? "" : "  FAILED");
    bool ok = quiet.ok;
    for (const Flood& flood : floods()) {
        const Figures f = measure(node.path, &flood, size);
        std::printf(
            "  %-20s %8.2f MB/s, %5.1f %% of a core, next key answered in %8.2f ms, "
            "peak %.2f MB, %.2f x the floor%s\n",
            flood.name, static_cast<double>(size) / 1048576.0 / (f.floodMs / 1000.0), f.cpuShare,
            f.answerMs, f.peakMb, f.peakMb / floorMb, f.ok ? "" : "  FAILED");
        ok = ok && f.ok;
    }
    return ok ? 0 : 1;
}
