// League runs with a file operation failing, at each operation in turn: every file the run
// leaves is its old or its whole new version, and the next run ends where a run without the
// fault ends, with nothing lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "league/hub_state.h"
#include "league/league_fixture.h"
#include "platform/files.h"
#include "support/file_faults.h"

namespace fs = std::filesystem;

namespace {

const LocalTime kNoon{2026, 3, 14, 12, 0, 0, 0};
const LocalTime kLater{2026, 3, 14, 12, 5, 0, 0};
const LocalTime kLatest{2026, 3, 14, 12, 9, 0, 0};

struct Boards {
    TestBoard hub{"21:1/100", "Hub BBS"};
    TestBoard member{"21:1/101", "Alpha BBS"};
    std::vector<TestBoard*> all{&hub, &member};
    Boards() {
        setUpBoard(hub, leagueFileText(hub, "", {member.address}));
        setUpBoard(member, leagueFileText(member, hub.address, {}));
        writeBoardPlayers(hub, {{"HOST PLAYER", 650, 2, "03-13-26"}});
        writeBoardPlayers(member, {{"RED FOX", 900, 4, "03-14-26"}});
        EXPECT_EQ(runLeagueAt(member, kNoon), 0);
        deliver(all);
    }
};

// What a fault may not break: the hub's record reads (or is not there yet), and a busy flag
// left behind (its removal failed) names this process, so the next run takes it over; with
// `settled`, none is left.
void expectWhole(const Boards& boards, bool settled) {
    const std::string hubState = boards.hub.door() + "/" + kHubStateFileName;
    if (fs::exists(hubState)) {
        EXPECT_TRUE(decodeHubState(readFileAt(hubState)).state);
    }
    for (const TestBoard* board : boards.all)
        for (const auto& entry : fs::recursive_directory_iterator(board->outbound()))
            if (entry.path().extension() == ".bsy") {
                EXPECT_FALSE(settled) << entry.path() << " " << readFileAt(entry.path());
                EXPECT_EQ(readFileAt(entry.path()), std::to_string(getpid()) + "\n");
            }
}

struct Outcome {
    std::string hubTable;
    std::string memberBulletin;
};

// The hub's run (faulted or not), the hub again, the member taking the table in.
Outcome finishRound(Boards& boards, const FileFaultPlan& plan, int64_t* operations = nullptr) {
    fileFaultPlan = plan;
    runLeagueAt(boards.hub, kNoon);
    if (operations) *operations = fileFaultPlan.operations;
    fileFaultPlan = FileFaultPlan{};
    expectWhole(boards, false);
    EXPECT_EQ(runLeagueAt(boards.hub, kLater), 0);
    deliver(boards.all);
    EXPECT_EQ(runLeagueAt(boards.member, kLatest), 0);
    expectWhole(boards, true);
    return {readFileAt(boards.hub.door() + "/LEAGUE.TXT"),
            readFileAt(boards.member.door() + "/LEAGUE.TXT")};
}

TEST(LeagueFaults, TheHubsRunFailingAtEachFileOperation) {
    int64_t operations = 0;
    Outcome clean;
    {
        Boards boards;
        clean = finishRound(boards, FileFaultPlan{}, &operations);
        ASSERT_NE(clean.memberBulletin.find("RED FOX"), std::string::npos);
        ASSERT_NE(clean.memberBulletin.find("HOST PLAYER"), std::string::npos);
    }
    ASSERT_GT(operations, 5);
    for (FileFault fault : {FileFault::Fail, FileFault::HalfWrite}) {
        for (int64_t at = 1; at <= operations; ++at) {
            SCOPED_TRACE("operation " + std::to_string(at));
            Boards boards;
            const Outcome outcome = finishRound(boards, FileFaultPlan{.at = at, .fault = fault});
            EXPECT_EQ(outcome.memberBulletin, clean.memberBulletin);
            EXPECT_EQ(outcome.hubTable, clean.hubTable);
        }
    }
}

TEST(LeagueFaults, AMembersRunFailingAtEachFileOperation) {
    int64_t operations = 0;
    std::string clean;
    auto round = [](const FileFaultPlan& plan, int64_t* counted) {
        Boards boards;
        EXPECT_EQ(runLeagueAt(boards.hub, kNoon), 0);
        deliver(boards.all);
        fileFaultPlan = plan;
        runLeagueAt(boards.member, kLater);
        if (counted) *counted = fileFaultPlan.operations;
        fileFaultPlan = FileFaultPlan{};
        expectWhole(boards, false);
        EXPECT_EQ(runLeagueAt(boards.member, kLatest), 0);
        expectWhole(boards, true);
        return readFileAt(boards.member.door() + "/LEAGUE.TXT");
    };
    clean = round(FileFaultPlan{}, &operations);
    ASSERT_NE(clean.find("RED FOX"), std::string::npos);
    for (int64_t at = 1; at <= operations; ++at) {
        SCOPED_TRACE("operation " + std::to_string(at));
        EXPECT_EQ(round(FileFaultPlan{.at = at, .fault = FileFault::Fail}, nullptr), clean);
    }
}

}  // namespace
