// The league through the real mailer: a hub and two members, each a door folder with its own
// player file and a binkd daemon on 127.0.0.1 with session passwords. Visits on both members,
// `lexidie league` and a binkd poll on each side, then every board's league bulletin lists
// both members' players in order and the hub's log names each board's standings taken. What a
// member's sysop could send changes nothing: an old packet replayed, one forged, one in another
// member's name sealed with its own key, one with a sequence far ahead; its next real
// standings are taken all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/visit_fixture.h"
#include "league/league_mailers.h"
#include "league/packet_names.h"
#include "league/packet_seal.h"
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
    v.game->fixedSeed = seed;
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

// The packet text with the line of `keyword` given `value`, sealed with `key`.
std::string resealed(const std::string& packet, const std::string& keyword,
                     const std::string& value, const std::string& key) {
    std::string text(sealedText(packet));
    const size_t start = text.find("\n" + keyword + " ") + keyword.size() + 2;
    text.replace(start, text.find('\n', start) - start, value);
    return sealPacket(text, key);
}

// The sequence of the member's last standings sent.
uint64_t lastSent(const TestBoard& member) {
    return std::stoull(readFileAt(member.door() + "/LEAGUE.SEQ"));
}

// What the hub logs when it takes the member's standings of one player and that sequence.
std::string takenLine(const TestBoard& member, uint64_t sequence) {
    return " from " + member.name + " " + member.address + " (1 player, sequence " +
           std::to_string(sequence) + ")";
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
    std::map<const TestBoard*, uint64_t> sent;
    for (const TestBoard* member : {&alpha, &beta}) {
        ASSERT_EQ(runLeagueProgram(*member, &errors), 0) << errors;
        sent[member] = lastSent(*member);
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

    for (const TestBoard* member : {&alpha, &beta}) {
        EXPECT_NE(readFileAt(hub.door() + "/LEAGUE.LOG").find(takenLine(*member, sent[member])),
                  std::string::npos)
            << readFileAt(hub.door() + "/LEAGUE.LOG");
    }

    // What alpha's sysop could send, each the way alpha's packets go.
    const std::string replayed =
        arrived[0].find("from 21:1/101") != std::string::npos ? arrived[0] : arrived[1];
    std::string forged = replayed;
    const size_t score = forged.find("\nplayer ") + 8;
    forged.replace(score, forged.find(' ', score) - score, "9999");
    const std::string alphaKey = testKeyOf(alpha.address);
    const std::string soon =
        std::to_string(std::stoull(trimSpaces(readFileAt(alpha.door() + "/LEAGUE.SEQ"))) + 60);
    const std::string asBeta =
        resealed(resealed(replayed, "from", beta.address, alphaKey), "sequence", soon, alphaKey);
    const std::string farAhead = resealed(replayed, "sequence", "999999999999999", alphaKey);
    struct Case {
        const char* what;
        const TestBoard* from;  // the board the file's name gives
        std::string bytes;
        const char* refusal;
    };
    const Case cases[] = {
        {"alpha's first packet replayed", &alpha, replayed, "older sequence"},
        {"its score raised, the seal kept", &alpha, forged, "bad MAC"},
        {"beta's standings sealed with alpha's key", &beta, asBeta, "bad MAC"},
        {"a sequence far ahead, sealed with alpha's key", &alpha, farAhead,
         "sequence 999999999999999 is more than a day ahead of this hub's clock"},
    };
    // The members' last runs sent their standings again: taken in first, unchanged.
    for (Mailer* mailer : {&alphaMailer, &betaMailer})
        ASSERT_EQ(pollWith(*mailer, *binkd, {hub.address}), 0);
    ASSERT_EQ(runLeagueProgram(hub, &errors), 0) << errors;
    const auto before = boardFiles(hub);
    for (size_t i = 0; i < std::size(cases); ++i)
        queueForHub(
            alpha,
            standingsFileName("Test Dice League", *parseFtnAddress(cases[i].from->address), i + 1),
            cases[i].bytes);
    ASSERT_EQ(pollWith(alphaMailer, *binkd, {hub.address}), 0);
    ASSERT_EQ(leagueFiles(hub.inbound()).size(), std::size(cases));
    ASSERT_EQ(runLeagueProgram(hub, &errors), 0) << errors;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string name =
            standingsFileName("Test Dice League", *parseFtnAddress(cases[i].from->address), i + 1);
        EXPECT_NE(errors.find("refused " + name + ": " + cases[i].refusal), std::string::npos)
            << errors;
    }
    auto after = boardFiles(hub);
    for (auto* files : {&after, const_cast<std::map<std::string, std::string>*>(&before)}) {
        files->erase("door/LEAGUE.LOG");
        files->erase("binkd.log");
    }
    EXPECT_EQ(after, before);
    for (const TestBoard* board : {&hub, &alpha, &beta})
        EXPECT_EQ(bulletinPlayers(*board), expected);

    // Alpha's next real standings are taken.
    ASSERT_EQ(runLeagueProgram(alpha, &errors), 0) << errors;
    ASSERT_EQ(pollWith(alphaMailer, *binkd, {hub.address}), 0);
    ASSERT_EQ(runLeagueProgram(hub, &errors), 0) << errors;
    EXPECT_NE(errors.find(takenLine(alpha, lastSent(alpha))), std::string::npos) << errors;
}

}  // namespace
