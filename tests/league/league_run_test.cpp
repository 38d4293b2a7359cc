// Whole league runs in-process: a hub and two members, the mailer stood in for by `deliver`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "league/league_files.h"
#include "league/league_fixture.h"
#include "league/packet_names.h"
#include "league/packet_seal.h"
#include "league/standings_packet.h"
#include "support/file_faults.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

const LocalTime kMarch14{2026, 3, 14, 10, 0, 0, 0};

LocalTime minutesLater(LocalTime t, int minutes) {
    t.minute += minutes;
    return t;
}

struct League {
    TestBoard hub{"21:1/100", "Hub BBS"};
    TestBoard alpha{"21:1/101", "Alpha BBS"};
    TestBoard beta{"21:1/102", "Beta BBS"};
    std::vector<TestBoard*> all{&hub, &alpha, &beta};

    League() {
        setUpBoard(hub, leagueFileText(hub, "", {alpha.address, beta.address}));
        setUpBoard(alpha, leagueFileText(alpha, hub.address, {}));
        setUpBoard(beta, leagueFileText(beta, hub.address, {}));
        writeBoardPlayers(hub, {{"HOST PLAYER", 650, 2, "03-13-26"}});
        writeBoardPlayers(alpha, {{"RED FOX", 900, 4, "03-14-26"}, {"OWL", 300, 1, "03-02-26"}});
        writeBoardPlayers(beta, {{"RED FOX", 700, 3, "03-12-26"},
                                 {"..HIDDEN", 100, 1, "03-12-26"},
                                 {"BELOW THE CUT", 50, 1, "03-12-26"}});
    }

    // Members send, the hub merges and answers, the members take the table in.
    void roundAt(const LocalTime& start) {
        ASSERT_EQ(runLeagueAt(alpha, start), 0);
        ASSERT_EQ(runLeagueAt(beta, minutesLater(start, 1)), 0);
        deliver(all);
        ASSERT_EQ(runLeagueAt(hub, minutesLater(start, 2)), 0);
        deliver(all);
        ASSERT_EQ(runLeagueAt(alpha, minutesLater(start, 3)), 0);
        ASSERT_EQ(runLeagueAt(beta, minutesLater(start, 4)), 0);
    }
};

TEST(LeagueRun, EveryBoardListsEveryBoardsPlayersInOrder) {
    League league;
    league.roundAt(kMarch14);
    const std::vector<std::string> expected = {"RED FOX @ Alpha BBS 900", "RED FOX @ Beta BBS 700",
                                               "HOST PLAYER @ Hub BBS 650", "OWL @ Alpha BBS 300"};
    for (const TestBoard* board : league.all) {
        SCOPED_TRACE(board->name);
        EXPECT_EQ(bulletinPlayers(*board), expected);
        EXPECT_EQ(readFileAt(board->door() + "/LEAGUE.TBL"),
                  readFileAt(league.hub.door() + "/LEAGUE.TBL"));
        EXPECT_TRUE(fs::exists(board->door() + "/LEAGUE.ANS"));
        EXPECT_TRUE(fs::exists(board->door() + "/LEAGUE.HTM"));
    }
}

TEST(LeagueRun, TheFlowFileNamesThePacketToDeleteAfterSending) {
    League league;
    ASSERT_EQ(runLeagueAt(league.alpha, kMarch14), 0);
    const std::vector<std::string> lines =
        splitLines(readFileAt(league.alpha.outbound() + "/00010064.flo"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 1), "^");
    EXPECT_EQ(fs::path(lines[0].substr(1)).parent_path(), fs::canonical(league.alpha.outbound()));
    EXPECT_TRUE(fs::exists(lines[0].substr(1)));
    EXPECT_FALSE(fs::exists(league.alpha.outbound() + "/00010064.bsy"));
}

// A member's packet as it arrives at the hub, kept aside for the refusal cases.
std::string capturedPacket(League& league, const LocalTime& when) {
    EXPECT_EQ(runLeagueAt(league.alpha, when), 0);
    deliver(league.all);
    for (const auto& entry : fs::directory_iterator(league.hub.inbound()))
        return readFileAt(entry.path());
    return "";
}

// A packet from `from` of `month`, sealed with the league's key.
std::string packetFrom(const std::string& from, LeagueMonth month, uint64_t sequence,
                       const std::string& key = kTestLeagueKey) {
    StandingsPacket packet;
    packet.header = {"standings", "Test Dice League", *parseFtnAddress(from), month, sequence};
    packet.board = "Somebody";
    packet.players = {{"INTRUDER", 5000, 1, "03-14-26"}};
    return encodeStandingsPacket(packet, key);
}

TEST(LeagueRun, ARefusedPacketChangesNothingAndLogsOneLine) {
    League league;
    const std::string old = capturedPacket(league, kMarch14);
    league.roundAt(minutesLater(kMarch14, 10));
    std::string forged = old;
    forged.replace(forged.find("900"), 3, "990");
    const uint64_t late = 9000000000;
    std::string malformed = std::string(sealedText(packetFrom("21:1/101", {2026, 3}, late)));
    malformed.replace(malformed.find("5000"), 4, "5e3");

    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"replayed", old, "older sequence"},
        {"forged", forged, "bad MAC"},
        {"another key", packetFrom("21:1/101", {2026, 3}, late, "not-the-league-key"), "bad MAC"},
        {"two months old", packetFrom("21:1/101", {2026, 1}, late), "month 2026-01 is neither"},
        {"next month", packetFrom("21:1/101", {2026, 4}, late), "month 2026-04 is neither"},
        {"not a member", packetFrom("21:1/199", {2026, 3}, late), "board 21:1/199 is not a member"},
        {"the hub's own address", packetFrom("21:1/100", {2026, 3}, late),
         "board 21:1/100 is not a member"},
        {"malformed", sealPacket(malformed, kTestLeagueKey), "malformed: line 8"},
        {"too large", std::string(200000, 'x'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = boardFiles(league.hub);
        const std::string log = before.count("door/LEAGUE.LOG") ? before.at("door/LEAGUE.LOG") : "";
        // Named as the league names its packets, so the hub reads it.
        const std::string file =
            league.hub.inbound() + "/" +
            standingsFileName("Test Dice League", *parseFtnAddress("21:1/101"), 1);
        std::ofstream(file, std::ios::binary) << c.bytes;
        ASSERT_EQ(runLeagueAt(league.hub, minutesLater(kMarch14, 30)), 0);
        auto after = boardFiles(league.hub);
        const std::string logAfter = after["door/LEAGUE.LOG"];
        ASSERT_EQ(logAfter.substr(0, log.size()), log);
        const std::vector<std::string> added = splitLines(logAfter.substr(log.size()));
        ASSERT_EQ(added.size(), 1u) << logAfter.substr(log.size());
        EXPECT_NE(added[0].find(c.logged), std::string::npos) << added[0];
        after.erase("door/LEAGUE.LOG");
        auto unchanged = before;
        unchanged.erase("door/LEAGUE.LOG");
        EXPECT_EQ(after, unchanged);
    }
}

}  // namespace
