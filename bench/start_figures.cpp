// The door's start as a caller feels it, in one run, beside the floor (a static C program that
// writes one byte, started the same way):
// - start to first byte, cold (fork, a pause between starts) and warm (vfork back to back),
//   and the door's median as a ratio of the floor's;
// - the door folder named without a shell ("/CD", started from another folder) against the
//   README's `sh` wrapper that changes into it;
// - start to the title, for a terminal that answers the cursor-position question and for one
//   that does not (the probe's 2-second limit);
// - the end of a visit: from the caller hanging up at a prompt to the door's exit.
// LEXIDIE_STARTS sets the starts of each kind (default 200), LEXIDIE_TITLES the title runs
// (default 10).
#include "socket_door.h"

namespace {

using namespace socket_door;

constexpr int kColdPauseMs = 20;

struct Figures {
    std::vector<double> ms;
    long failed = 0;
};

// Start to the first byte readable on the caller's end, one start of each program in turn,
// `starts` rounds, so the machine's other work weighs on them alike.
std::vector<Figures> firstBytes(const std::vector<std::vector<std::string>>& programs,
                                const std::vector<fs::path>& dirs, Spawn spawn, long starts) {
    std::vector<Figures> figures(programs.size());
    for (long i = 0; i < starts; ++i) {
        for (size_t p = 0; p < programs.size(); ++p) {
            if (spawn == Spawn::Fork) usleep(kColdPauseMs * 1000);
            Caller caller = startOnSocket(programs[p], dirs[p], spawn);
            struct pollfd first = {caller.fd, POLLIN, 0};
            if (poll(&first, 1, 5000) == 1)
                figures[p].ms.push_back(msSince(caller.started));
            else
                ++figures[p].failed;
            killDoor(caller);
        }
    }
    return figures;
}

// Start to the title's first screen, the first byte after the probe.
Figures titleTimes(const fs::path& dir, bool answers, long runs) {
    Figures figures;
    for (long i = 0; i < runs; ++i) {
        Caller caller = startDoor(dir);
        caller.answersProbe = answers;
        if (caller.waitFor("\x1b[6n", 0, 5000) &&
            caller.waitFor("\x1b[", caller.received.find("\x1b[6n") + 4, 5000))
            figures.ms.push_back(msSince(caller.started));
        else
            ++figures.failed;
        killDoor(caller);
    }
    return figures;
}

// The caller hangs up at "How Many Games": from the close to the door's exit.
Figures endTimes(const fs::path& dir, long runs) {
    Figures figures;
    for (long i = 0; i < runs; ++i) {
        Caller caller = startDoor(dir);
        const bool ready =
            caller.answer("Want Instructions?", "N") && caller.waitFor("How Many Games", 0, 15000);
        caller.waitFor("\x01never", 0, 50);
        const Steady::time_point hungUp = Steady::now();
        close(caller.fd);
        int status = 0;
        waitpid(caller.door, &status, 0);
        if (ready && WIFEXITED(status))
            figures.ms.push_back(msSince(hungUp));
        else
            ++figures.failed;
    }
    return figures;
}

void printRow(const char* what, const Figures& f, double floorMedian = 0) {
    std::printf("  %-34s median %8.3f ms, 10th %8.3f, 90th %8.3f (%zu", what, percentile(f.ms, 0.5),
                percentile(f.ms, 0.1), percentile(f.ms, 0.9), f.ms.size());
    if (f.failed > 0) std::printf(", %ld FAILED", f.failed);
    std::printf(")");
    if (floorMedian > 0) std::printf("  %.2f x the floor", percentile(f.ms, 0.5) / floorMedian);
    std::printf("\n");
}

std::string writeWrapper(const fs::path& dir) {
    const fs::path wrapper = dir / "lexidie-wrapper";
    std::ofstream(wrapper) << "#!/bin/sh\ncd " << dir.string() << " && exec " << LEXIDIE_BINARY
                           << " \"$@\"\n";
    fs::permissions(wrapper, fs::perms::owner_all);
    return wrapper.string();
}

}  // namespace

int main() {
    const long starts = environmentNumber("LEXIDIE_STARTS", 200, 1, 100000);
    const long titles = environmentNumber("LEXIDIE_TITLES", 10, 1, 1000);
    NodeDirectory node;
    const std::vector<std::string> floor = {LEXIDIE_FLOOR_BINARY};
    const std::vector<std::string> door = {LEXIDIE_BINARY, "lexidie.cfg"};
    const std::string config = (node.path / "lexidie.cfg").string();
    const std::vector<std::string> wrapped = {writeWrapper(node.path), "lexidie.cfg"};
    const std::vector<std::string> named = {LEXIDIE_BINARY, config, "/CD"};
    bool ok = true;

    std::printf("lexidie start on a socket, beside a static one-byte C program\n");
    for (const Spawn spawn : {Spawn::Fork, Spawn::Vfork}) {
        const bool cold = spawn == Spawn::Fork;
        std::printf(cold ? " cold (fork, %d ms between starts)\n" : " warm (vfork, back to back)\n",
                    kColdPauseMs);
        const std::vector<Figures> f = firstBytes({floor, door, wrapped, named},
                                                  {node.path, node.path, "/", "/"}, spawn, starts);
        const double floorMedian = percentile(f[0].ms, 0.5);
        printRow("floor: start to first byte", f[0]);
        printRow("door: start to first byte", f[1], floorMedian);
        printRow("door via the sh wrapper", f[2], floorMedian);
        printRow("door folder by /CD", f[3], floorMedian);
        for (const Figures& one : f) ok = ok && one.failed == 0;
    }
    const Figures answered = titleTimes(node.path, true, titles);
    const Figures silent = titleTimes(node.path, false, titles);
    const Figures ends = endTimes(node.path, titles);
    std::printf(" the title and the end\n");
    printRow("start to title, terminal answers", answered);
    printRow("start to title, terminal silent", silent);
    std::printf("  answering / silent                 %.4f\n",
                percentile(answered.ms, 0.5) / percentile(silent.ms, 0.5));
    printRow("hang-up at a prompt to exit", ends);
    ok = ok && answered.failed + silent.failed + ends.failed == 0;
    return ok ? 0 : 1;
}
