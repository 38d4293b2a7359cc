// Whole league runs in-process: a hub and two members, the mailer stood in for by `deliver`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "league/hub_state.h"
#include "league/league_files.h"
#include "league/league_fixture.h"
#include "league/league_sequence.h"
#include "league/packet_names.h"
#include "league/packet_seal.h"
#include "league/standings_packet.h"
#include "platform/file_operations.h"
#include "platform/files.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// The default month "03" of writeBoardPlayers belongs to this date; a test that moves to another
// month has to pass the month as well.
const LocalTime kMarch14{2026, 3, 14, 10, 0, 0, 0};

// Adds to the minute without carrying into the hour, so the result must stay below 60. The latest
// time used here is minute 34: a round begun at 30, whose last run is 4 minutes on.
LocalTime minutesLater(LocalTime t, int minutes) {
    t.minute += minutes;
    return t;
}

struct League {
    TestBoard hub{"21:1/100", "Hub BBS"};
    TestBoard alpha{"21:1/101", "Alpha BBS"};
    TestBoard beta{"21:1/102", "Beta BBS"};
    // Points at the boards inside this object, so a League has to stay where it was built: a copy
    // would still list the boards of the first one.
    std::vector<TestBoard*> all{&hub, &alpha, &beta};

    League() {
        setUpBoard(hub, leagueFileText(hub, "", {alpha.address, beta.address}));
        setUpBoard(alpha, leagueFileText(alpha, hub.address, {}));
        setUpBoard(beta, leagueFileText(beta, hub.address, {}));
        writeBoardPlayers(hub, {{"HOST PLAYER", 650, 2, "03-13-26"}});
        writeBoardPlayers(alpha, {{"RED FOX", 900, 4, "03-14-26"}, {"OWL", 300, 1, "03-02-26"}});
        // Of these three only RED FOX is in the tables expected below. The name that begins with
        // dots and the score of 50 are there to be left out.
        writeBoardPlayers(beta, {{"RED FOX", 700, 3, "03-12-26"},
                                 {"..HIDDEN", 100, 1, "03-12-26"},
                                 {"BELOW THE CUT", 50, 1, "03-12-26"}});
    }

