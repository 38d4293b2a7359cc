// The two packets: what a member sends and what the hub sends back, read back field for field,
// and every fault refused whole.
#include <gtest/gtest.h>

#include "league/packet_seal.h"
#include "league/standings_packet.h"
#include "league/table_packet.h"

namespace {

const std::string kKey = "0123456789abcdef-league";

// The second player holds the awkward values: a name with a leading and a double blank, a score
// with a fraction and no game sets.
StandingsPacket sampleStandings() {
    StandingsPacket packet;
    packet.header = {
        "standings", "Word Dice League", *parseFtnAddress("21:1/101"), {2026, 3}, 1766300000};
    packet.board = "Example BBS";
    packet.players = {{"RED FOX", 900, 4, "03-14-26"}, {" SPACED  NAME", 12.5, 0, "03-01-26"}};
    return packet;
}

TEST(StandingsPacket, ReadsBackWhatWasSent) {
    const std::string bytes = encodeStandingsPacket(sampleStandings(), kKey);
    // Pins the exact text, one item a line in fixed order. The name comes last on a player line,
    // so its blanks need no quoting: after the date stands one separating blank, then the name's
    // own leading one. Whole scores have no decimal point.
    EXPECT_EQ(std::string(sealedText(bytes)),
              "LEXIDIE LEAGUE 1\nkind standings\nleague Word Dice League\nfrom 21:1/101\n"
              "month 2026-03\nsequence 1766300000\nboard Example BBS\n"
              "player 900 4 03-14-26 RED FOX\nplayer 12.5 0 03-01-26  SPACED  NAME\n");
    const StandingsPacketResult read = decodeStandingsPacket(bytes, kKey);
    ASSERT_TRUE(read.packet) << read.refusal;
    EXPECT_EQ(read.packet->header.sequence, 1766300000u);
    EXPECT_EQ(read.packet->header.month, (LeagueMonth{2026, 3}));
    EXPECT_EQ(read.packet->board, "Example BBS");
    ASSERT_EQ(read.packet->players.size(), 2u);
    EXPECT_EQ(read.packet->players[1].name, " SPACED  NAME");
    // 12.5 has an exact binary form, so plain equality holds.
    EXPECT_EQ(read.packet->players[1].score, 12.5);
    EXPECT_EQ(read.packet->players[0].gameSets, 4);
}

// A packet whose text under the seal is `text`, sealed with the right key.
std::string sealedStandings(const std::string& body) {
    return sealPacket(
        "LEXIDIE LEAGUE 1\nkind standings\nleague L\nfrom 21:1/101\nmonth 2026-03\n"
        "sequence 5\nboard B\n" +
            body,
        kKey);
}

TEST(StandingsPacket, EveryFaultRefusesTheWholePacket) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* refusal;
    };
    std::string forged = encodeStandingsPacket(sampleStandings(), kKey);
    // The score is changed after sealing and keeps its length, so the text still parses and only
    // the MAC fails.
    forged.replace(forged.find("900"), 3, "999");
    const Case cases[] = {
        {"forged score", forged, "bad MAC"},
        {"another key", encodeStandingsPacket(sampleStandings(), "another-key-of-16+"), "bad MAC"},
        {"no seal", "LEXIDIE LEAGUE 1\n", "bad MAC"},
        {"too large", std::string(kMaxStandingsPacketBytes + 1, 'x'), "too large (131073 bytes)"},
        {"negative score", sealedStandings("player -5 1 03-14-26 A\n"),
         "malformed: line 8: bad score, game sets or date"},
        {"zero score", sealedStandings("player 0 1 03-14-26 A\n"),
         "malformed: line 8: player out of range"},
        {"huge score", sealedStandings("player 10000000 1 03-14-26 A\n"),
         "malformed: line 8: player out of range"},
        {"exponent", sealedStandings("player 1e5 1 03-14-26 A\n"),
         "malformed: line 8: bad score, game sets or date"},
        {"game sets", sealedStandings("player 5 32768 03-14-26 A\n"),
         "malformed: line 8: bad score, game sets or date"},
        {"date", sealedStandings("player 5 1 3-14-2026 A\n"),
         "malformed: line 8: bad score, game sets or date"},
        {"no name", sealedStandings("player 5 1 03-14-26 \n"),
         "malformed: line 8: player out of range"},
        {"long name", sealedStandings("player 5 1 03-14-26 " + std::string(31, 'N') + "\n"),
         "malformed: line 8: player out of range"},
        {"only control bytes", sealedStandings("player 5 1 03-14-26 \x1b\x07\n"),
         "malformed: line 8: player out of range"},
        {"stray line", sealedStandings("player 5 1 03-14-26 A\nchampion x\n"),
         "malformed: line 9: \"player\" expected"},
        {"unended line", sealPacket("LEXIDIE LEAGUE 1\nkind standings", kKey),
         "malformed: line 1: the last line has no line end"},
        {"table kind",
         sealPacket("LEXIDIE LEAGUE 1\nkind table\nleague L\nfrom 21:1/101\nmonth "
                    "2026-03\nsequence 5\nboard B\n",
                    kKey),
         "malformed: line 2: a table packet"},
        {"month",
         sealPacket("LEXIDIE LEAGUE 1\nkind standings\nleague L\nfrom 21:1/101\nmonth "
                    "2026-13\nsequence 5\nboard B\n",
                    kKey),
         "malformed: line 5: bad month"},
        {"sequence 0",
         sealPacket("LEXIDIE LEAGUE 1\nkind standings\nleague L\nfrom 21:1/101\nmonth "
                    "2026-03\nsequence 0\nboard B\n",
                    kKey),
         "malformed: line 6: bad sequence"},
        {"address",
         sealPacket("LEXIDIE LEAGUE 1\nkind standings\nleague L\nfrom 21:1\nmonth "
                    "2026-03\nsequence 1\nboard B\n",
                    kKey),
         "malformed: line 4: bad address"},
        {"magic", sealPacket("LEXIDIE LEAGUE 2\n", kKey),
         "malformed: line 1: not a LEXIDIE league packet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StandingsPacketResult read = decodeStandingsPacket(c.bytes, kKey);
        EXPECT_FALSE(read.packet);
        // The wording is compared in full, so the line number and the order of the checks are part
        // of what is tested.
        EXPECT_EQ(read.refusal, c.refusal);
    }
}

