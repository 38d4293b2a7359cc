// Many nodes at once on one player file: real processes, real locks. Nothing asks for
// record locking; the records layer locks always.
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "records/admission.h"
#include "records/hall_of_fame.h"
#include "records/maintenance.h"
#include "records/records_fixture.h"
#include "records/running_month.h"
#include "records/standings.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

// Twenty nodes with 25 sets each make 500 admissions, the sum the first test expects.
constexpr int kNodes = 20;
constexpr int kSetsPerNode = 25;
const std::vector<std::string> kCallers = {"KNOWN ONE", "KNOWN TWO", "KNOWN THREE", "NEW ONE",
                                           "NEW TWO",   "NEW THREE", "NEW FOUR",    "NEW FIVE"};

// What one node did, or the sum over all nodes. Both maps are filled together after an admission,
// so they hold the same callers; writeResult relies on that when it looks up the best score.
struct NodeResult {
    std::map<std::string, int> admitted;
    std::map<std::string, double> best;
    int maintenances = 0;
};

// One node: game sets for callers picked in its own order, each admitted and then its best
// score stored, as the visit does at the end of a game set.
NodeResult runNode(int node, const LocalTime& today) {
    NodeResult result;
    for (int set = 0; set < kSetsPerNode; ++set) {
        // The step 3 shares no factor with the eight callers, so 25 sets reach every caller at
        // least three times, and the node number shifts the start: node 0 begins with caller 0,
        // node 1 with caller 7, then 2. expectFileAddsUp needs every seeded caller to be played.
        const std::string& caller =
            kCallers[static_cast<size_t>(node * 7 + set * 3) % kCallers.size()];
        AdmissionRequest request;
        request.playerKey = padRight(caller, kPlayerNameLength);
        request.today = today;
        // Far above the 500 sets of a whole run, so the daily limit refuses nothing and the sums
        // stay exact.
        request.gamesPerDay = [](const PlayerRecord&, int) { return int16_t{30000}; };
        AdmissionResult admission = admitGameSet(disk, request);
        // Several nodes can be told at once that maintenance is due. The one that performs it
        // counts it; the others find it done and simply ask for admission again.
        while (admission.outcome == AdmissionOutcome::MaintenanceDue) {
            MaintenanceRequest maintenance;
            maintenance.now = today;
            maintenance.bbsName = "MY BBS";
            if (maintainPlayerFile(disk, maintenance) == MaintenanceOutcome::Performed) {
                ++result.maintenances;
            }
            admission = admitGameSet(disk, request);
        }
        if (admission.outcome != AdmissionOutcome::Admitted) continue;
        ++result.admitted[caller];
        // Differs for every set of every node, up to 19 * 100 + 24 = 1924. Being whole, it also
        // survives the trip through writeResult's integer text.
        double score = node * 100 + set;
        refreshStandings(disk, BestScoreUpdate{request.playerKey, score, today, true});
        result.best[caller] = std::max(result.best[caller], score);
    }
    return result;
}

void writeResult(int node, const NodeResult& result) {
    std::string text = std::to_string(result.maintenances) + "\n";
    for (const auto& [caller, count] : result.admitted) {
        text += caller + "\n" + std::to_string(count) + "\n" +
                std::to_string(static_cast<long long>(result.best.at(caller))) + "\n";
    }
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the child leaves through _exit, which would not flush it.
    std::ofstream("result-" + std::to_string(node)) << text;
}

// Reads back writeResult's layout: the maintenance count, then three lines per caller. Names
// contain blanks, so they are read as whole lines.
NodeResult readResult(int node) {
    std::ifstream in("result-" + std::to_string(node));
    NodeResult result;
    in >> result.maintenances;
    // Skips the line end that the number leaves behind; otherwise getline would return an empty
    // name.
    in.ignore();
    std::string caller;
    while (std::getline(in, caller)) {
        int count = 0;
        long long best = 0;
        in >> count >> best;
        in.ignore();
        result.admitted[caller] = count;
        result.best[caller] = static_cast<double>(best);
    }
    return result;
}

