// Saved games among many nodes at once, across the month change that renumbers the records:
// real processes, real locks. Each caller plays on two nodes at the same moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "door/door.h"
#include "engine_fixture.h"
#include "game/game.h"
#include "game/saved_game.h"
#include "game/visit_records.h"
#include "platform/file_claim.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "records/admission.h"
#include "records/maintenance.h"
#include "records/player_file.h"
#include "support/file_faults.h"
#include "support/harness.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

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
    Game game{door, seededRandom(7)};
    game.config.playerKey = key(caller);
    AdmissionRequest request;
    request.playerKey = key(caller);
    request.today = kFirstOfMarch;
    request.gamesPerDay = [](const PlayerRecord&, int) { return int16_t{30}; };
    AdmissionResult admission = admitGameSet(disk, request);
    while (admission.outcome == AdmissionOutcome::MaintenanceDue) {
        MaintenanceRequest maintenance;
        maintenance.now = kFirstOfMarch;
        maintenance.bbsName = "MY BBS";
        maintenance.carrySavedGame = [](const std::string& name, int32_t number) {
            carrySavedGameOver(disk, name, number);
        };
        maintainPlayerFile(disk, maintenance);
        admission = admitGameSet(disk, request);
    }
    game.playerRecordNumber = admission.recordNumber;
    game.playerFileMonth = admission.playerFileMonth;
    std::string claimed;
    if (claimSavedGame(game)) claimed = readClaimedFile(game.savedGameClaim, 0);
    replaceFile(disk, "result-" + std::to_string(node), claimed, 0);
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
        Game game{door, seededRandom(7)};
        game.config.playerKey = key(caller);
        game.playerRecordNumber = static_cast<int16_t>(newNumber[caller]);
        game.playerFileMonth = "03";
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

// A game set under way on this node while another node closes the month. The set's owner,
// ROBERT JONES, has record 2 in February; in March ROBERT JOHNSON (the same file name stem)
// is given number 2, and ROBERT JONES number 3.
enum class Resumed { No, BeforeTheClose, AfterTheClose };
enum class SetEnd { Saved, Finished };

struct AcrossTheCloseCase {
    const char* what;
    Resumed resumed;
    SetEnd end;
};

const AcrossTheCloseCase kAcrossTheClose[] = {
    {"fresh set, saved", Resumed::No, SetEnd::Saved},
    {"resumed before the close, saved", Resumed::BeforeTheClose, SetEnd::Saved},
    {"resumed after the close, saved", Resumed::AfterTheClose, SetEnd::Saved},
    {"resumed before the close, finished", Resumed::BeforeTheClose, SetEnd::Finished},
    {"resumed after the close, finished", Resumed::AfterTheClose, SetEnd::Finished},
};

// The node that closes the month: its caller's first game set of March. A process of its
// own, so this node's claim stands in its way as another node's would.
void closeTheMonthOnAnotherNode() {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            AdmissionRequest request;
            request.playerKey = key("ANN");
            request.today = kFirstOfMarch;
            request.gamesPerDay = [](const PlayerRecord&, int) { return int16_t{30}; };
            MaintenanceRequest maintenance;
            maintenance.now = kFirstOfMarch;
            maintenance.bbsName = "MY BBS";
            maintenance.carrySavedGame = [](const std::string& name, int32_t number) {
                carrySavedGameOver(disk, name, number);
            };
            maintainPlayerFile(disk, maintenance);
            code = admitGameSet(disk, request).recordNumber == 1 ? 0 : 3;
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A caller's first game set of March on this node: the record number and its claim.
void admitInMarch(Game& game, const std::string& caller, int expectedNumber) {
    game.config.playerKey = key(caller);
    AdmissionRequest request;
    request.playerKey = key(caller);
    request.today = kFirstOfMarch;
    request.gamesPerDay = [](const PlayerRecord&, int) { return int16_t{30}; };
    AdmissionResult admission = admitGameSet(disk, request);
    ASSERT_EQ(admission.recordNumber, expectedNumber);
    game.playerRecordNumber = admission.recordNumber;
    game.playerFileMonth = admission.playerFileMonth;
}

TEST(SavedGameNodes, ASetUnderWayWhileAnotherNodeClosesTheMonthKeepsToItsOwner) {
    for (const AcrossTheCloseCase& c : kAcrossTheClose) {
        SCOPED_TRACE(c.what);
        Engine e;
        engineInit(e, 1, {.start = LocalTime{2026, 2, 27, 10, 0, 0, 0}, .copyDataFiles = false});
        Game& game = *e.game;
        setDice(game, "FREYACP");
        game.state.dice.rollNumber = 1;
        game.state.moves = 4;
        const std::string february = savedGameText(game.state);
        std::string bytes;
        for (const char* name : {"NOBODY", "ROBERT JONES"})
            bytes += encodePlayerRecord(PlayerRecord{"02", key(name), 100, 1, "02-27-26", 1});
        writeTestFile(kPlayerFileName, bytes);
        if (c.resumed != Resumed::No) writeTestFile("ROBERTZJ.002", february);

        game.config.playerKey = key("ROBERT JONES");
        admitVisitGameSet(game, true);
        ASSERT_EQ(game.playerRecordNumber, 2);
        auto resume = [&game, &february] {
            ASSERT_TRUE(claimSavedGame(game));
            restoreGame(game);
            ASSERT_EQ(savedGameText(game.state), february);
        };
        if (c.resumed == Resumed::BeforeTheClose) resume();
        closeTheMonthOnAnotherNode();
        if (c.resumed == Resumed::AfterTheClose) resume();
        game.state.dice.rollNumber = 3;
        const std::string underWay = savedGameText(game.state);
        if (c.end == SetEnd::Saved)
            saveGame(game);
        else
            discardSavedGame(game);

        // The caller who now has the old number is offered nothing.
        Door otherDoor;
        Game other{otherDoor, seededRandom(7)};
        admitInMarch(other, "ROBERT JOHNSON", 2);
        EXPECT_FALSE(claimSavedGame(other));
        // The owner's next visit resumes the set as it was left, if it was kept.
        admitInMarch(game, "ROBERT JONES", 3);
        game.state.dice.rollNumber = 2;
        const bool offered = claimSavedGame(game);
        EXPECT_EQ(offered, c.end == SetEnd::Saved);
        if (offered) {
            restoreGame(game);
            EXPECT_EQ(savedGameText(game.state), underWay);
            discardSavedGame(game);
        }
        for (const auto& entry : std::filesystem::directory_iterator("."))
            EXPECT_NE(entry.path().filename().string().find('.'), 8u)
                << "left behind: " << entry.path().filename();
        EXPECT_FALSE(fileExists("TRELIS.ERR"));
    }
}

}  // namespace
