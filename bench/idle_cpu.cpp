// The CPU an idle door costs: the real program on a socket, as a BBS runs it for a telnet
// caller, waiting at its first prompt ("Want Instructions?") while the caller types nothing.
// The door's own time on a CPU comes from the scheduler's account (/proc/PID/schedstat, in
// nanoseconds), its wake-ups from its voluntary context switches. LEXIDIE_IDLE_SECONDS sets the
// wait (default 60; the door's 300-second inactivity limit bounds it).
#include <cinttypes>

#include "socket_door.h"

namespace {

using namespace socket_door;

// Nanoseconds the process has run on a CPU, all its threads.
uint64_t cpuNanoseconds(pid_t pid) {
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    uint64_t ns = 0;
    schedstat >> ns;
    return ns;
}

long voluntarySwitches(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

}  // namespace

int main() {
    const long seconds = environmentNumber("LEXIDIE_IDLE_SECONDS", 60, 1, 280);
    NodeDirectory node;
    Caller caller = startDoor(node.path);
    if (!caller.waitFor("Want Instructions?", 0, 15000)) {
        std::fprintf(stderr, "the door did not reach its first prompt\n");
        killDoor(caller);
        return 1;
    }
    // The prompt's own output is sent and flushed; what follows is the wait alone.
    caller.waitFor("\x01never", 0, 200);
    const size_t bytesBefore = caller.received.size();
    const uint64_t cpuStart = cpuNanoseconds(caller.door);
    const long wakesStart = voluntarySwitches(caller.door);
    const Steady::time_point wallStart = Steady::now();
    caller.waitFor("\x01never", 0, static_cast<int>(seconds * 1000));
    const uint64_t cpu = cpuNanoseconds(caller.door) - cpuStart;
    const long wakes = voluntarySwitches(caller.door) - wakesStart;
    const double wall = msSince(wallStart) / 1000.0;
    const size_t sent = caller.received.size() - bytesBefore;
    const bool waiting = waitpid(caller.door, nullptr, WNOHANG) == 0;
    killDoor(caller);

    std::printf(
        "idle door at a prompt: lexidie on a socket at \"Want Instructions?\", "
        "nothing typed\n");
    std::printf("  still waiting      %s (%zu bytes sent while idle)\n", waiting ? "yes" : "NO",
                sent);
    std::printf("  wall time          %8.3f s\n", wall);
    std::printf("  CPU time           %8.3f ms (the door's, from the scheduler)\n",
                static_cast<double>(cpu) / 1e6);
    std::printf("  wake-ups           %8ld (%.2f a second)\n", wakes,
                wall > 0 ? static_cast<double>(wakes) / wall : 0.0);
    std::printf("  idle CPU           %8.4f %% of one core (target below 0.01 %%)\n",
                wall > 0 ? 100.0 * static_cast<double>(cpu) / 1e9 / wall : 0.0);
    return waiting ? 0 : 1;
}