TEST(StandingsPacket, ControlBytesInANameAreBlanked) {
    const StandingsPacketResult read =
        decodeStandingsPacket(sealedStandings("player 5 1 03-14-26 RED\x1b[2JFOX\r\n"), kKey);
    ASSERT_TRUE(read.packet) << read.refusal;
    EXPECT_EQ(read.packet->players[0].name, "RED [2JFOX");
}

// Covers the table's way back to the members: boards, ranked players and past months' winners
// survive the trip, and the MAC is checked only if a key is passed.
TEST(LeagueTable, ReadsBackAndNeedsTheKeyOnlyWhenGiven) {
    LeagueTable table;
    table.header = {"table", "Word Dice League", *parseFtnAddress("21:1/100"), {2026, 3}, 77};
    table.boards = {{*parseFtnAddress("21:1/101"), "Example BBS"},
                    {*parseFtnAddress("21:1/102"), "Other"}};
    // The same name on two boards, told apart by the address beside it, and listed in the opposite
    // order to the boards.
    table.players = {{{"RED FOX", 900, 4, "03-14-26"}, *parseFtnAddress("21:1/102")},
                     {{"RED FOX", 800, 2, "03-13-26"}, *parseFtnAddress("21:1/101")}};
    table.hallOfFame = {{{2026, 2}, {{"OWL", 870, 12, "02-27-26"}, *parseFtnAddress("21:1/101")}}};
    const std::string bytes = encodeLeagueTable(table, kKey);
    // The second pass has no key and must read the same table, for a reader that wants the
    // contents without holding the secret.
    for (const auto key :
         {std::optional<std::string_view>(kKey), std::optional<std::string_view>()}) {
        const LeagueTableResult read = decodeLeagueTable(bytes, key);
        ASSERT_TRUE(read.table) << read.refusal;
        // Encoding the result again and comparing bytes checks the fields and their order in one
        // go.
        EXPECT_EQ(encodeLeagueTable(*read.table, kKey), bytes);
        // The first player's address is 21:1/102, which the board list names "Other"; taking the
        // first board instead would give "Example BBS".
        EXPECT_EQ(boardName(*read.table, read.table->players[0].board), "Other");
    }
    EXPECT_EQ(decodeLeagueTable(bytes, std::string_view("wrong-key-0123456789")).refusal,
              "bad MAC");
    std::string extra = std::string(sealedText(bytes)) + "player 5 1 03-14-26 21:1/101 LATE\n";
    EXPECT_EQ(decodeLeagueTable(sealPacket(extra, kKey), kKey).refusal,
              "malformed: line 12: unexpected line");
}

}  // namespace
