// The hub's league run at scale: 500 member boards of 50 players each, every one's standings
// packet waiting in the inbound, merged by the real program (`lexidie league`), which then
// writes its record, the table (sealed for each member) and a name of it for each member's
// flow file. Printed for 125, 250 and 500 boards (linear in boards is the goal): wall time and
// the run's peak memory (ru_maxrss), and beside them the merge alone in this process (reading and
// checking the packets, taking them in, ranking), without the disk.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "league/hub_state.h"
#include "league/league_ranking.h"
#include "league/packet_names.h"
#include "league/standings_packet.h"
#include "support/temp_directory.h"

namespace fs = std::filesystem;

namespace {

using Steady = std::chrono::steady_clock;

const std::string kLeague = "Bench League";
constexpr int kPlayers = 50;
const LeagueMonth kMonth{2026, 12};

FtnAddress memberAddress(int board) {
    return FtnAddress{21, 1 + board / 1000, 1 + board % 1000, 0, ""};
}

// Each member's own key, as the hub's league file lists it.
std::string memberKey(int board) {
    return "bench-key-of-board-" + std::to_string(board);
}

std::optional<std::string> keyOfAddress(const FtnAddress& from) {
    return memberKey((from.net - 1) * 1000 + from.node - 1);
}

std::string packetOf(int board) {
    StandingsPacket packet;
    packet.header = {"standings", kLeague, memberAddress(board), kMonth,
                     1000 + static_cast<uint64_t>(board)};
    packet.board = "Board number " + std::to_string(board);
    for (int p = 0; p < kPlayers; ++p)
        packet.players.push_back({"PLAYER " + std::to_string(p) + " OF " + std::to_string(board),
                                  10000.0 - p * 97 - board % 89, p % 20, "12-14-26"});
    return encodeStandingsPacket(packet, memberKey(board));
}

struct HubFolder {
    TempDirectory root{"lexidie-league-bench"};
    std::string door = root.path + "/door";
    std::string inbound = root.path + "/inbound";
    std::string outbound = root.path + "/outbound";
};

void prepare(const HubFolder& hub, int boards) {
    for (const std::string& folder : {hub.door, hub.inbound, hub.outbound})
        fs::create_directories(folder);
    std::string cfg =
        "league = " + kLeague +
        "\naddress = 21:999/1\nboard = Bench Hub\nrole = hub\noutbound = " + hub.outbound +
        "\ninbound = " + hub.inbound + "\ntable-size = 100\n";
    for (int b = 0; b < boards; ++b)
        cfg += "member = " + ftnAddressText(memberAddress(b)) + " " + memberKey(b) + "\n";
    std::ofstream(hub.door + "/LEAGUE.CFG") << cfg;
    chmod((hub.door + "/LEAGUE.CFG").c_str(), 0600);
    for (int b = 0; b < boards; ++b)
        std::ofstream(hub.inbound + "/" + standingsFileName(kLeague, memberAddress(b), 1000 + b),
                      std::ios::binary)
            << packetOf(b);
}

struct RunFigures {
    double seconds = 0;
    double peakMb = 0;
    int exitCode = -1;
};

RunFigures runHub(const HubFolder& hub) {
    RunFigures figures;
    const Steady::time_point start = Steady::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(hub.door.c_str()) != 0) _exit(127);
        std::freopen("/dev/null", "w", stderr);
        execl(LEXIDIE_BINARY, "lexidie", "league", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    figures.seconds = std::chrono::duration<double>(Steady::now() - start).count();
    figures.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return figures;
}

// The merge without the disk: every packet read and checked, taken in, the month ranked.
double mergeSeconds(const std::vector<std::string>& packets) {
    const Steady::time_point start = Steady::now();
    HubState state;
    for (const std::string& bytes : packets) {
        const StandingsPacketResult read = decodeStandingsPacket(bytes, keyOfAddress);
        if (read.packet) takeStandings(state, *read.packet, kMonth);
    }
    const size_t ranked = rankMonth(state.standings, kMonth).size();
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    return ranked > 0 ? seconds : -1;
}

}  // namespace

int main() {
    std::printf("a hub merging member boards of %d players each (lexidie league)\n", kPlayers);
    std::printf("  %6s %8s %10s %10s %12s %14s\n", "boards", "players", "run s", "peak MB",
                "ms a board", "merge alone s");
    bool ok = true;
    for (int boards : {125, 250, 500}) {
        HubFolder hub;
        prepare(hub, boards);
        std::vector<std::string> packets;
        for (int b = 0; b < boards; ++b) packets.push_back(packetOf(b));
        const RunFigures run = runHub(hub);
        ok = ok && run.exitCode == 0 && fs::exists(hub.door + "/LEAGUE.TBL");
        std::printf("  %6d %8d %10.3f %10.2f %12.3f %14.3f%s\n", boards, boards * kPlayers,
                    run.seconds, run.peakMb, run.seconds * 1000 / boards, mergeSeconds(packets),
                    ok ? "" : "  FAILED");
    }
    std::printf("  goal: under 1 s and under 16 MB at 500 boards, linear in boards\n");
    return ok ? 0 : 1;
}
