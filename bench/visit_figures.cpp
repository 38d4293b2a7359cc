// Figures of the real program on a socket, as a BBS runs it for a telnet caller:
// - start to first byte: from just before the fork to the first byte readable on the caller's
//   end, over many starts (LEXIDIE_STARTS, default 200);
// - keystroke to echo: from writing a key on the caller's end to its echo read back there, a
//   digit and a backspace in turn at "How Many Games" (LEXIDIE_ECHO_KEYS, default 2000), and
//   beside it the floor: the same keys through a process that only reads and writes back;
// - peak memory of a whole visit (title, a whole game set of twelve placements, standings,
//   goodbye): the door's VmHWM, looked at after each read and until it ends.
// Start and memory are also given as ratios to the floor, a static C program that writes one
// byte, built and started the same way in the same run.
#include "socket_door.h"

namespace {

using namespace socket_door;

std::vector<double> firstByteTimes(const std::vector<std::string>& program, const fs::path& dir,
                                   long starts) {
    std::vector<double> times;
    for (long i = 0; i < starts; ++i) {
        Caller caller = startOnSocket(program, dir);
        struct pollfd first = {caller.fd, POLLIN, 0};
        if (poll(&first, 1, 5000) == 1) times.push_back(msSince(caller.started));
        killDoor(caller);
    }
    return times;
}

// A digit and a backspace in turn; each time until its echo has come back.
bool echoTimes(Caller& caller, long keys, std::vector<double>& times) {
    for (long i = 0; i < keys; ++i) {
        const size_t from = caller.received.size();
        const bool digit = i % 2 == 0;
        const Steady::time_point typed = Steady::now();
        if (!caller.send(digit ? "1" : "\b")) return false;
        if (!caller.waitFor(digit ? "1" : "\b \b", from, 2000)) return false;
        times.push_back(msSince(typed));
    }
    return true;
}

// The same keys through a process that only polls, reads and writes each byte back: the
// floor this machine's scheduler and sockets set under any door's echo.
std::vector<double> echoFloorTimes(long keys) {
    int pair[2];
    std::vector<double> times;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return times;
    const pid_t echoer = fork();
    if (echoer == 0) {
        close(pair[0]);
        char byte = 0;
        for (;;) {
            struct pollfd p = {pair[1], POLLIN, 0};
            if (poll(&p, 1, -1) != 1 || read(pair[1], &byte, 1) != 1 ||
                write(pair[1], &byte, 1) != 1)
                _exit(0);
        }
    }
    close(pair[1]);
    for (long i = 0; i < keys; ++i) {
        char byte = '1';
        const Steady::time_point typed = Steady::now();
        if (write(pair[0], &byte, 1) != 1 || read(pair[0], &byte, 1) != 1) break;
        times.push_back(msSince(typed));
    }
    close(pair[0]);
    waitpid(echoer, nullptr, 0);
    return times;
}

// The visit through a whole game set: every category zeroed in game 1.
bool playGameSet(Caller& caller) {
    bool ok = caller.answer("", "1\r");
    for (const char* category : {"2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"}) {
        ok = ok && caller.answer("Change Which Dice:", "0\r");
        ok = ok && caller.answer("(2-D):", std::string(category) + "\r");
        ok = ok && caller.answer("Game Number", "1\r");
    }
    ok = ok && caller.answer("Another Game?", "N");
    for (int i = 0; ok && i < 4 && !caller.waitFor("reloads.", 0, 3000); ++i)
        ok = caller.send("\r");
    return ok;
}

void printSpread(const char* what, const std::vector<double>& ms, const char* unit, double scale) {
    std::printf("  %-20s median %7.3f %s, 99th %7.3f %s, max %7.3f %s (%zu)\n", what,
                percentile(ms, 0.5) * scale, unit, percentile(ms, 0.99) * scale, unit,
                percentile(ms, 1.0) * scale, unit, ms.size());
}

}  // namespace

int main() {
    const long starts = environmentNumber("LEXIDIE_STARTS", 200, 1, 100000);
    const long keys = environmentNumber("LEXIDIE_ECHO_KEYS", 2000, 2, 1000000);
    NodeDirectory node;
    const std::vector<double> firstBytes =
        firstByteTimes({LEXIDIE_BINARY, "lexidie.cfg"}, node.path, starts);
    const std::vector<double> floorFirstBytes =
        firstByteTimes({LEXIDIE_FLOOR_BINARY}, node.path, starts);
    const double floorMb = floorPeakMb();

    Caller caller = startDoor(node.path);
    bool ok = caller.answer("Want Instructions?", "N");
    ok = ok && caller.waitFor("How Many Games", 0, 15000);
    caller.waitFor("\x01never", 0, 100);  // the prompt wholly sent
    std::vector<double> echoes;
    ok = ok && echoTimes(caller, keys, echoes);
    ok = ok && playGameSet(caller);
    ok = waitForEnd(caller, 10000) && ok;

    std::printf("lexidie on a socket, as a BBS starts it for a telnet caller\n");
    std::printf("  visit completed      %s\n", ok ? "yes" : "NO");
    printSpread("start to first byte", firstBytes, "ms", 1);
    printSpread("(floor)", floorFirstBytes, "ms", 1);
    std::printf("  %-20s %.2f x the floor at the median\n", "",
                percentile(firstBytes, 0.5) / percentile(floorFirstBytes, 0.5));
    printSpread("keystroke to echo", echoes, "us", 1000);
    printSpread("(echo floor)", echoFloorTimes(keys), "us", 1000);
    const double peakMb = static_cast<double>(caller.peakKb) / 1024.0;
    std::printf("  %-20s %.2f MB (VmHWM of a whole visit), %.2f x the floor's %.2f MB\n",
                "peak memory", peakMb, peakMb / floorMb, floorMb);
    return ok ? 0 : 1;
}