    // Members send, the hub merges and answers, the members take the table in.
    void roundAt(const LocalTime& start) {
        // The order matters: the first `deliver` carries the members' packets to the hub, the
        // second carries the hub's table back. Each run has a minute of its own, later than the
        // one before. A failed ASSERT leaves only this method; the test that called it goes on.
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
    // Ordered by score across the boards. RED FOX plays on two boards and keeps two entries, as a
    // player is told apart by name and board together.
    const std::vector<std::string> expected = {"RED FOX @ Alpha BBS 900", "RED FOX @ Beta BBS 700",
                                               "HOST PLAYER @ Hub BBS 650", "OWL @ Alpha BBS 300"};
    for (const TestBoard* board : league.all) {
        SCOPED_TRACE(board->name);
        EXPECT_EQ(bulletinPlayers(*board), expected);
        // Members keep the hub's table byte for byte, so comparing the files also shows that
        // nothing was changed on the way or on being stored.
        EXPECT_EQ(readFileAt(board->door() + "/LEAGUE.TBL"),
                  readFileAt(league.hub.door() + "/LEAGUE.TBL"));
        EXPECT_TRUE(fs::exists(board->door() + "/LEAGUE.ANS"));
        EXPECT_TRUE(fs::exists(board->door() + "/LEAGUE.HTM"));
    }
}

TEST(LeagueRun, TheFlowFileNamesThePacketToDeleteAfterSending) {
    League league;
    ASSERT_EQ(runLeagueAt(league.alpha, kMarch14), 0);
    // The flow file is named after the addressee, net and node in four hex digits each: for the
    // hub 21:1/100, net 1 gives 0001 and node 100 gives 0064.
    const std::vector<std::string> lines =
        splitLines(readFileAt(league.alpha.outbound() + "/00010064.flo"));
    ASSERT_EQ(lines.size(), 1u);
    // The caret tells the mailer to delete the packet once it is sent; without it sent packets
    // would pile up in the outbound.
    EXPECT_EQ(lines[0].substr(0, 1), "^");
    // The flow file holds the full path with links resolved, so the expected folder is made
    // canonical too; a temporary folder reached through a link would differ otherwise.
    EXPECT_EQ(fs::path(lines[0].substr(1)).parent_path(), fs::canonical(league.alpha.outbound()));
    EXPECT_TRUE(fs::exists(lines[0].substr(1)));
    // The busy flag must be gone when the run ends, or a mailer would go on leaving this link
    // alone.
    EXPECT_FALSE(fs::exists(league.alpha.outbound() + "/00010064.bsy"));
}

// A member's packet as it arrives at the hub, kept aside for the refusal cases.
std::string capturedPacket(League& league, const LocalTime& when) {
    // Only alpha has run, so its packet is the one file in the hub's inbound and the loop returns
    // at the first entry. The packet stays there, and the hub's next run takes it in. An empty
    // result means nothing arrived.
    EXPECT_EQ(runLeagueAt(league.alpha, when), 0);
    deliver(league.all);
    for (const auto& entry : fs::directory_iterator(league.hub.inbound()))
        return readFileAt(entry.path());
    return "";
}

// A packet from `from` of `month`, sealed with the key `from` shares with the hub.
std::string packetFrom(const std::string& from, LeagueMonth month, uint64_t sequence,
                       std::string key = "") {
    // No key given means the sender's own, which makes an honest seal. The refusal cases pass
    // another key to make a packet whose sender and seal do not belong together.
    if (key.empty()) key = testKeyOf(from);
    StandingsPacket packet;
    packet.header = {"standings", "Test Dice League", *parseFtnAddress(from), month, sequence};
    packet.board = "Somebody";
    // A score above everyone else's, so that a packet wrongly taken in would change the top of the
    // table.
    packet.players = {{"INTRUDER", 5000, 1, "03-14-26"}};
    return encodeStandingsPacket(packet, key);
}

TEST(LeagueRun, ARefusedPacketChangesNothingAndLogsOneLine) {
    League league;
    const std::string old = capturedPacket(league, kMarch14);
    // This round makes alpha send a newer packet, which the hub takes. The packet captured before
    // it is then a true replay: rightly sealed, but with a sequence already passed.
    league.roundAt(minutesLater(kMarch14, 10));
    std::string forged = old;
    // Changes the score under the old seal and keeps the length, so the seal is the only thing
    // that can give it away.
    forged.replace(forged.find("900"), 3, "990");
    const LocalTime hubRun = minutesLater(kMarch14, 30);
    // Above every sequence taken yet, and no more than a day ahead of the hub's clock.
    const uint64_t late = static_cast<uint64_t>(secondsSince1970(hubRun) + 86400);
    // The case below adds one, which puts its packet a single second beyond the hub's clock plus
    // the lead.
    const uint64_t tooLate = static_cast<uint64_t>(secondsSince1970(hubRun) + kSequenceLeadSeconds);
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
        {"another key", packetFrom("21:1/101", {2026, 3}, late, "not-the-members-key"), "bad MAC"},
        {"another member's address under this one's key",
         packetFrom("21:1/102", {2026, 3}, late, testKeyOf("21:1/101")), "bad MAC"},
        {"a sequence far ahead", packetFrom("21:1/101", {2026, 3}, 999999999999999),
         "sequence 999999999999999 is more than a day ahead of this hub's clock"},
        {"a sequence just too far ahead", packetFrom("21:1/101", {2026, 3}, tooLate + 1),
         "is more than a day ahead"},
        {"two months old", packetFrom("21:1/101", {2026, 1}, late), "month 2026-01 is neither"},
        {"next month", packetFrom("21:1/101", {2026, 4}, late), "month 2026-04 is neither"},
        {"not a member", packetFrom("21:1/199", {2026, 3}, late), "board 21:1/199 is not a member"},
        {"the hub's own address", packetFrom("21:1/100", {2026, 3}, late),
         "board 21:1/100 is not a member"},
        {"malformed", sealPacket(malformed, testKeyOf("21:1/101")), "malformed: line 8"},
        {"too large", std::string(200000, 'x'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the packet is put in the inbound, which is what the comparison at the end
        // relies on.
        const auto before = boardFiles(league.hub);
        const std::string log = before.count("door/LEAGUE.LOG") ? before.at("door/LEAGUE.LOG") : "";
        // Named as the league names its packets, so the hub reads it.
        const std::string file =
            league.hub.inbound() + "/" +
            standingsFileName("Test Dice League", *parseFtnAddress("21:1/101"), 1);
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the hub runs.
        std::ofstream(file, std::ios::binary) << c.bytes;
        // A refused packet is no failure of the run: the hub logs it, goes on and exits with 0.
        ASSERT_EQ(runLeagueAt(league.hub, hubRun), 0);
        auto after = boardFiles(league.hub);
        const std::string logAfter = after["door/LEAGUE.LOG"];
        // The log may only grow. This has to hold before the new lines are cut off after the old
        // length, since `substr` throws when the log has become shorter.
        ASSERT_EQ(logAfter.substr(0, log.size()), log);
        const std::vector<std::string> added = splitLines(logAfter.substr(log.size()));
        ASSERT_EQ(added.size(), 1u) << logAfter.substr(log.size());
        EXPECT_NE(added[0].find(c.logged), std::string::npos) << added[0];
        after.erase("door/LEAGUE.LOG");
        // `before` does not have the dropped packet, so equality asks for two things: no file of
        // the hub changed, and the refused packet was taken out of the inbound. The log is left
        // out on both sides, as it gained its line.
        auto unchanged = before;
        unchanged.erase("door/LEAGUE.LOG");
        EXPECT_EQ(after, unchanged);
    }
}

// The hub's record of one board as a hub took it before it refused far-ahead sequences.
void setLastSequence(const TestBoard& hub, const std::string& board, uint64_t sequence) {
    // Needs a hub that has run and has a record of `board`: neither the decoded state nor the
    // found board is checked before use.
    const std::string path = hub.door() + "/" + kHubStateFileName;
    HubState state = *decodeHubState(readFileAt(path)).state;
    findBoard(state, *parseFtnAddress(board))->lastSequence = sequence;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << encodeHubState(state);
}

std::string logOf(const TestBoard& board) {
    return readFileAt(board.door() + "/LEAGUE.LOG");
}

TEST(LeagueRun, ForgettingOneBoardLetsItBackAndKeepsTheOthers) {
    League league;
    league.roundAt(kMarch14);
    // With so high a sequence on record, whatever alpha sends from its clock counts as older, and
    // no later round can bring it back in.
    setLastSequence(league.hub, league.alpha.address, 999999999999999);
    // Replaces alpha's whole player file, so OWL is gone from here on. The table still shows 900
    // after the next round because the hub refused the packet with 950.
    writeBoardPlayers(league.alpha, {{"RED FOX", 950, 5, "03-14-26"}});
    league.roundAt(minutesLater(kMarch14, 10));
    ASSERT_NE(logOf(league.hub).find("older sequence"), std::string::npos) << logOf(league.hub);
    ASSERT_EQ(bulletinPlayers(league.hub)[0], "RED FOX @ Alpha BBS 900");

    const LocalTime forgetAt = minutesLater(kMarch14, 20);
    ASSERT_EQ(runLeagueAt(league.hub, forgetAt, {"forget", "21:1/101"}), 0);
    EXPECT_NE(logOf(league.hub)
                  .find("forgot board 21:1/101 (Alpha BBS, last sequence "
                        "999999999999999) and its standings"),
              std::string::npos)
        << logOf(league.hub);
    const HubState state =
        *decodeHubState(readFileAt(league.hub.door() + "/" + kHubStateFileName)).state;
    ASSERT_EQ(state.boards.size(), 2u);
    // Forgetting has to remove alpha's standings along with its record; otherwise the old 900
    // would stay in the table until alpha sent again.
    for (const BoardMonth& standings : state.standings)
        EXPECT_FALSE(sameFtnSystem(standings.board, *parseFtnAddress("21:1/101")));
    EXPECT_EQ(state.standings.size(), 2u);  // the hub's and beta's

    // With no record left, alpha's packet is taken like that of a board heard from for the first
    // time, and the 950 appears on all three boards.
    league.roundAt(minutesLater(kMarch14, 30));
    const std::vector<std::string> expected = {"RED FOX @ Alpha BBS 950", "RED FOX @ Beta BBS 700",
                                               "HOST PLAYER @ Hub BBS 650"};
    for (const TestBoard* board : league.all) EXPECT_EQ(bulletinPlayers(*board), expected);

    struct Case {
        const TestBoard* board;
        std::vector<std::string> words;
        const char* logged;
    };
    // Three refusals: a member that keeps no record, an address the hub has no record of, and a
    // text that is no full address. Each has to log its reason and exit with 1.
    const Case refusals[] = {
        {&league.alpha, {"forget", "21:1/102"}, "forget: only the hub keeps a record"},
        {&league.hub, {"forget", "21:1/105"}, "forget: board 21:1/105 has no record on this hub"},
        {&league.hub, {"forget", "21:1"}, "forget: \"21:1\" is no FTN address"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.logged);
        const std::string record = readFileAt(league.hub.door() + "/" + kHubStateFileName);
        EXPECT_EQ(runLeagueAt(*c.board, forgetAt, c.words), 1);
        EXPECT_NE(logOf(*c.board).find(c.logged), std::string::npos) << logOf(*c.board);
        // The hub's record is compared in the first case too, where the command ran on alpha.
        EXPECT_EQ(readFileAt(league.hub.door() + "/" + kHubStateFileName), record);
    }
    // The word without an address is refused as well.
    EXPECT_EQ(runLeagueAt(league.hub, forgetAt, {"forget"}), 1);
}

// A member whose clock ran days ahead sends a sequence the hub refuses; set right, it goes
// on from its clock and its standings are taken again.
TEST(LeagueRun, AMemberWhoseClockRanAheadIsTakenOnceItIsSetRight) {
    League league;
    league.roundAt(kMarch14);
    LocalTime ahead = kMarch14;
    // Three days are past the one day the hub allows, yet 17 March is still in the running month,
    // so the sequence is what gets refused and not the month.
    ahead.day += 3;
    writeBoardPlayers(league.alpha, {{"RED FOX", 950, 5, "03-14-26"}});
    ASSERT_EQ(runLeagueAt(league.alpha, ahead), 0);
    deliver(league.all);
    ASSERT_EQ(runLeagueAt(league.hub, minutesLater(kMarch14, 10)), 0);
    EXPECT_NE(logOf(league.hub).find("is more than a day ahead of this hub's clock"),
              std::string::npos);
    EXPECT_EQ(bulletinPlayers(league.hub)[0], "RED FOX @ Alpha BBS 900");

    // Alpha's clock now stands behind the sequence it used last. It has to let go of that number
    // and count from its clock again, or its packets would still be too far ahead.
    league.roundAt(minutesLater(kMarch14, 20));
    EXPECT_NE(logOf(league.alpha).find("are more than a day ahead of this board's clock"),
              std::string::npos)
        << logOf(league.alpha);
    EXPECT_EQ(bulletinPlayers(league.alpha)[0], "RED FOX @ Alpha BBS 950");
}

// What a member takes in: only a table the hub sealed for it, and none older than its last.
TEST(LeagueRun, AMemberTakesOnlyATableTheHubSealedForIt) {
    League league;
    league.roundAt(kMarch14);
    const std::string stored = readFileAt(league.beta.door() + "/LEAGUE.TBL");
    // Decoding without a reader leaves the seals unchecked, which is how a board reads the table
    // it has stored.
    LeagueTable forged = *decodeLeagueTable(stored, std::nullopt).table;
    // Makes the forged table newer than beta's last one, so its sequence gives no reason to refuse
    // it and only the seal can.
    forged.header.sequence += 100;
    forged.players[0].player.score = 9999;
    const FtnAddress beta = *parseFtnAddress(league.beta.address);
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        // Alpha's sysop holds alpha's key alone: what it seals for beta, beta refuses.
        {"made by another member", encodeLeagueTable(forged, {{beta, testKeyOf("21:1/101")}}),
         "bad MAC"},
        {"the last one again", stored, "duplicate sequence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(league.beta.inbound() + "/" + tableFileName("Test Dice League", beta, 1),
                      std::ios::binary)
            << c.bytes;
        ASSERT_EQ(runLeagueAt(league.beta, minutesLater(kMarch14, 30)), 0);
        EXPECT_NE(logOf(league.beta).find(c.logged), std::string::npos) << logOf(league.beta);
        // Each case must leave the stored table as it was, so the second still meets the table it
        // repeats.
        EXPECT_EQ(readFileAt(league.beta.door() + "/LEAGUE.TBL"), stored);
    }
}

}  // namespace
