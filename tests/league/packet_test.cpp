// The two packets: what a member sends and what the hub sends back, read back field for field,
// and every fault refused whole.
#include <gtest/gtest.h>

#include "league/packet_seal.h"
#include "league/standings_packet.h"
#include "league/table_packet.h"

namespace {

const std::string kKey = "0123456789abcdef-league";
const std::string kOtherKey = "fedcba9876543210-other";

// The hub's member list of these packets: 21:1/101 with kKey, 21:1/102 with kOtherKey.
std::optional<std::string> memberKey(const FtnAddress& from) {
    // Handed to the decoder, which asks for the key by the sender's address in the packet. No key
    // means the sender is not a member.
    if (sameFtnSystem(from, *parseFtnAddress("21:1/101"))) return kKey;
    if (sameFtnSystem(from, *parseFtnAddress("21:1/102"))) return kOtherKey;
    return std::nullopt;
}

StandingsPacket sampleStandings() {
    StandingsPacket packet;
    packet.header = {
        "standings", "Word Dice League", *parseFtnAddress("21:1/101"), {2026, 3}, 1766300000};
    packet.board = "Example BBS";
    // The second player holds the awkward values: a name that begins with a blank and has two
    // inside, a score with a fraction, and no game sets.
    packet.players = {{"RED FOX", 900, 4, "03-14-26"}, {" SPACED  NAME", 12.5, 0, "03-01-26"}};
    return packet;
}

TEST(StandingsPacket, ReadsBackWhatWasSent) {
    const std::string bytes = encodeStandingsPacket(sampleStandings(), kKey);
    // The name comes last on its line because it may hold blanks. Of the two blanks before SPACED
    // one separates the fields and the other belongs to the name, so a reader that trimmed names
    // would lose it.
    EXPECT_EQ(std::string(sealedText(bytes)),
              "LEXIDIE LEAGUE 1\nkind standings\nleague Word Dice League\nfrom 21:1/101\n"
              "month 2026-03\nsequence 1766300000\nboard Example BBS\n"
              "player 900 4 03-14-26 RED FOX\nplayer 12.5 0 03-01-26  SPACED  NAME\n");
    const StandingsPacketResult read = decodeStandingsPacket(bytes, memberKey);
    ASSERT_TRUE(read.packet) << read.refusal;
    EXPECT_EQ(read.packet->header.sequence, 1766300000u);
    EXPECT_EQ(read.packet->header.month, (LeagueMonth{2026, 3}));
    EXPECT_EQ(read.packet->board, "Example BBS");
    ASSERT_EQ(read.packet->players.size(), 2u);
    EXPECT_EQ(read.packet->players[1].name, " SPACED  NAME");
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
    // Same length, only the score differs, and the seal is still the one made for 900.
    forged.replace(forged.find("900"), 3, "999");
    StandingsPacket asOther = sampleStandings();
    // Claims to be 21:1/102 but is sealed with the key of 21:1/101. The decoder checks with the
    // key of the claimed sender, so a member cannot speak for another.
    asOther.header.from = *parseFtnAddress("21:1/102");
    StandingsPacket stranger = sampleStandings();
    // There is no key to check a stranger's seal with, so it is refused by its address and not
    // with "bad MAC".
    stranger.header.from = *parseFtnAddress("21:1/199");
    // Two kinds of refusal for a player line. A field that cannot be read, such as -5, 1e5 or
    // 32768 game sets (one more than 16 bits with a sign hold), is a bad score, game sets or date.
    // A readable value outside the limits, such as 0, 10000000 or a name of 31 characters, is out
    // of range. A name of control bytes alone counts as no name. The size limit is 131072 bytes,
    // so one more gives the 131073 in its message.
    const Case cases[] = {
        {"forged score", forged, "bad MAC"},
        {"another key", encodeStandingsPacket(sampleStandings(), "another-key-of-16+"), "bad MAC"},
        {"another member's address under this one's key", encodeStandingsPacket(asOther, kKey),
         "bad MAC"},
        {"no member", encodeStandingsPacket(stranger, kKey), "board 21:1/199 is not a member"},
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
        const StandingsPacketResult read = decodeStandingsPacket(c.bytes, memberKey);
        // One bad line costs the whole packet: no player read before it is handed on.
        EXPECT_FALSE(read.packet);
        EXPECT_EQ(read.refusal, c.refusal);
    }
}

TEST(StandingsPacket, ControlBytesInANameAreBlanked) {
    const StandingsPacketResult read =
        decodeStandingsPacket(sealedStandings("player 5 1 03-14-26 RED\x1b[2JFOX\r\n"), memberKey);
    ASSERT_TRUE(read.packet) << read.refusal;
    // The escape byte becomes one blank and the characters after it stay as plain text, so a name
    // cannot steer a terminal that shows the bulletin. The carriage return at the line's end
    // leaves no trace.
    EXPECT_EQ(read.packet->players[0].name, "RED [2JFOX");
}

TEST(LeagueTable, EachMemberOpensItsOwnSealAndNoOther) {
    LeagueTable table;
    table.header = {"table", "Word Dice League", *parseFtnAddress("21:1/100"), {2026, 3}, 77};
    table.boards = {{*parseFtnAddress("21:1/101"), "Example BBS"},
                    {*parseFtnAddress("21:1/102"), "Other"}};
    table.players = {{{"RED FOX", 900, 4, "03-14-26"}, *parseFtnAddress("21:1/102")},
                     {{"RED FOX", 800, 2, "03-13-26"}, *parseFtnAddress("21:1/101")}};
    table.hallOfFame = {{{2026, 2}, {{"OWL", 870, 12, "02-27-26"}, *parseFtnAddress("21:1/101")}}};
    const FtnAddress alpha = *parseFtnAddress("21:1/101"), beta = *parseFtnAddress("21:1/102");
    // One seal for each member over the same text, each with that member's key. With a key common
    // to all, a member could make a table that the others would accept.
    const std::vector<MemberSeal> seals = {{alpha, kKey}, {beta, kOtherKey}};
    const std::string bytes = encodeLeagueTable(table, seals);
    // Both members can read the same bytes, and so can a reader without a key, for whom the seals
    // are not checked.
    for (const std::optional<MemberSeal>& reader :
         {std::optional<MemberSeal>(seals[0]), std::optional<MemberSeal>(seals[1]),
          std::optional<MemberSeal>()}) {
        const LeagueTableResult read = decodeLeagueTable(bytes, reader);
        ASSERT_TRUE(read.table) << read.refusal;
        // Encoding what was read gives the same bytes again, so no field was lost and the order of
        // the lines is fixed.
        EXPECT_EQ(encodeLeagueTable(*read.table, seals), bytes);
        // The first player belongs to 21:1/102, the second board in the list, so the name must be
        // found by address and not by position.
        EXPECT_EQ(boardName(*read.table, read.table->players[0].board), "Other");
    }
    struct Case {
        const char* what;
        std::string bytes;
        MemberSeal reader;
    };
    const std::string text = leagueTableText(table);
    // All of these get the same answer, whether the seal is wrong, missing, meant for someone else
    // or damaged. In the shortened one the last character before the line end is cut and the line
    // end put back, so the line is whole in form and only its seal is too short.
    const Case cases[] = {
        {"another member's key", bytes, {alpha, kOtherKey}},
        {"a member it was not sealed for", bytes, {*parseFtnAddress("21:1/103"), kKey}},
        // What a member holding its own key could make for another: sealed under the wrong key.
        {"made by a member for another",
         encodeLeagueTable(table, {{beta, kKey}}),
         {beta, kOtherKey}},
        {"one seal line for all", sealPacket(text, kKey), {alpha, kKey}},
        {"a seal line cut short", bytes.substr(0, bytes.size() - 2) + "\n", {alpha, kKey}},
        {"no seal", text, {alpha, kKey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeLeagueTable(c.bytes, c.reader).refusal, "bad MAC");
    }
    // A table stored before each member had its own key still makes the bulletins.
    EXPECT_TRUE(decodeLeagueTable(sealPacket(text, kKey), std::nullopt).table);
    const std::string extra = text + "player 5 1 03-14-26 21:1/101 LATE\n";
    EXPECT_EQ(decodeLeagueTable(sealForMembers(extra, seals), seals[0]).refusal,
              "malformed: line 12: unexpected line");
}

}  // namespace