// Starts every node at once (they wait on a pipe the parent then closes) and gathers what
// each one did. A node that fails exits non-zero.
NodeResult runNodes(const LocalTime& today) {
    int gate[2];
    EXPECT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int node = 0; node < kNodes; ++node) {
        pid_t pid = fork();
        if (pid == 0) {
            // The read below returns at end of file, which comes once no process holds the write
            // end. A child that kept its own copy would wait for itself forever.
            close(gate[1]);
            char byte;
            (void)!read(gate[0], &byte, 1);
            int code = 0;
            // No exception may leave this block, or the child would carry on as a second copy of
            // the test program. The exit code tells the failure apart: a RuntimeError numbered 76
            // gives 86, anything else 2.
            try {
                writeResult(node, runNode(node, today));
            } catch (const RuntimeError& error) {
                code = 10 + (error.number % 100);
            } catch (...) {
                code = 2;
            }
            // Leaves without the exit handlers and buffered output that the child inherited from
            // the test program.
            _exit(code);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);
    NodeResult total;
    for (size_t node = 0; node < children.size(); ++node) {
        int status = 0;
        // The node must have ended before its result file is read, or the file could be
        // incomplete.
        EXPECT_EQ(waitpid(children[node], &status, 0), children[node]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "node " << node << " status " << status;
        NodeResult one = readResult(static_cast<int>(node));
        total.maintenances += one.maintenances;
        for (const auto& [caller, count] : one.admitted) total.admitted[caller] += count;
        for (const auto& [caller, best] : one.best) {
            total.best[caller] = std::max(total.best[caller], best);
        }
    }
    return total;
}

class ManyNodes : public RecordsTest {
  protected:
    // Every record whole, every caller once, every count the sum of what the nodes did.
    void expectFileAddsUp(const NodeResult& total,
                          const std::map<std::string, PlayerRecord>& before,
                          const std::string& month, const std::string& date) {
        EXPECT_EQ(readFile(kPlayerFileName).size() % kPlayerRecordSize, 0u);
        std::map<std::string, PlayerRecord> found;
        for (const PlayerRecord& record : readPlayers()) {
            std::string name(trimTrailingSpaces(record.name));
            EXPECT_TRUE(found.emplace(name, record).second) << name << " has two records";
            EXPECT_EQ(record.month, month) << name;
            EXPECT_EQ(record.lastPlayDate, date) << name;
            // The seeded records date from earlier days, so today's count starts from nothing.
            // KNOWN ONE, with 7 plays before and 63 sets in the run, ends with 70 for the month
            // and 63 for today.
            EXPECT_EQ(record.todayPlays,
                      record.monthPlays - (before.count(name) ? before.at(name).monthPlays : 0))
                << name;
        }
        for (const auto& [caller, count] : total.admitted) {
            ASSERT_TRUE(found.count(caller)) << caller << " has no record";
            const PlayerRecord& record = found.at(caller);
            int earlier = before.count(caller) ? before.at(caller).monthPlays : 0;
            EXPECT_EQ(record.monthPlays, earlier + count) << caller;
            double earlierBest = before.count(caller) ? before.at(caller).bestScore : 0;
            EXPECT_EQ(record.bestScore, std::max(earlierBest, total.best.at(caller))) << caller;
        }
        // The loop above found a record for every admitted caller; equal sizes then mean that
        // nobody else has one.
        EXPECT_EQ(found.size(), total.admitted.size());
    }
};

TEST_F(ManyNodes, CountsAndBestScoresAddUpWithNewAndKnownCallersMixed) {
    std::vector<PlayerRecord> known = {makeRecord("KNOWN ONE", 5000, 7, "03-13-26", 2),
                                       makeRecord("KNOWN TWO", 0, 1, "03-13-26", 1),
                                       makeRecord("KNOWN THREE", 250, 3, "03-12-26", 3)};
    writePlayers(known);
    std::map<std::string, PlayerRecord> before;
    for (const PlayerRecord& record : known)
        before[std::string(trimTrailingSpaces(record.name))] = record;

    NodeResult total = runNodes(day(2026, 3, 14));
    int sets = 0;
    for (const auto& [caller, count] : total.admitted) sets += count;
    EXPECT_EQ(sets, kNodes * kSetsPerNode);
    EXPECT_EQ(total.maintenances, 0);
    // Known callers keep their places; the new ones follow.
    std::vector<PlayerRecord> records = readPlayers();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(trimTrailingSpaces(records[0].name), "KNOWN ONE");
    expectFileAddsUp(total, before, "03", "03-14-26");
}

TEST_F(ManyNodes, AMonthChangeAmongThemRunsExactlyOneMaintenance) {
    writePlayers({makeRecord("KNOWN ONE", 5000, 7, "02-27-26", 2, "02"),
                  makeRecord("KNOWN TWO", 900, 1, "02-27-26", 1, "02")});

    NodeResult total = runNodes(day(2026, 3, 1));
    EXPECT_EQ(total.maintenances, 1);
    // The higher of the two February scores, 5000 against 900.
    Champion champion{monthNumber({2026, 2}), "KNOWN ONE", 5000};
    EXPECT_EQ(readFile(kHallOfFameText),
              plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(champion));
    // Nothing is passed as the state before: the close starts the records afresh, so February's
    // counts and scores must not show up in March.
    expectFileAddsUp(total, {}, "03", "03-01-26");
}

}  // namespace
