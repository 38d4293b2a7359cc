// A storm across the end of February: many nodes as processes, each with a clock of its own
// spread over 23:59:40 to 00:00:10 and running on as it plays, some killed at a random file
// operation. Afterwards February has one hall-of-fame entry, the running March none, and
// every game set the nodes saw through is in March's file.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <random>
#include <set>

#include "records/admission.h"
#include "records/hall_of_fame.h"
#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_fixture.h"
#include "records/running_month.h"
#include "records/standings.h"
#include "support/file_faults.h"
#include "support/simulated_clock.h"

namespace {

FileOperations& disk = testFileOperations();

constexpr int kNodes = 24;
constexpr int kCallers = 12;
constexpr int kSetsPerNode = 8;
constexpr double kChampionScore = 5000;  // above every score of the storm

std::string callerName(int caller) {
    return "CALLER " + std::to_string(caller + 1);
}

// What a node saw through, one line per step, written before the next step starts:
//   "a CALLER" an admission begun, "A CALLER MM" admitted into month MM,
//   "s CALLER SCORE" a score being stored, "S CALLER SCORE MM" stored in the file of MM.
void note(int node, const std::string& line) {
    std::ofstream(std::to_string(node) + ".log", std::ios::app) << line << "\n" << std::flush;
}

// The admission, after the maintenance when it is due; the month admitted into.
std::string admitUntilAdmitted(AdmissionRequest& request, const Clock& clock) {
    for (;;) {
        request.today = clock.now();
        const AdmissionResult result = admitGameSet(disk, request);
        if (result.outcome == AdmissionOutcome::Admitted) return result.playerFileMonth;
        MaintenanceRequest maintenance;
        maintenance.now = clock.now();
        maintenance.bbsName = "MY BBS";
        maintainPlayerFile(disk, maintenance);
    }
}

void runNode(int node, int startSecond, unsigned seed) {
    std::mt19937 random(seed);
    SimulatedClock clock(LocalTime{2026, 2, 28, 23, 59, 40, 0});
    clock.advanceMs(startSecond * 1000LL);
    for (int set = 0; set < kSetsPerNode; ++set) {
        const std::string caller = callerName((node * 5 + set * 7) % kCallers);
        const std::string key = padRight(caller, kPlayerNameLength);
        note(node, "a " + caller);
        AdmissionRequest request;
        request.playerKey = key;
        request.gamesPerDay = [](const PlayerRecord&, int) { return 30000; };
        note(node, "A " + caller + " " + admitUntilAdmitted(request, clock));
        clock.advanceMs(std::uniform_int_distribution<int64_t>(2000, 9000)(random));
        const int score = node * 100 + set + 1;
        note(node, "s " + caller + " " + std::to_string(score));
        const Standings standings = refreshStandings(
            disk, BestScoreUpdate{key, static_cast<double>(score), clock.now(), true});
        note(node, "S " + caller + " " + std::to_string(score) + " " + standings.month);
        clock.advanceMs(std::uniform_int_distribution<int64_t>(500, 3000)(random));
    }
}

struct CallerSeen {
    int admittedInMarch = 0;  // seen through
    int begun = 0;            // admissions begun
    double bestInMarch = 0;   // of the scores seen stored there
    std::set<double> tried;   // every score a node began to store
};

class MonthStorm : public RecordsTest {};

TEST_F(MonthStorm, FebruaryClosesOnceAndNoGameSetIsLost) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("storm seed " + std::to_string(seed));
    writePlayers({makeRecord("KNOWN ONE", kChampionScore, 9, "02-27-26", 1, "02"),
                  makeRecord(callerName(0), 40, 2, "02-26-26", 1, "02")});
    std::mt19937 random(seed);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::map<pid_t, bool> children;  // pid, planned to be killed
    for (int node = 0; node < kNodes; ++node) {
        const int startSecond = node * 30 / (kNodes - 1);
        const bool killed = node % 3 == 1;
        const int64_t killAt = std::uniform_int_distribution<int64_t>(1, 150)(random);
        const unsigned nodeSeed = static_cast<unsigned>(random());
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[1]);
            char byte;
            (void)!read(gate[0], &byte, 1);
            if (killed) fileFaultPlan = FileFaultPlan{.at = killAt, .fault = FileFault::Kill};
            int code = 0;
            try {
                runNode(node, startSecond, nodeSeed);
            } catch (const RuntimeError& error) {
                code = 10 + (error.number % 100);
            } catch (...) {
                code = 2;
            }
            _exit(code);
        }
        children[pid] = killed;
    }
    close(gate[0]);
    close(gate[1]);
    for (const auto& [pid, killable] : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const bool killedByPlan = killable && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killedByPlan || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "node " << pid << " status " << status;
    }
    // A node well into March: February is closed by now whatever the storm left undone.
    AdmissionRequest last;
    last.playerKey = padRight("LAST", kPlayerNameLength);
    last.gamesPerDay = [](const PlayerRecord&, int) { return 3; };
    SimulatedClock lastClock(LocalTime{2026, 3, 1, 0, 10, 0, 0});
    EXPECT_EQ(admitUntilAdmitted(last, lastClock), "03");

    const Champion champion{monthNumber({2026, 2}), "KNOWN ONE", kChampionScore};
    EXPECT_EQ(readFile(kHallOfFameText),
              plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(champion));
    EXPECT_EQ(readFile(kHallOfFameAnsi),
              ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(champion));
    EXPECT_EQ(readFile(kMonthLockFileName), "2026-02\n");

    std::map<std::string, CallerSeen> seen;
    for (int node = 0; node < kNodes; ++node) {
        std::ifstream log(std::to_string(node) + ".log");
        std::string kind;
        std::string word;
        int number = 0;
        while (log >> kind >> word >> number) {
            const std::string caller = word + " " + std::to_string(number);
            CallerSeen& one = seen[caller];
            std::string month;
            double score = 0;
            if (kind == "a") ++one.begun;
            if (kind == "A" && log >> month && month == "03") ++one.admittedInMarch;
            if (kind == "s" && log >> score) one.tried.insert(score);
            if (kind == "S" && log >> score >> month && month == "03")
                one.bestInMarch = std::max(one.bestInMarch, score);
        }
    }
    ASSERT_FALSE(seen.empty());
    std::map<std::string, PlayerRecord> records;
    for (const PlayerRecord& record : readPlayers()) {
        const std::string name(trimTrailingSpaces(record.name));
        EXPECT_TRUE(records.emplace(name, record).second) << name << " has two records";
        EXPECT_EQ(record.month, "03") << name;
        EXPECT_EQ(record.lastPlayDate, "03-01-26") << name;
    }
    for (const auto& [caller, one] : seen) {
        SCOPED_TRACE(caller);
        const bool inMarch = one.admittedInMarch > 0 || one.bestInMarch > 0;
        if (!inMarch) continue;
        ASSERT_TRUE(records.count(caller)) << "no record in March";
        const PlayerRecord& record = records.at(caller);
        // Every admission seen through is counted, and none twice (one more for a record a
        // late score opened).
        EXPECT_GE(record.monthPlays, one.admittedInMarch);
        EXPECT_LE(record.monthPlays, one.begun + 1);
        EXPECT_GE(record.bestScore, one.bestInMarch);
        EXPECT_TRUE(record.bestScore == 0 || one.tried.count(record.bestScore)) << record.bestScore;
    }
}

}  // namespace
