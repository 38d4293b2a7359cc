// The league through the real mailer: a hub and two members, each a door folder with its own
// player file and a binkd daemon on 127.0.0.1 with session passwords. Visits on both members,
// `lexidie league` and a binkd poll on each side, then every board's league bulletin lists
// both members' players in order; a replayed old packet and a forged one change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/visit_fixture.h"
#include "league/league_mailers.h"
#include "league/packet_names.h"
#include "platform/files.h"
#include "platform/system_clock.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// A caller's whole game set: chance (the dice's points) placed, every other category zeroed.
int visitScoringChance(const TestBoard& board, uint64_t seed) {
    VisitRun v;
    HarnessOptions options;
    options.start = systemClock().now();
    options.directory = board.door();
    v.start(options);
    v.game->random = seededRandom(seed);
    v.say("Want Instructions?", "N");
    v.say("How Many Games", "1\r");
    v.say("Change Which Dice:", "+\r");
    v.say("Enter Word", "$\r");  // all seven dice into chance (D)
    v.say("Enter Game Number", "1\r");
    for (char key : std::string("23456789ABC")) {
        v.say("Change Which Dice:", "0\r");
        v.say("Enter Category", std::string(1, key) + "\r");
        v.say("Enter Game Number", "1\r");
    }
    v.say("Another Game?", "N");
    v.say("Press (ENTER) to Continue", "\r");
    v.runVisitToEnd();
    const std::vector<PlayerRecord> players = VisitRun::players();
    return players.empty() ? -1 : static_cast<int>(players[0].bestScore);
}

std::vector<std::string> leagueFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".lxl") names.push_back(entry.path().string());
    return names;
}

// Puts `bytes` into the member's outbound for the hub, as the league command does.
void queueForHub(const TestBoard& member, const std::string& name, const std::string& bytes) {
    const std::string file = fs::canonical(member.outbound()).string() + "/" + name;
    std::ofstream(file, std::ios::binary) << bytes;
    std::ofstream(member.outbound() + "/00010064.flo", std::ios::app) << "^" << file << "\n";
}

TEST(LeagueOverBinkd, TwoMembersAndAHubExchangeTheirStandings) {
    const std::optional<std::string> binkd = binkdProgram();
    if (!binkd)
        GTEST_SKIP()
            << "binkd is not installed (apt-get install binkd): the real mailer cannot run";
    TestBoard hub{"21:1/100", "Hub BBS"};
    TestBoard alpha{"21:1/101", "Alpha BBS"};
    TestBoard beta{"21:1/102", "Beta BBS"};
    setUpBoard(hub, leagueFileText(hub, "", {alpha.address, beta.address}));
    setUpBoard(alpha, leagueFileText(alpha, hub.address, {}));
    setUpBoard(beta, leagueFileText(beta, hub.address, {}));
    const int hubPort = freeLocalPort(), alphaPort = freeLocalPort(), betaPort = freeLocalPort();
    ASSERT_TRUE(hubPort != alphaPort && alphaPort != betaPort && hubPort != betaPort);
    Mailer hubMailer, alphaMailer, betaMailer;
    ASSERT_TRUE(startMailer(
        hubMailer, *binkd, hub, hubPort,
        {{alpha.address, alphaPort, "alpha-session"}, {beta.address, betaPort, "beta-session"}}));
    ASSERT_TRUE(startMailer(alphaMailer, *binkd, alpha, alphaPort,
                            {{hub.address, hubPort, "alpha-session"}}));
    ASSERT_TRUE(
        startMailer(betaMailer, *binkd, beta, betaPort, {{hub.address, hubPort, "beta-session"}}));

    const int alphaScore = visitScoringChance(alpha, 7);
    const int betaScore = visitScoringChance(beta, 12345);
    ASSERT_GT(alphaScore, 0);
    ASSERT_GT(betaScore, 0);

    std::string errors;
    for (const TestBoard* member : {&alpha, &beta}) {
        ASSERT_EQ(runLeagueProgram(*member, &errors), 0) << errors;
        ASSERT_EQ(pollWith(member == &alpha ? alphaMailer : betaMailer, *binkd, {hub.address}), 0);
    }
    ASSERT_EQ(leagueFiles(hub.inbound()).size(), 2u) << readFileAt(hubMailer.log);
    std::vector<std::string> arrived;
    for (const std::string& file : leagueFiles(hub.inbound())) arrived.push_back(readFileAt(file));
    ASSERT_EQ(runLeagueProgram(hub, &errors), 0) << errors;
    ASSERT_EQ(pollWith(hubMailer, *binkd, {alpha.address, beta.address}), 0);
    for (const TestBoard* member : {&alpha, &beta})
        ASSERT_EQ(runLeagueProgram(*member, &errors), 0) << errors;

    // Both members' JOHN DOE, apart, best first (equal scores: the lower address first).
    std::vector<std::string> expected = {"JOHN DOE @ Alpha BBS " + std::to_string(alphaScore),
                                         "JOHN DOE @ Beta BBS " + std::to_string(betaScore)};
    if (betaScore > alphaScore) std::swap(expected[0], expected[1]);
    for (const TestBoard* board : {&hub, &alpha, &beta}) {
        SCOPED_TRACE(board->name);
        EXPECT_EQ(bulletinPlayers(*board), expected);
    }

    // A replayed packet (alpha's first, as it arrived) and a forged one (its score raised,
    // the seal kept) travel the same way; neither changes anything the hub keeps.
    const std::string replayed =
        arrived[0].find("from 21:1/101") != std::string::npos ? arrived[0] : arrived[1];
    std::string forged = replayed;
    const size_t score = forged.find("\nplayer ") + 8;
    forged.replace(score, forged.find(' ', score) - score, "9999");
    // The members' last runs sent their standings again: taken in first, unchanged.
    for (Mailer* mailer : {&alphaMailer, &betaMailer})
        ASSERT_EQ(pollWith(*mailer, *binkd, {hub.address}), 0);
    ASSERT_EQ(runLeagueProgram(hub, &errors), 0) << errors;
    const auto before = boardFiles(hub);
    queueForHub(alpha, standingsFileName("Test Dice League", *parseFtnAddress(alpha.address), 1),
                replayed);
    queueForHub(alpha, standingsFileName("Test Dice League", *parseFtnAddress(alpha.address), 2),
                forged);
    ASSERT_EQ(pollWith(alphaMailer, *binkd, {hub.address}), 0);
    ASSERT_EQ(leagueFiles(hub.inbound()).size(), 2u);
    ASSERT_EQ(runLeagueProgram(hub, &errors), 0) << errors;
    EXPECT_NE(errors.find("older sequence"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bad MAC"), std::string::npos) << errors;
    auto after = boardFiles(hub);
    for (auto* files : {&after, const_cast<std::map<std::string, std::string>*>(&before)}) {
        files->erase("door/LEAGUE.LOG");
        files->erase("binkd.log");
    }
    EXPECT_EQ(after, before);
    for (const TestBoard* board : {&hub, &alpha, &beta})
        EXPECT_EQ(bulletinPlayers(*board), expected);
}

}  // namespace
