// What offering the console socket costs an idle door: one getInput with nothing typed, on a
// pipe standing in for the caller's line, with the real clock, measured once without the
// socket and once with it offered (no one attached). Prints each run's CPU time as a share of
// one core and its wake-ups (voluntary context switches). LEXIDIE_IDLE_SECONDS sets each
// run's wait (default 30).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/status_line.h"
#include "door/door.h"
#include "door/input.h"
#include "platform/console_server.h"
#include "platform/runtime_error.h"
#include "support/temp_directory.h"

namespace {

int idleSeconds() {
    const char* text = std::getenv("LEXIDIE_IDLE_SECONDS");
    if (text == nullptr) return 30;
    const long seconds = std::strtol(text, nullptr, 10);
    return seconds > 0 && seconds <= 3600 ? static_cast<int>(seconds) : 30;
}

struct Usage {
    double cpuSeconds = 0;
    long wakeUps = 0;
};

Usage usageNow() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const struct timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw};
}

// A remote caller on a pipe whose far end stays open (no hang-up) and never types.
void idleDoor(Door& door, int lineIn, int lineOut) {
    door.console.kind = ConsoleKind::None;
    door.line.kind = LineKind::Stream;
    door.line.inFd = lineIn;
    door.line.outFd = lineOut;
    CallerData& caller = door.caller;
    caller.userName = "IDLE CALLER";
    caller.localMode = false;
    caller.screenDisplay = true;  // the console screen is kept, as for a sysop to attach to
    caller.ansi = true;
    caller.colour = true;
    caller.minutesLeft = 999;
    caller.node = 1;
    caller.dropFileKind = kDropChainTxt;
    const LocalTime now = door.clock->now();
    door.state.doorStartMinute = minuteOfDay(now);
    caller.logonMinute = minuteOfDay(now);
    door.state.programName = "LEXIDIE";
    statusClock(door);
}

void measure(const char* what, int seconds, const std::string& folder) {
    int callerSide[2];
    if (pipe(callerSide) != 0) {
        std::perror("pipe");
        return;
    }
    const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Door door;
    idleDoor(door, callerSide[0], discard);
    std::string why;
    if (!folder.empty() && !consoleServerOffer(door.console.server, folder, 1, why)) {
        std::printf("%s: not offered (%s)\n", what, why.c_str());
        return;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    const Usage start = usageNow();
    try {
        (void)getInput(door, {.timeout = seconds, .endAtMaximum = false});
    } catch (const RuntimeError&) {
    }
    const Usage end = usageNow();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = end.cpuSeconds - start.cpuSeconds;

    std::printf("%s\n", what);
    std::printf("  wall time  %8.3f s\n", wall);
    std::printf("  CPU time   %8.6f s (user + system)\n", cpu);
    std::printf("  CPU share  %8.4f %% of one core\n", wall > 0 ? 100.0 * cpu / wall : 0.0);
    std::printf("  wake-ups   %8ld\n", end.wakeUps - start.wakeUps);
    consoleServerWithdraw(door.console.server, 0);
    close(callerSide[1]);
    close(callerSide[0]);
    close(discard);
}

}  // namespace

int main() {
    const int seconds = idleSeconds();
    std::printf("idle getInput, %d s time-out, nothing typed\n", seconds);
    measure("without the console socket", seconds, "");
    TempDirectory runtime("lexidie-bench-runtime");
    measure("with the console socket offered, no one attached", seconds,
            consoleFolder(runtime.path));
    return 0;
}
