// The CPU an idle door costs: one getInput with nothing typed, on a pipe standing in for the
// caller's line, with the real clock and no console. Prints the process's CPU time as a share
// of one core. LEXIDIE_IDLE_SECONDS sets the wait (default 60).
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
#include "platform/runtime_error.h"

namespace {

int idleSeconds() {
    const char* text = std::getenv("LEXIDIE_IDLE_SECONDS");
    if (text == nullptr) return 60;
    const long seconds = std::strtol(text, nullptr, 10);
    return seconds > 0 && seconds <= 3600 ? static_cast<int>(seconds) : 60;
}

double cpuSeconds() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const struct timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A remote caller on a pipe whose far end stays open (no hang-up) and never types.
void idleDoor(Door& door, int lineIn, int lineOut) {
    door.clock = Clock{};
    door.console.kind = ConsoleKind::None;
    door.line.kind = LineKind::Stream;
    door.line.inFd = lineIn;
    door.line.outFd = lineOut;
    CallerData& caller = door.caller;
    caller.userName = "IDLE CALLER";
    caller.localMode = 0;
    caller.screenDisplay = 0;
    caller.ansi = -1;
    caller.colour = -1;
    caller.minutesLeft = 999;
    caller.dropFileKind = kDropChainTxt;
    const LocalTime now = clockNow(door.clock);
    door.state.doorStartMinute = static_cast<int16_t>(now.hour * 60 + now.minute);
    caller.logonMinute = door.state.doorStartMinute;
    door.state.programName = "LEXIDIE";
    statusClock(door);
}

}  // namespace

int main() {
    const int seconds = idleSeconds();
    int callerSide[2];
    if (pipe(callerSide) != 0) {
        std::perror("pipe");
        return 1;
    }
    const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Door door;
    idleDoor(door, callerSide[0], discard);

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    std::string outcome;
    try {
        getInput(door, 0, seconds, 10, 0, 0, "", 11, 0, 0, 0, 1);
        outcome = "answer \"" + door.state.inputBuffer + "\"";
    } catch (const ProgramExit& exit) {
        outcome = "door ended with code " + std::to_string(exit.code);
    } catch (const RuntimeError& error) {
        outcome = "run-time error " + std::to_string(error.number);
    }
    const double cpu = cpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("idle getInput, %d s time-out, nothing typed (%s)\n", seconds, outcome.c_str());
    std::printf("  wall time  %8.3f s\n", wall);
    std::printf("  CPU time   %8.6f s (user + system)\n", cpu);
    std::printf("  CPU share  %8.4f %% of one core\n", wall > 0 ? 100.0 * cpu / wall : 0.0);
    close(callerSide[1]);
    close(callerSide[0]);
    close(discard);
    return 0;
}
