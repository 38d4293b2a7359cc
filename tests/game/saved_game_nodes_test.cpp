// Saved games among many nodes at once, across the month change that renumbers the records:
// real processes, real locks. Each caller plays on two nodes at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "door/door.h"
#include "game/game.h"
#include "game/saved_game.h"
#include "platform/file_claim.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "records/admission.h"
#include "records/maintenance.h"
#include "records/player_file.h"
#include "support/harness.h"
#include "support/temp_directory.h"

namespace {

const std::vector<std::string> kCallers = {
    "RED FOX", "BLUE JAY", "OWL", "ROBERT JONES", "ROBERT JOHNSON", "ANN", "ANN MARIE", "ZED"};
constexpr int kNodesPerCaller = 2;
const LocalTime kFirstOfMarch{2026, 3, 1, 10, 0, 0, 0};

std::string key(const std::string& caller) {
    return padRight(caller, kPlayerNameLength);
}

std::string savedText(const std::string& caller) {
    return "the game set of " + caller + "\r\n";
}

// February's file: a caller without a saved game first, then the callers in reverse, each
// with a saved game under its February number.
void writeFebruary() {
    std::string bytes;
    auto add = [&bytes](const std::string& name) {
        bytes += encodePlayerRecord(PlayerRecord{"02", key(name), 100, 1, "02-27-26", 1});
    };
    add("NOBODY");
    for (size_t i = kCallers.size(); i-- > 0;) {
        add(kCallers[i]);
        const int number = static_cast<int>(bytes.size() / kPlayerRecordSize);
        writeTestFile(savedGameName(key(kCallers[i]), number), savedText(kCallers[i]));
    }
    writeTestFile(kPlayerFileName, bytes);
}

// One node: the admission (with the maintenance when it is due), then the saved game claimed
// or not. The claim is held until every node has tried, then the node dies without ending
// the set, as a crash would. Writes what it claimed ("" for none) to result-N.
void runNode(int node, int ready, int finish) {
    const std::string& caller = kCallers[static_cast<size_t>(node) % kCallers.size()];
    Door door;
    Game game{door};
    game.config.playerKey = key(caller);
    AdmissionRequest request;
    request.playerKey = key(caller);
    request.today = kFirstOfMarch;
    request.gamesPerDay = [](const PlayerRecord&) { return int16_t{30}; };
    AdmissionResult admission = admitGameSet(request);
    while (admission.outcome == AdmissionOutcome::MaintenanceDue) {
        MaintenanceRequest maintenance;
        maintenance.now = kFirstOfMarch;
        maintenance.bbsName = "MY BBS";
        maintenance.carrySavedGame = carrySavedGameOver;
        maintainPlayerFile(maintenance);
        admission = admitGameSet(request);
    }
    game.playerRecordNumber = admission.recordNumber;
    std::string claimed;
    if (claimSavedGame(game)) claimed = readClaimedFile(game.savedGameClaim, 0);
    replaceFile("result-" + std::to_string(node), claimed, 0);
    (void)!write(ready, "x", 1);
    char byte;
    (void)!read(finish, &byte, 1);
}

TEST(SavedGameNodes, EachSavedGameFollowsItsOwnerAcrossTheMonthAndOneNodeTakesIt) {
    Harness h;
    harnessInit(h, HarnessOptions{.copyDataFiles = false});
    writeFebruary();
    const int nodes = static_cast<int>(kCallers.size()) * kNodesPerCaller;
    int gate[2], ready[2], finish[2];
    ASSERT_EQ(pipe(gate), 0);
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    std::vector<pid_t> children;
    for (int node = 0; node < nodes; ++node) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(gate[1]);
            close(ready[0]);
            close(finish[1]);
            char byte;
            (void)!read(gate[0], &byte, 1);
            int code = 0;
            try {
                runNode(node, ready[1], finish[0]);
            } catch (const RuntimeError& error) {
                code = 10 + error.number % 100;
            } catch (...) {
                code = 2;
            }
            _exit(code);
        }
        children.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // every node starts now
    close(ready[1]);
    close(finish[0]);
    char byte;
    for (int node = 0; node < nodes; ++node) {
        if (read(ready[0], &byte, 1) != 1) break;  // a node that failed wrote nothing
    }
    close(finish[1]);
    close(ready[0]);
    for (size_t node = 0; node < children.size(); ++node) {
        int status = 0;
        EXPECT_EQ(waitpid(children[node], &status, 0), children[node]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "node " << node << " status " << status;
    }

    std::map<std::string, int> newNumber;
    const std::string bytes = readTestFile(kPlayerFileName);
    for (size_t at = 0; at + kPlayerRecordSize <= bytes.size(); at += kPlayerRecordSize) {
        const PlayerRecord record = decodePlayerRecord(bytes.substr(at, kPlayerRecordSize));
        newNumber[trimTrailingSpaces(record.name)] = static_cast<int>(at / kPlayerRecordSize) + 1;
    }
    ASSERT_EQ(newNumber.size(), kCallers.size());
    for (size_t c = 0; c < kCallers.size(); ++c) {
        const std::string& caller = kCallers[c];
        SCOPED_TRACE(caller);
        int claims = 0;
        for (int node = static_cast<int>(c); node < nodes;
             node += static_cast<int>(kCallers.size())) {
            const std::string claimed = readTestFile("result-" + std::to_string(node));
            if (claimed.empty()) continue;
            ++claims;
            EXPECT_EQ(claimed, savedText(caller));
        }
        EXPECT_EQ(claims, 1);
        // The claim died with its node: the saved game is on disk under the new number, free
        // for the caller's next visit.
        Door door;
        Game game{door};
        game.config.playerKey = key(caller);
        game.playerRecordNumber = static_cast<int16_t>(newNumber[caller]);
        ASSERT_TRUE(claimSavedGame(game));
        EXPECT_EQ(readClaimedFile(game.savedGameClaim, 0), savedText(caller));
    }
    size_t savedGames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.find('.') == 8) ++savedGames;
    }
    EXPECT_EQ(savedGames, kCallers.size()) << "a saved game left behind or doubled";
    EXPECT_FALSE(fileExists("TRELIS.ERR"));
}

}  // namespace
