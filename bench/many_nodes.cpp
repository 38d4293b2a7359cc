// Many nodes on one player file: N processes (8, 32, 64) each running visits (an admission,
// then the best-score update with the standings) for players of their own, with record
// locking on. Prints visits per second, the slowest admission, and the records lost, counted
// from the file afterwards (every player admitted must have a record holding its best score).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/file_operations.h"
#include "platform/text.h"
#include "records/admission.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "records/standings.h"
#include "support/temp_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayersPerNode = 4;
constexpr int kVisitsPerNode = 40;
const LocalTime kToday{2026, 3, 14, 10, 0, 0, 0};

std::string playerKey(int node, int player) {
    return padRight("NODE " + std::to_string(node) + " PLAYER " + std::to_string(player),
                    kPlayerNameLength);
}

// One node's visits; the slowest admission in microseconds goes back through the pipe.
void runNode(int node, int resultFd) {
    int64_t slowestUs = 0;
    for (int visit = 0; visit < kVisitsPerNode; ++visit) {
        const std::string key = playerKey(node, visit % kPlayersPerNode);
        AdmissionRequest request;
        request.playerKey = key;
        request.today = kToday;
        request.gamesPerDay = [](const PlayerRecord&, int) { return int16_t{99}; };
        const auto start = Clock::now();
        admitGameSet(systemFileOperations(), request);
        slowestUs = std::max<int64_t>(
            slowestUs,
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
        refreshStandings(systemFileOperations(), BestScoreUpdate{key, 100.0 + node, kToday, true});
    }
    if (write(resultFd, &slowestUs, sizeof slowestUs) != sizeof slowestUs) _exit(1);
    _exit(0);
}

// Players whose record is on file with the best score their node gave.
int recordsKept(int nodes) {
    std::map<std::string, double> found;
    for (const StandingEntry& entry :
         refreshStandings(systemFileOperations(), std::nullopt).entries)
        found[entry.name] = entry.score;
    int kept = 0;
    for (int node = 0; node < nodes; ++node) {
        for (int player = 0; player < kPlayersPerNode; ++player) {
            const auto record = found.find(playerKey(node, player));
            kept += record != found.end() && record->second == 100.0 + node;
        }
    }
    return kept;
}

void measure(int nodes) {
    TempDirectory dir("lexidie-many-nodes");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    int results[2];
    if (pipe(results) != 0) return;
    const auto start = Clock::now();
    for (int node = 0; node < nodes; ++node)
        if (fork() == 0) runNode(node, results[1]);
    close(results[1]);
    int64_t slowestUs = 0;
    for (int node = 0; node < nodes; ++node) {
        int64_t us = 0;
        if (read(results[0], &us, sizeof us) == sizeof us) slowestUs = std::max(slowestUs, us);
    }
    while (wait(nullptr) > 0) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(results[0]);
    const int expected = nodes * kPlayersPerNode;
    const int lost = expected - recordsKept(nodes);
    std::printf("%2d nodes: %7.0f visits/s, slowest admission %6.2f ms, %d of %d records lost\n",
                nodes, nodes * kVisitsPerNode / seconds, static_cast<double>(slowestUs) / 1000.0,
                lost, expected);
    std::filesystem::current_path(previous);
}

}  // namespace

int main() {
    for (int nodes : {8, 32, 64}) measure(nodes);
    return 0;
}
